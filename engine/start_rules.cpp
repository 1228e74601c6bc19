/*
 * Reads how the installer was started from the split command line, with no side effects.
 * ChooseStartMode picks the mode from the switch in argument 1 and the argument count.
 * PlanSilentStart then reads the icons and launch values that this mode carries.
 */
#include "start_rules.h"

namespace {

wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool EqualsIgnoringAsciiCase(const wchar_t* a, const wchar_t* b) {
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (LowerAscii(*a) != LowerAscii(*b)) return false;
    }
    // True only when both texts end together, so "/sx" against "/s" fails here even though every
    // compared character matched.
    return *a == *b;
}

}  // namespace

bool IsSilentSwitch(const wchar_t* argument) {
    return EqualsIgnoringAsciiCase(argument, L"/verysilent") || EqualsIgnoringAsciiCase(argument, L"/s");
}

int32_t ParseDecimal(const wchar_t* text) {
    while (*text == L' ' || *text == L'\t') ++text;
    bool negative = false;
    if (*text == L'+' || *text == L'-') {
        negative = *text == L'-';
        ++text;
    }
    int64_t value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        value = value * 10 + (*text - L'0');
        // Clamping at 2147483648 keeps the 64-bit sum from overflowing on long digit runs and
        // still lets "-2147483648" reach INT32_MIN; "99999999999" ends as INT32_MAX after the
        // final clamp.
        if (value > INT64_C(2147483648)) value = INT64_C(2147483648);
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

StartMode ChooseStartMode(int argc, const wchar_t* const* argv, bool unattended) {
    bool silent = argc >= 2 && IsSilentSwitch(argv[1]);
    if (silent && argc == 6) return StartMode::kSilentFolderLaunchIcons;
    if (silent && argc == 5) return StartMode::kSilentFolderLaunch;
    if (silent && argc == 4) return StartMode::kSilentFolder;
    // The manifest's unattended flag outranks a silent switch whose argument count matches none of
    // the counts above.
    if (unattended) return StartMode::kUnattended;
    if (silent) return StartMode::kSilentDefaultFolder;
    return StartMode::kInteractive;
}

SilentPlan PlanSilentStart(StartMode mode, const wchar_t* const* argv, bool launchOption) {
    switch (mode) {
    case StartMode::kSilentFolderLaunchIcons:
        return SilentPlan{true, ParseDecimal(argv[5]), ParseDecimal(argv[4]) == 1};
    case StartMode::kSilentFolderLaunch:
        return SilentPlan{true, 1, ParseDecimal(argv[4]) == 1};
    case StartMode::kSilentFolder:
        return SilentPlan{true, 1, launchOption};
    default:
        return SilentPlan{false, 1, launchOption};
    }
}
