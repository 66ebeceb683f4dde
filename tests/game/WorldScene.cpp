/*
 * Sets up a whole game world for each test on top of the UI scene, and draws the pictures its
 * sprites wear. SetUp puts the quiet services and the null sound output in place before it makes
 * the game, and TearDown undoes this with the game first. A picture goes from a shape callback
 * through DrawShapeFrame and MakeSequence into m_Sequences, which keeps it until TearDown;
 * AddSprite then gives a sprite in one of the game's lists a raw pointer to it.
 */
#include "game/WorldScene.h"

#include <cmath>

#include "app/GameBaseServices.h"
#include "foundation/math/FastMath.h"
#include "foundation/math/Random.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "platform/audio/AudioDevice.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"

namespace game_test {

using Marolvent::CShape2D;

// The path starts and closes at the rightmost point. For a radius of 16, k is about 8.84 and the
// first quarter runs from (cx + 16, cy) to (cx, cy + 16).
void AddCircle(CShape2D& shape, float cx, float cy, float radius)
{
    // Four cubic quarters; 0.5523 puts the controls on the circle's tangents.
    const float k = 0.5523f * radius;
    shape.MoveTo(cx + radius, cy);
    shape.CubicTo(cx + radius, cy + k, cx + k, cy + radius, cx, cy + radius);
    shape.CubicTo(cx - k, cy + radius, cx - radius, cy + k, cx - radius, cy);
    shape.CubicTo(cx - radius, cy - k, cx - k, cy - radius, cx, cy - radius);
    shape.CubicTo(cx + k, cy - radius, cx + radius, cy - k, cx + radius, cy);
    shape.Close();
}

void AddRectangle(CShape2D& shape, float left, float top, float right, float bottom)
{
    shape.MoveTo(left, top);
    shape.LineTo(right, top);
    shape.LineTo(right, bottom);
    shape.LineTo(left, bottom);
    shape.Close();
}

WorldScene::WorldScene()
{
    m_SceneOptions.m_Width = kViewWidth;
    m_SceneOptions.m_Height = kViewHeight;
}

WorldScene::~WorldScene() = default;

void WorldScene::SetUp()
{
    UiSceneTest::SetUp();
    SetGameBaseServices(&m_Services);
    CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
    CSoundDevice& sound = GetSoundDevice();
    sound.SetMasterLevel(0);
    sound.SetEffectsFactor(1.0f);
    // A failure here leaves SetUp before the game exists, so TearDown must cope with an empty
    // m_pGame.
    ASSERT_TRUE(sound.Open());
    GameRandom.Seed(kGameSeed);
    EffectRandom.Seed(kEffectSeed);
    m_pGame = std::make_unique<CDrovaGame>(nullptr);
    m_pGame->SetUpPlayfield(&GetScreenFrame());
}

void WorldScene::TearDown()
{
    // Sprites were given raw pointers to the sequences, so the game goes before those are freed.
    m_pGame.reset();
    m_Sequences.clear();
    SetGameBaseServices(nullptr);
    GetSoundDevice().StopAllSounds();
    GetSoundDevice().Close();
    UiSceneTest::TearDown();
}

CVirtualFrame& WorldScene::Playfield() const
{
    return *m_pGame->GetPlayfield();
}

CFrame* WorldScene::DrawShapeFrame(
    uint32_t width, uint32_t height, int32_t hotX, int32_t hotY, const CShape2D& shape, const CColor& color)
{
    auto* frame = new CFrame();
    frame->Create(width, height, 32);
    // The offset is the hot spot negated: a hot spot at (17, 17) gives (-17, -17), so shape point
    // (0, 0) lands on that pixel.
    frame->SetOffset(int16_t(-hotX), int16_t(-hotY));
    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    fill.m_Color = color;
    frame->Render(&fill);
    return frame;
}

void WorldScene::MakeAlphaBinary(CFrame& frame)
{
    for (uint32_t y = 0; y < frame.GetHeight(); ++y) {
        // Row offsets count pixels, hence the 4 bytes each; the frame must be 32-bit.
        uint8_t* row = frame.GetPixels() + uintptr_t(frame.GetRowOffsets()[y]) * 4;
        for (uint32_t x = 0; x < frame.GetWidth(); ++x) {
            uint8_t* p = row + x * 4;
            if (p[3] < 128)
                p[0] = p[1] = p[2] = p[3] = 0;
            else
                p[3] = 255;
        }
    }
}

CSequence* WorldScene::MakeSequence(const std::vector<CFrame*>& frames)
{
    auto sequence = std::make_unique<CSequence>();
    for (CFrame* frame : frames)
        sequence->AddFrame(frame);
    // The vector holds pointers, so the returned address stays valid while it grows.
    m_Sequences.push_back(std::move(sequence));
    return m_Sequences.back().get();
}

CSequence* WorldScene::MakeShapeSequence(
    uint32_t count, uint32_t size, const CColor& color, const std::function<void(CShape2D&, uint32_t)>& draw)
{
    std::vector<CFrame*> frames;
    for (uint32_t i = 0; i < count; ++i) {
        CShape2D shape;
        draw(shape, i);
        frames.push_back(DrawShapeFrame(size, size, int32_t(size / 2), int32_t(size / 2), shape, color));
    }
    return MakeSequence(frames);
}

CSequence* WorldScene::MakeDiscSequence(float radius, const CColor& color)
{
    // Leaves a one-pixel margin for the soft edge: a radius of 16 gives a size of 34 with the hot
    // spot at 17, so the disc spans 1 to 33.
    const uint32_t size = uint32_t(std::ceil(radius)) * 2 + 2;
    return MakeShapeSequence(
        1, size, color, [radius](CShape2D& shape, uint32_t) { AddCircle(shape, 0, 0, radius); });
}

CSequence* WorldScene::MakeArrowSequence(uint32_t count, uint32_t size, const CColor& color)
{
    // With a size of 40 the tip lies 18 from the centre and the back corners about 16.6, so no
    // heading reaches beyond the 20 pixels of half a frame.
    const float length = float(size) * 0.45f;
    return MakeShapeSequence(count, size, color, [count, length](CShape2D& shape, uint32_t i) {
        const float angle = float(i) * kTwoPi / float(count);
        const float c = std::cos(angle), s = std::sin(angle);
        // Tip, the two back corners and the notch, turned by the heading.
        const float points[4][2] = { { length, 0 }, { -length * 0.7f, length * 0.6f }, { -length * 0.3f, 0 },
            { -length * 0.7f, -length * 0.6f } };
        for (int p = 0; p < 4; ++p) {
            const float x = points[p][0] * c - points[p][1] * s;
            const float y = points[p][0] * s + points[p][1] * c;
            if (p == 0)
                shape.MoveTo(x, y);
            else
                shape.LineTo(x, y);
        }
        shape.Close();
    });
}

CWorldSprite* WorldScene::AddSprite(SpriteListId list, CSequence* sequence, float x, float y)
{
    auto* sprite = new CWorldSprite();
    sprite->SetSequence(sequence);
    sprite->SetPosition(x, y);
    m_pGame->GetSpriteList(list).Add(sprite);
    return sprite;
}

} // namespace game_test
