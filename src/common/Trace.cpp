/*
 * Writes printf-style debug lines to standard error when the VELLOMIR_TRACE switch is on; each
 * call formats its whole line first and prints it while holding a mutex, so lines from different
 * threads never interleave.
 */
#include "common/Trace.h"

#include <strings.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "common/Text.h"

namespace vellomir {

bool TraceSwitchOn(const char* value) {
    if (value == nullptr || *value == '\0') return false;
    for (const char* off : {"0", "no", "false"}) {
        if (::strcasecmp(value, off) == 0) return false;
    }
    return true;
}

bool TraceEnabled() {
    // Read once, on the first call; later changes to the variable have no effect.
    static const bool enabled = TraceSwitchOn(std::getenv("VELLOMIR_TRACE"));
    return enabled;
}

void Trace(const char* format, ...) {
    if (!TraceEnabled()) return;
    va_list args;
    va_start(args, format);
    std::string line = StrFormatV(format, args);
    va_end(args);
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // The short id is the thread id's hash modulo 10000, printed as four digits.
    auto id = std::hash<std::thread::id>{}(std::this_thread::get_id()) % 10000;
    std::fprintf(stderr, "[vellomir %04zu] %s\n", static_cast<std::size_t>(id), line.c_str());
}

}  // namespace vellomir
