#pragma once
// Rules over decoded skin pixels. No system calls: the image object hands its
// rows to them, the native unit tests check them on plain buffers.

#include <cstdint>

// Rows of pixels as a bitmap section holds them. `bits` is pixel (0, 0), the
// top-left one; row y starts at bits + pitch * y, so a bottom-up bitmap has a
// negative pitch. 32-bit pixels are blue, green, red, alpha; 24-bit pixels
// are blue, green, red. Bytes past a row's last pixel are never touched.
struct PixelRows {
    uint8_t* bits;
    int32_t pitch;
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
};

// Multiplies blue, green and red of every 32-bit pixel by its alpha / 255,
// truncating (254 * 128 / 255 = 127); alpha stays. Rows of any other depth
// count as opaque and are left as they are.
void PremultiplyPixels(const PixelRows& rows);

// Gives every pixel whose blue, green and red are all 255 a blue of 254,
// whatever its alpha, for 32-bit and 24-bit rows. Surfaces are later painted
// with pure white as the transparent key, so white that belongs to the
// picture must not be pure.
void ProtectOpaqueWhite(const PixelRows& rows);
