// Skin images from this test program's own resources (the fixture build
// carries every catalogue image as type "PNG"), decoded, prepared and
// composed onto surfaces, with pixels read back through GDI.

#include "skin_image.h"

#include <objbase.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr wchar_t kType[] = L"PNG";

// One row per catalogue image: size and what the decoding rule makes of its
// encoding. RGBA and palette PNGs with a transparency chunk carry alpha;
// RGB PNGs, the JPEG and the 24-bit BMP do not.
struct Expected {
    int id;
    int32_t width, height, bitsPerPixel;
    bool alpha;
};
constexpr Expected kCatalogue[] = {
    {201, 550, 400, 24, false},  // png-rgb
    {202, 220, 35, 32, true},    // png-rgba
    {205, 60, 20, 32, true},
    {206, 408, 66, 32, true},
    {207, 60, 20, 32, true},
    {208, 26, 13, 24, false},
    {209, 146, 24, 32, true},
    {210, 311, 32, 32, true},
    {211, 152, 32, 32, true},
    {212, 288, 48, 32, true},
    {213, 500, 15, 32, true},
    {214, 100, 25, 32, true},
    {215, 300, 150, 32, true},
    {216, 144, 26, 32, true},
    {217, 144, 26, 32, true},
    {218, 5, 13, 24, false},
    {219, 1, 13, 24, false},
    {220, 5, 13, 24, false},
    {221, 20, 13, 24, false},
    {222, 20, 13, 24, false},
    {223, 20, 13, 24, false},
    {225, 306, 93, 32, true},
    {226, 470, 170, 32, true},
    {227, 240, 73, 32, true},    // png-palette-4 with transparency
    {228, 144, 26, 32, true},
    {229, 144, 26, 32, true},
    {230, 144, 26, 32, true},
    {233, 400, 300, 24, false},  // jpeg-baseline
    {234, 292, 46, 24, false},   // bmp-24
    {235, 116, 29, 32, true},    // png-palette-8 with transparency
};

struct Bgra {
    uint8_t b, g, r, a;
};

// Pixel (x, y) from the top, through the image's own addressing.
Bgra PixelAt(const CImage& image, int32_t x, int32_t y) {
    const uint8_t* p = image.Bits() + static_cast<ptrdiff_t>(image.Pitch()) * y + x * image.BitsPerPixel() / 8;
    return Bgra{p[0], p[1], p[2], static_cast<uint8_t>(image.BitsPerPixel() == 32 ? p[3] : 255)};
}

std::optional<POINT> FindPixel(const CImage& image, bool (*wanted)(const Bgra&)) {
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            if (wanted(PixelAt(image, x, y))) return POINT{x, y};
    return std::nullopt;
}

::testing::AssertionResult IsEmpty(const CImage& image) {
    if (!image.HasBitmap() && image.Bitmap() == nullptr && image.Bits() == nullptr && image.Width() == 0 &&
        image.Height() == 0 && image.Pitch() == 0 && image.BitsPerPixel() == 0 && !image.HasAlpha()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "image holds " << image.Width() << "x" << image.Height() << "x"
                                         << image.BitsPerPixel();
}

class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() { ReleaseDC(nullptr, dc_); }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// A surface as the controls make one, compatible with the screen.
struct TestSurface {
    ScreenDc screen;
    Surface surface;
    TestSurface(int32_t width, int32_t height) : surface(screen.get(), width, height) {}
};

std::string Rgb(COLORREF c) {
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
}

TEST(SkinImage, EveryCatalogueImageDecodesByTheRule) {
    for (const Expected& e : kCatalogue) {
        CImage image;
        ASSERT_TRUE(LoadSkinImage(&image, e.id, kType)) << e.id;
        ASSERT_TRUE(image.HasBitmap()) << e.id;
        EXPECT_EQ(image.Width(), e.width) << e.id;
        EXPECT_EQ(image.Height(), e.height) << e.id;
        EXPECT_EQ(image.BitsPerPixel(), e.bitsPerPixel) << e.id;
        EXPECT_EQ(image.HasAlpha(), e.alpha) << e.id;
        // Rows are at least as long as their pixels, in either direction.
        EXPECT_GE(std::abs(image.Pitch()), e.width * e.bitsPerPixel / 8) << e.id;
        if (e.alpha) {
            // Every picture with alpha has see-through corners and a visible
            // body: an alpha channel that came out all opaque shows here.
            EXPECT_TRUE(FindPixel(image, [](const Bgra& p) { return p.a == 0; })) << e.id;
            EXPECT_TRUE(FindPixel(image, [](const Bgra& p) { return p.a != 0; })) << e.id;
        }
    }
}

TEST(SkinImage, PixelsSitWhereTheFileHasThemWithStraightAlpha) {
    // Values read from the image files; top and bottom rows differ, so a
    // picture upside down shows. Alpha below 255 keeps its straight colour.
    struct Probe {
        int id;
        int32_t x, y;
        uint8_t r, g, b, a;
    };
    const Probe probes[] = {
        {201, 40, 1, 241, 248, 242, 255},  {201, 40, 398, 249, 252, 249, 255},
        {206, 6, 3, 32, 132, 60, 255},     {206, 6, 62, 29, 130, 57, 255},
        {206, 6, 2, 55, 159, 82, 60},      {206, 0, 0, 0, 0, 0, 0},
        {227, 25, 8, 36, 150, 70, 85},     {227, 20, 20, 36, 150, 70, 170},
        {227, 0, 0, 0, 0, 0, 0},           {235, 14, 14, 118, 134, 144, 255},
        {235, 0, 0, 0, 0, 0, 0},           {234, 3, 0, 40, 92, 69, 255},
        {234, 3, 45, 37, 88, 64, 255},     {234, 10, 3, 37, 61, 73, 255},
    };
    for (const Probe& p : probes) {
        CImage image;
        ASSERT_TRUE(LoadSkinImage(&image, p.id, kType));
        ASSERT_TRUE(image.HasBitmap()) << p.id;
        const Bgra got = PixelAt(image, p.x, p.y);
        EXPECT_EQ(got.r, p.r) << p.id << " at " << p.x << "," << p.y;
        EXPECT_EQ(got.g, p.g) << p.id << " at " << p.x << "," << p.y;
        EXPECT_EQ(got.b, p.b) << p.id << " at " << p.x << "," << p.y;
        EXPECT_EQ(got.a, p.a) << p.id << " at " << p.x << "," << p.y;
    }
}

// A 3x2 GIF whose palette entry 0 (black) is transparent and marks two
// pixels; entry 1 is RGB(200,40,20), entry 2 white. Byte 28 is the flag of
// that transparency. Wine's decoder hands the palette PNGs 227 and 235 over
// already expanded to ARGB, but keeps a GIF's palette: this is where
// transparency held in the palette alone, as other decoders report it, shows.
constexpr uint8_t kPaletteGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x28, 0x14,
    0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
    0x03, 0x00, 0x02, 0x00, 0x00, 0x08, 0x08, 0x00, 0x01, 0x04, 0x10, 0x10, 0x40, 0x60, 0x40, 0x00, 0x3B,
};
constexpr size_t kGifTransparencyFlag = 28;

// Decodes bytes through a stream the way the loader presents a resource.
bool LoadBytes(CImage& image, const uint8_t* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) return false;
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return false;
    }
    const bool loaded = image.Load(stream);
    stream->Release();
    return loaded;
}

TEST(SkinImage, TransparencyHeldOnlyInThePaletteBecomesAlpha) {
    struct Case {
        uint8_t flag;
        int32_t bitsPerPixel;
        bool alpha;
        uint8_t cornerAlpha;
    };
    for (const Case c : {Case{1, 32, true, 0}, Case{0, 24, false, 255}}) {
        uint8_t gif[sizeof kPaletteGif];
        std::memcpy(gif, kPaletteGif, sizeof gif);
        gif[kGifTransparencyFlag] = c.flag;
        CImage image;
        ASSERT_TRUE(LoadBytes(image, gif, sizeof gif)) << +c.flag;
        EXPECT_EQ(image.Width(), 3);
        EXPECT_EQ(image.Height(), 2);
        EXPECT_EQ(image.BitsPerPixel(), c.bitsPerPixel) << +c.flag;
        EXPECT_EQ(image.HasAlpha(), c.alpha) << +c.flag;
        const Bgra corner = PixelAt(image, 0, 0);
        const Bgra red = PixelAt(image, 1, 0);
        const Bgra lowerMiddle = PixelAt(image, 1, 1);
        EXPECT_EQ(corner.a, c.cornerAlpha) << +c.flag;
        EXPECT_EQ(lowerMiddle.a, c.cornerAlpha) << +c.flag;
        EXPECT_EQ(Rgb(RGB(red.r, red.g, red.b)), Rgb(RGB(200, 40, 20))) << +c.flag;
        EXPECT_EQ(red.a, 255);
    }
}

TEST(SkinImage, MissingResourceFailsAndEmptiesTheImage) {
    const int missing[] = {203, 204, 224, 236};
    for (const int id : missing) {
        CImage image;
        ASSERT_TRUE(LoadSkinImage(&image, 206, kType));
        ASSERT_TRUE(image.HasBitmap());
        const HBITMAP previous = image.Bitmap();
        EXPECT_FALSE(LoadSkinImage(&image, id, kType)) << id;
        EXPECT_TRUE(IsEmpty(image)) << id;
        EXPECT_EQ(GetObjectType(previous), 0u) << id;  // deleted, not just forgotten
    }
    EXPECT_FALSE(LoadSkinImage(nullptr, 201, kType));
}

TEST(SkinImage, UndecodableResourceLoadsAsAnEmptyImage) {
    // The reporter program is a resource too, but no picture.
    CImage image;
    ASSERT_TRUE(LoadSkinImage(&image, 201, kType));
    EXPECT_TRUE(LoadSkinImage(&image, 3001, L"EXE"));
    EXPECT_TRUE(IsEmpty(image));
}

TEST(SkinImage, PremultiplyLeavesOpaqueImagesAndScalesTransparentOnes) {
    CImage opaque;
    ASSERT_TRUE(LoadSkinImage(&opaque, 234, kType));
    const Bgra before = PixelAt(opaque, 10, 3);
    PremultiplyAlpha(opaque);
    const Bgra after = PixelAt(opaque, 10, 3);
    EXPECT_EQ(Rgb(RGB(after.r, after.g, after.b)), Rgb(RGB(before.r, before.g, before.b)));

    CImage strip;
    ASSERT_TRUE(LoadSkinImage(&strip, 206, kType));
    PremultiplyAlpha(strip);
    const Bgra edge = PixelAt(strip, 6, 2);  // 55,159,82 at alpha 60, straight
    EXPECT_EQ(edge.r, 55 * 60 / 255);
    EXPECT_EQ(edge.g, 159 * 60 / 255);
    EXPECT_EQ(edge.b, 82 * 60 / 255);
    EXPECT_EQ(edge.a, 60);
}

TEST(SkinBlits, PreparedStripOverWhiteKeepsOpaqueWhiteOffTheKey) {
    CImage strip;
    ASSERT_TRUE(LoadSkinImage(&strip, 206, kType));
    ASSERT_TRUE(strip.HasAlpha());
    // Chosen from the straight pixels before any preparation.
    const auto transparent = FindPixel(strip, [](const Bgra& p) { return p.a == 0; });
    const auto white = FindPixel(strip, [](const Bgra& p) { return p.a == 255 && p.r == 255 && p.g == 255 && p.b == 255; });
    const auto edge = FindPixel(strip, [](const Bgra& p) { return p.a > 20 && p.a < 235 && p.g < 200; });
    ASSERT_TRUE(transparent && white && edge);
    const Bgra edgeStraight = PixelAt(strip, edge->x, edge->y);

    PremultiplyAlpha(strip);
    ProtectOpaqueWhite(strip);
    TestSurface target(strip.Width(), strip.Height());
    ASSERT_TRUE(target.surface.IsReady());
    target.surface.Fill(RGB(255, 255, 255));
    ASSERT_TRUE(strip.AlphaBlend(target.surface.Dc(), 0, 0, strip.Width(), strip.Height(), 0, 0, strip.Width(),
                                 strip.Height()));

    const HDC dc = target.surface.Dc();
    EXPECT_EQ(Rgb(GetPixel(dc, transparent->x, transparent->y)), Rgb(RGB(255, 255, 255)));
    EXPECT_EQ(Rgb(GetPixel(dc, white->x, white->y)), Rgb(RGB(255, 255, 254)));
    // Source over: premultiplied colour plus white times what the alpha lets through.
    const COLORREF blended = GetPixel(dc, edge->x, edge->y);
    const int a = edgeStraight.a;
    const int channels[3][2] = {{GetRValue(blended), edgeStraight.r},
                                {GetGValue(blended), edgeStraight.g},
                                {GetBValue(blended), edgeStraight.b}};
    for (const auto& c : channels) EXPECT_NEAR(c[0], c[1] * a / 255 + 255 * (255 - a) / 255, 1) << Rgb(blended);
}

TEST(SkinBlits, ImagesWithoutAlphaAreCopiedWithWhiteProtected) {
    CImage button;
    ASSERT_TRUE(LoadSkinImage(&button, 234, kType));
    ASSERT_FALSE(button.HasAlpha());
    const auto white = FindPixel(button, [](const Bgra& p) { return p.r == 255 && p.g == 255 && p.b == 255; });
    const auto dark = FindPixel(button, [](const Bgra& p) { return p.r < 60; });
    ASSERT_TRUE(white && dark);
    const Bgra darkColour = PixelAt(button, dark->x, dark->y);
    PremultiplyAlpha(button);
    ProtectOpaqueWhite(button);

    TestSurface target(button.Width(), button.Height());
    target.surface.Fill(RGB(255, 255, 255));
    ASSERT_TRUE(button.AlphaBlend(target.surface.Dc(), 0, 0, button.Width(), button.Height(), 0, 0, button.Width(),
                                  button.Height()));
    EXPECT_EQ(Rgb(GetPixel(target.surface.Dc(), white->x, white->y)), Rgb(RGB(255, 255, 254)));
    EXPECT_EQ(Rgb(GetPixel(target.surface.Dc(), dark->x, dark->y)), Rgb(RGB(darkColour.r, darkColour.g, darkColour.b)));
}

TEST(SkinBlits, CopyAndDrawPlacePixelsAsAsked) {
    CImage button;
    ASSERT_TRUE(LoadSkinImage(&button, 234, kType));
    // Copy: the source point (146, 0) is frame 1's corner, placed at (5, 7).
    TestSurface copy(60, 60);
    ASSERT_TRUE(button.BitBlt(copy.surface.Dc(), 5, 7, 20, 20, 146 + 3, 3));
    const Bgra at = PixelAt(button, 146 + 3 + 4, 3 + 2);
    EXPECT_EQ(Rgb(GetPixel(copy.surface.Dc(), 5 + 4, 7 + 2)), Rgb(RGB(at.r, at.g, at.b)));
    EXPECT_EQ(GetPixel(copy.surface.Dc(), 4, 7), RGB(0, 0, 0));  // outside: still the new surface's black

    // Draw without alpha stretches: the one-column fill becomes ten columns.
    CImage fill;
    ASSERT_TRUE(LoadSkinImage(&fill, 219, kType));
    TestSurface bar(10, 13);
    ASSERT_TRUE(fill.Draw(bar.surface.Dc(), RECT{0, 0, 10, 13}, RECT{0, 0, 1, 13}));
    for (int32_t y = 0; y < 13; ++y) {
        const Bgra column = PixelAt(fill, 0, y);
        for (int32_t x = 0; x < 10; x += 9) {
            EXPECT_EQ(Rgb(GetPixel(bar.surface.Dc(), x, y)), Rgb(RGB(column.r, column.g, column.b))) << x << "," << y;
        }
    }

    // Draw with alpha blends: transparent pixels leave the white fill.
    CImage close;
    ASSERT_TRUE(LoadSkinImage(&close, 235, kType));
    PremultiplyAlpha(close);
    const auto clear = FindPixel(close, [](const Bgra& p) { return p.a == 0; });
    const auto solid = FindPixel(close, [](const Bgra& p) { return p.a == 255; });
    ASSERT_TRUE(clear && solid);
    TestSurface dialog(close.Width(), close.Height());
    dialog.surface.Fill(RGB(255, 255, 255));
    const RECT whole = {0, 0, close.Width(), close.Height()};
    ASSERT_TRUE(close.Draw(dialog.surface.Dc(), whole, whole));
    const Bgra solidColour = PixelAt(close, solid->x, solid->y);
    EXPECT_EQ(Rgb(GetPixel(dialog.surface.Dc(), clear->x, clear->y)), Rgb(RGB(255, 255, 255)));
    EXPECT_EQ(Rgb(GetPixel(dialog.surface.Dc(), solid->x, solid->y)),
              Rgb(RGB(solidColour.r, solidColour.g, solidColour.b)));
}

TEST(SkinBlits, EmptyImageDrawsNothing) {
    CImage empty;
    EXPECT_FALSE(LoadSkinImage(&empty, 203, kType));
    TestSurface target(8, 8);
    target.surface.Fill(RGB(10, 20, 30));
    const RECT all = {0, 0, 8, 8};
    EXPECT_FALSE(empty.AlphaBlend(target.surface.Dc(), 0, 0, 8, 8, 0, 0, 8, 8));
    EXPECT_FALSE(empty.BitBlt(target.surface.Dc(), 0, 0, 8, 8, 0, 0));
    EXPECT_FALSE(empty.Draw(target.surface.Dc(), all, all));
    EXPECT_EQ(Rgb(GetPixel(target.surface.Dc(), 3, 3)), Rgb(RGB(10, 20, 30)));
}

TEST(SkinBlits, BlitsGiveTheImagesBitmapBack) {
    // A bitmap can be selected into one device context at a time: one left in
    // a borrowed context could neither be selected here nor be deleted.
    CImage image;
    ASSERT_TRUE(LoadSkinImage(&image, 205, kType));
    TestSurface target(60, 20);
    const RECT whole = {0, 0, 60, 20};
    ASSERT_TRUE(image.AlphaBlend(target.surface.Dc(), 0, 0, 60, 20, 0, 0, 60, 20));
    ASSERT_TRUE(image.BitBlt(target.surface.Dc(), 0, 0, 60, 20, 0, 0));
    ASSERT_TRUE(image.Draw(target.surface.Dc(), whole, whole));
    const HDC probe = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(probe, image.Bitmap());
    EXPECT_NE(previous, nullptr);
    if (previous != nullptr) SelectObject(probe, previous);
    DeleteDC(probe);
}

TEST(SkinSurface, NewSurfaceIsBlackAndFillRestoresTheBackgroundColour) {
    TestSurface target(30, 20);
    ASSERT_TRUE(target.surface.IsReady());
    BITMAP info = {};
    ASSERT_EQ(GetObjectW(target.surface.Bitmap(), sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 30);
    EXPECT_EQ(info.bmHeight, 20);
    EXPECT_EQ(GetCurrentObject(target.surface.Dc(), OBJ_BITMAP), target.surface.Bitmap());
    EXPECT_EQ(GetPixel(target.surface.Dc(), 29, 19), RGB(0, 0, 0));

    const HDC dc = target.surface.Dc();
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));  // what opaque text falls back on
    SetBkColor(dc, RGB(9, 8, 7));
    FillSolid(dc, RECT{2, 3, 12, 13}, RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(dc), RGB(9, 8, 7));
    EXPECT_EQ(Rgb(GetPixel(dc, 2, 3)), Rgb(RGB(1, 2, 3)));
    EXPECT_EQ(Rgb(GetPixel(dc, 11, 12)), Rgb(RGB(1, 2, 3)));
    EXPECT_EQ(Rgb(GetPixel(dc, 12, 12)), Rgb(RGB(0, 0, 0)));
    EXPECT_EQ(Rgb(GetPixel(dc, 1, 3)), Rgb(RGB(0, 0, 0)));

    const HBITMAP bitmap = target.surface.Bitmap();
    target.surface.Reset();
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_FALSE(target.surface.IsReady());
    EXPECT_EQ(target.surface.Dc(), nullptr);
    EXPECT_EQ(target.surface.Bitmap(), nullptr);
}

TEST(SkinDecoder, StartsWithTheFirstDecodeAndStopsWithTheLastImage) {
    ASSERT_EQ(CImage::InstanceCount(), 0);
    ASSERT_FALSE(CImage::DecoderRunning());
    {
        CImage first;
        EXPECT_EQ(CImage::InstanceCount(), 1);
        EXPECT_FALSE(CImage::DecoderRunning());
        ASSERT_TRUE(LoadSkinImage(&first, 227, kType));
        EXPECT_TRUE(CImage::DecoderRunning());
        {
            CImage second;
            EXPECT_EQ(CImage::InstanceCount(), 2);
            ASSERT_TRUE(LoadSkinImage(&second, 233, kType));
            EXPECT_TRUE(second.HasBitmap());
        }
        EXPECT_EQ(CImage::InstanceCount(), 1);
        EXPECT_TRUE(CImage::DecoderRunning());
        // The second image's end stopped nothing under the first.
        EXPECT_TRUE(first.HasBitmap());
    }
    EXPECT_EQ(CImage::InstanceCount(), 0);
    EXPECT_FALSE(CImage::DecoderRunning());

    // A load after the stop starts the decoder again.
    CImage again;
    ASSERT_TRUE(LoadSkinImage(&again, 235, kType));
    ASSERT_TRUE(again.HasBitmap());
    EXPECT_EQ(again.Width(), 116);
    EXPECT_TRUE(again.HasAlpha());
}

}  // namespace
