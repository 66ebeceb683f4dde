#include "DataRequirements.h"

namespace {

using enum EDataLibrary;

// The game's sounds: the automatic event of a sound file, a named file, a
// track or a line, each with what the file must be.
constexpr SDataRequirement Event(const char* name, const char* asker)
{
    return { .m_Library = AudioEvents, .m_pName = name, .m_bRequired = true, .m_pAsker = asker };
}
constexpr SDataRequirement SoundFile(const char* name, bool required, const char* asker, ESoundForm form)
{
    return { .m_Library = Sounds, .m_pName = name, .m_bRequired = required, .m_pAsker = asker, .m_SoundForm = form };
}
constexpr SDataRequirement Track(const char* name, bool required, const char* asker)
{
    return { .m_Library = Music,
        .m_pName = name,
        .m_bRequired = required,
        .m_pAsker = asker,
        .m_SoundForm = ESoundForm::Music };
}
constexpr SDataRequirement Line(const char* name, const char* asker)
{
    return { .m_Library = VoiceOvers,
        .m_pName = name,
        .m_bRequired = true,
        .m_pAsker = asker,
        .m_SoundForm = ESoundForm::VoiceOver };
}

// The names the framework, the toolkit and the start-up game look up, then
// the game's, by kind.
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

    // The game's audio events, sounds, music and voice-overs.
    Event("!None", "the audio list (entry 0, which never plays)"),
    Event("New Level Shield", "the ship (shield at a level's start)"),
    Event("Big Missile Explode", "the ship's missiles"),
    Event("Little Missile Explode", "the ship's missiles"),
    Event("GetEZT", "the ship (crystal pickup)"),
    Event("Spawn", "the enemies (arrival)"),
    Event("EnemyDestroyed", "the enemies"),
    Event("EnemyFire", "the enemies' guns"),
    Event("EnemyFire 2", "the enemies' guns"),
    Event("EnemyDamaged", "the enemies"),
    Event("Seed Layer Damaged", "the Seed Layer"),
    Event("AsteroidHit", "the rocks"),
    Event("AsteroidExplosion", "the rocks"),
    Event("AsteroidHitBig", "the rocks"),
    Event("AsteroidExplodeBig", "the rocks"),
    Event("ExtraLife", "the ship (extra life)"),
    Event("Pickup Goody", "the goodies"),
    Event("Launch Companion Drone", "the companion drone"),
    Event("GetGuns", "the goodies (gun pickup)"),
    Event("Pickup Mace", "the mace"),
    Event("ChainTaut", "the mace"),
    Event("Companion Drone Shot", "the companion drone"),
    Event("Fire", "the ship's default gun"),
    Event("Fire Red Laser", "the ship's guns"),
    Event("Fire Spread Gun", "the ship's guns"),
    Event("Fire Quad Laser", "the ship's guns"),
    Event("Fire Blue Missile", "the ship's missiles"),
    Event("Fire Red Missile", "the ship's missiles"),
    Event("Fire Drovaer Missiles", "the ship's missiles"),
    Event("Player Killed", "the ship"),
    Event("PlayerDamaged", "the ship"),
    Event("Shield Shutdown", "the ship (shield)"),
    Event("Switch Guns", "the ship (weapon select)"),
    Event("Switch Mine", "the ship (weapon select)"),
    Event("GateFadeIn", "the jump gates"),
    Event("GateLightsOn", "the jump gates"),
    Event("GateShipIn", "the jump gates"),
    Event("GateLightsOff", "the jump gates"),
    Event("GateFadeOut", "the jump gates"),
    Event("GateShipOut", "the jump gates"),
    Event("MineExplode", "the mines"),
    Event("LaySeed", "the Seed Layer"),
    Event("Button Switch", "the game's screenshot key"),
    SoundFile("Thrust.wav", true, "the ship (engine loop)", ESoundForm::Loop),
    SoundFile("DropMine.wav", true, "the mines (fuse ticking)", ESoundForm::Effect),
    SoundFile("ElectroMineShock.wav", true, "the electro mines (shock loop)", ESoundForm::Loop),
    SoundFile("TallyEZT.ogg", true, "the ship (crystal delivery)", ESoundForm::OggEffect),
    SoundFile("TallyTimeBonus.ogg", true, "the level tally (time bonus)", ESoundForm::OggEffect),
    SoundFile("GateLightsOn.wav", true, "the main menu's lights", ESoundForm::Effect),
    SoundFile("GateLightsOff.wav", true, "the main menu's lights", ESoundForm::Effect),
    Track("Mystery.ogg", true, "the game's set-up and the main menu"),
    Track("Deep Field.ogg", false, "the music play list"),
    Track("Ion Storm.ogg", false, "the music play list"),
    Line("Endron Zymethium.ogg", "the game (first crystal of level 1)"),
    Line("The Locals.ogg", "the game (first Harvester kill of level 3)"),
    Line("Level Start.ogg", "the levels (start of level voice-over)"),
    Line("Last EZT.ogg", "the levels (last crystal voice-over)"),
    Line("All Clear.ogg", "the levels (start of level voice-over)"),
    Line("Kill Them All.ogg", "the levels (start of level voice-over)"),
    Line("Survive.ogg", "the levels (start of level voice-over)"),
    Line("Last Stand.ogg", "the levels (start of level voice-over)"),
};

} // namespace

std::span<const SDataRequirement> GetDataRequirements()
{
    return kRequirements;
}
