// What the game needs of a frame's or a sequence's pictures, beyond their
// being there: a frame count, a canvas size, a hot spot, a playing rate, a
// blit type; and the family sheet the check draws them on. A rule left at
// its defaults asks nothing. Built in the requirements table by chaining:
//
//   { Sequences, "Ship Thrust", true, "the ship", false, Family("ship").Frames(384).Centred() }
#pragma once

#include <cstdint>

enum class EHotSpot : uint8_t { Any, TopLeft, Centre };

struct SImageRule {
    // A sequence's image count: at least, and at most (0: no upper bound).
    uint32_t m_MinFrames = 0;
    uint32_t m_MaxFrames = 0;
    // The source canvas of every image, in pixels (0: no bound).
    uint32_t m_MinWidth = 0;
    uint32_t m_MinHeight = 0;
    uint32_t m_MaxWidth = 0;
    uint32_t m_MaxHeight = 0;
    // Every image of a sequence on one canvas size, so the frames line up.
    bool m_bOneCanvas = false;
    EHotSpot m_HotSpot = EHotSpot::Any;
    // "Image/Frames Per Second" of a sequence (0: any).
    float m_FramesPerSecond = 0.0f;
    // The blit type by name (null: any).
    const char* m_pBlitType = nullptr;
    // A font whose point size the picture's height may not pass (null:
    // none): the text drawn that far down would overlap it.
    const char* m_pNoTallerThanFont = nullptr;
    // The family sheet that shows the pictures (null: none but the contact
    // sheet).
    const char* m_pFamily = nullptr;

    constexpr bool AsksAnything() const
    {
        return m_MinFrames != 0 || m_MaxFrames != 0 || m_MinWidth != 0 || m_MinHeight != 0 || m_MaxWidth != 0
            || m_MaxHeight != 0 || m_bOneCanvas || m_HotSpot != EHotSpot::Any || m_FramesPerSecond != 0.0f
            || m_pBlitType != nullptr || m_pNoTallerThanFont != nullptr;
    }

    constexpr SImageRule Frames(uint32_t exactly) const { return FramesBetween(exactly, exactly); }
    constexpr SImageRule AtLeast(uint32_t least) const { return FramesBetween(least, 0); }
    constexpr SImageRule FramesBetween(uint32_t least, uint32_t most) const
    {
        SImageRule rule = *this;
        rule.m_MinFrames = least;
        rule.m_MaxFrames = most;
        return rule;
    }
    constexpr SImageRule Size(uint32_t width, uint32_t height) const
    {
        return MinSize(width, height).MaxSize(width, height);
    }
    constexpr SImageRule MinSize(uint32_t width, uint32_t height) const
    {
        SImageRule rule = *this;
        rule.m_MinWidth = width;
        rule.m_MinHeight = height;
        return rule;
    }
    constexpr SImageRule MaxSize(uint32_t width, uint32_t height) const
    {
        SImageRule rule = *this;
        rule.m_MaxWidth = width;
        rule.m_MaxHeight = height;
        return rule;
    }
    constexpr SImageRule OneCanvas() const
    {
        SImageRule rule = *this;
        rule.m_bOneCanvas = true;
        return rule;
    }
    constexpr SImageRule Centred() const { return HotSpot(EHotSpot::Centre); }
    constexpr SImageRule TopLeft() const { return HotSpot(EHotSpot::TopLeft); }
    constexpr SImageRule HotSpot(EHotSpot hotSpot) const
    {
        SImageRule rule = *this;
        rule.m_HotSpot = hotSpot;
        return rule;
    }
    constexpr SImageRule Fps(float framesPerSecond) const
    {
        SImageRule rule = *this;
        rule.m_FramesPerSecond = framesPerSecond;
        return rule;
    }
    constexpr SImageRule NoTallerThan(const char* font) const
    {
        SImageRule rule = *this;
        rule.m_pNoTallerThanFont = font;
        return rule;
    }
    constexpr SImageRule Blit(const char* blitType) const
    {
        SImageRule rule = *this;
        rule.m_pBlitType = blitType;
        return rule;
    }
};

constexpr SImageRule Family(const char* family)
{
    SImageRule rule;
    rule.m_pFamily = family;
    return rule;
}

// The family sheets' names, "contact_sheet_<family>.png" beside the
// contact sheet.
inline constexpr const char* kShipFamily = "ship";
inline constexpr const char* kEffectsFamily = "effects";
inline constexpr const char* kIconsFamily = "icons";
inline constexpr const char* kHudFamily = "hud";
inline constexpr const char* kMenuLightsFamily = "menu_lights";
inline constexpr const char* kHelpPanesFamily = "help_panes";
inline constexpr const char* kFrontEndFamily = "front_end";
inline constexpr const char* kEnemiesFamily = "enemies";
inline constexpr const char* kDebrisFamily = "debris";
inline constexpr const char* kBackgroundsFamily = "backgrounds";
