/*
 * Thin wrappers over Win32 file, folder, resource, environment and disk calls that turn handles
 * and status codes into booleans, counts or small result structs. Each function opens and closes
 * its own handles, so no state is kept between calls. Where an error out-parameter is taken, the
 * Win32 code is written there on failure, and the current-directory and environment lookups empty
 * their buffer rather than return a cut-short text.
 */
#include <windows.h>
#include <shlwapi.h>

#include "platform.h"

namespace platform {

ResourceBytes FindProgramResource(int id, const wchar_t* type) {
    // The null module handle means the lookup runs in the running executable's own resources; a
    // missing resource and one that cannot be locked both give the not-found result.
    HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(id), type);
    if (info == nullptr) return ResourceBytes{false, nullptr, 0};
    HGLOBAL loaded = LoadResource(nullptr, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    DWORD size = SizeofResource(nullptr, info);
    if (data == nullptr) return ResourceBytes{false, nullptr, 0};
    return ResourceBytes{true, data, size};
}

bool WriteWholeFile(const wchar_t* path, const void* data, uint32_t size, uint32_t* error) {
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return false;
    }
    DWORD written = 0;
    // A zero-byte write is skipped and counts as success, leaving the file created but empty;
    // otherwise success also needs every byte written, so a short write returns false with error
    // 0.
    BOOL ok = size == 0 || WriteFile(file, data, size, &written, nullptr);
    *error = ok ? 0 : GetLastError();
    CloseHandle(file);
    return ok && written == size;
}

uint32_t ReadFileStart(const wchar_t* path, void* buffer, uint32_t size) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    DWORD read = 0;
    // A failed read reports 0, the same as an empty file or one that cannot be opened.
    if (!ReadFile(file, buffer, size, &read, nullptr)) read = 0;
    CloseHandle(file);
    return read;
}

bool MakeTemporaryFile(const char* prefix, char (&path)[260]) {
    char folder[MAX_PATH];
    DWORD n = GetTempPathA(sizeof folder, folder);
    // GetTempPathA returns the needed length when the buffer is too small, so n at or above the
    // buffer size means the folder did not fit.
    if (n == 0 || n >= sizeof folder) return false;
    return GetTempFileNameA(folder, prefix, 0, path) != 0;
}

void DeleteAtNextStart(const char* path) { MoveFileExA(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT); }

bool PathExists(const wchar_t* path) { return PathFileExistsW(path) != FALSE; }

bool IsDirectory(const wchar_t* path) { return PathIsDirectoryW(path) != FALSE; }

bool MakeDirectory(const wchar_t* path, uint32_t* error) {
    if (CreateDirectoryW(path, nullptr)) return true;
    *error = GetLastError();
    return false;
}

void DeleteFileQuietly(const wchar_t* path) { DeleteFileW(path); }

void RemoveDirectoryQuietly(const wchar_t* path) { RemoveDirectoryW(path); }

bool ForEachDirectoryEntry(const wchar_t* pattern, EntryVisitor visit, void* context) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
        bool isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The visitor sees each name the search yields, which may include "." and ".."; false
        // means only that the first search found nothing or failed.
        visit(DirectoryEntry{found.cFileName, isDirectory}, context);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

void SetCurrentDirectoryTo(const wchar_t* path) { SetCurrentDirectoryW(path); }

bool CurrentDirectoryNarrow(char (&directory)[260]) {
    DWORD n = GetCurrentDirectoryA(sizeof directory, directory);
    if (n == 0 || n >= sizeof directory) {
        directory[0] = 0;
        return false;
    }
    return true;
}

namespace {

// A 32-bit program on 64-bit Windows sees "Program Files (x86)" under
// PROGRAMFILES. The 64-bit build reads the same value so that it installs
// where the shipped 32-bit installer would.
const char* VariableAsSeenByWow64(const char* name) {
#ifdef _WIN64
    // With a null buffer the call returns the needed size, which is nonzero only when the (x86)
    // variable is defined, so the plain name is kept otherwise.
    if (lstrcmpiA(name, "PROGRAMFILES") == 0 && GetEnvironmentVariableA("ProgramFiles(x86)", nullptr, 0) != 0) {
        return "ProgramFiles(x86)";
    }
    if (lstrcmpiA(name, "COMMONPROGRAMFILES") == 0 &&
        GetEnvironmentVariableA("CommonProgramFiles(x86)", nullptr, 0) != 0) {
        return "CommonProgramFiles(x86)";
    }
#endif
    return name;
}

}  // namespace

Lookup EnvironmentVariableNarrow(const char* name, char (&value)[260]) {
    DWORD n = GetEnvironmentVariableA(VariableAsSeenByWow64(name), value, sizeof value);
    // For a value too long for the buffer the call returns the needed size including the
    // terminator, e.g. 300 for a 299-character value, and the buffer is emptied.
    if (n >= sizeof value) {
        value[0] = 0;
        return Lookup::kTooLong;
    }
    return n == 0 ? Lookup::kAbsent : Lookup::kFound;
}

float FreeSpaceInMiB(const wchar_t* path) {
    // Only the first two characters are kept, e.g. "D:\Games" becomes "D:"; path[1] is not read
    // when the path is empty.
    wchar_t drive[4] = {path[0], path[0] ? path[1] : L'\0', 0, 0};
    ULARGE_INTEGER freeToCaller, total, totalFree;
    if (!GetDiskFreeSpaceExW(drive, &freeToCaller, &total, &totalFree)) return 0.0f;
    // This counts all free bytes on the volume, not the caller's quota, e.g. 5368709120 bytes
    // gives 5120.0; a failed query gives 0.
    return static_cast<float>(totalFree.QuadPart / 1048576.0);
}

}  // namespace platform
