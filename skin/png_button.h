#pragma once
// The two-state image button: frame 0 of a two-frame strip normally, frame 1
// while the pointer rests on it; reports a release as a control notification.

#include "skin_image.h"
#include "painted_control.h"

namespace skin {

class CPngButton : public PaintedControl {
public:
    // Composes both looks once; returns the window (null when it could not
    // be created: the surfaces are composed all the same).
    HWND Create(HWND parent, const RECT& rect, const wchar_t* name, DWORD style, DWORD exStyle, UINT controlId,
                int imageId);
    int state() const { return state_; }
    // The composed look of a state (0 normal, 1 hover), for inspection.
    HDC SurfaceDc(int state) const { return surfaces_[state].Dc(); }

protected:
    void Paint() override;
    bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void BuildSurfaces();
    void Show(int state);

    Surface surfaces_[2];
    TRACKMOUSEEVENT tracking_ = {};
    int imageId_ = 0;
    UINT controlId_ = 0;
    int state_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace skin
