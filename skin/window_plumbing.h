#pragma once
// What every skinned dialog shares: placement, shape, dragging, the layered
// fade, window markers and the progress broadcast to other programs.

#include <windows.h>

#include <cstdint>

namespace skin {

// Moves the window, without resizing it, to the centre of `reference` (null:
// the parent of a child, the owner of any other window), kept inside the
// monitor's work area. A hidden or minimised reference counts as none. Left
// in place when no monitor information can be had.
void CenterOverWindow(HWND window, HWND reference);

// Cuts the window to an 8-point polygon; the system owns the region after.
void SetWindowPolygon(HWND window, const POINT (&points)[8]);

// Starts the system's move loop as if the title bar had been grabbed.
void StartDrag(HWND window, LPARAM pointerPosition);

// Timer ids of the fades and the progress animation.
enum TimerId : UINT_PTR {
    kTimerProgress = 2010,
    kTimerFadeOutClose = 2011,
    kTimerFadeIn = 2012,
    kTimerFadeOutHide = 2013,
    kTimerFadeOutExit = 2014,
    kTimerFadeOutCustom = 100000,
};

// One dialog's fades: they share one step counter, so two must not overlap.
class Fader {
public:
    explicit Fader(int32_t step = 15) : step_(step) {}
    // Adds WS_EX_LAYERED once; call while handling WM_INITDIALOG.
    static void MakeLayered(HWND window);
    void Start(HWND window, UINT_PTR timerId, UINT periodMs);
    // One tick: sets the opacity; true when this was the last tick (the
    // timer is then killed and the caller runs the fade's end action).
    bool Step(HWND window, UINT_PTR timerId, bool fadeIn);

private:
    int32_t step_;
    int32_t counter_ = 0;
};

// Window markers: a property named by a GUID whose value is the window itself.
void SetWindowMarker(HWND window, const wchar_t* marker);
// The first top-level window that carries the marker, or null.
HWND FindWindowByProp(const wchar_t* marker);

// Progress messages other programs use with the installer's main window.
constexpr UINT kMessageSubscribe = 11224;
constexpr UINT kMessageUnsubscribe = 11225;
constexpr UINT kMessageProgress = 11226;

void SubscribeProgress(HWND window);
void UnsubscribeProgress(HWND window);
// Posts the value to every subscribed window in ascending handle order.
void BroadcastProgress(int32_t value);

}  // namespace skin
