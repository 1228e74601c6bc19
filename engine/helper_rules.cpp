#include "helper_rules.h"

#include "text_buffer.h"

namespace {

bool AppendBytes(char* out, size_t capacity, const char* text, size_t length) {
    size_t start = BoundedLength(out, capacity);
    if (start + length + 1 > capacity) return false;
    for (size_t i = 0; i < length; ++i) out[start + i] = text[i];
    out[start + length] = 0;
    return true;
}

bool Append(char* out, size_t capacity, const char* text) {
    size_t length = 0;
    while (text[length] != 0) ++length;
    return AppendBytes(out, capacity, text, length);
}

}  // namespace

bool ExtractSalesId(const char* ownPath, char (&salesId)[kSalesIdSize]) {
    salesId[0] = 0;
    const char* lastBackslash = nullptr;
    const char* lastDot = nullptr;
    for (const char* p = ownPath; *p != 0; ++p) {
        if (*p == '\\') lastBackslash = p;
        if (*p == '.') lastDot = p;
    }
    const char* plus = lastBackslash ? lastBackslash + 1 : ownPath;
    while (*plus != 0 && *plus != '+') ++plus;
    if (*plus == 0 || lastDot == nullptr || lastDot < plus + 2) return false;
    return AppendBytes(salesId, kSalesIdSize, plus + 1, static_cast<size_t>(lastDot - plus - 1));
}

bool ComposeAnimationCommand(char (&out)[kAnimationCommandSize], const char* folder, const char* program,
                             const char* shortcutName) {
    out[0] = 0;
    bool fits = Append(out, sizeof out, "\"") && Append(out, sizeof out, folder) && Append(out, sizeof out, "\\") &&
                Append(out, sizeof out, program) && Append(out, sizeof out, "\" -install_morvel_icon_animation ") &&
                Append(out, sizeof out, shortcutName);
    if (!fits) out[0] = 0;
    return fits;
}

bool ComposeQuotedCommand(char (&out)[260], const char* folder, const char* command) {
    out[0] = 0;
    size_t programLength = 0;
    while (command[programLength] != 0 && command[programLength] != ' ') ++programLength;
    bool fits = Append(out, sizeof out, "\"") && Append(out, sizeof out, folder) && Append(out, sizeof out, "\\") &&
                AppendBytes(out, sizeof out, command, programLength) && Append(out, sizeof out, "\"") &&
                Append(out, sizeof out, command + programLength);
    if (!fits) out[0] = 0;
    return fits;
}
