#include "install_worker.h"

#include <cstdint>

#include "folder_rules.h"
#include "install_log.h"
#include "manifest.h"
#include "platform.h"
#include "post_install.h"
#include "program_start.h"
#include "registration.h"
#include "shortcuts.h"
#include "uninstall_data.h"
#include "worker_steps.h"

namespace {

constexpr uint32_t kPauseAfterStaleMs = 1000;

// The file phase, on "/" separators.
void RunFilePhase(char (&folder)[kTextSize], const wchar_t* backslashFolder) {
    // Reads the earlier installation's data file before the stale pass deletes it.
    RemovePreviousUninstallEntries(backslashFolder);
    RemoveStaleFiles(folder);
    platform::SleepMs(kPauseAfterStaleMs);
    ExtractPayload(folder);
    RunCommandList(folder);
}

void CreateIcons() {
    RemoveOldDesktopShortcuts();
    CreateDesktopAndTaskbarIcons();
    StartIconAnimation();
}

}  // namespace

unsigned long __stdcall InstallWorker(void* iconsPermission) {
    char (&folder)[kTextSize] = g_manifest.installDir;
    char backslashCopy[kTextSize];
    TrimTrailingBlanks(folder);
    SplitSeparators(folder, backslashCopy);
    wchar_t wideFolder[kTextSize];
    platform::WideFromNarrow(backslashCopy, wideFolder);

    // A folder without room for its trailing "/" would make every joined path
    // name another place; such an installation is refused as a whole, so that
    // nothing is registered or linked for files that were never written.
    if (!EnsureTrailingSlash(folder)) {
        AppendInstallLog(L"install directory too long, nothing installed", static_cast<int32_t>(kErrorPathTooLong));
        RestoreBackslashes(folder);
        PublishInstallDone();
        return 0;
    }
    RunFilePhase(folder, wideFolder);
    RestoreBackslashes(folder);

    WriteUninstallData(wideFolder);
    CreateStartMenuShortcuts();
    RegisterProduct();
    WriteSalesIdFile(wideFolder);
    RunExtraOffers();
    // The post-install icons dialog (unattended builds that ask) arrives with
    // the wizard's dialogs; every current build decides by the option flag.
    if (g_manifest.iconsOption != 0 && iconsPermission != nullptr) CreateIcons();

    PublishInstallDone();
    return 0;
}
