// Registration, the uninstall data file's failure path, the cleanup of an
// earlier installation's desktop shortcuts and the default folder, called
// directly against the fixture manifest.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <map>
#include <string>

#include "manifest.h"
#include "registration.h"
#include "startup.h"
#include "uninstall_data.h"
#include "wine_test_support.h"

namespace {

using wt::ScratchFolder;

// The uninstall entry RegisterProduct writes. SetUp and TearDown delete it in both views, so every
// count below comes from one run alone.
const wchar_t kEntryKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\\u661f\u5e06_\u4e91\u5cad\u7eaa"
                            L"\u5143\u4e13\u7248";  // 星帆_云岭纪元专版
// Only its morvel value is set or removed here. Other programs' start-up values under the same key
// stay as they are.
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// REG_SZ values of a key in one view; empty when the key is absent.
std::map<std::wstring, std::wstring> ReadValues(const wchar_t* subKey, REGSAM view) {
    std::map<std::wstring, std::wstring> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ | view, &key) != ERROR_SUCCESS) return values;
    // Values are read by index until RegEnumValueW fails. That covers the end of the list, and
    // also stops at a value whose name passes 255 units or whose data passes the 1024-unit buffer.
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        wchar_t data[1024];
        // nameLength counts characters and dataBytes counts bytes. Both are reset on each pass
        // because RegEnumValueW overwrites them with the sizes it found.
        DWORD nameLength = 256, dataBytes = sizeof data, type = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataBytes) !=
            ERROR_SUCCESS) {
            break;
        }
        // dataBytes includes the REG_SZ terminator, so one unit is dropped. For example, "x"
        // stored as 4 bytes gives 2 units, minus 1, which is length 1.
        if (type == REG_SZ) values[name] = std::wstring(data, dataBytes / sizeof(wchar_t) - 1);
    }
    RegCloseKey(key);
    return values;
}

// RegDeleteKeyExW removes only a key without subkeys. Failures, such as the key being absent in
// one view, are ignored.
void DeleteKey(const wchar_t* subKey) {
    for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) RegDeleteKeyExW(HKEY_LOCAL_MACHINE, subKey, view, 0);
}

// Only the 32-bit view is opened, the same view the tests read the Run value from. If the key is
// missing there is nothing to do.
void DeleteRunValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS) return;
    RegDeleteValueW(key, L"morvel");
    RegCloseKey(key);
}

// This fixture works on the shared g_manifest. TearDown puts autorunOption back to 0 so later
// tests that call into the same manifest do not see autorun switched on.
class Registration : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteKey(kEntryKey);
        DeleteRunValue();
        wt::DeleteInstallLog();
    }
    void TearDown() override {
        DeleteKey(kEntryKey);
        DeleteRunValue();
        g_manifest.autorunOption = 0;
    }
    // This sets the two manifest fields RegisterProduct reads. The folder is given without a
    // trailing separator, which is how the expected values below are built.
    void Register(const char* folder, uint8_t autorun) {
        strcpy(g_manifest.installDir, folder);
        g_manifest.autorunOption = autorun;
        RegisterProduct();
    }
};

// A folder containing blanks shows where the quotes belong. UninstallString, QuietUninstallString
// and the Run value are quoted; InstallLocation, DisplayIcon and the vendor path are not.
TEST_F(Registration, AutorunAddsAQuotedRunValueAndEveryPathIsQuotedOnlyWhereItRuns) {
    Register("C:\\Program Files\\mv yl", 1);
    const std::wstring folder = L"C:\\Program Files\\mv yl";
    const std::wstring exe = folder + L"\\morvel.exe";
    std::map<std::wstring, std::wstring> entry = ReadValues(kEntryKey, KEY_WOW64_32KEY);
    // ReadValues keeps only REG_SZ values, so 9 counts the string values alone.
    EXPECT_EQ(entry.size(), 9u);
    EXPECT_EQ(entry[L"InstallLocation"], folder);
    EXPECT_EQ(entry[L"UninstallString"], L"\"" + folder + L"\\Uninstall.exe\"");
    EXPECT_EQ(entry[L"QuietUninstallString"], L"\"" + folder + L"\\Uninstall.exe\" -s");
    EXPECT_EQ(entry[L"DisplayIcon"], exe);
    EXPECT_EQ(ReadValues(L"SOFTWARE\\tovra\\morvel", KEY_WOW64_32KEY)[L"path"], exe);
    EXPECT_EQ(ReadValues(kRunKey, KEY_WOW64_32KEY)[L"morvel"], L"\"" + exe + L"\"");
    // The shipped installer is 32-bit: nothing lands in the 64-bit view.
    EXPECT_TRUE(ReadValues(kEntryKey, KEY_WOW64_64KEY).empty());

    std::string log = wt::ReadInstallLog().value_or("");
    size_t lines = 0;
    // This counts the "value data: " line logged for each value set. The expected 11 equals the
    // nine entry values plus the vendor path and the Run value.
    for (size_t at = log.find("value data: "); at != std::string::npos; at = log.find("value data: ", at + 1)) ++lines;
    EXPECT_EQ(lines, 11u);
    // len counts the quoted text in units. For example, exe is 33 units long here, so the Run
    // value's line reads len :35.
    EXPECT_NE(log.find("value data: \"" + wt::ToCp936(exe) + "\"\r\nlen :" + std::to_string(exe.size() + 2) + "\r\n"),
              std::string::npos);
}

// Calling Register a second time with another folder overwrites the same entry instead of adding a
// second one.
TEST_F(Registration, WithoutAutorunTheRunKeyIsNotTouched) {
    Register("C:\\mv", 0);
    EXPECT_EQ(ReadValues(kEntryKey, KEY_WOW64_32KEY).size(), 9u);
    EXPECT_EQ(ReadValues(kRunKey, KEY_WOW64_32KEY).count(L"morvel"), 0u);
    // Running again leaves one entry with the second run's values.
    Register("C:\\mv2", 0);
    EXPECT_EQ(ReadValues(kEntryKey, KEY_WOW64_32KEY)[L"InstallLocation"], L"C:\\mv2");
}

TEST(SetRegString, RootNamesEmptyTextsAndFailuresAreLogged) {
    const wchar_t kKey[] = L"SOFTWARE\\tovra_test";
    wt::DeleteInstallLog();
    EXPECT_TRUE(SetRegString("hklm", kKey, L"lower", L"x"));  // unknown names mean HKLM
    EXPECT_TRUE(SetRegString("HKLM", kKey, L"empty", L""));
    std::map<std::wstring, std::wstring> values = ReadValues(kKey, KEY_WOW64_32KEY);
    EXPECT_EQ(values[L"lower"], L"x");
    // count proves the empty value exists, because operator[] would itself create an empty string
    // for a missing name.
    EXPECT_EQ(values.count(L"empty"), 1u);
    EXPECT_EQ(values[L"empty"], L"");
    // Every write logs two lines, the data and its length in units, and this holds even for empty
    // text.
    EXPECT_EQ(wt::ReadInstallLog().value_or(""), "value data: x\r\nlen :1\r\nvalue data: \r\nlen :0\r\n");

    // A key name longer than the registry allows cannot be created.
    wt::DeleteInstallLog();
    // A key name component may hold at most 255 characters, so the 300-unit name fails at
    // creation. SetRegString still returns true: the creation error comes first in the log,
    // followed by the usual value lines.
    const std::wstring tooLong = std::wstring(L"SOFTWARE\\") + std::wstring(300, L'k');
    EXPECT_TRUE(SetRegString("HKLM", tooLong.c_str(), L"v", L"data"));
    std::string log = wt::ReadInstallLog().value_or("");
    EXPECT_EQ(log.rfind("create key error ", 0), 0u) << log;
    EXPECT_NE(log.find("\r\nvalue data: data\r\nlen :4\r\n"), std::string::npos) << log;
    DeleteKey(kKey);
}

// ---- the uninstall data file and the earlier installation --------------------

std::wstring CommonDesktop() {
    // SHGetSpecialFolderPathW requires a buffer of MAX_PATH units. An empty result stops the
    // shortcut test at its ASSERT.
    wchar_t path[MAX_PATH];
    return SHGetSpecialFolderPathW(nullptr, path, CSIDL_COMMON_DESKTOPDIRECTORY, FALSE) ? path : L"";
}

// Pads text with zero bytes up to size, matching the fixed field layout the cases build. For
// example, "a_name" (6 bytes) becomes 128.
std::string Field(const std::string& text, size_t size) { return text + std::string(size - text.size(), '\0'); }

TEST(RemoveOldDesktopShortcuts, ReadsTheDataFileOfTheInstallDirectory) {
    struct Case {
        const char* name;
        const wchar_t* file;
        std::string data;
        bool shortcutGoes;  // desktop\<shortcut field>
        bool nameGoes;      // desktop\<name field>.lnk
    };
    // A name field removes its .lnk in both generations, while the other generation's
    // identification in the first field is not treated as a file name. Data shorter than the
    // fields removes nothing.
    const Case cases[] = {
        {"ours", L"uninstall.dat", Field("a_shortcut.lnk", 64) + Field("a_name", 128), true, true},
        {"earlier generation", L"unins000.dat", Field("Inno Setup Uninstall Log (b)", 64) + Field("a_name", 128),
         false, true},
        {"shorter than its fields", L"uninstall.dat", "a_short", false, false},
    };
    const std::wstring desktop = CommonDesktop();
    ASSERT_FALSE(desktop.empty());
    for (const Case& c : cases) {
        // A fresh scratch folder per case means only c.file is present in the install directory.
        ScratchFolder folder(L"olddesk");
        ASSERT_TRUE(wt::WriteBytes(folder / c.file, c.data));
        const std::wstring shortcut = desktop + L"\\a_shortcut.lnk";
        const std::wstring named = desktop + L"\\a_name.lnk";
        const std::wstring legacy = desktop + L"\\Inno Setup Uninstall Log (b)";
        // All three links are written again in each case, because earlier cases delete some of
        // them from the shared common desktop.
        for (const std::wstring& link : {shortcut, named, legacy}) ASSERT_TRUE(wt::WriteBytes(link, "L"));
        strcpy(g_manifest.installDir, wt::ToCp936(folder.path()).c_str());
        RemoveOldDesktopShortcuts();
        EXPECT_EQ(!wt::Exists(shortcut), c.shortcutGoes) << c.name;
        EXPECT_EQ(!wt::Exists(named), c.nameGoes) << c.name;
        EXPECT_TRUE(wt::Exists(legacy)) << c.name << ": the identification is not a file name";
        for (const std::wstring& link : {shortcut, named, legacy}) wt::RemoveTree(link);
    }
}

TEST(WriteUninstallData, AFolderThatIsNotThereLeavesThreeLogLines) {
    ScratchFolder scratch(L"nodata");
    const std::wstring missing = scratch / L"missing";
    // Windows error 3 means the path was not found. The log line that reports it ends this call's
    // output.
    WriteUninstallData(missing.c_str());
    EXPECT_FALSE(wt::Exists(missing + L"\\uninstall.dat"));
    EXPECT_EQ(wt::ReadInstallLog().value_or(""),
              wt::ToCp936(missing) + "\\uninstall.dat\r\nopen failed\r\nerror code   3\r\n");
}

TEST(WriteUninstallData, AnEarlierFileIsReplacedAndTheLogStartsAfresh) {
    ScratchFolder scratch(L"data");
    ASSERT_TRUE(wt::WriteBytes(scratch / L"uninstall.dat", std::string(2000, 'o')));
    ASSERT_TRUE(wt::WriteBytes(wt::kInstallLogPath, "earlier lines\r\n"));
    WriteUninstallData(scratch.path().c_str());
    // The expected size does not depend on the 2000 bytes left before, so the earlier file is
    // replaced rather than written over in place.
    EXPECT_EQ(wt::ReadBytes(scratch / L"uninstall.dat").value_or("").size(), 832u);
    // The earlier log text is gone. The log holds only the three lines written by this call.
    EXPECT_EQ(wt::ReadInstallLog().value_or(""),
              "path file exit\r\n" + wt::ToCp936(scratch.path()) + "\\uninstall.dat\r\ncreate file succeed\r\n");
}

// ---- default folder ------------------------------------------------------------

TEST(ExpandDefaultFolder, WithoutProgramFilesTheFixedDefaultIsUsed) {
    struct Case {
        const wchar_t* programFiles;     // as a 64-bit process sees it
        const wchar_t* programFilesX86;  // what a 32-bit one would see instead
        const char* expected;
    };
    const Case cases[] = {
        {L"C:\\Program Files", L"C:\\Program Files (x86)", "C:\\Program Files (x86)\\morvel_yljy"},
        {L"C:\\Program Files", nullptr, "C:\\Program Files\\morvel_yljy"},
        {nullptr, nullptr, "C:\\program files\\morvel"},
    };
    // A nullptr value makes SetEnvironmentVariableW remove the variable. That is how the later
    // cases hide ProgramFiles(x86) and then ProgramFiles.
    for (const Case& c : cases) {
        SetEnvironmentVariableW(L"ProgramFiles", c.programFiles);
        SetEnvironmentVariableW(L"ProgramFiles(x86)", c.programFilesX86);
        // installDir is reset on each pass because ExpandDefaultFolder rewrites it in place.
        strcpy(g_manifest.installDir, "{PROGRAMFILES}/morvel_yljy");
        ExpandDefaultFolder();
        // ProgramFiles(x86) wins when it is set, and the "/" after the placeholder becomes "\".
        // With neither variable set, the fixed default replaces the whole value, including the
        // folder name.
        EXPECT_STREQ(g_manifest.installDir, c.expected);
    }
}

}  // namespace
