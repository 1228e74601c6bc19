/*
 * Builds helper texts in fixed-size buffers. Each composer appends piece by piece and clears the
 * output as soon as one piece does not fit, so a caller never sees a partial text.
 */
#include "helper_rules.h"

#include "text_buffer.h"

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
    // The id needs at least one byte between "+" and the last dot. "a\x+.exe" gives false, and so
    // does a dot before the "+". In "C:\dl\MVInstall+abc.exe" the length is 3.
    if (*plus == 0 || lastDot == nullptr || lastDot < plus + 2) return false;
    return AppendPrefix(salesId, kSalesIdSize, plus + 1, static_cast<size_t>(lastDot - plus - 1));
}

bool ComposeAnimationCommand(char (&out)[kAnimationCommandSize], const char* folder, const char* program,
                             const char* shortcutName) {
    out[0] = 0;
    bool fits = AppendText(out, "\"") && AppendText(out, folder) && AppendText(out, "\\") && AppendText(out, program) &&
                AppendText(out, "\" -install_morvel_icon_animation ") && AppendText(out, shortcutName);
    if (!fits) out[0] = 0;
    return fits;
}

bool ComposeQuotedCommand(char (&out)[260], const char* folder, const char* command) {
    out[0] = 0;
    // The program ends at the first blank: "setup.exe /q" with folder "C:\p" gives
    // "\"C:\p\setup.exe\" /q". Without a blank the whole command is quoted and nothing follows it.
    size_t programLength = 0;
    while (command[programLength] != 0 && command[programLength] != ' ') ++programLength;
    bool fits = AppendText(out, "\"") && AppendText(out, folder) && AppendText(out, "\\") &&
                AppendPrefix(out, sizeof out, command, programLength) && AppendText(out, "\"") &&
                AppendText(out, command + programLength);
    if (!fits) out[0] = 0;
    return fits;
}
