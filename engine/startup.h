#pragma once
// Start-up: the process entry's work after the command line is split.

#include "folder_rules.h"

// Expands the manifest's install directory in place ("{NAME}/rest", relative
// folders). kTooLong leaves the directory empty: nothing may be installed.
ExpandOutcome ExpandDefaultFolder();

// Runs the installer for the split command line; returns the exit code (2).
int RunInstaller(int argc, const wchar_t* const* argv);
