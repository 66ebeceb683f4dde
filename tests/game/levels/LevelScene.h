// The world of the level flow's tests: the ship's world with the game's
// world pictures drawn from shapes (crystals, three backdrop sets, the
// factories' enemies, debris, goodies and maces, the goodies' icons, the two
// gates), the game's own factories and gates, the player's statistics in
// the work folder, level files written by the test, and every call to the
// screens still to come noted in order.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/frontend/HudNotice.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/MaceSprite.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/EZTSprite.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/GoodySprite.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/ShipScene.h"
#include "game/stats/Stats.h"

namespace game_test {

class LevelScene : public ShipScene {
protected:
    // The gates' vortex plays 20 frames at 30 a second: the entry gate lets
    // the ship out a second and a third after it starts.
    static constexpr uint32_t kVortexFrames = 20;
    static constexpr uint32_t kLightsFrames = 6;

    std::vector<std::string> ExtraSoundNames() const override { return GateSoundNames(); }

    void SetUp() override
    {
        ShipScene::SetUp();
        m_Stats.Load("Stats.dat");
        m_Stats.AddPlayer(new CPlayerStats());
        Game().SetStats(&m_Stats);
        MakeWorldArt();
        const CGateSequences gates = MakeGateArt(kVortexFrames, kLightsFrames);
        Game().SetExitGate(new CExitGate(gates));
        Game().SetEntryGate(new CEntryGate(gates));
        NoteScreenCalls();
    }
    void TearDown() override
    {
        Game().SetExitGate(nullptr);
        Game().SetEntryGate(nullptr);
        Game().SetStats(nullptr);
        ShipScene::TearDown();
    }

    // "Data/Levels/Level %02d.ini" with the text.
    void WriteLevel(uint32_t level, const std::string& text)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Data/Levels/Level %02u.ini", level);
        m_Work.Write(name, text);
    }
    void WriteReferenceLevel(const std::string& text) { m_Work.Write("Data/Levels/Level Reference.ini", text); }

    // The calls noted since the last take.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(m_Calls);
        return calls;
    }
    // The pickup notice's text while it shows, else "".
    std::string NoticeText() const
    {
        const CHudNotice& notice = Game().GetPickupNotice();
        return notice.IsShown() ? notice.GetText().GetCString() : "";
    }

    // A goody of the kind (from the factory) at (x, y).
    CGoodySprite* AddGoody(uint32_t kind, float x, float y)
    {
        CGoodySprite* goody = Game().CreateGoody(kind);
        goody->SetPosition(x, y);
        return goody;
    }
    // A new mace (from the factory) at (x, y) with its chain laid out and
    // the charges.
    CMaceSprite* AddMace(float x, float y, int32_t charges)
    {
        CMaceSprite* ball = Game().CreateMace(nullptr, nullptr);
        ball->SetPosition(x, y);
        ball->GetChain()->m_Charges = charges;
        ball->GetChain()->LayOut();
        return ball;
    }
    // Rock 1 from the debris factory, at (x, y).
    CEnemySprite* AddDebris(float x, float y, uint32_t kind = 0)
    {
        CEnemySprite* rock = Game().CreateDebris(kind);
        rock->SetPosition(x, y);
        return rock;
    }
    // The maces lying on the playfield.
    uint32_t CountMaces()
    {
        uint32_t count = 0;
        for (CGameSprite* s = List(SpriteListId::Goodies).GetHead(); s; s = s->GetNextInList())
            count += dynamic_cast<CMaceSprite*>(s) ? 1 : 0;
        return count;
    }

    // Game updates of a thirtieth of a second.
    void RunGame(uint32_t updates)
    {
        for (uint32_t i = 0; i < updates; ++i) {
            Game().UpdateGame(kTick);
            GetSoundDevice().NextFrame();
        }
    }
    // A level file: the level keys, then one wave unless waveless.
    static std::string LevelText(const std::string& keys, bool wave = true)
    {
        std::string text = keys;
        if (wave)
            text += "\n[Wave 1]\nSTART TIME = 0\nGUYS PER MINUTE = 0\nMAX BAD GUYS = 10\nHARVESTER FACTOR = 1\n";
        return text;
    }

    CStats m_Stats;
    std::vector<std::string> m_Calls;

private:
    void MakeWorldArt()
    {
        const CColor crystal(80, 255, 160, 255);
        Game().SetWorldSequence(WorldSequence::Ezt, MakeDiscSequence(10, crystal));
        Game().SetWorldSequence(WorldSequence::EztRing, MakeDiscSequence(14, CColor(40, 160, 100, 255)));
        Game().SetWorldSequence(WorldSequence::EztObtained, MakeDiscSequence(12, crystal));
        Game().SetWorldSequence(WorldSequence::EztIcon, MakeDiscSequence(8, crystal));
        // Three backdrop sets, three frames of different sizes each.
        const struct {
            WorldSequence id;
            CColor color;
        } backdrops[] = { { WorldSequence::BlueOnBlack, CColor(40, 60, 200, 255) },
            { WorldSequence::RedOnRed, CColor(200, 40, 40, 255) },
            { WorldSequence::PurpleOnPurple, CColor(160, 40, 200, 255) } };
        for (const auto& backdrop : backdrops) {
            Game().SetWorldSequence(backdrop.id,
                MakeShapeSequence(3, 64, backdrop.color,
                    [](Marolvent::CShape2D& out, uint32_t i) { AddCircle(out, 0, 0, 8.0f + 10.0f * float(i)); }));
        }
        CSequence* icon = MakeDiscSequence(6, CColor(200, 200, 200, 255));
        for (uint32_t i = uint32_t(WorldSequence::ExtraLifeIcon); i < kWorldSequenceCount; ++i)
            Game().SetWorldSequence(WorldSequence(i), icon);
        // The factories' pictures: enemies red, rocks brown, goodies grey,
        // the mace's links small; no sounds.
        CSpawnAssets assets;
        CSequence* enemy = MakeDiscSequence(16, CColor(255, 60, 60, 255));
        CSequence* rock = MakeDiscSequence(24, CColor(150, 120, 90, 255));
        CSequence* goody = MakeDiscSequence(10, CColor(200, 200, 200, 255));
        for (uint32_t i = 0; i < kSpawnSequenceCount; ++i) {
            const SpawnSequence id = SpawnSequence(i);
            assets.Set(id,
                id >= SpawnSequence::Rock1 && id <= SpawnSequence::RockJunk3 ? rock
                    : id >= SpawnSequence::ExtraLife                        ? goody
                                                                            : enemy);
        }
        assets.Set(SpawnSequence::MaceChainLink, MakeDiscSequence(4, CColor(180, 180, 180, 255)));
        Game().SetSpawnAssets(assets);
        Game().SetGameSequence(GameSequence::GoodiePickUpPuff, MakeDiscSequence(8, CColor(255, 255, 255, 255)));
        Game().SetGameSequence(GameSequence::DeathWormSegment, MakeDiscSequence(6, CColor(255, 60, 60, 255)));
        Game().SetGameSequence(GameSequence::DeathWormTail, MakeDiscSequence(4, CColor(255, 60, 60, 255)));
    }

    void NoteScreenCalls()
    {
        CGameTestHooks& in = Game().TestHooks();
        auto note = [this](const char* name) { return [this, name]() { m_Calls.push_back(name); }; };
        in.m_OpenConfigMenu = note("OpenConfigMenu");
        in.m_OpenHelpWindow = note("OpenHelpWindow");
        in.m_OpenPauseMenu = note("OpenPauseMenu");
    }
};

} // namespace game_test
