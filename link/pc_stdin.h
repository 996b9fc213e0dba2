// The headless key front end: one command a line on standard input
// (press F1..F4, release F1..F4, key Left|Right|F5|Esc, type TEXT, sleep MS).
#pragma once

void StdinKeysStart();
void StdinKeysStop();
