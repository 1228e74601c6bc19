/*
 * Gives the small dialogs their 300×150 panel: placement over the parent, cut corners, a
 * background surface composed from the panel image, erasing from that surface, and dragging by the
 * background.
 */
#include "popup_dialog.h"

#include "window_plumbing.h"

namespace skin {

namespace {
constexpr int kPanelImage = 215;
constexpr int kPanelWidth = 300;
constexpr int kPanelHeight = 150;
// Cuts the corners diagonally, two pixels at the top and three at the bottom.
const POINT kPanelPolygon[8] = {{0, 2}, {2, 0}, {298, 0}, {300, 2}, {300, 147}, {297, 150}, {3, 150}, {0, 147}};
}  // namespace

void PopupDialog::InitialisePanel() {
    MoveWindow(hwnd(), 0, 0, kPanelWidth, kPanelHeight, TRUE);
    CenterOverWindow(hwnd(), GetParent(hwnd()));
    SetWindowPolygon(hwnd(), kPanelPolygon);

    CImage panel;
    LoadSkinImage(&panel, kPanelImage, L"PNG");
    // Falls back to 300×150 when the image did not load; the surface is then left uncomposed.
    width_ = panel.HasBitmap() ? panel.Width() : kPanelWidth;
    height_ = panel.HasBitmap() ? panel.Height() : kPanelHeight;
    HDC windowDc = GetDC(hwnd());
    background_.Create(windowDc, width_, height_);
    ReleaseDC(hwnd(), windowDc);
    SetBkMode(background_.Dc(), TRANSPARENT);
    // Straight alpha over the all-black new surface leaves the image's own
    // colours, rounded corners included.
    panel.AlphaBlend(background_.Dc(), 0, 0, width_, height_, 0, 0, width_, height_, 255);
}

bool PopupDialog::HandleShellMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_ERASEBKGND:
        // Returning 1 tells the system the background is erased, so no class brush overpaints the
        // panel.
        BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, width_, height_, background_.Dc(), 0, 0, SRCCOPY);
        result = 1;
        return true;
    case WM_LBUTTONDOWN:
        StartDrag(hwnd(), lParam);
        // Returns false after starting the drag, so the message still counts as unhandled.
        return false;
    default:
        return false;
    }
}

}  // namespace skin
