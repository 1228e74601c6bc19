/*
 * Holds the Win32 file, folder, resource and code-page helpers behind the test support header.
 * ScratchFolder builds a unique path under the temporary folder from TemporaryFolder, clears
 * anything left there with RemoveTree, then creates it with CreateFolders; its destructor removes
 * the tree again. WriteBytes also calls CreateFolders on the file's parent. FromCp936 and FromUtf8
 * share Convert, which rejects invalid byte sequences. The install-log helpers are ReadBytes and
 * DeleteFileW applied to the fixed log path.
 */
#include "wine_test_support.h"

#include <vector>

namespace wt {

namespace {

std::wstring TemporaryFolder() {
    wchar_t buffer[MAX_PATH + 1];
    // GetTempPathW returns the path with a trailing backslash. Its return value is the length
    // written, so path holds exactly that text.
    DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    std::wstring path(buffer, n);
    wchar_t longForm[MAX_PATH + 1];
    // Expands any short 8.3 components so paths match what other code reports. When the long form
    // does not fit (m > MAX_PATH) or the call fails, the short form is kept.
    DWORD m = GetLongPathNameW(path.c_str(), longForm, MAX_PATH + 1);
    if (m > 0 && m <= MAX_PATH) path.assign(longForm, m);
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
}

void CreateFolders(const std::wstring& folder) {
    // Starting at 3 skips the drive prefix. For "C:\a\b" it creates "C:\a" at the separator at
    // index 4, then "C:\a\b" at the end. Failures such as "already exists" are ignored.
    for (size_t i = 3; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == L'\\' || folder[i] == L'/') {
            CreateDirectoryW(folder.substr(0, i).c_str(), nullptr);
        }
    }
}

std::wstring Convert(UINT codePage, const std::string& text) {
    if (text.empty()) return std::wstring();
    // First call only sizes the output. Invalid input makes it return 0, so the result is empty.
    int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

}  // namespace

ScratchFolder::ScratchFolder(const wchar_t* label) {
    // Counts objects across the process. Label "x" in process 42 gives "...\mvwt-x-42-1" first,
    // then "...-2", so two folders never share a name.
    static unsigned counter = 0;
    path_ = TemporaryFolder() + L"\\mvwt-" + label + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter);
    // Clears a leftover folder from an earlier process that had the same id, so the folder starts
    // empty.
    RemoveTree(path_);
    CreateFolders(path_);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

std::optional<std::string> ReadBytes(const std::wstring& path) {
    // The share flags let the file be read while another handle has it open for writing or
    // deletion.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) CreateFolders(path.substr(0, slash));
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // Empty content skips WriteFile. Then written stays 0, equals the size, and the call reports
    // success for an empty file.
    BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

bool IsFile(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RemoveTree(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // Clears read-only and similar attributes first, because DeleteFileW and RemoveDirectoryW
    // refuse read-only entries.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileW(path.c_str());
        return;
    }
    // Children are collected and the search handle is closed before anything is deleted. The
    // folder itself is removed only after its contents, because RemoveDirectoryW needs it empty.
    // Failures are ignored.
    std::vector<std::wstring> children;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") children.push_back(path + L"\\" + name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    for (const std::wstring& child : children) RemoveTree(child);
    RemoveDirectoryW(path.c_str());
}

std::optional<std::string> ResourceBytes(int id, const wchar_t* type) {
    // A null module means the running executable.
    HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(id), type);
    if (info == nullptr) return std::nullopt;
    HGLOBAL loaded = LoadResource(nullptr, info);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return std::nullopt;
    // Copies the resource bytes into an owned string.
    return std::string(static_cast<const char*>(data), SizeofResource(nullptr, info));
}

std::string ToCp936(const std::wstring& text) {
    if (text.empty()) return std::string();
    // Sizing call first, then the real conversion into a buffer of exactly that length. Flags are
    // 0, so characters code page 936 cannot hold do not cause an error.
    int n = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring FromCp936(const std::string& text) { return Convert(936, text); }

std::wstring FromUtf8(const std::string& text) { return Convert(CP_UTF8, text); }

// Failure, such as no log existing, is ignored.
void DeleteInstallLog() { DeleteFileW(kInstallLogPath); }

std::optional<std::string> ReadInstallLog() { return ReadBytes(kInstallLogPath); }

}  // namespace wt
