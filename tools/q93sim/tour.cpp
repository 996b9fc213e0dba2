#include "tools/q93sim/tour.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "tools/q93sim/frame.h"

namespace {

// The controller's blocks, as it sends them.
std::array<uint8_t, 52> D1;  // 'U': program or cycle parameters
std::array<uint8_t, 75> D2;  // 'V': machine parameters P1..P59
std::array<uint8_t, 89> D3;  // every frame but 'Y': machine state
std::array<uint8_t, 52> D4;  // 'W': group grinding
std::array<uint8_t, 52> D5;  // 'X': dressing
std::array<uint8_t, 8> D6;   // 'Y': configuration

enum class Steps : uint8_t { None, Cursor, Phase, Menu };

struct Scene {
  uint8_t screen;
  const char* name;
  uint8_t main;  // frame type of the block the screen reads besides DATA3
  Steps kind;
  std::span<const uint8_t> steps;  // cursors, phases or menu codes
  double every;                    // seconds per step
  bool pause = false;              // no frames: the lost link and its recovery
};

constexpr uint8_t kPlungePgm[] = {1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 16, 17, 18, 19, 20, 21, 0};
constexpr uint8_t kTravPgm[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19, 20, 21, 23, 0};
constexpr uint8_t kPlungeRun[] = {0, 2, 3, 4, 6, 7, 8, 13, 14};
constexpr uint8_t kTravRun[] = {0, 3, 4, 5, 6, 7, 9, 10, 11, 13, 15, 20, 21, 22, 23};
constexpr uint8_t kPlungeSet[] = {3, 4, 15, 0};
constexpr uint8_t kTravSet[] = {3, 4, 5, 0};
constexpr uint8_t kCycleRun[] = {0, 1, 2, 3, 4};
constexpr uint8_t kMenu[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 21, 21, 22, 23, 31, 32};
constexpr uint8_t kParams[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                               21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                               41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60};
constexpr uint8_t kGroup[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr uint8_t kDress[] = {0, 1, 2};
constexpr uint8_t kRunning[] = {1, 2, 3, 4, 5};

// Every scene of the tour, in the order of the full round.
const Scene kScenes[] = {
    {255, "start-up logo", 'U', Steps::None, {}, 1},
    {12, "logo with GO, or a yes/no question", 'U', Steps::None, {}, 1},
    {29, "logo with GO", 'U', Steps::None, {}, 1},
    {0, "manual positioning", 'U', Steps::None, {}, 1},
    {3, "selection menu", 'U', Steps::Menu, kMenu, 0.6},
    {3, "machine parameters P1..P59", 'V', Steps::Cursor, kParams, 0.4},
    {26, "plunge grinding program", 'U', Steps::Cursor, kPlungePgm, 0.5},
    {27, "plunge grinding program running", 'U', Steps::Phase, kPlungeRun, 1.2},
    {33, "traverse grinding program", 'U', Steps::Cursor, kTravPgm, 0.5},
    {32, "traverse grinding program running", 'U', Steps::Phase, kTravRun, 1.0},
    {28, "single plunge cycle", 'U', Steps::Cursor, kPlungeSet, 0.8},
    {21, "single plunge cycle running", 'U', Steps::Phase, kCycleRun, 1.2},
    {31, "single traverse cycle", 'U', Steps::Cursor, kTravSet, 0.8},
    {6, "single traverse cycle running", 'U', Steps::Phase, kCycleRun, 1.2},
    {14, "group grinding set-up", 'W', Steps::Cursor, kGroup, 0.6},
    {16, "group grinding running", 'W', Steps::Phase, kRunning, 1.2},
    {38, "dressing parameters", 'X', Steps::Cursor, kDress, 0.8},
    {1, "dressing running", 'X', Steps::Phase, kRunning, 1.2},
    {5, "set-up step", 'U', Steps::None, {}, 1},
    {11, "wheel diameter adjustment", 'U', Steps::None, {}, 1},
    {8, "entered value", 'U', Steps::None, {}, 1},
    {22, "diagnostic mode", 'U', Steps::None, {}, 1},
    {77, "an unknown screen id", 'U', Steps::None, {}, 1},
    {0, "pause in the frames: lost link, then recovery", 'U', Steps::None, {}, 1, true},
};
constexpr std::size_t SCENES = std::size(kScenes);
constexpr double PAUSE = 7.0;  // seconds without frames, > the 4.9 s watchdog
// The pause scene first sends its own screen (one with a message line) for
// this long, so that the lost-link text shows over it, not over the screen
// of the scene before.
constexpr double PAUSE_LEAD = 0.6;

// The groups of scenes by switch position.
constexpr uint8_t kAll[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
constexpr uint8_t kManual[] = {3, 20, 18, 19, 21, 22};
constexpr uint8_t kPrograms[] = {4, 5, 6, 7, 8, 9};
constexpr uint8_t kCycles[] = {10, 11, 12, 13};
constexpr uint8_t kGroupDress[] = {14, 15, 16, 17};
constexpr std::span<const uint8_t> kGroups[5] = {kAll, kManual, kPrograms, kCycles, kGroupDress};
constexpr const char* kGroupNames[5] = {"every screen", "manual and set-up", "grinding programs",
                                        "single cycles", "group grinding and dressing"};

// Message codes shown in turn on the message line; 0xFF is the alarm bit.
constexpr uint8_t kMessages[] = {0xFF, 1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  20,  21,  22,  23,  24,
                                 25,   26, 27, 28, 29, 30, 31, 32,  33,  34,  35,  36,  37,  38,  39,  40,
                                 41,   42, 43, 44, 45, 46, 47, 48,  49,  50,  100, 101, 102, 103, 104, 105,
                                 106,  107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120};

double dwell = 3;
double started = 0;
uint8_t group = 0;
std::size_t pos = 0;        // place in the group
double sceneStart = 0;      // when the current scene began
std::array<std::size_t, SCENES> stepBase{};  // where each scene's steps continue
bool manualSteps = false;   // the operator moved the cursor: no automatic steps
std::size_t message = 0;    // place in kMessages
std::size_t rotation = 0;   // place in the rotation of frame types
bool sending = true;
bool announced = false;

const Scene& Current() { return kScenes[kGroups[group][pos]]; }

void S24(std::span<uint8_t> b, std::size_t at, int32_t v) {
  b[at] = static_cast<uint8_t>(v >> 16);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
  b[at + 2] = static_cast<uint8_t>(v);
}
void U16(std::span<uint8_t> b, std::size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}
int32_t Milli(double v) { return static_cast<int32_t>(std::lround(v * 1000)); }
// Triangle wave 0..1..0 of the given period.
double Tri(double t, double period) {
  const double f = std::fmod(t, period) / period;
  return f < 0.5 ? 2 * f : 2 - 2 * f;
}
bool Every(double t, double period) { return std::fmod(t, 2 * period) >= period; }

// The parameter sets, once: plausible values for every list.
void FillParameters() {
  D1.fill(0);
  S24(D1, 6, 300);      // X0 0.300
  D1[9] = 3;            // T1 / DW1
  D1[10] = 2;           // T2 / DW2
  S24(D1, 11, 45000);   // FV 45.000
  D1[14] = 5;           // T3 / DW3
  U16(D1, 16, 1030);    // F1 / RIN / SPEED; byte 17 also INCL (6)
  U16(D1, 18, 260);     // F2 / MIN; byte 19 also INCR (4)
  U16(D1, 20, 100);     // F3 / FIN
  U16(D1, 22, 50);      // FINC
  S24(D1, 24, 100);     // X1 0.100
  S24(D1, 27, 20);      // X2 0.020
  D1[35] = 1;           // UVR
  const uint8_t ov[6] = {100, 90, 80, 100, 95, 85};
  std::memcpy(&D1[37], ov, 6);

  for (std::size_t i = 0; i < D2.size(); ++i) D2[i] = static_cast<uint8_t>(5 + i * 7 % 120);
  D2[3] = 0xF6;        // P4 -10
  D2[24] = 0;          // P17 mm
  D2[26] = 1;          // P19 HDAPT
  S24(D2, 27, 300000);  // P20 300.000
  S24(D2, 30, 500000);  // P21 500.000
  S24(D2, 35, 500);     // P24 0.500
  D2[38] = 1;
  D2[48] = 0;
  D2[49] = 1;
  D2[53] = 1;
  const uint8_t probes[10] = {4, 9, 18, 19, 36, 50, 65, 4, 9, 18};
  std::memcpy(&D2[64], probes, 10);

  D4.fill(0);
  const uint8_t slots[10] = {0, 3, 10, 5, 13, 7, 14, 14, 14, 14};
  std::memcpy(&D4[35], slots, 10);
  S24(D4, 45, 1500);  // TP 1.500
  D4[48] = 1;         // SPE1 rychle

  D5.fill(0);
  D5[33] = 5;   // ABI
  D5[34] = 20;  // KAUD
  D5[35] = 3;   // NXD

  D6.fill(0);
  D6[4] = 1;  // dwell timers in use
}

// The machine that moves under every screen: X infeed, the table stroke
// with its reversals and dwells, the override, the references.
void FillMachine(double t) {
  // X creeps in from 25.000 to 20.000 and starts again.
  const double x = 25.0 - 5.0 * std::fmod(t, 20.0) / 20.0;
  S24(D3, 42, Milli(x));
  S24(D3, 3, Milli(x));
  S24(D3, 28, 20000);  // reference A
  S24(D3, 31, 22500);  // reference V
  D3[12] = static_cast<uint8_t>(static_cast<int>(t / 5) % 4);
  D3[34] = static_cast<uint8_t>(50 + std::lround(70 * Tri(t, 16)));

  // Table: 4 s from the left reversal to the right one, 2 s dwell at each.
  constexpr double run = 4, stay = 2, cycle = 2 * (run + stay);
  constexpr int32_t left = -60000, right = 60000;
  const double c = std::fmod(t, cycle);
  double z;
  uint8_t flags;
  uint8_t leftTime = 2, rightTime = 2;
  if (c < run) {  // to the right
    z = left + (right - left) * c / run;
    flags = 0x80;
  } else if (c < run + stay) {  // dwell right
    z = right;
    flags = 0x80 | 0x40;
    rightTime = static_cast<uint8_t>(std::ceil(run + stay - c));
  } else if (c < 2 * run + stay) {  // to the left
    z = right - (right - left) * (c - run - stay) / run;
    flags = 0x10;
  } else {  // dwell left
    z = left;
    flags = 0x10 | 0x20;
    leftTime = static_cast<uint8_t>(std::ceil(cycle - c));
  }
  if (static_cast<int>(t / cycle) % 3 == 2) flags |= 0x08;  // short markers now and then
  S24(D3, 45, static_cast<int32_t>(z));
  S24(D3, 0, static_cast<int32_t>(z));
  S24(D3, 6, 150000);  // scale: a span of 300 over the bar, so that the
  S24(D3, 9, -150000);  // reversal marks stay on it
  S24(D3, 13, right);
  S24(D3, 16, left);
  S24(D3, 19, 40000);  // dressing stroke
  S24(D3, 22, -40000);
  D3[51] = flags;
  D3[52] = rightTime;
  D3[53] = leftTime;
  S24(D1, 46, static_cast<int32_t>(std::lround(-20 + 40 * Tri(t, 10))));  // offset, µm
}

// The controller's two-line text, 16 characters a line.
void FillText(double t, uint8_t screen) {
  char a[17], b[17];
  std::snprintf(a, sizeof a, "%-16s", "Q93 SIMULATOR");
  std::snprintf(b, sizeof b, "SCR %3u T%7.1f", screen, t);
  std::memcpy(&D3[57], a, 16);
  std::memcpy(&D3[73], b, 16);
}

std::size_t StepOf(const Scene& s, std::size_t scene, double t) {
  if (s.steps.empty()) return 0;
  std::size_t k = stepBase[scene];
  if (!manualSteps) k += static_cast<std::size_t>(t / s.every);
  return k % s.steps.size();
}

void Fill(double now) {
  const std::size_t index = kGroups[group][pos];
  const Scene& s = kScenes[index];
  const double t = now - sceneStart;  // time on this scene
  FillMachine(now - started);
  FillText(now - started, s.screen);

  const std::size_t k = StepOf(s, index, t);
  const uint8_t step = s.steps.empty() ? 0 : s.steps[k];
  uint8_t mode = 0;
  D3[37] = static_cast<uint8_t>(message % 10);  // program number
  D3[38] = 0;
  D3[39] = 0;
  D3[40] = 0;
  D3[49] = 0;
  D3[50] = 0;
  S24(D3, 54, Milli(12.345 + std::fmod(now - started, 10.0)));
  D3[56] = static_cast<uint8_t>((static_cast<int>(now - started) / 2 % 16) << 4 | 0x0A);

  switch (s.kind) {
    case Steps::Cursor:
      D3[40] = step;
      if (Every(t, 1.5)) mode |= 0x01;  // edit mode on and off
      if (s.screen == 3) D3[37] = 32;   // the parameter list of the menu
      break;
    case Steps::Phase: {
      D3[39] = step;
      // The running dwell time counts down within each step.
      const double into = std::fmod(t, s.every) / s.every;
      D3[38] = static_cast<uint8_t>(std::lround(9 * (1 - into)));
      if (step == 0) mode |= 0x80;  // offset may be set
      break;
    }
    case Steps::Menu:
      D3[37] = step;
      D3[40] = step == 21 ? (k % 2 ? 0x01 : 0x10) : 0;
      D3[50] = step % 2;  // odd programs traverse
      if (step == 5) {
        D3[49] |= 0x02;
        D3[50] |= 0x20;  // progressive plunge
      }
      if (Every(t, 1.5)) mode |= 0x01;
      break;
    case Steps::None:
      break;
  }
  if (s.screen == 0 || s.kind == Steps::Phase) {
    // The hand wheel on X or Z, its step glyphs, distance from A or V.
    if (Every(t, 2.0)) mode |= 0x08;
    if (Every(t, 0.7)) mode |= 0x10 | 0x20;
    if (Every(t, 1.1)) mode |= 0x40;
    if (s.screen == 0 && Every(t, 0.9)) mode |= 0x01;
  }
  D3[48] = mode;
  D3[36] = s.screen;

  // The message line: the help text of the cursor first, then a message.
  uint8_t code = 0;
  if (t >= 0.55 * dwell) code = kMessages[message % std::size(kMessages)];
  if (code == 0xFF) {
    D3[49] |= 0x01;
    code = 0;
  }
  D3[35] = code;
}

void Enter(double now) {
  sceneStart = now;
  manualSteps = false;
  sending = true;
  announced = false;
}

}  // namespace

void TourStart(double seconds, double now) {
  dwell = seconds;
  started = now;
  group = 0;
  pos = 0;
  stepBase.fill(0);
  message = 0;
  rotation = 0;
  D3.fill(0);
  FillParameters();
  Enter(now);
  Fill(now);
}

std::string TourUpdate(double now) {
  const Scene* s = &Current();
  const double length = s->pause ? PAUSE_LEAD + PAUSE : dwell;
  if (now - sceneStart >= length) {
    // Keep each scene's steps going where they were at its next visit.
    const std::size_t index = kGroups[group][pos];
    stepBase[index] = StepOf(*s, index, now - sceneStart);
    pos = (pos + 1) % kGroups[group].size();
    ++message;
    Enter(now);
    s = &Current();
  }
  sending = !s->pause || now - sceneStart < PAUSE_LEAD;
  if (sending) Fill(now);
  if (announced) return {};
  announced = true;
  char line[128];
  if (s->pause)
    std::snprintf(line, sizeof line, "> pause: no frames for %.0f s; the display shows the lost link after about 5 s",
                  PAUSE);
  else
    std::snprintf(line, sizeof line, "> screen %u: %s", s->screen, s->name);
  return line;
}

bool TourSending() { return sending; }

std::vector<uint8_t> TourFrame() {
  // The screen's own block every other frame, the others in between.
  constexpr uint8_t others[5] = {'U', 'V', 'W', 'X', 'Y'};
  const uint8_t type = rotation % 2 == 0 ? Current().main : others[rotation / 2 % 5];
  ++rotation;
  std::array<uint8_t, 75 + 89> payload{};
  std::span<const uint8_t> block;
  switch (type) {
    case 'U': block = D1; break;
    case 'V': block = D2; break;
    case 'W': block = D4; break;
    case 'X': block = D5; break;
    default: block = D6; break;
  }
  std::memcpy(payload.data(), block.data(), block.size());
  std::size_t n = block.size();
  if (type != 'Y') {
    std::memcpy(payload.data() + n, D3.data(), D3.size());
    n += D3.size();
  }
  return BuildFrame(type, std::span<const uint8_t>(payload.data(), n));
}

std::string TourSwitch(uint8_t prep, double now) {
  if (prep > 4 || prep == group) return {};
  group = prep;
  pos = 0;
  Enter(now);
  announced = true;
  char line[160];
  const Scene& s = Current();
  std::snprintf(line, sizeof line, "> switch %u: %s; screen %u: %s", prep, kGroupNames[prep], s.screen, s.name);
  return line;
}

std::string TourKey(uint8_t fkey, double now) {
  const std::size_t index = kGroups[group][pos];
  const Scene& s = kScenes[index];
  const std::size_t n = kGroups[group].size();
  switch (fkey) {
    case 1:
    case 4:
      stepBase[index] = StepOf(s, index, now - sceneStart);
      pos = fkey == 4 ? (pos + 1) % n : (pos + n - 1) % n;
      Enter(now);
      return TourUpdate(now);
    case 2:
    case 3: {
      if (s.steps.empty()) return "> nothing to move on this screen";
      const std::size_t cur = StepOf(s, index, now - sceneStart);
      const std::size_t m = s.steps.size();
      stepBase[index] = fkey == 2 ? (cur + 1) % m : (cur + m - 1) % m;
      manualSteps = true;
      sceneStart = now;  // stay a while
      Fill(now);
      const char* what = s.kind == Steps::Phase ? "phase" : s.kind == Steps::Menu ? "menu code" : "cursor";
      return "> " + std::string(what) + " " + std::to_string(s.steps[stepBase[index]]);
    }
    default:
      return {};
  }
}

uint8_t TourScreen() { return Current().screen; }
