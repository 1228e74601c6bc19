// The 260-unit path buffers: a result that does not fit is refused, never cut
// short and never written past the buffer's end.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>

#include "file_primitives.h"
#include "wine_test_support.h"
#include "worker_steps.h"

namespace {

using Log = std::optional<std::string>;

// The destination with a guard right behind it, as the buffers sit in the
// engine's stack frames.
struct GuardedPath {
    wchar_t path[kTextSize];
    wchar_t guard[16];

    GuardedPath() {
        for (wchar_t& c : path) c = L'#';
        for (wchar_t& c : guard) c = L'#';
    }
    bool GuardIntact() const {
        for (wchar_t c : guard) {
            if (c != L'#') return false;
        }
        return true;
    }
};
static_assert(offsetof(GuardedPath, guard) == sizeof(wchar_t) * kTextSize, "guard must follow the path");

struct JoinCase {
    const char* name;
    size_t folderLength;
    size_t suffixLength;  // "/" and then letters
    bool fits;
};

void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

class JoinPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, JoinsOnlyWhatFits) {
    const JoinCase& c = GetParam();
    std::wstring folder(c.folderLength, L'f');
    std::wstring suffix = c.suffixLength == 0 ? std::wstring() : L"/" + std::wstring(c.suffixLength - 1, L's');
    GuardedPath out;

    EXPECT_EQ(JoinPath(out.path, folder.c_str(), suffix.c_str()), c.fits);

    EXPECT_TRUE(out.GuardIntact());
    EXPECT_EQ(std::wstring(out.path, wcsnlen(out.path, kTextSize)), c.fits ? folder + suffix : std::wstring());
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinPathTest,
                         ::testing::Values(JoinCase{"Fills259Units", 200, 59, true},
                                           JoinCase{"OneUnitOver", 200, 60, false},
                                           JoinCase{"FolderAloneFills", 259, 0, true},
                                           JoinCase{"FolderAloneOver", 260, 0, false},
                                           JoinCase{"SuffixAloneFills", 0, 259, true},
                                           JoinCase{"SuffixAloneOver", 0, 260, false},
                                           JoinCase{"BothFarOver", 400, 400, false}),
                         [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

// The folder and entry are code page 936 bytes; the 260 limit counts bytes,
// not the UTF-16 units of the result.
struct EntryCase {
    const char* name;
    size_t folderBytes;  // "C:/" and then letters and a closing "/"
    const char* entry;
    const wchar_t* wideEntry;
    bool fits;
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class ListEntryPathTest : public ::testing::TestWithParam<EntryCase> {
protected:
    void SetUp() override { wt::DeleteInstallLog(); }
    void TearDown() override { wt::DeleteInstallLog(); }
};

TEST_P(ListEntryPathTest, JoinsOnlyWhatFitsAndLogsTheRest) {
    const EntryCase& c = GetParam();
    std::string folder = "C:/" + std::string(c.folderBytes - 4, 'f') + "/";
    GuardedPath out;

    EXPECT_EQ(ListEntryPath(out.path, folder.c_str(), c.entry), c.fits);

    EXPECT_TRUE(out.GuardIntact());
    if (c.fits) {
        EXPECT_EQ(std::wstring(out.path), wt::FromCp936(folder) + c.wideEntry);
        EXPECT_FALSE(wt::ReadInstallLog().has_value());
    } else {
        EXPECT_EQ(wt::ReadInstallLog(), Log(std::string(c.entry) + " 206\r\n"));
    }
}

// doc/使用说明.txt: 16 bytes, 12 units.
#define MV_CHINESE_ENTRY "doc/\xCA\xB9\xD3\xC3\xCB\xB5\xC3\xF7.txt"
#define MV_WIDE_CHINESE_ENTRY L"doc/\u4f7f\u7528\u8bf4\u660e.txt"
#define MV_ASCII_ENTRY "plugins/plugin101.dll"
#define MV_WIDE_ASCII_ENTRY L"plugins/plugin101.dll"

INSTANTIATE_TEST_SUITE_P(
    Cases, ListEntryPathTest,
    ::testing::Values(
        EntryCase{"AsciiFills259Bytes", 238, MV_ASCII_ENTRY, MV_WIDE_ASCII_ENTRY, true},
        EntryCase{"AsciiOneByteOver", 239, MV_ASCII_ENTRY, MV_WIDE_ASCII_ENTRY, false},
        EntryCase{"ChineseFills259Bytes", 243, MV_CHINESE_ENTRY, MV_WIDE_CHINESE_ENTRY, true},
        EntryCase{"ChineseOneByteOver", 244, MV_CHINESE_ENTRY, MV_WIDE_CHINESE_ENTRY, false}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(CreateFolderChainLimit, PathOf260UnitsIsRefusedBeforeAnythingIsMade) {
    struct Case {
        size_t length;
        bool made;
    };
    for (const Case& c : {Case{259, true}, Case{260, false}}) {
        SCOPED_TRACE(c.length);
        wt::ScratchFolder scratch(L"chain-limit");
        std::wstring path = scratch.path() + L"/d1/";
        ASSERT_LT(path.size(), c.length);
        path += std::wstring(c.length - path.size(), L'x');
        wt::DeleteInstallLog();

        EXPECT_EQ(CreateFolderChain(path.c_str()), c.made);

        EXPECT_EQ(wt::IsFolder(scratch / L"d1"), c.made);
        Log log = wt::ReadInstallLog();
        if (c.made) {
            EXPECT_FALSE(log.has_value()) << *log;
        } else {
            // The wording is free; one line ending in the error number is not.
            ASSERT_TRUE(log.has_value());
            EXPECT_EQ(log->find("\r\n"), log->size() - 2) << *log;
            EXPECT_EQ(log->rfind(" 206\r\n"), log->size() - 6) << *log;
        }
    }
    wt::DeleteInstallLog();
}

// The leading "/" of a stale entry ("/lead.dll" in the fixture) is not part of
// the path: with a folder that leaves room for exactly "lead.dll", the file
// still goes.
TEST(StaleEntryLimit, LeadingSlashDoesNotCount) {
    wt::ScratchFolder scratch(L"stale-limit");
    const std::string entry = "lead.dll";
    std::wstring folder = scratch.path() + L"\\";
    ASSERT_LT(folder.size() + 1 + entry.size(), kTextSize - 1);
    folder += std::wstring(kTextSize - 1 - entry.size() - 1 - folder.size(), L'd');
    // Longer than a folder may be without the "\\?\" form.
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr));
    std::wstring target = folder + L"\\" + wt::FromCp936(entry);
    ASSERT_EQ(target.size(), kTextSize - 1);
    ASSERT_TRUE(wt::WriteBytes(target, "stale"));
    std::string narrowFolder = wt::ToCp936(folder) + "/";
    for (char& c : narrowFolder) {
        if (c == '\\') c = '/';
    }
    wt::DeleteInstallLog();

    RemoveStaleFiles(narrowFolder.c_str());

    EXPECT_FALSE(wt::Exists(target));
    RemoveDirectoryW((L"\\\\?\\" + folder).c_str());
    wt::DeleteInstallLog();
}

}  // namespace
