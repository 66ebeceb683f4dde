/*
 * Plays the game as a person would: it looks at the game's own objects to decide, but acts only
 * through IBotHands. The menu half finds windows by title and clicks or types. The play half is
 * Fly, which makes one decision and then runs one pass: it picks a goal and hands over to SteerTo
 * or Fight, which set pointer, thrust and fire. Thrust and fire stay held from one pass to the
 * next, so whatever takes over the pointer or keyboard calls LetGo first.
 */
#include "game/bot/PlayerBot.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "game/core/DrovaGame.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/GameSprite.h"
#include "game/sprites/GoodySprite.h"
#include "game/sprites/PlayerShip.h"
#include "game/world/VirtualFrame.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ScreenWindow.h"

namespace game_test {
namespace {

// The stick's centre in the pointer space, and how far out the bot puts
// the pointer: inside the thrust range and beyond the coasting dead zone.
constexpr float kCentreX = 400.0f;
constexpr float kCentreY = 300.0f;
constexpr float kReach = 150.0f;
// Pixels per tick.
constexpr float kCruise = 9.0f;
constexpr float kFightSpeed = 3.0f;
// What the thrust adds to the velocity in a tick, counted low.
constexpr float kBraking = 1.0f;
// A velocity this close to the wanted one needs no thrust.
constexpr float kSpeedSlack = 0.8f;
// Enemies nearer than this are fought before anything else.
constexpr float kFightRange = 380.0f;
// Shots are taken as this fast (pixels per tick) to lead a moving enemy.
constexpr float kShotSpeed = 16.0f;
// A goal not reached in this many passes is left alone for as long.
constexpr uint32_t kGoalPatience = 30 * 20;
constexpr uint32_t kShunPasses = 30 * 10;

float Length(const CFPoint& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

CFPoint Unit(const CFPoint& v)
{
    CFPoint unit = v;
    unit.Normalize();
    return unit;
}

} // namespace

CPlayerBot::CPlayerBot(CDrovaGame& game, IBotHands& hands)
    : m_Game(game)
    , m_Hands(hands)
{
}

// --- the menus ----------------------------------------------------------------------------------

bool CPlayerBot::TitleIs(const CJWindow* window, const char* title)
{
    // A window keeps its title without the shortcut's mark.
    std::string shown;
    // "E&xit" is compared as "Exit"; the whole title has to match, letter case included.
    for (const char* c = title; *c; ++c)
        if (*c != '&')
            shown += *c;
    return shown == window->GetTitle().GetCString();
}

void CPlayerBot::Visit(CJWindow* within, const std::function<void(CJWindow*)>& visit) const
{
    // Closed and hidden windows and what they hold do not count.
    std::function<void(CJWindow*)> walk = [&](CJWindow* parent) {
        // Depth first, each parent before its children. The walk reads the child again after the
        // visit, so a visitor must not destroy the window it is given.
        for (CJWindow* child = parent->GetFirstChild(); child; child = child->GetNextSibling()) {
            if (child->IsClosed() || !child->IsVisible())
                continue;
            visit(child);
            walk(child);
        }
    };
    if (within)
        walk(within);
    else if (CScreenWindow* root = m_Game.GetRootWindow())
        walk(root);
}

CJWindow* CPlayerBot::FindWindow(const char* title, CJWindow* within) const { return Find<CJWindow>(title, within); }

bool CPlayerBot::Click(const char* title, CJWindow* within)
{
    CJWindow* window = FindWindow(title, within);
    if (!window)
        return false;
    ClickOn(window);
    return true;
}

void CPlayerBot::ClickOn(CJWindow* window)
{
    const CRect& rect = window->GetScreenRect();
    ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void CPlayerBot::ClickAt(int32_t x, int32_t y)
{
    // Fire is held on the same left button, so it has to come up before the click can be a fresh
    // press. Move, press and release then each get a pass of their own, so the game sees them one
    // after the other.
    LetGo();
    m_Hands.PointerTo(x, y);
    m_Hands.Pass();
    m_Hands.ButtonDown(SDL_BUTTON_LEFT);
    m_Hands.Pass();
    m_Hands.ButtonUp(SDL_BUTTON_LEFT);
    m_Hands.Pass();
}

void CPlayerBot::TapKey(SDL_Scancode key)
{
    m_Hands.KeyDown(key);
    m_Hands.Pass();
    m_Hands.KeyUp(key);
    m_Hands.Pass();
}

void CPlayerBot::Type(const char* text)
{
    LetGo();
    for (const char* c = text; *c; ++c) {
        const char lower = char(std::tolower(static_cast<unsigned char>(*c)));
        // SDL names letter keys by their lower-case character: 'A' is looked up as 'a' and pressed
        // with Shift, while the text event still carries 'A'.
        const SDL_Scancode key = SDL_GetScancodeFromKey(SDL_Keycode(lower));
        const bool shift = std::isupper(static_cast<unsigned char>(*c)) != 0;
        const char typed[2] = { *c, 0 };
        if (shift)
            m_Hands.KeyDown(SDL_SCANCODE_LSHIFT);
        m_Hands.KeyDown(key);
        m_Hands.Text(typed);
        m_Hands.Pass();
        m_Hands.KeyUp(key);
        if (shift)
            m_Hands.KeyUp(SDL_SCANCODE_LSHIFT);
        m_Hands.Pass();
    }
}

bool CPlayerBot::IdleUntil(const std::function<bool()>& condition, uint32_t mostPasses)
{
    LetGo();
    // The condition is tested before each pass and once after the last, so a limit of 0 still
    // tests it once.
    for (uint32_t i = 0; i < mostPasses; ++i) {
        if (condition())
            return true;
        m_Hands.Pass();
    }
    return condition();
}

// --- play ---------------------------------------------------------------------------------------

void CPlayerBot::Point(const CFPoint& direction, float distance)
{
    // Only the direction counts, not its length: (3, 4) at a distance of 150 puts the pointer at
    // (490, 420).
    const CFPoint unit = Unit(direction);
    m_Hands.PointerTo(int32_t(std::lround(kCentreX + unit.x * distance)),
        int32_t(std::lround(kCentreY + unit.y * distance)));
}

void CPlayerBot::HoldThrust(bool hold)
{
    // An event is pushed only when the state changes, so Fly can ask for the same hold in every
    // pass without repeating key presses.
    if (hold == m_bThrustHeld)
        return;
    m_bThrustHeld = hold;
    if (hold)
        m_Hands.KeyDown(SDL_SCANCODE_SPACE);
    else
        m_Hands.KeyUp(SDL_SCANCODE_SPACE);
}

void CPlayerBot::HoldFire(bool hold)
{
    if (hold == m_bFireHeld)
        return;
    m_bFireHeld = hold;
    if (hold)
        m_Hands.ButtonDown(SDL_BUTTON_LEFT);
    else
        m_Hands.ButtonUp(SDL_BUTTON_LEFT);
}

void CPlayerBot::LetGo()
{
    HoldThrust(false);
    HoldFire(false);
}

// The offset and distance are written only when a sprite is found; on null they keep the caller's
// values. The ship and playfield must exist, which Fly checks first. Of two equally near sprites
// the earlier in the list wins.
CGameSprite* CPlayerBot::Nearest(uint32_t listId, CFPoint& offset, float& distance) const
{
    const CVirtualFrame& playfield = *m_Game.GetPlayfield();
    const CFPoint at = m_Game.GetShip()->GetPositionValue();
    CGameSprite* nearest = nullptr;
    for (CGameSprite* sprite = m_Game.GetSpriteList(SpriteListId(listId)).GetHead(); sprite;
         sprite = sprite->GetNextInList()) {
        if (sprite->IsFinished() || sprite == m_pShunned)
            continue;
        CFPoint delta;
        playfield.GetWrappedDelta(delta, at, sprite->GetPositionValue());
        const float length = Length(delta);
        if (!nearest || length < distance) {
            nearest = sprite;
            offset = delta;
            distance = length;
        }
    }
    return nearest;
}

void CPlayerBot::SteerTo(const CFPoint& offset, float distance, float cruise)
{
    // Steers by the velocity still missing, not by the goal's direction, which also cancels
    // sideways drift and brakes. At distance 200 the limit is 14, so a cruise of 9 holds; at 50 it
    // is 7. A ship already doing 9 straight at that goal misses 2 backwards, so the nose turns
    // round and thrusts.
    const CFPoint velocity = m_Game.GetShip()->m_Velocity;
    // As fast as still lets the ship stop at the goal.
    const float speed = std::fmin(cruise, 0.7f * std::sqrt(2.0f * kBraking * distance));
    const CFPoint unit = Unit(offset);
    const CFPoint missing { unit.x * speed - velocity.x, unit.y * speed - velocity.y };
    if (Length(missing) > kSpeedSlack) {
        Point(missing, kReach);
        HoldThrust(true);
    } else {
        // Close enough to the wanted velocity: coast with the nose already towards the goal.
        Point(offset, kReach);
        HoldThrust(false);
    }
}

void CPlayerBot::Fight(const CGameSprite& enemy, const CFPoint& offset, float distance)
{
    const CFPoint velocity = m_Game.GetShip()->m_Velocity;
    if (Length(velocity) > kFightSpeed) {
        // Slow down first: shots leave along the nose, and a fast ship
        // rams what it shoots at.
        HoldFire(false);
        // A distance of 0 makes the wanted speed 0, so the missing velocity is the ship's own,
        // reversed: a pure brake.
        SteerTo(offset, 0.0f, 0.0f);
        return;
    }
    // An enemy 160 pixels off is ten ticks away for a shot; if it crosses at 2 pixels per tick
    // relative to the ship, the aim goes 20 pixels ahead of it.
    const float lead = distance / kShotSpeed;
    const CFPoint aim { offset.x + (enemy.m_Velocity.x - velocity.x) * lead,
        offset.y + (enemy.m_Velocity.y - velocity.y) * lead };
    HoldThrust(false);
    Point(aim, kReach);
    HoldFire(true);
}

void CPlayerBot::Fly()
{
    CPlayerShip* ship = m_Game.GetPlayerShip();
    const bool playing = ship && m_Game.GetPlayfield() && !m_Game.IsMenuMode() && !m_Game.IsMenuOpen()
        && ship->IsAlive() && !ship->IsInGate() && m_Game.GetTallyTimer() <= 0.0f;
    // Nothing may stay held into a menu, a gate or the tally. The pass still runs, or the game
    // would never get back to play.
    if (!playing) {
        LetGo();
        m_Hands.Pass();
        return;
    }
    // Counted only in passes of real play, and before the searches below, so a sprite whose time
    // is up can be chosen in this same pass.
    if (m_ShunPasses > 0 && --m_ShunPasses == 0)
        m_pShunned = nullptr;

    CFPoint enemyOffset;
    float enemyDistance = 0.0f;
    CGameSprite* enemy = Nearest(uint32_t(SpriteListId::Enemies), enemyOffset, enemyDistance);
    if (m_Tactic == Tactic::Ram) {
        HoldFire(false);
        // The huge distance lifts the braking limit far above the cruise speed, so the ship does
        // not slow down before it hits.
        if (enemy)
            SteerTo(enemyOffset, 1e6f, kCruise);
        else
            HoldThrust(false);
        m_Hands.Pass();
        return;
    }

    // The goal: the open exit gate, else the nearest crystal or goody.
    const CGameSprite* goal = nullptr;
    CFPoint goalOffset;
    float goalDistance = 0.0f;
    CExitGate* gate = m_Game.GetExitJumpGate();
    // An open gate outranks everything left to collect.
    if (gate && gate->IsGateActive() && m_Game.IsExitGateOpen()) {
        goal = gate;
        m_Game.GetPlayfield()->GetWrappedDelta(goalOffset, ship->GetPositionValue(), gate->GetPositionValue());
        goalDistance = Length(goalOffset);
    } else {
        CFPoint crystalOffset, goodyOffset;
        float crystalDistance = 0.0f, goodyDistance = 0.0f;
        CGameSprite* crystal = Nearest(uint32_t(SpriteListId::Ezt), crystalOffset, crystalDistance);
        CGameSprite* goody = Nearest(uint32_t(SpriteListId::Goodies), goodyOffset, goodyDistance);
        // At equal distance the crystal wins.
        if (crystal && (!goody || crystalDistance <= goodyDistance)) {
            goal = crystal;
            goalOffset = crystalOffset;
            goalDistance = crystalDistance;
        } else if (goody) {
            goal = goody;
            goalOffset = goodyOffset;
            goalDistance = goodyDistance;
        }
    }
    // Patience runs only while the goal stays the same; a nearer item starts it afresh. The gate
    // is exempt, as it is not found through Nearest and shunning it would have no effect. Clearing
    // m_pGoal makes the next choice count as new.
    if (goal != m_pGoal) {
        m_pGoal = goal;
        m_GoalPasses = 0;
    } else if (goal && goal != gate && ++m_GoalPasses > kGoalPatience) {
        m_pShunned = goal;
        m_ShunPasses = kShunPasses;
        m_pGoal = nullptr;
    }

    const bool killThemAll = m_Game.GetLevelInfo().m_KillThemAll != 0;
    // An enemy at 300 is fought even with a goal at hand. One at 500 is left alone unless the
    // level asks for every kill and there is nothing to collect or reach.
    if (enemy && (enemyDistance < kFightRange || (!goal && killThemAll))) {
        if (enemyDistance < kFightRange)
            Fight(*enemy, enemyOffset, enemyDistance);
        else {
            // The level's goal is to find them.
            HoldFire(false);
            SteerTo(enemyOffset, enemyDistance, kCruise);
        }
    } else if (goal) {
        HoldFire(false);
        SteerTo(goalOffset, goalDistance, kCruise);
    } else {
        HoldFire(false);
        // With nothing to do the ship brakes to a stop instead of drifting on.
        SteerTo(CFPoint {}, 0.0f, 0.0f);
    }
    m_Hands.Pass();
}

bool CPlayerBot::FlyUntil(const std::function<bool()>& condition, uint32_t mostPasses)
{
    for (uint32_t i = 0; i < mostPasses; ++i) {
        if (condition())
            return true;
        Fly();
    }
    // The last Fly may have met the condition, so it is tested once more.
    return condition();
}

} // namespace game_test
