// skin_probe.exe: runs the skin's dialogs and controls for the tests that
// drive them with real input under a display.
//
//   skin_probe common MODE TEXT   CCommonDlg; the exit code is its result
//   skin_probe quit               CQuitDlg; the exit code is its result
//   skin_probe controls           a 550×400 page with every control kind
//   skin_probe broadcaster        a main window that takes progress subscriptions
//   skin_probe subscriber FILE    subscribes to the broadcaster, counts posts
//
// "\n" in TEXT stands for a line break.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

#include "check_button.h"
#include "image_controls.h"
#include "message_dialogs.h"
#include "png_button.h"
#include "text_button.h"
#include "window_layer.h"
#include "window_plumbing.h"

namespace {

// The broadcaster window carries this marker through SetWindowMarker. The subscriber process finds
// the window by the same string through FindWindowByProp.
const wchar_t kMainMarker[] = L"{C1C34E82-35D5-4AE9-B1E5-5CBA8903B15E}";
constexpr UINT kMessageBroadcast = WM_APP + 1;  // wParam: broadcast 0..wParam
// The dialog template shared by ControlsPage and Broadcaster.
constexpr int kPageTemplate = 131;

// Rewrites the text in place. Each two-character "\n" becomes one line break, so the output never
// outruns the input. For example, "a\nb" becomes 'a', a line break, 'b'. Any other backslash is
// kept.
void Unescape(wchar_t* text) {
    wchar_t* out = text;
    for (const wchar_t* in = text; *in != 0; ++in) {
        if (in[0] == L'\\' && in[1] == L'n') {
            *out++ = L'\n';
            ++in;
        } else {
            *out++ = *in;
        }
    }
    *out = 0;
}

// A page with the background image and one control of each kind, for
// screenshots and for the drag and click checks.
class ControlsPage : public skin::Dialog {
public:
    ControlsPage() : Dialog(kPageTemplate) {}

protected:
    // Returning true means the message is handled and result is returned; false leaves it to
    // default handling.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_INITDIALOG:
            Initialise();
            result = 1;
            return true;
        case WM_ERASEBKGND:
            // Paints the 550×400 background from its top-left corner, matching the size Initialise
            // gives the window. Setting result to 1 reports the background as erased.
            background_.BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, 550, 400, 0, 0);
            result = 1;
            return true;
        case WM_LBUTTONDOWN:
            // Starts the drag but still returns false, so default handling of the click goes on.
            skin::StartDrag(hwnd(), lParam);
            return false;
        case WM_LBUTTONUP:
            // Only with wParam 0 is lParam read as a control id. The title then shows that id and
            // the check box state for the tests to read, and 2002, the id of close_, ends the
            // dialog with 0.
            if (wParam == 0) {
                wchar_t title[64];
                _snwprintf(title, 64, L"clicked %d checked %d", static_cast<int>(lParam), check_.checked);
                SetWindowTextW(hwnd(), title);
                if (lParam == 2002) End(0);
            }
            result = 0;
            return true;
        default:
            return false;
        }
    }

private:
    // The window is sized to 550×400 before centring, so the centring uses the final size.
    void Initialise() {
        MoveWindow(hwnd(), 0, 0, 550, 400, TRUE);
        skin::CenterOverWindow(hwnd(), nullptr);
        SetWindowTextW(hwnd(), L"skin controls");
        LoadSkinImage(&background_, 201, L"PNG");
        // Clickable controls get SS_NOTIFY, which makes static-based controls report clicks.
        // Picture controls have id 0.
        const DWORD clickable = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        const DWORD picture = WS_CHILD | WS_VISIBLE;
        logo_.Create(hwnd(), RECT{13, 13, 233, 48}, L"LOGO", picture, 0, 0, 202);
        notice_.Create(hwnd(), RECT{155, 97, 395, 170}, L"NOTICE", picture, 0, 0, 227);
        grey_.Create(hwnd(), RECT{400, 97, 530, 170}, L"237237237", picture, 0, 0, 227);
        close_.Create(hwnd(), RECT{510, 10, 540, 30}, L"closeButton", clickable, 0, 2002, 205);
        minimise_.Create(hwnd(), RECT{480, 10, 510, 30}, L"minisizeButton", clickable, 0, 2001, 207);
        install_.Create(hwnd(), RECT{173, 250, 377, 316}, L"installButton", clickable, 0, 2000, 206);
        link_.Create(hwnd(), RECT{30, 350, 110, 370}, L"protocol", clickable, 0, 2004, nullptr);
        check_.Create(hwnd(), RECT{30, 330, 200, 346}, L"agree", clickable, 0, 2005, L"我已阅读并同意");
        progressEnd_.CreateBase(hwnd(), RECT{519, 341, 524, 354}, L"progress", picture, 0, 0, nullptr);
        progressEnd_.SetImage(220, 5, 13);
        progressEnd_.BuildSurface();
        percent_.CreateBase(hwnd(), RECT{400, 200, 470, 240}, L"percent", picture, 0, 0, nullptr);
        percent_.SetPercent(42);
    }

    CImage background_;
    skin::CAlphaImage logo_, notice_, grey_;
    skin::CPngButton close_, minimise_, install_;
    skin::CTextButton link_;
    skin::CCheckButton check_;
    skin::CNormalImage progressEnd_;
    skin::CPercentStatic percent_;
};

// The installer's main window as far as progress subscriptions go.
class Broadcaster : public skin::Dialog {
public:
    Broadcaster() : Dialog(kPageTemplate) {}

protected:
    // result is preset to 0, so the subscription and broadcast cases return 0.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        result = 0;
        switch (message) {
        case WM_INITDIALOG:
            SetWindowTextW(hwnd(), L"broadcaster");
            skin::SetWindowMarker(hwnd(), kMainMarker);
            result = 1;
            return true;
        case skin::kMessageSubscribe:
            // wParam carries the subscriber's window handle.
            skin::SubscribeProgress(reinterpret_cast<HWND>(wParam));
            return true;
        case skin::kMessageUnsubscribe:
            skin::UnsubscribeProgress(reinterpret_cast<HWND>(wParam));
            return true;
        case kMessageBroadcast:
            // Posts the values 0 through wParam inclusive and then -100. For wParam 100 that is
            // 102 posts.
            for (int value = 0; value <= static_cast<int>(wParam); ++value) skin::BroadcastProgress(value);
            skin::BroadcastProgress(-100);
            return true;
        case WM_CLOSE:
            // Ends RunBroadcaster's message loop rather than letting the dialog close itself.
            PostQuitMessage(0);
            return true;
        default:
            return false;
        }
    }
};

// Returns 3 when the modeless window cannot be made; otherwise it pumps messages until WM_QUIT.
int RunBroadcaster() {
    Broadcaster window;
    if (window.CreateModeless(nullptr) == nullptr) return 3;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

// Counts the progress posts that reach a hidden window within `ms`.
int CountProgress(HWND window, DWORD ms, int* last) {
    int count = 0;
    DWORD end = GetTickCount() + ms;
    // Comparing the signed difference, rather than the raw tick values, keeps the deadline right
    // when GetTickCount wraps around.
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG message;
        // Drains only this window's queue. Each progress post is counted and its wParam kept, so
        // *last ends as the final value received.
        while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
            if (message.message == skin::kMessageProgress) {
                ++count;
                *last = static_cast<int>(message.wParam);
            }
        }
        Sleep(10);
    }
    return count;
}

// Waits up to 100 tries of 100 ms for the broadcaster and returns 3 if it never appears. It then
// subscribes twice and unsubscribes twice, counting the posts after each broadcast. The counts go
// to the result file; the exit code is 4 if that file cannot be opened.
int RunSubscriber(const wchar_t* resultFile) {
    HWND main = nullptr;
    for (int attempt = 0; attempt < 100 && main == nullptr; ++attempt) {
        main = skin::FindWindowByProp(kMainMarker);
        if (main == nullptr) Sleep(100);
    }
    if (main == nullptr) return 3;
    // A 1×1 popup that is never shown. It serves only as the target window that CountProgress
    // pumps.
    HWND window = CreateWindowExW(0, L"STATIC", L"subscriber", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    int last = 0;
    SendMessageW(main, skin::kMessageSubscribe, reinterpret_cast<WPARAM>(window), 0);
    SendMessageW(main, skin::kMessageSubscribe, reinterpret_cast<WPARAM>(window), 0);
    SendMessageW(main, kMessageBroadcast, 100, 0);
    int subscribed = CountProgress(window, 1500, &last);
    // Saved now because the second count overwrites last.
    int lastSubscribed = last;
    SendMessageW(main, skin::kMessageUnsubscribe, reinterpret_cast<WPARAM>(window), 0);
    SendMessageW(main, skin::kMessageUnsubscribe, reinterpret_cast<WPARAM>(window), 0);
    SendMessageW(main, kMessageBroadcast, 100, 0);
    int unsubscribed = CountProgress(window, 1000, &last);
    FILE* out = _wfopen(resultFile, L"w");
    if (out == nullptr) return 4;
    std::fprintf(out, "subscribed=%d\nlast=%d\nunsubscribed=%d\n", subscribed, lastSubscribed, unsubscribed);
    std::fclose(out);
    return 0;
}

}  // namespace

// Exits with 100 on a missing or unknown mode, or when a mode has the wrong number of arguments.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    skin::SetModuleInstance(instance);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) return 100;
    const wchar_t* mode = argv[1];
    if (wcscmp(mode, L"common") == 0 && argc == 4) {
        Unescape(argv[3]);
        // TEXT is unescaped before the dialog is built. _wtoi turns a MODE that is not a number
        // into 0.
        skin::CCommonDlg dialog(argv[3], _wtoi(argv[2]));
        return static_cast<int>(dialog.ShowModal(GetActiveWindow()));
    }
    if (wcscmp(mode, L"quit") == 0) {
        skin::CQuitDlg dialog;
        return static_cast<int>(dialog.ShowModal(GetActiveWindow()));
    }
    if (wcscmp(mode, L"controls") == 0) {
        ControlsPage page;
        return static_cast<int>(page.ShowModal(nullptr));
    }
    if (wcscmp(mode, L"broadcaster") == 0) return RunBroadcaster();
    if (wcscmp(mode, L"subscriber") == 0 && argc == 3) return RunSubscriber(argv[2]);
    return 100;
}
