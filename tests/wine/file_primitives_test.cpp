// The engine's file primitives against the real file system: resource
// extraction, folder chains and folder trees.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "file_primitives.h"
#include "wine_test_support.h"

namespace {

using wt::ScratchFolder;

// Resources of the fixture build (tests/fixtures/engine_fixture.toml).
constexpr int kProgramResource = 5000;    // morvel.exe
constexpr int kGeneratedResource = 5002;  // skin/dark/logo.png
constexpr int kNoResourceEntry = 5003;    // config/route.ini, listed without resource
constexpr wchar_t kPayloadType[] = L"IMV";

// ---- ExtractResourceToFile ---------------------------------------------------

enum class Before { kNoFile, kLargerFile, kMissingFolder };
enum class After { kResourceBytes, kEmptyFile, kNoFile };

struct ExtractCase {
    const char* name;
    int id;
    const wchar_t* type;
    bool present;  // whether the program has that resource
    Before before;
    bool result;
    After after;
};

void PrintTo(const ExtractCase& c, std::ostream* out) { *out << c.name; }

class ExtractResourceToFileTest : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractResourceToFileTest, WritesTheResourceOrAnEmptyFile) {
    const ExtractCase& c = GetParam();
    ScratchFolder scratch(L"extract");
    std::wstring target =
        c.before == Before::kMissingFolder ? scratch / L"missing\\target.bin" : scratch / L"target.bin";
    std::optional<std::string> resource = wt::ResourceBytes(c.id, c.type);
    ASSERT_EQ(resource.has_value(), c.present);
    if (c.present) {
        ASSERT_FALSE(resource->empty());
    }
    if (c.before == Before::kLargerFile) {
        // Longer than the resource, so a write that does not truncate shows.
        size_t length = (resource ? resource->size() : 0) + 4096;
        ASSERT_TRUE(wt::WriteBytes(target, std::string(length, '\xA5')));
    }

    EXPECT_EQ(ExtractResourceToFile(c.id, c.type, target.c_str()), c.result);

    std::optional<std::string> written = wt::ReadBytes(target);
    switch (c.after) {
    case After::kResourceBytes:
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->size(), resource->size());
        EXPECT_TRUE(*written == *resource) << "the file differs from the resource";
        break;
    case After::kEmptyFile:
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->size(), 0u);
        break;
    case After::kNoFile:
        EXPECT_FALSE(wt::Exists(target));
        EXPECT_FALSE(wt::Exists(scratch / L"missing"));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractResourceToFileTest,
    ::testing::Values(
        ExtractCase{"ProgramOntoNewFile", kProgramResource, kPayloadType, true,
                    Before::kNoFile, true, After::kResourceBytes},
        ExtractCase{"GeneratedReplacesLargerFile", kGeneratedResource, kPayloadType, true,
                    Before::kLargerFile, true, After::kResourceBytes},
        ExtractCase{"MissingMakesEmptyFile", kNoResourceEntry, kPayloadType, false,
                    Before::kNoFile, true, After::kEmptyFile},
        ExtractCase{"MissingTruncatesExistingFile", kNoResourceEntry, kPayloadType, false,
                    Before::kLargerFile, true, After::kEmptyFile},
        // The id exists, but under another type: still absent.
        ExtractCase{"OtherTypeIsMissing", kProgramResource, L"EXE", false,
                    Before::kLargerFile, true, After::kEmptyFile},
        ExtractCase{"ResourceIntoMissingFolderFails", kGeneratedResource, kPayloadType, true,
                    Before::kMissingFolder, false, After::kNoFile},
        // An entry without resource never fails the extraction, even when
        // its empty file cannot be made.
        ExtractCase{"MissingIntoMissingFolderCountsAsDone", kNoResourceEntry, kPayloadType, false,
                    Before::kMissingFolder, true, After::kNoFile}),
    [](const ::testing::TestParamInfo<ExtractCase>& info) { return std::string(info.param.name); });

// ---- CreateFolderChain ---------------------------------------------------------

struct ChainCase {
    const char* name;
    const wchar_t* tail;          // appended to the scratch folder
    const wchar_t* folders[4];    // relative to the scratch folder; must exist afterwards
    const wchar_t* notCreated;    // must not exist afterwards (the part after the last separator)
};

void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class CreateFolderChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(CreateFolderChainTest, CreatesEveryFolderBeforeASeparator) {
    const ChainCase& c = GetParam();
    ScratchFolder scratch(L"chain");
    wt::DeleteInstallLog();

    EXPECT_TRUE(CreateFolderChain((scratch.path() + c.tail).c_str()));

    for (const wchar_t* folder : c.folders) {
        if (folder != nullptr) {
            EXPECT_TRUE(wt::IsFolder(scratch / folder)) << wt::ToCp936(folder);
        }
    }
    if (c.notCreated != nullptr) {
        EXPECT_FALSE(wt::Exists(scratch / c.notCreated));
    }
    EXPECT_FALSE(wt::ReadInstallLog().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreateFolderChainTest,
    ::testing::Values(
        ChainCase{"SlashesWithFileName", L"/a/b/c/file.txt", {L"a", L"a\\b", L"a\\b\\c"}, L"a\\b\\c\\file.txt"},
        ChainCase{"TrailingSlash", L"/a/b/", {L"a", L"a\\b"}, nullptr},
        ChainCase{"BackslashesWithFileName", L"\\a\\b\\leaf", {L"a", L"a\\b"}, L"a\\b\\leaf"},
        ChainCase{"TrailingBackslash", L"\\a\\b\\", {L"a", L"a\\b"}, nullptr},
        ChainCase{"SlashesThenBackslashes", L"/a/b\\c\\leaf", {L"a", L"a\\b", L"a\\b\\c"}, L"a\\b\\c\\leaf"},
        ChainCase{"BackslashFolderBeforeSlashes", L"\\a/b/leaf", {L"a", L"a\\b"}, L"a\\b\\leaf"},
        // New folders named with "\" in front of a "/" are made in path order.
        ChainCase{"NewBackslashFoldersBeforeSlash", L"\\n1\\n2/leaf", {L"n1", L"n1\\n2"}, L"n1\\n2\\leaf"},
        // 使用/说明
        ChainCase{"ChineseFolderNames", L"/\u4f7f\u7528/\u8bf4\u660e/x.txt",
                  {L"\u4f7f\u7528", L"\u4f7f\u7528\\\u8bf4\u660e"}, L"\u4f7f\u7528\\\u8bf4\u660e\\x.txt"}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(CreateFolderChain, ExistingFoldersAreLeftAsTheyAre) {
    ScratchFolder scratch(L"chain-existing");
    ASSERT_TRUE(wt::WriteBytes(scratch / L"a\\b\\marker.txt", "marker"));
    wt::DeleteInstallLog();

    for (const wchar_t* tail : {L"/a/b/file.txt", L"\\a\\b\\", L"/a\\b/"}) {
        SCOPED_TRACE(wt::ToCp936(tail));
        EXPECT_TRUE(CreateFolderChain((scratch.path() + tail).c_str()));
    }

    EXPECT_EQ(wt::ReadBytes(scratch / L"a\\b\\marker.txt"), std::optional<std::string>("marker"));
    EXPECT_FALSE(wt::Exists(scratch / L"a\\b\\file.txt"));
    EXPECT_FALSE(wt::ReadInstallLog().has_value());
}

TEST(CreateFolderChain, PathStartingWithSeparatorIsRefused) {
    for (const wchar_t* path : {L"/mvwt-rooted/sub/file.txt", L"\\mvwt-rooted\\sub\\file.txt"}) {
        SCOPED_TRACE(wt::ToCp936(path));
        EXPECT_FALSE(CreateFolderChain(path));
        EXPECT_FALSE(wt::Exists(L"C:\\mvwt-rooted"));
    }
}

// Only a failure at a "/" is logged, as "<folder so far> <system error>".
TEST(CreateFolderChain, FileInTheWayStopsTheChain) {
    struct Case {
        const wchar_t* tail;
        bool logged;
    };
    for (const Case& c : {Case{L"/blocker/sub/file.txt", true}, Case{L"\\blocker\\sub\\file.txt", false}}) {
        SCOPED_TRACE(wt::ToCp936(c.tail));
        ScratchFolder scratch(L"chain-blocked");
        ASSERT_TRUE(wt::WriteBytes(scratch / L"blocker", "a file, not a folder"));
        wt::DeleteInstallLog();

        EXPECT_FALSE(CreateFolderChain((scratch.path() + c.tail).c_str()));

        EXPECT_TRUE(wt::IsFile(scratch / L"blocker"));
        EXPECT_FALSE(wt::Exists(scratch / L"blocker\\sub"));
        std::optional<std::string> log = wt::ReadInstallLog();
        if (c.logged) {
            std::string expected = wt::ToCp936(scratch.path() + L"/blocker") + " " +
                                   std::to_string(ERROR_ALREADY_EXISTS) + "\r\n";
            EXPECT_EQ(log, std::optional<std::string>(expected));
        } else {
            EXPECT_FALSE(log.has_value()) << *log;
        }
    }
}

// ---- DeleteFolderTree ----------------------------------------------------------

// A tree several levels deep, with empty and non-empty folders at each level.
void MakeNestedTree(const std::wstring& root) {
    for (const wchar_t* file : {L"top.txt", L"a\\x.txt", L"a\\b\\y.txt", L"a\\b\\c\\d\\deep.bin", L"e\\z.txt"}) {
        ASSERT_TRUE(wt::WriteBytes(root + L"\\" + file, "content"));
    }
    ASSERT_TRUE(CreateDirectoryW((root + L"\\a\\empty").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((root + L"\\a\\b\\c\\d\\empty").c_str(), nullptr));
}

TEST(DeleteFolderTree, RemovesNestedTreeWhateverItsSpelling) {
    // The stale-file step passes list entries ending in "/" straight on, so
    // the tree's own separator is doubled.
    for (const wchar_t* spelling : {L"\\tree", L"/tree/", L"\\tree\\"}) {
        SCOPED_TRACE(wt::ToCp936(spelling));
        ScratchFolder scratch(L"tree");
        ASSERT_NO_FATAL_FAILURE(MakeNestedTree(scratch / L"tree"));
        ASSERT_TRUE(wt::WriteBytes(scratch / L"sibling\\keep.txt", "keep"));
        ASSERT_TRUE(wt::WriteBytes(scratch / L"tree-beside.txt", "keep"));

        DeleteFolderTree((scratch.path() + spelling).c_str());

        EXPECT_FALSE(wt::Exists(scratch / L"tree"));
        EXPECT_TRUE(wt::IsFile(scratch / L"sibling\\keep.txt"));
        EXPECT_TRUE(wt::IsFile(scratch / L"tree-beside.txt"));
    }
}

TEST(DeleteFolderTree, ReadOnlyFileStaysWithItsFolders) {
    ScratchFolder scratch(L"tree-readonly");
    std::wstring tree = scratch / L"tree";
    ASSERT_NO_FATAL_FAILURE(MakeNestedTree(tree));
    ASSERT_TRUE(wt::WriteBytes(tree + L"\\a\\b\\locked.txt", "read-only"));
    ASSERT_TRUE(SetFileAttributesW((tree + L"\\a\\b\\locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));

    DeleteFolderTree(tree.c_str());

    EXPECT_EQ(wt::ReadBytes(tree + L"\\a\\b\\locked.txt"), std::optional<std::string>("read-only"));
    for (const wchar_t* gone : {L"top.txt", L"a\\x.txt", L"a\\empty", L"a\\b\\y.txt", L"a\\b\\c", L"e"}) {
        EXPECT_FALSE(wt::Exists(tree + L"\\" + gone)) << wt::ToCp936(gone);
    }
}

TEST(DeleteFolderTree, MissingFolderIsHarmless) {
    ScratchFolder scratch(L"tree-missing");
    ASSERT_TRUE(wt::WriteBytes(scratch / L"sibling\\keep.txt", "keep"));

    for (const wchar_t* spelling : {L"\\missing", L"/missing/"}) {
        DeleteFolderTree((scratch.path() + spelling).c_str());
    }

    EXPECT_FALSE(wt::Exists(scratch / L"missing"));
    EXPECT_EQ(wt::ReadBytes(scratch / L"sibling\\keep.txt"), std::optional<std::string>("keep"));
}

}  // namespace
