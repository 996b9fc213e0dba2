/*
 * Checks that the _k and _r literals turn text into zero-terminated single-byte codes: Bytes
 * collects each result for comparison with a table, and static_asserts pin a few values during
 * compilation.
 */
#include "graphics/kam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Stops at the first zero byte, so a code of 0 inside a text would cut it short.
std::vector<uint8_t> Bytes(const uint8_t* t) { return {t, t + std::strlen(reinterpret_cast<const char*>(t))}; }

TEST(Kam, CzechLettersTakeTheirKamenickyCodes) {
  struct Case {
    const uint8_t* text;
    std::vector<uint8_t> want;
  };
  // The _r cases expect the ASCII code plus 0x80: X is 0x58 and becomes 0xD8.
  const Case cases[] = {
      {"áčďéěíňóřšťúůýž"_k,
       {0xA0, 0x87, 0x83, 0x82, 0x88, 0xA1, 0xA4, 0xA2, 0xA9, 0xA8, 0x9F, 0xA3, 0x96, 0x98, 0x91}},
      {"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"_k,
       {0x8F, 0x80, 0x85, 0x90, 0x89, 0x8B, 0xA5, 0x95, 0x9E, 0x9B, 0x86, 0x97, 0xA6, 0x9D, 0x92}},
      {"äöüÄÖÜß°±µ§"_k, {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1, 0xF8, 0xF1, 0xE6, 0xAD}},
      {"Obrazovka není aktualizována"_k,
       {'O', 'b', 'r', 'a', 'z', 'o', 'v', 'k', 'a', ' ', 'n', 'e', 'n', 0xA1, ' ', 'a', 'k', 't', 'u', 'a', 'l',
        'i', 'z', 'o', 'v', 0xA0, 'n', 'a'}},
      {"GO\x03TO\r2.\t"_k, {'G', 'O', 3, 'T', 'O', 13, '2', '.', 9}},
      {""_k, {}},
      {"X=-1.5"_r, {0xD8, 0xBD, 0xAD, 0xB1, 0xAE, 0xB5}},
      {"AZ *<>"_r, {0xC1, 0xDA, 0xA0, 0xAA, 0xBC, 0xBE}},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(c.text), c.want);
}

TEST(Kam, ConversionHappensAtCompileTime) {
  static_assert(kam::code_of(U'ž') == 0x91);
  static_assert(kam::code_of(U'Ř') == 0x9E);
  static_assert(kam::code_of(U'A') == 'A');
  constexpr const uint8_t* t = "ř"_k;
  static_assert(t[0] == 0xA9 && t[1] == 0);
  SUCCEED();
}

}  // namespace
