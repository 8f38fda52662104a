/*
 * Checks how an argument list becomes an options object or an error text. One test passes a value
 * for each kind of option and then looks at the defaults of an empty list; the other goes through
 * bad lists and their messages. Parse gets the arguments without a program name.
 */
#include <gtest/gtest.h>

#include "Engine/Runtime/CommandLine.h"

namespace {

using Engine::CommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
    auto r = CommandLine::Parse({"--content-dir", "C", "--data-dir=D", "--headless", "--screen", "800x600",
                                 "--fixed-step", "33", "--seconds", "1.5", "--script", "S", "--log", "L",
                                 "--browser-log", "B", "--webview-log=W"});
    // Stops the test on a failed parse, because the options are dereferenced right after.
    ASSERT_TRUE(r) << r.Error();
    const auto& o = *r;
    EXPECT_EQ(o.contentDir, "C");
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_EQ(o.screenHeight, 600);
    EXPECT_DOUBLE_EQ(o.fixedStepMs, 33);
    EXPECT_DOUBLE_EQ(o.seconds, 1.5);
    EXPECT_EQ(o.script, "S");
    EXPECT_EQ(o.log, "L");
    EXPECT_EQ(o.browserLog, "B");
    EXPECT_EQ(o.webviewLog, "W");

    auto defaults = CommandLine::Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    // 0 is a valid --seconds value, so an unset limit has to be negative. --fixed-step refuses 0,
    // which leaves 0 free to mean unset there.
    EXPECT_LT(defaults->seconds, 0);
    EXPECT_EQ(defaults->fixedStepMs, 0);
}

TEST(CommandLineTest, RefusesBadArgumentsWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {{"--frobnicate"}, "unknown option '--frobnicate'"},
             {{"stray"}, "unknown option 'stray'"},
             {{"--data-dir"}, "--data-dir needs a path"},
             {{"--log="}, "--log needs a path"},
             {{"--webview-log"}, "--webview-log needs a path"},
             {{"--screen", "800"}, "--screen needs WxH"},
             {{"--screen", "0x600"}, "--screen needs WxH"},
             {{"--fixed-step", "0"}, "--fixed-step needs milliseconds above 0"},
             {{"--fixed-step", "abc"}, "--fixed-step needs milliseconds above 0"},
             {{"--seconds", "-1"}, "--seconds needs a number of 0 or more"},
             {{"--headless=yes"}, "--headless takes no value"},
         }) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r) << c.args[0];
        // Looks for the message anywhere in the error, so text around it doesn't matter.
        EXPECT_NE(r.Error().find(c.message), std::string::npos) << r.Error();
    }
}

}  // namespace
