#pragma once
// Names the calling thread (at most 15 characters on Linux), so that tools listing the program's
// threads (top -H, /proc/<pid>/task/*/comm) and the benchmarks can tell them apart.

namespace vellomir {

void NameThisThread(const char* name);

}  // namespace vellomir
