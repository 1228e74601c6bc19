/*
 * Tests ExtractSalesId, which takes the sales ID from an installer path: the file-name text after
 * its first '+' and up to the last '.'. Also tests ComposeAnimationCommand and
 * ComposeQuotedCommand, which put a program path in quotes, place arguments outside, and return
 * false when the result would not fit its buffer.
 */
#include "helper_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only the file name is searched, so a '+' in a folder is ignored. Failure leaves id empty when
// there is no '+', nothing lies between '+' and '.', or the last '.' comes before the '+'. A path
// without a folder still works.
TEST(ExtractSalesId, TextBetweenFirstPlusOfFileNameAndLastDot) {
    struct Case { const char* path; const char* id; };
    const Case cases[] = {
        {"C:\\dl\\MVInstall+abc.exe", "abc"},
        {"C:\\dl\\MVInstall.exe", nullptr},
        {"C:\\dl\\MVInstall+.exe", nullptr},
        {"C:\\dl\\MVInstall+a.exe", "a"},
        {"C:\\d+l\\MVInstall.exe", nullptr},       // a "+" in a folder does not count
        {"C:\\d+l\\MVInstall+x1.exe", "x1"},
        {"C:\\dl\\a+b.c.exe", "b.c"},               // up to the last "."
        {"C:\\dl\\a+b+c.exe", "b+c"},
        {"C:\\d.l\\MVInstall+abc", nullptr},        // the last "." lies before the "+"
        {"MVInstall+q.exe", "q"},
    };
    for (const Case& c : cases) {
        char id[kSalesIdSize];
        EXPECT_EQ(ExtractSalesId(c.path, id), c.id != nullptr) << c.path;
        EXPECT_STREQ(id, c.id ? c.id : "") << c.path;
    }
}

TEST(ExtractSalesId, IdsOf300BytesOrMoreAreRefused) {
    char id[kSalesIdSize];
    // 299 ID bytes fit kSalesIdSize with the terminator. 300 are refused, and id is emptied.
    std::string fits = "C:\\MVInstall+" + std::string(299, 'i') + ".exe";
    EXPECT_TRUE(ExtractSalesId(fits.c_str(), id));
    EXPECT_EQ(std::string(id).size(), 299u);
    std::string tooLong = "C:\\MVInstall+" + std::string(300, 'i') + ".exe";
    EXPECT_FALSE(ExtractSalesId(tooLong.c_str(), id));
    EXPECT_STREQ(id, "");
}

TEST(ComposeAnimationCommand, QuotedProgramPathThenUnquotedShortcutName) {
    char out[kAnimationCommandSize];
    ASSERT_TRUE(ComposeAnimationCommand(out, "C:\\Program Files\\mv", "MVQuick64.exe", "name with blank"));
    // The shortcut name follows the fixed switch unquoted, blanks and all. A 270-byte folder
    // cannot fit, and out is left empty.
    EXPECT_STREQ(out, "\"C:\\Program Files\\mv\\MVQuick64.exe\" -install_morvel_icon_animation name with blank");
    EXPECT_FALSE(ComposeAnimationCommand(out, std::string(270, 'f').c_str(), "MVQuick.exe", "n"));
    EXPECT_STREQ(out, "");
}

TEST(ComposeQuotedCommand, ProgramPathQuotedArgumentsOutside) {
    const std::pair<const char*, const char*> cases[] = {
        {"Uninstall.exe", "\"C:\\Program Files\\mv\\Uninstall.exe\""},
        {"Uninstall.exe -s", "\"C:\\Program Files\\mv\\Uninstall.exe\" -s"},
        {"Uninstall.exe -s -q", "\"C:\\Program Files\\mv\\Uninstall.exe\" -s -q"},
    };
    for (const auto& [command, expected] : cases) {
        char out[260];
        ASSERT_TRUE(ComposeQuotedCommand(out, "C:\\Program Files\\mv", command));
        EXPECT_STREQ(out, expected);
    }
    char out[260];
    // A quote, 241 folder bytes, a backslash, 13 for "Uninstall.exe", a quote and " -s" make 260
    // characters. With the terminator that is 261, one more than the 260-byte buffer.
    EXPECT_FALSE(ComposeQuotedCommand(out, std::string(241, 'f').c_str(), "Uninstall.exe -s"));
}

}  // namespace
