/*
 * Routes WM_PAINT to the control's Paint inside a PaintScope, passes every other message to
 * OnControlMessage, and supplies the hand cursor.
 */
#include "painted_control.h"

#include "control_kit.h"

namespace skin {

bool PaintedControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_PAINT) return OnControlMessage(message, wParam, lParam, result);
    PaintScope scope(hwnd());
    Paint();
    result = 0;
    return true;
}

void ShowHandCursor() { SetCursor(LoadCursorW(nullptr, IDC_HAND)); }

}  // namespace skin
