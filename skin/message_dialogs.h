#pragma once
// The skinned replacements of the system message box.

#include "png_button.h"
#include "popup_dialog.h"

namespace skin {

// A message of up to three short lines with OK (any mode but 4) or yes/no
// (mode 4). ShowModal returns 6 for the first button, 7 for the second.
class CCommonDlg : public PopupDialog {
public:
    static constexpr int kYesNo = 4;
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;

    CCommonDlg(const wchar_t* text, int mode);
    ~CCommonDlg() override;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Initialise();

    wchar_t* text_;
    int mode_;
    HWND textWindow_ = nullptr;
    HFONT textFont_ = nullptr;
    CPngButton firstButton_;
    CPngButton secondButton_;
};

// "Do you really want to cancel the installation?" ShowModal returns 1 to
// continue, 2 to cancel (the cancellation has been reported by then).
class CQuitDlg : public PopupDialog {
public:
    static constexpr int kContinue = 1;
    static constexpr int kQuit = 2;

    CQuitDlg();

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Initialise();

    CPngButton continueButton_;
    CPngButton quitButton_;
};

// Marks an open installer message for other programs.
extern const wchar_t kMessageDialogMarker[];

}  // namespace skin
