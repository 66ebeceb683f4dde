// CSpriteAI: one link of a sprite's behaviour chain. A sprite's steering,
// animation, weapons and brains are behaviours hung one after another from
// the sprite (CGameSprite::AddBehaviour); the sprite calls the head at fixed
// points of its update, drawing and removal, and each behaviour does its part
// and passes the update on. Only the two chained queries pass themselves on
// here; the hooks and CanSpriteBeRemoved are answered by the head unless a
// behaviour forwards them itself.
//
// Reflected so that behaviours can be named and listed, but never made from
// object files: the class has no factory.
#pragma once

#include <cstdint>

#include "objects/reflection/ReflectionMacros.h"

class CFrameInterface;
class CGameSprite;

class CSpriteAI : public CObject {
    DECLARE_CLASS_INFO(CSpriteAI)

public:
    // Every behaviour of the game passes 1 and 1.
    CSpriteAI(int32_t firstParameter, int32_t secondParameter);
    // Deletes the rest of the chain.
    ~CSpriteAI() override;

    // --- the behaviour's slots, in their fixed order --------------------------------------
    // Once, right after the sprite linked the behaviour in.
    virtual void OnAttach(CGameSprite* sprite);
    // Whether the sprite lets things pass through it; the chain's answer.
    virtual bool IsIntangibleQuery(CGameSprite* sprite, int32_t a, int32_t b);
    // During the sprite's update, after its lifetime check and before it
    // moves; extra is 0. A behaviour passes the call on when it is done.
    virtual void Update(float seconds, CGameSprite* sprite, int32_t extra) = 0;
    virtual int32_t ReservedQueryA(uintptr_t, uintptr_t) { return 0; }
    // After the sprite drew itself.
    virtual void AfterDraw(CGameSprite* sprite, CFrameInterface* target);
    virtual int32_t ReservedQueryB(uintptr_t, uintptr_t) { return 0; }
    // After the sprite drew its shadow.
    virtual void AfterShadow(CGameSprite* sprite, CFrameInterface* target);
    virtual int32_t ReservedQueryC(uintptr_t, uintptr_t) { return 0; }
    // What the sprite draws over everything else (markers, labels).
    virtual void DrawOverlay(CGameSprite* sprite, CFrameInterface* target);
    // The chain's answer; 0 at its end.
    virtual int32_t QueryChain(CGameSprite* sprite);
    // Whether the sprite's list may delete it now.
    virtual bool CanSpriteBeRemoved(CGameSprite* sprite);

    CSpriteAI* GetNext() const { return m_pNext; }
    // Links behaviour after the last link of the chain that starts here, which
    // owns it from now on; for chains a behaviour keeps of its own, apart
    // from any sprite (the sprite's chain is CGameSprite::AddBehaviour).
    void AppendToChain(CSpriteAI* behaviour);
    int32_t GetFirstParameter() const { return m_FirstParameter; }
    int32_t GetSecondParameter() const { return m_SecondParameter; }

protected:
    // The end of every Update: the same call to the next behaviour.
    void PassOn(float seconds, CGameSprite* sprite, int32_t extra)
    {
        if (CSpriteAI* next = m_pNext)
            next->Update(seconds, sprite, extra);
    }

private:
    friend class CGameSprite;

    CSpriteAI* m_pNext = nullptr;
    int32_t m_FirstParameter;
    int32_t m_SecondParameter;
};
