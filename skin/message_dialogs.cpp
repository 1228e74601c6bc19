/*
 * Two skinned modal dialogs built on the PopupDialog shell: a message with one or two buttons, and
 * the question whether to cancel the installation. Each builds its controls in WM_INITDIALOG,
 * after InitialisePanel has sized, shaped and painted the panel. A button press is recognised as
 * WM_LBUTTONUP with wParam 0 and the button's control id in lParam, and it ends the dialog with
 * that button's result. Every other message goes to HandleShellMessage. The message dialog also
 * tags its window with kMessageDialogMarker.
 */
#include "message_dialogs.h"

#include "control_kit.h"
#include "program_start.h"
#include "window_plumbing.h"

namespace skin {

// Set on every CCommonDlg window at the end of its Initialise through SetWindowMarker.
const wchar_t kMessageDialogMarker[] = L"{9EFEECC8-5439-45FA-8698-C0943B25E6E0}";

namespace {

constexpr int kCommonTemplate = 132;
constexpr int kQuitTemplate = 100;
constexpr int kTextId = 1001;
constexpr COLORREF kTextGreen = RGB(13, 150, 13);
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY;

// A null text is copied as an empty string. The block comes from the process heap and is released
// by the destructor with HeapFree. When allocation fails the result is null, and Initialise then
// shows empty text.
wchar_t* CopyOf(const wchar_t* text) {
    size_t length = lstrlenW(text != nullptr ? text : L"");
    auto* copy = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, (length + 1) * sizeof(wchar_t)));
    if (copy != nullptr) lstrcpyW(copy, text != nullptr ? text : L"");
    return copy;
}

// A control notification: wParam 0, lParam the control id.
bool IsNotification(UINT message, WPARAM wParam) { return message == WM_LBUTTONUP && wParam == 0; }

}  // namespace

// ---- CCommonDlg ---------------------------------------------------------------

CCommonDlg::CCommonDlg(const wchar_t* text, int mode) : PopupDialog(kCommonTemplate), text_(CopyOf(text)), mode_(mode) {}

CCommonDlg::~CCommonDlg() {
    if (text_ != nullptr) HeapFree(GetProcessHeap(), 0, text_);
    if (textFont_ != nullptr) DeleteObject(textFont_);
}

void CCommonDlg::Initialise() {
    InitialisePanel();
    // A 240×65 static box at (30, 25) with centred lines and id kTextId. Its font is set only
    // after the font has been created below.
    textWindow_ = CreateWindowExW(0, L"STATIC", text_ != nullptr ? text_ : L"", WS_CHILD | WS_VISIBLE | SS_CENTER, 30,
                                  25, 240, 65, hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTextId)),
                                  ModuleInstance(), nullptr);
    // In yes/no mode, two 72-wide buttons sit at x 70 and 160. Any other mode gets a single button
    // at x 114, centred because 114 + 36 = 150, half the 300-wide panel.
    if (mode_ == kYesNo) {
        firstButton_.Create(hwnd(), RECT{70, 100, 142, 126}, L"continue", kButtonStyle, 0, 1, 228);
        secondButton_.Create(hwnd(), RECT{160, 100, 232, 126}, L"quit", kButtonStyle, 0, 2, 229);
    } else {
        firstButton_.Create(hwnd(), RECT{114, 100, 186, 126}, L"continue", kButtonStyle, 0, 1, 230);
    }
    // Kept in textFont_ until the destructor, because WM_SETFONT lets the static control use the
    // font without owning it.
    textFont_ = CreateSkinFont(14);
    SendMessageW(textWindow_, WM_SETFONT, reinterpret_cast<WPARAM>(textFont_), TRUE);
    SetWindowMarker(hwnd(), kMessageDialogMarker);
}

bool CCommonDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_INITDIALOG:
        Initialise();
        result = 1;
        return true;
    // A transparent text background and a null brush let the composed panel show through every
    // static control. Only the message text is turned green.
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        if (reinterpret_cast<HWND>(lParam) == textWindow_) SetTextColor(dc, kTextGreen);
        result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return true;
    }
    case WM_LBUTTONUP:
        // Ids 1 and 2 are the control ids given to the buttons in Initialise. In single-button
        // mode only id 1 exists, so the dialog always ends with kYes.
        if (IsNotification(message, wParam) && lParam == 1) End(kYes);
        if (IsNotification(message, wParam) && lParam == 2) End(kNo);
        result = 0;
        return true;
    default:
        return HandleShellMessage(message, wParam, lParam, result);
    }
}

// ---- CQuitDlg -----------------------------------------------------------------

CQuitDlg::CQuitDlg() : PopupDialog(kQuitTemplate) {}

void CQuitDlg::Initialise() {
    InitialisePanel();
    // The question is drawn straight onto the background surface, so it appears whenever
    // WM_ERASEBKGND copies that surface.
    GdiObject font(CreateSkinFont(14));
    HGDIOBJ previous = SelectObject(background(), font.get());
    SetTextColor(background(), kTextGreen);
    const wchar_t kQuestion[] = L"您确定取消安装星帆吗？";
    TextOutW(background(), 70, 40, kQuestion, lstrlenW(kQuestion));
    // The previous font is selected back before `font` leaves scope, so the surface is not left
    // holding it.
    SelectObject(background(), previous);
    continueButton_.Create(hwnd(), RECT{70, 80, 142, 106}, L"continue", kButtonStyle, 0, 1, 217);
    quitButton_.Create(hwnd(), RECT{160, 80, 232, 106}, L"quit", kButtonStyle, 0, 2, 216);
}

bool CQuitDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_INITDIALOG:
        Initialise();
        result = 1;
        return true;
    case WM_LBUTTONUP:
        if (IsNotification(message, wParam) && lParam == 1) End(kContinue);
        // The cancellation is reported before End, so a caller that receives kQuit finds it
        // already reported.
        if (IsNotification(message, wParam) && lParam == 2) {
            ReportInstallCancel();
            End(kQuit);
        }
        result = 0;
        return true;
    default:
        return HandleShellMessage(message, wParam, lParam, result);
    }
}

}  // namespace skin
