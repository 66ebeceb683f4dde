/*
 * Ties the picture ids to their library names and remembers the pointers found. A null slot means
 * not looked up yet, and the getters fill it on demand, so LookUp merely calls them early and
 * ignores the results. Ids serve directly as indices, so each name table must match its enum entry
 * by entry.
 */
#include "game/frontend/HudPictures.h"

#include "game/core/LibraryLookup.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"

namespace {

// In the order of HudFrame.
constexpr const char* kFrameNames[kHudFrameCount] = {
    "Weapon Select",
    "Weapon Select Gun Highlight",
    "Weapon Select Mine Highlight",
    "Red Laser Select Icon",
    "Spread Gun Select Icon",
    "Quad Laser Select Icon",
    "Blue Missile Select Icon",
    "Red Missile Select Icon",
    "Drovaer Missile Select Icon",
    "Mine Select Icon",
    "Electro Mine Select Icon",
    "Extra Life Icon",
    "EZT Counter Frame",
    "Game Over",
    "Tally Win",
    "BadguyCounter",
    "BonusCountDown1",
    "BonusCountDown2",
    "BonusCountDown3",
};

// In the order of HudSequence.
constexpr const char* kSequenceNames[kHudSequenceCount] = { "DirCursor", "Marolvent Logo", "Drova Logo" };

} // namespace

const char* GetHudFrameName(HudFrame id)
{
    const uint32_t index = uint32_t(id);
    return index < kHudFrameCount ? kFrameNames[index] : "";
}

const char* GetHudSequenceName(HudSequence id)
{
    const uint32_t index = uint32_t(id);
    return index < kHudSequenceCount ? kSequenceNames[index] : "";
}

void CHudPictures::LookUp()
{
    // Covers the first 15 of the 19 frames; the other four wait for their first GetFrame.
    for (uint32_t i = 0; i < kHudSetUpFrameCount; ++i)
        GetFrame(HudFrame(i));
    for (uint32_t i = 0; i < kHudSequenceCount; ++i)
        GetSequence(HudSequence(i));
}

CFrame* CHudPictures::GetFrame(HudFrame id)
{
    // A reference to the slot, so the assignment below is kept for the next call; a copied pointer
    // would repeat the search every time. The id must be below kHudFrameCount.
    CFrame*& frame = m_Frames[uint32_t(id)];
    if (!frame)
        frame = FindLoadedOrFail(GetFrameList(), GetHudFrameName(id));
    return frame;
}

CSequence* CHudPictures::GetSequence(HudSequence id)
{
    CSequence*& sequence = m_Sequences[uint32_t(id)];
    if (!sequence)
        sequence = FindLoadedOrFail(GetSequenceList(), GetHudSequenceName(id));
    return sequence;
}
