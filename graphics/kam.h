// Texts of the display are bytes of the Kamenický code page (KEYBCS2).
// The source writes them as readable UTF-8 literals; these literal
// operators turn them into Kamenický bytes at compile time:
//
//   "Obrazovka není aktualizována"_k   the text, ended by a 0 byte
//   "X="_r                             reduced glyphs: each ASCII code + 0x80
//
// A character with no Kamenický code stops the build. Bytes below 0x80
// (ASCII, the spacer codes 1..15, \r and \t) pass unchanged.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kam {

template <std::size_t N>
struct Lit {
  char s[N]{};
  consteval Lit(const char (&a)[N]) {
    for (std::size_t i = 0; i < N; ++i) s[i] = a[i];
  }
};

template <std::size_t N>
struct Bytes {
  std::array<uint8_t, N> b{};
  std::size_t n = 0;  // bytes before the terminating 0
};

// Kamenický codes of the letters above ASCII, by Unicode code point.
struct Map {
  char32_t cp;
  uint8_t code;
};
inline constexpr Map kTable[] = {
    {U'Č', 0x80}, {U'ü', 0x81}, {U'é', 0x82}, {U'ď', 0x83}, {U'ä', 0x84}, {U'Ď', 0x85},
    {U'Ť', 0x86}, {U'č', 0x87}, {U'ě', 0x88}, {U'Ě', 0x89}, {U'Ĺ', 0x8A}, {U'Í', 0x8B},
    {U'ľ', 0x8C}, {U'ĺ', 0x8D}, {U'Ä', 0x8E}, {U'Á', 0x8F}, {U'É', 0x90}, {U'ž', 0x91},
    {U'Ž', 0x92}, {U'ô', 0x93}, {U'ö', 0x94}, {U'Ó', 0x95}, {U'ů', 0x96}, {U'Ú', 0x97},
    {U'ý', 0x98}, {U'Ö', 0x99}, {U'Ü', 0x9A}, {U'Š', 0x9B}, {U'Ľ', 0x9C}, {U'Ý', 0x9D},
    {U'Ř', 0x9E}, {U'ť', 0x9F}, {U'á', 0xA0}, {U'í', 0xA1}, {U'ó', 0xA2}, {U'ú', 0xA3},
    {U'ň', 0xA4}, {U'Ň', 0xA5}, {U'Ů', 0xA6}, {U'Ô', 0xA7}, {U'š', 0xA8}, {U'ř', 0xA9},
    {U'ŕ', 0xAA}, {U'Ŕ', 0xAB}, {U'¼', 0xAC}, {U'§', 0xAD}, {U'«', 0xAE}, {U'»', 0xAF},
    {U'ß', 0xE1}, {U'µ', 0xE6}, {U'±', 0xF1}, {U'°', 0xF8},
};

consteval uint8_t code_of(char32_t cp) {
  if (cp < 0x80) return static_cast<uint8_t>(cp);
  for (const Map& m : kTable)
    if (m.cp == cp) return m.code;
  throw "character without a Kamenický code";
}

template <std::size_t N>
consteval Bytes<N> convert(const Lit<N>& lit) {
  Bytes<N> out;
  std::size_t i = 0;
  while (i + 1 < N && lit.s[i] != 0) {
    const auto c = static_cast<unsigned char>(lit.s[i]);
    char32_t cp = 0;
    int more = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      more = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      more = 2;
    } else {
      throw "unsupported UTF-8 sequence";
    }
    ++i;
    for (int k = 0; k < more; ++k, ++i) {
      if (i + 1 >= N) throw "truncated UTF-8 sequence";
      cp = (cp << 6) | (static_cast<unsigned char>(lit.s[i]) & 0x3F);
    }
    out.b[out.n++] = code_of(cp);
  }
  return out;
}

template <std::size_t N>
consteval Bytes<N> reduce(const Lit<N>& lit) {
  Bytes<N> out;
  for (std::size_t i = 0; i + 1 < N && lit.s[i] != 0; ++i) {
    const auto c = static_cast<unsigned char>(lit.s[i]);
    if (c < 0x20 || c > 0x7F) throw "reduced glyphs exist for ASCII 0x20..0x7F only";
    out.b[out.n++] = static_cast<uint8_t>(c + 0x80);
  }
  return out;
}

template <Lit S>
inline constexpr Bytes<sizeof(S.s)> kText = convert(S);
template <Lit S>
inline constexpr Bytes<sizeof(S.s)> kReduced = reduce(S);

}  // namespace kam

template <kam::Lit S>
constexpr const uint8_t* operator""_k() {
  return kam::kText<S>.b.data();
}
template <kam::Lit S>
constexpr const uint8_t* operator""_r() {
  return kam::kReduced<S>.b.data();
}
