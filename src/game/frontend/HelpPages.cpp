/*
 * Keeps the title and paragraph of each help page and hands them out by page number. Two parallel
 * arrays share one index, so a title and its text belong together by position alone. Both getters
 * test the page against kHelpPageCount before indexing and fall back to one shared empty string.
 */
#include "game/frontend/HelpPages.h"

#include "foundation/text/LocalizableString.h"

namespace {

// The position is the page number: 0 is the T-77 and 12 the Death Worm. CHelpPane uses the same
// number for the picture's frame, so moving an entry means moving its text in g_Texts and its
// frame in the sequence too. More entries than kHelpPageCount do not compile.
const CLocalizableString g_Titles[kHelpPageCount] = {
    CLocalizableString("The T-77 Personal Assault Craft"),
    CLocalizableString("Controls:"),
    CLocalizableString("EZT:"),
    CLocalizableString("Blue Circle:"),
    CLocalizableString("Red Bar:"),
    CLocalizableString("Harvester:"),
    CLocalizableString("Seed Layer:"),
    CLocalizableString("Clag Scout"),
    CLocalizableString("EZT Guard"),
    CLocalizableString("Clag Bot:"),
    CLocalizableString("Defense Drone:"),
    CLocalizableString("Electro Drone:"),
    CLocalizableString("Death Worm:"),
};

// In the order of g_Titles. Adjacent literals join with nothing between them, so each piece that
// continues ends in its own blank; without it two words would run together.
const CLocalizableString g_Texts[kHelpPageCount] = {
    CLocalizableString(
        "Originally a light anti-personnel fighter, its high maneuverability and shielded cargo "
        "hold make it perfect for mining EZT in the Nebula."),
    CLocalizableString(
        "T-77's can be flown with the mouse by moving the mouse in the direction that you want to "
        "fly and pressing the 'Space Bar'."),
    CLocalizableString(
        "Endron Zymithium Trisystaline, the stuff you want. Completing a level usually consists of "
        "picking up all the EZT you can find."),
    CLocalizableString(
        "The blue circle that moves around your ship shows you where the closest EZT or exit gate "
        "is located. It lets you keep your eyes on the action."),
    CLocalizableString(
        "The red bar points toward the closest enemy. And that's good to know whether you're killing "
        "or running."),
    CLocalizableString(
        "Its mission is the same as yours, get the EZT. Harvesters aren't very smart and they don't "
        "care about you unless you get in their way."),
    CLocalizableString(
        "Seed layers enjoy the warm radiance of EZT and get angry when anyone tries to take it away "
        "from them. They are non-mobile but will spit young seeds at unwary ships."),
    CLocalizableString(
        "Designed to mop up any random resistance, Clag Scouts put up a bit of a fight, but nothing "
        "a few well placed plasma bursts can't silence."),
    CLocalizableString(
        "A harvester's best friend. EZT guards don't like anyone getting too close to their EZT and "
        "more importantly, they don't like to get too far away from it. When confronting an EZT "
        "Guard, it's best to put him down as fast as you can."),
    CLocalizableString(
        "Suicidal and very dangerous. Clag bots don't have much of a mind but they do hate you. "
        "Running seems like a really good idea when confronting them."),
    CLocalizableString(
        "The Clagnor's first real killing machine. Defense Drones hunt unsuspecting players and when "
        "they find them, they kill them."),
    CLocalizableString(
        "When the harvesters didn't seem to be bringing home the EZT, the Clagnor realized they "
        "needed something more substantial. Electro Drones were the answer and getting too close to "
        "one can result in a lot of hair loss."),
    CLocalizableString(
        "The most vicious and effective weapon the Clagnor have ever made. Intelligent, fast and "
        "deadly, very few have survived to describe the beast."),
};

const CJString& Empty()
{
    // The getters return references, so a temporary empty string would be gone before the caller
    // read it. This one is built on the first call and lasts until the program ends.
    static const CJString s_Empty;
    return s_Empty;
}

} // namespace

// The page is unsigned, so one comparison is enough: 12 gives the last title, 13 the empty string,
// and a -1 converted to uint32_t becomes 4294967295 and is out of range too.
const CJString& GetHelpPageTitle(uint32_t page)
{
    return page < kHelpPageCount ? g_Titles[page].GetText() : Empty();
}

const CJString& GetHelpPageText(uint32_t page)
{
    // For the empty string CHelpPane::DrawText draws no line, as its loop runs only while start is
    // below the length.
    return page < kHelpPageCount ? g_Texts[page].GetText() : Empty();
}
