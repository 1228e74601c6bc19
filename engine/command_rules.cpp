/*
 * Builds quoted command lines into fixed-size buffers from a folder, a program and its arguments,
 * or from a reporter path and one argument. When the text does not fit, each builder empties the
 * buffer and returns false, so no partial command is ever left behind.
 */
#include "command_rules.h"

#include "text_buffer.h"

namespace {

// "\"" folder separator program "\" " arguments, where program is the text up
// to the first blank of `programText` and arguments the rest after it.
bool ComposeQuoted(char* out, size_t capacity, const char* folder, const char* separator, const char* programText) {
    out[0] = 0;
    size_t programLength = 0;
    while (programText[programLength] != 0 && programText[programLength] != ' ') ++programLength;
    const char* arguments = programText + programLength;
    // Only one blank after the program is skipped; any further blanks stay in the arguments.
    if (*arguments == ' ') ++arguments;
    bool fits = AppendText(out, capacity, "\"") && AppendText(out, capacity, folder) &&
                AppendText(out, capacity, separator) && AppendPrefix(out, capacity, programText, programLength) &&
                AppendText(out, capacity, "\" ") && AppendText(out, capacity, arguments);
    if (!fits) out[0] = 0;
    return fits;
}

}  // namespace

bool ComposeListCommand(char (&out)[kTextSize], const char* folder, const char* entry) {
    // The separator is empty, so folder must already end with its own separator.
    return ComposeQuoted(out, kTextSize, folder, "", entry);
}

bool ComposeReportCommand(char (&out)[kReportCommandSize], const char* reporterPath, const char* argument) {
    out[0] = 0;
    bool fits = AppendText(out, "\"") && AppendText(out, reporterPath) &&
                AppendText(out, "\" ") && AppendText(out, argument);
    if (!fits) out[0] = 0;
    return fits;
}

bool ComposeOfferCommand(char (&out)[kReportCommandSize], const char* folder, const char* programText) {
    // Inserts a backslash: folder "C:\p" with "MVQuick.exe uninstall_icon" gives
    // "\"C:\p\MVQuick.exe\" uninstall_icon".
    return ComposeQuoted(out, kReportCommandSize, folder, "\\", programText);
}
