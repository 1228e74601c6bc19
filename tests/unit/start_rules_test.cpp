#include "start_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(IsSilentSwitch, AcceptsBothSwitchesInAnyCase) {
    for (const wchar_t* yes : {L"/s", L"/S", L"/verysilent", L"/VerySilent", L"/VERYSILENT"}) {
        EXPECT_TRUE(IsSilentSwitch(yes)) << yes;
    }
    for (const wchar_t* no : {L"", L"/", L"s", L"-s", L"/silent", L"/verysilentx", L"/s ", L"/x"}) {
        EXPECT_FALSE(IsSilentSwitch(no)) << no;
    }
}

TEST(ParseDecimal, ReadsLeadingDigitsLikeTheCRuntime) {
    const std::pair<const wchar_t*, int32_t> cases[] = {
        {L"1", 1}, {L"0", 0}, {L"  12abc", 12}, {L"-3", -3}, {L"+7", 7}, {L"", 0}, {L"abc", 0}, {L"1.9", 1},
        {L"99999999999", INT32_MAX}, {L"-99999999999", INT32_MIN}, {L"-", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseDecimal(text), value) << text;
}

struct ModeCase {
    std::vector<const wchar_t*> argv;
    bool unattended;
    StartMode mode;
};

TEST(ChooseStartMode, FirstMatchingRuleWins) {
    const ModeCase cases[] = {
        {{L"p", L"/s", L"x", L"C:\\P", L"1", L"0"}, false, StartMode::kSilentFolderLaunchIcons},
        {{L"p", L"/s", L"x", L"C:\\P", L"1"}, false, StartMode::kSilentFolderLaunch},
        {{L"p", L"/S", L"x", L"C:\\Games\\morvel_yljy"}, false, StartMode::kSilentFolder},
        {{L"p", L"/verysilent"}, false, StartMode::kSilentDefaultFolder},
        {{L"p", L"/s", L"x"}, false, StartMode::kSilentDefaultFolder},
        {{L"p", L"/s", L"a", L"b", L"c", L"d", L"e"}, false, StartMode::kSilentDefaultFolder},
        {{L"p"}, false, StartMode::kInteractive},
        {{L"p", L"/x", L"C:\\P"}, false, StartMode::kInteractive},
        {{L"p", L"x", L"/s", L"C:\\P"}, false, StartMode::kInteractive},
        // The unattended switch comes after the three folder forms.
        {{L"p"}, true, StartMode::kUnattended},
        {{L"p", L"/s"}, true, StartMode::kUnattended},
        {{L"p", L"/s", L"x", L"C:\\P"}, true, StartMode::kSilentFolder},
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(ChooseStartMode(static_cast<int>(c.argv.size()), c.argv.data(), c.unattended), c.mode)
            << c.argv.size() << " arguments";
    }
}

TEST(PlanSilentStart, IconsPermissionAndLaunchByForm) {
    struct Case {
        std::vector<const wchar_t*> argv;
        bool launchOption;
        SilentPlan plan;
    };
    const Case cases[] = {
        {{L"p", L"/s", L"x", L"C:\\P", L"1", L"0"}, true, {true, 0, true}},
        {{L"p", L"/s", L"x", L"C:\\P", L"1", L"1"}, true, {true, 1, true}},
        {{L"p", L"/s", L"x", L"C:\\P", L"0", L"7"}, true, {true, 7, false}},
        {{L"p", L"/s", L"x", L"C:\\P", L"2"}, true, {true, 1, false}},
        {{L"p", L"/s", L"x", L"C:\\P", L"1"}, false, {true, 1, true}},
        {{L"p", L"/s", L"x", L"C:\\P"}, true, {true, 1, true}},
        {{L"p", L"/s", L"x", L"C:\\P"}, false, {true, 1, false}},
        {{L"p", L"/s"}, true, {false, 1, true}},
        {{L"p", L"/s", L"a", L"b", L"c", L"d", L"e"}, false, {false, 1, false}},
    };
    for (const Case& c : cases) {
        const int argc = static_cast<int>(c.argv.size());
        SilentPlan plan = PlanSilentStart(ChooseStartMode(argc, c.argv.data(), false), c.argv.data(), c.launchOption);
        EXPECT_EQ(plan.folderFromArguments, c.plan.folderFromArguments) << argc;
        EXPECT_EQ(plan.iconsPermission, c.plan.iconsPermission) << argc;
        EXPECT_EQ(plan.launchAfterwards, c.plan.launchAfterwards) << argc;
    }
}

}  // namespace
