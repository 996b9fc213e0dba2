// Temporary weak stand-ins so that the program links while the modules are
// being written; every real definition overrides its stand-in.
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/panel.h"
#include "graphics/vga_present.h"
#include "graphics/winstore.h"
#include "link/com.h"
#include "link/kbd.h"
#include "link/pc_console.h"
#include "link/pc_serial.h"
#include "link/pc_stdin.h"
#include "main/fileio.h"
#include "screens/listfmt.h"
#include "screens/panels.h"
#include "screens/screen.h"
#include "widgets/grutil.h"
#include "widgets/msg.h"
#include "widgets/util.h"

#define W __attribute__((weak))

W uint16_t rxstate;
// The initializer belongs to rxtmr alone; the other four start at zero as static objects.
W uint8_t rxsum, rxtype, rxlen, rxcnt, rxtmr = 2;
W std::array<uint8_t, 256> rxbuf;
W uint8_t frtype, frlen;
W std::array<uint8_t, 256> frbuf;
W std::atomic<uint16_t> tmr;
W std::atomic<uint8_t> wdog;
W std::atomic<uint8_t> bflag;
W uint8_t bcnt;
W std::mutex ComLock;
W uint8_t lastPrep = 0xFF;
// Each needs its own -1, which differs from the zero that Fn1 to Fn4 start with.
W int16_t lastFn1 = -1, lastFn2 = -1, lastFn3 = -1, lastFn4 = -1;
W void InitCOM(int16_t) {}
W void CloseCOM() {}
W void Com(uint8_t) {}
W void Tick() {}
W void RecvSts(std::span<const uint8_t, 6>) {}
W void SendSts() {}
W int SendByte(uint8_t) { return 0; }
W void ResetCom() {}
W std::atomic<int16_t> Fn1, Fn2, Fn3, Fn4;
W void InitKbd() {}
W void CloseKbd() {}
W void Kbd(uint8_t) {}
W void KeyEvent(uint8_t) {}
W bool KbHit() { return false; }
// Returns at once instead of waiting for a key.
W uint8_t GetCh() { return 0; }
W void ConPut(uint8_t) {}
W void ConPutExt(uint8_t) {}
W void ConClear() {}
W void PcOpenPort(int) {}
W void PcClosePort() {}
W bool PcSendByte(uint8_t) { return false; }
W void StdinKeysStart() {}
W void StdinKeysStop() {}
W void LoadCfg() {}
W int SaveCfg() { return 0; }
W void SaveBMP() {}

W int InitGraph() { return 0; }
W void CloseGraph() {}
W void Refresh() {}
W int GetPixel(int16_t, int16_t) { return 0; }
W void Pixel(int16_t, uint8_t, uint8_t) {}
W void VLine(int16_t, uint8_t, uint8_t, uint8_t) {}
W void HLine(int16_t, int16_t, uint8_t, uint8_t) {}
W void DotVLine(int16_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
W void DotHLine(int16_t, int16_t, uint8_t, uint8_t, uint8_t) {}
W void FillWin(int16_t, uint8_t, int16_t, uint8_t, uint8_t) {}
W void ClrScr(uint8_t) {}
W void DrawPanel() {}
W void ResetPanel() {}
W void DispPnl(int16_t, int16_t, int16_t, int16_t, int16_t) {}
W void Logo(uint8_t, uint8_t, const uint8_t*) {}
W bool VgaHeadless() { return true; }
W bool VgaOpen() { return true; }
W void VgaClose() {}
W void VgaPresent() {}
W void VgaPump() {}
// Hands back x unadvanced: a call with x = 25 returns 25, so characters chained through the result
// share one position.
W int16_t Char(int16_t x, uint8_t, uint8_t, uint8_t, uint8_t) { return x; }
W void Text(int16_t, uint8_t, const uint8_t*, uint8_t, uint8_t) {}
W int GetTextWidth(const uint8_t*, uint8_t) { return 0; }

W void CText(int16_t, uint8_t, const uint8_t*, uint8_t, uint8_t) {}
W void RText(int16_t, uint8_t, const uint8_t*, uint8_t, uint8_t) {}
W void ScrBkgr() {}
W void LogoBkgr() {}
W void Box(int16_t, uint8_t, int16_t, uint8_t) {}
W void FZone1(int16_t, uint8_t, int16_t, uint8_t, uint8_t) {}
W void FZone1S(int16_t, uint8_t, int16_t, uint8_t, uint8_t) {}
W void Sunken(int16_t, uint8_t, int16_t, uint8_t) {}
W void Label(const uint8_t*) {}
W void WinL(int16_t, uint8_t, const uint8_t*, const uint8_t*) {}
W void WinS(int16_t, uint8_t, const uint8_t*, const uint8_t*) {}
W void Buttons(const BtnRec&) {}
// The top pointer is never dereferenced; PgmRun passes nullptr there.
W void List(int16_t, uint8_t, int16_t, uint8_t, const uint8_t* const*, const uint8_t* const*, uint8_t,
            uint8_t, uint8_t*, uint8_t) {}
W void PgmLabel(const uint8_t*) {}
W void PgmInfo(int16_t, uint8_t, int16_t, const uint8_t*) {}
W void HandWheel(int16_t, uint8_t, uint8_t) {}
W void ZBarGraph(int16_t, int16_t, int16_t, uint8_t) {}
W void OldLCD(int16_t, uint8_t) {}
W void Msg(uint8_t, uint8_t) {}
// Does the real work: high byte first, so the bytes 0x12 0x34 give 0x1234. Two readable bytes are
// required.
W uint16_t ldd(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
W int32_t ldt(const uint8_t*) { return 0; }
// Ends the string at once, because callers append the buffer next: StepScreen then shows "SETUP "
// with no number, not stale digits from NumBuf.
W void b2s(uint8_t* b, const uint8_t*, uint8_t) { b[0] = 0; }
W void c2s(uint8_t* b, const uint8_t*, uint8_t) { b[0] = 0; }
W void d2s(uint8_t* b, const uint8_t*, uint8_t) { b[0] = 0; }
W void t2s(uint8_t* b, const uint8_t*, uint8_t) { b[0] = 0; }
W void f2s(uint8_t* b, const uint8_t*, uint8_t) { b[0] = 0; }
W void l2s(uint8_t* b, int32_t, uint8_t) { b[0] = 0; }
// Must clear d: PgmEdit reuses TxtBuf for key captions right after PgmTile wrote the program tile
// there.
W uint8_t strccpy(uint8_t* d, const uint8_t*, uint8_t) { d[0] = 0; return 0; }

W void InitScr() {}
W void Screen() {}
// ScrTable and ScrOf take the addresses of the screen functions from here to ScrUnknown, so each
// needs a definition even if its screen is never shown.
W void ScrManual() {}
W void ScrDressRun() {}
W void ScrMenu() {}
W void ScrSetup() {}
W void ScrTraverseRun() {}
W void ScrValue() {}
W void ScrAdjDia() {}
W void ScrStart() {}
W void ScrGroup() {}
W void ScrGroupRun() {}
W void ScrPlungeRun() {}
W void ScrDiag() {}
W void ScrPlungePgm() {}
W void ScrPlungePgmRun() {}
W void ScrPlunge() {}
W void ScrGo() {}
W void ScrTraverse() {}
W void ScrTraversePgmRun() {}
W void ScrTraversePgm() {}
W void ScrDress() {}
W void ScrLogo() {}
W void ScrUnknown() {}
W void PosPanel(uint8_t) {}
W void StrokePanel(uint8_t) {}
W void TimerKey() {}
W void FmtList(std::span<const ListRec>, uint8_t) {}
// Returns a reference into the caller's table, which must not be empty. Record 0 of the program
// tables has row 255, so in PgmEdit the test 255 < 16 fails and no SET or RES key appears.
W const ListRec& CurRec(std::span<const ListRec> recs) { return recs[0]; }
