#pragma once
// Texts of the post-install helpers and of the registration, composed from
// the manifest. Pure: each fills a fixed buffer and returns false, leaving it
// empty, when the text would not fit.

#include <cstddef>

constexpr size_t kSalesIdSize = 300;
constexpr size_t kAnimationCommandSize = 310;

// The sales id travels in the installer's file name: the text strictly
// between the first "+" after the last backslash and the last "." of the
// path ("C:\dl\MVInstall+abc.exe" → "abc"). False when there is none.
bool ExtractSalesId(const char* ownPath, char (&salesId)[kSalesIdSize]);

// "\"<folder>\<program>\" -install_morvel_icon_animation <shortcut name>"
bool ComposeAnimationCommand(char (&out)[kAnimationCommandSize], const char* folder, const char* program,
                             const char* shortcutName);

// "\"<folder>\<program>\"<rest>" for a command "program rest": the program
// path quoted, the arguments (from the first blank on) outside the quotes.
bool ComposeQuotedCommand(char (&out)[260], const char* folder, const char* command);
