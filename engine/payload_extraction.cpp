/*
 * Writes every payload entry into the install folder. Entry i comes from resource
 * kPayloadResourceBase + i of type "IMV" (entry 2 is resource 5002), written after its parent
 * folders are made. Entries whose path does not fit are skipped.
 */
#include "file_primitives.h"
#include "manifest.h"
#include "worker_steps.h"

void ExtractPayload(const char* folder) {
    ListView payload = View(g_manifest.payload);
    for (int32_t i = 0; i < payload.count; ++i) {
        wchar_t path[kTextSize];
        if (!ListEntryPath(path, folder, payload.entries[i])) continue;
        CreateFolderChain(path);
        ExtractResourceToFile(kPayloadResourceBase + i, L"IMV", path);
    }
}
