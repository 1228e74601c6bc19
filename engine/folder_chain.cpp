#include "file_primitives.h"
#include "install_log.h"
#include "platform.h"

namespace {

bool IsDrivePrefix(const wchar_t* prefix) {
    return prefix[0] != 0 && prefix[1] == L':' && prefix[2] == 0;
}

// Makes sure the first `length` characters of `path` name a folder.
bool EnsurePrefixFolder(const wchar_t* path, size_t length, bool logFailure) {
    wchar_t prefix[kTextSize];
    for (size_t i = 0; i < length; ++i) prefix[i] = path[i];
    prefix[length] = 0;
    if (IsDrivePrefix(prefix) || platform::IsDirectory(prefix)) return true;
    uint32_t error = 0;
    if (platform::MakeDirectory(prefix, &error)) return true;
    if (logFailure) AppendInstallLog(prefix, static_cast<int32_t>(error));
    return false;
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

}  // namespace

bool CreateFolderChain(const wchar_t* path) {
    size_t length = BoundedLength(path, kTextSize);
    if (length == kTextSize) {
        AppendInstallLog(L"path too long for a folder chain", static_cast<int32_t>(kErrorPathTooLong));
        return false;
    }
    // One pass over both separators, left to right: a "/" pass first would
    // try "a\b/" before "a" exists. Failures at a "/" are the logged ones.
    for (size_t i = 0; i < length; ++i) {
        if (IsSeparator(path[i]) && !EnsurePrefixFolder(path, i, path[i] == L'/')) return false;
    }
    return true;
}
