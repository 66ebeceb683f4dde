// The audio list's own files: the placeholder "!None" at its root, which
// keeps index 0 (an entry that never plays) silent on purpose, and the
// events of data/audio-events.txt that vary a sound each time it plays.
// Every other event the game plays is the automatic event of a sound file.
#include <sstream>
#include <string>
#include <vector>

#include "BuildSteps.h"
#include "DataTables.h"
#include "DataWriter.h"
#include "game/audio/AudioFrequency.h"
#include "game/audio/AudioList.h"
#include "game/audio/AudioSet.h"
#include "game/audio/AudioSound.h"
#include "sound/SoundList.h"

namespace {

constexpr const char* kTable = "audio-events.txt";
constexpr const char* kSilence = "!Silence.wav";

// Index 0 is refused along with unknown names, so a varied event cannot end up playing the silent
// placeholder.
uint32_t FindEvent(const std::string& name)
{
    const int32_t index = GetAudioList().Find(name.c_str(), -1);
    if (index <= 0)
        FailBuild("%s: no audio event \"%s\" (a sound file of that name under Sounds/)", kTable, name.c_str());
    return uint32_t(index);
}

// Spaces around a part are trimmed, those inside it stay, and blank parts are dropped: "a b, ,c"
// gives "a b" and "c".
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const size_t first = part.find_first_not_of(' ');
        const size_t last = part.find_last_not_of(' ');
        if (first != std::string::npos)
            parts.push_back(part.substr(first, last - first + 1));
    }
    return parts;
}

void WritePlaceholder(CDataWriter& writer)
{
    // This is an index into the sound list, not the audio list, so 0 is a valid result here,
    // unlike in FindEvent.
    const int32_t silence = GetSoundList().FindIndexByName(kSilence, -1);
    if (silence < 0)
        FailBuild("audio events: the placeholder needs the sound \"%s\"", kSilence);
    CAudioSound none;
    none.ResetToDefaults();
    none.SetSound(uint32_t(silence));
    writer.SaveObject("Resources/!None.Audio.txt", none);
}

// The columns are the event's name, "pitch" or "pick", the sounds, and the lower and higher
// limits. A "pick" row must still have the two limit columns, but their text is not read.
void WriteVariedEvents(CDataWriter& writer)
{
    for (const DataTableRow& row : ReadDataTable(kTable, 5)) {
        const std::string path = "Resources/Audio/" + row[0] + ".Audio.txt";
        const std::vector<std::string> sounds = SplitAtCommas(row[2]);
        // The number of sounds is part of the choice: a "pitch" row with none or two falls through
        // to the failure at the end, as an unknown word does.
        if (row[1] == "pitch" && sounds.size() == 1) {
            CAudioRandomFrequency event;
            event.ResetToDefaults();
            event.m_Audio = FindEvent(sounds[0]);
            event.m_LowerLimit = float(ParseTableNumber(kTable, row[3]));
            event.m_HigherLimit = float(ParseTableNumber(kTable, row[4]));
            writer.SaveObject(path, event);
        } else if (row[1] == "pick" && !sounds.empty()) {
            std::vector<uint32_t> indices;
            // A sound listed twice is passed on twice, and the order of the row is kept.
            for (const std::string& sound : sounds)
                indices.push_back(FindEvent(sound));
            CAudioRandomFromSet event;
            event.ResetToDefaults();
            event.SetEntries(indices.data(), uint32_t(indices.size()));
            writer.SaveObject(path, event);
        } else {
            FailBuild("%s: %s: \"%s\" with %zu sounds (pitch takes one, pick one or more)", kTable, row[0].c_str(),
                row[1].c_str(), sounds.size());
        }
    }
}

void WriteAudioEvents(CDataWriter& writer)
{
    WritePlaceholder(writer);
    WriteVariedEvents(writer);
}

// The initializer registers the step while the program starts, before main runs the build steps.
const bool g_registered = RegisterBuildStep(EBuildPhase::Objects, 40, "audio events", &WriteAudioEvents);

} // namespace
