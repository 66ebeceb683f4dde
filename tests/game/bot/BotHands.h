// What the player bot may do to the game: the player's hands on the mouse
// and the keyboard, every act an SDL event pushed for the real pump, and
// the main loop's pass that lets the game see them. The bot has no other
// way into the game.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace game_test {

class IBotHands {
public:
    virtual ~IBotHands() = default;

    // The pointer to (x, y) of the 800 x 600 pointer space.
    virtual void PointerTo(int32_t x, int32_t y) = 0;
    virtual void ButtonDown(uint8_t button) = 0;
    virtual void ButtonUp(uint8_t button) = 0;
    virtual void KeyDown(SDL_Scancode key) = 0;
    virtual void KeyUp(SDL_Scancode key) = 0;
    // The text a key gives (SDL's text input), beside its key events.
    virtual void Text(const char* utf8) = 0;
    // One pass of the main loop, a thirtieth of a second of the game's
    // clock: pump, update, draw.
    virtual void Pass() = 0;
};

} // namespace game_test
