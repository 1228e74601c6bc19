// Native tests of the sales-ID codec and of morvel_encode, the codec.dll
// entry point the installer calls with a 500-byte buffer.
#include <gtest/gtest.h>

#include <stdint.h>

#include <string>

#include "salesid_codec.h"

// The tests pass the buffer capacity in *outLen. After success it holds the text length; after
// kNoRoom it holds the size that would be needed.
extern "C" int morvel_encode(unsigned char* out, int32_t* outLen, const char* in,
                             int32_t inLen, int32_t mode1, int32_t mode2);

namespace {

// The 4-byte header leaves 496 bytes. Base64 fits 496 / 4 = 124 groups of 3 input bytes, which is
// 372 bytes. Hex spends two digits per byte, which is 496 / 2 = 248 bytes.
constexpr int32_t kInstallerCapacity = 500;
// Largest inputs whose text still fits the installer's buffer exactly.
constexpr size_t kMaxBase64Input = (kInstallerCapacity - 4) / 4 * 3;  // 372
constexpr size_t kMaxHexInput = (kInstallerCapacity - 4) / 2;         // 248

// Gives all 256 byte values in order, including zero and every high byte, so that no value is lost
// in either armour.
std::string AllByteValues() {
  std::string s;
  for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  return s;
}

// Cycles through the 75 characters from '0' up to 'z'. For example, Pattern(3) is "012". The
// result is reproducible, so size cases can be built at any length.
std::string Pattern(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + i % 75));
  return s;
}

// Calls morvel_encode as the installer does; returns the status and fills text.
int EncodeViaDll(const std::string& plain, int32_t mode1, int32_t mode2,
                 std::string* text, int32_t capacity = kInstallerCapacity) {
  // The buffer is 16 bytes longer than the capacity passed, so a terminator written after a full
  // 500-byte text still lands inside the string. On success only the first len bytes are kept.
  std::string buffer(kInstallerCapacity + 16, '\x7f');
  int32_t len = capacity;
  int rc = morvel_encode(reinterpret_cast<unsigned char*>(&buffer[0]), &len,
                         plain.data(), static_cast<int32_t>(plain.size()), mode1,
                         mode2);
  if (rc == 0) text->assign(buffer, 0, static_cast<size_t>(len));
  return rc;
}

// The output is sized from the text length. On kOk exactly len decoded bytes are copied, so
// embedded zero bytes survive.
int Decode(const std::string& text, std::string* plain) {
  std::string buffer(text.size() + 1, '\0');
  size_t len = 0;
  int rc = salesid::DecodeSalesId(reinterpret_cast<const uint8_t*>(text.data()),
                                  text.size(),
                                  reinterpret_cast<uint8_t*>(&buffer[0]),
                                  buffer.size(), &len);
  if (rc == salesid::kOk) plain->assign(buffer, 0, len);
  return rc;
}

// mode2 picks the armour: 0 is base64 and 1 is upper-case hex. Every case uses mode1 1, and name
// becomes the test name.
struct RoundTripCase {
  const char* name;
  std::string plain;
  int32_t mode2;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, EncodesWithinCapacityAndDecodesBack) {
  const RoundTripCase& c = GetParam();
  std::string text;
  ASSERT_EQ(0, EncodeViaDll(c.plain, 1, c.mode2, &text));

  // The length must equal what EncodedSize predicts. For example, "abc" in base64 is 4 + 4 = 8
  // bytes, and in hex it is 4 + 6 = 10 bytes.
  ASSERT_EQ(salesid::EncodedSize(c.plain.size(), 1, c.mode2), text.size());
  ASSERT_LE(text.size(), static_cast<size_t>(kInstallerCapacity));
  EXPECT_EQ(c.mode2 == 0 ? "MV1B" : "MV1H", text.substr(0, 4));
  const char* alphabet =
      c.mode2 == 0
          ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="
          : "0123456789ABCDEF";
  // After the 4-byte header, only armour characters may appear; base64 includes '=' for padding.
  EXPECT_EQ(std::string::npos, text.find_first_not_of(alphabet, 4)) << text;

  std::string back;
  ASSERT_EQ(salesid::kOk, Decode(text, &back)) << text;
  EXPECT_EQ(c.plain, back);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", "", 0},
        RoundTripCase{"EmptyHex", "", 1},
        RoundTripCase{"Ascii", "639104752_2015", 0},
        RoundTripCase{"AsciiHex", "639104752_2015", 1},
        RoundTripCase{"OnePaddingByte", "ab", 0},
        RoundTripCase{"TwoPaddingBytes", "a", 0},
        // "中文销售" in cp936, as a localized installer passes it.
        RoundTripCase{"Cp936", "\xD6\xD0\xCE\xC4\xCF\xFA\xCA\xDB", 0},
        RoundTripCase{"ZeroBytes", std::string("a\0b\0\0", 5), 0},
        RoundTripCase{"OnlyZeroBytes", std::string(7, '\0'), 1},
        RoundTripCase{"AllByteValues", AllByteValues(), 0},
        RoundTripCase{"LongestBase64", Pattern(kMaxBase64Input), 0},
        RoundTripCase{"LongestHex", Pattern(kMaxHexInput), 1}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) {
      // Each case is named after its name field, so a failure reports "Cp936" or "LongestHex"
      // rather than an index.
      return std::string(info.param.name);
    });

// Worked out by hand from the format comment in salesid_codec.h, so a change
// to the keystream or armour that the decoders don't know about fails here.
TEST(SalesIdFormat, MatchesTheDocumentedKeystreamAndArmour) {
  // The expected text lengths follow the armour: 3 bytes give "MV1B" plus one base64 group of 4,
  // or "MV1H" plus 6 hex digits.
  const struct {
    std::string plain;
    int32_t mode2;
    const char* text;
  } cases[] = {
      {"abc", 0, "MV1BDLdM"},
      {"abc", 1, "MV1H0CB74C"},
      {"639104752_2015", 0, "MV1BW+YWvSMQoez9iEqKTJA="},
      {"639104752_2015", 1, "MV1H5BE616BD2310A1ECFD884A8A4C90"},
      {"\xD6\xD0\xCE\xC4", 0, "MV1BuwXhSA=="},
  };
  for (const auto& c : cases) {
    std::string text;
    ASSERT_EQ(0, EncodeViaDll(c.plain, 1, c.mode2, &text)) << c.text;
    EXPECT_EQ(c.text, text);
  }
}

TEST(SalesIdFormat, TextDoesNotShowThePlainId) {
  std::string text;
  // In hex armour, twelve 'a' bytes would read "616161..." if they were written unchanged, so the
  // keystream has to alter them.
  ASSERT_EQ(0, EncodeViaDll("aaaaaaaaaaaa", 1, 1, &text));
  EXPECT_EQ(std::string::npos, text.find("616161")) << text;
}

// Each row breaks one argument. A null pointer or a negative length or capacity gives
// kBadArgument. mode1 other than 1, or mode2 other than 0 or 1, gives kUnknownMode. A null input
// is refused even at length 0.
TEST(MorvelEncode, RejectsBadCalls) {
  const char in[] = "abc";
  unsigned char out[kInstallerCapacity];
  const struct {
    const char* what;
    bool nullOut, nullLen, nullIn;
    int32_t inLen, capacity, mode1, mode2;
    int expected;
  } cases[] = {
      {"null out", true, false, false, 3, 500, 1, 0, salesid::kBadArgument},
      {"null outLen", false, true, false, 3, 500, 1, 0, salesid::kBadArgument},
      {"null in", false, false, true, 3, 500, 1, 0, salesid::kBadArgument},
      {"null in, empty", false, false, true, 0, 500, 1, 0, salesid::kBadArgument},
      {"negative length", false, false, false, -1, 500, 1, 0, salesid::kBadArgument},
      {"negative capacity", false, false, false, 3, -1, 1, 0, salesid::kBadArgument},
      {"mode1 0", false, false, false, 3, 500, 0, 0, salesid::kUnknownMode},
      {"mode1 2", false, false, false, 3, 500, 2, 0, salesid::kUnknownMode},
      {"mode2 2", false, false, false, 3, 500, 1, 2, salesid::kUnknownMode},
      {"mode2 -1", false, false, false, 3, 500, 1, -1, salesid::kUnknownMode},
  };
  for (const auto& c : cases) {
    int32_t len = c.capacity;
    int rc = morvel_encode(c.nullOut ? nullptr : out, c.nullLen ? nullptr : &len,
                           c.nullIn ? nullptr : in, c.inLen, c.mode1, c.mode2);
    EXPECT_EQ(c.expected, rc) << c.what;
  }
}

// 373 bytes need 125 base64 groups, so 4 + 500 = 504. 249 bytes need 4 + 498 = 502 in hex. An
// empty ID still needs the 4-byte header, and 3 bytes need 4 + 4 = 8.
TEST(MorvelEncode, OutputTooSmallFailsAndReportsTheNeededSize) {
  const struct {
    size_t inLen;
    int32_t mode2, capacity, needed;
  } cases[] = {
      {kMaxBase64Input + 1, 0, kInstallerCapacity, kInstallerCapacity + 4},
      {kMaxHexInput + 1, 1, kInstallerCapacity, kInstallerCapacity + 2},
      {0, 0, 3, 4},   // even an empty ID needs the header
      {3, 0, 7, 8},
  };
  for (const auto& c : cases) {
    std::string plain = Pattern(c.inLen);
    // The 0x7f fill must survive a kNoRoom return untouched, so the encoder has to check the size
    // before writing anything.
    std::string buffer(kInstallerCapacity + 8, '\x7f');
    int32_t len = c.capacity;
    int rc = morvel_encode(reinterpret_cast<unsigned char*>(&buffer[0]), &len,
                           plain.data(), static_cast<int32_t>(plain.size()), 1,
                           c.mode2);
    EXPECT_EQ(salesid::kNoRoom, rc) << c.inLen;
    EXPECT_EQ(c.needed, len) << c.inLen;
    EXPECT_EQ(std::string::npos, buffer.find_first_not_of('\x7f'))
        << "wrote into a buffer it reported too small, input " << c.inLen;
  }
}

// A text that fills the capacity exactly gets no terminator, and byte 500 keeps its fill. A
// shorter text gets '\0' right after it; "abc" gives 8 bytes with the NUL at index 8. len never
// counts the terminator.
TEST(MorvelEncode, TerminatesTheTextOnlyWhenThereIsRoom) {
  std::string buffer(kInstallerCapacity + 1, '\x7f');
  std::string plain = Pattern(kMaxBase64Input);
  int32_t len = kInstallerCapacity;
  ASSERT_EQ(0, morvel_encode(reinterpret_cast<unsigned char*>(&buffer[0]), &len,
                             plain.data(), static_cast<int32_t>(plain.size()), 1, 0));
  EXPECT_EQ(kInstallerCapacity, len);
  EXPECT_EQ('\x7f', buffer[kInstallerCapacity]) << "wrote past the capacity";

  buffer.assign(kInstallerCapacity, '\x7f');
  len = kInstallerCapacity;
  ASSERT_EQ(0, morvel_encode(reinterpret_cast<unsigned char*>(&buffer[0]), &len,
                             "abc", 3, 1, 0));
  EXPECT_EQ(8, len);
  EXPECT_EQ('\0', buffer[8]);
}

// "MV1" must be present and spelled exactly, or the result is kMalformed. A known header with
// another version digit or armour letter gives kUnknownMode. The body must be whole groups, with
// at most two '=' and only at the end, or an even count of upper-case hex digits.
TEST(DecodeSalesId, RejectsTextItDidNotProduce) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"", salesid::kMalformed},
      {"MV1", salesid::kMalformed},
      {"XV1BDLdM", salesid::kMalformed},
      {"MVxBDLdM", salesid::kMalformed},
      {"MV2BDLdM", salesid::kUnknownMode},
      {"MV1XDLdM", salesid::kUnknownMode},
      {"MV1BDLd", salesid::kMalformed},      // not whole base64 groups
      {"MV1BDL=M", salesid::kMalformed},     // padding before data
      {"MV1BD===", salesid::kMalformed},     // three padding characters
      {"MV1BDL==DLdM", salesid::kMalformed}, // padding in the middle
      {"MV1BDL.M", salesid::kMalformed},
      {"MV1BDLdM\n", salesid::kMalformed},   // callers strip line ends
      {"MV1H0CB74", salesid::kMalformed},    // odd number of hex digits
      {"MV1H0cb74c", salesid::kMalformed},   // the armour is uppercase hex
      {"MV1H0CB7GC", salesid::kMalformed},
  };
  for (const auto& c : cases) {
    std::string plain;
    EXPECT_EQ(c.expected, Decode(c.text, &plain)) << '"' << c.text << '"';
  }
}

// "MV1BDLdM" decodes to 3 bytes. With only 2 bytes of room, decoding fails with kNoRoom and still
// reports the 3 bytes needed.
TEST(DecodeSalesId, ReportsTheNeededSizeWhenOutputIsTooSmall) {
  uint8_t out[2];
  size_t len = 0;
  const std::string text = "MV1BDLdM";
  EXPECT_EQ(salesid::kNoRoom,
            salesid::DecodeSalesId(reinterpret_cast<const uint8_t*>(text.data()),
                                   text.size(), out, sizeof(out), &len));
  EXPECT_EQ(3u, len);
}

}  // namespace
