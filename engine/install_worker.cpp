#include "install_worker.h"

#include <cstdint>

#include "folder_rules.h"
#include "install_log.h"
#include "manifest.h"
#include "platform.h"
#include "program_start.h"
#include "worker_steps.h"

namespace {

constexpr uint32_t kPauseAfterStaleMs = 1000;

// Steps 1-9: the file phase, on "/" separators. Skipped as a whole when the
// trailing "/" does not fit: every joined path would then name the wrong place.
void RunFilePhase(char (&folder)[kTextSize]) {
    if (!EnsureTrailingSlash(folder)) {
        AppendInstallLog(L"install directory too long, no files installed", static_cast<int32_t>(kErrorPathTooLong));
        return;
    }
    RemoveStaleFiles(folder);
    platform::SleepMs(kPauseAfterStaleMs);
    ExtractPayload(folder);
    RunCommandList(folder);
}

}  // namespace

unsigned long __stdcall InstallWorker(void* iconsPermission) {
    (void)iconsPermission;
    char (&folder)[kTextSize] = g_manifest.installDir;
    char backslashCopy[kTextSize];
    TrimTrailingBlanks(folder);
    SplitSeparators(folder, backslashCopy);
    wchar_t wideFolder[kTextSize];
    platform::WideFromNarrow(backslashCopy, wideFolder);

    RunFilePhase(folder);
    RestoreBackslashes(folder);

    PublishInstallDone();
    return 0;
}
