#pragma once
// The uninstall data file of this installation, and what an earlier
// installation left: its uninstall entries and its desktop shortcut.
// `folder` is the install directory in UTF-16 with "\" separators.

// Writes "<folder>\uninstall.dat"; truncates the install log and logs the
// write. No result: a failure leaves its log lines as the only trace.
void WriteUninstallData(const wchar_t* folder);

// Deletes the uninstall entries named by an earlier installation's data file.
void RemovePreviousUninstallEntries(const wchar_t* folder);

// Deletes the uninstall entries NAME and NAME_is1 (keys without sub-keys).
void DeleteUninstallKeys(const wchar_t* name);

// Deletes the desktop shortcuts named by the data file in the manifest's
// install directory.
void RemoveOldDesktopShortcuts();
