// The enemies' sequences: the craft and the worm's links as heading sets,
// the Electro Drone's loop, and the Seed Layer's opening and open loop.
#include <cmath>
#include <memory>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/EnemyArt.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kFolder = "Enemies";

struct SCraftSequence {
    const char* m_pName;
    EEnemyCraft m_Craft;
};

const SCraftSequence kCraft[] = {
    { "Harvester", EEnemyCraft::Harvester },
    { "Scout", EEnemyCraft::Scout },
    { "EZT Guard", EEnemyCraft::EztGuard },
    { "Clag Bot", EEnemyCraft::ClagBot },
    { "Defense Drone", EEnemyCraft::DefenseDrone },
    { "Death Worm Head", EEnemyCraft::DeathWormHead },
};

SPose HeadingPose(uint32_t canvas, uint32_t heading)
{
    const float centre = float(canvas) / 2.0f;
    return { centre, centre, HeadingAngle(heading, kEnemyHeadings) };
}

// The Seed Layer's frame: opening up to the lay frame, then one pulse of
// the seed from the lay frame to the last, which leads back into it.
std::unique_ptr<CFrame> DrawSeedLayerFrame(uint32_t index)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kEnemyCanvas, kEnemyCanvas);
    const SPose pose = HeadingPose(kEnemyCanvas, 0);
    if (index <= kSeedLayerLayFrame) {
        DrawSeedLayer(*frame, pose, float(index) / float(kSeedLayerLayFrame), 0.0f);
    } else {
        const float phase = float(index - kSeedLayerLayFrame) / float(kSeedLayerFrames - kSeedLayerLayFrame);
        DrawSeedLayer(*frame, pose, 1.0f, 0.5f - 0.5f * std::cos(2.0f * kPi * phase));
    }
    return frame;
}

void WriteEnemySequences(CDataWriter& writer)
{
    const SSequenceOptions options;
    for (const SCraftSequence& craft : kCraft) {
        WriteDrawnSequence(writer, kFolder, craft.m_pName, kEnemyHeadings, options, [&craft](uint32_t heading) {
            std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kEnemyCanvas, kEnemyCanvas);
            DrawEnemyCraft(*frame, HeadingPose(kEnemyCanvas, heading), craft.m_Craft);
            return frame;
        });
    }
    // The body links turn to face the link they hang from.
    WriteDrawnSequence(writer, kFolder, "Death Worm Segment", kEnemyHeadings, options, [](uint32_t heading) {
        std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kWormLinkCanvas, kWormLinkCanvas);
        DrawWormSegment(*frame, HeadingPose(kWormLinkCanvas, heading));
        return frame;
    });
    WriteDrawnSequence(writer, kFolder, "Death Worm Tail", kEnemyHeadings, options, [](uint32_t heading) {
        std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kWormTailCanvas, kWormTailCanvas);
        DrawWormTail(*frame, HeadingPose(kWormTailCanvas, heading));
        return frame;
    });
    WriteDrawnSequence(writer, kFolder, "Electro Drone", kElectroDroneFrames, options, [](uint32_t index) {
        std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kEnemyCanvas, kEnemyCanvas);
        DrawElectroDrone(*frame, HeadingPose(kEnemyCanvas, 0), float(index) / float(kElectroDroneFrames));
        return frame;
    });
    WriteDrawnSequence(writer, kFolder, "Seed Layer", kSeedLayerFrames, options, &DrawSeedLayerFrame);
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 200, "enemies", &WriteEnemySequences);

} // namespace
} // namespace sprite_art
