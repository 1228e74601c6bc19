#include "startup.h"

#include "install_log.h"
#include "install_worker.h"
#include "manifest.h"
#include "platform.h"
#include "program_start.h"
#include "start_rules.h"

namespace {

constexpr int kExitCode = 2;
constexpr uint32_t kDonePollMs = 1000;

// Every argument followed by one blank, for whoever watches the debugger.
void EchoArguments(int argc, const wchar_t* const* argv) {
    size_t total = 1;
    for (int i = 0; i < argc; ++i) total += BoundedLength(argv[i], SIZE_MAX) + 1;
    // On the heap: a static buffer for the longest command line would be
    // stored in the executable.
    wchar_t* joined = static_cast<wchar_t*>(platform::Allocate(total * sizeof(wchar_t)));
    if (joined == nullptr) return;
    size_t at = 0;
    for (int i = 0; i < argc; ++i) {
        for (const wchar_t* p = argv[i]; *p != 0; ++p) joined[at++] = *p;
        joined[at++] = L' ';
    }
    joined[at] = 0;
    platform::DebugOutput(joined);
    platform::Free(joined);
}

// A folder that does not fit the install directory is refused rather than
// cut short: a shortened path would name a different folder.
bool TakeFolderArgument(const wchar_t* argument) {
    if (!platform::NarrowFromWide(argument, g_manifest.installDir)) {
        AppendInstallLog(L"install directory argument too long, nothing installed",
                         static_cast<int32_t>(kErrorPathTooLong));
        return false;
    }
    DecodeFolderArgument(g_manifest.installDir);
    return true;
}

void RunWorkerAndWait(int32_t iconsPermission) {
    uint32_t error = 0;
    void* parameter = reinterpret_cast<void*>(static_cast<intptr_t>(iconsPermission));
    if (!platform::StartThread(InstallWorker, parameter, &error)) {
        AppendInstallLog(L"install worker not started", static_cast<int32_t>(error));
        return;
    }
    while (!IsInstallDone()) platform::SleepMs(kDonePollMs);
}

void FinishSilentStart(const SilentPlan& plan) {
    g_manifest.autorunOption = 0;
    RunWorkerAndWait(plan.iconsPermission);
    if (plan.launchAfterwards && IsInstallDone()) LaunchProduct(L"morvel.exe");
}

}  // namespace

int RunInstaller(int argc, const wchar_t* const* argv) {
    EchoArguments(argc, argv);
    StartMode mode = ChooseStartMode(argc, argv, g_manifest.unattended != 0);
    SilentPlan plan = PlanSilentStart(mode, argv, g_manifest.launchAfterInstall != 0);
    switch (mode) {
    case StartMode::kSilentFolderLaunchIcons:
    case StartMode::kSilentFolderLaunch:
    case StartMode::kSilentFolder:
        ReportInstallStart();
        if (TakeFolderArgument(argv[3])) FinishSilentStart(plan);
        break;
    case StartMode::kUnattended:
        ReportInstallStart();
        if (ExpandDefaultFolder() != ExpandOutcome::kTooLong) FinishSilentStart(plan);
        break;
    case StartMode::kSilentDefaultFolder: {
        ExpandOutcome outcome = ExpandDefaultFolder();
        ReportInstallStart();
        if (outcome != ExpandOutcome::kTooLong) FinishSilentStart(plan);
        break;
    }
    case StartMode::kInteractive:
        // The wizard arrives with the skinned pages; until then an
        // interactive start installs nothing.
        break;
    }
    return kExitCode;
}
