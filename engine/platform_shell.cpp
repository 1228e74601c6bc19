/*
 * Wraps COM set-up, shell folder lookup, shortcut writing, shell verbs and the Windows version
 * query. WriteShellLink needs COM initialised on the calling thread, which a ComScope provides for
 * its lifetime.
 */
#include <windows.h>
#include <lm.h>
#include <shlobj.h>
#include <shellapi.h>

#include "platform.h"

namespace platform {

// SUCCEEDED also covers a thread that was already initialised, so nested scopes each balance their
// own CoUninitialize.
ComScope::ComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}

ComScope::~ComScope() {
    if (initialised_) CoUninitialize();
}

bool SpecialFolderPath(int csidl, wchar_t (&path)[260]) {
    path[0] = 0;
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || list == nullptr) return false;
    BOOL ok = SHGetPathFromIDListW(list, path);
    CoTaskMemFree(list);
    if (!ok) path[0] = 0;
    // The path is emptied on every failure, so callers can also test path[0].
    return ok && path[0] != 0;
}

namespace {

template <typename T>
class ComPtr {
public:
    ~ComPtr() {
        if (p_ != nullptr) p_->Release();
    }
    // Hands out the pointer's address as the out-parameter for CoCreateInstance and
    // QueryInterface; the destructor releases whatever was stored there.
    T** Receive() { return &p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace

bool WriteShellLink(const wchar_t* target, const wchar_t* link, const wchar_t* arguments,
                    const wchar_t* workingDirectory) {
    ComPtr<IShellLinkW> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(shellLink.Receive())))) {
        return false;
    }
    shellLink->SetPath(target);
    if (arguments != nullptr) shellLink->SetArguments(arguments);
    shellLink->SetWorkingDirectory(workingDirectory);
    shellLink->SetShowCmd(SW_SHOWNORMAL);
    ComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Receive())))) return false;
    // Only the save's result decides success; the setters' results are not checked.
    return SUCCEEDED(file->Save(link, TRUE));
}

void ApplyShellVerb(const wchar_t* verb, const wchar_t* file) {
    ShellExecuteW(nullptr, verb, file, nullptr, nullptr, SW_HIDE);
}

bool WindowsMajorVersion(uint32_t* major) {
    WKSTA_INFO_100* info = nullptr;
    if (NetWkstaGetInfo(nullptr, 100, reinterpret_cast<LPBYTE*>(&info)) != NERR_Success || info == nullptr) {
        return false;
    }
    *major = info->wki100_ver_major;
    NetApiBufferFree(info);
    return true;
}

}  // namespace platform
