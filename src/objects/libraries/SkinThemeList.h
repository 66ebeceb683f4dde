// CSkinThemeList: the library of window skins ("<Name>.JWindowSkin" text
// object files of classes derived from CSkinTheme). The class is abstract,
// so AddItem makes nothing; new skins come from the editors' new-file
// dialog with a concrete class.
#pragma once

#include "objects/libraries/BrowserItemFactory.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"
#include "objects/libraries/SkinTheme.h"

class CSkinThemeList : public CObjectArrayTemplate<CSkinTheme> {
public:
    CSkinThemeList();

    // The process-wide library, made on first use and destroyed at exit.
    static CSkinThemeList& GetInstance();

    // The skin-theme preview of the asset browser, once the editors have
    // installed it; null before.
    BrowserItemFactory GetBrowserHook() const override;
};

// Registers the process-wide library as "Skin Themes" over
// "Resources/Interface/JWindowSkins" unless it is registered already: the
// game's set-up and the root window each ask, whoever comes first does it.
CSkinThemeList& RegisterSkinThemeList();

// Installed by the editors at start-up; returns the factory it replaces.
BrowserItemFactory SetSkinThemeBrowserItemFactory(BrowserItemFactory factory);
