// CPlayerBot: a player for the whole-game tests. It looks at the game only
// through the game object's public accessors (the ship, the sprite lists,
// the gates, the open windows) and acts only through its hands: pointer
// moves for the mouse stick, Space for thrust, the left button to fire and
// the right one for a mine, typed keys, and clicks on windows it finds by
// their titles. It never sets anything in the game.
//
// Its flying: a goal (the open exit gate, else the nearest crystal or
// goody) reached by steering the ship's velocity toward a wanted one, the
// thrust pointed along the difference; enemies close by are fought first,
// the ship slowed down and turned on them with the trigger held. Ramming
// flies into the nearest enemy instead, without firing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/math/Point.h"
#include "game/bot/BotHands.h"

class CDrovaGame;
class CGameSprite;
class CJWindow;

namespace game_test {

class CPlayerBot {
public:
    enum class Tactic {
        // Collect, fight what comes close, leave through the open gate.
        Play,
        // Fly into the nearest enemy, never firing.
        Ram,
    };

    CPlayerBot(CDrovaGame& game, IBotHands& hands);

    // --- the menus ------------------------------------------------------------------------------
    // The front-most open, shown window of the game's root window tree with
    // that title (as the game writes it: the shortcut's "&" is not shown
    // and not compared) and, when
    // given, of that class; only inside within when that is given; null
    // when there is none.
    CJWindow* FindWindow(const char* title, CJWindow* within = nullptr) const;
    template <class T> T* Find(const char* title = nullptr, CJWindow* within = nullptr) const
    {
        T* found = nullptr;
        Visit(within, [&](CJWindow* window) {
            if (!found && (!title || TitleIs(window, title)))
                found = dynamic_cast<T*>(window);
        });
        return found;
    }
    // A click in the middle of the window with that title (inside within
    // when given); false when no such window is open.
    bool Click(const char* title, CJWindow* within = nullptr);
    void ClickOn(CJWindow* window);
    // Press, a pass, release, a pass, at (x, y).
    void ClickAt(int32_t x, int32_t y);
    void TapKey(SDL_Scancode key);
    // Typed key by key as a keyboard gives it (Shift for capitals), a pass
    // after each; the thrust and the trigger are let go first.
    void Type(const char* text);
    // Passes with the hands off everything until the condition holds, at
    // most the given number; whether it held.
    bool IdleUntil(const std::function<bool()>& condition, uint32_t mostPasses);

    // --- play -----------------------------------------------------------------------------------
    void SetTactic(Tactic tactic) { m_Tactic = tactic; }
    Tactic GetTactic() const { return m_Tactic; }
    // Decides the hands for this moment of play, then one pass. Outside play
    // (menus, the tally, the ship away) it lets go of everything.
    void Fly();
    // Flies until the condition holds, at most the given number of passes;
    // whether it held.
    bool FlyUntil(const std::function<bool()>& condition, uint32_t mostPasses);
    // Lets go of the thrust key and both buttons.
    void LetGo();

private:
    static bool TitleIs(const CJWindow* window, const char* title);
    // The open, shown windows under within (the root window when null),
    // front to back, depth first.
    void Visit(CJWindow* within, const std::function<void(CJWindow*)>& visit) const;
    // The pointer at the stick's centre plus the direction times the
    // distance (pixels).
    void Point(const CFPoint& direction, float distance);
    void HoldThrust(bool hold);
    void HoldFire(bool hold);
    // The sprite of the list nearest to the ship, and its wrapped offset.
    CGameSprite* Nearest(uint32_t listId, CFPoint& offset, float& distance) const;
    // Steering toward the goal at the offset: the thrust along the velocity
    // still missing, or with none missing the nose toward the goal.
    void SteerTo(const CFPoint& offset, float distance, float cruise);
    void Fight(const CGameSprite& enemy, const CFPoint& offset, float distance);

    CDrovaGame& m_Game;
    IBotHands& m_Hands;
    Tactic m_Tactic = Tactic::Play;
    bool m_bThrustHeld = false;
    bool m_bFireHeld = false;
    // The goal being flown to and how long: one not reached in time is
    // left alone for a while (a crystal behind a rock).
    const CGameSprite* m_pGoal = nullptr;
    uint32_t m_GoalPasses = 0;
    const CGameSprite* m_pShunned = nullptr;
    uint32_t m_ShunPasses = 0;
};

} // namespace game_test
