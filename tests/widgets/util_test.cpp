/*
 * Checks the number formatters, the big-endian loaders and the string helpers against fixed texts
 * and values. The formatter cases form one table that runs through Format twice, with character
 * offset 0 and with 128, so both runs must give the same text apart from the raised codes. Buffers
 * are often prefilled with 0xEE, which makes a missing terminator or a write past the end show up.
 */
#include "widgets/util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum Kind { B, C, D, T, F, L };

struct Case {
  Kind kind;
  std::vector<uint8_t> bytes;  // the field, high byte first (for L: unused)
  int32_t value;               // for L
  const char* text;
};

const Case kCases[] = {
    {B, {0}, 0, "0"},
    {B, {255}, 0, "255"},
    {C, {0x80}, 0, "-128"},
    {C, {0xFF}, 0, "-1"},
    {C, {0x7F}, 0, "127"},
    {C, {0x00}, 0, "0"},
    {D, {0x12, 0x34}, 0, "4660"},
    {D, {0xFF, 0xFF}, 0, "65535"},
    {D, {0x00, 0x00}, 0, "0"},
    {T, {0xFF, 0xFF, 0xFF}, 0, "-1"},
    {T, {0x80, 0x00, 0x00}, 0, "-8388608"},
    {T, {0x7F, 0xFF, 0xFF}, 0, "8388607"},
    {F, {0xFF, 0xFF, 0xFF}, 0, "-0.001"},
    {F, {0x00, 0x03, 0xE8}, 0, "1.000"},
    {F, {0x00, 0x04, 0xD2}, 0, "1.234"},
    {F, {0x00, 0x00, 0x05}, 0, "0.005"},
    {F, {0xFF, 0xFA, 0x24}, 0, "-1.500"},
    {F, {0x00, 0x00, 0x00}, 0, "0.000"},
    {F, {0x7F, 0xFF, 0xFF}, 0, "8388.607"},
    {F, {0x80, 0x00, 0x00}, 0, "-8388.608"},
    {L, {}, -7, "-0.007"},
    {L, {}, 1234, "1.234"},
    {L, {}, 2147483647, "2147483.647"},
    {L, {}, -2147483647, "-2147483.647"},
    {L, {}, -16777215, "-16777.215"},
};

std::string Format(const Case& c, uint8_t off) {
  // The longest text, -2147483.647, needs 13 bytes with its terminator.
  uint8_t buf[16];
  std::fill(std::begin(buf), std::end(buf), 0xEE);
  const uint8_t* p = c.bytes.data();
  switch (c.kind) {
    case B: b2s(buf, p, off); break;
    case C: c2s(buf, p, off); break;
    case D: d2s(buf, p, off); break;
    case T: t2s(buf, p, off); break;
    case F: f2s(buf, p, off); break;
    case L: l2s(buf, c.value, off); break;
  }
  // The string ends at the first zero byte, so the formatter must write its terminator as a plain
  // 0, without adding the offset.
  return std::string(reinterpret_cast<const char*>(buf));
}

TEST(Formatters, TextsWithBothCharacterOffsets) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Format(c, 0), c.text) << c.text;
    std::string raised;
    // The sum goes through uint8_t because char may be signed; '0' (0x30) becomes 0xB0.
    for (const char ch : std::string(c.text)) raised += static_cast<char>(static_cast<uint8_t>(ch) + 128);
    EXPECT_EQ(Format(c, 128), raised) << c.text << " with offset 128";
  }
}

// Spells out the raised bytes, with '-' as 0xAD and '.' as 0xAE, and compares the final 0 too,
// which must stay unraised.
TEST(Formatters, ReducedCodesOfMinusOneThousandth) {
  const uint8_t field[] = {0xFF, 0xFF, 0xFF};
  uint8_t buf[10];
  f2s(buf, field, 128);
  const uint8_t want[] = {0xAD, 0xB0, 0xAE, 0xB0, 0xB0, 0xB1, 0x00};
  for (std::size_t i = 0; i < sizeof want; ++i) EXPECT_EQ(buf[i], want[i]) << i;
}

// ldt must copy bit 23 into the top byte: FE DC BA loads as 0xFFFEDCBA, which is -74566, while 12
// 34 56 stays positive.
TEST(Loaders, HighByteFirstAndSignExtension) {
  const uint8_t a[] = {0x12, 0x34};
  EXPECT_EQ(ldd(a), 0x1234);
  struct {
    uint8_t b[3];
    int32_t v;
  } const cases[] = {
      {{0x00, 0x00, 0x00}, 0},          {{0x7F, 0xFF, 0xFF}, 8388607},
      {{0x80, 0x00, 0x00}, -8388608},   {{0xFF, 0xFF, 0xFF}, -1},
      {{0x12, 0x34, 0x56}, 0x123456},   {{0xFE, 0xDC, 0xBA}, static_cast<int32_t>(0xFFFEDCBA)},
  };
  for (const auto& c : cases) EXPECT_EQ(ldt(c.b), c.v);
}

// The source holds 399 letters and no byte 13, so only the length limit can end the copy. 255
// letters fill dst[0..254], the terminator goes to dst[255], and dst[256] must keep its fill.
TEST(Strings, StrccpyOfAnOverlongSourceStopsAt255Bytes) {
  std::vector<uint8_t> src(400, 'a');
  src.back() = 0;
  std::vector<uint8_t> dst(400, 0xEE);
  EXPECT_EQ(strccpy(dst.data(), src.data(), 13), 255);
  EXPECT_EQ(dst[254], 'a');
  EXPECT_EQ(dst[255], 0);
  EXPECT_EQ(dst[256], 0xEE);
}

TEST(Strings, StrccpyStopsAtTheMarkerOrTheEnd) {
  struct {
    const char* src;
    uint8_t stop;
    const char* copied;
  } const cases[] = {
      {"X=12.5", '=', "X"},
      {"no marker", '=', "no marker"},
      {"=lead", '=', ""},
      {"", '=', ""},
      {"line one\rline two", 13, "line one"},
  };
  for (const auto& c : cases) {
    uint8_t dst[32];
    std::fill(std::begin(dst), std::end(dst), 0xEE);
    const auto* src = reinterpret_cast<const uint8_t*>(c.src);
    const uint8_t n = strccpy(dst, src, c.stop);
    EXPECT_EQ(n, std::string(c.copied).size()) << c.src;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dst)), c.copied) << c.src;
    // The count is also the index in the source where copying stopped: the marker, or the
    // terminator if the whole source was copied. For "line one\rline two" it is 8, the position of
    // the byte 13.
    EXPECT_EQ(src[n], std::string(c.src).size() == n ? 0 : c.stop);
  }
}

TEST(Strings, CopyAndAppendReturnTheDestination) {
  uint8_t dst[16];
  const auto* a = reinterpret_cast<const uint8_t*>("AB");
  const auto* b = reinterpret_cast<const uint8_t*>("cde");
  EXPECT_EQ(strcpy_(dst, a), dst);
  // Appending relies on the terminator strcpy_ has just written, since dst starts uninitialised.
  EXPECT_EQ(strcat_(dst, b), dst);
  EXPECT_STREQ(reinterpret_cast<const char*>(dst), "ABcde");
}

}  // namespace
