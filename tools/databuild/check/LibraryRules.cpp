/*
 * Holds the data folder's libraries to two rules about item names, judging by the names alone. One
 * pass looks only at item 0 of the placeholder libraries, the other gathers each library's names
 * by their last path part and lists those that collide. The passes share no state, so they can run
 * in either order, and each finding goes to the report without stopping the pass.
 */
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "CheckedLibraries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/VirtualArray.h"

namespace {

// Folds A to Z only and leaves other bytes alone, so names that differ in the case of an accented
// letter still count as different.
std::string LowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text;
}

// The bare-name check walks just this list; a library added to the enum is not checked for
// duplicates until it is entered here.
constexpr EDataLibrary kAllLibraries[] = {
    EDataLibrary::Frames,
    EDataLibrary::Sequences,
    EDataLibrary::Fonts,
    EDataLibrary::TrueTypeFiles,
    EDataLibrary::OverlayOptions,
    EDataLibrary::SkinThemes,
    EDataLibrary::Sounds,
    EDataLibrary::AudioEvents,
    EDataLibrary::Music,
    EDataLibrary::VoiceOvers,
    EDataLibrary::Levels,
};

} // namespace

void CheckPlaceholders(CCheckReport& report)
{
    // Index 0 reads as "none" in list properties, so it must never be an
    // item someone means; a '!' name at the root sorts before every other.
    for (const EDataLibrary kind : kPlaceholderLibraries) {
        const CVirtualArray& library = GetCheckedLibrary(kind);
        const std::string listName = GetCheckedLibraryName(kind);
        if (library.GetCount() == 0) {
            report.List("placeholder: " + listName + " holds no items, so no '!' placeholder at index 0");
            continue;
        }
        // A null name is turned into an empty one, which the test below lists as not being a
        // placeholder.
        const char* first = library.GetItemName(0);
        const std::string name = first ? first : "";
        if (name.empty() || name[0] != '!')
            report.List(
                "placeholder: item 0 of " + listName + " is " + Quoted(name) + ", not a '!' placeholder");
        else if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
            report.List("placeholder: item 0 of " + listName + " is " + Quoted(name)
                + ", not directly in the library's folder");
    }
}

void CheckBareNames(CCheckReport& report)
{
    // The askers give bare names; the file-name fallback takes the first
    // match, and the game stops on two sequences of one bare name.
    for (const EDataLibrary kind : kAllLibraries) {
        const CVirtualArray& library = GetCheckedLibrary(kind);
        // The map is made anew for each library, so one bare name in two libraries is no
        // duplicate. Its ordering also keeps the report lines in a stable order.
        std::map<std::string, std::vector<std::string>> byBareName;
        for (uint32_t i = 0; i < library.GetCount(); ++i) {
            const char* name = library.GetItemName(i);
            if (!name)
                continue;
            // The key is folded but the full name is stored: "A/Door" and "B/door" both land under
            // "door" and are listed as written.
            byBareName[LowerAscii(GetFileNamePart(name))].push_back(name);
        }
        for (const auto& [bare, names] : byBareName) {
            if (names.size() < 2)
                continue;
            std::string line = "duplicate: the bare name " + Quoted(GetFileNamePart(names[0].c_str()))
                + " is used by " + std::to_string(names.size()) + " items of " + GetCheckedLibraryName(kind)
                + ":";
            for (size_t i = 0; i < names.size(); ++i)
                line += (i ? ", " : " ") + Quoted(names[i]);
            report.List(line);
        }
    }
}
