// The e-mail check of the account screens: the domain in its IDN ASCII form, then the shape.
#include <gtest/gtest.h>

#include "AppScripts/CommonUtilities.h"
#include "tests/support/TestSupport.h"

namespace {

using AppScripts::CommonUtilities;

// The shape is tested on the address with its domain already in ASCII, so a domain in another
// script passes by its punycode form, while the local part is held only to the no-blanks rule.
// Exactly one at sign and a dot with text before it in the domain are needed.
TEST(IsValidEmail, AcceptsOneAtSignBetweenRunsWithoutBlanksAndADottedDomain) {
    struct Case {
        const char* email;
        bool valid;
        const char* why;
    };
    const Case cases[] = {
        {"a@b.co", true, "one-letter local part, one dot"},
        {"First.Last+tag@Example.COM", true, "letter case is free"},
        {"a@bco", false, "no dot after the at sign"},
        {"a b@c.com", false, "a blank in the local part"},
        {"a@b c.com", false, "a blank in the domain"},
        {"a@b@c.com", false, "two at signs"},
        {"@b.co", false, "no local part"},
        {"a@.co", false, "no domain label before the dot"},
        {"", false, "empty"},
        {"   ", false, "white space only"},
        {"user@bücher.de", true, "an IDN domain is tested in its punycode form"},
        {"user@xn--bcher-kva.de", true, "already punycode"},
        {"用户@例子.中国", true, "any local part without blanks"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonUtilities::IsValidEmail(c.email), c.valid) << c.email << ": " << c.why;
}

TEST(IsValidEmail, ADomainWithoutAnAsciiFormIsInvalidWithAnErrorLine) {
    TestSupport::ConsoleCapture console;
    // A DNS label may have at most 63 characters, so 64 make the ASCII conversion itself fail. The
    // call must then return false and write an error line, not throw, and the capture has to exist
    // before the call to see that line.
    const std::string longLabel(64, 'a');
    EXPECT_FALSE(CommonUtilities::IsValidEmail("a@" + longLabel + ".com"));
    EXPECT_TRUE(console.Contains("Invalid e-mail domain"));
}

}  // namespace
