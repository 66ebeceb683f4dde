// The sound settings applied to the device and the music player, with the
// effects factor clamped and written back under its historical key.
#include <gtest/gtest.h>

#include <string>

#include "foundation/files/ZipFixture.h"
#include "foundation/system/IniSettings.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundSettings.h"

namespace {

// The device, the options section and the music player are reached through global accessors, so
// what one test sets would still be there for the next. The fixture therefore points the options
// at a file in its own work folder and puts the section and the device's settings back afterwards.
class SoundSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be taken before SetFileName changes the section, since TearDown assigns
        // it back whole.
        m_Saved = GetOptionsIniSection();
        GetOptionsIniSection().SetFileName((m_Work.Path() + "/Game.CFG").c_str());
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        ASSERT_TRUE(m_Device.Open());
    }
    void TearDown() override
    {
        m_Device.Close();
        m_Device.SetMasterLevel(0);
        m_Device.SetEffectsFactor(1.0f);
        m_Device.SetStereo(true);
        GetOptionsIniSection() = m_Saved;
    }
    void Set(const char* key, const char* value)
    {
        const CIniSection& ini = GetOptionsIniSection();
        WriteIniString(ini.m_Path, ini.m_Section, key, value);
    }
    // A missing key reads as -1, which lies outside the 0.5 to 1 range that factors are clamped
    // to, so -1 after applying means that nothing was stored.
    float Stored(const char* key)
    {
        const CIniSection& ini = GetOptionsIniSection();
        return ReadIniFloat(ini.m_Path, ini.m_Section, key, -1.0f);
    }

    CSoundDevice& m_Device = GetSoundDevice();
    zipfixture::ScopedWorkFolder m_Work;
    CIniSection m_Saved;
};

TEST_F(SoundSettingsTest, DefaultsGiveFullMasterFullEffectsStereoAndTheMusicDefault)
{
    ApplySoundSettings();
    EXPECT_EQ(m_Device.GetMasterLevel(), 0);
    EXPECT_EQ(m_Device.GetEffectsFactor(), 1.0f);
    EXPECT_TRUE(m_Device.IsStereo());
    EXPECT_EQ(GetMusicPlayer()->GetTargetVolume(), -1112);
    EXPECT_EQ(Stored("SFx Voume"), -1.0f) << "an in-range factor is not written";
}

TEST_F(SoundSettingsTest, StoredValuesAndMutes)
{
    // The master volume is stored as an offset from the quiet end: 2333 - 3333 gives level -1000.
    // The music volume is stored as the level itself, so -2000 stays -2000.
    Set("Master Volume", "2333");
    Set("Music Volume", "-2000");
    Set("SFx Voume", "0.75");
    Set("Stereo Sounds", "0");
    ApplySoundSettings();
    EXPECT_EQ(m_Device.GetMasterLevel(), -1000);
    EXPECT_EQ(m_Device.GetEffectsFactor(), 0.75f);
    EXPECT_FALSE(m_Device.IsStereo());
    EXPECT_EQ(CSoundDeviceDS::GetOutput()->GetOutputFormat().channels, 1);
    EXPECT_EQ(GetMusicPlayer()->GetTargetVolume(), -2000);

    // The mutes are added to the same file, so the volumes set above are still stored and must be
    // overridden. Muted effects reach 0, below the 0.5 that the clamp allows for a stored factor.
    Set("Master Mute", "1");
    Set("SFx Mute", "1");
    Set("Music Mute", "1");
    ApplySoundSettings();
    EXPECT_EQ(m_Device.GetMasterLevel(), -10000);
    EXPECT_EQ(m_Device.GetEffectsFactor(), 0.0f);
    EXPECT_EQ(GetMusicPlayer()->GetTargetVolume(), -3333);
    EXPECT_EQ(Stored("SFx Voume"), 0.75f) << "muting keeps the stored factor";
}

TEST_F(SoundSettingsTest, EffectsFactorOutsideItsRangeIsClampedAndWrittenBack)
{
    // The two ends, 0.5 and 1, must come through unchanged. The stored "-1" equals the missing-key
    // answer of Stored, so reading 0.5 afterwards shows that the key was really rewritten.
    const struct {
        const char* stored;
        float factor;
    } cases[] = { { "0.2", 0.5f }, { "3", 1.0f }, { "-1", 0.5f }, { "0.5", 0.5f }, { "1", 1.0f } };
    for (const auto& c : cases) {
        Set("SFx Voume", c.stored);
        ApplySoundSettings();
        EXPECT_EQ(m_Device.GetEffectsFactor(), c.factor) << c.stored;
        EXPECT_EQ(Stored("SFx Voume"), c.factor) << c.stored;
        EXPECT_EQ(Stored("SFx Volume"), -1.0f) << "the key keeps its spelling";
    }
}

// The file may hold any number; levels must not overflow on the way.
TEST_F(SoundSettingsTest, VolumesOutsideTheirRangesAreReadAsTheNearerEnd)
{
    // The master value is limited to 0..3333 and then lowered by 3333: 1000 gives -2333, 4000
    // gives 0 and -1 gives -3333. Subtracting first would overflow for -2147483648. Music is
    // limited to -3333..0 with no offset.
    const struct {
        const char* master;
        const char* music;
        int32_t level;
        int32_t target;
    } cases[] = { { "-2147483648", "-2147483648", -3333, -3333 }, { "2147483647", "2147483647", 0, 0 },
        { "-1", "1", -3333, 0 }, { "4000", "-4000", 0, -3333 }, { "1000", "-2000", -2333, -2000 } };
    for (const auto& c : cases) {
        Set("Master Volume", c.master);
        Set("Music Volume", c.music);
        ApplySoundSettings();
        EXPECT_EQ(m_Device.GetMasterLevel(), c.level) << c.master;
        EXPECT_EQ(GetMusicPlayer()->GetTargetVolume(), c.target) << c.music;
    }
}

} // namespace
