// The game's frame at level 20 against SDL2's own software renderer in the
// same run, over a fixed scene of a given number of sprites (the argument:
// 100, 300 or 1000). The game is set up over a copy of the data folder the
// build makes, as the launcher sets it up (headless: SDL's dummy video
// driver, the sound device on its null backend, both random generators
// seeded), and a new game at Normal is started at level 20. The scene is
// then made the benchmark's, its parts in fixed shares of the count: a fifth
// enemies (the level's kinds in turn, made again when they go), a tenth the
// ship's shots (it fires while fewer fly, and the newest past that many are
// taken away), the rest backdrop pieces (the level's, made again from its
// own kinds when it has too few). Every backdrop piece and enemy is put in
// the 800 x 600 view around the ship, which is kept from harm and turns
// toward the pointer. Each round the game updates by a 30th of a second,
// then draws its frame: the world, the heads-up display and the radar
// through the screen's device, SDL's software renderer here, with the
// enemies' shadows blitted through the shadow mode (the world's drawing has
// none of its own), and presents it.
// The baseline draws the same sprites with SDL_CreateSoftwareRenderer onto an
// 800 x 600 ARGB8888 surface: each sprite's frame as a texture through
// SDL_RenderCopyEx at its place and angle with alpha blending, each enemy's
// shadow first as the same texture colour-modulated to black at half alpha,
// 10 pixels down and right; it clears before and presents after, as the
// frame does. The two are timed in turns.
// Counters:
//   frame_over_sdl    the frame's time over the baseline's (goal: 1.25 at most);
//   frame_step_share  the frame's share of a 1/30 s step;
//   update_step_share one update's share of a 1/30 s step;
//   sprites           the sprites the baseline drew, on average (debris and
//                     effects of hits included);
//   backdrop, enemies, shots   the scene's parts, on average.
// With DROVA_BENCH_PICTURES=FOLDER both pictures of the first round are
// written there as BMP files (game-frame-<count>.bmp, sdl-baseline-<count>.bmp).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/GameBaseServices.h"
#include "foundation/files/FileNames.h"
#include "foundation/math/Random.h"
#include "foundation/system/IniSettings.h"
#include "game/QuietGameBaseServices.h"
#include "game/core/DrovaGame.h"
#include "game/core/GeneralObjectList.h"
#include "game/audio/AudioList.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/GameSprite.h"
#include "game/stats/Stats.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/SpriteList.h"
#include "game/sprites/WorldBounds.h"
#include "game/world/VirtualFrame.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "platform/audio/AudioDevice.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/FontList.h"
#include "ui/input/MouseState.h"
#include "ui/support/HeadlessScreen.h"

#include "../tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr uint32_t kLevel = 20;
constexpr float kStep = 1.0f / 30.0f;
constexpr uint32_t kGameSeed = 4049;
constexpr uint32_t kEffectSeed = 5167;
// The kinds of the level's waves, but for the Death Worm, whose body is
// drawn by its head and not as sprites of a list the baseline could draw,
// and the defence drone, which only a goody brings.
constexpr uint32_t kKinds[] = { 0, 1, 3, 4, 5, 6 };

// The engine start-up's libraries over the data folder, and the game's own.
void RegisterLibraries()
{
    CGameBaseServices engine;
    engine.InitialiseFrameList();
    engine.InitialiseFrameOverlayOptionsList();
    GetFontFileList().Enumerate();
    engine.InitialiseFontList();
    engine.LoadAllFileListsFromFolders();
    CDrovaGame::RegisterLibraries();
    GetFontList().LoadAll();
    LoadAllFrames();
    RegisterSkinThemeList();
    // The pictures as the game's set-up builds them, for the screen's device.
    CFrameList& frames = GetFrameList();
    frames.RemoveAll();
    frames.Initialise(nullptr, "Resources", 0);
    LoadAllFrames();
    CSequenceList& sequences = GetSequenceList();
    sequences.RemoveAll();
    sequences.Initialise(nullptr, "Resources", 0);
    CGeneralObjectList& objects = GetGeneralObjectList();
    objects.RemoveAll();
    objects.Initialise(nullptr, "Resources", 0);
    // The sounds, then the audio events over them.
    engine.EnumerateSounds("Sounds", ".wav", ".ogg");
    GetAudioList().RemoveAll();
    GetAudioList().Initialise("Audio", "Resources", 0);
}

// The screen's back buffer as a BMP file.
bool SaveScreen(const char* path)
{
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    if (!ui_test::ScopedHeadlessScreen::ReadBack(pixels, width, height))
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), int(width), int(height), 32, int(width * 4), SDL_PIXELFORMAT_ARGB8888);
    const bool saved = surface && SDL_SaveBMP(surface, path) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The sprites of the lists as the baseline draws them: SDL textures made
// once per frame picture, each sprite's place in the view, its angle.
class SdlBaseline {
public:
    SdlBaseline()
    {
        m_pSurface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        m_pRenderer = m_pSurface ? SDL_CreateSoftwareRenderer(m_pSurface) : nullptr;
    }
    ~SdlBaseline()
    {
        for (auto& [frame, texture] : m_Textures)
            SDL_DestroyTexture(texture);
        if (m_pRenderer)
            SDL_DestroyRenderer(m_pRenderer);
        if (m_pSurface)
            SDL_FreeSurface(m_pSurface);
    }
    bool IsReady() const { return m_pRenderer != nullptr; }
    bool SavePicture(const char* path) const { return SDL_SaveBMP(m_pSurface, path) == 0; }

    // The number of sprites drawn (shadows not counted).
    uint32_t Draw(CDrovaGame& game)
    {
        uint32_t drawn = 0;
        SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
        SDL_RenderClear(m_pRenderer);
        CVirtualFrame& view = *game.GetPlayfield();
        for (SpriteListId id : { SpriteListId::Backdrop, SpriteListId::Ezt, SpriteListId::Goodies,
                 SpriteListId::Debris, SpriteListId::Enemies, SpriteListId::Mines, SpriteListId::Trails,
                 SpriteListId::PlayerShots, SpriteListId::EnemyShots, SpriteListId::MineExplosions,
                 SpriteListId::Effects }) {
            const bool shadows = id == SpriteListId::Enemies;
            for (CGameSprite* s = game.GetSpriteList(id).GetHead(); s; s = s->GetNextInList())
                drawn += DrawSprite(view, *s, shadows);
        }
        if (CPlayerShip* ship = game.GetPlayerShip(); ship && ship->IsAlive())
            drawn += DrawSprite(view, *ship, false);
        SDL_RenderPresent(m_pRenderer);
        return drawn;
    }

private:
    bool DrawSprite(CVirtualFrame& view, CGameSprite& sprite, bool shadow)
    {
        if (!sprite.IsActive())
            return false;
        CFrame* frame = sprite.GetFrame();
        SDL_Texture* texture = frame ? TextureOf(*frame) : nullptr;
        if (!texture)
            return false;
        float x = sprite.GetPositionValue().x, y = sprite.GetPositionValue().y;
        view.WorldToView(x, y);
        const SDL_FRect place { x + float(frame->GetOffsetX()), y + float(frame->GetOffsetY()),
            float(frame->GetWidth()), float(frame->GetHeight()) };
        const SDL_FPoint hotSpot { -float(frame->GetOffsetX()), -float(frame->GetOffsetY()) };
        const double angle = sprite.GetResidualRotation();
        if (shadow) {
            SDL_SetTextureColorMod(texture, 0, 0, 0);
            SDL_SetTextureAlphaMod(texture, 128);
            const SDL_FRect shadowPlace { place.x + 10.0f, place.y + 10.0f, place.w, place.h };
            SDL_RenderCopyExF(m_pRenderer, texture, nullptr, &shadowPlace, angle, &hotSpot, SDL_FLIP_NONE);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderCopyExF(m_pRenderer, texture, nullptr, &place, angle, &hotSpot, SDL_FLIP_NONE);
        return true;
    }

    // The frame's picture as ARGB8888, read through the frame whatever its
    // depth, made into a texture the first time it is drawn.
    SDL_Texture* TextureOf(CFrame& frame)
    {
        auto found = m_Textures.find(&frame);
        if (found != m_Textures.end())
            return found->second;
        const int32_t width = int32_t(frame.GetWidth()), height = int32_t(frame.GetHeight());
        SDL_Texture* texture = nullptr;
        if (width > 0 && height > 0) {
            // The frame's own coordinates put its hot spot at (0, 0).
            const int32_t left = frame.GetOffsetX(), top = frame.GetOffsetY();
            std::vector<uint32_t> pixels(size_t(width) * size_t(height));
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x) {
                    CColor colour;
                    if (frame.GetPixelColor(left + x, top + y, colour))
                        pixels[size_t(y) * size_t(width) + size_t(x)] = colour.GetPixel32();
                }
            texture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
            if (texture) {
                SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
        }
        m_Textures[&frame] = texture;
        return texture;
    }

    SDL_Surface* m_pSurface = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    std::unordered_map<CFrame*, SDL_Texture*> m_Textures;
};

// The scene's parts for a count of sprites: see the top of the file.
struct SceneParts {
    explicit SceneParts(uint32_t sprites)
        : enemies(sprites / 5)
        , shots(sprites / 10)
        , backdrop(sprites - enemies - shots)
    {
    }
    uint32_t enemies, shots, backdrop;
};

// The level-20 scene over the game: see the top of the file.
class LevelScene {
public:
    LevelScene(CDrovaGame& game, const SceneParts& parts)
        : m_Game(game)
        , m_Parts(parts)
    {
    }

    // Puts the sprite at a place in the view around the ship.
    void PlaceInView(CGameSprite& sprite)
    {
        const CFPoint& centre = m_Game.GetPlayerShip()->GetPositionValue();
        std::uniform_real_distribution<float> across(-(kWidth - 80) / 2.0f, (kWidth - 80) / 2.0f);
        std::uniform_real_distribution<float> down(-(kHeight - 80) / 2.0f, (kHeight - 80) / 2.0f);
        const CRect& world = GetWorldBounds();
        auto wrap = [](float value, int32_t size) {
            const float wrapped = std::fmod(value, float(size));
            return wrapped < 0.0f ? wrapped + float(size) : wrapped;
        };
        sprite.SetPosition(wrap(centre.x + across(m_Places), world.right - world.left),
            wrap(centre.y + down(m_Places), world.bottom - world.top));
    }

    // False when the level has no backdrop to copy from.
    bool Shape()
    {
        CSpriteList& backdrop = m_Game.GetSpriteList(SpriteListId::Backdrop);
        std::vector<CGameSprite*> pieces;
        for (CGameSprite* s = backdrop.GetHead(); s; s = s->GetNextInList())
            pieces.push_back(s);
        if (pieces.empty())
            return false;
        // Too few: more of the level's own pictures, in turn.
        for (size_t i = 0; backdrop.GetCount() < m_Parts.backdrop; ++i) {
            const CGameSprite& model = *pieces[i % pieces.size()];
            auto* piece = new CGameSprite();
            piece->SetSequence(model.GetSequence());
            piece->ClearFrameFollowsAngle();
            piece->SetFrameIndex(model.GetFrameIndex());
            backdrop.Add(piece);
        }
        uint32_t kept = 0;
        for (CGameSprite* s = backdrop.GetHead(); s; s = s->GetNextInList()) {
            if (++kept > m_Parts.backdrop)
                s->Finish();
            else
                PlaceInView(*s);
        }
        // The list deletes its finished sprites as it updates them.
        backdrop.UpdateAll(0.0f);
        for (CGameSprite* s = m_Game.GetSpriteList(SpriteListId::Enemies).GetHead(); s; s = s->GetNextInList())
            PlaceInView(*s);
        TopUpEnemies();
        return true;
    }

    // Before an update: enemies that went are made again, in the view, and
    // the ship fires while fewer shots than the scene's fly.
    void TopUp()
    {
        TopUpEnemies();
        if (CPlayerShip* ship = m_Game.GetPlayerShip(); ship && ShotCount() < m_Parts.shots)
            ship->FireCurrentGun();
    }

    // After an update: the newest shots past the scene's count go.
    void TrimShots()
    {
        CSpriteList& shots = m_Game.GetSpriteList(SpriteListId::PlayerShots);
        if (shots.GetCount() <= m_Parts.shots)
            return;
        uint32_t kept = 0;
        for (CGameSprite* s = shots.GetHead(); s; s = s->GetNextInList()) {
            if (++kept > m_Parts.shots)
                s->Finish();
        }
        shots.UpdateAll(0.0f);
    }

    void Count(double& backdrop, double& enemies, double& shots)
    {
        backdrop += double(m_Game.GetSpriteList(SpriteListId::Backdrop).GetCount());
        enemies += double(m_Game.GetSpriteList(SpriteListId::Enemies).GetCount());
        shots += double(ShotCount() + m_Game.GetSpriteList(SpriteListId::EnemyShots).GetCount());
    }

private:
    uint32_t ShotCount() const { return m_Game.GetSpriteList(SpriteListId::PlayerShots).GetCount(); }

    void TopUpEnemies()
    {
        CSpriteList& enemies = m_Game.GetSpriteList(SpriteListId::Enemies);
        for (uint32_t tries = 0; enemies.GetCount() < m_Parts.enemies && tries < 4 * m_Parts.enemies; ++tries) {
            CGameSprite* enemy = m_Game.CreateEnemy(kKinds[m_NextKind++ % std::size(kKinds)], false, false);
            if (enemy)
                PlaceInView(*enemy);
        }
    }

    CDrovaGame& m_Game;
    SceneParts m_Parts;
    uint32_t m_NextKind = 0;
    // Places of their own, so that the game's generators draw as in play.
    std::minstd_rand m_Places { 1223 };
};

void BM_GameFrame(benchmark::State& state)
{
    if (!fs::is_directory(DROVA_BUILT_DATA_DIR)) {
        state.SkipWithError("the build makes the data folder: build the drova_data target");
        return;
    }
    const SceneParts parts(uint32_t(state.range(0)));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("CI", "1", 1);
    BuildBlitTables();
    SetFrameBitDepth(32);
    // The game writes its caches into its data: a copy of its own.
    TempFolder work;
    const fs::path program = fs::path(work.Path()) / "program";
    fs::create_directories(program);
    fs::copy(DROVA_BUILT_DATA_DIR, program / "Data", fs::copy_options::recursive);
    ui_test::ScopedHeadlessScreen screen(kWidth, kHeight);
    const std::string savedSettings = GetOptionsIniSection().m_Path;
    GetOptionsIniSection().SetFileName(work.File("Drova.CFG").c_str());
    if (!screen.Open()) {
        state.SkipWithError("the headless screen does not open");
        return;
    }
    game_test::QuietServices services;
    SetGameBaseServices(&services);
    CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
    GetSoundDevice().Open();
    SetDataFolder((program / "Data").c_str());
    RegisterLibraries();
    GameRandom.Seed(kGameSeed);
    EffectRandom.Seed(kEffectSeed);
    CStats stats;
    stats.Load(work.File(CStats::kFileName).c_str());
    stats.AddPlayer(new CPlayerStats());
    {
        auto game = std::make_unique<CDrovaGame>(nullptr);
        game->SetStats(&stats);
        game->Initialise(nullptr);
        game->SetDifficulty(2);
        game->LeaveMenuMode();
        game->StartNewGame(kLevel);
        // The ship arrives through its gate; then the scene is shaped.
        for (int i = 0; i < 90; ++i)
            game->Update(kStep);
        game->SetShipProtected(true);
        if (CWaveInfo* wave = game->GetLevelInfo().m_pCurrentWave)
            wave->m_MaxBadGuys = parts.enemies;
        // The pointer right of the middle: the ship turns that way.
        GetMouseState()->OnMouseMove(kWidth / 2 + 150, kHeight / 2 - 40);
        LevelScene scene(*game, parts);
        const bool shaped = scene.Shape();
        game->Update(kStep);

        SdlBaseline baseline;
        if (!shaped) {
            state.SkipWithError("the level has no backdrop");
        } else if (!baseline.IsReady()) {
            state.SkipWithError(SDL_GetError());
        } else {
            CScreenFrame& screenFrame = GetScreenFrame();
            auto frame = [&] {
                game->Draw();
                CVirtualFrame* view = game->GetPlayfield();
                for (CGameSprite* s = game->GetSpriteList(SpriteListId::Enemies).GetHead(); s; s = s->GetNextInList())
                    s->DrawShadow(view);
                screenFrame.Present();
            };
            // Warm both sides once; with DROVA_BENCH_PICTURES set, what each
            // drew is written into that folder, to be looked at.
            frame();
            baseline.Draw(*game);
            if (const char* folder = std::getenv("DROVA_BENCH_PICTURES")) {
                game->Draw();
                for (CGameSprite* s = game->GetSpriteList(SpriteListId::Enemies).GetHead(); s; s = s->GetNextInList())
                    s->DrawShadow(game->GetPlayfield());
                const std::string count = std::to_string(state.range(0));
                SaveScreen((std::string(folder) + "/game-frame-" + count + ".bmp").c_str());
                screenFrame.Present();
                baseline.SavePicture((std::string(folder) + "/sdl-baseline-" + count + ".bmp").c_str());
            }
            double frameSeconds = 0.0, baselineSeconds = 0.0, updateSeconds = 0.0;
            double backdrop = 0.0, enemies = 0.0, shots = 0.0, sprites = 0.0;
            uint64_t rounds = 0;
            for (auto _ : state) {
                scene.TopUp();
                Clock::time_point start = Clock::now();
                game->Update(kStep);
                updateSeconds += Seconds(start);
                scene.TrimShots();
                scene.Count(backdrop, enemies, shots);
                double ours = 0.0;
                // Turns: every other round the baseline goes first.
                for (int side = 0; side < 2; ++side) {
                    start = Clock::now();
                    if ((side + int(rounds % 2)) % 2 == 0) {
                        frame();
                        ours = Seconds(start);
                        frameSeconds += ours;
                    } else {
                        sprites += double(baseline.Draw(*game));
                        baselineSeconds += Seconds(start);
                    }
                }
                state.SetIterationTime(ours);
                ++rounds;
            }
            if (rounds) {
                const double n = double(rounds);
                state.counters["frame_over_sdl"] = frameSeconds / baselineSeconds;
                state.counters["frame_step_share"] = frameSeconds / n / double(kStep);
                state.counters["update_step_share"] = updateSeconds / n / double(kStep);
                state.counters["sprites"] = sprites / n;
                state.counters["backdrop"] = backdrop / n;
                state.counters["enemies"] = enemies / n;
                state.counters["shots"] = shots / n;
            }
        }
        game.reset();
    }
    GetSoundDevice().StopAllSounds();
    GetAudioList().RemoveAll();
    GetSoundDevice().Close();
    SetGameBaseServices(nullptr);
    GetOptionsIniSection().SetFileName(savedSettings.c_str());
}
BENCHMARK(BM_GameFrame)->Arg(100)->Arg(300)->Arg(1000)->ArgName("sprites")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
