// A library opened by soname: its functions are callable when all are there; a missing library
// or function leaves the pointers null and is reported in one line that names it and why.
#include "platform/core/shared_library.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace aj {
namespace {

using Strlen = size_t (*)(const char*);

TEST(SharedLibrary, ResolvesWhatIsThereAndReportsWhatIsNotInOneLine) {
    struct Case {
        const char* soname;
        const char* function;
        bool usable;
        const char* reported;  // a fragment of the one line when not usable
    };
    const Case cases[] = {
        {"libc.so.6", "strlen", true, ""},
        {"libc.so.6", "aj_no_such_function", false, "aj_no_such_function"},
        {"libaj-no-such-library.so.1", "strlen", false, "libaj-no-such-library.so.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soname) + " " + c.function);
        log().clearLines();
        SharedLibrary lib(c.soname);
        Strlen length = nullptr;
        Strlen other = nullptr;
        lib.resolve(c.function, length).resolve("strnlen", other);
        ASSERT_EQ(lib.usable("the test goes without"), c.usable);
        if (c.usable) {
            ASSERT_NE(length, nullptr);
            EXPECT_EQ(length("gate"), 4u);
            EXPECT_TRUE(log().lines().empty());
            continue;
        }
        EXPECT_EQ(length, nullptr);
        ASSERT_EQ(log().lines().size(), 1u);
        const std::string& line = log().lines().back();
        EXPECT_NE(line.find(c.soname), std::string::npos) << line;
        EXPECT_NE(line.find(c.reported), std::string::npos) << line;
        EXPECT_NE(line.find("the test goes without"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace aj
