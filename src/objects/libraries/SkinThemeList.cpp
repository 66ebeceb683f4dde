/*
 * Provides the one shared skin-theme library and enters it in the global list registry on request.
 * The browser hook is read from a file-level pointer at each call, so a factory installed after
 * the library was made still takes effect.
 */
#include "objects/libraries/SkinThemeList.h"

#include "foundation/lists/FileListList.h"

namespace {

BrowserItemFactory g_skinThemeBrowserItemFactory = nullptr;

} // namespace

BrowserItemFactory SetSkinThemeBrowserItemFactory(BrowserItemFactory factory)
{
    const BrowserItemFactory previous = g_skinThemeBrowserItemFactory;
    g_skinThemeBrowserItemFactory = factory;
    return previous;
}

CSkinThemeList::CSkinThemeList()
    : CObjectArrayTemplate<CSkinTheme>({ "JWindowSkin", "property", false })
{
}

CSkinThemeList& CSkinThemeList::GetInstance()
{
    static CSkinThemeList instance;
    return instance;
}

BrowserItemFactory CSkinThemeList::GetBrowserHook() const
{
    return g_skinThemeBrowserItemFactory;
}

CSkinThemeList& RegisterSkinThemeList()
{
    CSkinThemeList& themes = CSkinThemeList::GetInstance();
    // The registry is searched by the library's address, so a later call finds it there and skips
    // Initialise.
    if (!CFileListList::GetGlobal().FindItemByList(&themes))
        themes.Initialise("Skin Themes", "Resources/Interface/JWindowSkins", 0);
    return themes;
}
