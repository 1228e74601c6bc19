#pragma once
// A link-like button with the fixed caption "许可协议" (the licence link).

#include "skin_image.h"
#include "painted_control.h"

namespace skin {

class CTextButton : public PaintedControl {
public:
    HWND Create(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle, UINT controlId,
                void* param);

protected:
    void Paint() override;
    bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:

    Surface surface_;
    UINT controlId_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace skin
