/*
 * Converts text between UTF-16 and the fixed code page below, for the narrow strings used
 * elsewhere.
 */
#include <windows.h>

#include "platform.h"

namespace platform {

namespace {
constexpr UINT kCodePage = 936;
}

bool WideFromNarrow(const char* text, wchar_t* out, size_t capacity) {
    if (capacity == 0) return false;
    // The -1 length includes the terminator; a failure or an output that does not fit returns 0
    // and leaves an empty string.
    int n = MultiByteToWideChar(kCodePage, 0, text, -1, out, static_cast<int>(capacity));
    if (n == 0) {
        out[0] = 0;
        return false;
    }
    return true;
}

bool NarrowFromWide(const wchar_t* text, char* out, size_t capacity) {
    if (capacity == 0) return false;
    int n = WideCharToMultiByte(kCodePage, 0, text, -1, out, static_cast<int>(capacity), nullptr, nullptr);
    if (n == 0) {
        out[0] = 0;
        return false;
    }
    return true;
}

void DebugOutput(const wchar_t* text) { OutputDebugStringW(text); }

uint32_t LastError() { return GetLastError(); }

}  // namespace platform
