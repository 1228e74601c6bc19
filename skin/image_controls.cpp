/*
 * Pre-composes each picture control into an off-screen surface once and copies it to the window on
 * every paint. CNormalImage is drawn over white that is then keyed out. CAlphaImage is drawn over
 * the slice of page background it covers. CPercentStatic redraws the number over that slice on
 * each SetPercent. RectInParent gives the control's position in its parent, which these controls
 * use to find their slice of background.
 */
#include "image_controls.h"

#include <cwchar>

#include "control_kit.h"
#include "plumbing_rules.h"

namespace skin {

namespace {
constexpr int kPageBackground = 201;
const wchar_t kSolidBackgroundMarker[] = L"237237237";
constexpr COLORREF kSolidGrey = RGB(237, 237, 237);
constexpr COLORREF kPercentColour = RGB(200, 225, 200);
}  // namespace

RECT RectInParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    HWND parent = GetParent(control);
    // RECT's left/top and right/bottom pairs have POINT layout, so each corner is converted in
    // place.
    ScreenToClient(parent, reinterpret_cast<POINT*>(&rect.left));
    ScreenToClient(parent, reinterpret_cast<POINT*>(&rect.right));
    return rect;
}

// ---- CNormalImage -------------------------------------------------------------

void CNormalImage::SetImage(int imageId, int width, int height) {
    imageId_ = imageId;
    width_ = width;
    height_ = height;
}

void CNormalImage::BuildSurface() {
    WindowDc windowDc(hwnd());
    surface_.Create(windowDc.get(), width_, height_);
    // Transparent parts of the picture stay white and are keyed out by Paint, letting the parent
    // show through; SetImage must be called first to size the surface.
    FillSolid(surface_.Dc(), RECT{0, 0, width_, height_}, kKeyWhite);
    CImage picture;
    if (LoadSkinImage(&picture, imageId_, L"PNG") && picture.HasBitmap()) {
        picture.AlphaBlend(surface_.Dc(), 0, 0, width_, height_, 0, 0, width_, height_, 255);
    }
}

void CNormalImage::Paint() { BlitKeyed(hwnd(), surface_.Dc(), width_, height_); }

// ---- CAlphaImage --------------------------------------------------------------

HWND CAlphaImage::Create(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle,
                         UINT controlId, int imageId) {
    HWND window = CreateBase(parent, rect, name, style, exStyle, controlId,
                             reinterpret_cast<void*>(static_cast<INT_PTR>(imageId)));
    solidBackground_ = name != nullptr && wcscmp(name, kSolidBackgroundMarker) == 0;
    imageId_ = imageId;
    width_ = rect.right - rect.left;
    height_ = rect.bottom - rect.top;
    // Built after the window exists, because RectInParent and the window DC both need the handle.
    BuildSurfaces();
    return window;
}

void CAlphaImage::BuildSurfaces() {
    RECT at = RectInParent(hwnd());
    WindowDc windowDc(hwnd());
    surface_.Create(windowDc.get(), width_, height_);
    if (solidBackground_) {
        FillSolid(surface_.Dc(), RECT{0, 0, width_, height_}, kSolidGrey);
    } else if (LoadSkinImage(&background_, kPageBackground, L"PNG")) {
        // The pages paint image 201 unscaled at their origin: this is exactly
        // what lies under the control.
        background_.BitBlt(surface_.Dc(), 0, 0, width_, height_, at.left, at.top);
    }
    if (LoadSkinImage(&picture_, imageId_, L"PNG") && picture_.HasBitmap()) {
        PremultiplyAlpha(picture_);
        picture_.AlphaBlend(surface_.Dc(), 0, 0, width_, height_, 0, 0, width_, height_, 255);
    }
}

void CAlphaImage::Paint() { BlitOpaque(hwnd(), surface_.Dc(), width_, height_); }

// ---- CPercentStatic -----------------------------------------------------------

CPercentStatic::~CPercentStatic() {
    // The font stays selected for the control's life; the surface goes first.
    surface_.Reset();
    if (font_ != nullptr) DeleteObject(font_);
}

void CPercentStatic::BuildOnCreate() {
    RECT client;
    GetClientRect(hwnd(), &client);
    // The client rectangle's origin is 0,0, so its right and bottom are the width and height.
    width_ = client.right;
    height_ = client.bottom;
    position_ = RectInParent(hwnd());
    WindowDc windowDc(hwnd());
    surface_.Create(windowDc.get(), width_, height_);
    LoadSkinImage(&background_, kPageBackground, L"PNG");
    font_ = CreateSkinFont(30);
    SelectObject(surface_.Dc(), font_);
    SetBkMode(surface_.Dc(), TRANSPARENT);
    SetTextColor(surface_.Dc(), kPercentColour);
}

void CPercentStatic::SetPercent(int value) {
    wchar_t text[16];
    int length = _snwprintf(text, 16, L"%d", value);
    // text_ holds seven characters and a terminator: 100 gives "100" (3) and is drawn, while
    // -2147483648 gives 11 characters and is refused, leaving the previous number shown.
    if (length < 0 || length > 7) return;
    wcscpy(text_, text);
    // Restoring the background slice first erases the previous digits before the new ones are
    // drawn transparently.
    background_.BitBlt(surface_.Dc(), 0, 0, width_, height_, position_.left, position_.top);
    TextOutW(surface_.Dc(), PercentTextX(value), 0, text_, length);
    Paint();
}

void CPercentStatic::Paint() { BlitOpaque(hwnd(), surface_.Dc(), width_, height_); }

bool CPercentStatic::OnControlMessage(UINT message, WPARAM, LPARAM, LRESULT&) {
    // Builds on WM_CREATE, when the window and its position exist.
    if (message == WM_CREATE) BuildOnCreate();
    return false;  // "STATIC" finishes its own creation
}

}  // namespace skin
