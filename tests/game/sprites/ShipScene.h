// The world of the ship's tests: the behaviours' world with the sounds the
// ship, its weapons and the mace play (each at a sample rate of its own, so a
// playing sound tells which it is, with their automatic audio events), the
// settings in a temporary file, the pointer's warps recorded, and the ship's
// pictures drawn from vector shapes: an 8-heading hull, its flame, racks,
// flashes, shields and markers, shots, missiles and mines.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/system/IniSettings.h"
#include "game/audio/AudioList.h"
#include "game/enemies/BehaviourScene.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/JumpGate.h"
#include "graphics/frames/sequences/Sequence.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipControlAI.h"
#include "game/sprites/ShipSequences.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "platform/input/RecordingCursorBackend.h"
#include "platform/input/SystemCursor.h"
#include "sound/Sound.h"
#include "sound/SoundDevice.h"
#include "sound/SoundList.h"
#include "sound/SoundTestSupport.h"

namespace game_test {

class ShipScene : public BehaviourScene {
protected:
    static constexpr uint32_t kHeadings = 8;
    static constexpr uint32_t kShieldDirections = 8;
    static constexpr uint32_t kCanvas = 96;

    void SetUp() override
    {
        BehaviourScene::SetUp();
        m_SavedOptions = GetOptionsIniSection();
        GetOptionsIniSection().SetFileName(m_Settings.File("Drova.CFG").c_str());
        platform::ClearProfileCache();
        SetDataFolder("Data");
        uint32_t rate = 8000;
        std::vector<std::string> names(std::begin(kSoundNames), std::end(kSoundNames));
        for (const std::string& name : ExtraSoundNames())
            names.push_back(name);
        for (const std::string& name : names) {
            m_Rates[name] = rate;
            m_Work.Write(std::string("Data/Sounds/") + name + ".wav",
                soundtest::PcmWave(1, rate, soundtest::Sine(440, rate, rate / 2, 0.5)));
            rate += 500;
        }
        GetSoundList().Enumerate("Sounds", "Sounds", ".wav", ".ogg");
        GetAudioList().Initialise("Audio", "Resources", 0);
        MakeArt();
        // A mace the ship lets go of gets a ball without pictures or sounds.
        Game().SetSpawnAssets(CSpawnAssets {});
        // During play no window takes the keys and buttons before the ship.
        SetInputOn(false);
        platform::SetCursorBackend(nullptr);
        platform::GetRecordingCursorBackend().Clear();
        GetSoundDevice().NextFrame();
    }
    void TearDown() override
    {
        // The ship and the mines give their sounds back before the lists go.
        Game().SetShip(nullptr);
        for (uint32_t i = 0; i < kSpriteListCount; ++i)
            Game().GetSpriteList(SpriteListId(i)).DeleteAll();
        GetSoundDevice().StopAllSounds();
        GetAudioList().RemoveAll();
        GetSoundList().RemoveAll();
        GetOptionsIniSection() = m_SavedOptions;
        platform::ClearProfileCache();
        BehaviourScene::TearDown();
    }

    // Sounds a scene built on this one adds to the ship's, each with its
    // automatic audio event.
    virtual std::vector<std::string> ExtraSoundNames() const { return {}; }

    // --- the ship -----------------------------------------------------------------------------
    // The game's ship at (x, y), flying under its control behaviour: out of
    // the entry gate and past its 2 seconds of protection, heading 0.
    CPlayerShip& MakeFlyingShip(float x, float y)
    {
        CPlayerShip& ship = MakeIdleShip(x, y);
        ship.StartRespawnFade();
        for (int i = 0; i < 70 && ship.GetRespawnTimer() > 0.0f; ++i)
            ship.Update(kTick);
        ship.AddBehaviour(new CShipControlAI());
        return ship;
    }
    // The game's ship at (x, y) as built: out of play, no behaviour.
    CPlayerShip& MakeIdleShip(float x, float y)
    {
        auto* ship = new CPlayerShip(m_Art);
        ship->SetPosition(x, y);
        Game().SetShip(ship);
        return *ship;
    }
    CPlayerShip& Ship() { return *Game().GetPlayerShip(); }

    // --- sounds -------------------------------------------------------------------------------
    uint32_t RateOf(const char* name) { return m_Rates.at(name); }
    // The names of the sounds playing now (of the ones the scene wrote), in
    // the device's order.
    std::vector<std::string> PlayingSoundNames()
    {
        std::vector<std::string> names;
        for (CSound* s = GetSoundDevice().GetFirstPlaying(); s; s = s->GetNextPlaying()) {
            if (!s->IsPlaying())
                continue;
            for (const auto& [name, rate] : m_Rates)
                if (rate == s->GetBaseFrequency())
                    names.push_back(name);
        }
        return names;
    }
    // What started since the last call: the playing sounds, then all
    // stopped and the device's next frame (a sound starts once a frame).
    std::vector<std::string> TakeHeard()
    {
        std::vector<std::string> names = PlayingSoundNames();
        GetSoundDevice().StopAllSounds();
        GetSoundDevice().NextFrame();
        return names;
    }

    // --- pictures -----------------------------------------------------------------------------
    CSequence* Art(ShipSequence id) const { return m_Art.Get(id); }
    // A jump gate's art: a grey ring, lights that grow frame by frame, and a
    // blue vortex played at 30 frames a second.
    CGateSequences MakeGateArt(uint32_t vortexFrames, uint32_t lightsFrames)
    {
        CGateSequences art;
        art.m_pBase
            = MakeShapeSequence(1, 160, CColor(150, 150, 160, 255), [](Marolvent::CShape2D& shape, uint32_t) {
                  AddCircle(shape, 0, 0, 78);
                  AddCircle(shape, 0, 0, 60);
              });
        art.m_pLights = MakeShapeSequence(
            lightsFrames, 160, CColor(255, 230, 90, 255), [](Marolvent::CShape2D& shape, uint32_t i) {
                AddRectangle(shape, -70, -4, -70 + 6.0f * float(i + 1), 4);
            });
        art.m_pVortex = MakeShapeSequence(vortexFrames, 128, CColor(40, 80, 255, 255),
            [](Marolvent::CShape2D& shape, uint32_t i) { AddCircle(shape, 0, 0, 10.0f + 2.0f * float(i)); });
        SetFramesPerSecond(*art.m_pVortex, "30");
        return art;
    }
    static void SetFramesPerSecond(CSequence& sequence, const char* rate)
    {
        CSequenceSwitchScope noRebuild(SequenceRebuildSuppressed());
        if (CProperty* property = sequence.GetClassInfo()->FindProperty("Frames Per Second"))
            sequence.SetPropertyFromText(*property, CJString(rate), nullptr);
    }
    // The gates' sounds, for ExtraSoundNames.
    static std::vector<std::string> GateSoundNames()
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < kGateSoundCount; ++i)
            names.push_back(GetGateSoundName(GateSound(i)));
        return names;
    }
    // count frames of a shape turned by heading (frame / perHeading) x 2pi /
    // headings; shape (shape, frame) draws heading 0 around the hot spot.
    CSequence* MakeTurnedSequence(uint32_t count, uint32_t perHeading, uint32_t headings, uint32_t size,
        const CColor& color, const std::function<void(std::vector<std::vector<CFPoint>>&, uint32_t)>& shape)
    {
        return MakeShapeSequence(count, size, color, [&](Marolvent::CShape2D& out, uint32_t i) {
            std::vector<std::vector<CFPoint>> polygons;
            shape(polygons, i);
            const float angle = float((i / perHeading) % headings) * 6.2831853f / float(headings);
            const float c = std::cos(angle), s = std::sin(angle);
            // Each polygon closed by a line to its own first point (the
            // path's Close goes back to the path's first point).
            for (const auto& polygon : polygons) {
                for (size_t p = 0; p <= polygon.size(); ++p) {
                    const CFPoint& point = polygon[p % polygon.size()];
                    const float x = point.x * c - point.y * s;
                    const float y = point.x * s + point.y * c;
                    if (p == 0)
                        out.MoveTo(x, y);
                    else
                        out.LineTo(x, y);
                }
            }
        });
    }
    static std::vector<CFPoint> Box(float left, float top, float right, float bottom)
    {
        return { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
    }

    CShipSequences m_Art;
    // The work folder: the data folder "Data" and the program's files.
    zipfixture::ScopedWorkFolder m_Work;

private:
    static constexpr const char* kSoundNames[]
        = { "Player Killed", "PlayerDamaged", "Shield Shutdown", "ExtraLife", "TallyEZT", "Thrust", "Fire",
              "Switch Guns", "Switch Mine", "Fire Red Laser", "Fire Spread Gun", "Fire Quad Laser",
              "Fire Blue Missile", "Fire Red Missile", "Fire Drovaer Missiles", "Little Missile Explode",
              "Big Missile Explode", "ChainTaut", "DropMine", "ElectroMineShock", "MineExplode", "GetEZT", "New Level Shield" };

    void MakeArt()
    {
        const CColor hull(170, 190, 220, 255);
        // The hull: nose along +x, swept wings, a notch at the tail.
        CSequence* ship = MakeTurnedSequence(kHeadings, 1, kHeadings, kCanvas, hull, [](auto& out, uint32_t) {
            out.push_back({ { 30, 0 }, { -6, 20 }, { -18, 20 }, { -10, 0 }, { -18, -20 }, { -6, -20 } });
        });
        Game().SetGameSequence(GameSequence::Ship, ship);
        // [heading][flicker], 12 per heading; the flame grows with the flicker.
        m_Art.Set(ShipSequence::ShipThrust,
            MakeTurnedSequence(
                12 * kHeadings, 4, kHeadings, kCanvas, CColor(255, 150, 40, 255), [](auto& out, uint32_t i) {
                    const float length = 16.0f + 5.0f * float(i % 4);
                    out.push_back({ { -10, -6 }, { -10, 6 }, { -10 - length, 0 } });
                }));
        // Racks: a pod on each wing, a size and colour per gun.
        const struct {
            ShipSequence id;
            CColor color;
            float length;
        } racks[] = {
            { ShipSequence::RedLasers, CColor(230, 40, 40, 255), 10 },
            { ShipSequence::SpreadGun, CColor(60, 220, 60, 255), 14 },
            { ShipSequence::QuadLasers, CColor(240, 240, 60, 255), 18 },
            { ShipSequence::BlueMissileRack, CColor(60, 120, 255, 255), 22 },
            { ShipSequence::RedMissileRack, CColor(255, 90, 160, 255), 26 },
            { ShipSequence::DrovaerMissileRack, CColor(200, 100, 255, 255), 30 },
        };
        for (const auto& rack : racks) {
            const float length = rack.length;
            m_Art.Set(rack.id,
                MakeTurnedSequence(
                    kHeadings, 1, kHeadings, kCanvas, rack.color, [length](auto& out, uint32_t) {
                        out.push_back(Box(-8, 14, -8 + length, 22));
                        out.push_back(Box(-8, -22, -8 + length, -14));
                    }));
        }
        Game().SetGameSequence(GameSequence::MaceHook,
            MakeTurnedSequence(kHeadings, 1, kHeadings, kCanvas, CColor(200, 200, 200, 255),
                [](auto& out, uint32_t) { out.push_back(Box(-26, -4, -12, 4)); }));
        // Flashes: 4 per heading, the first at the barrels 25 ahead and 21
        // aside; the others empty.
        const struct {
            ShipSequence id;
            CColor color;
        } flashes[] = { { ShipSequence::DefaultShotFlash, CColor(255, 255, 200, 255) },
            { ShipSequence::RedLasersFlash, CColor(255, 120, 120, 255) },
            { ShipSequence::QuadLaserFlash, CColor(255, 255, 120, 255) },
            { ShipSequence::SpreadGunFlash, CColor(150, 255, 150, 255) } };
        for (const auto& flash : flashes) {
            m_Art.Set(flash.id,
                MakeTurnedSequence(
                    4 * kHeadings, 4, kHeadings, kCanvas, flash.color, [](auto& out, uint32_t i) {
                        if (i % 4 != 0)
                            return;
                        out.push_back({ { 32, 21 }, { 25, 26 }, { 25, 16 } });
                        out.push_back({ { 32, -21 }, { 25, -16 }, { 25, -26 } });
                    }));
        }
        // Shields: [direction][4 frames], a bulge on the side the blow came
        // from, thicker frame by frame.
        auto shield = [this](const CColor& color, float radius) {
            return MakeTurnedSequence(
                4 * kShieldDirections, 4, kShieldDirections, kCanvas, color, [radius](auto& out, uint32_t i) {
                    const float thickness = 3.0f + 2.0f * float(i % 4);
                    // The directions are sectors; the bulge sits in the middle of its own.
                    const float middle = 3.14159265f / float(kShieldDirections);
                    std::vector<CFPoint> arc;
                    for (int k = -3; k <= 3; ++k) {
                        const float a = middle + float(k) * 0.16f;
                        arc.push_back({ radius * std::cos(a), radius * std::sin(a) });
                    }
                    for (int k = 3; k >= -3; --k) {
                        const float a = middle + float(k) * 0.16f;
                        arc.push_back(
                            { (radius + thickness) * std::cos(a), (radius + thickness) * std::sin(a) });
                    }
                    out.push_back(arc);
                });
        };
        m_Art.Set(ShipSequence::ShieldOver, shield(CColor(120, 240, 255, 255), 36));
        m_Art.Set(ShipSequence::ShieldUnder, shield(CColor(30, 80, 200, 255), 30));
        m_Art.Set(ShipSequence::ShieldShutdown,
            MakeShapeSequence(16, kCanvas, CColor(255, 255, 255, 255),
                [](Marolvent::CShape2D& out, uint32_t i) { AddCircle(out, 0, 0, 30.0f + float(i)); }));
        // Markers: a blue dot; a red bar 50 out on a larger canvas.
        m_Art.Set(ShipSequence::EztMarker,
            MakeTurnedSequence(
                kHeadings, 1, kHeadings, 32, CColor(60, 140, 255, 255), [](auto& out, uint32_t) {
                    out.push_back({ { 11, 0 }, { -8, 9 }, { -4, 0 }, { -8, -9 } });
                }));
        m_Art.Set(ShipSequence::EnemyMarker,
            MakeTurnedSequence(kHeadings, 1, kHeadings, 128, CColor(255, 50, 50, 255),
                [](auto& out, uint32_t) { out.push_back(Box(50, -10, 56, 10)); }));
        // Shots, missiles and mines.
        const CColor white(255, 255, 255, 255);
        m_Art.Set(ShipSequence::DefaultShot, MakeDiscSequence(4, white));
        m_Art.Set(ShipSequence::SpreadGunShot, MakeDiscSequence(4, CColor(150, 255, 150, 255)));
        m_Art.Set(ShipSequence::RedLasersShot, MakeArrowSequence(16, 20, CColor(255, 80, 80, 255)));
        m_Art.Set(ShipSequence::QuadLaserShot, MakeArrowSequence(16, 20, CColor(255, 255, 80, 255)));
        for (ShipSequence id : { ShipSequence::DefaultShotExplode, ShipSequence::RedLasersExplode,
                 ShipSequence::QuadLaserExplode, ShipSequence::SpreadGunExplode, ShipSequence::MissileTrails,
                 ShipSequence::LargeGore })
            m_Art.Set(id, MakeDiscSequence(6, CColor(255, 200, 120, 255)));
        for (ShipSequence id :
            { ShipSequence::BlueMissile, ShipSequence::RedMissile, ShipSequence::DrovaerMissile })
            m_Art.Set(id, MakeArrowSequence(32, 24, white));
        for (ShipSequence id : { ShipSequence::BlueMissileThrust, ShipSequence::RedMissileThrust,
                 ShipSequence::DrovaerMissileThrust })
            m_Art.Set(id, MakeArrowSequence(32, 24, CColor(255, 150, 40, 255)));
        std::vector<CFrame*> fuse;
        for (int i = 0; i < 45; ++i) {
            Marolvent::CShape2D disc;
            AddCircle(disc, 0, 0, 6);
            fuse.push_back(DrawShapeFrame(14, 14, 7, 7, disc, CColor(200, 60, 60, 255)));
        }
        m_Art.Set(ShipSequence::Mine, MakeSequence(fuse));
        m_Art.Set(ShipSequence::ElectroMine, MakeDiscSequence(6, CColor(80, 160, 255, 255)));
        m_Art.Set(ShipSequence::ElectroMineAura, MakeDiscSequence(12, CColor(40, 80, 200, 255)));
        Game().SetGameSequence(GameSequence::SmallFire, MakeDiscSequence(6, CColor(255, 120, 0, 255)));
        Game().SetGameSequence(GameSequence::LargeFire, MakeDiscSequence(20, CColor(255, 80, 0, 255)));
        Game().SetGameSequence(GameSequence::LargeGore, MakeDiscSequence(20, CColor(120, 0, 0, 255)));
        Game().SetGameSequence(GameSequence::SmallGore, MakeDiscSequence(8, CColor(120, 0, 0, 255)));
        Game().SetGameSequence(GameSequence::HugeMine, MakeDiscSequence(30, CColor(255, 200, 0, 255)));
    }

    std::map<std::string, uint32_t> m_Rates;
    TempFolder m_Settings;
    CIniSection m_SavedOptions;
};

} // namespace game_test
