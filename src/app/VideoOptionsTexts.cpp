/*
 * Defines the window's English texts as file-local objects and gives out those the window uses by
 * reference, so a caller reads whatever text the object holds at that moment.
 */
#include "app/VideoOptionsTexts.h"

#include "foundation/text/LocalizableString.h"

namespace {

CLocalizableString g_Title("Display Options");
CLocalizableString g_General("General");
CLocalizableString g_Info("Info");
// The padding spaces here and in the done text are part of the string; the layout code does not
// add them.
CLocalizableString g_Brightness("   Brightness:");
CLocalizableString g_PixelFormat("Pixel Format:");
CLocalizableString g_BackBuffers("Back Buffers:");
CLocalizableString g_InVideoMemory("In Video memory");
CLocalizableString g_InSystemMemory("In System memory");
CLocalizableString g_Done(" Done ");
// Registered for the translators with the others; no window shows them.
CLocalizableString g_Colors("Colors:");
CLocalizableString g_Resolution("Resolution:");
CLocalizableString g_ColorsChangeTitle("Number of Colors Change");
CLocalizableString g_ColorsChangeText(
    "The change to the number of colors will not take\neffect until next time the game is restarted.");
CLocalizableString g_FixColors("Fix Colors");

} // namespace

namespace video_options_texts {

// Call these accessors only after the globals are constructed: during another file's global
// initialisation the object behind the reference may not exist yet.
const CLocalizableString& Title() { return g_Title; }
const CLocalizableString& General() { return g_General; }
const CLocalizableString& Info() { return g_Info; }
const CLocalizableString& Brightness() { return g_Brightness; }
const CLocalizableString& PixelFormat() { return g_PixelFormat; }
const CLocalizableString& BackBuffers() { return g_BackBuffers; }
const CLocalizableString& InVideoMemory() { return g_InVideoMemory; }
const CLocalizableString& InSystemMemory() { return g_InSystemMemory; }
const CLocalizableString& Done() { return g_Done; }

} // namespace video_options_texts
