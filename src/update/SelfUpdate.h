#pragma once
// Whether this build updates the program itself (the version check and the download and start of the
// setup program). Distributions build without it (-DVELLOMIR_SELF_UPDATE=OFF) and ship updates as
// packages; the firmware update of the mouse is always built.

namespace vellomir {

#if defined(VELLOMIR_SELF_UPDATE) && !VELLOMIR_SELF_UPDATE
inline constexpr bool kSelfUpdateBuilt = false;
#else
inline constexpr bool kSelfUpdateBuilt = true;
#endif

}  // namespace vellomir
