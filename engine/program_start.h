#pragma once
// Starting other programs: the command lists, the event reporter, the extra
// offers and the product. No exit code is ever read and nothing here waits
// longer than its limit; a program that cannot start is skipped silently.

#include <cstdint>

constexpr uint32_t kCommandWaitMs = 3000;
constexpr uint32_t kReportWaitMs = 1000;

// Starts the command line (its first token is the program) and waits at most
// `waitMs`.
void RunAndWait(const wchar_t* commandLine, uint32_t waitMs);
void RunAndWait(const char* commandLine, uint32_t waitMs);

// Unpacks a fresh copy of the reporter into the temporary folder (deleted at
// the next system start) and runs it with the argument for at most 1000 ms.
void RunEventReporter(const char* argument);

void ReportInstallStart();
void ReportQuickInstall();
void ReportInstallCancel();
void ReportOfferCancel(const char* reportArgument);

// Runs the selected extra offers and reports the enabled ones not taken.
void RunExtraOffers();

// Starts `fileName` from the install directory without waiting.
void LaunchProduct(const wchar_t* fileName);
