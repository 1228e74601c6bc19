/*
 * Cleans up after an earlier installation in the same folder. The header of its data file gives a
 * product name and a shortcut name, which select the Uninstall registry entries and the
 * common-desktop shortcuts to delete. Both entry points return quietly when no data file is found.
 */
#include <initializer_list>

#include "file_primitives.h"
#include "install_log.h"
#include "manifest.h"
#include "platform.h"
#include "uninstall_data.h"
#include "uninstall_data_layout.h"

namespace {

const wchar_t kUninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr int kCommonDesktop = 0x19;  // CSIDL_COMMON_DESKTOPDIRECTORY

// Reads the name fields of the earlier installation's data file: the older
// "unins000.dat" first, then "uninstall.dat". False when neither exists.
bool ReadPreviousFields(const wchar_t* folder, UninstallFields& fields) {
    for (const wchar_t* file : {L"\\unins000.dat", L"\\uninstall.dat"}) {
        wchar_t path[kTextSize];
        if (!JoinPath(path, folder, file) || !platform::PathExists(path)) continue;
        uint8_t header[kUninstallHeaderSize] = {};
        // At most the header size is read; a short or failed read is still parsed from the
        // zero-filled buffer.
        uint32_t size = platform::ReadFileStart(path, header, sizeof header);
        fields = ParseUninstallFields(header, size);
        return true;
    }
    return false;
}

void DeleteFromFolder(const wchar_t* folder, const wchar_t* name, const wchar_t* suffix) {
    wchar_t path[kTextSize];
    if (JoinPath(path, folder, L"\\") && AppendText(path, name) && AppendText(path, suffix)) {
        platform::DeleteFileQuietly(path);
    }
}

}  // namespace

void DeleteUninstallKeys(const wchar_t* name) {
    // Both the plain name and the name with "_is1" are deleted under HKLM's Uninstall key, in the
    // 32-bit view.
    for (const wchar_t* suffix : {L"", L"_is1"}) {
        wchar_t key[kTextSize];
        if (JoinPath(key, kUninstallKey, name) && AppendText(key, suffix)) platform::DeleteLocalMachineKey(key);
    }
}

void RemovePreviousUninstallEntries(const wchar_t* folder) {
    UninstallFields fields;
    if (!ReadPreviousFields(folder, fields)) return;
    wchar_t name[kNameFieldSize + 1];
    // An empty name is skipped, because the key path would then stop at the Uninstall key itself.
    if (!platform::WideFromNarrow(fields.name, name) || name[0] == 0) return;
    DeleteUninstallKeys(name);
}

void RemoveOldDesktopShortcuts() {
    wchar_t folder[kTextSize];
    UninstallFields fields;
    if (!platform::WideFromNarrow(g_manifest.installDir, folder) || !ReadPreviousFields(folder, fields)) return;
    wchar_t shortcut[kShortcutFieldSize + 1];
    wchar_t name[kNameFieldSize + 1];
    platform::WideFromNarrow(fields.shortcut, shortcut);
    platform::WideFromNarrow(fields.name, name);
    wchar_t desktop[kTextSize];
    if (!platform::SpecialFolderPath(kCommonDesktop, desktop)) return;
    // An "unins000.dat" holds its identification where ours holds the file name.
    if (shortcut[0] != 0 && !IsLegacyIdentification(fields.shortcut)) DeleteFromFolder(desktop, shortcut, L"");
    // The name field gets ".lnk" added, while the shortcut field is used as stored.
    if (name[0] != 0) DeleteFromFolder(desktop, name, L".lnk");
}
