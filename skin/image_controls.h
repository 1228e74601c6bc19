#pragma once
// Pictures and the percentage number. None of them takes SS_NOTIFY, so mouse
// input falls through to the dialog (which can then be dragged by them).

#include "skin_image.h"
#include "painted_control.h"

namespace skin {

// A picture keyed on white.
class CNormalImage : public PaintedControl {
public:
    void SetImage(int imageId, int width, int height);
    void BuildSurface();

protected:
    void Paint() override;

private:
    Surface surface_;
    int imageId_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// A picture alpha-composited over the piece of page background (image 201)
// it covers, or over solid grey 237 when its window name is "237237237".
class CAlphaImage : public PaintedControl {
public:
    HWND Create(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle, UINT controlId,
                int imageId);

protected:
    void Paint() override;

private:
    void BuildSurfaces();

    CImage picture_;
    CImage background_;
    Surface surface_;
    int imageId_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool solidBackground_ = false;
};

// The installation percentage in large digits over the page background.
class CPercentStatic : public PaintedControl {
public:
    ~CPercentStatic() override;
    // Shows the value (0 to 100 in use); values whose text would not fit
    // seven characters are refused.
    void SetPercent(int value);

protected:
    void Paint() override;
    bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void BuildOnCreate();

    RECT position_ = {};
    Surface surface_;
    CImage background_;
    HFONT font_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    wchar_t text_[8] = {};
};

// Where the control lies in its parent's client coordinates.
RECT RectInParent(HWND control);

}  // namespace skin
