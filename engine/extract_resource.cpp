/*
 * Writes embedded resources out as files and joins wide paths, both within kTextSize buffers.
 */
#include "file_primitives.h"
#include "platform.h"

bool ExtractResourceToFile(int id, const wchar_t* type, const wchar_t* path) {
    platform::ResourceBytes resource = platform::FindProgramResource(id, type);
    uint32_t error = 0;
    if (!resource.found) {
        // A payload entry without a resource stands for an empty file.
        platform::WriteWholeFile(path, nullptr, 0, &error);
        return true;
    }
    return platform::WriteWholeFile(path, resource.data, resource.size, &error);
}

bool JoinPath(wchar_t (&out)[kTextSize], const wchar_t* folder, const wchar_t* suffix) {
    if (CopyText(out, folder) && AppendText(out, suffix)) return true;
    // Clearing the buffer keeps a partial join from being used as a path.
    out[0] = 0;
    return false;
}
