// Counts installs and uninstalls on this machine in data\tally.txt beside the
// executable, as lines "install N" and "uninstall N".
//
//   UsageTally.exe <channel-tag>/<code> install
//   UsageTally.exe <channel-tag> uninstall
//
// Exit codes: 0 counted, 1 bad arguments, 2 the tally could not be written.
#include <windows.h>
#include <shellapi.h>

#include "trace.h"

namespace {

enum Verb { kInstall = 0, kUninstall = 1, kVerbCount = 2 };
const char* const kVerbNames[kVerbCount] = {"install", "uninstall"};

// Up to this many bytes of an existing tally are read; ours is far smaller.
const DWORD kMaxTally = 4096;

bool SameText(const char* a, size_t aLen, const char* b) {
  size_t i = 0;
  for (; i < aLen && b[i] != 0; ++i)
    if (a[i] != b[i]) return false;
  return i == aLen && b[i] == 0;
}

// Reads "verb N" lines; unknown lines and garbage counts are dropped so a
// damaged file heals on the next run instead of blocking the count.
void ParseTally(const char* text, DWORD len, unsigned long counts[kVerbCount]) {
  DWORD i = 0;
  while (i < len) {
    DWORD start = i;
    while (i < len && text[i] != ' ' && text[i] != '\n') ++i;
    DWORD wordEnd = i;
    unsigned long value = 0;
    bool digits = false;
    if (i < len && text[i] == ' ') {
      ++i;
      while (i < len && text[i] >= '0' && text[i] <= '9') {
        unsigned long next = value * 10 + static_cast<unsigned long>(text[i] - '0');
        value = next < value ? value : next;  // saturate rather than wrap
        digits = true;
        ++i;
      }
    }
    bool clean = i == len || text[i] == '\n' || text[i] == '\r';
    while (i < len && text[i] != '\n') ++i;
    if (i < len) ++i;
    if (!digits || !clean) continue;
    for (int v = 0; v < kVerbCount; ++v)
      if (SameText(text + start, wordEnd - start, kVerbNames[v])) counts[v] = value;
  }
}

char* AppendNumber(char* out, unsigned long value) {
  char digits[16];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) *out++ = digits[--n];
  return out;
}

bool TallyPath(wchar_t* path, DWORD size) {
  DWORD got = GetModuleFileNameW(nullptr, path, size);
  if (got == 0 || got >= size) return false;
  wchar_t* slash = nullptr;
  for (wchar_t* p = path; *p != 0; ++p)
    if (*p == L'\\' || *p == L'/') slash = p;
  if (slash == nullptr) return false;
  *(slash + 1) = 0;
  const wchar_t kData[] = L"data";
  const wchar_t kFile[] = L"\\tally.txt";
  if (lstrlenW(path) + lstrlenW(kData) + lstrlenW(kFile) >= static_cast<int>(size))
    return false;
  lstrcatW(path, kData);
  if (!CreateDirectoryW(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return false;
  lstrcatW(path, kFile);
  return true;
}

int Count(Verb verb) {
  wchar_t path[MAX_PATH * 2];
  if (!TallyPath(path, MAX_PATH * 2)) return 2;
  // Runs from two installers at once are possible, so the file is held
  // unshared for the read-modify-write and a busy file is waited for.
  HANDLE file = mv::OpenRetrying(path, GENERIC_READ | GENERIC_WRITE, 0, 200);
  if (file == INVALID_HANDLE_VALUE) return 2;

  static char text[kMaxTally];
  DWORD len = 0;
  unsigned long counts[kVerbCount] = {0, 0};
  if (ReadFile(file, text, kMaxTally, &len, nullptr)) ParseTally(text, len, counts);
  if (counts[verb] + 1 != 0) ++counts[verb];

  char* out = text;
  for (int v = 0; v < kVerbCount; ++v) {
    for (const char* p = kVerbNames[v]; *p != 0; ++p) *out++ = *p;
    *out++ = ' ';
    out = AppendNumber(out, counts[v]);
    *out++ = '\n';
  }
  DWORD size = static_cast<DWORD>(out - text);
  DWORD written = 0;
  bool ok = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
            WriteFile(file, text, size, &written, nullptr) && written == size &&
            SetEndOfFile(file);
  CloseHandle(file);
  return ok ? 0 : 2;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  mv::TraceProcessStart();
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  int result = 1;
  if (argv != nullptr && argc == 3 && argv[1][0] != 0) {
    if (lstrcmpiW(argv[2], L"install") == 0)
      result = Count(kInstall);
    else if (lstrcmpiW(argv[2], L"uninstall") == 0)
      result = Count(kUninstall);
  }
  if (argv != nullptr) LocalFree(argv);
  return result;
}
