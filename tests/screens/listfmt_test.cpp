/*
 * Feeds hand-made record tables to FmtList and compares the text it leaves in ValBuf, then checks
 * which record CurRec picks for a cursor. A record is given as row, format, step and a pointer to
 * raw bytes. The tests preset the buffers first, because ValBuf is shared and some records must
 * leave old text in place.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/kam.h"
#include "image/image.h"
#include "screens/listfmt.h"
#include "screens/screen.h"

namespace {

std::string Buf(uint8_t row) { return reinterpret_cast<const char*>(ValBuf[row].data()); }
std::string K(const uint8_t* t) { return reinterpret_cast<const char*>(t); }

// Clears the whole row first, so the copied text is closed by a zero and nothing longer from
// before shows behind it. The text must leave room for that zero.
void Preset(uint8_t row, const char* text) {
  ValBuf[row].fill(0);
  for (int i = 0; text[i] != 0; ++i) ValBuf[row][i] = static_cast<uint8_t>(text[i]);
}

struct Case {
  uint8_t format;
  std::vector<uint8_t> bytes;
  std::string text;
};

TEST(FmtList, EveryFormat) {
  // Multi-byte values come high byte first: 0x12 0x34 is 18 * 256 + 52 = 4660, and FF FF FE is -2
  // in 24-bit two's complement, shown in thousandths as -0.002. In format 10, adding 32 to a code
  // appends PZ: 4 is P and 36 is P PZ.
  const std::vector<Case> cases{
      {1, {0}, "0"},
      {1, {255}, "255"},
      {2, {0x12, 0x34}, "4660"},
      {2, {0xFF, 0xFF}, "65535"},
      {3, {0xFF, 0xFF, 0xFE}, "-0.002"},
      {3, {0x00, 0x03, 0xE8}, "1.000"},
      {4, {0x80}, "-128"},
      {4, {0x7F}, "127"},
      {5, {0}, "Pgm0"},
      {5, {9}, "Pgm9"},
      {5, {10}, "TP"},
      {5, {13}, "AB"},
      {5, {14}, "----"},
      {6, {0}, K("nastavitelná"_k)},
      {6, {3}, "rychle"},
      {7, {0}, "\xF0"},
      {7, {1}, "\xF1"},
      {7, {200}, "\xF1"},
      {8, {0}, "mm"},
      {8, {1}, "in"},
      {9, {0}, "HTPAD"},
      {9, {7}, "HDAPT"},
      {10, {4}, "P"},
      {10, {9}, "A"},
      {10, {18}, "Z TCHIN"},
      {10, {19}, "P TCHIN"},
      {10, {36}, "P PZ"},
      {10, {50}, "Z TCHIN PZ"},
      {10, {65}, "W"},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 3> field{};
    for (std::size_t i = 0; i < c.bytes.size(); ++i) field[i] = c.bytes[i];
    const std::array<ListRec, 1> recs{{{5, c.format, 0, field.data()}}};
    // The old text exposes a format that writes nothing or leaves out the closing zero.
    Preset(5, "old");
    FmtList(recs, 1);
    EXPECT_EQ(Buf(5), c.text) << "format " << int(c.format) << " byte " << int(c.bytes[0]);
  }
}

TEST(FmtList, ValuesWithoutTextKeepTheBuffer) {
  // Format 10 with a code it does not know, format 0 and formats above 10
  // leave the buffer as it was; so do program codes without a name.
  const std::array<uint8_t, 1> seven{7};
  const std::array<uint8_t, 1> eleven{11};
  const std::array<uint8_t, 1> far{200};
  const std::array<ListRec, 5> recs{{
      {0, 10, 0, seven.data()},
      {1, 0, 0, nullptr},
      {2, 11, 0, seven.data()},
      {3, 5, 0, eleven.data()},
      {4, 5, 0, far.data()},
  }};
  for (uint8_t r = 0; r < 5; ++r) Preset(r, "keep");
  FmtList(recs, 5);
  for (uint8_t r = 0; r < 5; ++r) EXPECT_EQ(Buf(r), "keep") << "row " << int(r);
}

TEST(FmtList, TableOrderAndCount) {
  // The later of two records for one row stands; records past the count
  // are not made.
  const std::array<uint8_t, 2> v{12, 34};
  const std::array<ListRec, 3> recs{{
      {0, 1, 0, &v[0]},
      {0, 1, 0, &v[1]},
      {1, 1, 0, &v[0]},
  }};
  Preset(1, "keep");
  FmtList(recs, 2);
  EXPECT_EQ(Buf(0), "34");
  EXPECT_EQ(Buf(1), "keep");
  FmtList(recs, 3);
  EXPECT_EQ(Buf(1), "12");
}

TEST(CurRec, CursorInsideAndPastTheTable) {
  const std::array<uint8_t, 1> v{1};
  const std::array<ListRec, 3> recs{{{255, 0, 0, nullptr}, {4, 1, 2, &v[0]}, {0, 0, 0, nullptr}}};
  DATA3[D3_CURSOR] = 1;
  EXPECT_EQ(CurRec(recs).row, 4);
  EXPECT_EQ(CurRec(recs).step, 2);
  // Index 3 is the first one past three records. Expecting row 255 rules out a clamp to the last
  // record, whose row is 0.
  for (uint8_t cursor : {3, 4, 255}) {
    DATA3[D3_CURSOR] = cursor;
    const ListRec& r = CurRec(recs);
    EXPECT_EQ(r.row, 255) << int(cursor);
    EXPECT_EQ(r.format, 0);
    EXPECT_EQ(r.step, 0);
  }
}

}  // namespace
