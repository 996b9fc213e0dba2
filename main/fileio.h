// FILEIO: the settings file "Q93CLCD.CFG" and the snapshot "SCR_%02X.BMP".
#pragma once
#include <cstdint>

void LoadCfg();
int SaveCfg();
void SaveBMP();
