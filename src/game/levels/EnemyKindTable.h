// The eight enemy kinds: what every enemy of a kind is given before the
// difficulty scales it (health and damage at Normal), and the scaling of
// each difficulty. Read-only; the enemy factory builds from it, and level
// tables may read it to weigh the kinds.
//
//   const CEnemyKindRow& harvester = GetEnemyKindTable()[EnemyType::kHarvester];
//   float insaneHealth = harvester.m_Health * GetDifficultyScaling(4).m_Health;   // 200
#pragma once

#include <array>
#include <cstdint>

#include "game/levels/LevelInfo.h"
#include "game/levels/SpawnAssets.h"

// The game's shared effect sequences (game/core/DrovaGame.h).
enum class GameSequence : uint32_t;

// The enemy kinds, in the order of the level files' wave factors.
namespace EnemyType {
constexpr uint32_t kElectroDrone = 0;
constexpr uint32_t kHarvester = 1;
constexpr uint32_t kDeathWorm = 2;
constexpr uint32_t kScout = 3;
constexpr uint32_t kEztGuard = 4;
constexpr uint32_t kClagBot = 5;
constexpr uint32_t kSeedLayer = 6;
constexpr uint32_t kDefenseDrone = 7;
} // namespace EnemyType

struct CEnemyKindRow {
    // The kind's name as the level files' factor keys and the menus know it.
    const char* m_Name;
    SpawnSequence m_Sequence;
    // Played when the enemy dies.
    GameSequence m_EndEffect;
    // False for the kinds whose sequence is an animation, not headings.
    bool m_FrameFollowsAngle;
    float m_Health;
    // Taken off whatever the enemy touches.
    float m_Damage;
    // Added to the score when the ship destroys it.
    int32_t m_Points;
    // 0..1; the chance that destroying it drops a goody.
    float m_DropChance;
    SpawnAudio m_FireAudio;
    SpawnAudio m_HurtAudio;
};

// One row per kind, indexed by the kind.
const std::array<CEnemyKindRow, kEnemyKindCount>& GetEnemyKindTable();

struct CDifficultyScaling {
    float m_Health;
    float m_Damage;
};

// Kids Mode (0) 0.75 and 0.75, Hard (3) 1.5 and 1.25, Insane (4) 2.5 and
// 1.5; Normal and every other value 1 and 1.
CDifficultyScaling GetDifficultyScaling(uint32_t difficulty);
