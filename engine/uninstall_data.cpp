/*
 * Writes the uninstall data file into the install folder. Any existing file is deleted first.
 * BuildUninstallData then lays out the manifest's names and records in a static buffer, and the
 * whole file is written at once. Each stage's outcome goes to the install log, which this call
 * truncates first.
 */
#include "uninstall_data.h"

#include "file_primitives.h"
#include "install_log.h"
#include "manifest.h"
#include "platform.h"
#include "uninstall_data_layout.h"

namespace {

constexpr uint32_t kPauseAfterWriteMs = 200;
// The header plus the largest record count the buffer is sized for; BuildUninstallData refuses
// counts that would exceed it.
constexpr size_t kMaxDataSize = kUninstallHeaderSize + kRecordFieldSize * kUninstallRecordCapacity;

void LogNarrowFromWide(InstallLogFile& log, const wchar_t* text) {
    char narrow[2 * kTextSize];
    platform::NarrowFromWide(text, narrow);
    log.Write(narrow);
}

}  // namespace

void WriteUninstallData(const wchar_t* folder) {
    InstallLogFile log(InstallLogFile::Mode::kTruncate);
    wchar_t path[kTextSize];
    if (!JoinPath(path, folder, L"\\uninstall.dat")) {
        log.Write("uninstall data path too long\n");
        return;
    }
    if (platform::PathExists(path)) {
        log.Write("path file exit\n");
        platform::DeleteFileQuietly(path);
    }
    static uint8_t data[kMaxDataSize];
    UninstallDataLayout layout = BuildUninstallData(data, sizeof data, g_manifest.shortcutName, g_manifest.displayName,
                                                    g_manifest.uninstallRecords.count,
                                                    g_manifest.uninstallRecords.entries);
    uint32_t error = 0;
    bool written = platform::WriteWholeFile(path, data, static_cast<uint32_t>(layout.size), &error);
    LogNarrowFromWide(log, path);
    log.Write("\n");
    if (!written) {
        log.Write("open failed\nerror code   ");
        log.WriteNumber(static_cast<int32_t>(error));
        log.Write("\n");
        return;
    }
    log.Write("create file succeed\n");
    // Field fit is reported only after a successful write; an overlong name still leaves the file
    // written, with that field empty.
    if (!layout.shortcutFits) log.Write("shortcut name too long, field left empty\n");
    if (!layout.nameFits) log.Write("display name too long, field left empty\n");
    platform::SleepMs(kPauseAfterWriteMs);
}
