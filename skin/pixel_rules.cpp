/*
 * Walks bitmap rows through the signed pitch, touching only the width × pixel-size bytes of each
 * row.
 */
#include "pixel_rules.h"

#include <cstddef>

namespace {

uint8_t* RowStart(const PixelRows& rows, int32_t y) {
    // Widened before multiplying: a bottom-up pitch times a late row must not
    // wrap in 32 bits.
    return rows.bits + static_cast<ptrdiff_t>(rows.pitch) * y;
}

}  // namespace

void PremultiplyPixels(const PixelRows& rows) {
    if (rows.bits == nullptr || rows.bitsPerPixel != 32) return;
    for (int32_t y = 0; y < rows.height; ++y) {
        uint8_t* pixel = RowStart(rows, y);
        for (int32_t x = 0; x < rows.width; ++x, pixel += 4) {
            const uint32_t alpha = pixel[3];
            for (int32_t channel = 0; channel < 3; ++channel) {
                // Truncating: 200 × 128 / 255 = 100. An alpha of 0 turns the pixel black. The
                // product is at most 255 × 255, well within 32 bits.
                pixel[channel] = static_cast<uint8_t>(pixel[channel] * alpha / 255u);
            }
        }
    }
}

void ProtectOpaqueWhite(const PixelRows& rows) {
    if (rows.bits == nullptr || (rows.bitsPerPixel != 32 && rows.bitsPerPixel != 24)) return;
    const int32_t step = rows.bitsPerPixel / 8;
    for (int32_t y = 0; y < rows.height; ++y) {
        uint8_t* pixel = RowStart(rows, y);
        for (int32_t x = 0; x < rows.width; ++x, pixel += step) {
            // Only blue changes, so the same test serves both the 4-byte and the 3-byte step.
            if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) pixel[0] = 254;
        }
    }
}
