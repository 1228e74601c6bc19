// What painting costs: controls decode and compose their pictures once, when
// they are built; every later paint, hover change or percentage is a blit.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "check_button.h"
#include "image_controls.h"
#include "png_button.h"
#include "skin_image.h"

namespace {

// A hidden 550×400 parent for the controls.
class HiddenPage {
public:
    // A popup without WS_VISIBLE, so it is never shown. It only gives the controls a parent and a
    // message queue.
    HiddenPage() {
        hwnd_ = CreateWindowExW(0, L"STATIC", L"page", WS_POPUP, 0, 0, 550, 400, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    ~HiddenPage() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_;
};

// Converts performance-counter ticks to microseconds. For example, 3000 ticks at 10,000,000 ticks
// per second gives 300 us.
double Microseconds(LARGE_INTEGER start, LARGE_INTEGER end) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Counts CImage decodes while the four controls are built, then runs 200 rounds of hovers,
// repaints and percentage changes. The count must not move during those rounds. The timing is only
// printed.
TEST(SkinPaint, PaintingHoverAndPercentagesDecodeNothing) {
    HiddenPage page;
    ASSERT_NE(page.hwnd(), nullptr);
    // SS_NOTIFY makes the static-based controls receive mouse clicks.
    const DWORD clickable = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    const uint32_t beforeBuild = CImage::DecodeCount();
    skin::CPngButton button;
    button.Create(page.hwnd(), RECT{173, 250, 377, 316}, L"installButton", clickable, 0, 2000, 206);
    skin::CCheckButton check;
    check.Create(page.hwnd(), RECT{30, 330, 200, 346}, L"agree", clickable, 0, 2005, L"label");
    skin::CAlphaImage logo;
    logo.Create(page.hwnd(), RECT{13, 13, 233, 48}, L"LOGO", WS_CHILD | WS_VISIBLE, 0, 0, 202);
    skin::CPercentStatic percent;
    percent.CreateBase(page.hwnd(), RECT{400, 200, 470, 240}, L"percent", WS_CHILD | WS_VISIBLE, 0, 0, nullptr);
    const uint32_t afterBuild = CImage::DecodeCount();
    // 206; 208; 201 and 202; 201.
    EXPECT_EQ(afterBuild - beforeBuild, 5u);

    constexpr int kRounds = 200;
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kRounds; ++i) {
        SendMessageW(button.hwnd(), WM_MOUSEHOVER, 0, 0);
        SendMessageW(button.hwnd(), WM_MOUSELEAVE, 0, 0);
        // InvalidateRect with FALSE skips background erase. UpdateWindow then sends WM_PAINT
        // synchronously, so the paint runs inside the timed loop.
        InvalidateRect(check.hwnd(), nullptr, FALSE);
        UpdateWindow(check.hwnd());
        InvalidateRect(logo.hwnd(), nullptr, FALSE);
        UpdateWindow(logo.hwnd());
        // i % 101 covers every value from 0 to 100, then 0 to 98 again.
        percent.SetPercent(i % 101);
    }
    QueryPerformanceCounter(&end);
    EXPECT_EQ(CImage::DecodeCount(), afterBuild) << "a paint decoded a picture";

    // For the record, not as a limit: one round of paints against building
    // the same controls' pictures once.
    LARGE_INTEGER buildStart, buildEnd;
    QueryPerformanceCounter(&buildStart);
    skin::CPngButton again;
    again.Create(page.hwnd(), RECT{0, 0, 204, 66}, L"again", clickable, 0, 2009, 206);
    QueryPerformanceCounter(&buildEnd);
    // The paint time is averaged over kRounds. The build time is a single measurement.
    std::printf("[ measure  ] one round of 6 paints: %.1f us; building one image button: %.1f us\n",
                Microseconds(start, end) / kRounds, Microseconds(buildStart, buildEnd));
}

// Every pixel of a look, as COLORREF values.
std::vector<COLORREF> Pixels(HDC dc, int width, int height) {
    std::vector<COLORREF> pixels;
    // Row-major order: y outside, x inside. Equal vectors therefore mean pixel-for-pixel equal
    // looks.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
    }
    return pixels;
}

TEST(SkinPaint, MissingImageLeavesAWhiteButtonThatStillReportsClicks) {
    HiddenPage page;
    skin::CPngButton button;
    button.Create(page.hwnd(), RECT{10, 10, 82, 36}, L"PngButton", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 1234, 203);
    for (int state : {0, 1}) {
        // 72×26 is the button rectangle's size (82-10, 36-10). Both state surfaces must be plain
        // white.
        for (COLORREF pixel : Pixels(button.SurfaceDc(state), 72, 26)) ASSERT_EQ(pixel, RGB(255, 255, 255));
    }
    MSG drained;
    // Empties the parent's queue so the check below can only find the message this click produces.
    while (PeekMessageW(&drained, page.hwnd(), 0, 0, PM_REMOVE)) {
    }
    SendMessageW(button.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    MSG notification;
    // The button is expected to post WM_LBUTTONUP to its parent, with wParam 0 and its id 1234 in
    // lParam, and to switch to state 1.
    ASSERT_TRUE(PeekMessageW(&notification, page.hwnd(), WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    EXPECT_EQ(notification.wParam, 0u);
    EXPECT_EQ(notification.lParam, 1234);
    EXPECT_EQ(button.state(), 1);
}

TEST(SkinPaint, ButtonLooksKeyTransparencyOutAndKeepOpaqueWhite) {
    // The OK button's strip: transparent corners, and (the check below finds
    // out) opaque pure white caption pixels.
    CImage strip;
    ASSERT_TRUE(LoadSkinImage(&strip, 230, L"PNG"));
    ASSERT_EQ(strip.BitsPerPixel(), 32);
    HiddenPage page;
    skin::CPngButton button;
    button.Create(page.hwnd(), RECT{0, 0, 72, 26}, L"continue", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 1, 230);
    int transparent = 0, opaqueWhite = 0;
    for (int frame = 0; frame < 2; ++frame) {
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 72; ++x) {
                // Frames sit side by side at 4 bytes per pixel. Frame 1, x 0 starts at byte 288 of
                // row y. p[3] is alpha.
                const uint8_t* p = strip.Bits() + strip.Pitch() * y + 4 * (frame * 72 + x);
                COLORREF composed = GetPixel(button.SurfaceDc(frame), x, y);
                if (p[3] == 0) {
                    ++transparent;
                    EXPECT_EQ(composed, RGB(255, 255, 255)) << x << "," << y;
                } else if (p[3] == 255 && p[0] == 255 && p[1] == 255 && p[2] == 255) {
                    ++opaqueWhite;
                    // Opaque white must come out one step off pure white in blue, so it stays
                    // distinct from the white that transparent pixels become.
                    EXPECT_EQ(composed, RGB(255, 255, 254)) << x << "," << y;
                }
            }
        }
    }
    // Both counts must be nonzero, or the pixel checks above checked nothing.
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaqueWhite, 0) << "the strip has no opaque white to protect";
}

}  // namespace
