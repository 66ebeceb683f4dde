// CHudPictures: the pictures the game's own screens draw beyond its sprites:
// the heads-up display's weapon panel, counters, spare lives and "Game
// Over", the tally's background, the countdown digits, the credits run's
// two logos and the pointer of play. Each is looked up by name once: most
// at set-up, the bad-guy counter and the countdown digits on their first
// draw (a name missing from the data is the library's fatal "not found"
// report then). Tests give their own pictures instead.
#pragma once

#include <array>
#include <cstdint>

class CFrame;
class CSequence;

enum class HudFrame : uint32_t {
    WeaponSelect = 0,
    GunHighlight,
    MineHighlight,
    // The six guns' icons in the order of the panel's slots (guns 1 to 6).
    RedLaserIcon,
    SpreadGunIcon,
    QuadLaserIcon,
    BlueMissileIcon,
    RedMissileIcon,
    DrovaerMissileIcon,
    // The two mines' icons (normal, electro).
    MineIcon,
    ElectroMineIcon,
    ExtraLifeIcon,
    EztCounterFrame,
    GameOver,
    TallyWin,
    // Looked up on their first draw.
    BadguyCounter,
    BonusCountDown1,
    BonusCountDown2,
    BonusCountDown3,
};
constexpr uint32_t kHudFrameCount = 19;
// The frames the set-up looks up: all before BadguyCounter.
constexpr uint32_t kHudSetUpFrameCount = uint32_t(HudFrame::BadguyCounter);

enum class HudSequence : uint32_t {
    // The pointer while the ship flies.
    DirCursor = 0,
    // The credits run's logos.
    CompanyLogo,
    GameLogo,
};
constexpr uint32_t kHudSequenceCount = 3;

const char* GetHudFrameName(HudFrame id);
const char* GetHudSequenceName(HudSequence id);

class CHudPictures {
public:
    // Every set-up frame and every sequence by name.
    void LookUp();
    // The frame, looked up by name if it has not been yet.
    CFrame* GetFrame(HudFrame id);
    CSequence* GetSequence(HudSequence id);
    // A test's own picture; null makes the next Get look the name up.
    void SetFrame(HudFrame id, CFrame* frame) { m_Frames[uint32_t(id)] = frame; }
    void SetSequence(HudSequence id, CSequence* sequence) { m_Sequences[uint32_t(id)] = sequence; }

private:
    std::array<CFrame*, kHudFrameCount> m_Frames {};
    std::array<CSequence*, kHudSequenceCount> m_Sequences {};
};
