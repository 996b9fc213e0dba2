// UTIL: loaders for the multi-byte fields of the data image, the number
// formatters and the small string helpers.
#include "widgets/util.h"

namespace {

constexpr uint8_t MINUS = '-';
constexpr uint8_t POINT = '.';

// Writes the decimal digits of v, least significant first, at buf; returns
// the position after the last digit. A value of 0 gives the single digit 0.
uint8_t* digits(uint8_t* buf, uint32_t v, uint8_t off) {
  do {
    *buf++ = static_cast<uint8_t>('0' + v % 10 + off);
    v /= 10;
  } while (v != 0);
  return buf;
}

// Reverses the text between first and end (exclusive) in place and puts
// the terminator behind it.
void finish(uint8_t* first, uint8_t* end) {
  *end = 0;
  for (uint8_t* last = end - 1; first < last; ++first, --last) {
    const uint8_t c = *first;
    *first = *last;
    *last = c;
  }
}

// Magnitude of a signed number as unsigned, so that no negation overflows.
uint32_t magnitude(int32_t v) {
  return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

// Integer text with an optional minus sign.
void signedText(uint8_t* buf, int32_t v, uint8_t off) {
  if (v < 0) *buf++ = static_cast<uint8_t>(MINUS + off);
  finish(buf, digits(buf, magnitude(v), off));
}

// Fixed-point text of thousandths: sign, integer part, point, three digits.
void fixedText(uint8_t* buf, int32_t v, uint8_t off) {
  if (v < 0) *buf++ = static_cast<uint8_t>(MINUS + off);
  const uint32_t m = magnitude(v);
  uint8_t* p = buf;
  uint32_t frac = m % 1000;
  for (int i = 0; i < 3; ++i) {
    *p++ = static_cast<uint8_t>('0' + frac % 10 + off);
    frac /= 10;
  }
  *p++ = static_cast<uint8_t>(POINT + off);
  finish(buf, digits(p, m / 1000, off));
}

}  // namespace

uint16_t ldd(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

int32_t ldt(const uint8_t* p) {
  uint32_t v = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
  if (v & 0x800000u) v |= 0xFF000000u;
  return static_cast<int32_t>(v);
}

void b2s(uint8_t* buf, const uint8_t* p, uint8_t off) {
  finish(buf, digits(buf, p[0], off));
}

void c2s(uint8_t* buf, const uint8_t* p, uint8_t off) {
  signedText(buf, static_cast<int8_t>(p[0]), off);
}

void d2s(uint8_t* buf, const uint8_t* p, uint8_t off) {
  finish(buf, digits(buf, ldd(p), off));
}

void t2s(uint8_t* buf, const uint8_t* p, uint8_t off) {
  signedText(buf, ldt(p), off);
}

void f2s(uint8_t* buf, const uint8_t* p, uint8_t off) {
  fixedText(buf, ldt(p), off);
}

void l2s(uint8_t* buf, int32_t v, uint8_t off) {
  fixedText(buf, v, off);
}

// The count is 8 bits wide: a source without marker or end within 255
// bytes stops there instead of wrapping the count and copying on forever.
uint8_t strccpy(uint8_t* dst, const uint8_t* src, uint8_t stop) {
  uint8_t n = 0;
  while (n < 255 && src[n] != 0 && src[n] != stop) {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = 0;
  return n;
}

uint8_t* strcpy_(uint8_t* dst, const uint8_t* src) {
  uint8_t* d = dst;
  while ((*d++ = *src++) != 0) {
  }
  return dst;
}

uint8_t* strcat_(uint8_t* dst, const uint8_t* src) {
  uint8_t* d = dst;
  while (*d != 0) ++d;
  strcpy_(d, src);
  return dst;
}
