#pragma once
// Unpacking a zip archive into a folder.

#include <cstdint>
#include <filesystem>

namespace vellomir {

// Size of one inflate block.
inline constexpr std::size_t kUnzipBlockBytes = 16384;
// An update archive holds a setup program or a firmware image (at most 1 MiB, the loader's block
// numbers) and perhaps a few files beside it. These bounds are far beyond any of that and far below
// what would fill a disk: entries announcing more than kMaxUnzipEntryBytes are not unpacked, and an
// archive with more than kMaxUnzipEntries entries or announcing more than kMaxUnzipTotalBytes in all
// is refused whole.
inline constexpr std::uint64_t kMaxUnzipEntryBytes = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kMaxUnzipTotalBytes = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kMaxUnzipEntries = 4096;

// Unpacks every entry of the archive below `folder`, in directory order. Entry names are made safe
// with SafeEntryPath, so nothing is ever written outside the folder; folders are created as needed
// and existing files are replaced. A file appears under its name only once it was inflated whole and
// its checksum matched; its permissions and times come from the entry. Entries that fail (broken
// data, a size other than announced, links and other special files, names that cannot be used) are
// skipped and the others still unpacked. Returns false, having written nothing (not even `folder`),
// when the archive cannot be opened or is refused whole: beyond the bounds above, or with entries
// whose records and data share bytes with another entry's (several directory records pointing at one
// local entry, or a local entry inside another's data), which is how small archives unpack to huge
// sizes.
bool UnzipToFolder(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace vellomir
