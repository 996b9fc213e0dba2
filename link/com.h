// COM: the controller link. Frame receiver (Com), tick step (Tick),
// frame dispatch with the link watchdog (RecvSts), panel status sender
// (SendSts). Com and Tick run on the link thread holding ComLock; the rest
// runs in the main loop.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

// Receiver state, owned by Com (and reset by Tick); guarded by ComLock.
extern uint16_t rxstate;
extern uint8_t rxsum, rxtype, rxlen, rxcnt, rxtmr;
extern std::array<uint8_t, 256> rxbuf;
// Hand-over area: the newest good frame; guarded by ComLock.
extern uint8_t frtype, frlen;
extern std::array<uint8_t, 256> frbuf;

// Values that cross threads, each read and written whole.
extern std::atomic<uint16_t> tmr;   // status period countdown, ticks
extern std::atomic<uint8_t> wdog;   // link watchdog countdown, ticks
extern std::atomic<uint8_t> bflag;  // blink flag, 0x00 or 0xFF
extern uint8_t bcnt;                // blink counter (tick side only)

// The one critical section between the main loop and the link thread.
extern std::mutex ComLock;

void InitCOM(int16_t port);
void CloseCOM();
void Com(uint8_t b);  // one received byte
void Tick();          // one timer tick

void RecvSts(std::span<const uint8_t, 6> len);
void SendSts();
int SendByte(uint8_t b);

// Sender state.
extern uint8_t lastPrep;
extern int16_t lastFn1, lastFn2, lastFn3, lastFn4;

// Everything of this module back to its start values (tests).
void ResetCom();
