/*
 * Checks that SDL key codes map to their Windows virtual-key numbers, with 0 for a key that has
 * none, and that the left, right and middle mouse buttons map to the flag bits 0x01, 0x02 and
 * 0x10.
 */
#include "platform/events.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(VirtualKeyCode, MapsKeysToTheirWindowsNumbers) {
  struct Case {
    SDL_Keycode key;
    int virtualKey;
  } cases[] = {
      {SDLK_a, 0x41},      {SDLK_z, 0x5A},     {SDLK_0, 0x30},    {SDLK_9, 0x39},     {SDLK_ESCAPE, 0x1B},
      {SDLK_RETURN, 0x0D}, {SDLK_SPACE, 0x20}, {SDLK_LEFT, 0x25}, {SDLK_UP, 0x26},    {SDLK_RIGHT, 0x27},
      {SDLK_DOWN, 0x28},   {SDLK_F1, 0x70},    {SDLK_F12, 0x7B},  {SDLK_KP_0, 0x60},  {SDLK_KP_9, 0x69},
      {SDLK_LSHIFT, 0x10}, {SDLK_RALT, 0x12},  {SDLK_TAB, 0x09},  {SDLK_COMMA, 0xBC}, {SDLK_DELETE, 0x2E},
      {SDLK_MUTE, 0},  // no virtual-key number here: a key press still ends the run, with 0
  };
  // SDL_GetKeyName labels a failing case with the key's name.
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyCode(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
}

TEST(MouseButtonFlag, LeftRightMiddle) {
  EXPECT_EQ(MouseButtonFlag(SDL_BUTTON_LEFT), 0x01);
  EXPECT_EQ(MouseButtonFlag(SDL_BUTTON_RIGHT), 0x02);
  EXPECT_EQ(MouseButtonFlag(SDL_BUTTON_MIDDLE), 0x10);
}

}  // namespace
