// Start-up trace shared by every stand-in program. Tests point MV_TRACE at a
// file and read back which programs the installer started, and how.
#pragma once

namespace mv {

// Appends one line, "<own file name>\t<GetCommandLineW()>\n" in UTF-8, to the
// file MV_TRACE names. Does nothing when MV_TRACE is unset or empty, and
// gives up quietly when the file cannot be written.
void TraceProcessStart();

// True when MV_TRACE is set: programs then run unattended and must not wait
// for anyone to dismiss a window.
bool TraceRequested();

// Opens (or creates) a file, waiting in 10 ms steps while another process
// holds it without sharing; INVALID_HANDLE_VALUE on any other failure or
// after `attempts` tries.
void* OpenRetrying(const wchar_t* path, unsigned long access, unsigned long share, int attempts);

}  // namespace mv
