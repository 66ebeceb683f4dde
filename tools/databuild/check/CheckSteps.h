// The parts of `databuild --check`, run in this order by CheckDataFolder
// over libraries opened on the data folder. Each lists what it finds.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>

class CCheckReport;
class CContactSheet;
class CFont;

// What reading the object files found that later parts use.
struct SObjectFileFindings {
    // Frames the themes tile as window backgrounds.
    std::set<std::string> m_WindowTextures;
    // Every font that read, by item name; the sheet labels with one.
    std::map<std::string, std::unique_ptr<CFont>> m_Fonts;
};

// Every name of the requirements table looked up in its library.
void CheckRequiredNames(CCheckReport& report);

// Item 0 of each library is a '!' placeholder at the library's root.
void CheckPlaceholders(CCheckReport& report);

// No two items of one library share a bare name (the file-name part).
void CheckBareNames(CCheckReport& report);

// Every font, overlay option file and skin theme reads, so every image,
// font and sound it names is there; the alpha themes' borders are whole;
// the toolkit's font keeps a dialog unit of 2 pixels.
void CheckObjectFiles(CCheckReport& report, SObjectFileFindings& findings);

// The frame library's images: one image per name, a PNG of colour type 2
// or 6 with visible pixels, opaque when drawn with "Normal", and for the
// window textures power-of-two, opaque and uncropped. Each image goes onto
// the sheet.
void CheckFrameImages(const std::filesystem::path& dataRoot, const std::set<std::string>& windowTextures,
    CCheckReport& report, CContactSheet& sheet);

// The sequences' images, by the same image rules; frame 0 of each goes
// onto the sheet.
void CheckSequenceImages(const std::filesystem::path& dataRoot, CCheckReport& report, CContactSheet& sheet);

// What the requirements table asks of the pictures of its frames and
// sequences (frame counts, canvas sizes, hot spots, rates, blit types,
// heights within a font's size, with the fonts that read); the family
// sheets go beside contactSheet (none when it is empty), labelled with
// labelFont when it is not null.
void CheckImageRules(const std::filesystem::path& dataRoot, const SObjectFileFindings& findings,
    const std::filesystem::path& contactSheet, CFont* labelFont, CCheckReport& report);
// The audio event files read; every sound, track and voice-over decodes
// with the engine's readers in its folder's form (and in its row's form
// when the requirements name it), below -1 dBFS; loops join at zero
// crossings; lines last 1 to 8 s with most of their energy in the speech
// band. Every effect, then every line, goes into listenPath (a mono WAVE
// for a listener) unless it is empty.
void CheckSounds(const std::filesystem::path& dataRoot, CCheckReport& report, const std::filesystem::path& listenPath);

// Every frame cache and compiled sequence under "Cache/" reads as the engine
// reads it; one that does not is listed (the engine rebuilds it, but a
// damaged cache beside no source would end the game).
void CheckCaches(const std::filesystem::path& dataRoot, CCheckReport& report);

// The level files, read with the game's level reader: every one of levels
// 1 to 101 is there, each file keeps the level rules (check/LevelRules.h)
// and the ramp rises (check/LevelRamp.h). The ramp table goes to listing
// unless it is null.
void CheckLevels(const std::filesystem::path& dataRoot, CCheckReport& report, std::ostream* listing);

// The credits texts as the game reads them (check/CreditsRules.h), and no
// file the game writes for itself shipped at the data folder's root.
void CheckCreditsTexts(const std::filesystem::path& dataRoot, CCheckReport& report);

// Lists every key of the settings file with its default to listing (unless
// it is null); a settings file beside the data folder sets no other key.
void CheckSettingsKeys(const std::filesystem::path& dataRoot, CCheckReport& report, std::ostream* listing);
