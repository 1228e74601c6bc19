/*
 * Builds a two-state check box from two prepared surfaces, one per state. Create sizes the control
 * and draws both frames once. Paint copies the frame for the current state. A left-button release
 * toggles the state, repaints and posts the notification to the parent.
 */
#include "check_button.h"

#include "control_kit.h"

namespace skin {

namespace {
constexpr int kCheckStrip = 208;
constexpr int kBoxSize = 13;
constexpr int kLabelX = 17;
}  // namespace

CCheckButton::CCheckButton() : CCheckButtonBase(Look{kKeyWhite, 1, false, RGB(0, 0, 0), true}) {}

CCheckButton2::CCheckButton2() : CCheckButtonBase(Look{RGB(17, 30, 38), 3, true, RGB(240, 240, 240), false}) {}

HWND CCheckButtonBase::Create(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle,
                              UINT controlId, const wchar_t* label) {
    HWND window = CreateBase(parent, rect, name, style, exStyle, controlId, const_cast<wchar_t*>(label));
    SetGeometry(controlId, rect.right - rect.left, rect.bottom - rect.top);
    BuildSurfaces(label);
    // A new box starts checked, so the owner reads 1 until the first click.
    checked = 1;
    return window;
}

void CCheckButtonBase::SetGeometry(UINT controlId, int width, int height) {
    controlId_ = controlId;
    width_ = width;
    height_ = height;
}

void CCheckButtonBase::BuildSurfaces(const wchar_t* label) {
    WindowDc windowDc(hwnd());
    for (Surface& surface : surfaces_) {
        surface.Create(windowDc.get(), width_, height_);
        FillSolid(surface.Dc(), RECT{0, 0, width_, height_}, look_.fill);
    }
    CImage strip;
    LoadSkinImage(&strip, kCheckStrip, L"PNG");
    GdiObject font(CreateSkinFont(12));
    for (int frame = 0; frame < 2; ++frame) {
        HDC dc = surfaces_[frame].Dc();
        // Frame 0 takes the strip's leftmost 13-pixel box and frame 1 the next one at x = 13;
        // Paint shows frame 1 when checked.
        strip.AlphaBlend(dc, 0, look_.boxTop, kBoxSize, kBoxSize, frame * kBoxSize, 0, kBoxSize, kBoxSize, 255);
        HGDIOBJ previous = SelectObject(dc, font.get());
        if (look_.transparentText) SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, look_.textColour);
        TextOutW(dc, kLabelX, 0, label, lstrlenW(label));
        // The previous font is selected back before the font object is deleted at the end of the
        // function.
        SelectObject(dc, previous);
    }
}

void CCheckButtonBase::Paint() {
    HDC look = surfaces_[checked != 0 ? 1 : 0].Dc();
    if (look_.keyed) {
        BlitKeyed(hwnd(), look, width_, height_);
    } else {
        BlitOpaque(hwnd(), look, width_, height_);
    }
}

bool CCheckButtonBase::OnControlMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_MOUSEMOVE:
        ShowHandCursor();
        return true;
    case WM_LBUTTONUP:
        // Toggles 1 to 0 and 0 to 1; the repaint comes before the post, so the box already shows
        // its new state when the parent handles the notification.
        checked = 1 - (checked % 2);
        Paint();
        PostControlNotification(hwnd(), controlId_);
        return true;
    default:
        return false;
    }
}

}  // namespace skin
