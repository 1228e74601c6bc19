/*
 * Tests the command composers. Each puts a program path in quotes with the arguments after it, and
 * returns false rather than truncating a command too long for its buffer. ComposeListCommand joins
 * a slash-ended folder with the first word of an entry. ComposeReportCommand quotes a given
 * reporter path. ComposeOfferCommand inserts a backslash between the install directory and a
 * relative program path.
 */
#include "command_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ComposeListCommand, QuotesTheProgramFromTheFolder) {
    char out[kTextSize];
    ASSERT_TRUE(ComposeListCommand(out, "C:/Program Files/morvel_yljy/",
                                   "UsageTally.exe 639104752_2015/2.40719.31568/0 install"));
    EXPECT_STREQ(out, "\"C:/Program Files/morvel_yljy/UsageTally.exe\" 639104752_2015/2.40719.31568/0 install");

    ASSERT_TRUE(ComposeListCommand(out, "C:/P/", "Tool.exe"));
    // An entry with no arguments still gets the blank after the closing quote.
    EXPECT_STREQ(out, "\"C:/P/Tool.exe\" ");
}

TEST(ComposeListCommand, RefusesWhatDoesNotFitInsteadOfCuttingIt) {
    char out[kTextSize];
    // A folder of 3 + 230 + 1 = 234 bytes plus the program name and arguments cannot fit. The
    // failure leaves out as an empty string.
    const std::string folder = "C:/" + std::string(230, 'f') + "/";
    EXPECT_FALSE(ComposeListCommand(out, folder.c_str(), "UsageTally.exe 639104752_2015/2.40719.31568/0 install"));
    EXPECT_STREQ(out, "");

    // 259 bytes fit exactly, 260 do not: "\"C:/a.exe\" " takes 11 of them.
    const std::string entry = "a.exe " + std::string(259 - 11, 'x');
    // 11 bytes of quoted path plus a blank, and 248 'x', make 259 characters, which fits with its
    // terminator. One more 'x' is refused.
    EXPECT_TRUE(ComposeListCommand(out, "C:/", entry.c_str()));
    EXPECT_EQ(std::string(out).size(), 259u);
    EXPECT_FALSE(ComposeListCommand(out, "C:/", (entry + "x").c_str()));
}

TEST(ComposeReportCommand, QuotedReporterPathThenArgument) {
    char out[kReportCommandSize];
    ASSERT_TRUE(ComposeReportCommand(out, "C:\\Users\\A B\\Temp\\mvr1.tmp", "639104752_2015/2.40719.31568/2 startinstall"));
    EXPECT_STREQ(out, "\"C:\\Users\\A B\\Temp\\mvr1.tmp\" 639104752_2015/2.40719.31568/2 startinstall");
    // Arguments of 1200 bytes exceed kReportCommandSize.
    EXPECT_FALSE(ComposeReportCommand(out, "C:\\t.tmp", std::string(1200, 'a').c_str()));
}

TEST(ComposeOfferCommand, ProgramFromInstallDirectoryWithArguments) {
    char out[kReportCommandSize];
    ASSERT_TRUE(ComposeOfferCommand(out, "C:\\Games\\mv", "offer\\setup.exe /quiet /x"));
    EXPECT_STREQ(out, "\"C:\\Games\\mv\\offer\\setup.exe\" /quiet /x");
}

}  // namespace
