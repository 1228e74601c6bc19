/*
 * Runs the event reporter and the extra offers. Each report extracts the reporter resource into a
 * fresh temporary file, schedules that file for deletion at the next system start, and runs it
 * with the manifest's argument, waiting up to kReportWaitMs. A failed step drops the report
 * without a trace. RunExtraOffers walks the offer slots, running selected offers from the install
 * directory and reporting the others as cancelled.
 */
#include "command_rules.h"
#include "file_primitives.h"
#include "manifest.h"
#include "platform.h"
#include "program_start.h"

namespace {

// Three-letter prefixes of the reporter copies in the temporary folder.
const char kInstallEventPrefix[] = "mvr";
const char kOfferEventPrefix[] = "mvo";

void RunReporterCopy(const char* prefix, const char* argument) {
    char copy[kTextSize];
    if (!platform::MakeTemporaryFile(prefix, copy)) return;
    wchar_t wideCopy[kTextSize];
    if (!platform::WideFromNarrow(copy, wideCopy)) return;
    ExtractResourceToFile(kReporterResourceId, L"EXE", wideCopy);
    // Each report leaves its own copy; the system removes them at its next start.
    platform::DeleteAtNextStart(copy);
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
    // The argument and the 18-byte suffix must fit the 1200-byte buffer together; otherwise no
    // report is made.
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
        // With offerCount 2 and only slot 0 selected, slot 0 runs, slot 1 is reported as
        // cancelled, and slot 2 ends the loop. The selection is tested first, so a selected slot
        // runs whatever offerCount is.
        if (slot >= g_manifest.offerCount) return;
        ReportOfferCancel(g_manifest.offerReportArgument[slot]);
    }
}
