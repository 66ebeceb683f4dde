// `databuild --check` against the folder the build made: clean, it lists
// nothing and answers 0; with one defect made in a copy, it names the defect
// and answers 1. Each case works on its own copy in a temporary folder.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WaveEncoder.h"
#include "audio/VorbisEncoder.h"
#include "check/ContactSheet.h"
#include "check/DataCheck.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "support/GoldenImage.h"

namespace fs = std::filesystem;

namespace {

// Damages a private copy of the built data folder, runs CheckDataFolder on it in this process, and
// compares the answer and the report text with what the damage should cause. The kDefects table
// drives one parameterised test: a row supplies a name, a function that makes the damage and the
// texts the report must contain, and CDataCopy supplies the folder and runs the check. The damage
// has to be done before Check is called, since the report describes the folder as it stands then.
// Three plain tests cover an undamaged copy, a path with no folder, and the pixels of a contact
// sheet composed in memory.
class CDataCopy {
public:
    explicit CDataCopy(const std::string& caseName)
    {
        // The process id keeps test processes that run side by side apart, and the case name keeps
        // the cases of one process apart. Two live copies with the same case name in one process
        // would share a folder, and the second would wipe the first.
        m_Root = fs::temp_directory_path() / ("dbcheck-" + std::to_string(getpid()) + "-" + caseName);
        // A run that was killed never reached the destructor, so a folder of the same name may be
        // left over; its files would otherwise mix with the new copy.
        fs::remove_all(m_Root);
        // The recursive copy creates the Data folder itself but not its parent, so the root has to
        // exist first.
        fs::create_directories(m_Root);
        fs::copy(DROVA_BUILT_DATA_DIR, Data(), fs::copy_options::recursive);
    }
    ~CDataCopy() { fs::remove_all(m_Root); }

    // Data sits one level below the root, which leaves room beside it for the sheets. A sheet
    // written inside Data would show up as a change in Snapshot.
    fs::path Data() const { return m_Root / "Data"; }
    fs::path Sheet() const { return m_Root / "contact_sheet.png"; }

    // The one file or folder of that exact name under the data folder; the
    // layout below Resources is the art's own choice.
    fs::path Find(const std::string& name) const
    {
        // The walk covers the copy, so the path returned can be changed or deleted without
        // touching the built folder. Names are compared whole, extension included, and the first
        // match ends the walk, so a name that occurs twice needs a direct path instead.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Data())) {
            if (entry.path().filename() == name)
                return entry.path();
        }
        // An ASSERT needs a function that returns void, so the failure is recorded and an empty
        // path goes back to the caller. The case is failed from here on even if the rest of it
        // runs through.
        ADD_FAILURE() << name << " is not in the built data folder";
        return {};
    }

    // The sheets only when asked for: composing them is much of a check's
    // time, and a defect's report does not need them.
    int Check(std::string& report, bool writeSheets = false) const
    {
        // The report is gathered in memory and replaces whatever the caller's string held, so one
        // string can serve several checks.
        std::ostringstream out;
        const int code = CheckDataFolder(Data(), out, writeSheets ? Sheet() : fs::path());
        report = out.str();
        return code;
    }

private:
    // Owned by this object: the data copy and any sheets lie below it, and the destructor deletes
    // the whole tree.
    fs::path m_Root;
};

// Every file below root with its size and contents' length, so a check that
// wrote or removed anything shows.
std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    // Each value is the full content of a file, so an edit that keeps the length still shows.
    // Folders are entered with an empty string, which makes an added or removed empty folder show
    // too.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        // An empty file puts no characters into the stream; that sets its fail bit, but str()
        // still gives the empty string wanted here.
        if (entry.is_regular_file())
            content << in.rdbuf();
        // Keys are relative to the root and the map sorts them, so two snapshots compare equal
        // whatever order the directory walk took.
        files[entry.path().lexically_relative(root).generic_string()] = content.str();
    }
    return files;
}

// The colour is 0xAARRGGBB: 0xFF336699 gives an opaque picture and 0x00FFFFFF a fully transparent
// one whose colour channels are still white.
golden::Picture Filled(int width, int height, uint32_t argb)
{
    return { width, height, std::vector<uint32_t>(size_t(width) * size_t(height), argb) };
}

// Uses libpng directly because a golden::Picture holds ARGB pixels, while this defect needs a file
// whose header says greyscale, colour type 0.
void WriteGreyPng(const fs::path& file)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    // 4 x 4 pixels at 8 bits in one channel make a row of 4 bytes, which is the size of the row
    // buffer below; the same row is written four times.
    png_set_IHDR(png, info, 4, 4, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_byte row[4] = { 200, 200, 200, 200 };
    for (int y = 0; y < 4; ++y)
        png_write_row(png, row);
    // Writes the closing chunk, so it must follow the last row and come before the file is closed.
    // Destroying the structs frees libpng's memory but leaves the FILE open, hence the separate
    // fclose.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// The value of the first "key=value" line of an object file whose key is key.
std::string ValueOf(const fs::path& file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // With CRLF line ends getline leaves the '\r' on the line, and it would become the last
        // character of the value and spoil any file name built from it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        // The prefix test above also accepts longer keys, so only blanks may stand between the key
        // and its '='. For the key "Background Texture", a line "Background Texture Scale=2" has
        // 'S' as the next non-blank character and is passed over. Blanks after the '=' stay part
        // of the value.
        const size_t equals = line.find('=', start + key.size());
        if (equals != std::string::npos && line.find_first_not_of(" \t", start + key.size()) == equals)
            return line.substr(equals + 1);
    }
    // A missing key, an empty value and a file that cannot be opened all give the empty string;
    // the caller cannot tell them apart.
    return {};
}

// Binary mode keeps the line ends as they are, so a text that is edited and written back differs
// only where it was edited. A file that cannot be opened reads as empty.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One row of the defect table. The maker is a plain function pointer, so a lambda used here cannot
// capture; everything it needs comes through its parameters. An ASSERT that fails in a maker
// leaves the maker alone: the check still runs, with the case already failed.
struct SDefect {
    // Serves as the test's name and as part of the temporary folder's name, so it must be unique
    // in the table and made of letters, digits and underscores, as GoogleTest demands.
    const char* m_pName;
    // Makes the defect; may add texts to expect that depend on the data.
    void (*m_pMake)(const CDataCopy& data, std::vector<std::string>& expected);
    // Texts every one of which the report must hold.
    std::vector<std::string> m_Expected;
};

// Deletes a folder with its contents as readily as a file, so sequences such as "-Ship" go through
// here too. A name that is not found fails the case in Find.
void Remove(const CDataCopy& data, const std::string& name)
{
    fs::remove_all(data.Find(name));
}

// The frame named by a line of the theme: its image and option file go.
void RemoveAThemeImage(const CDataCopy& data, std::vector<std::string>& expected)
{
    const fs::path theme = data.Find("Drova.JWindowSkin");
    // A theme may name its image under either of two keys; the second is tried when the first is
    // absent or empty.
    std::string image = ValueOf(theme, "Background Image To Segment");
    if (image.empty())
        image = ValueOf(theme, "Background Texture");
    EXPECT_FALSE(image.empty()) << "the theme names no image";
    // The theme may write the name with folders in front, while Find compares bare file names. The
    // report text expected below keeps the name as the theme writes it.
    const std::string bare = fs::path(image).filename().string();
    Remove(data, bare + ".PNG");
    Remove(data, bare + ".txt");
    expected.push_back("names \"" + image + "\", which the \"Frames\" list does not hold");
}

// Truncating replaces the whole content under the same name, so the item stays in its list and
// just its sound changes.
void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A 440 Hz tone of the length and amplitude (of full scale), starting at
// the phase (in turns), as 16-bit samples at 22,050 Hz.
std::vector<int16_t> Tone(double seconds, double amplitude, double phase)
{
    // A phase of 0 starts the tone at sample 0; a phase of 0.25 starts it at the crest, where an
    // amplitude of 0.5 gives 32767 * 0.5 = 16383.5, rounded to 16384. An amplitude of at most 1
    // keeps the samples within 16 bits.
    std::vector<int16_t> samples(size_t(seconds * kWaveSampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(std::lround(
            32767.0 * amplitude * std::sin(2.0 * M_PI * (phase + 440.0 * double(i) / kWaveSampleRate))));
    return samples;
}

std::vector<uint8_t> OggTone(double seconds, uint32_t channels, uint32_t rate)
{
    // Whole frames are counted first and then multiplied by the channels, so the buffer never ends
    // in the middle of a frame.
    std::vector<float> samples(size_t(seconds * rate) * channels);
    // The samples are interleaved, and the integer division i / channels gives the frame: with 2
    // channels, samples 6 and 7 both belong to frame 3 and get the same value.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(0.3 * std::sin(2.0 * M_PI * 440.0 * double(i / channels) / rate));
    SVorbisSettings settings;
    settings.m_Channels = channels;
    settings.m_SampleRate = rate;
    return EncodeVorbis(samples, settings);
}

// The texts are searched for as substrings, each on its own and in no set order. Where a message
// contains a folder that the art's layout decides, it is split into the parts before and after
// that folder.
const SDefect kDefects[] = {
    { "BigWhiteRemoved",
        [](const CDataCopy& data, std::vector<std::string>&) { Remove(data, "Big White.FONT.TXT"); },
        { "missing: \"Big White\" in Fonts, required by the game's set-up" } },
    { "DrovaThemeRemoved",
        [](const CDataCopy& data, std::vector<std::string>&) { Remove(data, "Drova.JWindowSkin"); },
        { "missing: \"Drova\" in Skin Themes, required by the game's set-up" } },
    { "PlayerErrorRemoved",
        [](const CDataCopy& data, std::vector<std::string>&) { Remove(data, "Player Error.wav"); },
        { "missing: \"Player Error.wav\" in Sound List, required by the toolkit's refused input" } },
    { "MouseCursorRemoved",
        [](const CDataCopy& data, std::vector<std::string>&) { Remove(data, "-MouseCursor"); },
        { "missing: \"MouseCursor\" in Sequences, required by the game's set-up" } },
    { "NoneFrameLosesItsBang",
        [](const CDataCopy& data, std::vector<std::string>&) {
            const fs::path resources = data.Data() / "Resources";
            // Image and option file are renamed together, so the frame stays complete and nothing
            // but its name changes.
            fs::rename(resources / "!None.PNG", resources / "None.PNG");
            fs::rename(resources / "!None.txt", resources / "None.txt");
        },
        { "placeholder: item 0 of Frames is \"", "\", not a '!' placeholder" } },
    { "FrameFullyTransparent",
        [](const CDataCopy& data, std::vector<std::string>&) {
            ASSERT_TRUE(golden::WritePng(Filled(16, 16, 0x00FFFFFF), data.Find("File Icon.PNG").string()));
        },
        { "empty: Resources/", "File Icon.PNG (frame \"", "has no pixel of alpha 8 or more" } },
    { "WindowTexture60x60",
        [](const CDataCopy& data, std::vector<std::string>&) {
            // 60 lies between 32 and 64, so neither side is a power of two; the colour is opaque
            // so that transparency is not a second defect.
            ASSERT_TRUE(
                golden::WritePng(Filled(60, 60, 0xFF336699), data.Find("Window Texture.PNG").string()));
        },
        { "texture: window texture \"", "Window Texture\" is 60x60, not a power of two on both sides" } },
    { "CompanyLogoTwice",
        [](const CDataCopy& data, std::vector<std::string>&) {
            const fs::path logo = data.Find("CompanyLogo.PNG");
            // replace_extension changes the path it is called on, so it works on a temporary and
            // logo remains the source. The new file has PNG content under a .TGA name.
            fs::copy_file(logo, fs::path(logo).replace_extension(".TGA"));
        },
        { "two images: frame \"", "CompanyLogo\" has 2 image files:", "CompanyLogo.PNG", "CompanyLogo.TGA",
            "CompanyLogo.TGA (frame \"" } },
    { "SequenceNameTwice",
        [](const CDataCopy& data, std::vector<std::string>&) {
            const fs::path copy = data.Data() / "Resources" / "Again" / "-MouseCursor";
            // The copy below creates its target folder but not the "Again" folder above it. That
            // extra folder gives the second item its own full name with the same bare name.
            fs::create_directories(copy.parent_path());
            fs::copy(data.Find("-MouseCursor"), copy, fs::copy_options::recursive);
        },
        { "duplicate: the bare name \"MouseCursor\" is used by 2 items of Sequences:",
            "\"Again/MouseCursor\"" } },
    { "ThemeNamesMissingImage", &RemoveAThemeImage,
        { "names: theme \"Drova\" (Resources/Interface/JWindowSkins/Drova.JWindowSkin) names \"" } },
    // The game's names and what it needs of their pictures.
    { "ShipFolderRemoved", [](const CDataCopy& data, std::vector<std::string>&) { Remove(data, "-Ship"); },
        { "missing: \"Ship\" in Sequences, required by the ship" } },
    { "ShipThrustOneFrameShort",
        [](const CDataCopy& data, std::vector<std::string>&) { fs::remove(data.Find("-Ship Thrust") / "0383.PNG"); },
        { "frames: sequence \"Ship Thrust\" has 383 frames; the ship needs exactly 384" } },
    { "MenuLightsCentred",
        [](const CDataCopy& data, std::vector<std::string>&) {
            const fs::path properties = data.Find("-MenuLights") / "Properties.txt";
            std::ifstream in(properties);
            std::ostringstream text;
            text << in.rdbuf();
            in.close();
            std::string content = text.str();
            const size_t key = content.find("Center Hot Spot");
            ASSERT_NE(key, std::string::npos) << content;
            // Relies on the built file having 0 for this key: the search takes the first '0' after
            // the key's name. One character replaces another, so the rest of the file stays as it
            // was.
            const size_t zero = content.find('0', key);
            ASSERT_NE(zero, std::string::npos);
            content[zero] = '1';
            // The temporary stream empties the file on opening and is flushed and closed at the
            // end of the statement, before the check reads the file.
            std::ofstream(properties) << content;
        },
        { "hot spot: sequence \"MenuLights\" has its hot spot at the centre; the menu screen needs it at the top left" } },
    { "TallyWinTooShort",
        [](const CDataCopy& data, std::vector<std::string>&) {
            // 520 x 500 stays within the upper limit of 800x600, so the minimum height of 555 is
            // the one limit broken.
            ASSERT_TRUE(golden::WritePng(Filled(520, 500, 0xFF102030), data.Find("Tally Win.PNG").string()));
        },
        { "size: frame \"Tally Win\" is 520x500, the game's set-up needs a height of at least 555 and at most 800x600" } },
    { "OcrBelowTheGaugeHeight",
        [](const CDataCopy& data, std::vector<std::string>&) {
            const fs::path font = data.Find("Ocr.FONT.TXT");
            std::ifstream in(font);
            std::ostringstream text;
            text << in.rdbuf();
            in.close();
            std::string content = text.str();
            const size_t key = content.find("Point Size=");
            ASSERT_NE(key, std::string::npos) << content;
            // Stops at either kind of line end, which keeps the original one. If the key is on an
            // unterminated last line, end is npos and replace stops at the end of the text.
            const size_t end = content.find_first_of("\r\n", key);
            content.replace(key, end - key, "Point Size=12");
            std::ofstream(font) << content;
        },
        { "size: frame \"Shield Bar Frame\" is 14 pixels high, taller than \"Ocr\"'s 12 points" } },
    { "LoadingOptionsRemoved",
        [](const CDataCopy& data, std::vector<std::string>&) {
            Remove(data, "Loading Feedback Display Options.Object.txt");
        },
        { "missing: \"Loading Feedback Display Options\" in General Objects, required by the loading screen" } },
    { "SeedLayerCutTo31Frames",
        [](const CDataCopy& data, std::vector<std::string>&) {
            // The layer lays at frame 31: only frames 0 to 30 are left.
            std::vector<fs::path> later;
            // The paths are collected first and deleted afterwards, because whether a running
            // directory walk notices files removed meanwhile is unspecified.
            for (const fs::directory_entry& image : fs::directory_iterator(data.Find("-Seed Layer"))) {
                // The extension is tested first, so a text file in the folder never reaches stoi,
                // which would throw on a name that is not a number. Leading zeros do no harm:
                // "0031" reads as 31.
                if (image.path().extension() == ".PNG" && std::stoi(image.path().stem().string()) >= 31)
                    later.push_back(image.path());
            }
            for (const fs::path& image : later)
                fs::remove(image);
        },
        { "frames: sequence \"Seed Layer\" has 31 frames; the game's set-up needs at least 32" } },
    // Beyond the list every check must show: the other image rules.
    { "NormalFrameWithAHole",
        [](const CDataCopy& data, std::vector<std::string>&) {
            const fs::path splash = data.Find("Splash.PNG");
            golden::Picture picture;
            ASSERT_TRUE(golden::ReadPng(splash.string(), picture));
            // Clears the alpha of the bottom right pixel and keeps its colour; a single
            // see-through pixel has to be enough for the report.
            picture.pixels.back() &= 0x00FFFFFF;
            ASSERT_TRUE(golden::WritePng(picture, splash.string()));
        },
        { "not opaque: Resources/", "Splash.PNG (frame \"", "is drawn with the \"Normal\" blit type" } },
    { "GreyPng",
        [](const CDataCopy& data, std::vector<std::string>&) {
            WriteGreyPng(data.Data() / "Resources" / "Grey.PNG");
        },
        { "format: Resources/Grey.PNG (frame \"Grey\") is not a PNG of colour type 2 or 6" } },
    // The game's sounds, music and voice-overs.
    { "MysteryRemoved",
        [](const CDataCopy& data, std::vector<std::string>&) { Remove(data, "Mystery.ogg"); },
        { "missing: \"Mystery.ogg\" in Music, required by the game's set-up and the main menu" } },
    { "NoneAudioEventRemoved",
        [](const CDataCopy& data, std::vector<std::string>&) { Remove(data, "!None.Audio.txt"); },
        { "placeholder: item 0 of Audio is \"", "missing: \"!None\" in Audio, required by the audio list" } },
    { "VariedEventLosesItsSound",
        [](const CDataCopy& data, std::vector<std::string>&) { Remove(data, "EnemyFire Raw.wav"); },
        { "names: audio event \"Audio/EnemyFire\" (Resources/Audio/EnemyFire.Audio.txt) names \"Raw/EnemyFire Raw\"" } },
    { "ThrustLoopCutAtItsPeak",
        [](const CDataCopy& data, std::vector<std::string>&) {
            // Half scale keeps the level out of the report's way, while the quarter turn puts the
            // first sample at the crest. One second holds 440 whole turns, so the end lies close
            // to the crest too.
            WriteBytes(data.Find("Thrust.wav"), EncodeWave(Tone(1.0, 0.5, 0.25)));
        },
        { "sound: \"Thrust.wav\" (Sounds/Thrust.wav), asked for by the ship (engine loop), does not start and end "
          "at a zero crossing" } },
    { "EffectAtFullScale",
        [](const CDataCopy& data, std::vector<std::string>&) {
            // -1 dBFS is about 0.891 of full scale, near 29,204. At 22,050 Hz the tone repeats
            // after 2,205 samples, and 0.3 s covers that about three times, so some sample does
            // round to 32767.
            WriteBytes(data.Find("LaySeed.wav"), EncodeWave(Tone(0.3, 1.0, 0.0)));
        },
        { "sound: Sound List \"LaySeed.wav\" (Sounds/LaySeed.wav) peaks at 32767 of 32767, above -1 dBFS" } },
    { "OggEffectShippedAsWave",
        [](const CDataCopy& data, std::vector<std::string>&) {
            const fs::path ogg = data.Find("TallyEZT.ogg");
            // The Ogg file has to go, or the name asked for would still be found with the right
            // format. The path variable stays usable for building the .wav name.
            fs::remove(ogg);
            WriteBytes(fs::path(ogg).replace_extension(".wav"), EncodeWave(Tone(0.1, 0.3, 0.0)));
        },
        { "sound: \"TallyEZT.ogg\" (Sounds/TallyEZT.wav), asked for by the ship (crystal delivery), is PCM "
          "WAVE, 1 channel, 22050 Hz; wanted: mono Ogg Vorbis at 22,050 Hz" } },
    { "VoiceOverTooLong",
        [](const CDataCopy& data, std::vector<std::string>&) {
            // Mono at the effects' rate, so the length of 9 s is what breaks the limits.
            WriteBytes(data.Find("Survive.ogg"), OggTone(9.0, 1, kWaveSampleRate));
        },
        { "sound: Voice-overs \"Survive.ogg\" (VO/Survive.ogg) lasts 9.0 s, not 1 to 8" } },
    { "MusicInMono",
        [](const CDataCopy& data, std::vector<std::string>&) {
            WriteBytes(data.Find("Ion Storm.ogg"), OggTone(61.0, 1, 44100));
        },
        { "sound: Music \"Ion Storm.ogg\" (Music/Ion Storm.ogg) is Ogg Vorbis, 1 channel, "
          "44100 Hz; wanted: stereo Ogg Vorbis at 44,100 Hz" } },
    // The levels and the credits texts, which the game opens by path.
    { "LevelWithoutAWave",
        [](const CDataCopy& data, std::vector<std::string>&) {
            const fs::path level = data.Find("Level 07.ini");
            std::string text = ReadText(level);
            // Cuts at the first section whose name starts with WAVE and drops everything after it;
            // the sections before it remain readable.
            const size_t waves = text.find("[WAVE");
            ASSERT_NE(waves, std::string::npos) << text;
            std::ofstream(level, std::ios::trunc) << text.substr(0, waves);
        },
        { "level: Levels/Level 07.ini has no wave; every level needs one" } },
    { "LevelMissingFromTheList",
        [](const CDataCopy& data, std::vector<std::string>&) { Remove(data, "Level 57.ini"); },
        { "missing: \"Level 57.ini\" in Levels, required by the level list" } },
    // The studio's line gone from the credits run, and a file the game
    // writes shipped.
    { "CreditsAndTextsAmiss",
        [](const CDataCopy& data, std::vector<std::string>&) {
            std::ofstream(data.Data() / "Stats.dat") << "x";
            // Built by hand rather than with Find, because the data folder also has a Credits.txt
            // at its top and Find would return whichever it met first.
            const fs::path credits = data.Data() / "Credits" / "Credits.txt";
            std::string text = ReadText(credits);
            // The line breaks on both sides make the search match a whole line, not the name
            // inside a longer one. The replacement starts one past the first break and covers the
            // 9 letters of the name, so both breaks survive.
            const size_t studio = text.find("\nMarolvent\n");
            ASSERT_NE(studio, std::string::npos) << text;
            text.replace(studio + 1, 9, "A studio");
            std::ofstream(credits, std::ios::trunc) << text;
        },
        { "credits: Credits/Credits.txt begins with \"A studio\", not \"Marolvent\"",
            "shipped: Stats.dat lies in the data folder" } },
};

class CheckDataFolderDefect : public testing::TestWithParam<SDefect> { };

TEST_P(CheckDataFolderDefect, IsNamedAndFailsTheCheck)
{
    const SDefect& defect = GetParam();
    CDataCopy data(defect.m_pName);
    // Copied because the table is const and a maker may add texts that depend on the data.
    std::vector<std::string> expected = defect.m_Expected;
    defect.m_pMake(data, expected);
    std::string report;
    // An EXPECT, so that after a wrong answer the loop below still lists every missing text.
    EXPECT_EQ(data.Check(report), 1) << report;
    for (const std::string& text : expected)
        EXPECT_NE(report.find(text), std::string::npos) << "wanted: " << text << "\nreport:\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Acceptance, CheckDataFolderDefect, testing::ValuesIn(kDefects),
    [](const testing::TestParamInfo<SDefect>& info) { return std::string(info.param.m_pName); });

TEST(CheckDataFolder, FreshFolderListsNothingAndLeavesItAsItWas)
{
    CDataCopy data("Fresh");
    const auto before = Snapshot(data.Data());
    std::string report;
    EXPECT_EQ(data.Check(report, true), 0);
    EXPECT_EQ(report, "");
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the contents of the files on a
    // mismatch.
    EXPECT_TRUE(Snapshot(data.Data()) == before) << "the check wrote into the data folder";

    // One cell for every frame and for every sequence's first frame.
    golden::Picture sheet;
    ASSERT_TRUE(golden::ReadPng(data.Sheet().string(), sheet));
    // Read after the check, as nothing else in this test opens the data that fills these lists.
    const uint32_t cells = GetFrameList().GetCount() + GetSequenceList().GetCount();
    // Rounds up so that a part-filled last row counts: with 10 columns, 21 cells would give (21 +
    // 9) / 10 = 3 rows.
    const uint32_t rows = (cells + CContactSheet::kColumns - 1) / CContactSheet::kColumns;
    const uint32_t rowHeight
        = CContactSheet::kThumbnailSize + CContactSheet::kLabelHeight + CContactSheet::kGap;
    // A row includes the gap that goes with it, and one more gap closes the sheet.
    EXPECT_EQ(uint32_t(sheet.height), rows * rowHeight + CContactSheet::kGap);

    // The family sheets lie beside it; the menu lights on one screen.
    for (const char* family : { "ship", "weapons", "front_end", "hud", "help_panes", "menu_lights", "enemies", "effects",
             "icons", "debris", "backgrounds" }) {
        golden::Picture familySheet;
        const fs::path file = data.Sheet().parent_path() / (std::string("contact_sheet_") + family + ".png");
        ASSERT_TRUE(golden::ReadPng(file.string(), familySheet)) << file;
        // The other families only have to exist and decode, as their size depends on how many
        // pictures they hold.
        if (std::string(family) == "menu_lights") {
            EXPECT_EQ(familySheet.width, 800);
            EXPECT_EQ(familySheet.height, 600);
        }
    }
}

TEST(CheckDataFolder, AFolderThatIsNotThereIsListed)
{
    std::ostringstream out;
    // A missing folder has to come back as a listed problem with the same answer as a defect, not
    // as an exception from the directory walk.
    EXPECT_EQ(CheckDataFolder("/nonexistent/dbcheck/Data", out, ""), 1);
    EXPECT_NE(out.str().find("is not a folder"), std::string::npos) << out.str();
}

// The cell of a 40 x 30 picture: centred in its 128-pixel square, opaque
// pixels as they are, others blended over the checkerboard.
TEST(CheckDataFolderSheet, PlacesAndBlendsEachPicture)
{
    CFrame picture;
    picture.Create(40, 30, 32);
    // The left half is opaque and the right half fully transparent but with the same colour
    // stored, so a sheet that ignored alpha would show that colour where the checkerboard is
    // expected.
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x)
            picture.SetPixel(x, y, CColor(200, 100, 50, x < 20 ? 255 : 0));
    }
    // Over the dark grey this gives 46864 / 255 = 183.8, which rounds to 184, the 0xB8 expected
    // below.
    picture.SetPixel(39, 29, CColor(255, 255, 255, 128));
    CContactSheet sheet;
    sheet.Add("one", picture);
    sheet.Add("two", picture);
    const std::unique_ptr<CFrame> composed = sheet.Compose(nullptr);
    // A cell is 128 wide plus a gap of 8, and one more gap closes the row: 2 * 136 + 8 = 280. The
    // height adds 18 for the label: 162.
    ASSERT_EQ(composed->GetWidth(), 2 * (128 + 8) + 8);
    ASSERT_EQ(composed->GetHeight(), 128 + 18 + 8 + 8);
    const golden::Picture out = golden::PictureOfFrame(*composed);
    auto at = [&out](int x, int y) { return out.pixels[size_t(y * out.width + x)]; };
    // Cell 0 starts at (8, 8); the picture at (8 + 44, 8 + 49).
    EXPECT_EQ(at(52, 57), 0xFFC86432u);
    // (59, 28) of the picture lies on a light square (x 20..23 and y 0..7 of
    // the checkerboard: (20 / 8 + 0) is even), transparent: the square shows.
    EXPECT_EQ(at(52 + 20, 57), 0xFFA0A0A0u);
    // Half white over the dark square at (39, 29): (255 * 128 + 112 * 127) / 255.
    EXPECT_EQ(at(52 + 39, 57 + 29), 0xFFB8B8B8u);
    // Cell 1, one cell to the right; outside the cells the background.
    EXPECT_EQ(at(52 + 136, 57), 0xFFC86432u);
    // The point lies in the outer gap of 8 pixels, where no cell reaches.
    EXPECT_EQ(at(4, 4), 0xFF202020u);
}

} // namespace
