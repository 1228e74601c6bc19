#pragma once
// Helpers of the engine's Windows-side tests. They use Win32 directly and
// never the engine, so a fault in the engine cannot hide in its own checks.

#include <windows.h>

#include <optional>
#include <string>

namespace wt {

// The log path is written out here rather than taken from the engine: the
// place is what other programs and people look at.
inline constexpr wchar_t kInstallLogPath[] = L"C:\\Windows\\install.log";

// A fresh folder below the temporary folder, named after the label, removed
// with everything in it (read-only files too) when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const wchar_t* label);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // "\" separators, no trailing one.
    const std::wstring& path() const { return path_; }
    // The path followed by "\" and `relative`.
    std::wstring operator/(const std::wstring& relative) const { return path_ + L"\\" + relative; }

private:
    std::wstring path_;
};

// Whole-file contents; nothing when the file cannot be opened.
std::optional<std::string> ReadBytes(const std::wstring& path);
// Creates the folders above the file as needed.
bool WriteBytes(const std::wstring& path, const std::string& bytes);
bool IsFile(const std::wstring& path);
bool IsFolder(const std::wstring& path);
bool Exists(const std::wstring& path);
// Removes a file or a whole folder tree, read-only entries included.
void RemoveTree(const std::wstring& path);

// Resource (id, type) of this program; nothing when it is absent.
std::optional<std::string> ResourceBytes(int id, const wchar_t* type);

std::string ToCp936(const std::wstring& text);
std::wstring FromCp936(const std::string& text);
std::wstring FromUtf8(const std::string& text);

void DeleteInstallLog();
// Nothing when there is no log.
std::optional<std::string> ReadInstallLog();

}  // namespace wt
