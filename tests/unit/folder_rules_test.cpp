/*
 * Tests the rules that turn a manifest folder text into a usable install folder. The folder is
 * decoded, trimmed, split into separator forms, slash-ended or slash-stripped, and expanded. Each
 * rule works in place on a kTextSize buffer, built here as Folder, and must neither overrun it nor
 * cut text short. The cp936 names check that a 0x5C trail byte of a double-byte character is never
 * taken for a separator. FakeEnvironment supplies variables and the current directory from fields,
 * so every expansion outcome is fixed.
 */
#include "folder_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Fills a 260-byte buffer the way the manifest holds its texts.
struct Folder {
    // Zero-filled, so any shorter text copied in is terminated.
    char bytes[kTextSize] = {};
    explicit Folder(const std::string& text) { std::memcpy(bytes, text.data(), text.size()); }
    // Reads up to the first NUL, so bytes after the terminator are not compared.
    std::string str() const { return std::string(bytes); }
};

const std::string kCage = "\xBB\x5C";  // 籠: a double-byte character ending in 0x5C
const std::string kGame = "\xD3\xCE\xCF\xB7";  // 游戏: ends in a byte of 128 or more
const std::string kSail = "\xD0\xC7\xB7\xAB";  // 星帆

// The returned value is the text length. "C:\Program?Files\morvel" gives 23. The cp936 case gives
// 3 + 4 + 2 = 9 and shows that a '?' after double-byte characters is still replaced.
TEST(DecodeFolderArgument, ReplacesEveryQuestionMarkAndReturnsLength) {
    struct Case { std::string in, out; size_t length; };
    const Case cases[] = {
        {"", "", 0},
        {"C:\\Program?Files\\morvel", "C:\\Program Files\\morvel", 23},
        {"??", "  ", 2},
        {"C:\\\xD0\xC7\xB7\xAB?x", "C:\\\xD0\xC7\xB7\xAB x", 9},
    };
    for (const Case& c : cases) {
        Folder f(c.in);
        EXPECT_EQ(DecodeFolderArgument(f.bytes), c.length) << c.in;
        EXPECT_EQ(f.str(), c.out);
    }
}

// "   " keeps one blank because the first character is never removed; an empty text stays empty.
TEST(TrimTrailingBlanks, RemovesTrailingBlanksButNeverTheFirstCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Games\\mv   ", "C:\\Games\\mv"}, {"C:\\a b", "C:\\a b"}, {"   ", " "}, {"", ""}, {" x ", " x"},
    };
    for (const auto& [in, out] : cases) {
        Folder f(in);
        TrimTrailingBlanks(f.bytes);
        EXPECT_EQ(f.str(), out) << '"' << in << '"';
    }
}

// The folder buffer is rewritten with '/', and copy receives the same text with '\'. The last byte
// of kCage, 0x5C, stays as it is in both forms.
TEST(SplitSeparators, SlashesInFolderBackslashesInCopy) {
    struct Case { std::string in, folder, copy; };
    const Case cases[] = {
        {"C:\\Games\\morvel_yljy\\", "C:/Games/morvel_yljy/", "C:\\Games\\morvel_yljy\\"},
        {"C:/Games/morvel_yljy", "C:/Games/morvel_yljy", "C:\\Games\\morvel_yljy"},
        {"\\\\server\\share", "//server/share", "\\\\server\\share"},
        // 0x5C after a lead byte may be the second half of a character.
        {"C:\\" + kCage + "\\x", "C:/" + kCage + "/x", "C:\\" + kCage + "\\x"},
        {"C:\\" + kCage, "C:/" + kCage, "C:\\" + kCage},
        // A backslash after a complete double-byte character is a separator.
        {"C:\\" + kGame + "\\" + kSail, "C:/" + kGame + "/" + kSail, "C:\\" + kGame + "\\" + kSail},
        {"C:\\" + kSail + "\\", "C:/" + kSail + "/", "C:\\" + kSail + "\\"},
        {"C:\\" + kCage + "\\" + kGame, "C:/" + kCage + "/" + kGame, "C:\\" + kCage + "\\" + kGame},
    };
    for (const Case& c : cases) {
        Folder folder(c.in);
        char copy[kTextSize];
        SplitSeparators(folder.bytes, copy);
        EXPECT_EQ(folder.str(), c.folder) << c.in;
        EXPECT_EQ(std::string(copy), c.copy) << c.in;
    }
}

// A second call on "C:/a/" adds nothing. 258 bytes grow to 259, which still leaves room for the
// terminator. 259 bytes are full, so the call fails and changes nothing.
TEST(EnsureTrailingSlash, AppendsOnceAndNeverOverruns) {
    Folder plain("C:/a");
    EXPECT_TRUE(EnsureTrailingSlash(plain.bytes));
    EXPECT_EQ(plain.str(), "C:/a/");
    EXPECT_TRUE(EnsureTrailingSlash(plain.bytes));
    EXPECT_EQ(plain.str(), "C:/a/");

    Folder roomForOne(std::string(258, 'a'));
    EXPECT_TRUE(EnsureTrailingSlash(roomForOne.bytes));
    EXPECT_EQ(roomForOne.str().size(), 259u);

    Folder full(std::string(259, 'a'));
    EXPECT_FALSE(EnsureTrailingSlash(full.bytes));
    EXPECT_EQ(full.str(), std::string(259, 'a'));
}

// A trailing '/' or '\' is dropped, and "/" alone becomes empty. The final 0x5C of kCage is part
// of the character, so it is not dropped.
TEST(RestoreBackslashes, BackslashesWithoutTrailingSeparator) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:/Games/morvel_yljy/", "C:\\Games\\morvel_yljy"},
        {"C:/Games/morvel_yljy", "C:\\Games\\morvel_yljy"},
        {"C:/" + kCage, "C:\\" + kCage},   // the 0x5C of the character stays
        {"C:/" + kSail + "/", "C:\\" + kSail},
        {"C:/" + kSail + "\\", "C:\\" + kSail},
        {"/", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        Folder f(in);
        RestoreBackslashes(f.bytes);
        EXPECT_EQ(f.str(), out) << in;
    }
}

class FakeEnvironment final : public FolderEnvironment {
public:
    std::map<std::string, std::string> variables;
    std::string currentDirectory = "D:\\work";

    // A missing or empty variable reads as kAbsent. A value of kTextSize bytes or more reads as
    // kTooLong, and value is then left unwritten.
    Variable ReadVariable(const char* name, char (&value)[kTextSize]) const override {
        auto found = variables.find(name);
        if (found == variables.end() || found->second.empty()) return Variable::kAbsent;
        if (found->second.size() >= kTextSize) return Variable::kTooLong;
        std::strcpy(value, found->second.c_str());
        return Variable::kFound;
    }
    // A current directory of kTextSize bytes or more reports failure.
    bool CurrentDirectory(char (&directory)[kTextSize]) const override {
        if (currentDirectory.size() >= kTextSize) return false;
        std::strcpy(directory, currentDirectory.c_str());
        return true;
    }
};

TEST(ExpandFolderText, ExpandsVariablesAndCompletesRelativeFolders) {
    struct Case {
        std::string folder;
        std::map<std::string, std::string> variables;
        std::string expected;
        ExpandOutcome outcome;
    };
    const std::string longValue = "C:\\" + std::string(240, 'p');
    // A missing, empty or unclosed variable falls back to the fixed folder with kFallback. A value
    // ending in '\' is not given a second one. "{PROGRAMFILES}" alone ends in '\'. 3 + 240 + 1 +
    // 30 = 274 bytes cannot fit, so the folder is emptied.
    const Case cases[] = {
        {"{PROGRAMFILES}/morvel_yljy", {{"PROGRAMFILES", "C:\\Program Files"}}, "C:\\Program Files\\morvel_yljy",
         ExpandOutcome::kExpanded},
        {"{PROGRAMFILES}/morvel_yljy", {{"PROGRAMFILES", "E:\\"}}, "E:\\morvel_yljy", ExpandOutcome::kExpanded},
        {"{PROGRAMFILES}/morvel_yljy", {}, "C:\\program files\\morvel", ExpandOutcome::kFallback},
        {"{PROGRAMFILES}/morvel_yljy", {{"PROGRAMFILES", ""}}, "C:\\program files\\morvel", ExpandOutcome::kFallback},
        {"{PROGRAMFILES/morvel_yljy", {{"PROGRAMFILES", "C:\\PF"}}, "C:\\program files\\morvel",
         ExpandOutcome::kFallback},
        {"{PROGRAMFILES}/a/b", {{"PROGRAMFILES", "C:\\PF"}}, "C:\\PF\\a\\b", ExpandOutcome::kExpanded},
        {"{PROGRAMFILES}", {{"PROGRAMFILES", "C:\\PF"}}, "C:\\PF\\", ExpandOutcome::kExpanded},
        // A relative result is completed with the current directory.
        {"{HERE}/x", {{"HERE", "sub"}}, "D:\\work\\sub\\x", ExpandOutcome::kExpanded},
        {"games/mv", {}, "D:\\work\\games\\mv", ExpandOutcome::kExpanded},
        {"C:/Games/mv", {}, "C:\\Games\\mv", ExpandOutcome::kExpanded},
        // Nothing may be cut short: a result that cannot fit empties the folder.
        {"{PROGRAMFILES}/" + std::string(30, 'm'), {{"PROGRAMFILES", longValue}}, "", ExpandOutcome::kTooLong},
        {"{PROGRAMFILES}/m", {{"PROGRAMFILES", std::string(300, 'v')}}, "", ExpandOutcome::kTooLong},
    };
    for (const Case& c : cases) {
        FakeEnvironment env;
        env.variables = c.variables;
        Folder f(c.folder);
        EXPECT_EQ(ExpandFolderText(f.bytes, env), c.outcome) << c.folder;
        EXPECT_EQ(f.str(), c.expected) << c.folder;
    }
}

// "C:\" plus 250 characters, a '\' and the 17-byte relative folder come to 271 bytes, so the
// result is kTooLong with the folder emptied. A 300-byte directory makes CurrentDirectory fail,
// which is also kTooLong.
TEST(ExpandFolderText, RelativeFolderUnderTooLongCurrentDirectoryIsRefused) {
    FakeEnvironment env;
    env.currentDirectory = "C:\\" + std::string(250, 'c');
    Folder f("games\\morvel_yljy");
    EXPECT_EQ(ExpandFolderText(f.bytes, env), ExpandOutcome::kTooLong);
    EXPECT_EQ(f.str(), "");

    env.currentDirectory = std::string(300, 'c');
    Folder g("x");
    EXPECT_EQ(ExpandFolderText(g.bytes, env), ExpandOutcome::kTooLong);
}

TEST(ExpandFolderText, UnterminatedBufferIsNeverReadPastItsEnd) {
    FakeEnvironment env;
    Folder f("");
    // kTextSize '{' bytes with no '}' and no terminator: the text is handled as an unclosed
    // variable and falls back.
    std::memset(f.bytes, '{', sizeof f.bytes);  // no "}" and no terminator
    ExpandFolderText(f.bytes, env);
    EXPECT_EQ(f.str(), "C:\\program files\\morvel");
}

}  // namespace
