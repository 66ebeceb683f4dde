// The built folder's sounds as the game meets them: every audio event
// loads, the varied ones vary what they should, and the check strings every
// effect and then every voice-over into listen.wav for a listener.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DataLibraries.h"
#include "audio/DecodedSound.h"
#include "check/DataCheck.h"
#include "foundation/lists/FileList.h"
#include "game/audio/AudioFrequency.h"
#include "game/audio/AudioList.h"
#include "game/audio/AudioSet.h"
#include "platform/TempFolder.h"
#include "sound/SoundList.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuilt = DROVA_BUILT_DATA_DIR;

TEST(BuiltSounds, EveryAudioEventLoadsAndTheVariedOnesVaryTheirOwnSounds)
{
    OpenDataLibraries(kBuilt.string().c_str());
    CAudioList& events = GetAudioList();
    ASSERT_GT(events.GetCount(), 45u);
    EXPECT_STREQ(events.GetItemName(0), "!None");
    for (uint32_t i = 0; i < events.GetCount(); ++i)
        EXPECT_NE(events.GetAt(i), nullptr) << events.GetItemName(i);

    auto* fire = dynamic_cast<CAudioRandomFrequency*>(events.GetAtByName("EnemyFire"));
    ASSERT_NE(fire, nullptr);
    EXPECT_STREQ(events.GetItemName(fire->m_Audio), "Raw/EnemyFire Raw");
    EXPECT_LT(fire->m_LowerLimit, 1.0f);
    EXPECT_GT(fire->m_HigherLimit, 1.0f);
    auto* destroyed = dynamic_cast<CAudioRandomFromSet*>(events.GetAtByName("EnemyDestroyed"));
    ASSERT_NE(destroyed, nullptr);
    ASSERT_EQ(destroyed->GetSetCount(), 3u);
    EXPECT_STREQ(events.GetItemName(destroyed->GetSetEntry(2)), "Raw/EnemyDestroyed 3");
}

TEST(BuiltSounds, ListenFileHoldsEveryEffectThenEveryLine)
{
    TempFolder folder;
    std::ostringstream report;
    ASSERT_EQ(CheckDataFolder(kBuilt, report, fs::path(folder.Path()) / "contact_sheet.png"), 0) << report.str();
    SDecodedSound listen;
    std::string error;
    ASSERT_TRUE(DecodeSoundFile(folder.File("listen.wav"), listen, error)) << error;
    EXPECT_EQ(listen.GetChannels(), 1u);
    EXPECT_EQ(listen.m_Format.samplesPerSec, 22050u);

    // Each effect but the placeholder, then each line, each followed by a
    // gap of 0.3 s.
    const size_t gap = size_t(0.3 * 22050);
    size_t expected = 0;
    CSoundList& sounds = GetSoundList();
    for (uint32_t i = 1; i < sounds.GetCount(); ++i) {
        SDecodedSound effect;
        ASSERT_TRUE(DecodeSoundFile((kBuilt / "Sounds" / sounds.GetNameAt(i)).string(), effect, error)) << error;
        expected += effect.m_Samples.size() + gap;
    }
    CFileList& lines = GetVoiceOverFileList();
    ASSERT_GE(lines.GetCount(), 2u);
    SDecodedSound line;
    for (uint32_t i = 0; i < lines.GetCount(); ++i) {
        ASSERT_TRUE(DecodeSoundFile((kBuilt / "VO" / lines.GetItemName(i)).string(), line, error)) << error;
        expected += line.m_Samples.size() + gap;
    }
    ASSERT_EQ(listen.m_Samples.size(), expected);
    // The last line ends the file, sample for sample, before its gap.
    const auto lastLine = listen.m_Samples.end() - std::ptrdiff_t(gap + line.m_Samples.size());
    EXPECT_TRUE(std::equal(line.m_Samples.begin(), line.m_Samples.end(), lastLine));
}

} // namespace
