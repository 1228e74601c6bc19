/*
 * Removes each stale entry in the manifest from below the given folder: files are deleted quietly,
 * and folder trees are deleted only when they exist.
 */
#include "file_primitives.h"
#include "manifest.h"
#include "platform.h"
#include "worker_steps.h"

void RemoveStaleFiles(const char* folder) {
    ListView stale = View(g_manifest.staleFiles);
    for (int32_t i = 0; i < stale.count; ++i) {
        const char* entry = stale.entries[i];
        // A leading '/' is dropped so the entry joins onto the folder, which already ends in '/'.
        if (entry[0] == '/') ++entry;
        wchar_t path[kTextSize];
        if (!ListEntryPath(path, folder, entry)) continue;
        size_t length = BoundedLength(entry, kTextSize);
        bool isFolder = length > 0 && entry[length - 1] == '/';
        if (!isFolder) {
            platform::DeleteFileQuietly(path);
        } else if (platform::PathExists(path)) {
            DeleteFolderTree(path);
        }
    }
}
