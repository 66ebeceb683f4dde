/*
 * Collects one-pixel blips in a small picture and composes that picture onto the screen. The two
 * callbacks find the game's radar and choose a colour, and PlotBlip turns a world position into a
 * pixel. DrawTo then dims the target, layers the pictures and wipes the radar, so blips have to be
 * plotted before it and last for one drawing. The library pictures are kept as indices and looked
 * up at each use, while the dimming data is shared by the whole file and filled in by the
 * constructor.
 */
#include "game/sprites/RadarFrame.h"

#include "foundation/math/Color.h"
#include "foundation/math/ColorTable.h"
#include "game/core/DrovaGame.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"

DEFINE_CLASS_INFO(CRadarFrame, CFrame, 0)

BEGIN_CLASS_PROPERTIES(CRadarFrame)
END_CLASS_PROPERTIES()

namespace {

// Half brightness, as the alpha 128 black of the other depths gives.
constexpr uint32_t kDimBrightness = 64;

// The constructor fills just one of these, the remap in 8-bit mode and the colour otherwise, and
// DrawTo chooses between them by the same depth.
CColorTable g_DimRemap;
CColor g_DimColor;

// A negative index gives null, which callers take as a picture to leave out.
CFrame* LibraryFrame(int32_t index)
{
    return index >= 0 ? GetFrameList().GetAt(uint32_t(index)) : nullptr;
}

CRadarFrame* GetGameRadar()
{
    CDrovaGame* game = GetDrovaGame();
    return game ? game->GetRadar() : nullptr;
}

} // namespace

CRadarFrame::CRadarFrame()
{
    if (GetFrameBitDepth() == 8)
        g_DimRemap.BuildLightnessRemap(*GetCurrentPalette(), kDimBrightness, 0, 256, 1, 256, nullptr);
    else
        g_DimColor.SetRGBAForCurrentPalette(0, 0, 0, 128);
    CFrameList& frames = GetFrameList();
    m_OverlayFrame = frames.FindOrFail("RadarOverlay", -1);
    m_UnderFrame = frames.FindOrFail("RadarUnder", -1);
    m_BorderFrame = frames.FindOrFail("RadarBorder", -1);
    CFrame* border = LibraryFrame(m_BorderFrame);
    // Has to come before the under picture is drawn, since it makes the pixels that picture goes
    // into.
    Create(border ? border->GetWidth() : 0, border ? border->GetHeight() : 0, GetFrameBitDepth());
    if (CFrame* under = LibraryFrame(m_UnderFrame))
        BlitAt(under, m_CentreX, m_CentreY, &CBlitTrans::GetInstance());
}

CRadarFrame::~CRadarFrame() = default;

void CRadarFrame::PlotBlip(CGameSprite* sprite, const CColor& color)
{
    if (!sprite || !sprite->IsActive())
        return;
    CDrovaGame* game = GetDrovaGame();
    CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr;
    if (!playfield)
        return;
    float x = sprite->GetPositionValue().x;
    float y = sprite->GetPositionValue().y;
    // Replaces x and y with the offset from the view's centre. An offset of (320, -64) becomes
    // (10, -2) and lands on pixel (97, 58).
    playfield->GetViewOffset(x, y);
    SetPixel(int32_t(float(m_CentreX) + x / kScale), int32_t(float(m_CentreY) + y / kScale), color);
}

void CRadarFrame::DrawTo(int32_t x, int32_t y, CFrameInterface* target)
{
    const int32_t cx = x + m_CentreX;
    const int32_t cy = y + m_CentreY;
    // Dimming comes first, so that it darkens the playfield and not the radar drawn over it.
    if (GetFrameBitDepth() == 8 && g_DimRemap.HasBlock())
        target->RemapRectangle(cx - kDimHalfWidth, cy - kDimHalfHeight, cx + kDimHalfWidth, cy + kDimHalfHeight,
            g_DimRemap);
    else
        target->FillRectangle(cx - kDimHalfWidth, cy - kDimHalfHeight, cx + kDimHalfWidth, cy + kDimHalfHeight,
            g_DimColor);

    CBlitType* trans = &CBlitTrans::GetInstance();
    // Goes into the radar's own pixels and not the target, so it covers the blips and has to be
    // drawn again each time.
    if (CFrame* overlay = LibraryFrame(m_OverlayFrame))
        BlitAt(overlay, m_CentreX, m_CentreY, trans);
    target->BlitAt(this, x, y, trans);
    if (CFrame* border = LibraryFrame(m_BorderFrame))
        target->BlitAt(border, x, y, trans);

    Clear();
    // Lines up the bottom edges: a picture 40 high in a radar 120 high starts at 80. The heights
    // are made signed first, so a taller picture gives a negative start and not a huge one.
    if (CFrame* under = LibraryFrame(m_UnderFrame))
        BlitAt(under, 0, int32_t(GetHeight()) - int32_t(under->GetHeight()), trans);
    // The pixels changed under whatever was made from them (the screen's
    // texture of the radar).
    DropDerivedCaches();
}

void PlotBlipIfColoured(CGameSprite* sprite, void*)
{
    auto* world = dynamic_cast<CWorldSprite*>(sprite);
    CRadarFrame* radar = GetGameRadar();
    // A null sprite stops here too, as the cast of null is null.
    if (!world || !radar || world->GetColor().GetPixel16() == 0)
        return;
    radar->PlotBlip(sprite, world->GetColor());
}

void PlotBlipAlways(CGameSprite* sprite, void*)
{
    CRadarFrame* radar = GetGameRadar();
    if (!radar || !sprite)
        return;
    // A sprite without a colour of its own shows as world sprites do by
    // default.
    static const CColor s_Default(62, 153, 254, 255);
    auto* world = dynamic_cast<CWorldSprite*>(sprite);
    radar->PlotBlip(sprite, world ? world->GetColor() : s_Default);
}
