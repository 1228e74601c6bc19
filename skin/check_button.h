#pragma once
// Check boxes with a label, toggled by a click and reported by the control
// notification. CCheckButton sits on light pages and keys its white margins
// out; CCheckButton2 is drawn opaque on the dark success screen.

#include "skin_image.h"
#include "painted_control.h"

namespace skin {

class CCheckButtonBase : public PaintedControl {
public:
    HWND Create(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle, UINT controlId,
                const wchar_t* label);
    // For owners that create the window with CreateBase themselves.
    void SetGeometry(UINT controlId, int width, int height);
    void BuildSurfaces(const wchar_t* label);

    int checked = 0;  // read by the owner when it needs the choice

protected:
    struct Look {
        COLORREF fill;
        int boxTop;
        bool transparentText;
        COLORREF textColour;
        bool keyed;  // painted with the white key, or copied opaque
    };
    explicit CCheckButtonBase(const Look& look) : look_(look) {}
    void Paint() override;
    bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:

    Look look_;
    Surface surfaces_[2];
    UINT controlId_ = 0;
    int width_ = 0;
    int height_ = 0;
};

class CCheckButton : public CCheckButtonBase {
public:
    CCheckButton();
};

class CCheckButton2 : public CCheckButtonBase {
public:
    CCheckButton2();
};

}  // namespace skin
