/*
 * Gives behaviours their default answers and keeps the singly linked chain they form. Queries run
 * down the chain until a behaviour answers for itself or the end gives false or 0, while the
 * drawing hooks do nothing.
 */
#include "game/sprites/SpriteAI.h"

DEFINE_ABSTRACT_CLASS_INFO(CSpriteAI, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CSpriteAI)
END_CLASS_PROPERTIES()

CSpriteAI::CSpriteAI(int32_t firstParameter, int32_t secondParameter)
    : m_FirstParameter(firstParameter)
    , m_SecondParameter(secondParameter)
{
}

CSpriteAI::~CSpriteAI()
{
    // Each link owns the next; unlinked one by one so a long chain does not
    // nest one destructor inside the next.
    CSpriteAI* next = m_pNext;
    m_pNext = nullptr;
    while (next) {
        CSpriteAI* after = next->m_pNext;
        // Cleared before the delete, or the link's own destructor would free the rest, which this
        // loop still holds.
        next->m_pNext = nullptr;
        delete next;
        next = after;
    }
}

void CSpriteAI::AppendToChain(CSpriteAI* behaviour)
{
    // Linking a behaviour to itself would make a ring that the walk below never leaves.
    if (!behaviour || behaviour == this)
        return;
    CSpriteAI* last = this;
    while (last->m_pNext)
        last = last->m_pNext;
    // Links that already follow the behaviour come along with it.
    last->m_pNext = behaviour;
}

void CSpriteAI::OnAttach(CGameSprite*)
{
}

bool CSpriteAI::IsIntangibleQuery(CGameSprite* sprite, int32_t a, int32_t b)
{
    return m_pNext ? m_pNext->IsIntangibleQuery(sprite, a, b) : false;
}

void CSpriteAI::AfterDraw(CGameSprite*, CFrameInterface*)
{
}

void CSpriteAI::AfterShadow(CGameSprite*, CFrameInterface*)
{
}

void CSpriteAI::DrawOverlay(CGameSprite*, CFrameInterface*)
{
}

int32_t CSpriteAI::QueryChain(CGameSprite* sprite)
{
    return m_pNext ? m_pNext->QueryChain(sprite) : 0;
}

bool CSpriteAI::CanSpriteBeRemoved(CGameSprite*)
{
    return true;
}
