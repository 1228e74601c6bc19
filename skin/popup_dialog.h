#pragma once
// The shell of the small 300×150 skinned dialogs: panel image 215 as the
// background, cut corners, dragging by the background, end only through the
// buttons (no keyboard command, no close request).

#include "skin_image.h"
#include "window_layer.h"

namespace skin {

class PopupDialog : public Dialog {
protected:
    explicit PopupDialog(int templateId) : Dialog(templateId) {}

    // Size, placement, shape and the composed panel; call first in WM_INITDIALOG.
    void InitialisePanel();
    HDC background() { return background_.Dc(); }
    // The shared part of the message map: background and dragging. Nothing
    // here ends the dialog: Esc, Enter and Alt+F4 reach the system's dialog
    // processing, which leaves a dialog open unless its procedure ends it.
    bool HandleShellMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    Surface background_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace skin
