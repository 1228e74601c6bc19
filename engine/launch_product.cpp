/*
 * Starts the installed product, named by its file name, from the install directory without waiting
 * for it.
 */
#include "install_log.h"
#include "manifest.h"
#include "platform.h"
#include "program_start.h"

void LaunchProduct(const wchar_t* fileName) {
    char* folder = g_manifest.installDir;
    // The separator is appended to the manifest's install directory itself, so it stays there
    // after this call.
    if (!AppendText(folder, kTextSize, "\\")) {
        AppendInstallLog(L"install directory too long to start the product", static_cast<int32_t>(kErrorPathTooLong));
        return;
    }
    wchar_t path[kTextSize];
    if (!platform::WideFromNarrow(folder, path) || !AppendText(path, fileName)) {
        AppendInstallLog(fileName, static_cast<int32_t>(kErrorPathTooLong));
        return;
    }
    platform::StartProgram(path, nullptr, 0);
}
