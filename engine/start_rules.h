#pragma once
// How a start is read from its arguments. Pure: the entry point passes the
// split command line, the unit tests pass tables.

#include <cstdint>

// "/s" or "/verysilent", ignoring case.
bool IsSilentSwitch(const wchar_t* argument);

// Optional leading blanks, optional sign, decimal digits up to the first
// other character; no digits reads as 0. Saturates at the int32 range.
int32_t ParseDecimal(const wchar_t* text);

enum class StartMode {
    kSilentFolderLaunchIcons,  // program /s any FOLDER LAUNCH ICONS
    kSilentFolderLaunch,       // program /s any FOLDER LAUNCH
    kSilentFolder,             // program /s any FOLDER
    kUnattended,               // the manifest asks to install without the wizard
    kSilentDefaultFolder,      // program /s ... with 2, 3, 7 or more arguments
    kInteractive,
};

StartMode ChooseStartMode(int argc, const wchar_t* const* argv, bool unattended);

// What a silent start does once its folder is set.
struct SilentPlan {
    bool folderFromArguments;  // argument 3, "?" read as blank
    int32_t iconsPermission;   // the worker's parameter
    bool launchAfterwards;
};

// Only meaningful for the silent and unattended modes.
SilentPlan PlanSilentStart(StartMode mode, const wchar_t* const* argv, bool launchOption);
