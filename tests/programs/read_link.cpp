// read_link.exe LINK
// Prints what a shell link holds, read back through IShellLinkW, as UTF-8
// lines "target=", "arguments=", "workdir=", "show=".
#include <windows.h>
#include <shlobj.h>

#include <cstdio>

namespace {

// Converts into a fixed buffer of 4 * MAX_PATH bytes. When the conversion fails, for example
// because the UTF-8 text would not fit, the key is printed with an empty value rather than with
// leftover bytes.
void PrintLine(const char* key, const wchar_t* value) {
    char utf8[4 * MAX_PATH];
    if (WideCharToMultiByte(CP_UTF8, 0, value, -1, utf8, sizeof utf8, nullptr, nullptr) == 0) utf8[0] = 0;
    std::printf("%s=%s\n", key, utf8);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 1;
    // COM has to be up before CoCreateInstance. A failure here exits with 2 before any interface
    // pointer is taken.
    if (FAILED(CoInitialize(nullptr))) return 2;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    // The exit code stays 3 unless the link object is created, gives IPersistFile and loads the
    // file.
    int code = 3;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(argv[1], STGM_READ))) {
        wchar_t text[MAX_PATH * 2];
        WIN32_FIND_DATAW found;
        // SLGP_RAWPATH asks for the path as stored, without expanding environment variables. Each
        // getter that fails prints an empty value instead of the previous field's text.
        if (FAILED(link->GetPath(text, MAX_PATH * 2, &found, SLGP_RAWPATH))) text[0] = 0;
        PrintLine("target", text);
        if (FAILED(link->GetArguments(text, MAX_PATH * 2))) text[0] = 0;
        PrintLine("arguments", text);
        if (FAILED(link->GetWorkingDirectory(text, MAX_PATH * 2))) text[0] = 0;
        PrintLine("workdir", text);
        int show = 0;
        link->GetShowCmd(&show);
        std::printf("show=%d\n", show);
        code = 0;
    }
    // Both pointers start null, so this release path serves success and every failure alike;
    // CoUninitialize comes after the releases.
    if (file) file->Release();
    if (link) link->Release();
    CoUninitialize();
    return code;
}
