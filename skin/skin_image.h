#pragma once
// Skin images: pictures embedded in the program as resources of type "PNG"
// (PNG, JPEG or BMP inside), decoded into bitmap sections, and the blits and
// surfaces every control composes them with. Pictures are decoded and
// composed once when a control is built; painting only copies surfaces.

#include <windows.h>

#include <cstdint>

#include "pixel_rules.h"

struct IStream;

// A decoded picture in a bitmap section. 32 bits per pixel (blue, green, red,
// straight alpha) for pictures with transparency, 24 bits (blue, green, red)
// for opaque ones. Every live object is counted process-wide: the decoder
// starts with the first decode and stops when the last object goes.
class CImage {
public:
    CImage();
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Creates an uninitialised picture, replacing any previous one. Returns
    // false, leaving the image empty, for a size or depth it cannot hold.
    bool Create(int32_t width, int32_t height, int32_t bitsPerPixel, bool hasAlpha);
    // Replaces the picture with the one decoded from the stream. Returns
    // false, leaving the image empty, when the data cannot be decoded.
    bool Load(IStream* stream);
    // Deletes the bitmap and resets every field; the object stays counted.
    void Destroy();

    bool HasBitmap() const { return bitmap_ != nullptr; }
    HBITMAP Bitmap() const { return bitmap_; }
    // Pixel (0, 0), the top-left one; row y starts at Bits() + Pitch() * y.
    uint8_t* Bits() const { return bits_; }
    int32_t Pitch() const { return pitch_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t BitsPerPixel() const { return bitsPerPixel_; }
    bool HasAlpha() const { return hasAlpha_; }
    PixelRows Rows() const { return PixelRows{bits_, pitch_, width_, height_, bitsPerPixel_}; }

    // Blits onto `dest`; each returns false without drawing when the image
    // is empty or the system refuses the blit.
    // AlphaBlend (source over) honouring per-pixel alpha when the image has it.
    bool AlphaBlend(HDC dest, int32_t xDest, int32_t yDest, int32_t widthDest, int32_t heightDest, int32_t xSrc,
                    int32_t ySrc, int32_t widthSrc, int32_t heightSrc, uint8_t constantAlpha = 255) const;
    // Plain copy (SRCCOPY); alpha bytes are copied as they are.
    bool BitBlt(HDC dest, int32_t xDest, int32_t yDest, int32_t width, int32_t height, int32_t xSrc,
                int32_t ySrc) const;
    // Alpha blend at full constant alpha for images with alpha, a stretching
    // copy for the others.
    bool Draw(HDC dest, const RECT& destRect, const RECT& srcRect) const;

    // Live CImage objects in the process.
    static int32_t InstanceCount();
    // Decodes attempted since the program started.
    static uint32_t DecodeCount();
    // Whether the decoder is started; it starts with a decode, not with an object.
    static bool DecoderRunning();

private:
    HBITMAP bitmap_ = nullptr;
    uint8_t* bits_ = nullptr;
    int32_t pitch_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t bitsPerPixel_ = 0;
    bool hasAlpha_ = false;
};

// Fills `image` from this program's resource (id, type); `type` is "PNG" for
// every skin image, whatever its encoding. Any previous picture is dropped
// first. Returns false when `image` is null or the resource cannot be found
// or loaded; true otherwise, also when the data did not decode (the image is
// then empty).
bool LoadSkinImage(CImage* image, int id, const wchar_t* type);

// Converts a 32-bit image with alpha to premultiplied alpha in place; blits
// with per-pixel alpha expect it. Images without alpha are left alone.
void PremultiplyAlpha(CImage& image);

// Pure white colour of the picture becomes RGB(255,255,254), for 32- and
// 24-bit images, so that a surface keyed on white keeps it visible. Run after
// PremultiplyAlpha: only colour that is white at full alpha is still white then.
void ProtectOpaqueWhite(CImage& image);

// Fills `rect` of `dc` with `colour` through an opaque empty text output, and
// leaves the background colour as it was: text drawn later in opaque mode
// relies on it.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);

// A picture composed once and copied on every paint: a memory device context
// compatible with the screen, holding a bitmap compatible with the owner's
// window device context for its whole life. A new surface is all black.
class Surface {
public:
    Surface() = default;
    Surface(HDC windowDc, int32_t width, int32_t height) { Create(windowDc, width, height); }
    ~Surface() { Reset(); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Replaces any previous surface. Returns false, leaving none, when the
    // device context or bitmap cannot be made.
    bool Create(HDC windowDc, int32_t width, int32_t height);
    // Deletes the bitmap (once it is no longer selected), then the device context.
    void Reset();

    bool IsReady() const { return dc_ != nullptr; }
    HDC Dc() const { return dc_; }
    HBITMAP Bitmap() const { return bitmap_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Fills the whole surface with one colour.
    void Fill(COLORREF colour) const;

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
