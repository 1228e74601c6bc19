// The client the installer sets up and starts. The installer and the
// uninstaller find a running client by these window properties, so they are
// part of the contract and must not change.
#include <windows.h>
#include <shellapi.h>

#include "trace.h"

namespace {

// The window class name, registered in wWinMain and used there to create the one main window.
const wchar_t kClassName[] = L"morvel.MainWindow";
// WM_CREATE stores the top property on the main window and the child property on the static text
// control, each with its own window handle as the value; WM_DESTROY removes both.
const wchar_t kTopProperty[] = L"{625922BE-A44B-40a8-B944-805C674807A5}";
const wchar_t kChildProperty[] = L"{FEB89833-9EB9-4240-9647-A0FA64524977}";

// Handle of the static text control. WM_CREATE sets it, WM_SIZE stretches it, and WM_DESTROY
// removes its property; it stays null if creating the control failed.
HWND g_text = nullptr;

// Shortcuts pass -e=N so the client can tell where it was started from.
void DescribeOrigin(wchar_t (&out)[256]) {
  // Shown when no -e= argument is on the command line.
  const wchar_t* origin = L"started directly";
  const wchar_t* code = nullptr;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  // Accepts -e=, /e=, -E= and /E=. The last match wins, so "-e=1 /E=5" reports quick launch.
  for (int i = 1; argv != nullptr && i < argc; ++i) {
    const wchar_t* a = argv[i];
    if ((a[0] == L'-' || a[0] == L'/') && (a[1] == L'e' || a[1] == L'E') &&
        a[2] == L'=')
      code = a + 3;
  }
  // code points into argv, so it is only used before LocalFree releases argv at the end.
  if (code != nullptr) {
    if (lstrcmpW(code, L"1") == 0)
      origin = L"started from the desktop";
    else if (lstrcmpW(code, L"4") == 0)
      origin = L"started from the start menu";
    else if (lstrcmpW(code, L"5") == 0)
      origin = L"started from quick launch";
    else
      origin = L"started from an unknown place";
  }
  // %.40s keeps a silly -e= value from overrunning out.
  if (code != nullptr)
    wsprintfW(out, L"morvel client is running.\r\n%s (-e=%.40s).", origin, code);
  else
    wsprintfW(out, L"morvel client is running.\r\n%s.", origin);
  if (argv != nullptr) LocalFree(argv);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Returning -1 here makes CreateWindowExW in wWinMain return null, so the process exits with
    // 1.
    case WM_CREATE: {
      SetPropW(hwnd, kTopProperty, hwnd);
      wchar_t text[256];
      DescribeOrigin(text);
      // The control starts with zero size; WM_SIZE gives it the client area.
      g_text = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT,
                               12, 12, 0, 0, hwnd, nullptr,
                               reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance,
                               nullptr);
      if (g_text == nullptr) return -1;
      SetPropW(g_text, kChildProperty, g_text);
      SendMessageW(g_text, WM_SETFONT,
                   reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
      return 0;
    }
    case WM_SIZE:
      if (g_text != nullptr)
        MoveWindow(g_text, 12, 12, LOWORD(lParam) - 24, HIWORD(lParam) - 24, TRUE);
      return 0;
    case WM_DESTROY:
      // Properties must be removed before their window goes away.
      if (g_text != nullptr) RemovePropW(g_text, kChildProperty);
      RemovePropW(hwnd, kTopProperty);
      // The resulting WM_QUIT makes GetMessageW return 0, and wWinMain returns its wParam of 0.
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  mv::TraceProcessStart();

  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  if (RegisterClassExW(&wc) == 0) return 1;

  HWND hwnd = CreateWindowExW(0, kClassName, L"morvel", WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, 420, 160, nullptr,
                              nullptr, instance, nullptr);
  if (hwnd == nullptr) return 1;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);

  MSG msg;
  // Testing > 0 ends the loop on WM_QUIT (0) and also on the -1 error return.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
