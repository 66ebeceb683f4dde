#include "DataRequirements.h"

namespace {

using enum EDataLibrary;

// The game's own ships, levels, sounds and menus come with the game and are
// not asked for here; the names below are those the framework, the toolkit
// and the start-up game look up today.
const SDataRequirement kRequirements[] = {
    // The framework's start-up and the start-up game.
    { Frames, "CompanyLogo", true, "the framework's start-up (company logo splash)" },
    { OverlayOptions, "CompanyLogo", false, "the framework's start-up (company logo splash)" },
    { Frames, "Splash", true, "the start-up game (title picture)" },
    { OverlayOptions, "Splash", true, "the start-up game (title picture's overlays)" },
    { TrueTypeFiles, "!default.ttf", true, "fonts (the default font family)" },
    { Fonts, "Big White", true, "the start-up game (the toolkit's default font)" },
    { Sequences, "MouseCursor", true, "the start-up game (mouse cursor)" },
    { SkinThemes, "Drova", true, "the start-up game (default and root window theme)" },
    // The toolkit.
    { Frames, "Window Texture", false, "the toolkit's windows", true },
    { Frames, "Inactive Window Texture", false, "the toolkit's windows", true },
    { Frames, "Window Title Tile", false, "the toolkit's windows", true },
    { Frames, "Inactive Window Title Tile", false, "the toolkit's windows", true },
    { Frames, "Folder Open Icon", true, "list boxes" },
    { Frames, "Folder Closed Icon", true, "list boxes" },
    { Frames, "File Icon", true, "list boxes" },
    { Sounds, "UI/Button Action.wav", true, "push buttons" },
    { Sounds, "UI/Button Switch.wav", true, "check boxes, radio buttons and tabs" },
    { Sounds, "Player Error.wav", true, "the toolkit's refused input (edits, spins, lists, windows)" },
    { Sequences, "MenuScreen_Button_Sound", false, "the sound options window (window icon)" },
};

} // namespace

std::span<const SDataRequirement> GetDataRequirements()
{
    return kRequirements;
}
