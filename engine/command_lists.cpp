/*
 * Runs one of the manifest's command lists. If the vendor key exists under the local machine it
 * runs the reinstall list, otherwise the first-install list. Each entry becomes a quoted command
 * line rooted at folder and is passed to RunAndWait with kCommandWaitMs, one after another in list
 * order.
 */
#include "command_rules.h"
#include "install_log.h"
#include "manifest.h"
#include "platform.h"
#include "program_start.h"
#include "worker_steps.h"

namespace {
// Its existence marks a machine where the product was installed before.
const wchar_t kVendorKey[] = L"SOFTWARE\\tovra";
}

void RunCommandList(const char* folder) {
    ListView commands = platform::LocalMachineKeyExists(kVendorKey) ? View(g_manifest.reinstallCommands)
                                                                    : View(g_manifest.firstInstallCommands);
    for (int32_t i = 0; i < commands.count; ++i) {
        char commandLine[kTextSize];
        wchar_t wideCommandLine[kTextSize];
        if (!ComposeListCommand(commandLine, folder, commands.entries[i]) ||
            !platform::WideFromNarrow(commandLine, wideCommandLine)) {
            // An entry too long to compose or widen is logged and skipped, and the remaining
            // entries still run.
            AppendInstallLog(L"command line too long, skipped", static_cast<int32_t>(kErrorPathTooLong));
            continue;
        }
        RunAndWait(wideCommandLine, kCommandWaitMs);
    }
}
