/*
 * Composes the normal and hover looks of an image button into two surfaces when it is created. On
 * each state change it paints the matching surface with the white key. Mouse messages drive the
 * state: hover shows frame 1, leave or press shows frame 0, and release shows frame 1 and posts
 * the control notification the parent dialog listens for.
 */
#include "png_button.h"

#include "control_kit.h"

namespace skin {

HWND CPngButton::Create(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle,
                        UINT controlId, int imageId) {
    // The image id travels as the creation parameter.
    HWND window = CreateBase(parent, rect, name, style, exStyle, controlId, reinterpret_cast<void*>(
                                                                                static_cast<INT_PTR>(imageId)));
    controlId_ = controlId;
    imageId_ = imageId;
    width_ = rect.right - rect.left;
    height_ = rect.bottom - rect.top;
    BuildSurfaces();
    tracking_.cbSize = sizeof tracking_;
    tracking_.dwFlags = TME_HOVER | TME_LEAVE;
    tracking_.hwndTrack = window;
    // One millisecond, so WM_MOUSEHOVER follows almost at once after tracking is requested on a
    // mouse move.
    tracking_.dwHoverTime = 1;
    state_ = 0;
    return window;
}

void CPngButton::BuildSurfaces() {
    WindowDc windowDc(hwnd());
    for (Surface& surface : surfaces_) {
        surface.Create(windowDc.get(), width_, height_);
        // Each surface starts as key white, so a missing image leaves both looks fully transparent
        // when painted.
        FillSolid(surface.Dc(), RECT{0, 0, width_, height_}, kKeyWhite);
    }
    CImage strip;
    if (!LoadSkinImage(&strip, imageId_, L"PNG") || !strip.HasBitmap()) return;
    PremultiplyAlpha(strip);
    // Opaque white must survive the white key used when painting.
    ProtectOpaqueWhite(strip);
    for (int frame = 0; frame < 2; ++frame) {
        // Frame n is the slice starting at x = n × width_: for a 72-wide button, frame 1 starts at
        // x 72.
        strip.AlphaBlend(surfaces_[frame].Dc(), 0, 0, width_, height_, frame * width_, 0, width_, height_, 255);
    }
}

void CPngButton::Paint() { BlitKeyed(hwnd(), surfaces_[state_].Dc(), width_, height_); }

void CPngButton::Show(int state) {
    state_ = state;
    Paint();
}

bool CPngButton::OnControlMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_MOUSEMOVE:
        ShowHandCursor();
        // Hover reporting stops after each hover message: ask again.
        TrackMouseEvent(&tracking_);
        return true;
    case WM_MOUSEHOVER:
        Show(1);
        return true;
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
        Show(0);
        return true;
    case WM_LBUTTONUP:
        Show(1);
        PostControlNotification(hwnd(), controlId_);
        return true;
    default:
        return false;
    }
}

}  // namespace skin
