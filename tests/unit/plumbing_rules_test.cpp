#include "plumbing_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using skin::Box;

TEST(CentreWithin, CentresThenClampsToTheArea) {
    struct Case {
        const char* name;
        Box centre, area;
        int32_t width, height;
        int32_t x, y;
    };
    const Case cases[] = {
        {"centred on the reference", {100, 100, 700, 500}, {0, 0, 1920, 1040}, 300, 150, 250, 225},
        {"no reference: the work area", {0, 0, 1920, 1040}, {0, 0, 1920, 1040}, 550, 400, 685, 320},
        {"narrow work area: left edge", {0, 0, 500, 800}, {0, 0, 500, 800}, 550, 400, 0, 200},
        {"reference at the right edge", {1800, 900, 1920, 1040}, {0, 0, 1920, 1040}, 300, 150, 1620, 890},
        {"reference off the top left", {-400, -300, 0, 0}, {0, 0, 1920, 1040}, 300, 150, 0, 0},
        {"area with an offset", {0, 0, 100, 100}, {1920, 40, 3840, 1080}, 300, 150, 1920, 40},
        {"odd sizes truncate", {0, 0, 301, 151}, {0, 0, 1000, 1000}, 101, 51, 100, 50},
    };
    for (const Case& c : cases) {
        skin::Position p = skin::CentreWithin(c.centre, c.area, c.width, c.height);
        EXPECT_EQ(p.x, c.x) << c.name;
        EXPECT_EQ(p.y, c.y) << c.name;
    }
}

TEST(FadeAlpha, EighteenTicksEndFullyOpaqueOrInvisible) {
    std::vector<int> in, out;
    int32_t counter = 0;
    bool ended = false;
    while (!ended) {
        in.push_back(skin::FadeAlpha(counter, 15, true));
        out.push_back(skin::FadeAlpha(counter, 15, false));
        ++counter;
        ended = skin::FadeEnded(counter);
    }
    ASSERT_EQ(in.size(), 18u);
    EXPECT_EQ(in.front(), 0);
    EXPECT_EQ(in[1], 15);
    EXPECT_EQ(in.back(), 255);
    EXPECT_EQ(out.front(), 255);
    EXPECT_EQ(out.back(), 0);
    // The finish notice fades with step 9: up to 153 and down from 255 - 0.
    EXPECT_EQ(skin::FadeAlpha(17, 9, true), 153);
}

TEST(PercentTextX, ByNumberOfDigits) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 40}, {5, 40}, {9, 40}, {10, 20}, {42, 20}, {99, 20},
                                                 {100, 0}, {-5, 40}, {-42, 20}};
    for (const auto& [value, x] : cases) EXPECT_EQ(skin::PercentTextX(value), x) << value;
}

TEST(SubscriberSet, AscendingWithoutDuplicates) {
    skin::SubscriberSet set;
    EXPECT_TRUE(set.Add(30));
    EXPECT_TRUE(set.Add(10));
    EXPECT_FALSE(set.Add(30));  // subscribing twice keeps one entry
    EXPECT_TRUE(set.Add(20));
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0], 10u);
    EXPECT_EQ(set[1], 20u);
    EXPECT_EQ(set[2], 30u);
    EXPECT_FALSE(set.Remove(99));  // never subscribed
    EXPECT_TRUE(set.Remove(20));
    EXPECT_FALSE(set.Remove(20));
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[1], 30u);
}

TEST(SubscriberSet, FullSetRefusesNewWindowsButKeepsItsOrder) {
    skin::SubscriberSet set;
    for (uintptr_t w = skin::SubscriberSet::kCapacity; w > 0; --w) ASSERT_TRUE(set.Add(w * 2));
    EXPECT_FALSE(set.Add(1));
    EXPECT_EQ(set.size(), skin::SubscriberSet::kCapacity);
    for (size_t i = 1; i < set.size(); ++i) EXPECT_LT(set[i - 1], set[i]);
}

}  // namespace
