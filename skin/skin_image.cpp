#include "skin_image.h"

#include "exclusive_lock.h"

#include <objidl.h>
#include <ole2.h>

#include <atomic>
#include <cstring>

// The decoder is GDI+ through its flat interface. The declarations are our
// own: the system's GDI+ headers come with C++ wrapper classes the program
// does not need.
namespace gdiplus {

using Status = int32_t;  // 0 is success
using PixelFormat = int32_t;
struct Image;

constexpr Status kOk = 0;
constexpr PixelFormat kFormatIndexed = 0x00010000;
constexpr PixelFormat kFormatAlpha = 0x00040000;
constexpr PixelFormat kFormat24bppRgb = 0x00021808;
constexpr PixelFormat kFormat32bppArgb = 0x0026200A;
constexpr uint32_t kLockRead = 1;
constexpr uint32_t kPaletteHasAlpha = 1;
constexpr int32_t kMaxPaletteEntries = 256;

struct StartupInput {
    uint32_t version;
    void* debugCallback;
    BOOL suppressBackgroundThread;
    BOOL suppressExternalCodecs;
};
struct Rect {
    int32_t x, y, width, height;
};
struct LockedData {
    uint32_t width;
    uint32_t height;
    int32_t stride;
    PixelFormat format;
    void* scan0;
    UINT_PTR reserved;
};
struct Palette {
    uint32_t flags;
    uint32_t count;
    uint32_t entries[kMaxPaletteEntries];
};

extern "C" {
Status WINAPI GdiplusStartup(ULONG_PTR* token, const StartupInput* input, void* output);
void WINAPI GdiplusShutdown(ULONG_PTR token);
Status WINAPI GdipCreateBitmapFromStream(IStream* stream, Image** bitmap);
Status WINAPI GdipDisposeImage(Image* image);
Status WINAPI GdipGetImageWidth(Image* image, UINT* width);
Status WINAPI GdipGetImageHeight(Image* image, UINT* height);
Status WINAPI GdipGetImagePixelFormat(Image* image, PixelFormat* format);
Status WINAPI GdipGetImagePaletteSize(Image* image, INT* size);
Status WINAPI GdipGetImagePalette(Image* image, Palette* palette, INT size);
Status WINAPI GdipBitmapLockBits(Image* bitmap, const Rect* rect, UINT flags, PixelFormat format, LockedData* data);
Status WINAPI GdipBitmapUnlockBits(Image* bitmap, LockedData* data);
}

}  // namespace gdiplus

namespace {

// Every decode attempt, for the checks that painting decodes nothing.
std::atomic<uint32_t> g_decodeCount{0};

// Far beyond any skin image, and small enough that a whole bitmap's bytes
// fit in 32 bits.
constexpr int32_t kMaxSide = 16384;

using skin::ExclusiveLock;

// ---- decoder start and stop ------------------------------------------------
// The count is global and images may be made on either interface thread, so
// the count and the decoder's token share one lock.
SRWLOCK g_decoderLock = SRWLOCK_INIT;
int32_t g_instanceCount = 0;
ULONG_PTR g_decoderToken = 0;  // 0 while the decoder is stopped

bool StartDecoder() {
    const ExclusiveLock hold(g_decoderLock);
    if (g_decoderToken != 0) return true;
    const gdiplus::StartupInput input = {1, nullptr, FALSE, FALSE};
    ULONG_PTR token = 0;
    if (gdiplus::GdiplusStartup(&token, &input, nullptr) != gdiplus::kOk) return false;
    g_decoderToken = token;
    return true;
}

// ---- memory device contexts for blits ----------------------------------------
// Up to four idle memory device contexts kept for the next blit. Both
// interface threads blit, so the cache has its own lock; a device context is
// used by one blit at a time, and more than four at once get fresh ones.
class DcCache {
public:
    ~DcCache() {
        for (int32_t i = 0; i < count_; ++i) DeleteDC(dcs_[i]);
    }

    HDC Borrow() {
        {
            const ExclusiveLock hold(lock_);
            if (count_ > 0) return dcs_[--count_];
        }
        return CreateCompatibleDC(nullptr);
    }

    void Return(HDC dc) {
        {
            const ExclusiveLock hold(lock_);
            if (count_ < kSize) {
                dcs_[count_++] = dc;
                return;
            }
        }
        DeleteDC(dc);
    }

private:
    static constexpr int32_t kSize = 4;
    SRWLOCK lock_ = SRWLOCK_INIT;
    HDC dcs_[kSize] = {};
    int32_t count_ = 0;
};

DcCache g_dcCache;

// A cached device context with a bitmap selected in for one blit. The old
// selection goes back before the context returns to the cache: a bitmap
// selected into a context can be neither selected elsewhere nor deleted.
class BitmapInCachedDc {
public:
    explicit BitmapInCachedDc(HBITMAP bitmap) : dc_(g_dcCache.Borrow()) {
        if (dc_ != nullptr) previous_ = SelectObject(dc_, bitmap);
    }
    ~BitmapInCachedDc() {
        if (dc_ == nullptr) return;
        if (previous_ != nullptr) SelectObject(dc_, previous_);
        g_dcCache.Return(dc_);
    }
    BitmapInCachedDc(const BitmapInCachedDc&) = delete;
    BitmapInCachedDc& operator=(const BitmapInCachedDc&) = delete;

    // Null when no context could be had or the bitmap would not go in.
    HDC Dc() const { return previous_ != nullptr ? dc_ : nullptr; }

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

// ---- owners of the loader's handles ------------------------------------------
class GlobalBlock {
public:
    explicit GlobalBlock(SIZE_T size) : block_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)) {}
    ~GlobalBlock() {
        if (block_ != nullptr) GlobalFree(block_);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    HGLOBAL Get() const { return block_; }
    bool Fill(const void* data, SIZE_T size) const {
        void* target = GlobalLock(block_);
        if (target == nullptr) return false;
        std::memcpy(target, data, size);
        GlobalUnlock(block_);
        return true;
    }

private:
    HGLOBAL block_;
};

class StreamRef {
public:
    StreamRef() = default;
    ~StreamRef() {
        if (stream_ != nullptr) stream_->Release();
    }
    StreamRef(const StreamRef&) = delete;
    StreamRef& operator=(const StreamRef&) = delete;

    IStream** Receive() { return &stream_; }
    IStream* Get() const { return stream_; }

private:
    IStream* stream_ = nullptr;
};

class DecodedBitmap {
public:
    explicit DecodedBitmap(IStream* stream) {
        if (gdiplus::GdipCreateBitmapFromStream(stream, &bitmap_) != gdiplus::kOk) bitmap_ = nullptr;
    }
    ~DecodedBitmap() {
        if (bitmap_ != nullptr) gdiplus::GdipDisposeImage(bitmap_);
    }
    DecodedBitmap(const DecodedBitmap&) = delete;
    DecodedBitmap& operator=(const DecodedBitmap&) = delete;

    gdiplus::Image* Get() const { return bitmap_; }

private:
    gdiplus::Image* bitmap_ = nullptr;
};

class LockedPixels {
public:
    LockedPixels(gdiplus::Image* bitmap, int32_t width, int32_t height, gdiplus::PixelFormat format)
        : bitmap_(bitmap) {
        const gdiplus::Rect whole = {0, 0, width, height};
        locked_ = gdiplus::GdipBitmapLockBits(bitmap_, &whole, gdiplus::kLockRead, format, &data_) == gdiplus::kOk;
    }
    ~LockedPixels() {
        if (locked_) gdiplus::GdipBitmapUnlockBits(bitmap_, &data_);
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;

    bool IsLocked() const { return locked_; }
    // Row y from the top; the decoder's stride may be negative too.
    const uint8_t* Row(int32_t y) const {
        return static_cast<const uint8_t*>(data_.scan0) + static_cast<ptrdiff_t>(data_.stride) * y;
    }

private:
    gdiplus::Image* bitmap_;
    gdiplus::LockedData data_ = {};
    bool locked_ = false;
};

// Transparency shows either in the pixel format or, for palette pictures
// (PNG with a transparency chunk), only in the palette.
bool HasTransparency(gdiplus::Image* bitmap, gdiplus::PixelFormat format) {
    if ((format & gdiplus::kFormatAlpha) != 0) return true;
    if ((format & gdiplus::kFormatIndexed) == 0) return false;
    INT size = 0;
    if (gdiplus::GdipGetImagePaletteSize(bitmap, &size) != gdiplus::kOk || size <= 0 ||
        size > static_cast<INT>(sizeof(gdiplus::Palette))) {
        return false;
    }
    gdiplus::Palette palette = {};
    if (gdiplus::GdipGetImagePalette(bitmap, &palette, size) != gdiplus::kOk) return false;
    return (palette.flags & gdiplus::kPaletteHasAlpha) != 0;
}

int32_t RowBytes(int32_t width, int32_t bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

}  // namespace

// ---- CImage --------------------------------------------------------------------

CImage::CImage() {
    const ExclusiveLock hold(g_decoderLock);
    ++g_instanceCount;
}

CImage::~CImage() {
    Destroy();
    const ExclusiveLock hold(g_decoderLock);
    // A builder's temporary image may start and stop the decoder each time;
    // images are decoded once per control, so that costs little.
    if (--g_instanceCount == 0 && g_decoderToken != 0) {
        gdiplus::GdiplusShutdown(g_decoderToken);
        g_decoderToken = 0;
    }
}

int32_t CImage::InstanceCount() {
    const ExclusiveLock hold(g_decoderLock);
    return g_instanceCount;
}

uint32_t CImage::DecodeCount() { return g_decodeCount.load(std::memory_order_relaxed); }

bool CImage::DecoderRunning() {
    const ExclusiveLock hold(g_decoderLock);
    return g_decoderToken != 0;
}

void CImage::Destroy() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    bits_ = nullptr;
    pitch_ = 0;
    width_ = 0;
    height_ = 0;
    bitsPerPixel_ = 0;
    hasAlpha_ = false;
}

bool CImage::Create(int32_t width, int32_t height, int32_t bitsPerPixel, bool hasAlpha) {
    Destroy();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (bitsPerPixel != 32 && bitsPerPixel != 24) return false;
    if (hasAlpha && bitsPerPixel != 32) return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // Bottom-up, the orientation GDI is built around; callers reach rows only
    // through the pitch, which is negative here.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    void* base = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &base, nullptr, 0);
    if (bitmap == nullptr || base == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        return false;
    }
    const int32_t stride = RowBytes(width, bitsPerPixel);
    bitmap_ = bitmap;
    bits_ = static_cast<uint8_t*>(base) + static_cast<ptrdiff_t>(stride) * (height - 1);
    pitch_ = -stride;
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    hasAlpha_ = hasAlpha;
    return true;
}

bool CImage::Load(IStream* stream) {
    Destroy();
    if (stream == nullptr || !StartDecoder()) return false;
    g_decodeCount.fetch_add(1, std::memory_order_relaxed);
    const DecodedBitmap decoded(stream);
    if (decoded.Get() == nullptr) return false;
    UINT width = 0, height = 0;
    gdiplus::PixelFormat format = 0;
    if (gdiplus::GdipGetImageWidth(decoded.Get(), &width) != gdiplus::kOk ||
        gdiplus::GdipGetImageHeight(decoded.Get(), &height) != gdiplus::kOk ||
        gdiplus::GdipGetImagePixelFormat(decoded.Get(), &format) != gdiplus::kOk) {
        return false;
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    const bool alpha = HasTransparency(decoded.Get(), format);
    const int32_t w = static_cast<int32_t>(width);
    const int32_t h = static_cast<int32_t>(height);
    const LockedPixels source(decoded.Get(), w, h, alpha ? gdiplus::kFormat32bppArgb : gdiplus::kFormat24bppRgb);
    if (!source.IsLocked() || !Create(w, h, alpha ? 32 : 24, alpha)) return false;
    const size_t rowBytes = static_cast<size_t>(w) * (alpha ? 4 : 3);
    for (int32_t y = 0; y < h; ++y) {
        std::memcpy(bits_ + static_cast<ptrdiff_t>(pitch_) * y, source.Row(y), rowBytes);
    }
    return true;
}

bool CImage::AlphaBlend(HDC dest, int32_t xDest, int32_t yDest, int32_t widthDest, int32_t heightDest,
                        int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc,
                        uint8_t constantAlpha) const {
    if (bitmap_ == nullptr) return false;
    const BitmapInCachedDc source(bitmap_);
    if (source.Dc() == nullptr) return false;
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, constantAlpha,
                                 static_cast<BYTE>(hasAlpha_ ? AC_SRC_ALPHA : 0)};
    return ::AlphaBlend(dest, xDest, yDest, widthDest, heightDest, source.Dc(), xSrc, ySrc, widthSrc, heightSrc,
                        blend) != FALSE;
}

bool CImage::BitBlt(HDC dest, int32_t xDest, int32_t yDest, int32_t width, int32_t height, int32_t xSrc,
                    int32_t ySrc) const {
    if (bitmap_ == nullptr) return false;
    const BitmapInCachedDc source(bitmap_);
    if (source.Dc() == nullptr) return false;
    return ::BitBlt(dest, xDest, yDest, width, height, source.Dc(), xSrc, ySrc, SRCCOPY) != FALSE;
}

bool CImage::Draw(HDC dest, const RECT& destRect, const RECT& srcRect) const {
    const int32_t widthDest = destRect.right - destRect.left;
    const int32_t heightDest = destRect.bottom - destRect.top;
    const int32_t widthSrc = srcRect.right - srcRect.left;
    const int32_t heightSrc = srcRect.bottom - srcRect.top;
    if (hasAlpha_) {
        return AlphaBlend(dest, destRect.left, destRect.top, widthDest, heightDest, srcRect.left, srcRect.top,
                          widthSrc, heightSrc);
    }
    if (bitmap_ == nullptr) return false;
    const BitmapInCachedDc source(bitmap_);
    if (source.Dc() == nullptr) return false;
    return StretchBlt(dest, destRect.left, destRect.top, widthDest, heightDest, source.Dc(), srcRect.left,
                      srcRect.top, widthSrc, heightSrc, SRCCOPY) != FALSE;
}

// ---- loading and pixel steps ---------------------------------------------------

bool LoadSkinImage(CImage* image, int id, const wchar_t* type) {
    if (image == nullptr) return false;
    image->Destroy();
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(nullptr, found);
    if (loaded == nullptr) return false;
    const void* data = LockResource(loaded);
    const DWORD size = SizeofResource(nullptr, found);
    if (data == nullptr) return false;
    // The decoder reads from a stream of its own copy; resources of the
    // running module need no freeing.
    const GlobalBlock block(size);
    if (block.Get() == nullptr || !block.Fill(data, size)) return true;
    StreamRef stream;
    if (SUCCEEDED(CreateStreamOnHGlobal(block.Get(), FALSE, stream.Receive()))) image->Load(stream.Get());
    return true;
}

void PremultiplyAlpha(CImage& image) {
    if (image.HasBitmap() && image.HasAlpha()) PremultiplyPixels(image.Rows());
}

void ProtectOpaqueWhite(CImage& image) {
    if (image.HasBitmap()) ProtectOpaqueWhite(image.Rows());
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    const COLORREF previous = SetBkColor(dc, colour);
    if (previous == CLR_INVALID) return;
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

// ---- Surface -------------------------------------------------------------------

bool Surface::Create(HDC windowDc, int32_t width, int32_t height) {
    Reset();
    if (width <= 0 || height <= 0) return false;
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ == nullptr) return false;
    bitmap_ = CreateCompatibleBitmap(windowDc, width, height);
    if (bitmap_ != nullptr) original_ = SelectObject(dc_, bitmap_);
    if (original_ == nullptr) {
        Reset();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void Surface::Reset() {
    if (dc_ != nullptr && original_ != nullptr) SelectObject(dc_, original_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    original_ = nullptr;
    width_ = 0;
    height_ = 0;
}

void Surface::Fill(COLORREF colour) const {
    if (dc_ == nullptr) return;
    const RECT whole = {0, 0, width_, height_};
    FillSolid(dc_, whole, colour);
}
