/*
 * Gathers the window chores that skinned dialogs share: centring, polygon shapes, title-bar
 * dragging, layered fades, marker properties and a progress broadcast. CentreWithin, FadeAlpha and
 * FadeEnded supply the rules; this code feeds them system rectangles and counters and applies what
 * they return. All subscriber access goes through one process-wide set and lock.
 */
#include "window_plumbing.h"

#include "exclusive_lock.h"
#include "plumbing_rules.h"

namespace skin {

namespace {

Box ToBox(const RECT& r) { return Box{r.left, r.top, r.right, r.bottom}; }

bool IsChild(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0; }

}  // namespace

void CenterOverWindow(HWND window, HWND reference) {
    const bool child = IsChild(window);
    if (reference == nullptr) reference = child ? GetParent(window) : GetWindow(window, GW_OWNER);
    RECT own;
    GetWindowRect(window, &own);
    const int32_t width = own.right - own.left;
    const int32_t height = own.bottom - own.top;
    Box area, centre;
    // A top-level window is centred over the reference's window rectangle, inside the work area of
    // the reference's monitor. With no usable reference, the window's own monitor is used, and the
    // work area also serves as the box to centre on.
    if (!child) {
        if (reference != nullptr && (!IsWindowVisible(reference) || IsIconic(reference))) reference = nullptr;
        HMONITOR monitor = MonitorFromWindow(reference != nullptr ? reference : window, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info = {};
        info.cbSize = sizeof info;
        if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return;
        area = ToBox(info.rcWork);
        RECT referenceRect = info.rcWork;
        if (reference != nullptr) GetWindowRect(reference, &referenceRect);
        centre = ToBox(referenceRect);
    } else {
        // A child is kept within its parent's client area. The reference's client rectangle is
        // mapped into parent coordinates by passing its two corners as two points; a null
        // reference is the parent itself.
        HWND parent = GetParent(window);
        RECT parentClient, referenceClient;
        GetClientRect(parent, &parentClient);
        GetClientRect(reference, &referenceClient);
        MapWindowPoints(reference, parent, reinterpret_cast<POINT*>(&referenceClient), 2);
        area = ToBox(parentClient);
        centre = ToBox(referenceClient);
    }
    Position at = CentreWithin(centre, area, width, height);
    SetWindowPos(window, nullptr, at.x, at.y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetWindowPolygon(HWND window, const POINT (&points)[8]) {
    HRGN region = CreatePolygonRgn(points, 8, WINDING);
    // The region is deleted here only when SetWindowRgn refuses it; once accepted, it belongs to
    // the window.
    if (region != nullptr && !SetWindowRgn(window, region, FALSE)) DeleteObject(region);
}

void StartDrag(HWND window, LPARAM pointerPosition) {
    // The message is posted, so the move loop starts only after the caller's handler returns;
    // HTCAPTION makes it a press on the title bar.
    PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, pointerPosition);
}

void Fader::MakeLayered(HWND window) {
    LONG style = GetWindowLongW(window, GWL_EXSTYLE);
    if ((style & WS_EX_LAYERED) == 0) SetWindowLongW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
}

void Fader::Start(HWND window, UINT_PTR timerId, UINT periodMs) {
    // Resetting the counter restarts a fade from its first tick; SetTimer with an id already
    // running on this window replaces that timer.
    counter_ = 0;
    SetTimer(window, timerId, periodMs, nullptr);
}

bool Fader::Step(HWND window, UINT_PTR timerId, bool fadeIn) {
    // The opacity comes from the counter before the increment, so the first tick uses 0.
    SetLayeredWindowAttributes(window, 0, FadeAlpha(counter_, step_, fadeIn), LWA_ALPHA);
    ++counter_;
    if (!FadeEnded(counter_)) return false;
    KillTimer(window, timerId);
    return true;
}

void SetWindowMarker(HWND window, const wchar_t* marker) { SetPropW(window, marker, window); }

namespace {

struct MarkerSearch {
    const wchar_t* marker;
    HWND found;
};

BOOL CALLBACK CheckMarker(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<MarkerSearch*>(context);
    // Only a property whose value is this very window counts. Returning FALSE stops EnumWindows,
    // which visits top-level windows only, at the first match.
    if (GetPropW(window, search->marker) != window) return TRUE;
    search->found = window;
    return FALSE;
}

// The main window adds and removes subscribers on its thread while a page
// broadcasts from another: one process-wide lock, held for the whole broadcast.
SRWLOCK g_subscriberLock = SRWLOCK_INIT;
SubscriberSet g_subscribers;

}  // namespace

HWND FindWindowByProp(const wchar_t* marker) {
    MarkerSearch search{marker, nullptr};
    EnumWindows(CheckMarker, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void SubscribeProgress(HWND window) {
    const ExclusiveLock hold(g_subscriberLock);
    g_subscribers.Add(reinterpret_cast<uintptr_t>(window));
}

void UnsubscribeProgress(HWND window) {
    const ExclusiveLock hold(g_subscriberLock);
    g_subscribers.Remove(reinterpret_cast<uintptr_t>(window));
}

void BroadcastProgress(int32_t value) {
    const ExclusiveLock hold(g_subscriberLock);
    // PostMessageW does not wait for receivers, so holding the lock for the whole loop only covers
    // queueing.
    for (size_t i = 0; i < g_subscribers.size(); ++i) {
        PostMessageW(reinterpret_cast<HWND>(g_subscribers[i]), kMessageProgress, static_cast<WPARAM>(value), 0);
    }
}

}  // namespace skin
