// SCREEN: the screen dispatcher, the state the screens share between
// passes, and the mode screens.
#pragma once
#include <array>
#include <cstdint>

#include "widgets/grutil.h"

extern BtnRec BtnTexts;
extern std::array<uint8_t, 64> NumBuf;
extern std::array<uint8_t, 64> TxtBuf;
extern uint8_t MenuTop, PrmTop, GroupPgmTop, GroupTop, TravPgmTop, PlungePgmTop;
extern int32_t XHold;
extern std::array<std::array<uint8_t, 16>, 64> ValBuf;
extern const std::array<const uint8_t*, 64> ValPtr;  // references to ValBuf in order

void InitScr();
void Screen();

// The screen functions of the screen table.
void ScrManual();
void ScrDressRun();
void ScrMenu();
void ScrSetup();
void ScrTraverseRun();
void ScrValue();
void ScrAdjDia();
void ScrStart();
void ScrGroup();
void ScrGroupRun();
void ScrPlungeRun();
void ScrDiag();
void ScrPlungePgm();
void ScrPlungePgmRun();
void ScrPlunge();
void ScrGo();
void ScrTraverse();
void ScrTraversePgmRun();
void ScrTraversePgm();
void ScrDress();
void ScrLogo();
void ScrUnknown();
