// The trace switch: which values of VELLOMIR_TRACE turn the debug trace on.

#include <gtest/gtest.h>

#include "common/Trace.h"

namespace vellomir {
namespace {

TEST(TraceTest, OffWhenUnsetEmptyZeroNoOrFalseInAnyCase) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "0", "no", "NO", "false", "False"}) {
        EXPECT_FALSE(TraceSwitchOn(value)) << (value ? value : "(unset)");
    }
    for (const char* value : {"1", "yes", "true", "on", "00", "nope", " 0"}) {
        EXPECT_TRUE(TraceSwitchOn(value)) << value;
    }
}

}  // namespace
}  // namespace vellomir
