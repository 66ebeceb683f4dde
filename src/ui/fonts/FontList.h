// CFontList: the font library. Fonts are assets: text object files
// "<Name>.FONT.TXT" of CFont or CFontBitmap, one font per file, named by
// their path below the library's folder ("Resources/Fonts/Score.FONT.TXT"
// is the item "Fonts/Score") and loaded on first access. A file holding
// another class is refused with "File contains invalid class type of ...".
//
//   InitialiseFontList();                       // engine start-up
//   GetFontList().LoadAll();                    // game start-up
#pragma once

#include "objects/libraries/ObjectArrayBaseTemplate.h"
#include "ui/fonts/Font.h"

class CFontList : public CObjectArrayTemplate<CFont> {
public:
    CFontList();
    // Takes itself out of the registry of libraries.
    ~CFontList() override;

    // Runs the pending enumeration, then loads every font. A font that does
    // not load ends the program with the library's data error.
    void LoadAll();
    BrowserItemFactory GetBrowserHook() const override;
};

// The process-wide library, built on first use and destroyed at exit.
CFontList& GetFontList();
// Engine start-up: registers the library as "Fonts" over "Resources|Fonts";
// it enumerates when first needed.
void InitialiseFontList();
