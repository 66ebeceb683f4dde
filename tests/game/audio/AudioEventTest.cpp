// Audio events over a fixture data folder on the null audio output: the
// sounds the device plays (list item, volume, pan, frequency) for each kind
// of event, the automatic events of the sound list, lookups by name, entry
// 0, and cycles in the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/lists/FileListList.h"
#include "foundation/math/Random.h"
#include "game/audio/AudioFrequency.h"
#include "game/audio/AudioList.h"
#include "game/audio/AudioSet.h"
#include "game/audio/AudioSound.h"
#include "game/audio/AudioVolume.h"
#include "objects/messages/Command.h"
#include "objects/properties/TemplateValueProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/audio/AudioDevice.h"
#include "sound/Sound.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundList.h"
#include "sound/SoundTestSupport.h"

using namespace soundtest;

namespace {

// The rate of every fixture sound, so a frequency ratio of 1 plays at 22050 and a ratio of 0.5 at
// 11025.
constexpr uint32_t kRate = 22050;

// The text of one event file: the class name, then the property lines between braces. Each line
// passed in must bring its own tab and CRLF, as nothing is added between them.
std::string Event(const char* className, const std::string& lines)
{
    return std::string(className) + "\r\n{\r\n" + lines + "}\r\n";
}

// An array property of audio names for Event. The count line is written only for two or more
// names, so the one-name set of "Pick" also covers an array without a count.
std::string Set(const char* key, const std::vector<const char*>& names)
{
    std::string text = std::string("\t") + key + "=Array\r\n\t{\r\n";
    if (names.size() > 1)
        text += "\t\tItem Count=" + std::to_string(names.size()) + "\r\n";
    for (const char* name : names)
        text += std::string("\t\tAudio=") + name + "\r\n";
    return text + "\t}\r\n";
}

// What one playing sound of the device does.
struct Played {
    std::string sound; // its name in the sound list
    // 0 is the recorded level and -3333 the lowest the tests expect; a volume v between 0 and 1
    // gives 3333 * v - 3333, truncated toward zero.
    int32_t volume = 0;
    // 0 is the centre; a pan of 0.5 gives 5000, and the lower end is -10000.
    int32_t pan = 0;
    uint32_t frequency = 0;
};

class AudioEventTest : public ::testing::Test {
protected:
    // The order matters: the files are written before the lists look for them, and the sound list
    // is filled before the audio list, which makes its automatic events from the sounds. The
    // output kind is chosen before the device opens.
    void SetUp() override
    {
        SetDataFolder("Data");
        CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
        m_Device.SetMasterLevel(0);
        m_Device.SetEffectsFactor(1.0f);
        ASSERT_TRUE(m_Device.Open());
        // All sounds share one wave, so a test can tell them apart only by their name in the sound
        // list.
        const std::string wav = PcmWave(1, kRate, Sine(440, kRate, 2205, 0.5));
        for (const char* name : { "a", "b", "c", "d", "Hidden", "UI/Button Switch" })
            m_Work.Write(std::string("Data/Sounds/") + name + ".wav", wav);

        WriteEvent("!None", Event("CAudioSound", "\tSound=a.wav\r\n"));
        // This name exists both as a sound and as an event file. The event plays "a" and not
        // "Hidden.wav", which shows which of the two was taken.
        WriteEvent("Hidden", Event("CAudioAdjustVolume", "\tAudio=a\r\n\tVolume=0.25\r\n"));
        WriteEvent("Half", Event("CAudioAdjustVolume", "\tAudio=a\r\n\tVolume=0.5\r\n"));
        WriteEvent("Double", Event("CAudioAdjustVolume", "\tAudio=a\r\n\tVolume=2\r\n"));
        WriteEvent("Wobble",
            Event("CAudioRandomFrequency",
                "\tAudio=b\r\n\tLower Pitch Ratio Limit=1.2\r\n\tHigher Pitch Ratio Limit=0.8\r\n"));
        WriteEvent("Climb",
            Event("CAudioRandomFrequency",
                "\tAudio=c\r\n\tLower Pitch Ratio Limit=1\r\n\tHigher Pitch Ratio Limit=2\r\n"));
        // A chain of two events: "Deep" halves the pitch that "Climb" draws for the sound "c".
        WriteEvent("Deep", Event("CAudioAdjustFrequency", "\tAudio=Climb\r\n\tPitch Ratio=0.5\r\n"));
        WriteEvent("Series", Event("CAudioSeriesFromSet", Set("m_AudioIndexSet", { "a", "b", "c" })));
        WriteEvent("Shuffle", Event("CAudioShuffledFromSet", Set("Random List", { "a", "b", "c", "d" })));
        WriteEvent("Pick", Event("CAudioRandomFromSet", Set("m_AudioIndexSet", { "b" })));
        WriteEvent("Empty Pick", Event("CAudioRandomFromSet", ""));
        WriteEvent("Empty Series", Event("CAudioSeriesFromSet", ""));
        // These two name each other, so neither ever leads to a sound.
        WriteEvent("CycleA", Event("CAudioAdjustVolume", "\tAudio=CycleB\r\n"));
        WriteEvent("CycleB", Event("CAudioAdjustFrequency", "\tAudio=CycleA\r\n"));

        GetSoundList().Enumerate("Sounds", "Sounds", ".wav", ".ogg");
        GetAudioList().Initialise("Audio", "Resources", 0);
        // Fixed seeds make the random pitches, picks and shuffles the same in every run of a test.
        GameRandom.Seed(4049);
        GetGlobalRandom().Seed(4049);
    }
    // The lists and the device are global, so they are emptied and closed for the next test.
    // Sounds stop first, while the list entries they came from still exist.
    void TearDown() override
    {
        m_Device.StopAllSounds();
        GetAudioList().RemoveAll();
        GetSoundList().RemoveAll();
        m_Device.Close();
    }

    void WriteEvent(const char* name, const std::string& text)
    {
        m_Work.Write(std::string("Data/Resources/") + name + ".Audio.txt", text);
    }

    // Walks the device's chain of sounds and leaves out those that are in the chain but no longer
    // playing. The list index of each sound is turned into a name, so tests need not know the
    // order of the sound list.
    std::vector<Played> Playing()
    {
        std::vector<Played> out;
        for (CSound* s = m_Device.GetFirstPlaying(); s; s = s->GetNextPlaying()) {
            if (s->IsPlaying())
                out.push_back({ GetSoundList().GetNameAt(uint32_t(s->GetListIndex())), s->GetVolume(),
                    s->GetPan(), s->GetFrequency() });
        }
        return out;
    }

    // Plays the event alone in a new device frame; what played.
    std::vector<Played> PlayAlone(const char* name, CAudioPlayParams params = {})
    {
        // Sounds of an earlier play would otherwise still be in the chain and be counted by
        // Playing.
        m_Device.StopAllSounds();
        m_Device.NextFrame();
        CAudioPlayParams result;
        GetAudioList().PlayByName(result, name, params);
        return Playing();
    }

    // For events that must start exactly one sound. A helper that returns a value cannot use
    // ASSERT, so a wrong count is reported here and an empty Played comes back when nothing
    // played; its empty name then fails the caller's comparison as well.
    Played PlayOne(const char* name, CAudioPlayParams params = {})
    {
        const std::vector<Played> played = PlayAlone(name, params);
        EXPECT_EQ(played.size(), 1u) << name;
        return played.empty() ? Played {} : played[0];
    }

    std::vector<std::string> ListNames()
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < GetAudioList().GetCount(); ++i)
            names.push_back(GetAudioList().GetItemName(i));
        return names;
    }

    CSoundDevice& m_Device = GetSoundDevice();
    // Destroyed after TearDown has run, so the data folder is still there while the lists are
    // emptied.
    zipfixture::ScopedWorkFolder m_Work;
};

TEST_F(AudioEventTest, FileEventsComeSortedThenOneAutomaticEventPerSoundUnlessAFileHidesIt)
{
    const std::vector<std::string> expected
        = { "!None", "Climb", "CycleA", "CycleB", "Deep", "Double", "Empty Pick", "Empty Series", "Half",
              "Hidden", "Pick", "Series", "Shuffle", "Wobble", "a", "b", "c", "d", "UI/Button Switch" };
    EXPECT_EQ(ListNames(), expected);
    // Entries 0 to 13 are the event files. The five automatic events follow at 14 to 18: six
    // sounds were written, but "Hidden" has a file of its own. Each must be a CAudioSound tied to
    // the sound of its name.
    for (uint32_t i = 14; i < expected.size(); ++i) {
        auto* automatic = dynamic_cast<CAudioSound*>(GetAudioList().GetAt(i));
        ASSERT_NE(automatic, nullptr) << expected[i];
        EXPECT_EQ(GetSoundList().GetNameAt(automatic->GetSound()), expected[i] + ".wav");
    }

    // An automatic event plays its sound as recorded: ratio 1, full, centre.
    const Played b = PlayOne("b");
    EXPECT_EQ(b.sound, "b.wav");
    EXPECT_EQ(b.frequency, kRate);
    EXPECT_EQ(b.volume, 0);
    EXPECT_EQ(b.pan, 0);
    // The file of the same name plays instead of the sound.
    const Played hidden = PlayOne("Hidden");
    EXPECT_EQ(hidden.sound, "a.wav");
    // The level is -2499.75 before the cast, which drops the fraction and leaves -2499.
    EXPECT_EQ(hidden.volume, int32_t(3333.0f * 0.25f - 3333.0f));

    // Setting the list up again keeps one registration and one set of
    // automatic events.
    const uint32_t registered = CFileListList::GetGlobal().GetCount();
    GetAudioList().Initialise("Audio", "Resources", 0);
    EXPECT_EQ(ListNames(), expected);
    EXPECT_EQ(CFileListList::GetGlobal().GetCount(), registered);
}

TEST_F(AudioEventTest, NamesAreFoundWithoutTheirExtensionAndByTheirFileNamePart)
{
    // Covers a wrong or absent extension, a name without its folder and a different case. "PICK"
    // is an event rather than a sound, and its only entry is "b".
    const struct {
        const char* name;
        const char* sound; // null: nothing plays
    } cases[] = {
        { "Button Switch.ogg", "UI/Button Switch.wav" },
        { "Button Switch", "UI/Button Switch.wav" },
        { "UI/Button Switch.wav", "UI/Button Switch.wav" },
        { "b.ogg", "b.wav" },
        { "PICK", "b.wav" },
        { "Missing", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases) {
        const std::vector<Played> played = PlayAlone(c.name);
        if (!c.sound) {
            EXPECT_TRUE(played.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(played.size(), 1u) << c.name;
        EXPECT_EQ(played[0].sound, c.sound) << c.name;
    }
    // Entry 18 is the last automatic event, "UI/Button Switch".
    EXPECT_EQ(GetAudioList().GetAtByName("Button Switch.wav"), GetAudioList().GetAt(18));

    // An unknown name leaves the result block as it was.
    CAudioPlayParams params;
    CAudioPlayParams result;
    // A mark that differs from the default volume, which plays at the recorded level; a result
    // block that was reset or overwritten would lose it.
    result.m_Volume = 0.25f;
    GetAudioList().PlayByName(result, "Missing", params);
    EXPECT_EQ(result.m_Volume, 0.25f);
}

TEST_F(AudioEventTest, GetAtByNameOfAMissingEventIsTheFatalNotFoundReport)
{
    // The call ends its process, so it runs in a child process; the status and the text on the
    // standard error are checked from here.
    EXPECT_EXIT(GetAudioList().GetAtByName("No Such Event"), testing::ExitedWithCode(255), "No Such Event");
}

// An event whose file does not load plays nothing the first time and is
// named at once with what is wrong; played again, it is the fatal report.
TEST_F(AudioEventTest, AnEventThatDoesNotLoadIsNamedAtItsFirstPlay)
{
    // Two ways to fail: a file with no text at all, and one that breaks off inside a property
    // before its closing brace. SetUp has already built the list, so it is emptied and set up
    // again to take in the new files.
    WriteEvent("Hollow", "");
    WriteEvent("Cut", "CAudioAdjustVolume\r\n{\r\n\tAudio=");
    GetAudioList().RemoveAll();
    GetAudioList().Initialise("Audio", "Resources", 0);
    const struct {
        const char* name;
        const char* reported;
    } cases[] = {
        { "Hollow", "Error loading file \"Data/Resources/Hollow.Audio.txt\": the file is empty" },
        { "Cut", "Error loading file \"Data/Resources/Cut.Audio.txt\": " },
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(PlayAlone(c.name).empty()) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        // Position 0 means the report is the first thing written, with no other message before it.
        EXPECT_EQ(said.find(c.reported), 0u) << said;
        // The child process starts from the state after the failed first play, so this counts as
        // the second one and must be fatal. The expected text is used as a regular expression
        // here, where its dots also match themselves.
        EXPECT_EXIT(PlayAlone(c.name), testing::ExitedWithCode(255), c.reported);
    }
    // A failed event leaves the others usable: this one plays and writes nothing to the standard
    // error.
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlayOne("Half").sound, "a.wav");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(AudioEventTest, EntryZeroNeverPlaysAndLeavesTheResultAsItWas)
{
    ASSERT_STREQ(GetAudioList().GetItemName(0), "!None");
    CAudioPlayParams params;
    CAudioPlayParams result;
    // A mark that both calls must leave alone.
    result.m_FrequencyRatio = 3.0f;
    m_Device.NextFrame();
    GetAudioList().PlayAt(result, 0, params);
    // The count is the first index past the end, and it is ignored just like entry 0.
    GetAudioList().PlayAt(result, GetAudioList().GetCount(), params);
    EXPECT_TRUE(PlayAlone("!None").empty());
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(result.m_FrequencyRatio, 3.0f);
    EXPECT_EQ(result.m_pSound, nullptr);
}

TEST_F(AudioEventTest, VolumeChangesAreClampedAtTheRecordedLevel)
{
    // The event's ratio multiplies the volume passed in, and the product is held between 0 and 1.
    // "Half" at 1.0 gives -1666.5, truncated to -1666; "a" at -2.0 is raised to 0 and gives -3333.
    const struct {
        const char* event;
        float volume;
        int32_t level;
    } cases[] = {
        { "Half", 0.8f, -1999 }, // 0.4: -1999.8 truncated toward zero
        { "Half", 1.0f, -1666 },
        { "Double", 0.8f, 0 }, // 1.6 plays at the recorded level
        { "a", 0.0f, -3333 },
        { "a", -2.0f, -3333 },
    };
    for (const auto& c : cases) {
        CAudioPlayParams params;
        params.m_Volume = c.volume;
        params.m_Pan = 0.5f;
        const Played played = PlayOne(c.event, params);
        EXPECT_EQ(played.sound, "a.wav");
        EXPECT_EQ(played.volume, c.level) << c.event << " at " << c.volume;
        EXPECT_EQ(played.pan, 5000);
    }
    CAudioPlayParams wide;
    // Held at -1, which gives -10000 instead of -70000.
    wide.m_Pan = -7.0f;
    EXPECT_EQ(PlayOne("a", wide).pan, -10000);
}

TEST_F(AudioEventTest, RandomPitchesDrawBetweenTheLimitsInEitherOrderAndChainsMultiply)
{
    const struct {
        const char* event;
        const char* sound;
        double low;
        double high;
    } cases[] = {
        { "Wobble", "b.wav", 0.8, 1.2 }, // limits given as 1.2 and 0.8
        { "Deep", "c.wav", 0.5, 1.0 }, // 0.5 around [1.0, 2.0)
    };
    for (const auto& c : cases) {
        // Start at the opposite extremes, so that the first draw replaces both.
        uint32_t lowest = UINT32_MAX;
        uint32_t highest = 0;
        for (int i = 0; i < 400; ++i) {
            const Played played = PlayOne(c.event);
            EXPECT_EQ(played.sound, c.sound);
            lowest = std::min(lowest, played.frequency);
            highest = std::max(highest, played.frequency);
        }
        // For "Wobble" the frequencies must lie from 17640 up to, but not including, 26460.
        EXPECT_GE(lowest, uint32_t(kRate * c.low)) << c.event;
        EXPECT_LT(highest, uint32_t(kRate * c.high)) << c.event;
        // The draws spread over the whole range.
        EXPECT_LT(lowest, uint32_t(kRate * (c.low + 0.05 * (c.high - c.low)))) << c.event;
        // Some draw must fall in the lowest and in the highest twentieth of the range: for
        // "Wobble" below 18081 and above 26019. Missing one end in 400 even draws has a chance of
        // about one in a billion, and the fixed seed keeps the outcome the same.
        EXPECT_GT(highest, uint32_t(kRate * (c.high - 0.05 * (c.high - c.low)))) << c.event;
    }
}

TEST_F(AudioEventTest, ASeriesPlaysInOrderAndASilentQueryDoesNotMoveItOn)
{
    EXPECT_EQ(PlayOne("Series").sound, "a.wav");

    CAudioPlayParams silent;
    // A silent play still works out which sound would be heard and returns it in the result, but
    // starts nothing.
    silent.m_bSilent = true;
    CAudioPlayParams result;
    m_Device.StopAllSounds();
    m_Device.NextFrame();
    GetAudioList().PlayByName(result, "Series", silent);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(result.m_pSound, GetSoundList().GetSound(1)) << "the sound of the next entry, b";

    // Had the silent query counted as a play, this would already be "c".
    EXPECT_EQ(PlayOne("Series").sound, "b.wav");
    EXPECT_EQ(PlayOne("Series").sound, "c.wav");
    EXPECT_EQ(PlayOne("Series").sound, "a.wav");
    auto* series = dynamic_cast<CAudioSeriesFromSet*>(GetAudioList().GetAtByName("Series"));
    ASSERT_NE(series, nullptr);
    // After a, b, c and a again the series has wrapped around and stands at its second entry.
    EXPECT_EQ(series->GetNextSetIndex(), 1u);
}

TEST_F(AudioEventTest, AShuffledSetPlaysEveryEntryOnceAroundBeforeAnyRepeats)
{
    std::set<std::vector<std::string>> orders;
    for (int round = 0; round < 6; ++round) {
        std::vector<std::string> order;
        // Four plays match the four entries of the set, so each pass takes exactly one whole
        // round; any other number would mix entries of two rounds.
        for (int i = 0; i < 4; ++i)
            order.push_back(PlayOne("Shuffle").sound);
        std::vector<std::string> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string> { "a.wav", "b.wav", "c.wav", "d.wav" }))
            << "round " << round;
        // Equal orders fall together in the set, so a size above 1 means at least two rounds
        // differed.
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u) << "every round is shuffled anew";

    // The older key "Random List" read the set; it is written back under the
    // member's name, by item names.
    CAudio* shuffle = GetAudioList().GetAtByName("Shuffle");
    uint32_t size = 0;
    uint8_t* text = shuffle->WriteToMemory(size);
    ASSERT_NE(text, nullptr);
    const std::string written(reinterpret_cast<const char*>(text), size);
    // The text is copied by its length first, then the buffer, which belongs to the caller, is
    // released with free.
    std::free(text);
    EXPECT_NE(written.find("m_AudioIndexSet=Array"), std::string::npos) << written;
    EXPECT_EQ(written.find("Random List"), std::string::npos) << written;
    EXPECT_NE(written.find("Audio=d\r\n"), std::string::npos) << written;
}

TEST_F(AudioEventTest, RandomAndEmptySets)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(PlayOne("Pick").sound, "b.wav");
    for (const char* empty : { "Empty Pick", "Empty Series" }) {
        CAudioPlayParams params;
        params.m_Volume = 0.5f;
        // The result starts with the defaults, so a volume of 0.5 can only have come from the
        // parameters. An empty set thus differs from an unknown name, which leaves the result
        // block untouched.
        CAudioPlayParams result;
        m_Device.StopAllSounds();
        m_Device.NextFrame();
        GetAudioList().PlayByName(result, empty, params);
        EXPECT_TRUE(Playing().empty()) << empty;
        EXPECT_EQ(result.m_Volume, 0.5f) << empty << " returns the parameters unchanged";
    }
}

TEST_F(AudioEventTest, ACycleInTheDataPlaysNothingAndReturns)
{
    EXPECT_TRUE(PlayAlone("CycleA").empty());
    EXPECT_TRUE(PlayAlone("CycleB").empty());
    EXPECT_TRUE(PlayAlone("a").size() == 1) << "play goes on afterwards";

    // Nesting: n volume events around the sound make n + 1 nested plays;
    // sixteen play, seventeen do not.
    CAudioList& list = GetAudioList();
    uint32_t inner = uint32_t(list.Find("a", -1));
    for (int n = 1; n <= 16; ++n) {
        auto* wrapper = new CAudioAdjustVolume;
        // The defaults come before m_Audio is set, as resetting afterwards could undo it.
        wrapper->ResetToDefaults();
        wrapper->m_Audio = inner;
        // The new entry's index becomes the target of the next wrapper, so "Wrap n" stands n
        // volume events above the sound. "Wrap 15" makes 16 nested plays and still sounds; "Wrap
        // 16" makes 17 and does not.
        inner = list.AddEntry(wrapper, ("Wrap " + std::to_string(n)).c_str());
    }
    EXPECT_EQ(PlayAlone("Wrap 15").size(), 1u);
    EXPECT_TRUE(PlayAlone("Wrap 16").empty());
}

TEST_F(AudioEventTest, TheListAndTheEditorOfferPlay)
{
    CAudioList& list = GetAudioList();
    EXPECT_TRUE(list.HasItemAction());
    EXPECT_STREQ(list.GetItemActionName(), "Play");
    m_Device.NextFrame();
    list.DoItemAction(uint32_t(list.Find("Half", -1)));
    // Stops the test here when nothing plays, as the next line reads the first element.
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0].volume, -1666);

    // Static for the captureless hook; emptied here, as the test may run
    // again in the same process.
    static std::string s_title;
    static CCommand* s_command;
    s_title.clear();
    s_command = nullptr;
    // The hook only notes the title and the command, in place of adding a real button. The hook it
    // replaces is kept, to be put back below.
    const AudioEditorButtonHook previous
        = SetAudioEditorButtonHook([](CObjectEditor*, const char* title, CCommand* c) {
              s_title = title;
              s_command = c;
          });
    list.GetAtByName("Pick")->AddEditorControls(nullptr);
    EXPECT_EQ(s_command, nullptr) << "no editor, no button";
    int editor = 0;
    // The address of an int serves as a non-null editor. The hook ignores it, and it must not be
    // used as a real editor.
    list.GetAtByName("Pick")->AddEditorControls(reinterpret_cast<CObjectEditor*>(&editor));
    // Put back before the next ASSERT, which could otherwise leave the test with its own hook
    // still installed.
    SetAudioEditorButtonHook(previous);
    ASSERT_NE(s_command, nullptr);
    EXPECT_EQ(s_title, "Play");
    m_Device.StopAllSounds();
    m_Device.NextFrame();
    s_command->Execute();
    // The hook took the command without passing it on, so the test has to delete it, and only
    // after Execute.
    delete s_command;
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0].sound, "b.wav");
}

// Needs neither sounds nor data files, so it runs without the fixture. It pins the parent, the
// abstract flag, the category and the start of the help text for each audio class.
TEST(AudioEventClasses, RecordsCategoriesAndHelpTexts)
{
    const struct {
        CClassInfo* info;
        const char* parent;
        bool isAbstract;
        const char* category;
        const char* helpStart;
    } cases[] = {
        { CAudio::SGetClassInfo(), "CObject", true, "Miscellaneous", "" }, // the registry's default
        { CAudioSound::SGetClassInfo(), "CAudio", false, "Automatic", "" },
        { CAudioAdjustFrequency::SGetClassInfo(), "CAudio", false, "Frequency", "" },
        { CAudioRandomFrequency::SGetClassInfo(), "CAudio", false, "Frequency", "" },
        { CAudioAdjustVolume::SGetClassInfo(), "CAudio", false, "Volume", "" },
        { CAudioRandomVolume::SGetClassInfo(), "CAudio", false, "Volume", "" },
        { CAudioSet::SGetClassInfo(), "CAudio", true, "Miscellaneous", "" },
        { CAudioSeriesFromSet::SGetClassInfo(), "CAudioSet", false, "Set",
            "Play a different audio each time this audio is executed.  The audio are played in sequential" },
        { CAudioShuffledFromSet::SGetClassInfo(), "CAudioSeriesFromSet", false, "Set",
            "Play a different audio each time this audio is played.  The audio are done in RANDOM order." },
        { CAudioRandomFromSet::SGetClassInfo(), "CAudioSet", false, "Set",
            "Pick which audio to play at random." },
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.info->GetParent()->GetName(), c.parent) << c.info->GetName();
        EXPECT_EQ(c.info->IsAbstract(), c.isAbstract) << c.info->GetName();
        EXPECT_STREQ(c.info->GetCategory().GetCString(), c.category) << c.info->GetName();
        // Searching backwards from position 0 finds a match only at the very start. An empty
        // helpStart matches any text, so those rows say nothing about the help.
        EXPECT_EQ(std::string(c.info->GetHelpText().GetCString()).rfind(c.helpStart, 0), 0u)
            << c.info->GetName();
    }
    // The volume ratio is shown as a percentage.
    auto* volume = static_cast<CFloatProperty*>(CAudioAdjustVolume::SGetClassInfo()->FindProperty("Volume"));
    ASSERT_NE(volume, nullptr);
    CAudioAdjustVolume half;
    half.m_Volume = 0.5f;
    // The member holds the ratio 0.5 while the property shows 50, so the scaling belongs to the
    // display and not to the stored value.
    EXPECT_EQ(volume->GetShownValue(&half), 50.0f);
    EXPECT_STREQ(volume->GetUnits(), "Percentage");
    EXPECT_EQ(volume->GetMaximum(), 5.0f);
    EXPECT_NE(volume->GetHelpText().FindChars("louder than its recorded volume"), -1);
}

} // namespace
