#pragma once
// Rules over install-directory texts (code page 936 bytes in 260-byte
// buffers). No system calls: start-up and the worker feed them, the native
// unit tests check them.

#include <cstddef>

#include "text_buffer.h"

// Replaces every "?" by a blank in place; returns the text's length.
// "?" is never the second byte of a code page 936 character, so a plain byte
// walk is safe.
size_t DecodeFolderArgument(char* text);

// Removes trailing blanks, never the first character.
void TrimTrailingBlanks(char (&folder)[kTextSize]);

// Turns separators into "/" in `folder` and into "\" in `backslashCopy`.
// A 0x5C that is the second byte of a double-byte character (籠 is BB 5C) is
// not a separator and stays as it is.
void SplitSeparators(char (&folder)[kTextSize], char (&backslashCopy)[kTextSize]);

// Appends "/" unless the folder already ends with one. Returns false, leaving
// the folder unchanged, when there is no room for it.
bool EnsureTrailingSlash(char (&folder)[kTextSize]);

// Back to "\" separators without a trailing one; a trailing 0x5C that is the
// second byte of a double-byte character stays.
void RestoreBackslashes(char (&folder)[kTextSize]);

// Where the values of a default-folder expansion come from.
class FolderEnvironment {
public:
    enum class Variable { kFound, kAbsent, kTooLong };
    // Copies the variable's value into `value`; kAbsent for an absent or
    // empty variable, kTooLong for one that does not fit.
    virtual Variable ReadVariable(const char* name, char (&value)[kTextSize]) const = 0;
    // False when the current directory cannot be read or does not fit.
    virtual bool CurrentDirectory(char (&directory)[kTextSize]) const = 0;

protected:
    ~FolderEnvironment() = default;
};

enum class ExpandOutcome {
    kExpanded,          // the folder is absolute now
    kFallback,          // "{NAME" without "}" or NAME absent/empty: the fixed default
    kTooLong,           // the expanded folder cannot fit: folder left empty
};

// The fixed folder used when the manifest's variable cannot be resolved.
extern const char kFallbackFolder[];

// "{NAME}/rest" becomes the variable's value, "\" and rest; a relative folder
// is completed with the current directory. "/" becomes "\" throughout.
ExpandOutcome ExpandFolderText(char (&folder)[kTextSize], const FolderEnvironment& env);
