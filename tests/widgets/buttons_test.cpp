#include <gtest/gtest.h>

#include "graphics/fonts.h"
#include "graphics/kam.h"
#include "tests/widgets/canvas.h"
#include "widgets/grutil.h"

using canvas::All;
using canvas::Clear;
using canvas::Ink;
using canvas::InkOf;
using canvas::Px;

namespace {

constexpr uint8_t BG = 14;
constexpr int Tops[] = {10, 70, 130, 190};

TEST(Buttons, FourEmptyTilesWithoutCaptions) {
  Clear(BG);
  Buttons(BtnRec{});
  for (const int t : Tops) {
    EXPECT_TRUE(All(3, 271, t + 1, 309, t + 39)) << t;
    EXPECT_TRUE(All(15, 270, t, 310, t));
    EXPECT_TRUE(All(2, 271, t + 40, 310, t + 40));
    EXPECT_TRUE(All(2, 310, t + 1, 310, t + 40));
    EXPECT_TRUE(All(1, 311, t + 4, 314, t + 44));
    EXPECT_EQ(Px(311, t + 3), BG);
  }
  EXPECT_TRUE(Ink(13).empty());
}

// Captions in yellow, centred on column 290: one line at t + 15, two lines
// at t + 8 and t + 21.
TEST(Buttons, OneAndTwoLineCaptions) {
  BtnRec rec{};
  rec[2] = "SET"_k;                       // F2, one line
  rec[0] = "X/Z"_k, rec[1] = "100%"_k;    // F1, two lines
  rec[6] = "G\x03TO"_k;                   // F4, one line
  auto centred = [](const uint8_t* s, int row) {
    Text(static_cast<int16_t>(290 - GetTextWidth(s, 0) / 2 + 1), static_cast<uint8_t>(row), s, 0, 13);
  };
  const auto want = InkOf(
      [&] {
        centred(rec[0], 18);
        centred(rec[1], 31);
        centred(rec[2], 85);
        centred(rec[6], 205);
      },
      13, BG);
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(InkOf([&] { Buttons(rec); }, 13, BG), want);
  // No caption on F3.
  EXPECT_TRUE(All(3, 271, 131, 309, 169));
}

}  // namespace
