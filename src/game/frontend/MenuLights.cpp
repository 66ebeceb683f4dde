/*
 * Runs a set of lights that a click switches on and off, and blends them over a frame by their
 * brightness. Update reads the mouse, toggles first and then moves each brightness, so a light
 * clicked now already brightens in the same update; Draw only reads the result. One instance is
 * shared through GetMenuLights, and a reference kept across ResetMenuLights dangles.
 */
#include "game/frontend/MenuLights.h"

#include <memory>

#include "foundation/math/FastMath.h"
#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/input/MouseState.h"

namespace {

constexpr const char* kSequenceName = "MenuLights";
// Named without their file type: the game's sound handler finds the file.
constexpr const char* kLightOnSound = "GateLightsOn";
constexpr const char* kLightOffSound = "GateLightsOff";

std::unique_ptr<CMenuLights>& SharedLights()
{
    static std::unique_ptr<CMenuLights> s_pLights;
    return s_pLights;
}

} // namespace

CMenuLights::CMenuLights(CSequence* sequence)
    : m_pSequence(sequence)
{
}

CBlitType& CMenuLights::GetBlitType()
{
    static CBlitTrans s_Mode;
    return s_Mode;
}

void CMenuLights::Update(bool& allLit, float seconds)
{
    CMouseState* mouse = GetMouseState();
    CFPoint pointer;
    mouse->GetPositionF(pointer);
    const float dx = pointer.x - kCentreX;
    const float dy = pointer.y - kCentreY;
    const float distance = FastSqrt(dx * dx + dy * dy);
    const bool buttonDown = (mouse->GetButtons() & kMouseButtonLeft) != 0;

    // Only the change from up to down toggles: m_bButtonDown is stored further down, so here it
    // still holds the previous update's state. Otherwise a held button would flip the lights on
    // every update.
    if (buttonDown && !m_bButtonDown)
        ToggleLightsAt(int32_t(pointer.x), int32_t(pointer.y));
    bool everyLightLit = true;
    for (Light& light : m_Lights) {
        if (distance < kGlowRadius || light.m_bLit) {
            // Scaling by seconds keeps the pace independent of the frame rate: 0 to 1 takes 1/3
            // second, the way back 1/2 second. The clamps hold the range that Draw passes on as
            // opacity.
            light.m_Brightness += kBrightening * seconds;
            if (light.m_Brightness > 1.0f)
                light.m_Brightness = 1.0f;
        } else {
            light.m_Brightness -= kDimming * seconds;
            if (light.m_Brightness < 0.0f)
                light.m_Brightness = 0.0f;
        }
        everyLightLit = everyLightLit && light.m_bLit;
    }
    m_bButtonDown = buttonDown ? 1 : 0;

    // At exactly 152 from the centre neither this test nor the glow test above holds, so lit
    // lights stay lit.
    if (everyLightLit && distance > kGlowRadius) {
        // They go out with their glow: it fades from where it stands.
        for (Light& light : m_Lights)
            light.m_bLit = 0;
        allLit = true;
    }
}

void CMenuLights::ToggleLightsAt(int32_t x, int32_t y)
{
    if (!m_pSequence)
        return;
    const uint32_t frames = m_pSequence->GetFrameCount();
    for (uint32_t i = 0; i < kLightCount && i < frames; ++i) {
        CFrame* frame = m_pSequence->GetFrame(i);
        if (!frame)
            continue;
        CRect area;
        frame->GetRect(area);
        // Right and bottom lie outside the rectangle: with left 10 and right 20, x from 10 to 19
        // hits. The loop goes on after a hit, so overlapping rectangles all toggle.
        if (x < area.left || x >= area.right || y < area.top || y >= area.bottom)
            continue;
        Light& light = m_Lights[i];
        BroadcastToGamePlugIns(
            GetGamePlugInList(), CPlaySoundMessage(light.m_bLit ? kLightOffSound : kLightOnSound));
        light.m_bLit = light.m_bLit ? 0 : 1;
    }
}

void CMenuLights::Draw(CFrameInterface* target)
{
    if (!target || !m_pSequence)
        return;
    CBlitType& mode = GetBlitType();
    const uint32_t frames = m_pSequence->GetFrameCount();
    for (uint32_t i = 0; i < kLightCount && i < frames; ++i) {
        CFrame* frame = m_pSequence->GetFrame(i);
        if (!frame)
            continue;
        mode.SetOpacity(m_Lights[i].m_Brightness);
        target->BlitAt(frame, 0, 0, &mode);
    }
    // The mode is one static object that GetBlitType also hands to callers, so the last light's
    // fade must not stay in it.
    mode.SetOpacity(1.0f);
}

CMenuLights& GetMenuLights()
{
    std::unique_ptr<CMenuLights>& lights = SharedLights();
    if (!lights)
        lights = std::make_unique<CMenuLights>(GetSequenceByName(GetSequenceList(), kSequenceName));
    return *lights;
}

void UpdateMenuLights(float seconds, bool& allLit)
{
    GetMenuLights().Update(allLit, seconds);
}

void ResetMenuLights()
{
    SharedLights().reset();
}
