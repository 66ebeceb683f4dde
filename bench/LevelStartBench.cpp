// A level's start against pixman in the same run: StartLevel over a level
// file that asks for 10 crystals and 20 rocks (no wave, no goodies), which
// empties the lists, places the crystals, builds the 300-sprite backdrop and
// scatters the rocks, each at a free spot where by the pixel test it
// overlaps nothing that matters to it. Pictures of the data's sizes, drawn
// here: backdrop discs of 32 to 88 pixels, crystals of 48, rocks of 112.
// The generator is seeded alike for every start, so each lays out the same
// level. The baseline composites (OVER) the pictures of the same 330
// sprites once with pixman into an 800 x 600 picture, each at its place
// folded into it; the two are timed in turns (InterleavedTimer.h).
// Counters: sprites (the three lists after the start, 330 when every
// backdrop sprite found a spot) and level_start_over_pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "InterleavedTimer.h"
#include "PixmanReplay.h"
#include "app/GameBaseServices.h"
#include "foundation/files/FileNames.h"
#include "foundation/math/Random.h"
#include "foundation/system/IniSettings.h"
#include "game/QuietGameBaseServices.h"
#include "game/core/DrovaGame.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/GameSprite.h"
#include "game/stats/Stats.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/sequences/Sequence.h"

#include "../tests/platform/TempFolder.h"

namespace {

constexpr uint32_t kSeed = 4049;
constexpr int32_t kPictureWidth = 800;
constexpr int32_t kPictureHeight = 600;
constexpr const char* kLevelFile = "[START RULES]\nNUM EZT = 10\nMIN NUM DEBRIS = 20\nMAX NUM DEBRIS = 20\n"
                                   "DEBRIS ROCK 1 FACTOR = 1\nDEBRIS ROCK 2 FACTOR = 1\nDEBRIS ROCK JUNK 1 FACTOR = 1\n";

// A disc of the diameter, opaque inside with a soft rim, its hot spot in
// the middle.
CFrame* MakeDisc(int32_t diameter, uint32_t colour)
{
    auto* frame = new CFrame();
    frame->Create(uint32_t(diameter), uint32_t(diameter), 32);
    frame->SetOffset(int16_t(-diameter / 2), int16_t(-diameter / 2));
    const float radius = float(diameter) / 2.0f;
    for (int32_t y = 0; y < diameter; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(frame->GetPixels()) + frame->GetRowOffsets()[y];
        for (int32_t x = 0; x < diameter; ++x) {
            const float dx = float(x) + 0.5f - radius, dy = float(y) + 0.5f - radius;
            const float r2 = dx * dx + dy * dy;
            const uint32_t alpha = r2 < (radius - 2.0f) * (radius - 2.0f) ? 255 : r2 < radius * radius ? 100 : 0;
            row[x] = alpha ? alpha << 24 | (colour & 0xFFFFFFu) : 0;
        }
    }
    return frame;
}

std::unique_ptr<CSequence> MakeSequence(const std::vector<int32_t>& diameters, uint32_t colour)
{
    auto sequence = std::make_unique<CSequence>();
    for (int32_t diameter : diameters)
        sequence->AddFrame(MakeDisc(diameter, colour));
    return sequence;
}

void BM_LevelStart(benchmark::State& state)
{
    BuildBlitTables();
    SetFrameBitDepth(32);
    TempFolder work;
    const std::string savedSettings = GetOptionsIniSection().m_Path;
    GetOptionsIniSection().SetFileName(work.File("Drova.CFG").c_str());
    std::filesystem::create_directories(work.File("Data/Levels"));
    TempFolder::Write(work.File("Data/Levels/Level 02.ini"), kLevelFile);
    SetDataFolder(work.File("Data").c_str());
    game_test::QuietServices services;
    SetGameBaseServices(&services);

    auto backdrop = MakeSequence({ 64, 72, 80, 88, 40, 52, 64, 34, 64, 54, 56, 32 }, 0x2040A0);
    auto crystal = MakeSequence({ 48 }, 0x40FF90);
    auto ring = MakeSequence({ 56 }, 0x30A070);
    auto rock = MakeSequence({ 112 }, 0x907060);
    CFrame target;
    target.Create(kPictureWidth, kPictureHeight, 32);
    {
        CDrovaGame game(nullptr);
        CStats noPlayers;
        game.SetStats(&noPlayers);
        game.SetUpPlayfield(&target);
        game.SetWorldSequence(WorldSequence::BlueOnBlack, backdrop.get());
        game.SetWorldSequence(WorldSequence::Ezt, crystal.get());
        game.SetWorldSequence(WorldSequence::EztRing, ring.get());
        CSpawnAssets assets;
        for (uint32_t i = uint32_t(SpawnSequence::Rock1); i <= uint32_t(SpawnSequence::RockJunk3); ++i)
            assets.Set(SpawnSequence(i), rock.get());
        game.SetSpawnAssets(assets);
        auto start = [&game] {
            GameRandom.Seed(kSeed);
            game.StartLevel(2);
        };
        start();

        // The sprites the start laid out, as pixman pictures at their places.
        struct Placed {
            pixman_image_t* m_pImage;
            int32_t m_X, m_Y;
            int32_t m_Width, m_Height;
        };
        std::vector<Placed> placed;
        for (SpriteListId id : { SpriteListId::Backdrop, SpriteListId::Ezt, SpriteListId::Debris }) {
            for (CGameSprite* s = game.GetSpriteList(id).GetHead(); s; s = s->GetNextInList()) {
                CFrame* frame = s->GetCollisionFrame(0);
                if (!frame)
                    continue;
                const int32_t width = int32_t(frame->GetWidth()), height = int32_t(frame->GetHeight());
                placed.push_back({ pixman_replay::ImageOf(*frame),
                    s->GetRoundedPosition().x % (kPictureWidth - width),
                    s->GetRoundedPosition().y % (kPictureHeight - height), width, height });
            }
        }
        pixman_image_t* picture = pixman_replay::ImageOf(target);
        auto composite = [&] {
            for (const Placed& p : placed)
                pixman_image_composite32(PIXMAN_OP_OVER, p.m_pImage, nullptr, picture, 0, 0, 0, 0, p.m_X, p.m_Y,
                    p.m_Width, p.m_Height);
        };

        bench_timing::CInterleavedTimer<2> timer({ start, composite });
        for (auto _ : state)
            timer.Round(state);
        state.counters["sprites"] = double(placed.size());
        state.counters["level_start_over_pixman"] = timer.OursOver(1);

        pixman_image_unref(picture);
        for (const Placed& p : placed)
            pixman_image_unref(p.m_pImage);
    }
    SetGameBaseServices(nullptr);
    GetOptionsIniSection().SetFileName(savedSettings.c_str());
}
BENCHMARK(BM_LevelStart)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
