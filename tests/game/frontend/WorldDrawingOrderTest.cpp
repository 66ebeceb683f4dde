// The world drawn onto the playfield in its fixed order, seen through a
// recording target that names what each drawing call drew (a sprite list's
// sprite, the zap's strands, the gate, the ship and its attachments and
// markers) and a radar that notes its blips.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/enemies/ZapList.h"
#include "game/frontend/HudScene.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/JumpGate.h"
#include "game/world/VirtualFrame.h"

using namespace game_test;

namespace {

// Names every call by what it draws; unknown sources are not noted.
class OrderFrame : public RecordingFrame {
public:
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
    {
        Note(source);
        return RecordingFrame::Blit(source, sourceRect, destRect, type);
    }
    bool Render(CRenderableObject* object) override
    {
        if (auto* blit = dynamic_cast<CBlitXParams*>(object))
            Note(blit->m_pSource);
        return RecordingFrame::Render(object);
    }
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override
    {
        Note("zaps");
        RecordingFrame::DrawLineF(x1, y1, x2, y2, color, width);
    }
    void Note(const CFrameInterface* source)
    {
        const auto found = m_Names.find(source);
        if (found != m_Names.end())
            Note(found->second);
    }
    void Note(const std::string& name)
    {
        if (m_pLog->empty() || m_pLog->back() != name)
            m_pLog->push_back(name);
    }
    // Every frame of the sequence is name.
    void Name(CSequence* sequence, const std::string& name)
    {
        for (uint32_t i = 0; sequence && i < sequence->GetFrameCount(); ++i)
            m_Names[sequence->GetFrame(i)] = name;
    }
    std::map<const CFrameInterface*, std::string> m_Names;
    std::vector<std::string>* m_pLog = nullptr;
};

class LoggingRadar : public CRadarFrame {
public:
    void SetPixel(int32_t x, int32_t y, const CColor& color) override
    {
        if (m_pLog && (m_pLog->empty() || m_pLog->back() != "blips"))
            m_pLog->push_back("blips");
        CRadarFrame::SetPixel(x, y, color);
    }
    std::vector<std::string>* m_pLog = nullptr;
};

class WorldDrawingOrderTest : public HudScene { };

TEST_F(WorldDrawingOrderTest, ListsAreDrawnFromTheBackdropUpToTheShipsMarkers)
{
    std::vector<std::string> log;
    OrderFrame screen;
    screen.m_pLog = &log;
    UsePlayfieldTarget(&screen);
    auto* radar = new LoggingRadar();
    radar->m_pLog = &log;
    Game().SetRadar(radar);

    // The ship with a gun rack and one sprite of each list round it in
    // view; the crystal, the enemy and the gate more than 320 pixels off, so
    // that the ship's markers show.
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    ship.AddAmmunition(1, 50, true);
    Playfield().CenterOn(1000, 1000);
    const struct {
        SpriteListId list;
        const char* name;
        float x, y;
    } sprites[] = {
        { SpriteListId::Backdrop, "backdrop", 900, 900 },
        { SpriteListId::Ezt, "crystals", 1380, 1000 },
        { SpriteListId::Goodies, "goodies", 940, 900 },
        { SpriteListId::Debris, "debris", 960, 900 },
        { SpriteListId::Enemies, "enemies", 1350, 1280 },
        { SpriteListId::Mines, "mines", 1020, 900 },
        { SpriteListId::Trails, "trails", 1040, 900 },
        { SpriteListId::PlayerShots, "player shots", 1060, 900 },
        { SpriteListId::EnemyShots, "enemy shots", 1080, 900 },
        { SpriteListId::MineExplosions, "mine explosions", 1100, 900 },
        { SpriteListId::Effects, "effects", 1120, 900 },
    };
    uint32_t shade = 40;
    for (const auto& s : sprites) {
        CSequence* disc = MakeDiscSequence(5, CColor(shade, 100, 200, 255));
        shade += 15;
        screen.Name(disc, s.name);
        AddSprite(s.list, disc, s.x, s.y);
    }
    // Both gates, both running: the entry gate over the ship, the exit
    // gate open far off. They share their pictures: the entry gate's base
    // is drawn bigger to tell them apart.
    CGateSequences entryArt = Game().GetEntryGate()->GetGateSequences();
    entryArt.m_pBase = MakeDiscSequence(40, CColor(90, 90, 100, 255));
    Game().SetEntryGate(new CEntryGate(entryArt));
    for (CSequence* s : { entryArt.m_pBase })
        screen.Name(s, "entry gate");
    CExitGate& exitGate = *dynamic_cast<CExitGate*>(Game().GetExitGate());
    const CGateSequences& exitArt = exitGate.GetGateSequences();
    for (CSequence* s : { exitArt.m_pBase, exitArt.m_pLights, exitArt.m_pVortex })
        screen.Name(s, "exit gate");
    exitGate.Start(1);
    exitGate.SetPosition(650, 750);
    CEntryGate& entryGate = *Game().GetEntryGate();
    entryGate.Start(1);
    entryGate.SetPosition(1000, 1000);
    for (int i = 0; i < 10; ++i) {
        exitGate.Update(kTick);
        entryGate.Update(kTick);
    }

    screen.Name(Game().GetGameSequence(GameSequence::Ship), "ship");
    screen.Name(Art(ShipSequence::RedLasers), "attachments");
    screen.Name(Art(ShipSequence::EztMarker), "markers");
    screen.Name(Art(ShipSequence::EnemyMarker), "markers");
    ship.Update(kTick);
    ASSERT_TRUE(ship.AreMarkersShown());
    GetZapList().Add(CFPoint { 950, 950 }, CFPoint { 1050, 950 }, CColor(200, 200, 255, 255), 1);

    Game().DrawWorld();
    EXPECT_EQ(log,
        (std::vector<std::string> { "backdrop", "crystals", "goodies", "debris", "zaps", "enemies", "blips",
            "entry gate", "exit gate", "mines", "ship", "trails", "player shots", "attachments", "enemy shots", "mine explosions",
            "effects", "markers" }));
    ClearZapList();
}

} // namespace
