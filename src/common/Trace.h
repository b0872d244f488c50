#pragma once
// The debug trace: silent by default. Setting VELLOMIR_TRACE to anything but an empty text, "0",
// "no" or "false" (any letter case) sends the lines to standard error, one per call, prefixed with
// the thread's short id.

namespace vellomir {

// Whether a VELLOMIR_TRACE value switches the trace on (nullptr: the variable is not set).
bool TraceSwitchOn(const char* value);
bool TraceEnabled();
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vellomir
