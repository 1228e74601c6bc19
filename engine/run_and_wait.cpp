/*
 * Copies a command line into a writable buffer and starts it; a line too long for the buffer is
 * never started.
 */
#include "command_rules.h"
#include "platform.h"
#include "program_start.h"

void RunAndWait(const wchar_t* commandLine, uint32_t waitMs) {
    // CreateProcessW may write into the command line.
    wchar_t writable[kReportCommandSize];
    if (!CopyText(writable, commandLine)) return;
    platform::StartProgram(nullptr, writable, waitMs);
}

void RunAndWait(const char* commandLine, uint32_t waitMs) {
    char writable[kReportCommandSize];
    if (!CopyText(writable, commandLine)) return;
    platform::StartProgramNarrow(writable, waitMs);
}
