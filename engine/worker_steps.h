#pragma once
// The worker's own file-phase steps. `folder` is the install directory with
// "/" separators and a trailing "/" (code page 936).

// Deletes the stale files and folder trees of an earlier version.
void RemoveStaleFiles(const char* folder);

// Writes every payload entry to the folder, creating folders on demand.
void ExtractPayload(const char* folder);

// Runs the reinstall command list when the vendor key exists, the
// first-install list otherwise.
void RunCommandList(const char* folder);

// Joins the folder and a list entry and converts the result to UTF-16.
// False, with the entry logged, when the path would not fit.
bool ListEntryPath(wchar_t (&path)[260], const char* folder, const char* entry);
