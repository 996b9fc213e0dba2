// The presenters of the visible picture. The window presenter shows it on
// SDL2 (streaming texture, integer scale, nearest neighbour) and turns the
// window's keys, mouse and touch into the key step and the console; the
// headless presenter shows nothing and only paces the loop. Every call
// into SDL is in this file and runs on the main thread.
#include "graphics/vga_present.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "graphics/vga.h"
#include "graphics/vga_mask.h"
#include "link/kbd.h"
#include "link/pc_console.h"

namespace {

using Clock = std::chrono::steady_clock;

// A plane byte spread to the colour nibbles of its eight pixels: pixel i
// (the leftmost first) in bits 4i..4i+3, the plane's bit as bit k of the
// nibble. The four planes' nibbles ORed give the eight colours at once.
constexpr std::array<std::array<uint32_t, 256>, 4> kNibbles = [] {
  std::array<std::array<uint32_t, 256>, 4> t{};
  for (int k = 0; k < 4; ++k)
    for (int b = 0; b < 256; ++b)
      for (int i = 0; i < 8; ++i)
        if ((b >> (7 - i)) & 1) t[k][b] |= uint32_t{1} << (4 * i + k);
  return t;
}();

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool vsync = false;
std::chrono::nanoseconds period{16'666'667};  // one display refresh
Clock::time_point next{};                     // earliest time of the next present
std::array<uint32_t, VGA_W * VGA_H> pixels{};

// Keys held by a press on their image: the mouse, and up to ten fingers.
int mouseKey = -1;
struct Finger {
  SDL_FingerID id;
  int key;
};
std::array<Finger, 10> fingers{};
std::size_t nFingers = 0;

bool Paced() {
  const char* p = std::getenv("Q93CLCD_PACE");
  return !(p != nullptr && std::strcmp(p, "0") == 0);
}

// Waits until the next present is due; a loop that fell behind starts
// afresh instead of catching up.
void Pace(std::chrono::nanoseconds gap) {
  static const bool paced = Paced();
  if (!paced) return;
  const auto now = Clock::now();
  if (next > now) std::this_thread::sleep_until(next);
  next = std::max(next, now) + gap;
  if (next < Clock::now()) next = Clock::now() + gap;
}

int EnvScale() {
  const char* s = std::getenv("Q93CLCD_SCALE");
  if (s == nullptr) return 0;
  const int v = std::atoi(s);
  return v >= 1 ? v : 0;
}

// An OpenGL renderer that draws on the processor after all (no graphics
// card: llvmpipe, softpipe, swrast) costs many times what SDL's own
// software renderer costs for the same picture.
bool SoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || info.name == nullptr || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (name == nullptr) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, soft) != nullptr) return true;
  return false;
}

void Press(int key) { KeyEvent(static_cast<uint8_t>(0x3B + key)); }
void Release(int key) { KeyEvent(static_cast<uint8_t>(0xBB + key)); }

// A press at window point (wx, wy), in window coordinates.
int HitAt(int wx, int wy) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ww <= 0 || wh <= 0) return -1;
  // Window points to output pixels (they differ on high-density screens).
  const int ox = static_cast<int>(static_cast<int64_t>(wx) * ow / ww);
  const int oy = static_cast<int>(static_cast<int64_t>(wy) * oh / wh);
  const VgaPlace at = VgaLetterbox(ow, oh);
  if (ox < at.x || oy < at.y) return -1;
  return VgaHit((ox - at.x) / at.scale, (oy - at.y) / at.scale);
}

// A press starts: a key is held until it ends; the switch plate turns.
int PressAt(int wx, int wy) {
  const int hit = HitAt(wx, wy);
  if (hit == VGA_HIT_LEFT) ConPutExt(75);
  if (hit == VGA_HIT_RIGHT) ConPutExt(77);
  if (hit >= 0 && hit < 4) {
    Press(hit);
    return hit;
  }
  return -1;
}

void Key(const SDL_KeyboardEvent& e) {
  const SDL_Keycode sym = e.keysym.sym;
  if (sym >= SDLK_F1 && sym <= SDLK_F4) {
    const int key = static_cast<int>(sym - SDLK_F1);
    if (e.type == SDL_KEYDOWN) Press(key);  // auto-repeat is a repeated make
    else Release(key);
    return;
  }
  if (e.type != SDL_KEYDOWN) return;
  switch (sym) {
    case SDLK_LEFT: ConPutExt(75); break;
    case SDLK_RIGHT: ConPutExt(77); break;
    case SDLK_F5: ConPutExt(63); break;
    case SDLK_ESCAPE: ConPut(27); break;
    default: break;
  }
}

void Event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: ConPut(27); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: Key(e.key); break;
    case SDL_TEXTINPUT:
      for (const char* p = e.text.text; *p != 0; ++p)
        if (static_cast<unsigned char>(*p) < 0x80) ConPut(static_cast<uint8_t>(*p));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (mouseKey >= 0) Release(mouseKey);
      mouseKey = PressAt(e.button.x, e.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (mouseKey >= 0) Release(mouseKey);
      mouseKey = -1;
      break;
    case SDL_FINGERDOWN: {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window, &ww, &wh);
      const int key = PressAt(static_cast<int>(e.tfinger.x * static_cast<float>(ww)),
                              static_cast<int>(e.tfinger.y * static_cast<float>(wh)));
      if (key >= 0 && nFingers < fingers.size()) fingers[nFingers++] = {e.tfinger.fingerId, key};
      else if (key >= 0) Release(key);  // no room to remember it: a tap
      break;
    }
    case SDL_FINGERUP:
      for (std::size_t i = 0; i < nFingers; ++i)
        if (fingers[i].id == e.tfinger.fingerId) {
          Release(fingers[i].key);
          fingers[i] = fingers[--nFingers];
          break;
        }
      break;
    default: break;
  }
}

}  // namespace

bool VgaHeadless() {
  static const bool headless = [] {
    const char* v = std::getenv("Q93CLCD_VIDEO");
    return v != nullptr && std::strcmp(v, "headless") == 0;
  }();
  return headless;
}

VgaPlace VgaLetterbox(int w, int h) {
  const int scale = std::max(1, std::min(w / VGA_W, h / VGA_H));
  return {(w - VGA_W * scale) / 2, (h - VGA_H * scale) / 2, scale};
}

int VgaHit(int x, int y) {
  if (x >= 368 && x <= 415)
    for (int k = 0; k < 4; ++k)
      if (y >= 126 + 60 * k && y <= 174 + 60 * k) return k;
  if (y >= 181 && y <= 316) {
    if (x >= 448 && x <= 527) return VGA_HIT_LEFT;
    if (x >= 528 && x <= 607) return VGA_HIT_RIGHT;
  }
  return -1;
}

int VgaConvertRows(std::span<uint32_t, VGA_W * VGA_H> out, int& first, int& last, int& x0, int& x1) {
  std::array<uint32_t, 16> lut{};
  for (uint8_t c = 0; c < 16; ++c) {
    const auto& e = vgaDac[VgaDacEntry(c)];
    const auto up = [](uint8_t v) { return static_cast<uint32_t>(((v & 0x3F) << 2) | ((v & 0x3F) >> 4)); };
    lut[c] = VgaBlanked() ? 0xFF000000u : (0xFF000000u | up(e[0]) << 16 | up(e[1]) << 8 | up(e[2]));
  }
  // Two neighbouring pixels at a time: colour nibbles (left, right) to
  // their two output pixels.
  std::array<std::array<uint32_t, 2>, 256> pairs;
  for (std::size_t p = 0; p < 256; ++p) pairs[p] = {lut[p & 15], lut[p >> 4]};
  // Rows marked outside the adapter operations carry no columns: all.
  uint32_t c0 = vgaDirtyCol0, c1 = vgaDirtyCol1;
  if (c0 > c1) {
    c0 = 0;
    c1 = 79;
  }
  int rows = 0;
  for (int y = 0; y < VGA_H; ++y) {
    if (vgaDirty[y] == 0) continue;
    vgaDirty[y] = 0;
    if (rows++ == 0) first = y;
    last = y;
    uint32_t* px = &out[static_cast<std::size_t>(y) * VGA_W + 8 * c0];
    const std::size_t row = static_cast<std::size_t>(y) * 80;
    for (std::size_t col = row + c0; col <= row + c1; ++col, px += 8) {
      const uint32_t n = kNibbles[0][vgaPlanes[0][col]] | kNibbles[1][vgaPlanes[1][col]] |
                         kNibbles[2][vgaPlanes[2][col]] | kNibbles[3][vgaPlanes[3][col]];
      std::memcpy(px, pairs[n & 0xFF].data(), 8);
      std::memcpy(px + 2, pairs[(n >> 8) & 0xFF].data(), 8);
      std::memcpy(px + 4, pairs[(n >> 16) & 0xFF].data(), 8);
      std::memcpy(px + 6, pairs[n >> 24].data(), 8);
    }
  }
  if (rows > 0) {
    x0 = static_cast<int>(8 * c0);
    x1 = static_cast<int>(8 * c1 + 7);
  }
  vgaDirtyCol0 = 80;
  vgaDirtyCol1 = 0;
  return rows;
}

int VgaConvertRows(std::span<uint32_t, VGA_W * VGA_H> out, int& first, int& last) {
  int x0 = 0, x1 = 0;
  return VgaConvertRows(out, first, last, x0, x1);
}

bool VgaOpen() {
  if (VgaHeadless() || window != nullptr) return true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the main loop keeps its own
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;

  const char* fs = std::getenv("Q93CLCD_FULLSCREEN");
  const bool fullscreen = fs != nullptr && std::strcmp(fs, "1") == 0;
  int scale = EnvScale();
  if (scale == 0) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
    scale = std::max(1, std::min(r.w / VGA_W, r.h / VGA_H));
  }
  const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window = SDL_CreateWindow("Q93CLCD", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, VGA_W * scale,
                            VGA_H * scale, flags);
  if (window != nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr && SoftwareGl(renderer)) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
    if (renderer == nullptr) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own surface, no OpenGL under it
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (renderer != nullptr)
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, VGA_W, VGA_H);
  if (texture == nullptr) {
    VgaClose();
    return false;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_RendererInfo info{};
  vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    period = std::chrono::nanoseconds(1'000'000'000 / mode.refresh_rate);
  if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  VgaTouchAll();
  return true;
}

void VgaClose() {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) {
    SDL_DestroyWindow(window);
    SDL_Quit();
  }
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  mouseKey = -1;
  nFingers = 0;
}

void VgaPresent() {
  if (texture == nullptr) {
    // Headless (or no window yet): nothing to show; the marks are done with.
    VgaClearTouched();
    Pace(std::chrono::nanoseconds(16'666'667));
    return;
  }
  int first = 0, last = -1, x0 = 0, x1 = VGA_W - 1;
  if (VgaConvertRows(pixels, first, last, x0, x1) > 0) {
    const SDL_Rect rows{x0, first, x1 - x0 + 1, last - first + 1};
    SDL_UpdateTexture(texture, &rows, &pixels[static_cast<std::size_t>(first) * VGA_W + static_cast<std::size_t>(x0)],
                      VGA_W * static_cast<int>(sizeof(uint32_t)));
  }
  int ow = VGA_W, oh = VGA_H;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  const VgaPlace at = VgaLetterbox(ow, oh);
  const SDL_Rect dst{at.x, at.y, VGA_W * at.scale, VGA_H * at.scale};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
  // With vsync the present waits for the refresh; the pacing behind it only
  // holds a renderer that claims vsync but does not wait (hidden window,
  // software renderer) to about the refresh rate.
  Pace(vsync ? period * 9 / 10 : period);
  SDL_RenderPresent(renderer);
}

void VgaPump() {
  if (window == nullptr) return;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) Event(e);
}
