// MVReporter sends everything after its own name as the event and NetMend
// decides whether it was started bare, both through CommandTail.
#include <gtest/gtest.h>

#include <string>

#include "cmdline.h"

namespace {

TEST(CommandTail, SplitsOffTheProgramNameLikeWindowsDoes) {
  const struct {
    const wchar_t* command;
    const wchar_t* tail;
  } cases[] = {
      {L"MVReporter.exe 639104752_2015/2.40719.31568/2 startinstall",
       L"639104752_2015/2.40719.31568/2 startinstall"},
      {L"\"C:\\Program Files\\morvel\\MVReporter.exe\" a b", L"a b"},
      // A quoted name ends at the quote even without a blank after it.
      {L"\"C:\\a b\\MVReporter.exe\"event", L"event"},
      {L"\"C:\\a b\\MVReporter.exe\"", L""},
      {L"\"C:\\unterminated quote a b", L""},
      {L"C:\\morvel\\MVReporter.exe \t  spaced   out  ", L"spaced   out  "},
      {L"MVReporter.exe", L""},
      {L"MVReporter.exe    ", L""},
      {L"", L""},
      // Quotes after the name are part of the event, not stripped.
      {L"MVReporter.exe \"quoted event\"", L"\"quoted event\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(c.tail), std::wstring(mv::CommandTail(c.command)))
        << "command: " << ::testing::PrintToString(std::wstring(c.command));
  EXPECT_EQ(std::wstring(), std::wstring(mv::CommandTail(nullptr)));
}

TEST(TrimmedLength, DropsTrailingBlanksAndLineBreaksOnly) {
  const struct {
    const wchar_t* text;
    size_t length;
  } cases[] = {
      {L"", 0},
      {L"   ", 0},
      {L"a b", 3},
      {L"a b \t\r\n", 3},
      {L" a", 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.length, mv::TrimmedLength(c.text))
        << ::testing::PrintToString(std::wstring(c.text));
}

}  // namespace
