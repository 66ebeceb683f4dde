// CChainLink: one link of a chain (the mace's, or the Death Worm's body). A
// link hangs from its predecessor (the link before it, or for the first link
// the sprite that owns the chain) and stays within a rope length of it. It
// moves by position integration: its velocity is how far it went in the
// last step, slowed by its drag once a tick. The last link of a chain drags
// the chain behind it, and clanks when the chain snaps it round.
//
// All distances are measured across the world's seams.
#pragma once

#include <cstdint>

#include "game/sprites/WorldSprite.h"

class CAudio;

class CChainLink : public CWorldSprite {
public:
    static constexpr float kDamage = 100.0f;
    // Seconds between two clanks at the most.
    static constexpr float kClankCooldown = 0.5f;
    // A change of speed above this many pixels a second clanks.
    static constexpr float kClankSpeedChange = 90.0f;

    // At the predecessor's position, still. The rope length is 0.85 of the
    // frame-0 width from the predecessor's hot spot to this link's far edge:
    // this link's right edge, plus for links after the first the
    // predecessor frame's reach left of its own hot spot.
    CChainLink(CSequence* sequence, CGameSprite* predecessor, bool first, CAudio* clankSound);

    // Integration, the pull on the chain, the rope, the clank and the
    // heading frame; then the sprite's own update. Only while active.
    void Update(float seconds) override;

    // Makes the sprite this (first) link's predecessor: the chain follows it.
    void SetOwner(CGameSprite* owner) { m_pPredecessor = owner; }
    // Moves the link onto the line to the sprite, length away from it, when
    // it is farther; whether it moved.
    bool ConstrainTo(CGameSprite* sprite, float length);
    // Constrains this link to the sprite and, when that moved it, the links
    // before it to their successors, then this link back to its
    // predecessor: a pull travels up the chain.
    void PullChain(CGameSprite* sprite, float length);
    // On the predecessor, without momentum.
    void LayOutOnPredecessor();

    CGameSprite* GetPredecessor() const { return m_pPredecessor; }
    float GetRopeLength() const { return m_RopeLength; }
    void SetRopeLength(float length) { m_RopeLength = length; }
    bool IsFirst() const { return m_bFirst != 0; }
    const CFPoint& GetLastPosition() const { return m_LastPosition; }
    void SetLastPosition(const CFPoint& position) { m_LastPosition = position; }
    float GetClankCooldown() const { return m_ClankCooldown; }

private:
    CGameSprite* m_pPredecessor;
    CFPoint m_LastPosition;
    float m_RopeLength = 0.0f;
    uint8_t m_bFirst;
    CAudio* m_pClankSound;
    float m_ClankCooldown = 0.0f;
    float m_TickTimer = 0.0f;
};
