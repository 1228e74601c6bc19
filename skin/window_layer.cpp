#include "window_layer.h"

namespace skin {

namespace {

HINSTANCE g_instance = nullptr;

// The object whose window this thread is creating right now: the window's
// first message binds it, long before CreateWindowExW or the dialog
// functions return.
thread_local ControlWindow* t_creatingControl = nullptr;
thread_local Dialog* t_creatingDialog = nullptr;

// The object bound to the window; at the window's first message, the object
// this thread is creating becomes bound to it.
template <typename T>
T* BoundObject(HWND hwnd, int slot, T*& creating) {
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, slot));
    if (self != nullptr || creating == nullptr) return self;
    self = creating;
    creating = nullptr;
    SetWindowLongPtrW(hwnd, slot, reinterpret_cast<LONG_PTR>(self));
    return self;
}

const wchar_t kControlClass[] = L"MVSkinControl";
WNDPROC g_staticProc = nullptr;

// One superclass of "STATIC" for every control class: same class data, our
// window procedure in front. Registered once, on the first creation on any
// interface thread (a function-local static is initialised exactly once).
bool RegisterControlClassOnce(WNDPROC windowProc) {
    WNDCLASSEXW info = {};
    info.cbSize = sizeof info;
    if (!GetClassInfoExW(nullptr, L"STATIC", &info)) return false;
    g_staticProc = info.lpfnWndProc;
    info.lpfnWndProc = windowProc;
    info.hInstance = ModuleInstance();
    info.lpszClassName = kControlClass;
    info.style &= ~CS_GLOBALCLASS;
    return RegisterClassExW(&info) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool RegisterControlClass(WNDPROC windowProc) {
    static const bool registered = RegisterControlClassOnce(windowProc);
    return registered;
}

}  // namespace

void SetModuleInstance(HINSTANCE instance) { g_instance = instance; }

HINSTANCE ModuleInstance() { return g_instance != nullptr ? g_instance : GetModuleHandleW(nullptr); }

bool ReturnsResultDirectly(UINT message) {
    return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

// ---- controls -----------------------------------------------------------------

ControlWindow::~ControlWindow() {
    if (hwnd_ == nullptr) return;
    // Stop dispatching to this object first, then let the window go.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

HWND ControlWindow::CreateBase(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle,
                               UINT controlId, void* param) {
    if (!RegisterControlClass(WindowProc)) return nullptr;
    t_creatingControl = this;
    HWND created = CreateWindowExW(exStyle, kControlClass, name, style != 0 ? style : kDefaultStyle, rect.left,
                                   rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId)), ModuleInstance(), param);
    t_creatingControl = nullptr;
    return created;
}

LRESULT CALLBACK ControlWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlWindow* self = BoundObject(hwnd, GWLP_USERDATA, t_creatingControl);
    if (self == nullptr) return CallWindowProcW(g_staticProc, hwnd, message, wParam, lParam);
    self->hwnd_ = hwnd;
    return self->Dispatch(message, wParam, lParam);
}

LRESULT ControlWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = hwnd_;
    LRESULT result = 0;
    if (OnMessage(message, wParam, lParam, result)) return result;
    result = CallWindowProcW(g_staticProc, hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
    }
    return result;
}

// ---- dialogs ------------------------------------------------------------------

Dialog::~Dialog() {
    if (hwnd_ == nullptr) return;
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    DestroyWindow(hwnd_);
}

INT_PTR Dialog::ShowModal(HWND owner) {
    t_creatingDialog = this;
    INT_PTR code = DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(templateId_), owner, DialogProc, 0);
    t_creatingDialog = nullptr;
    return code;
}

HWND Dialog::CreateModeless(HWND owner) {
    t_creatingDialog = this;
    HWND created = CreateDialogParamW(ModuleInstance(), MAKEINTRESOURCEW(templateId_), owner, DialogProc, 0);
    t_creatingDialog = nullptr;
    return created;
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* self = BoundObject(hwnd, DWLP_USER, t_creatingDialog);
    if (self == nullptr) return FALSE;
    self->hwnd_ = hwnd;
    return self->Dispatch(message, wParam, lParam);
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = hwnd_;
    LRESULT result = 0;
    bool handled = OnMessage(message, wParam, lParam, result);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        hwnd_ = nullptr;
    }
    if (!handled) return FALSE;
    if (ReturnsResultDirectly(message)) return static_cast<INT_PTR>(result);
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

}  // namespace skin
