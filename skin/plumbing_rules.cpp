/*
 * Pure arithmetic for placing windows, fading, positioning the percentage text, and the sorted
 * subscriber set.
 */
#include "plumbing_rules.h"

namespace skin {

namespace {

int32_t Clamp(int32_t start, int32_t size, int32_t low, int32_t high) {
    // The far edge is tested first, so when the window is larger than the area the near edge wins:
    // with high 100, size 150 and start 10, start becomes -50 and then 0.
    if (start + size > high) start = high - size;
    if (start < low) start = low;
    return start;
}

}  // namespace

Position CentreWithin(const Box& centre, const Box& area, int32_t width, int32_t height) {
    // For a centre box spanning 0..200 and a width of 80, x = 100 - 40 = 60.
    int32_t x = (centre.left + centre.right) / 2 - width / 2;
    int32_t y = (centre.top + centre.bottom) / 2 - height / 2;
    return Position{Clamp(x, width, area.left, area.right), Clamp(y, height, area.top, area.bottom)};
}

uint8_t FadeAlpha(int32_t counter, int32_t step, bool fadeIn) {
    // With a step of 15, counter 17 gives 255. A fade-out then ends at 0. A product past 255 wraps
    // in the 8-bit cast.
    int32_t value = counter * step;
    return static_cast<uint8_t>(fadeIn ? value : 255 - value);
}

int32_t PercentTextX(int32_t value) {
    // 5 gives 40, 42 gives 20, and 100 gives 0.
    if (value / 10 == 0) return 40;
    if (value / 100 == 0) return 20;
    return 0;
}

bool SubscriberSet::Add(uintptr_t window) {
    size_t at = 0;
    while (at < count_ && windows_[at] < window) ++at;
    if (at < count_ && windows_[at] == window) return false;
    // Duplicates are rejected before the capacity test, so re-adding a present window fails even
    // when the set is full.
    if (count_ == kCapacity) return false;
    // Shifts the tail up one place to open slot `at`.
    for (size_t i = count_; i > at; --i) windows_[i] = windows_[i - 1];
    windows_[at] = window;
    ++count_;
    return true;
}

bool SubscriberSet::Remove(uintptr_t window) {
    for (size_t i = 0; i < count_; ++i) {
        if (windows_[i] != window) continue;
        // Closes the gap by shifting the tail down, which keeps the order ascending.
        for (size_t j = i + 1; j < count_; ++j) windows_[j - 1] = windows_[j];
        --count_;
        return true;
    }
    return false;
}

}  // namespace skin
