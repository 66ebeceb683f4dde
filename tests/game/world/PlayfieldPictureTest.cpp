// The playfield's picture: a world-sized backdrop and sprites straddling
// both seams and the corner, some turned between their headings, with their
// shadows, seen from (100, 100) through 800 x 600. The wrap arithmetic is
// checked by a second renderer: the same scene without turns and shadows,
// composited by pixman at view positions taken by plain modulo arithmetic
// (every sprite drawn at all four of its copies, the backdrop repeated),
// must match the playfield's picture pixel for pixel.
#include <gtest/gtest.h>

#include <pixman.h>

#include <cmath>
#include <vector>

#include "foundation/math/FastMath.h"
#include "game/WorldScene.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "support/GoldenImage.h"

using namespace game_test;

namespace {

constexpr int32_t kWorldWidth = 3872;
constexpr int32_t kWorldHeight = 3232;
constexpr uint32_t kHeadings = 36;

// Deep blue space with a grid every 128 pixels, a lighter band along the
// world's top and left edges and a tint per quarter, so that every seam and
// every misplaced piece shows.
void PaintBackdrop(CFrame& frame)
{
    frame.Create(kWorldWidth, kWorldHeight, 32);
    for (int32_t y = 0; y < kWorldHeight; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(frame.GetPixels()) + frame.GetRowOffsets()[y];
        for (int32_t x = 0; x < kWorldWidth; ++x) {
            uint32_t r = x < kWorldWidth / 2 ? 20 : 50;
            uint32_t g = y < kWorldHeight / 2 ? 25 : 55;
            uint32_t b = 70 + uint32_t((x * 7 + y * 3) % 40);
            if (x % 128 == 0 || y % 128 == 0)
                r += 40, g += 60, b += 80;
            if (x < 6 || y < 6)
                r = 230, g = 210, b = 90;
            row[x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
}

struct Placed {
    CSequence* sequence;
    float x, y;
    // Radians; between two headings the frame is turned the rest.
    float angle;
};

class PlayfieldPictureTest : public WorldScene {
protected:
    void SetUp() override
    {
        WorldScene::SetUp();
        m_View.Create(kViewWidth, kViewHeight, 32);
        UsePlayfieldTarget(&m_View);
        Playfield().CenterOn(100, 100);
        PaintBackdrop(m_Backdrop);

        CSequence* arrows = MakeArrowSequence(kHeadings, 48, CColor(250, 200, 60, 255));
        CSequence* discs = MakeDiscSequence(20, CColor(80, 220, 120, 255));
        CSequence* blocks
            = MakeShapeSequence(1, 40, CColor(220, 70, 90, 255), [](Marolvent::CShape2D& shape, uint32_t) {
                  AddRectangle(shape, -18, -12, 18, 12);
                  AddRectangle(shape, -6, -18, 6, 18);
              });
        // The pictures are made all-or-nothing, so that any compositor draws
        // them the same.
        for (CSequence* sequence : { arrows, discs, blocks })
            for (uint32_t i = 0; i < sequence->GetFrameCount(); ++i)
                MakeAlphaBinary(*sequence->GetFrame(i));
        const float step = kTwoPi / float(kHeadings);
        m_Scene = {
            { arrows, 3860, 150, 0 }, // across the right edge
            { discs, 200, 3222, 0 }, // across the bottom edge
            { blocks, 3866, 3228, 0 }, // across the corner
            { arrows, 3700, 3150, 9 * step }, // beyond both edges, pointing down
            { arrows, 250, 260, 3.4f * step }, // turned between headings
            { arrows, 420, 60, 20.7f * step }, // turned the other way round
            { discs, 3620, 330, 0 }, // left of the right edge
            { blocks, 460, 330, 0 }, // right of it
            { arrows, 1936 + 100, 100, 0 }, // half a world away: not in view
        };
    }

    // Draws the scene through the playfield: the backdrop, the shadows, then
    // the sprites. Without turns every angle is moved to its heading. The
    // picture is the colours as the screen shows them (the shadow blit
    // leaves no alpha behind).
    golden::Picture DrawScene(bool turnsAndShadows)
    {
        m_View.Clear();
        Playfield().BlitAt(&m_Backdrop, 0, 0, &CBlitNormal::GetInstance());
        CSpriteList& list = Game().GetSpriteList(SpriteListId::Debris);
        list.DeleteAll();
        for (const Placed& p : m_Scene) {
            CWorldSprite* sprite = AddSprite(SpriteListId::Debris, p.sequence, p.x, p.y);
            if (turnsAndShadows)
                sprite->SetAngle(p.angle);
            else
                sprite->SetFrameIndex(FloorToInt(p.angle * float(kHeadings) / kTwoPi + 1e-4f));
        }
        if (turnsAndShadows)
            for (CGameSprite* s = list.GetHead(); s; s = s->GetNextInList())
                s->DrawShadow(&Playfield());
        list.DrawAll(&Playfield());
        return golden::PictureOfFrameColors(m_View);
    }

    CFrame m_View;
    CFrame m_Backdrop;
    std::vector<Placed> m_Scene;
};

pixman_image_t* ImageOf(CFrame& frame)
{
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, frame.GetWidth(), frame.GetHeight(),
        reinterpret_cast<uint32_t*>(frame.GetPixels()), int(frame.GetRowPitch() * 4));
}

int32_t Modulo(int32_t value, int32_t size)
{
    return ((value % size) + size) % size;
}

TEST_F(PlayfieldPictureTest, SpritesAcrossBothSeamsWithShadowsOverTheBackdrop)
{
    EXPECT_TRUE(golden::MatchesGolden(DrawScene(true), "game/playfield"));
}

TEST_F(PlayfieldPictureTest, PixmanAtModuloPositionsDrawsTheSameScene)
{
    const golden::Picture drawn = DrawScene(false);

    CFrame replay;
    replay.Create(kViewWidth, kViewHeight, 32);
    pixman_image_t* target = ImageOf(replay);
    const int32_t scrollX = int32_t(Playfield().GetScrollX());
    const int32_t scrollY = int32_t(Playfield().GetScrollY());
    ASSERT_EQ(scrollX, 3572);
    // The backdrop repeated: view pixel (x, y) shows world pixel
    // ((scrollX + x) mod W, (scrollY + y) mod H).
    pixman_image_t* backdrop = ImageOf(m_Backdrop);
    pixman_image_set_repeat(backdrop, PIXMAN_REPEAT_NORMAL);
    pixman_image_composite32(PIXMAN_OP_SRC, backdrop, nullptr, target, scrollX, scrollY, 0, 0, 0, 0,
        int32_t(kViewWidth), int32_t(kViewHeight));
    pixman_image_unref(backdrop);
    for (const Placed& p : m_Scene) {
        const uint32_t heading = uint32_t(FloorToInt(p.angle * float(kHeadings) / kTwoPi + 1e-4f));
        CFrame* frame = p.sequence->GetFrame(p.sequence->GetFrameCount() > 1 ? heading : 0);
        pixman_image_t* picture = ImageOf(*frame);
        const int32_t x = Modulo(int32_t(p.x) - scrollX, kWorldWidth) + frame->GetOffsetX();
        const int32_t y = Modulo(int32_t(p.y) - scrollY, kWorldHeight) + frame->GetOffsetY();
        for (int32_t dx : { 0, -kWorldWidth })
            for (int32_t dy : { 0, -kWorldHeight })
                pixman_image_composite32(PIXMAN_OP_OVER, picture, nullptr, target, 0, 0, 0, 0, x + dx, y + dy,
                    frame->GetWidth(), frame->GetHeight());
        pixman_image_unref(picture);
    }
    pixman_image_unref(target);

    const golden::Picture expected = golden::PictureOfFrame(replay);
    ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
        if (drawn.pixels[i] != expected.pixels[i] && differing++ == 0)
            first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at " << first % kViewWidth << "," << first / kViewWidth;
    // The sprites across the seams are in it, at their modulo places.
    auto at
        = [&](int32_t x, int32_t y) { return drawn.pixels[size_t(y) * kViewWidth + size_t(x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(3860 - 3572, 150 + 3232 - 3032), 0xFAC83Cu) << "the arrow across the right edge";
    EXPECT_EQ(at(200 + 3872 - 3572, 3222 - 3032), 0x50DC78u) << "the disc across the bottom edge";
    EXPECT_EQ(at(3866 - 3572, 3228 - 3032), 0xDC465Au) << "the block across the corner";
}

} // namespace
