// A sprite's behaviour chain as text, one behaviour after another with the
// parameters it keeps, in the order the design tables give them:
// "Avoid(20,6) Gun(Scout Shot,0.3926991,...;Quad Laser Explode,30,10,2)
// Wander(1.5,0.2)". Numbers have up to seven significant digits, reloads are
// in ticks, sequences are named by the caller, a guard's inner chain follows
// it in brackets.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "game/enemies/AvoidAI.h"
#include "game/enemies/CarryEZTAI.h"
#include "game/enemies/ChaseAI.h"
#include "game/enemies/CircleAI.h"
#include "game/enemies/GuardAI.h"
#include "game/enemies/GunAI.h"
#include "game/enemies/LaySeedAI.h"
#include "game/enemies/WanderAI.h"
#include "game/enemies/ZapAI.h"
#include "game/sprites/AnimationAI.h"

// Turns a linked list of behaviours into one line of text that can be compared with a design
// table. Describe follows the list through GetNext and joins the pieces with spaces. DescribeOne
// finds each behaviour's type by trying casts in turn, then prints its parameters. A guard sends
// its inner chain back through Describe, so nested chains come out in the same form. The only
// state is the caller's naming function, which is used for a gun's two sequences.
class CSequence;

namespace game_test {

class ChainText {
public:
    // The function must not be empty: calling an empty std::function throws, and that would show
    // only at the first gun in a chain.
    explicit ChainText(std::function<std::string(const CSequence*)> nameOf)
        : m_NameOf(std::move(nameOf))
    {
    }

    // A null chain gives an empty string. The sprite must be the one the chain was made for, since
    // its size goes into the Avoid figure.
    std::string Describe(CGameSprite* sprite, CSpriteAI* chain) const
    {
        std::string text;
        for (CSpriteAI* ai = chain; ai; ai = ai->GetNext())
            text += (text.empty() ? "" : " ") + DescribeOne(sprite, ai);
        return text;
    }

private:
    // Numbers as the tables write them: up to seven significant digits.
    static std::string Number(float value)
    {
        char text[32];
        // The g format drops trailing zeros, so 20.0f prints as "20" and an eighth of pi as
        // "0.3926991".
        std::snprintf(text, sizeof(text), "%.7g", double(value));
        return text;
    }
    // Rounding to the nearest tick hides the small float error of a time kept in seconds: 0.5
    // gives "15" at thirty ticks a second.
    static std::string Ticks(float seconds) { return std::to_string(std::lround(seconds * 30.0f)); }

    // One behaviour and its parameters, as the tables list them.
    std::string DescribeOne(CGameSprite* sprite, CSpriteAI* ai) const
    {
        // The first cast that succeeds decides, so a type derived from another one tested here
        // must be tested before its base. The rate is printed in frames per tick: 15 frames per
        // second gives 0.5.
        if (auto* loop = dynamic_cast<CLoopAnimationAI*>(ai))
            return "Loop(" + Number(loop->GetFramesPerSecond() / 30.0f) + ")";
        // The radius is printed without the sprite's half size: a radius of 36 on a sprite of half
        // size 16 prints as 20.
        if (auto* avoid = dynamic_cast<CAvoidAI*>(ai))
            return "Avoid(" + Number(avoid->GetRadius() - GetSequenceHalfSize(sprite)) + ","
                + std::to_string(avoid->GetSelector()) + ")";
        if (auto* zap = dynamic_cast<CZapAI*>(ai))
            return "Zap(" + std::to_string(zap->GetSelector()) + "," + Number(zap->GetRange()) + ","
                + Number(zap->GetDamage()) + ")";
        if (auto* carry = dynamic_cast<CCarryEZTAI*>(ai)) {
            // Its inner chase after EZT carries its turn rate and thrust.
            auto* chase = dynamic_cast<CChaseAI*>(carry->GetInnerChain());
            // Only the head of the inner chain is looked at. If it is no chase, the question mark
            // makes a comparison fail instead of a null pointer being read.
            return chase ? "CarryEZT(" + Number(chase->GetTurnRate()) + "," + Number(chase->GetThrust()) + ")"
                         : "CarryEZT(?)";
        }
        if (auto* circle = dynamic_cast<CCircleAI*>(ai))
            return "Circle(" + Number(circle->GetTurnRate()) + "," + Number(circle->GetRange()) + ","
                + std::to_string(circle->GetFlipDivisor()) + "," + Number(circle->GetThrust()) + ","
                + std::to_string(circle->GetSelector()) + ")";
        if (auto* guard = dynamic_cast<CGuardAI*>(ai)) {
            std::string text = "Guard(" + Number(guard->GetGuardRadius()) + ","
                + Number(guard->GetLeashRange()) + "," + Number(guard->GetTurnRate()) + ","
                + Number(guard->GetThrust()) + "," + std::to_string(guard->GetGuardedSelector()) + ","
                + std::to_string(guard->GetIntruderSelector()) + ")";
            // Without an inner chain the brackets are left out altogether.
            if (guard->GetInnerChain())
                text += "[" + Describe(sprite, guard->GetInnerChain()) + "]";
            return text;
        }
        if (auto* chase = dynamic_cast<CChaseAI*>(ai))
            return "Chase(" + Number(chase->GetTurnRate()) + "," + std::to_string(chase->GetSelector()) + ","
                + Number(chase->GetThrust()) + "," + std::to_string(chase->GetRange()) + ")";
        if (auto* flee = dynamic_cast<CFleeAI*>(ai))
            return "Flee(" + Number(flee->GetTurnRate()) + "," + std::to_string(flee->GetSelector()) + ","
                + Number(flee->GetThrust()) + "," + std::to_string(flee->GetRange()) + ")";
        if (auto* weave = dynamic_cast<CWeaveAI*>(ai))
            return "Weave(" + Number(weave->GetAmplitude()) + "," + Number(weave->GetFrequency()) + ")";
        if (auto* wander = dynamic_cast<CWanderAI*>(ai))
            return "Wander(" + Number(wander->GetTurnRate()) + "," + Number(wander->GetThrust()) + ")";
        if (auto* thrust = dynamic_cast<CThrustAI*>(ai))
            return "Thrust(" + Number(thrust->GetThrust()) + ")";
        if (auto* seed = dynamic_cast<CLaySeedAI*>(ai)) {
            // The roam time is drawn from [t, 1.5 t).
            const float roam = seed->GetRoamTimer();
            // A time drawn from a base of 15 lies from 15 up to but not including 22.5, so any
            // such value prints as the base and the text doesn't vary with the draw. A value
            // outside, such as 14 or 22.5, prints as it is.
            const std::string roamTime = roam >= 15.0f && roam < 22.5f ? "15" : Number(roam);
            return "LaySeed(" + std::to_string(seed->GetLayFrame()) + "," + Number(seed->GetSenseDelay())
                + "," + roamTime + "," + std::to_string(seed->GetLayChanceDivisor()) + ","
                + Number(seed->GetSeedThrust()) + ")";
        }
        // The semicolon parts the gun's aiming and reload figures from those of the hit and the
        // shot's flight.
        if (auto* gun = dynamic_cast<CGunAI*>(ai))
            return "Gun(" + m_NameOf(gun->GetShotSequence()) + "," + Number(gun->GetFireCone()) + ","
                + Number(gun->GetSnapCone()) + "," + std::to_string(gun->GetSelector()) + ","
                + Number(gun->GetMuzzleDistance()) + "," + Ticks(gun->GetShortestReload()) + ","
                + Ticks(gun->GetLongestReload()) + ";" + m_NameOf(gun->GetImpactEffect()) + ","
                + Number(gun->GetShotDamage()) + "," + Number(gun->GetShotSpeed()) + ","
                + Number(gun->GetShotLifetime()) + ")";
        // An unknown type still leaves a mark, so it can't drop out of the text unnoticed.
        return "?";
    }

    std::function<std::string(const CSequence*)> m_NameOf;
};

} // namespace game_test
