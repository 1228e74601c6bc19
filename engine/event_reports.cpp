#include <windows.h>

#include "command_rules.h"
#include "file_primitives.h"
#include "manifest.h"
#include "platform.h"
#include "program_start.h"

namespace {

// Three-letter prefixes of the reporter copies in the temporary folder.
const char kInstallEventPrefix[] = "mvr";
const char kOfferEventPrefix[] = "mvo";

// Creates a new, uniquely named empty file in the temporary folder.
bool MakeTemporaryFile(const char* prefix, char (&path)[MAX_PATH]) {
    char folder[MAX_PATH];
    DWORD n = GetTempPathA(sizeof folder, folder);
    if (n == 0 || n >= sizeof folder) return false;
    return GetTempFileNameA(folder, prefix, 0, path) != 0;
}

void RunReporterCopy(const char* prefix, const char* argument) {
    char copy[MAX_PATH];
    if (!MakeTemporaryFile(prefix, copy)) return;
    wchar_t wideCopy[kTextSize];
    if (!platform::WideFromNarrow(copy, wideCopy)) return;
    ExtractResourceToFile(kReporterResourceId, L"EXE", wideCopy);
    MoveFileExA(copy, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    char commandLine[kReportCommandSize];
    if (!ComposeReportCommand(commandLine, copy, argument)) return;
    RunAndWait(commandLine, kReportWaitMs);
}

}  // namespace

void RunEventReporter(const char* argument) { RunReporterCopy(kInstallEventPrefix, argument); }

void ReportInstallStart() { RunEventReporter(g_manifest.startReportArgument); }

void ReportQuickInstall() { RunEventReporter(g_manifest.quickReportArgument); }

void ReportInstallCancel() { RunEventReporter(g_manifest.cancelReportArgument); }

void ReportOfferCancel(const char* reportArgument) {
    char argument[kReportCommandSize];
    if (!CopyText(argument, reportArgument) || !AppendText(argument, " canceladdsoftware")) return;
    RunReporterCopy(kOfferEventPrefix, argument);
}

void RunExtraOffers() {
    for (int slot = 0; slot < kOfferSlots; ++slot) {
        if (g_manifest.offerSelected[slot] != 0) {
            char commandLine[kReportCommandSize];
            if (ComposeOfferCommand(commandLine, g_manifest.installDir, g_manifest.offerProgram[slot])) {
                RunAndWait(commandLine, kReportWaitMs);
            }
            continue;
        }
        if (slot >= g_manifest.offerCount) return;
        ReportOfferCancel(g_manifest.offerReportArgument[slot]);
    }
}
