#pragma once
// The narrow layer between the engine's steps and Win32. Every text that
// crosses it narrow is code page 936; wide texts are UTF-16. Failures come
// back as false / empty results; none of these functions shows anything.

#include <cstddef>
#include <cstdint>

namespace platform {

// ---- text ---------------------------------------------------------------
// Both return false and leave an empty text when the result does not fit.
bool WideFromNarrow(const char* text, wchar_t* out, size_t capacity);
bool NarrowFromWide(const wchar_t* text, char* out, size_t capacity);

template <size_t N>
bool WideFromNarrow(const char* text, wchar_t (&out)[N]) { return WideFromNarrow(text, out, N); }
template <size_t N>
bool NarrowFromWide(const wchar_t* text, char (&out)[N]) { return NarrowFromWide(text, out, N); }

// ---- resources of this program -------------------------------------------
struct ResourceBytes {
    bool found;
    const void* data;
    uint32_t size;
};
// Absence is a normal answer (found == false).
ResourceBytes FindProgramResource(int id, const wchar_t* type);

// ---- files and folders -----------------------------------------------------
// Creates or replaces the file (write access, no sharing) and writes `size`
// bytes in one write. On failure returns false with the system error number.
bool WriteWholeFile(const wchar_t* path, const void* data, uint32_t size, uint32_t* error);
bool PathExists(const wchar_t* path);
bool IsDirectory(const wchar_t* path);
// False with the system error number for an existing folder or a missing parent.
bool MakeDirectory(const wchar_t* path, uint32_t* error);
// Failures (missing, locked, read-only, not empty) are silent.
void DeleteFileQuietly(const wchar_t* path);
void RemoveDirectoryQuietly(const wchar_t* path);

struct DirectoryEntry {
    const wchar_t* name;
    bool isDirectory;
};
using EntryVisitor = void (*)(const DirectoryEntry& entry, void* context);
// Lists every entry matching the pattern, "." and ".." included. Returns
// false when the enumeration could not start.
bool ForEachDirectoryEntry(const wchar_t* pattern, EntryVisitor visit, void* context);

void SetCurrentDirectoryTo(const wchar_t* path);
bool CurrentDirectoryNarrow(char (&directory)[260]);
enum class Lookup { kFound, kAbsent, kTooLong };
// kAbsent for an absent or empty variable; kTooLong for a value that does not
// fit (the buffer is left empty then).
Lookup EnvironmentVariableNarrow(const char* name, char (&value)[260]);

// Total free bytes of the drive named by the path's first two characters,
// in MiB; 0 when the query fails.
float FreeSpaceInMiB(const wchar_t* path);

// Reads up to `size` bytes from the start of the file; returns how many were
// read (0 when it cannot be opened).
uint32_t ReadFileStart(const wchar_t* path, void* buffer, uint32_t size);

// A new, uniquely named empty file in the temporary folder, named with the
// three-letter prefix; false when none can be made.
bool MakeTemporaryFile(const char* prefix, char (&path)[260]);
// Schedules the file for deletion at the next system start; failures are
// ignored (it needs administrator rights).
void DeleteAtNextStart(const char* path);

// ---- registry: always the 32-bit view --------------------------------------
bool LocalMachineKeyExists(const wchar_t* subKey);
// Deletes a key without sub-keys; a missing key is harmless.
void DeleteLocalMachineKey(const wchar_t* subKey);

enum class RegistryRoot { kClassesRoot, kCurrentUser, kLocalMachine, kUsers, kCurrentConfig };
struct RegistryWrite {
    uint32_t createError;  // 0: the key was created or opened
    uint32_t setError;     // 0: the value was written (or never tried)
};
// Creates the key with any missing parents and writes a REG_SZ value.
RegistryWrite WriteRegistryString(RegistryRoot root, const wchar_t* subKey, const wchar_t* name,
                                  const wchar_t* text);

// ---- shell ---------------------------------------------------------------
// Path of a special folder (CSIDL), without trailing backslash; false and an
// empty text when it cannot be resolved or does not fit.
bool SpecialFolderPath(int csidl, wchar_t (&path)[260]);
// Writes a shell link (show command SW_SHOWNORMAL); `arguments` may be null.
// The calling thread must have COM initialised. False when nothing was saved.
bool WriteShellLink(const wchar_t* target, const wchar_t* link, const wchar_t* arguments,
                    const wchar_t* workingDirectory);
// Fire-and-forget shell verb ("taskbarpin", "taskbarunpin") on a file.
void ApplyShellVerb(const wchar_t* verb, const wchar_t* file);
// The Windows major version as the workstation service reports it.
bool WindowsMajorVersion(uint32_t* major);

// Initialises COM (apartment model) on the calling thread for its lifetime.
class ComScope {
public:
    ComScope();
    ~ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

// ---- this program --------------------------------------------------------
// The running executable's full path (code page 936).
bool OwnPathNarrow(char (&path)[260]);
// True when this program runs on 64-bit Windows (a 32-bit process under
// WOW64, or the 64-bit build itself).
bool RunsOn64BitWindows();

using SalesIdEncoder = int (*)(unsigned char* out, int32_t* outLength, const char* in, int32_t inLength,
                               int32_t mode1, int32_t mode2);
// Loads the library (never unloaded) and finds the export; null on failure.
SalesIdEncoder LoadSalesIdEncoder(const wchar_t* libraryPath);

// ---- processes and threads ----------------------------------------------
// Starts a program (new console, SW_SHOWNORMAL, no handle inheritance, this
// process's environment and current directory). `commandLine` may be null
// when `application` is given; it must be writable otherwise.
// Waits at most `waitMs` (0: no wait) and closes the handles.
// Returns false when the program could not be started.
bool StartProgram(const wchar_t* application, wchar_t* commandLine, uint32_t waitMs);
bool StartProgramNarrow(char* commandLine, uint32_t waitMs);

using ThreadProc = unsigned long (__stdcall*)(void* parameter);
// Returns false with the system error number when the thread was not created.
bool StartThread(ThreadProc proc, void* parameter, uint32_t* error);
void SleepMs(uint32_t ms);
// Process-heap memory; Allocate returns null on failure.
void* Allocate(size_t bytes);
void Free(void* memory);
void DebugOutput(const wchar_t* text);
uint32_t LastError();

}  // namespace platform
