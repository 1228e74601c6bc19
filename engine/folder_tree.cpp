/*
 * Deletes a folder tree depth first. DeleteFolderTree lists the folder's entries through the
 * platform visitor, DeleteEntry recurses into sub-folders and deletes files, and then the folder
 * itself is removed. Failures make no noise, except a name too long to join: it is logged and left
 * in place.
 */
#include "file_primitives.h"
#include "install_log.h"
#include "platform.h"

namespace {

struct TreeWalk {
    wchar_t base[kTextSize];  // the folder followed by "/"
};

void DeleteEntry(const platform::DirectoryEntry& entry, void* context) {
    const TreeWalk& walk = *static_cast<const TreeWalk*>(context);
    const wchar_t* name = entry.name;
    // The listing includes "." and "..", and recursing into them would walk back up the tree.
    if (entry.isDirectory && name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) return;
    wchar_t path[kTextSize];
    if (!JoinPath(path, walk.base, name)) {
        AppendInstallLog(name, static_cast<int32_t>(kErrorPathTooLong));
        return;
    }
    if (entry.isDirectory) {
        DeleteFolderTree(path);
    } else {
        platform::DeleteFileQuietly(path);
    }
}

}  // namespace

void DeleteFolderTree(const wchar_t* path) {
    TreeWalk walk;
    wchar_t pattern[kTextSize];
    // If either join fails, no entry is deleted, but removal of the folder is still tried and
    // fails without a word while the folder has entries.
    if (JoinPath(walk.base, path, L"/") && JoinPath(pattern, walk.base, L"*.*")) {
        platform::ForEachDirectoryEntry(pattern, DeleteEntry, &walk);
    }
    // The process's current directory would keep the folder from going.
    platform::SetCurrentDirectoryTo(L"C:");
    platform::RemoveDirectoryQuietly(path);
}
