#pragma once
// Arithmetic of the window plumbing and the controls, kept free of Win32 so
// that the native tests can check it.

#include <cstddef>
#include <cstdint>

namespace skin {

struct Box {
    int32_t left, top, right, bottom;
};

struct Position {
    int32_t x, y;
};

// Centres a width × height window on `centre`, then pushes it back inside
// `area` (right/bottom edge first, then left/top).
Position CentreWithin(const Box& centre, const Box& area, int32_t width, int32_t height);

// Opacity of a fade at tick `counter` (0 first) with `step` per tick.
uint8_t FadeAlpha(int32_t counter, int32_t step, bool fadeIn);
// A fade has run its course once the counter, after its increment, passes 17:
// 18 ticks in all.
constexpr int32_t kLastFadeCounter = 17;
inline bool FadeEnded(int32_t counterAfterTick) { return counterAfterTick > kLastFadeCounter; }

// x of the percentage text: 40 for one digit, 20 for two, 0 for more
// (integer division truncating toward zero, so -5 counts as one digit).
int32_t PercentTextX(int32_t value);

// The progress subscribers: an ascending set of window handles without
// duplicates. Fixed capacity; a window beyond it is not added.
class SubscriberSet {
public:
    static constexpr size_t kCapacity = 64;

    bool Add(uintptr_t window);
    bool Remove(uintptr_t window);
    size_t size() const { return count_; }
    uintptr_t operator[](size_t i) const { return windows_[i]; }

private:
    uintptr_t windows_[kCapacity] = {};
    size_t count_ = 0;
};

}  // namespace skin
