#include "pixel_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

namespace {

using Bgra = std::array<uint8_t, 4>;
using Bgr = std::array<uint8_t, 3>;


// A bitmap-section-like buffer of exactly its own size, so that AddressSanitizer
// sees any step outside it. Rows carry `padding` spare bytes; a bottom-up
// buffer stores row 0 last and hands out a negative pitch. Every byte starts
// as `fill`, so the spare bytes keep it unless a rule strays into them.
class Rows {
public:
    Rows(int32_t width, int32_t height, int32_t bitsPerPixel, int32_t padding, bool bottomUp, uint8_t fill = 0xA5)
        : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), bottomUp_(bottomUp), fill_(fill),
          stride_(width * bitsPerPixel / 8 + padding),
          bytes_(static_cast<size_t>(stride_) * static_cast<size_t>(height), fill) {}

    PixelRows View() {
        uint8_t* top = bottomUp_ ? bytes_.data() + static_cast<size_t>(stride_) * (height_ - 1) : bytes_.data();
        return PixelRows{top, bottomUp_ ? -stride_ : stride_, width_, height_, bitsPerPixel_};
    }
    // Pixel (x, y) counted from the top, wherever the buffer keeps that row.
    uint8_t* At(int32_t x, int32_t y) {
        const int32_t storedRow = bottomUp_ ? height_ - 1 - y : y;
        return bytes_.data() + static_cast<size_t>(stride_) * storedRow + static_cast<size_t>(x * bitsPerPixel_ / 8);
    }
    // True when no byte after a row's last pixel changed.
    bool PaddingIntact() const {
        const size_t used = static_cast<size_t>(width_ * bitsPerPixel_ / 8);
        for (int32_t row = 0; row < height_; ++row) {
            for (size_t i = used; i < static_cast<size_t>(stride_); ++i) {
                if (bytes_[static_cast<size_t>(stride_) * row + i] != fill_) return false;
            }
        }
        return true;
    }

private:
    int32_t width_, height_, bitsPerPixel_;
    bool bottomUp_;
    uint8_t fill_;
    int32_t stride_;
    std::vector<uint8_t> bytes_;
};

template <size_t N>
std::array<uint8_t, N> Read(const uint8_t* pixel) {
    std::array<uint8_t, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = pixel[i];
    return out;
}
template <size_t N>
void Write(uint8_t* pixel, const std::array<uint8_t, N>& value) {
    for (size_t i = 0; i < N; ++i) pixel[i] = value[i];
}

::testing::AssertionResult Equal(const uint8_t* pixel, const Bgra& expected) {
    const Bgra got = Read<4>(pixel);
    if (got == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << +got[0] << "," << +got[1] << "," << +got[2] << "," << +got[3]
                                         << " expected " << +expected[0] << "," << +expected[1] << ","
                                         << +expected[2] << "," << +expected[3];
}
::testing::AssertionResult Equal(const uint8_t* pixel, const Bgr& expected) {
    const Bgr got = Read<3>(pixel);
    if (got == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << +got[0] << "," << +got[1] << "," << +got[2] << " expected "
                                         << +expected[0] << "," << +expected[1] << "," << +expected[2];
}

struct Case32 {
    Bgra in, out;
};

// Rows of cases laid out as a one-row image each, in a buffer with padding so
// that a walk past the pixels shows.
template <typename Rule>
void Check32(const std::vector<Case32>& cases, Rule rule) {
    const int32_t width = static_cast<int32_t>(cases.size());
    Rows rows(width, 1, 32, 4, false);
    for (int32_t x = 0; x < width; ++x) Write(rows.At(x, 0), cases[static_cast<size_t>(x)].in);
    rule(rows.View());
    for (int32_t x = 0; x < width; ++x) EXPECT_TRUE(Equal(rows.At(x, 0), cases[static_cast<size_t>(x)].out)) << "case " << x;
    EXPECT_TRUE(rows.PaddingIntact());
}

TEST(PremultiplyPixels, ScalesColourByAlphaWithTruncatingDivision) {
    // Blue, green, red, alpha in; the same out.
    Check32({
                {{10, 20, 30, 0}, {0, 0, 0, 0}},                // transparent: black
                {{255, 255, 255, 0}, {0, 0, 0, 0}},
                {{10, 200, 255, 255}, {10, 200, 255, 255}},     // opaque: unchanged
                {{255, 255, 255, 255}, {255, 255, 255, 255}},
                {{254, 254, 254, 128}, {127, 127, 127, 128}},   // 32512 / 255 = 127.5
                {{255, 255, 255, 128}, {128, 128, 128, 128}},
                {{200, 100, 50, 51}, {40, 20, 10, 51}},
                {{1, 1, 1, 254}, {0, 0, 0, 254}},               // 254 / 255 truncates to 0
                {{255, 128, 0, 1}, {1, 0, 0, 1}},
                {{55, 159, 82, 60}, {12, 37, 19, 60}},
            },
            PremultiplyPixels);
}

TEST(PremultiplyPixels, LeavesOpaqueDepthsAlone) {
    Rows rows(3, 2, 24, 3, false);
    const Bgr values[] = {{10, 20, 30}, {255, 255, 255}, {0, 1, 2}};
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) Write(rows.At(x, y), values[x]);
    PremultiplyPixels(rows.View());
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) EXPECT_TRUE(Equal(rows.At(x, y), values[x])) << x << "," << y;
    EXPECT_TRUE(rows.PaddingIntact());
}

TEST(ProtectOpaqueWhite, OnlyPureWhiteColourLosesABlueStep32Bit) {
    Check32({
                {{255, 255, 255, 255}, {254, 255, 255, 255}},   // opaque white
                {{128, 128, 128, 128}, {128, 128, 128, 128}},   // premultiplied white, half alpha
                {{254, 254, 254, 254}, {254, 254, 254, 254}},   // premultiplied white, alpha 254
                {{255, 255, 254, 255}, {255, 255, 254, 255}},   // near white stays
                {{254, 255, 255, 255}, {254, 255, 255, 255}},   // already protected
                {{255, 254, 255, 255}, {255, 254, 255, 255}},
                {{0, 0, 0, 0}, {0, 0, 0, 0}},
                // The rule looks at colour only; premultiplied data never has
                // white colour below full alpha.
                {{255, 255, 255, 10}, {254, 255, 255, 10}},
            },
            ProtectOpaqueWhite);
}

TEST(ProtectOpaqueWhite, PureWhiteOf24BitPixelsToo) {
    struct Case {
        Bgr in, out;
    };
    const Case cases[] = {
        {{255, 255, 255}, {254, 255, 255}},
        {{255, 255, 254}, {255, 255, 254}},
        {{254, 255, 255}, {254, 255, 255}},
        {{17, 30, 38}, {17, 30, 38}},
    };
    // Width 4 at 24 bits is 12 bytes: a stride of 16 leaves four white spare
    // bytes that a walk in 4-byte steps would take for a pixel.
    Rows rows(4, 1, 24, 4, false, 0xFF);
    for (int32_t x = 0; x < 4; ++x) Write(rows.At(x, 0), cases[x].in);
    ProtectOpaqueWhite(rows.View());
    for (int32_t x = 0; x < 4; ++x) EXPECT_TRUE(Equal(rows.At(x, 0), cases[x].out)) << "case " << x;
    EXPECT_TRUE(rows.PaddingIntact());
}

TEST(PixelRules, BottomUpRowsAreAddressedFromTheTopByANegativePitch) {
    struct Case {
        int32_t bitsPerPixel;
    };
    for (const Case c : {Case{32}, Case{24}}) {
        constexpr int32_t kWidth = 3, kHeight = 4;
        Rows rows(kWidth, kHeight, c.bitsPerPixel, 2, true);
        // Row y: pure white at x == y (the last row has none), alpha y * 85,
        // grey elsewhere; every row differs so a flipped walk shows.
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const uint8_t grey = static_cast<uint8_t>(x == y ? 255 : 60 * (y + 1));
                uint8_t* p = rows.At(x, y);
                p[0] = p[1] = p[2] = grey;
                if (c.bitsPerPixel == 32) p[3] = 255;
            }
        }
        ProtectOpaqueWhite(rows.View());
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const uint8_t grey = static_cast<uint8_t>(x == y ? 255 : 60 * (y + 1));
                const uint8_t blue = static_cast<uint8_t>(x == y ? 254 : grey);
                EXPECT_TRUE(Equal(rows.At(x, y), Bgr{blue, grey, grey})) << c.bitsPerPixel << " bpp " << x << "," << y;
            }
        }
        EXPECT_TRUE(rows.PaddingIntact()) << c.bitsPerPixel;
    }
    // Premultiplication follows the same rows: alpha grows downwards.
    Rows rows(2, 3, 32, 0, true);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 2; ++x) Write(rows.At(x, y), Bgra{200, 200, 200, static_cast<uint8_t>(y * 100)});
    PremultiplyPixels(rows.View());
    const uint8_t expected[] = {0, 78, 156};  // 200 * {0, 100, 200} / 255
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 2; ++x) {
            const uint8_t v = expected[y];
            EXPECT_TRUE(Equal(rows.At(x, y), Bgra{v, v, v, static_cast<uint8_t>(y * 100)})) << x << "," << y;
        }
}

TEST(PixelRules, EmptyOrUnknownRowsAreLeftAlone) {
    // Neither rule may touch a byte of an empty view or an unknown depth.
    struct Case {
        int32_t width, height, bitsPerPixel;
    };
    const Case cases[] = {{0, 2, 32}, {2, 0, 32}, {2, 2, 8}, {2, 2, 16}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(64, 0xFF);
        const PixelRows view{bytes.data(), 16, c.width, c.height, c.bitsPerPixel};
        PremultiplyPixels(view);
        ProtectOpaqueWhite(view);
        for (uint8_t b : bytes) ASSERT_EQ(b, 0xFF) << c.width << "x" << c.height << "x" << c.bitsPerPixel;
    }
}

}  // namespace
