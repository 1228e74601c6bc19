/*
 * Shared GDI helpers: the skin font, and the two ways a composed look is copied onto a control's
 * window.
 */
#include "control_kit.h"

namespace skin {

HFONT CreateSkinFont(int characterHeight) {
    // The negative height asks GDI for character height rather than cell height.
    return CreateFontW(-characterHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"微软雅黑");
}

void BlitKeyed(HWND window, HDC look, int width, int height) {
    WindowDc windowDc(window);
    TransparentBlt(windowDc.get(), 0, 0, width, height, look, 0, 0, width, height, kKeyWhite);
}

void BlitOpaque(HWND window, HDC look, int width, int height) {
    WindowDc windowDc(window);
    BitBlt(windowDc.get(), 0, 0, width, height, look, 0, 0, SRCCOPY);
}

}  // namespace skin
