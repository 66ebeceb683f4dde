#include "DataRequirements.h"

namespace {

using enum EDataLibrary;

constexpr const char* kSetUp = "the game's set-up";
constexpr const char* kShip = "the ship";
constexpr const char* kWeapons = "the ship's weapons";
constexpr const char* kGates = "the jump gates";
constexpr const char* kCredits = "the credits run";
constexpr const char* kLevelSelect = "the level select";
constexpr const char* kShapeEditor = "the shape editor";
constexpr const char* kOptions = "the options windows";

constexpr SImageRule kShipCanvas = Family(kShipFamily).Size(96, 96).OneCanvas().Centred();
constexpr SImageRule kWeapon = Family("weapons").Centred();
constexpr SImageRule kFrontEnd = Family(kFrontEndFamily);
constexpr SImageRule kHud = Family(kHudFamily);
// Drawn with "Normal" into the weapon panel's 27-pixel slots: opaque tiles.
constexpr SImageRule kWeaponIcon = Family(kHudFamily).MaxSize(27, 27).Blit("Normal");

// The world's sprites and the game's backgrounds.
constexpr SImageRule kEnemy = Family(kEnemiesFamily).Centred();
// A heading set: frame i points at i of 32 steps round, all on one canvas
// about the centred hot spot.
constexpr SImageRule kEnemyHeadings = kEnemy.Frames(32).OneCanvas();
constexpr SImageRule kEffect = Family(kEffectsFamily).Centred().AtLeast(1);
constexpr SImageRule kPickup = Family(kIconsFamily).Centred().AtLeast(1);
// Frozen in place and hit by pixel; a spin of one canvas.
constexpr SImageRule kRock = Family(kDebrisFamily).Centred().AtLeast(1).OneCanvas().MaxSize(120, 120);
// 300 a level, placed without overlapping: small pictures, one a sprite.
constexpr SImageRule kBackdrop = Family(kDebrisFamily).Centred().AtLeast(8).MaxSize(96, 96);
constexpr SImageRule kBackground = Family(kBackgroundsFamily).Size(800, 600).TopLeft().Blit("Normal");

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

// The names the framework, the toolkit and the game look up, with what the
// game needs of the pictures and the sounds.
const SDataRequirement kRequirements[] = {
    // The framework's start-up and the game's set-up.
    { Frames, "CompanyLogo", true, "the framework's start-up (company logo splash)" },
    { OverlayOptions, "CompanyLogo", false, "the framework's start-up (company logo splash)" },
    { Frames, "Splash", true, "the game's set-up (title picture)" },
    { OverlayOptions, "Splash", true, "the game's set-up (title picture's overlays)" },
    { TrueTypeFiles, "!default.ttf", true, "fonts (the default font family)" },
    { Fonts, "Big White", true, "the game's set-up (the toolkit's default font)" },
    { Sequences, "MouseCursor", true, "the game's set-up (mouse cursor)" },
    { SkinThemes, "Drova", true, "the game's set-up (default and root window theme)" },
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

    // The game: the ship, its weapons, the gates, the front end and the
    // HUD. The ship's attachments share its 96 x 96 canvas and its 32
    // headings; "Ship Thrust" is exactly 12 blocks of 4 flickers a heading.
    { Sequences, "Ship", true, kShip, false, kShipCanvas.Frames(32) },
    { Sequences, "Ship Thrust", true, kShip, false, kShipCanvas.Frames(384) },
    { Sequences, "Default Shot Flash", true, kShip, false, kShipCanvas.Frames(128) },
    { Sequences, "Red Lasers Flash", true, kShip, false, kShipCanvas.Frames(128) },
    { Sequences, "Quad Laser Flash", true, kShip, false, kShipCanvas.Frames(128) },
    { Sequences, "Spread Gun Flash", true, kShip, false, kShipCanvas.Frames(128) },
    { Sequences, "Red Lasers", true, kShip, false, kShipCanvas.Frames(32) },
    { Sequences, "Quad Lasers", true, kShip, false, kShipCanvas.Frames(32) },
    { Sequences, "Spread Gun", true, kShip, false, kShipCanvas.Frames(32) },
    { Sequences, "Blue Missile Rack", true, kShip, false, kShipCanvas.Frames(32) },
    { Sequences, "Red Missile Rack", true, kShip, false, kShipCanvas.Frames(32) },
    { Sequences, "Drovaer Missile Rack", true, kShip, false, kShipCanvas.Frames(32) },
    { Sequences, "Mace Hook", true, kSetUp, false, kShipCanvas.Frames(32) },
    // 8 directions of the blow, 4 frames each.
    { Sequences, "Shield Over", true, kShip, false, kShipCanvas.Frames(32) },
    { Sequences, "Shield Under", true, kShip, false, kShipCanvas.Frames(32) },
    { Sequences, "Shield Shutdown", true, kShip, false, kShipCanvas.AtLeast(1) },
    { Sequences, "EZT Marker", true, kShip, false, Family(kShipFamily).Frames(32).OneCanvas().Centred() },
    { Sequences, "Enemy Marker", true, kShip, false, Family(kShipFamily).Frames(32).OneCanvas().Centred() },
    { Sequences, "Default Shot", true, kWeapons, false, kWeapon.AtLeast(1) },
    { Sequences, "Spread Gun Shot", true, kWeapons, false, kWeapon.AtLeast(1) },
    { Sequences, "Red Lasers Shot", true, kWeapons, false, kWeapon.Frames(16).OneCanvas() },
    { Sequences, "Quad Laser Shot", true, kWeapons, false, kWeapon.Frames(16).OneCanvas() },
    { Sequences, "Default Shot Explode", true, kWeapons, false, kWeapon.AtLeast(1) },
    { Sequences, "Red Lasers Explode", true, kWeapons, false, kWeapon.AtLeast(1) },
    { Sequences, "Quad Laser Explode", true, kWeapons, false, kWeapon.AtLeast(1) },
    { Sequences, "Spread Gun Explode", true, kWeapons, false, kWeapon.AtLeast(1) },
    { Sequences, "Blue Missile", true, kWeapons, false, kWeapon.Frames(32).OneCanvas() },
    { Sequences, "Red Missile", true, kWeapons, false, kWeapon.Frames(32).OneCanvas() },
    { Sequences, "Drovaer Missile", true, kWeapons, false, kWeapon.Frames(32).OneCanvas() },
    // One flame per missile frame, on the missile's canvas.
    { Sequences, "Blue Missile Thrust", true, kWeapons, false, kWeapon.AtLeast(32).OneCanvas() },
    { Sequences, "Red Missile Thrust", true, kWeapons, false, kWeapon.AtLeast(32).OneCanvas() },
    { Sequences, "Drovaer Missile Thrust", true, kWeapons, false, kWeapon.AtLeast(32).OneCanvas() },
    { Sequences, "Missile Trails", true, kWeapons, false, kWeapon.AtLeast(1) },
    // The fuse lasts one frame in 30 of a second: 45 frames burn 1.5 s.
    { Sequences, "Mine", true, kWeapons, false, kWeapon.Frames(45) },
    { Sequences, "Electro Mine", true, kWeapons, false, kWeapon.AtLeast(1) },
    { Sequences, "Electro Mine Aura", true, kWeapons, false, kWeapon.AtLeast(1) },
    { Sequences, "Companion Drone", true, kSetUp, false, kWeapon.AtLeast(1).OneCanvas() },
    { Sequences, "Mace End", true, kSetUp, false, kWeapon.AtLeast(1) },
    { Sequences, "Mace Chain Link", true, kSetUp, false, kWeapon.AtLeast(1) },
    { Sequences, "MaceActiveDot", true, "the mace", false, kWeapon.AtLeast(1) },
    // The vortex runs at 30 frames a second: the exit gate's pull lasts
    // its frame count over that.
    { Sequences, "Jump Gate Vortex", true, kGates, false, kFrontEnd.AtLeast(2).Fps(30.0f).OneCanvas() },
    { Sequences, "Enter Gate", true, kGates, false, kFrontEnd.AtLeast(1) },
    { Sequences, "ExitGate", true, kGates, false, kFrontEnd.AtLeast(1) },
    { Sequences, "Enter Gate Lights", true, kGates, false, kFrontEnd.AtLeast(1) },
    { Sequences, "Exit Gate Lights", true, kGates, false, kFrontEnd.AtLeast(1) },
    // Each light is drawn at (0, 0) of the screen; its rectangle is where a
    // click lights it.
    { Sequences, "MenuLights", true, "the menu screen", false,
        Family(kMenuLightsFamily).Frames(6).Size(800, 600).TopLeft() },
    // One picture per page, bottom-aligned by their shared bounds inside
    // the 520 x 260 pane.
    { Sequences, "Help Panes", true, "the help window", false,
        Family(kHelpPanesFamily).Frames(13).MaxSize(240, 110).OneCanvas() },
    { Sequences, "Marolvent Logo", true, kCredits, false, kFrontEnd.AtLeast(1) },
    { Sequences, "Drova Logo", true, kCredits, false, kFrontEnd.AtLeast(1) },
    { Sequences, "LevelDot", true, kLevelSelect, false, kFrontEnd.AtLeast(1).Centred() },
    { Sequences, "LevelTypeEZT", true, kLevelSelect, false, kFrontEnd.AtLeast(1).Centred() },
    { Sequences, "LevelTypePowerUp", true, kLevelSelect, false, kFrontEnd.AtLeast(1).Centred() },
    { Sequences, "LevelTypeKillThemAll", true, kLevelSelect, false, kFrontEnd.AtLeast(1).Centred() },
    { Sequences, "NextLevel", true, kLevelSelect, false, kFrontEnd.AtLeast(1).Centred() },
    // A one-frame animation never draws.
    { Sequences, "Loading Spinner", true, "the loading screen (its display options)", false,
        kFrontEnd.AtLeast(2).Fps(12.0f).OneCanvas() },
    { Sequences, "DirCursor", true, kSetUp, false, kFrontEnd.AtLeast(2).Centred() },
    { Sequences, "Add Point", true, kShapeEditor, false, kFrontEnd.AtLeast(1) },
    { Sequences, "New Polygon", true, kShapeEditor, false, kFrontEnd.AtLeast(1) },
    { Sequences, "Delete", true, kShapeEditor, false, kFrontEnd.AtLeast(1) },
    { Sequences, "MenuScreen_Button_Display", false, "the display options window (window icon)" },
    { Sequences, "MenuScreen_Button_ChangePlayer", false, "the player windows (window icon)" },
    { GeneralObjects, "Loading Feedback Display Options", true, "the loading screen" },
    { GeneralObjects, "LevelSelectButtonPositions", true, kLevelSelect },
    // The HUD's and the menus' frames.
    { Frames, "Game Over", true, kSetUp, false, kHud.MaxSize(800, 600) },
    // The crystal at (+11, +10) and the count centred at (+25, +8).
    { Frames, "EZT Counter Frame", true, kSetUp, false, kHud.MinSize(40, 0) },
    { Frames, "BadguyCounter", true, "the kill-them-all counter", false, kHud },
    // No taller than the "Ocr" point size: the level title is drawn that
    // far down.
    { Frames, "Shield Bar Frame", true, kSetUp, false, kHud.MaxSize(800, 0).NoTallerThan("Ocr").TopLeft() },
    // 790 pixels long at a shield of 500, in the frame's groove 3 down.
    { Frames, "Shield Bar Light", true, kSetUp, false, kHud.MinSize(790, 0).MaxSize(0, 11).TopLeft() },
    // Six gun slots and two mine slots, counts in "Small" below them.
    { Frames, "Weapon Select", true, kSetUp, false, kHud.MinSize(240, 46).TopLeft() },
    { Frames, "Weapon Select Gun Highlight", true, kSetUp, false, kHud },
    { Frames, "Weapon Select Mine Highlight", true, kSetUp, false, kHud },
    { Frames, "Red Laser Select Icon", true, kSetUp, false, kWeaponIcon },
    { Frames, "Spread Gun Select Icon", true, kSetUp, false, kWeaponIcon },
    { Frames, "Quad Laser Select Icon", true, kSetUp, false, kWeaponIcon },
    { Frames, "Blue Missile Select Icon", true, kSetUp, false, kWeaponIcon },
    { Frames, "Red Missile Select Icon", true, kSetUp, false, kWeaponIcon },
    { Frames, "Drovaer Missile Select Icon", true, kSetUp, false, kWeaponIcon },
    { Frames, "Mine Select Icon", true, kSetUp, false, kWeaponIcon },
    { Frames, "Electro Mine Select Icon", true, kSetUp, false, kWeaponIcon },
    { Frames, "Extra Life Icon", true, kSetUp, false, kHud },
    // Drawn stretched about the screen's centre.
    { Frames, "BonusCountDown3", true, "the time-out levels", false, kHud.Centred() },
    { Frames, "BonusCountDown2", true, "the time-out levels", false, kHud.Centred() },
    { Frames, "BonusCountDown1", true, "the time-out levels", false, kHud.Centred() },
    // The border's size is the radar's buffer; the under layer fills it
    // from the top left at every draw; the overlay goes on its centre.
    { Frames, "RadarBorder", true, kSetUp, false, kHud.MinSize(148, 111).TopLeft() },
    { Frames, "RadarUnder", true, kSetUp, false, kHud.Size(175, 121).TopLeft() },
    { Frames, "RadarOverlay", true, kSetUp, false, kHud.Centred() },
    // The tally's text needs 28.5 P + 156 pixels below its top ("Ocr" at
    // P = 14: 555).
    { Frames, "Tally Win", true, kSetUp, false, kHud.MinSize(0, 555).MaxSize(800, 600).Blit("Normal") },
    { Frames, "MenuScreen_Slider", true, kOptions, false, kHud },
    { Frames, "MenuScreen_SliderBar", true, kOptions, false, kHud },
    { Frames, "MenuScreen_SelectBox", true, kOptions, false, kHud },
    { Frames, "MenuScreen_SelectBoxRed", true, kOptions, false, kHud },
    { Frames, "Parent Folder", true, "the image browser" },
    { Frames, "Large Folder", true, "the image browser" },
    { Fonts, "Ocr", true, kSetUp },
    { Fonts, "Small", true, kSetUp },
    { Fonts, "Win", true, kSetUp },
    { Fonts, "Sell", true, kSetUp },
    { Fonts, "Arial Black 24", true, kSetUp },
    { Fonts, "Arcade Main", true, "the game editor (F6)" },
    { Fonts, "Small Gold", false, "the editors' labels" },
    { Fonts, "Med Gold", false, "the editors' labels" },
    { Fonts, "Character Dialog", false, "the editors' labels" },

    // The enemies, their shots and effects; the crystals, debris,
    // backdrops and pickups; the backgrounds of the menus.
    { Sequences, "Harvester", true, kSetUp, false, kEnemyHeadings },
    { Sequences, "Scout", true, kSetUp, false, kEnemyHeadings },
    { Sequences, "EZT Guard", true, kSetUp, false, kEnemyHeadings },
    { Sequences, "Clag Bot", true, kSetUp, false, kEnemyHeadings },
    { Sequences, "Defense Drone", true, kSetUp, false, kEnemyHeadings },
    { Sequences, "Death Worm Head", true, kSetUp, false, kEnemyHeadings },
    // The body's links point at the link they hang from.
    { Sequences, "Death Worm Segment", true, kSetUp, false, kEnemyHeadings },
    { Sequences, "Death Worm Tail", true, kSetUp, false, kEnemyHeadings },
    { Sequences, "Electro Drone", true, kSetUp, false, kEnemy.AtLeast(1).OneCanvas() },
    // The shell opens over frames 0 to 31 and lays at 31.
    { Sequences, "Seed Layer", true, kSetUp, false, kEnemy.AtLeast(32).OneCanvas() },
    { Sequences, "Drone Shot", true, kSetUp, false, kEnemy.AtLeast(1) },
    { Sequences, "Scout Shot", true, kSetUp, false, kEnemy.AtLeast(1) },
    { Sequences, "Death Worm Shot", true, kSetUp, false, kEnemy.AtLeast(1) },
    { Sequences, "Seed Shot", true, kSetUp, false, kEnemy.AtLeast(1) },
    { Sequences, "Large Gore", true, kSetUp, false, kEffect },
    { Sequences, "Small Gore", true, kSetUp, false, kEffect },
    { Sequences, "Large Fire", true, kSetUp, false, kEffect },
    { Sequences, "SmallFire", true, kSetUp, false, kEffect },
    { Sequences, "Worm Shot", true, kSetUp, false, kEffect },
    { Sequences, "HugeMine", true, kSetUp, false, kEffect },
    { Sequences, "Goodie PickUp Puff", true, kSetUp, false, kEffect },
    { Sequences, "EZT Obtained", true, kSetUp, false, kEffect },
    { Sequences, "Shield Obtained", true, kSetUp, false, kEffect },
    { Sequences, "EZT", true, kSetUp, false, kPickup },
    { Sequences, "EZT Ring", true, kSetUp, false, kPickup },
    { Sequences, "EZT Icon", true, kSetUp, false, kPickup },
    // Centred at (+11, +10) of the counter's frame.
    { Sequences, "EZT Counter Icon", true, kSetUp, false, kPickup.MaxSize(18, 18) },
    { Sequences, "Rock 1", true, kSetUp, false, kRock },
    { Sequences, "Rock 2", true, kSetUp, false, kRock },
    { Sequences, "Rock 3", true, kSetUp, false, kRock },
    { Sequences, "Rock 4", true, kSetUp, false, kRock },
    { Sequences, "Rock 5", true, kSetUp, false, kRock },
    { Sequences, "Rock Junk 1", true, kSetUp, false, kRock },
    { Sequences, "Rock Junk 2", true, kSetUp, false, kRock },
    { Sequences, "Rock Junk 3", true, kSetUp, false, kRock },
    { Sequences, "Blue On Black", true, "the EZT levels' backdrop", false, kBackdrop },
    { Sequences, "Red On Red", true, "the kill-them-all levels' backdrop", false, kBackdrop },
    { Sequences, "Purple On Purple", true, "the time-out levels' backdrop", false, kBackdrop },
    { Sequences, "Extra Life", true, kSetUp, false, kPickup },
    { Sequences, "Mine Goody", true, kSetUp, false, kPickup },
    { Sequences, "Electro Mine Goody", true, kSetUp, false, kPickup },
    { Sequences, "Companion Drone Goody", true, kSetUp, false, kPickup },
    { Sequences, "Red Laser Goody", true, kSetUp, false, kPickup },
    { Sequences, "Quad Laser Goody", true, kSetUp, false, kPickup },
    { Sequences, "Spread Gun Goody", true, kSetUp, false, kPickup },
    { Sequences, "Blue Missile Goody", true, kSetUp, false, kPickup },
    { Sequences, "Red Missile Goody", true, kSetUp, false, kPickup },
    { Sequences, "Drovaer Missiles", true, kSetUp, false, kPickup },
    { Sequences, "Shield", true, kSetUp, false, kPickup },
    { Sequences, "Extra Life Icon", true, kSetUp, false, kPickup },
    { Sequences, "Mine Icon", true, kSetUp, false, kPickup },
    { Sequences, "Electro Mine Icon", true, kSetUp, false, kPickup },
    { Sequences, "Companion Drone Icon", true, kSetUp, false, kPickup },
    { Sequences, "Mace Ball Icon", true, kSetUp, false, kPickup },
    { Sequences, "Red Laser Icon", true, kSetUp, false, kPickup },
    { Sequences, "Quad Laser Icon", true, kSetUp, false, kPickup },
    { Sequences, "Spread Gun Icon", true, kSetUp, false, kPickup },
    { Sequences, "Blue Missile Icon", true, kSetUp, false, kPickup },
    { Sequences, "Red Missile Icon", true, kSetUp, false, kPickup },
    { Sequences, "Drovaer Missiles Icon", true, kSetUp, false, kPickup },
    { Sequences, "Shield Icon", true, kSetUp, false, kPickup },
    // Copied to the screen with "Normal": opaque, the screen's size.
    { Frames, "MenuBackground", true, "the menu screen", false, kBackground },
    { Frames, "LevelSelectBackground", true, kLevelSelect, false, kBackground },
    { Frames, "CompletedGame", true, "the end-game credits", false, kBackground },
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

    // The levels and the credits texts, which the game opens by path. The
    // level check looks for each of levels 1 to 101, which the level list
    // counts.
    { Levels, "Level 00.ini", true, kCredits },
    { Levels, "Level Reference.ini", true, "the level start (read for a level file that does not read)" },
    { Credits, "Credits/Credits.txt", true, kCredits },
    { Credits, "Credits.txt", true, "the end-game window after level 101" },
};

} // namespace

std::span<const SDataRequirement> GetDataRequirements()
{
    return kRequirements;
}
