/*
 * Writes the product's registry entries. RegisterProduct composes texts from the manifest and
 * maker data, SetNarrow converts each one to UTF-16, and SetRegString writes it and logs every
 * write to the install log. A value whose text does not fit or cannot be converted is logged and
 * skipped, and the remaining values are still written.
 */
#include "registration.h"

#include "helper_rules.h"
#include "install_log.h"
#include "manifest.h"
#include "platform.h"

namespace {

const wchar_t kUninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const wchar_t kVendorProductKey[] = L"SOFTWARE\\tovra\\morvel";
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";

platform::RegistryRoot RootByName(const char* name) {
    struct Entry {
        const char* name;
        platform::RegistryRoot root;
    };
    static const Entry kRoots[] = {
        {"HKCR", platform::RegistryRoot::kClassesRoot}, {"HKCU", platform::RegistryRoot::kCurrentUser},
        {"HKLM", platform::RegistryRoot::kLocalMachine}, {"HKU", platform::RegistryRoot::kUsers},
        {"HKCC", platform::RegistryRoot::kCurrentConfig},
    };
    // Names match only exactly and with case, e.g. "hkcu" or "HKU " falls through to HKLM.
    for (const Entry& entry : kRoots) {
        const char* a = entry.name;
        const char* b = name;
        while (*a != 0 && *a == *b) ++a, ++b;
        if (*a == 0 && *b == 0) return entry.root;
    }
    return platform::RegistryRoot::kLocalMachine;
}

// Writes a narrow (code page 936) text; a text that does not fit is skipped
// with a log line rather than written cut short.
void SetNarrow(const wchar_t* subKey, const wchar_t* valueName, const char* text, bool composed) {
    wchar_t wide[kTextSize];
    if (!composed || !platform::WideFromNarrow(text, wide)) {
        AppendInstallLog(valueName, static_cast<int32_t>(kErrorPathTooLong));
        return;
    }
    // The value is always written under HKLM, whatever key is passed.
    SetRegString("HKLM", subKey, valueName, wide);
}

}  // namespace

bool SetRegString(const char* rootName, const wchar_t* subKey, const wchar_t* valueName, const wchar_t* text) {
    InstallLogFile log(InstallLogFile::Mode::kAppend);
    platform::RegistryWrite result = platform::WriteRegistryString(RootByName(rootName), subKey, valueName, text);
    // A create error hides the set status, since no set was attempted; the value text is logged in
    // both cases.
    if (result.createError != 0) {
        log.Write("create key error ");
        log.WriteNumber(static_cast<int32_t>(result.createError));
        log.Write("\n");
    } else if (result.setError != 0) {
        log.Write("set key error ");
        log.WriteNumber(static_cast<int32_t>(result.setError));
        log.Write("\n");
    }
    // The buffer is twice the wide size because a wide character may need two bytes in this code
    // page.
    char narrow[2 * kTextSize];
    platform::NarrowFromWide(text, narrow);
    log.Write("value data: ");
    log.Write(narrow);
    log.Write("\nlen :");
    // The logged length counts wide characters, not bytes.
    log.WriteNumber(static_cast<int32_t>(BoundedLength(text, SIZE_MAX)));
    log.Write("\n");
    return true;
}

void RegisterProduct() {
    const char* folder = g_manifest.installDir;
    wchar_t entryKey[kTextSize];
    wchar_t displayName[kTextSize];
    // The entry key is the Uninstall path plus the display name; if it cannot be built, no value
    // at all is written.
    if (!platform::WideFromNarrow(g_manifest.displayName, displayName) || !CopyText(entryKey, kUninstallKey) ||
        !AppendText(entryKey, displayName)) {
        AppendInstallLog(L"uninstall entry name too long, not registered", static_cast<int32_t>(kErrorPathTooLong));
        return;
    }
    char uninstall[kTextSize];
    char quietUninstall[kTextSize];
    char exe[kTextSize];
    bool uninstallFits = ComposeQuotedCommand(uninstall, folder, g_manifest.uninstallerCommand);
    bool quietFits = ComposeQuotedCommand(quietUninstall, folder, g_manifest.quietUninstallerCommand);
    // The same executable path serves both DisplayIcon and the vendor key's "path" value.
    bool exeFits = CopyText(exe, folder) && AppendText(exe, "\\morvel.exe");

    SetNarrow(entryKey, L"DisplayName", g_manifest.displayName, true);
    SetNarrow(entryKey, L"InstallLocation", folder, true);
    SetNarrow(entryKey, L"UninstallString", uninstall, uninstallFits);
    SetNarrow(entryKey, L"QuietUninstallString", quietUninstall, quietFits);
    SetNarrow(entryKey, L"DisplayIcon", exe, exeFits);
    SetNarrow(kVendorProductKey, L"path", exe, exeFits);
    SetNarrow(entryKey, L"Publisher", g_maker.publisher, true);
    SetNarrow(entryKey, L"URLInfoAbout", g_maker.website, true);
    SetNarrow(entryKey, L"URLUpdateInfo", g_maker.website, true);
    SetNarrow(entryKey, L"HelpLink", g_maker.website, true);

    // A zero option leaves the Run entry unwritten; any other value adds it under HKLM.
    if (g_manifest.autorunOption == 0) return;
    char run[kTextSize];
    bool runFits = ComposeQuotedCommand(run, folder, "morvel.exe");
    SetNarrow(kRunKey, L"morvel", run, runFits);
}
