#pragma once
// Fixed-size text buffers shared by every step. The 260-byte limit is part of
// the data layout (manifest lists, install directory), so helpers here copy
// and append only when the whole result fits, and report whether it did.

#include <cstddef>
#include <cstdint>

constexpr size_t kTextSize = 260;      // 259 bytes of text and the terminator
constexpr uint32_t kErrorPathTooLong = 206;  // ERROR_FILENAME_EXCED_RANGE

// Length of a NUL-terminated text within a buffer of `capacity` bytes; stops
// at the buffer's end when no terminator is found.
template <typename Ch>
size_t BoundedLength(const Ch* text, size_t capacity) {
    size_t n = 0;
    while (n < capacity && text[n] != 0) ++n;
    return n;
}

// Copies `source` into `dest` (capacity bytes/units including the terminator).
// Returns false and leaves `dest` empty when the text does not fit.
template <typename Ch>
bool CopyText(Ch* dest, size_t capacity, const Ch* source) {
    size_t n = 0;
    while (source[n] != 0) {
        if (n + 1 >= capacity) {
            dest[0] = 0;
            return false;
        }
        dest[n] = source[n];
        ++n;
    }
    dest[n] = 0;
    return true;
}

// Appends `suffix` to the text in `dest`. Returns false and leaves `dest`
// unchanged when the result would not fit.
template <typename Ch>
bool AppendText(Ch* dest, size_t capacity, const Ch* suffix) {
    size_t start = BoundedLength(dest, capacity);
    size_t n = BoundedLength(suffix, capacity);
    if (start + n + 1 > capacity || suffix[n] != 0) return false;
    for (size_t i = 0; i < n; ++i) dest[start + i] = suffix[i];
    dest[start + n] = 0;
    return true;
}

// Appends the first `length` units of `text`. Returns false and leaves
// `dest` unchanged when the result would not fit.
template <typename Ch>
bool AppendPrefix(Ch* dest, size_t capacity, const Ch* text, size_t length) {
    size_t start = BoundedLength(dest, capacity);
    if (start + length + 1 > capacity) return false;
    for (size_t i = 0; i < length; ++i) dest[start + i] = text[i];
    dest[start + length] = 0;
    return true;
}

template <typename Ch, size_t N>
bool CopyText(Ch (&dest)[N], const Ch* source) { return CopyText(dest, N, source); }

template <typename Ch, size_t N>
bool AppendText(Ch (&dest)[N], const Ch* suffix) { return AppendText(dest, N, suffix); }
