#pragma once
// Shortcuts to the product: the start-menu folder (always) and the desktop,
// quick-launch and pinned-taskbar icons (when icons are wanted).

#include "text_buffer.h"

constexpr int kCsidlCommonPrograms = 0x17;
constexpr int kCsidlCommonDesktop = 0x19;
constexpr int kCsidlAppData = 0x1A;

// Writes one shell link: target, arguments (may be null), working directory
// = the target's folder, normal window. Nothing is written on failure.
void CreateShortcut(const wchar_t* target, const wchar_t* link, const wchar_t* arguments);

// The special folder's path without trailing backslash, or an empty text.
// For kCsidlAppData it is the quick-launch folder below it.
void GetSpecialFolderPath(int csidl, wchar_t (&path)[kTextSize]);

void CreateStartMenuShortcuts();
void CreateDesktopAndTaskbarIcons();
