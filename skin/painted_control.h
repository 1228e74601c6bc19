#pragma once
// The control classes' common shape: each paints one composed look on
// WM_PAINT (and whenever its state changes); what else it handles is its own.

#include "window_layer.h"

namespace skin {

class PaintedControl : public ControlWindow {
protected:
    // Copies the current look onto the window.
    virtual void Paint() = 0;
    // Messages other than WM_PAINT; true when handled, with `result` set.
    virtual bool OnControlMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) final;
};

// The hand cursor every clickable control shows under the pointer.
void ShowHandCursor();

}  // namespace skin
