/*
 * Turns a manifest list entry into a wide path under the install folder, and logs the entry when
 * the joined path does not fit.
 */
#include "install_log.h"
#include "platform.h"
#include "text_buffer.h"
#include "worker_steps.h"

bool ListEntryPath(wchar_t (&path)[260], const char* folder, const char* entry) {
    char joined[kTextSize];
    // The folder must already end with its separator, as the worker's "/" folder does.
    if (CopyText(joined, folder) && AppendText(joined, entry) && platform::WideFromNarrow(joined, path)) {
        return true;
    }
    wchar_t wideEntry[kTextSize];
    platform::WideFromNarrow(entry, wideEntry);
    AppendInstallLog(wideEntry, static_cast<int32_t>(kErrorPathTooLong));
    return false;
}
