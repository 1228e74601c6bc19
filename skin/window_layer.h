#pragma once
// Our own small window layer: a control base whose window class superclasses
// "STATIC", and a dialog base for empty templates. Each binds its C++ object
// to the window at the window's very first message, so the object sees
// WM_CREATE (controls) and WM_INITDIALOG (dialogs) and everything after.
//
// A derived class overrides OnMessage: it returns true when it handled the
// message and sets `result`; false hands the message on (to "STATIC" for a
// control, to the system's dialog processing for a dialog).

#include <windows.h>

namespace skin {

// The module instance every window is created with; set once at start-up.
void SetModuleInstance(HINSTANCE instance);
HINSTANCE ModuleInstance();

class ControlWindow {
public:
    // WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS
    static constexpr DWORD kDefaultStyle = 0x56000000;

    ControlWindow() = default;
    virtual ~ControlWindow();
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    // Creates the child window (a style of 0 means kDefaultStyle); `param` is
    // the creation parameter. Returns the window, or null.
    HWND CreateBase(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle, UINT controlId,
                    void* param);
    HWND hwnd() const { return hwnd_; }

protected:
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

class Dialog {
public:
    explicit Dialog(int templateId) : templateId_(templateId) {}
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog modally; returns its end code, or -1 when it cannot start.
    INT_PTR ShowModal(HWND owner);
    // Creates the dialog modelessly; null when it cannot be created.
    HWND CreateModeless(HWND owner);
    HWND hwnd() const { return hwnd_; }

protected:
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    void End(INT_PTR code) { EndDialog(hwnd_, code); }

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    int templateId_;
    HWND hwnd_ = nullptr;
};

// Where a dialog procedure's result goes: WM_INITDIALOG and the
// WM_CTLCOLOR... messages return it directly, everything else through
// DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message);

}  // namespace skin
