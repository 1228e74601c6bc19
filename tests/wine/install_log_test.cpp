// The install log as the file other programs read: its place, its line
// format and its code page.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "install_log.h"
#include "wine_test_support.h"

namespace {

using Log = std::optional<std::string>;

class InstallLogTest : public ::testing::Test {
protected:
    void SetUp() override { wt::DeleteInstallLog(); }
    void TearDown() override { wt::DeleteInstallLog(); }
};

TEST_F(InstallLogTest, AppendsOneLinePerCallInOrder) {
    AppendInstallLog(L"first", 1);
    AppendInstallLog(L"second entry", 206);

    EXPECT_EQ(wt::ReadInstallLog(), Log("first 1\r\nsecond entry 206\r\n"));
}

TEST_F(InstallLogTest, NumbersAreSignedDecimal) {
    struct Case {
        int32_t number;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{-1, "-1"}, Case{-206, "-206"},
                          Case{INT32_MAX, "2147483647"}, Case{INT32_MIN, "-2147483648"}}) {
        SCOPED_TRACE(c.text);
        wt::DeleteInstallLog();
        AppendInstallLog(L"n", c.number);
        EXPECT_EQ(wt::ReadInstallLog(), Log(std::string("n ") + c.text + "\r\n"));
    }
}

TEST_F(InstallLogTest, TextIsStoredInCodePage936) {
    AppendInstallLog(L"doc/\u4f7f\u7528\u8bf4\u660e.txt", 5);  // doc/使用说明.txt

    EXPECT_EQ(wt::ReadInstallLog(), Log("doc/\xCA\xB9\xD3\xC3\xCB\xB5\xC3\xF7.txt 5\r\n"));
}

TEST_F(InstallLogTest, AppendModeKeepsWhatIsThere) {
    ASSERT_TRUE(wt::WriteBytes(wt::kInstallLogPath, "earlier 1\r\n"));

    {
        InstallLogFile log(InstallLogFile::Mode::kAppend);
        ASSERT_TRUE(log.IsOpen());
        log.Write("later\n");
    }
    AppendInstallLog(L"last", 2);

    EXPECT_EQ(wt::ReadInstallLog(), Log("earlier 1\r\nlater\r\nlast 2\r\n"));
}

TEST_F(InstallLogTest, TruncateModeEmptiesTheLog) {
    ASSERT_TRUE(wt::WriteBytes(wt::kInstallLogPath, std::string(5000, 'x') + "\r\n"));

    InstallLogFile log(InstallLogFile::Mode::kTruncate);
    EXPECT_TRUE(log.IsOpen());
    log.Close();

    EXPECT_EQ(wt::ReadInstallLog(), Log(""));
}

TEST_F(InstallLogTest, WriteStoresEachLineBreakAsCrLf) {
    ASSERT_TRUE(wt::WriteBytes(wt::kInstallLogPath, "old content that must go\r\n"));

    InstallLogFile log(InstallLogFile::Mode::kTruncate);
    ASSERT_TRUE(log.IsOpen());
    log.Write("a\nb\n\nc ");
    log.WriteNumber(-7);
    log.Write("\n");
    log.Close();

    EXPECT_EQ(wt::ReadInstallLog(), Log("a\r\nb\r\n\r\nc -7\r\n"));
}

TEST_F(InstallLogTest, LogHeldByAnotherWriterIsLeftAlone) {
    ASSERT_TRUE(wt::WriteBytes(wt::kInstallLogPath, "held\r\n"));
    HANDLE held = CreateFileW(wt::kInstallLogPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    AppendInstallLog(L"lost", 1);
    InstallLogFile log(InstallLogFile::Mode::kTruncate);
    EXPECT_FALSE(log.IsOpen());
    log.Write("lost too\n");
    log.Close();
    CloseHandle(held);

    EXPECT_EQ(wt::ReadInstallLog(), Log("held\r\n"));
}

}  // namespace
