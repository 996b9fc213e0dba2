// UTIL: loaders for multi-byte fields of the data image and the number
// formatters. Every formatter writes a text ended by a 0 byte into the
// caller's buffer; off (0 or 128) is added to every character produced.
#pragma once
#include <cstdint>

uint16_t ldd(const uint8_t* p);  // unsigned 16-bit, high byte first
int32_t ldt(const uint8_t* p);   // signed 24-bit, high byte first, sign-extended

void b2s(uint8_t* buf, const uint8_t* p, uint8_t off);  // u8
void c2s(uint8_t* buf, const uint8_t* p, uint8_t off);  // s8
void d2s(uint8_t* buf, const uint8_t* p, uint8_t off);  // u16
void t2s(uint8_t* buf, const uint8_t* p, uint8_t off);  // s24
void f2s(uint8_t* buf, const uint8_t* p, uint8_t off);  // s24 thousandths
void l2s(uint8_t* buf, int32_t v, uint8_t off);         // s32 thousandths

uint8_t strccpy(uint8_t* dst, const uint8_t* src, uint8_t stop);
uint8_t* strcpy_(uint8_t* dst, const uint8_t* src);
uint8_t* strcat_(uint8_t* dst, const uint8_t* src);
