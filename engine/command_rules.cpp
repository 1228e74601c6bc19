#include "command_rules.h"

namespace {

// Appends the first `length` bytes of `text`.
bool AppendPart(char* out, size_t capacity, const char* text, size_t length) {
    size_t start = BoundedLength(out, capacity);
    if (start + length + 1 > capacity) return false;
    for (size_t i = 0; i < length; ++i) out[start + i] = text[i];
    out[start + length] = 0;
    return true;
}

bool Append(char* out, size_t capacity, const char* text) {
    size_t length = 0;
    while (text[length] != 0) ++length;
    return AppendPart(out, capacity, text, length);
}

// "\"" folder separator program "\" " arguments, where program is the text up
// to the first blank of `programText` and arguments the rest after it.
bool ComposeQuoted(char* out, size_t capacity, const char* folder, const char* separator, const char* programText) {
    out[0] = 0;
    size_t programLength = 0;
    while (programText[programLength] != 0 && programText[programLength] != ' ') ++programLength;
    const char* arguments = programText + programLength;
    if (*arguments == ' ') ++arguments;
    bool fits = Append(out, capacity, "\"") && Append(out, capacity, folder) && Append(out, capacity, separator) &&
                AppendPart(out, capacity, programText, programLength) && Append(out, capacity, "\" ") &&
                Append(out, capacity, arguments);
    if (!fits) out[0] = 0;
    return fits;
}

}  // namespace

bool ComposeListCommand(char (&out)[kTextSize], const char* folder, const char* entry) {
    return ComposeQuoted(out, kTextSize, folder, "", entry);
}

bool ComposeReportCommand(char (&out)[kReportCommandSize], const char* reporterPath, const char* argument) {
    out[0] = 0;
    bool fits = Append(out, kReportCommandSize, "\"") && Append(out, kReportCommandSize, reporterPath) &&
                Append(out, kReportCommandSize, "\" ") && Append(out, kReportCommandSize, argument);
    if (!fits) out[0] = 0;
    return fits;
}

bool ComposeOfferCommand(char (&out)[kReportCommandSize], const char* folder, const char* programText) {
    return ComposeQuoted(out, kReportCommandSize, folder, "\\", programText);
}
