// Command-line helpers with no platform headers, so they are tested natively.
#pragma once

#include <stddef.h>

namespace mv {

// The part of a Windows command line after the program name and the blanks
// that follow it. The program name is split off the way CreateProcess and
// CommandLineToArgvW do it: a leading quote runs to the next quote (there
// are no escapes in the first token), otherwise up to the first blank.
inline const wchar_t* CommandTail(const wchar_t* cmd) {
  if (cmd == nullptr) return L"";
  const wchar_t* p = cmd;
  if (*p == L'"') {
    ++p;
    while (*p != 0 && *p != L'"') ++p;
    if (*p == L'"') ++p;
  } else {
    while (*p != 0 && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
}

// Length of s without trailing blanks and line breaks.
inline size_t TrimmedLength(const wchar_t* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  while (n > 0 && (s[n - 1] == L' ' || s[n - 1] == L'\t' ||
                   s[n - 1] == L'\r' || s[n - 1] == L'\n'))
    --n;
  return n;
}

}  // namespace mv
