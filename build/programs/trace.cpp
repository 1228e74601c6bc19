#include "trace.h"

#include <windows.h>

namespace mv {
namespace {

const wchar_t kTraceVariable[] = L"MV_TRACE";

void* Allocate(size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes); }
void Release(void* p) {
  if (p != nullptr) HeapFree(GetProcessHeap(), 0, p);
}

// Heap copy of the variable's value, or nullptr when unset or empty.
wchar_t* CopyEnvironmentValue(const wchar_t* name) {
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  while (size > 1) {
    wchar_t* value = static_cast<wchar_t*>(Allocate(size * sizeof(wchar_t)));
    if (value == nullptr) return nullptr;
    DWORD got = GetEnvironmentVariableW(name, value, size);
    if (got > 0 && got < size) return value;
    Release(value);
    size = got;  // it grew in between; try again with the new size
  }
  return nullptr;
}

// Heap copy of this executable's full path; the buffer grows because paths
// may exceed MAX_PATH.
wchar_t* CopyModulePath() {
  for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
    wchar_t* path = static_cast<wchar_t*>(Allocate(size * sizeof(wchar_t)));
    if (path == nullptr) return nullptr;
    DWORD got = GetModuleFileNameW(nullptr, path, size);
    if (got > 0 && got < size) return path;
    Release(path);
    if (got == 0) return nullptr;
  }
  return nullptr;
}

const wchar_t* LastComponent(const wchar_t* path) {
  const wchar_t* name = path;
  for (const wchar_t* p = path; *p != 0; ++p)
    if (*p == L'\\' || *p == L'/') name = p + 1;
  return name;
}

size_t Length(const wchar_t* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

}  // namespace

void* OpenRetrying(const wchar_t* path, unsigned long access, unsigned long share, int attempts) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    HANDLE file = CreateFileW(path, access, share, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION)
      return INVALID_HANDLE_VALUE;
    Sleep(10);
  }
  return INVALID_HANDLE_VALUE;
}

bool TraceRequested() {
  wchar_t probe[2];
  DWORD size = GetEnvironmentVariableW(kTraceVariable, probe, 2);
  return size > 0;
}

void TraceProcessStart() {
  wchar_t* tracePath = CopyEnvironmentValue(kTraceVariable);
  if (tracePath == nullptr) return;
  wchar_t* modulePath = CopyModulePath();
  const wchar_t* name = modulePath != nullptr ? LastComponent(modulePath) : L"";
  const wchar_t* command = GetCommandLineW();

  size_t nameLen = Length(name);
  size_t commandLen = Length(command);
  size_t lineLen = nameLen + 1 + commandLen + 1;
  wchar_t* line = static_cast<wchar_t*>(Allocate(lineLen * sizeof(wchar_t)));
  char* utf8 = nullptr;
  if (line != nullptr) {
    CopyMemory(line, name, nameLen * sizeof(wchar_t));
    line[nameLen] = L'\t';
    CopyMemory(line + nameLen + 1, command, commandLen * sizeof(wchar_t));
    line[lineLen - 1] = L'\n';

    // One WriteFile for the whole line keeps concurrent appends from
    // interleaving inside a line.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, line, static_cast<int>(lineLen),
                                    nullptr, 0, nullptr, nullptr);
    if (bytes > 0) utf8 = static_cast<char*>(Allocate(bytes));
    if (utf8 != nullptr &&
        WideCharToMultiByte(CP_UTF8, 0, line, static_cast<int>(lineLen), utf8,
                            bytes, nullptr, nullptr) == bytes) {
      // Several programs may start at once and trace to the same file.
      // Appends need no lock, but another process (a test reading the
      // file, say) may hold it without sharing for a moment.
      HANDLE file = OpenRetrying(
          tracePath, FILE_APPEND_DATA,
          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 100);
      if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, utf8, static_cast<DWORD>(bytes), &written, nullptr);
        CloseHandle(file);
      }
    }
  }
  Release(utf8);
  Release(line);
  Release(modulePath);
  Release(tracePath);
}

}  // namespace mv
