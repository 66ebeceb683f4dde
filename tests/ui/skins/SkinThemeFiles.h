// Test skin themes written as text object files into a temporary
// "Resources/Interface/JWindowSkins" folder and loaded through the theme
// library, as the game's menus and editors load theirs.
#pragma once

#include <string>

#include "foundation/files/ZipFixture.h"
#include "foundation/lists/FileListList.h"
#include "objects/libraries/SkinThemeList.h"
#include "ui/windows/ToolkitState.h"

namespace skins_test {

inline const char* kThemeFolder = "Resources/Interface/JWindowSkins";

// An alpha theme file whose options hold the given property lines.
inline std::string AlphaThemeFile(const std::string& optionLines)
{
    return "CJWindowAlphaTheme\r\n{\r\nOptions=CAlphaSkinData\r\n{\r\n" + optionLines + "}\r\n}\r\n";
}

// Owns the temporary folder and the library, and points the toolkit's
// theme specifiers at it while it lives.
class ScopedThemeLibrary {
public:
    void Write(const std::string& name, const std::string& text)
    {
        m_Work.Write(std::string(kThemeFolder) + "/" + name + ".JWindowSkin", text);
    }
    CSkinThemeList& Open()
    {
        m_Themes.Initialise("Skin Themes", kThemeFolder, 0);
        GetToolkitState().m_pSkinThemes = &m_Themes;
        return m_Themes;
    }
    ~ScopedThemeLibrary()
    {
        if (GetToolkitState().m_pSkinThemes == &m_Themes)
            GetToolkitState().m_pSkinThemes = nullptr;
        // Opening registered the library: later lookups of object files
        // must not walk into it once it is gone.
        CFileListList::GetGlobal().Remove(&m_Themes);
    }

    zipfixture::ScopedWorkFolder m_Work;
    CSkinThemeList m_Themes;
};

} // namespace skins_test
