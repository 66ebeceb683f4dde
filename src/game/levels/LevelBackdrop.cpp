// The backdrop of a level: 300 still sprites scattered over the playfield
// from the level type's picture set, with the frames varied so that large
// pictures and pictures already used are less likely to repeat.
#include <vector>

#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/sprites/GameSprite.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"

namespace {

struct Backdrop {
    WorldSequence m_Sequence;
    uint8_t m_Red, m_Green, m_Blue;
};

// By level type: collect the EZT, kill them all, survive the time.
constexpr Backdrop kBackdrops[] = {
    { WorldSequence::BlueOnBlack, 0, 0, 0 },
    { WorldSequence::RedOnRed, 31, 0, 0 },
    { WorldSequence::PurpleOnPurple, 16, 0, 31 },
};

constexpr uint32_t kFrameTries = 100;

// A quarter of the larger side of each frame of the sequence: what weighs
// against using a frame again.
std::vector<uint32_t> QuarterSidesOf(CSequence& sequence)
{
    std::vector<uint32_t> quarters(sequence.GetFrameCount(), 0);
    for (uint32_t i = 0; i < quarters.size(); ++i) {
        const CFrame* picture = sequence.GetFrame(i);
        const uint32_t width = picture ? uint32_t(picture->GetWidth()) : 0;
        const uint32_t height = picture ? uint32_t(picture->GetHeight()) : 0;
        quarters[i] = (width > height ? width : height) / 4;
    }
    return quarters;
}

// The frame for the next sprite: one not used yet always passes; one used
// n times passes with the chance 1 / (n x (its larger side / 4) + 1).
uint32_t PickBackdropFrame(const std::vector<uint32_t>& quarters, std::vector<uint8_t>& uses)
{
    const uint32_t count = uint32_t(quarters.size());
    uint32_t frame = 0;
    for (uint32_t i = 0; i < kFrameTries; ++i) {
        frame = GameRandom.GetInt(count);
        if (GameRandom.GetInt(uint32_t(uses[frame]) * quarters[frame] + 1) == 0)
            break;
    }
    // The count is one byte, as it wraps.
    ++uses[frame];
    return frame;
}

} // namespace

void CDrovaGame::BuildLevelBackdrop(uint32_t levelType)
{
    CSpriteList& list = GetSpriteList(SpriteListId::Backdrop);
    list.DeleteAll();
    const Backdrop& backdrop = kBackdrops[levelType < std::size(kBackdrops) ? levelType : 0];
    CSequence* sequence = GetWorldSequence(backdrop.m_Sequence);
    if (sequence && sequence->GetFrameCount() > 0) {
        std::vector<uint8_t> uses(sequence->GetFrameCount(), 0);
        const std::vector<uint32_t> quarters = QuarterSidesOf(*sequence);
        for (uint32_t i = 0; i < kBackdropSprites; ++i) {
            auto* sprite = new CGameSprite();
            sprite->SetSequence(sequence);
            sprite->ClearFrameFollowsAngle();
            sprite->SetFrameIndex(int32_t(PickBackdropFrame(quarters, uses)));
            if (!PlaceAtFreeSpot(sprite, true)) {
                delete sprite;
                continue;
            }
            list.Add(sprite);
        }
    }
    SetFillColour(backdrop.m_Red, backdrop.m_Green, backdrop.m_Blue);
}
