// A field of sprites for checking the collision shortcuts against the plain
// pixel test of every pair: sprites of many sizes (discs, whose boxes meet
// where their pixels do not, a rectangle too wide to file in a few grid
// cells, bands wider and nearly as wide as the world) spread over the
// crystals', enemies', debris and goodies' lists, some lying across the
// world's seams, some inactive, not collidable or finished; and probes at
// random spots and along the world's edges and corners.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/Random.h"
#include "game/WorldScene.h"
#include "game/sprites/SpriteList.h"
#include "game/sprites/WorldSprite.h"

namespace game_test {

class CollisionFieldScene : public WorldScene {
protected:
    static constexpr SpriteListId kLists[] = { SpriteListId::Goodies, SpriteListId::Enemies, SpriteListId::Debris,
        SpriteListId::Ezt };
    static constexpr float kWidth = float(CDrovaGame::kWorldWidth);
    static constexpr float kHeight = float(CDrovaGame::kWorldHeight);

    void SetUp() override
    {
        WorldScene::SetUp();
        const CColor grey(90, 90, 90, 255);
        for (float radius : { 6.0f, 10.0f, 20.0f })
            m_Shapes.push_back(MakeDiscSequence(radius, grey));
        m_Shapes.push_back(Rectangle(2000, 600));
        m_Shapes.push_back(Rectangle(4000, 8));
        // Once it crosses the seam its ends lie in one column of a grid.
        m_Shapes.push_back(Rectangle(CDrovaGame::kWorldWidth - 30, 6));
    }

    CSequence* Rectangle(uint32_t width, uint32_t height)
    {
        Marolvent::CShape2D shape;
        AddRectangle(shape, 0, 0, float(width), float(height));
        return MakeSequence({ DrawShapeFrame(width, height, int32_t(width / 2), int32_t(height / 2), shape,
            CColor(90, 90, 90, 255)) });
    }

    CSpriteList& List(SpriteListId id) { return Game().GetSpriteList(id); }

    // The i-th sprite of the field: mostly small discs, now and then a large
    // shape; some at the seams; some that cannot be met.
    CWorldSprite* AddFieldSprite(uint32_t i, CRandom& random)
    {
        CSequence* shape = m_Shapes[i % 37 == 5 ? 3 : i % 53 == 7 ? 4 : i % 41 == 9 ? 5 : i % 3];
        float x = float(random.GetInt(CDrovaGame::kWorldWidth));
        float y = float(random.GetInt(CDrovaGame::kWorldHeight));
        if (i % 11 == 0)
            x = i % 2 ? 3.0f : kWidth - 4.0f;
        if (i % 13 == 0)
            y = i % 2 ? 2.0f : kHeight - 3.0f;
        CWorldSprite* sprite = AddSprite(kLists[i % 4], shape, x, y);
        if (i % 17 == 3)
            sprite->SetActive(false);
        if (i % 19 == 4)
            sprite->RemoveFlags(CGameSprite::kCollidable);
        if (i % 23 == 6)
            sprite->Finish();
        return sprite;
    }

    // What the list passes must answer: the pixel test of every active
    // sprite of the list but the probe itself against the probe.
    static bool PairwiseAnswer(CSpriteList& list, CGameSprite* probe)
    {
        bool hit = false;
        for (CGameSprite* s = list.GetHead(); s; s = s->GetNextInList())
            hit = (s->IsActive() && s != probe && s->CollidesWith(nullptr, probe, nullptr)) || hit;
        return hit;
    }
    bool PairwiseAnswer(CGameSprite* probe)
    {
        bool hit = false;
        for (SpriteListId id : kLists)
            hit = PairwiseAnswer(List(id), probe) || hit;
        return hit;
    }

    // Random spots, then the edges and corners of the world.
    static std::vector<CFPoint> Spots(CRandom& random, uint32_t count)
    {
        std::vector<CFPoint> spots;
        for (uint32_t i = 0; i < count; ++i)
            spots.push_back({ float(random.GetInt(CDrovaGame::kWorldWidth)),
                float(random.GetInt(CDrovaGame::kWorldHeight)) });
        for (float x : { 0.0f, 5.0f, kWidth - 6.0f, kWidth - 1.0f })
            for (float y : { 0.0f, 4.0f, 1000.0f, kHeight - 5.0f, kHeight - 1.0f })
                spots.push_back({ x, y });
        return spots;
    }

    // The probes: a small and a large disc and the wide rectangle.
    std::vector<CSequence*> ProbeShapes() const { return { m_Shapes[1], m_Shapes[2], m_Shapes[3] }; }

    std::vector<CSequence*> m_Shapes;
};

} // namespace game_test
