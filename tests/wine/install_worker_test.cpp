// The install worker's file phase, run as start-up runs it: on a thread of
// its own, watched through the install-done flag. What the worker leaves is
// read from the disk and from the trace the stand-in programs write.
//
// Each run pauses a second and waits for the command programs, so every test
// here is one run with all the checks that run supports.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "install_worker.h"
#include "manifest.h"
#include "text_buffer.h"
#include "wine_test_support.h"

namespace {

using wt::ScratchFolder;

// The fixture's payload (tests/fixtures/engine_fixture.toml) and where each
// entry's bytes come from; 0 for the entry listed without resource.
struct PayloadFile {
    const wchar_t* relative;
    int resourceId;
};
const PayloadFile kPayload[] = {
    {L"morvel.exe", 5000},
    {L"UsageTally.exe", 5001},
    {L"skin\\dark\\logo.png", 5002},
    {L"config\\route.ini", 0},
    {L"doc\\\u4f7f\u7528\u8bf4\u660e.txt", 5004},  // doc\使用说明.txt
};

const wchar_t kVendorKey[] = L"SOFTWARE\\tovra";

bool VendorKeyExists(REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kVendorKey, 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// With everything below it: the worker's later steps register the product
// under the vendor key, and a key left over would turn the next test's first
// install into a reinstall.
void DeleteVendorKey(REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kVendorKey, 0, KEY_ALL_ACCESS | view, &key) != ERROR_SUCCESS) return;
    RegDeleteTreeW(key, nullptr);
    RegCloseKey(key);
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kVendorKey, view, 0);
}

// The vendor key in one registry view for the lifetime of the object.
class VendorKey {
public:
    explicit VendorKey(REGSAM view) : view_(view) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kVendorKey, 0, nullptr, 0, KEY_WRITE | view, nullptr, &key,
                            nullptr) == ERROR_SUCCESS) {
            RegCloseKey(key);
        }
    }
    ~VendorKey() { DeleteVendorKey(view_); }
    VendorKey(const VendorKey&) = delete;
    VendorKey& operator=(const VendorKey&) = delete;

private:
    REGSAM view_;
};

// One program start as the stand-in programs trace it.
struct TracedStart {
    std::string program;    // the executable's own file name
    std::wstring path;      // the quoted program path of the command line, "\" separators
    std::string arguments;  // what follows the quoted path and one blank
};

std::vector<TracedStart> ReadTrace(const std::wstring& tracePath, const char* program) {
    std::vector<TracedStart> starts;
    std::string text = wt::ReadBytes(tracePath).value_or("");
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        size_t tab = line.find('\t');
        if (tab == std::string::npos || line.compare(0, tab, program) != 0) continue;
        TracedStart start{line.substr(0, tab), L"", ""};
        std::string command = line.substr(tab + 1);
        size_t close = command.size() > 1 && command[0] == '"' ? command.find('"', 1) : std::string::npos;
        if (close != std::string::npos) {
            start.path = wt::FromUtf8(command.substr(1, close - 1));
            for (wchar_t& c : start.path) {
                if (c == L'/') c = L'\\';
            }
            start.arguments = command.substr(close + 1);
            if (!start.arguments.empty() && start.arguments[0] == ' ') start.arguments.erase(0, 1);
        } else {
            start.arguments = command;
        }
        starts.push_back(start);
    }
    return starts;
}

class InstallWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(View(g_manifest.payload).count, static_cast<int32_t>(std::size(kPayload)))
            << "the fixture's payload and this test's list differ";
        // The programs the worker starts inherit this process's environment.
        tracePath_ = scratch_ / L"trace.txt";
        ASSERT_TRUE(SetEnvironmentVariableW(L"MV_TRACE", tracePath_.c_str()));
        DeleteVendorKey(KEY_WOW64_32KEY);
        DeleteVendorKey(KEY_WOW64_64KEY);
        ASSERT_FALSE(VendorKeyExists(KEY_WOW64_32KEY));
        ASSERT_FALSE(VendorKeyExists(KEY_WOW64_64KEY));
    }

    void TearDown() override {
        if (thread_ != nullptr) {
            WaitForSingleObject(thread_, 30000);
            CloseHandle(thread_);
        }
        SetEnvironmentVariableW(L"MV_TRACE", nullptr);
        DeleteVendorKey(KEY_WOW64_32KEY);
        DeleteVendorKey(KEY_WOW64_64KEY);
    }

    // Hands the directory over as start-up does, starts the worker and waits
    // for its done flag, and nothing else: start-up trusts the flag alone, so
    // the checks run while the thread may still be finishing.
    void RunWorker(const std::wstring& installDir) {
        ASSERT_TRUE(CopyText(g_manifest.installDir, wt::ToCp936(installDir).c_str()));
        g_installDone.store(false);
        thread_ = CreateThread(nullptr, 0, InstallWorker, nullptr, 0, nullptr);
        ASSERT_NE(thread_, nullptr);
        for (int waited = 0; waited < 60000 && !IsInstallDone(); waited += 20) Sleep(20);
        ASSERT_TRUE(IsInstallDone()) << "the install-done flag was not raised within a minute";
    }

    // The directory as the worker leaves it for the later steps.
    static std::string InstallDirAfterRun() { return std::string(g_manifest.installDir); }

    // Every payload file in `folder`, byte for byte; `except` is not looked at.
    static void ExpectPayload(const std::wstring& folder, const wchar_t* except = nullptr) {
        for (const PayloadFile& file : kPayload) {
            if (except != nullptr && std::wstring(file.relative) == except) continue;
            SCOPED_TRACE(wt::ToCp936(file.relative));
            std::optional<std::string> written = wt::ReadBytes(folder + L"\\" + file.relative);
            if (!written) {
                ADD_FAILURE() << "not installed";
                continue;
            }
            std::string expected;
            if (file.resourceId != 0) {
                std::optional<std::string> resource = wt::ResourceBytes(file.resourceId, L"IMV");
                ASSERT_TRUE(resource.has_value());
                expected = *resource;
            }
            EXPECT_EQ(written->size(), expected.size());
            EXPECT_TRUE(*written == expected) << "contents differ from the resource";
        }
    }

    // The arguments of every UsageTally start, in order; each must have run
    // the copy installed in `folder`.
    std::vector<std::string> TallyStarts(const std::wstring& folder) const {
        std::vector<std::string> arguments;
        for (const TracedStart& start : ReadTrace(tracePath_, "UsageTally.exe")) {
            EXPECT_EQ(lstrcmpiW(start.path.c_str(), (folder + L"\\UsageTally.exe").c_str()), 0)
                << wt::ToCp936(start.path);
            arguments.push_back(start.arguments);
        }
        return arguments;
    }

    ScratchFolder scratch_{L"worker"};
    std::wstring tracePath_;
    HANDLE thread_ = nullptr;
};

using Arguments = std::vector<std::string>;

TEST_F(InstallWorkerTest, FirstInstallReplacesStaleFilesWithThePayload) {
    std::wstring dir = scratch_ / L"fresh";
    for (const wchar_t* stale : {L"old.dll", L"lead.dll", L"cache\\top.bin", L"cache\\a\\b\\deep.bin",
                                 L"plugins\\old\\x.dll", L"skin\\old\\gone.png", L"skin\\dark\\stale.png"}) {
        ASSERT_TRUE(wt::WriteBytes(dir + L"\\" + stale, "stale"));
    }
    for (const wchar_t* kept : {L"keep.txt", L"plugins\\keep.dll"}) {
        ASSERT_TRUE(wt::WriteBytes(dir + L"\\" + kept, "kept"));
    }
    // The entry without resource must come out empty, not keep old contents.
    ASSERT_TRUE(wt::WriteBytes(dir + L"\\config\\route.ini", "proxy=old"));
    // A 64-bit program would see this key; the product's own 32-bit view
    // does not, so this machine still counts as a first install.
    VendorKey otherView(KEY_WOW64_64KEY);
    ASSERT_TRUE(VendorKeyExists(KEY_WOW64_64KEY));
    ASSERT_FALSE(VendorKeyExists(KEY_WOW64_32KEY));
    // "/" separators: the worker hands the directory on in "\" form.
    std::wstring slashDir = dir;
    for (wchar_t& c : slashDir) {
        if (c == L'\\') c = L'/';
    }

    RunWorker(slashDir);

    for (const wchar_t* gone : {L"old.dll", L"lead.dll", L"cache", L"plugins\\old", L"skin\\old",
                                L"skin\\dark\\stale.png"}) {
        EXPECT_FALSE(wt::Exists(dir + L"\\" + gone)) << wt::ToCp936(gone);
    }
    for (const wchar_t* kept : {L"keep.txt", L"plugins\\keep.dll"}) {
        EXPECT_EQ(wt::ReadBytes(dir + L"\\" + kept), std::optional<std::string>("kept")) << wt::ToCp936(kept);
    }
    for (const wchar_t* never : {L"never.txt", L"never"}) {
        EXPECT_FALSE(wt::Exists(dir + L"\\" + never)) << wt::ToCp936(never);
    }
    ExpectPayload(dir);
    EXPECT_EQ(InstallDirAfterRun(), wt::ToCp936(dir));
    EXPECT_EQ(TallyStarts(dir), (Arguments{"fixture/0 install", "fixture/0 second"}));
}

TEST_F(InstallWorkerTest, ReinstallOverFileInUseInstallsTheRest) {
    std::wstring dir = scratch_ / L"again";
    const std::wstring inUse = dir + L"\\skin\\dark\\logo.png";
    ASSERT_TRUE(wt::WriteBytes(inUse, "in use"));
    HANDLE held = CreateFileW(inUse.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    VendorKey vendorKey(KEY_WOW64_32KEY);
    ASSERT_TRUE(VendorKeyExists(KEY_WOW64_32KEY));

    RunWorker(dir + L"\\");
    CloseHandle(held);

    EXPECT_EQ(wt::ReadBytes(inUse), std::optional<std::string>("in use"));
    ExpectPayload(dir, L"skin\\dark\\logo.png");
    EXPECT_EQ(InstallDirAfterRun(), wt::ToCp936(dir));
    // The list's first program does not exist; the second still runs.
    EXPECT_EQ(TallyStarts(dir), (Arguments{"fixture/1 install"}));
}

TEST_F(InstallWorkerTest, TrailingBlanksAreNotPartOfTheDirectory) {
    std::wstring dir = scratch_ / L"blanks";

    RunWorker(dir + L"   ");

    ExpectPayload(dir);
    EXPECT_EQ(InstallDirAfterRun(), wt::ToCp936(dir));
    EXPECT_EQ(TallyStarts(dir), (Arguments{"fixture/0 install", "fixture/0 second"}));
}

}  // namespace
