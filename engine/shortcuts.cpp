/*
 * Creates the product's shortcuts: a program group with product, repair-tool and uninstaller
 * links, a desktop link, and Quick Launch and pinned-taskbar links. Each entry point first reads
 * the manifest texts into ProductTexts and stops when any of them does not convert or fit. Every
 * path is then built with Compose, which skips a shortcut whose folder is empty or whose path is
 * too long. CreateShortcut runs inside its own COM scope, and the desktop and pinned links are
 * deleted before they are written again.
 */
#include "shortcuts.h"

#include "install_log.h"
#include "manifest.h"
#include "platform.h"

namespace {

const wchar_t kQuickLaunchSuffix[] = L"\\Microsoft\\Internet Explorer\\Quick Launch";
const wchar_t kPinnedSuffix[] = L"\\User Pinned\\TaskBar\\";
const wchar_t kRepairToolLabel[] = L"网络修复工具";
const wchar_t kUninstallLabel[] = L"卸载 ";
constexpr uint32_t kFirstVersionWithoutPinVerb = 10;

// Joins up to four parts into `out`; false, with the composed path logged
// as skipped, when it does not fit. No path is built on an empty folder.
bool Compose(wchar_t (&out)[kTextSize], const wchar_t* folder, const wchar_t* a, const wchar_t* b = L"",
             const wchar_t* c = L"") {
    // The function returns before logging, so a folder lookup that failed and left an empty path
    // is skipped silently.
    if (folder[0] == 0) return false;
    if (CopyText(out, folder) && AppendText(out, a) && AppendText(out, b) && AppendText(out, c)) return true;
    AppendInstallLog(L"shortcut path too long, skipped", static_cast<int32_t>(kErrorPathTooLong));
    return false;
}

struct ProductTexts {
    wchar_t folder[kTextSize];
    wchar_t exe[kTextSize];
    wchar_t shortcutName[kTextSize];
    wchar_t displayName[kTextSize];
    bool valid;
};

ProductTexts ReadProductTexts() {
    ProductTexts t;
    t.valid = platform::WideFromNarrow(g_manifest.installDir, t.folder) &&
              platform::WideFromNarrow(g_manifest.shortcutName, t.shortcutName) &&
              platform::WideFromNarrow(g_manifest.displayName, t.displayName) &&
              Compose(t.exe, t.folder, L"\\morvel.exe");
    return t;
}

void UnpinAndDelete(const wchar_t* path) {
    platform::ApplyShellVerb(L"taskbarunpin", path);
    platform::DeleteFileQuietly(path);
}

void CreateQuickLaunchAndTaskbarIcons(const ProductTexts& t) {
    wchar_t quickLaunch[kTextSize];
    wchar_t quick[kTextSize];
    wchar_t pinned[kTextSize];
    GetSpecialFolderPath(kCsidlAppData, quickLaunch);
    if (!Compose(quick, quickLaunch, L"\\", t.shortcutName, L".lnk")) return;
    bool pinnedFits = Compose(pinned, quickLaunch, kPinnedSuffix, t.shortcutName, L".lnk");
    // Only an existing Quick Launch shortcut leads to an unpin, and the pinned copy is removed
    // only in that case.
    if (platform::PathExists(quick)) {
        UnpinAndDelete(quick);
        if (pinnedFits && platform::PathExists(pinned)) UnpinAndDelete(pinned);
    }
    CreateShortcut(t.exe, quick, L"-e=5");
    uint32_t major = 0;
    // The pin verb is tried when the version cannot be read or is below 10, e.g. for major version
    // 6.
    if (!platform::WindowsMajorVersion(&major) || major < kFirstVersionWithoutPinVerb) {
        platform::ApplyShellVerb(L"taskbarpin", quick);
    }
    // Written whether or not the shell pinned anything, so that the pinned
    // file carries the product's argument.
    if (!pinnedFits) return;
    platform::DeleteFileQuietly(pinned);
    CreateShortcut(t.exe, pinned, L"-e=5");
}

}  // namespace

void CreateShortcut(const wchar_t* target, const wchar_t* link, const wchar_t* arguments) {
    wchar_t workingDirectory[kTextSize];
    if (!CopyText(workingDirectory, target)) return;
    // The search starts at the length so that a target without a backslash keeps its whole text;
    // otherwise the text is cut at the last backslash, e.g. "C:\App\morvel.exe" gives "C:\App".
    size_t lastBackslash = BoundedLength(workingDirectory, kTextSize);
    for (size_t i = 0; workingDirectory[i] != 0; ++i) {
        if (workingDirectory[i] == L'\\') lastBackslash = i;
    }
    workingDirectory[lastBackslash] = 0;
    platform::ComScope com;
    platform::WriteShellLink(target, link, arguments, workingDirectory);
}

void GetSpecialFolderPath(int csidl, wchar_t (&path)[kTextSize]) {
    if (!platform::SpecialFolderPath(csidl, path)) return;
    // The AppData folder is extended to its Quick Launch subfolder; if that does not fit, the path
    // is emptied so that Compose rejects it.
    if (csidl == kCsidlAppData && !AppendText(path, kQuickLaunchSuffix)) path[0] = 0;
}

void CreateStartMenuShortcuts() {
    ProductTexts t = ReadProductTexts();
    if (!t.valid) return;
    wchar_t programs[kTextSize];
    wchar_t prog[kTextSize];
    GetSpecialFolderPath(kCsidlCommonPrograms, programs);
    if (!Compose(prog, programs, L"\\", t.displayName)) return;
    uint32_t error = 0;
    // The error is ignored, so a folder that already exists does not stop the shortcuts.
    platform::MakeDirectory(prog, &error);

    wchar_t uninstaller[kTextSize];
    wchar_t repairTool[kTextSize];
    wchar_t link[kTextSize];
    // `link` is reused for each shortcut, and each Compose overwrites it; a failed Compose skips
    // only that shortcut.
    if (Compose(link, prog, L"\\", t.shortcutName, L".lnk")) CreateShortcut(t.exe, link, L"-e=4");
    if (Compose(link, prog, L"\\", kRepairToolLabel, L".lnk") && Compose(repairTool, t.folder, L"\\NetMend.exe")) {
        CreateShortcut(repairTool, link, nullptr);
    }
    wchar_t command[kTextSize];
    if (Compose(link, prog, L"\\", kUninstallLabel, t.displayName) && AppendText(link, L".lnk") &&
        platform::WideFromNarrow(g_manifest.uninstallerCommand, command) &&
        Compose(uninstaller, t.folder, L"\\", command)) {
        CreateShortcut(uninstaller, link, nullptr);
    }
}

void CreateDesktopAndTaskbarIcons() {
    ProductTexts t = ReadProductTexts();
    if (!t.valid) return;
    {
        // This scope ends before the next one begins, so the Quick Launch work and the desktop
        // work each run inside their own COM initialisation.
        platform::ComScope com;
        CreateQuickLaunchAndTaskbarIcons(t);
    }
    platform::ComScope com;
    wchar_t desktopFolder[kTextSize];
    wchar_t desktop[kTextSize];
    GetSpecialFolderPath(kCsidlCommonDesktop, desktopFolder);
    if (!Compose(desktop, desktopFolder, L"\\", t.shortcutName, L".lnk")) return;
    platform::DeleteFileQuietly(desktop);
    CreateShortcut(t.exe, desktop, L"-e=1");
}
