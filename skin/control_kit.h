#pragma once
// Small pieces every control and dialog builder uses.

#include <windows.h>

namespace skin {

// The single way a control reports a click: posted (not sent) to its parent
// after the control has redrawn itself, wParam 0, lParam = the control id.
inline void PostControlNotification(HWND control, UINT controlId) {
    PostMessageA(GetParent(control), WM_LBUTTONUP, 0, static_cast<LPARAM>(controlId));
}

// "微软雅黑" at a character height in pixels; the caller deletes it.
HFONT CreateSkinFont(int characterHeight);

// Owns a GDI object; deletes it when it goes.
class GdiObject {
public:
    explicit GdiObject(HGDIOBJ object = nullptr) : object_(object) {}
    ~GdiObject() { Reset(nullptr); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    void Reset(HGDIOBJ object) {
        if (object_ != nullptr) DeleteObject(object_);
        object_ = object;
    }
    HGDIOBJ get() const { return object_; }

private:
    HGDIOBJ object_;
};

// The window's device context for the lifetime of the object.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() { ReleaseDC(window_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint/EndPaint around a WM_PAINT handler.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window) { BeginPaint(window, &paint_); }
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    HWND window_;
    PAINTSTRUCT paint_;
};

constexpr COLORREF kKeyWhite = RGB(255, 255, 255);

// Copies a composed look onto the control's window: keyed on white (the
// parent shows through white pixels), or opaque.
void BlitKeyed(HWND window, HDC look, int width, int height);
void BlitOpaque(HWND window, HDC look, int width, int height);

}  // namespace skin
