#pragma once
// File primitives of the installation engine. Paths are UTF-16 in buffers of
// kTextSize units; "/" and "\" are both separators.

#include "text_buffer.h"

// Writes resource (id, type) of this program to `path`, replacing any file
// there. A missing resource makes an empty file and counts as success (even
// when that file cannot be made). False when the file cannot be written.
bool ExtractResourceToFile(int id, const wchar_t* type, const wchar_t* path);

// Creates every folder named before one of the path's separators, left to
// right; the part after the last separator is left to the caller. False when
// a folder cannot be created; a failure at a "/" is logged.
bool CreateFolderChain(const wchar_t* path);

// Deletes the folder and everything below it as far as the system allows.
void DeleteFolderTree(const wchar_t* path);

// `folder` immediately followed by `suffix` (which brings its own separator).
// False, with `out` empty, when the result would not fit.
bool JoinPath(wchar_t (&out)[kTextSize], const wchar_t* folder, const wchar_t* suffix);
