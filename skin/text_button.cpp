/*
 * Draws the fixed caption once, at creation, onto a surface filled with kKeyWhite; every paint
 * only hands that surface to BlitKeyed. Mouse movement shows a hand cursor, press and release
 * repaint, and release posts the control id as a notification.
 */
#include "text_button.h"

#include "control_kit.h"

namespace skin {

namespace {
const wchar_t kCaption[] = L"许可协议";
constexpr COLORREF kLinkGreen = RGB(90, 160, 90);
}  // namespace

HWND CTextButton::Create(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle,
                         UINT controlId, void* param) {
    HWND window = CreateBase(parent, rect, name, style, exStyle, controlId, param);
    controlId_ = controlId;
    width_ = rect.right - rect.left;
    height_ = rect.bottom - rect.top;
    WindowDc windowDc(window);
    surface_.Create(windowDc.get(), width_, height_);
    FillSolid(surface_.Dc(), RECT{0, 0, width_, height_}, kKeyWhite);
    GdiObject font(CreateSkinFont(12));
    HGDIOBJ previous = SelectObject(surface_.Dc(), font.get());
    SetTextColor(surface_.Dc(), kLinkGreen);
    TextOutW(surface_.Dc(), 0, 0, kCaption, lstrlenW(kCaption));
    // Puts the previous font back before `font` goes out of scope, so the font is never released
    // while it is still selected into the surface.
    SelectObject(surface_.Dc(), previous);
    return window;
}

void CTextButton::Paint() { BlitKeyed(hwnd(), surface_.Dc(), width_, height_); }

bool CTextButton::OnControlMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_MOUSEMOVE:
        ShowHandCursor();
        return true;
    case WM_LBUTTONDOWN:
        Paint();
        return true;
    case WM_LBUTTONUP:
        Paint();
        PostControlNotification(hwnd(), controlId_);
        return true;
    // Hover and leave are swallowed here instead of going on to "STATIC"; like every handled case,
    // they return 0.
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE:
        return true;
    default:
        return false;
    }
}

}  // namespace skin
