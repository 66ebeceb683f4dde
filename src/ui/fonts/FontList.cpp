#include "ui/fonts/FontList.h"

#include "foundation/lists/FileListList.h"
#include "ui/fonts/FontBrowserItem.h"

CFontList::CFontList()
    : CObjectArrayTemplate<CFont>({ "FONT.TXT", "property", false })
{
}

CFontList::~CFontList()
{
    CFileListList::ForgetInGlobal(this);
}

void CFontList::LoadAll()
{
    for (uint32_t i = 0; i < GetCount(); ++i) {
        // The first failed access answers null; asking again is the strict
        // library's fatal report with the reason.
        if (!GetAt(i))
            GetAt(i);
    }
}

BrowserItemFactory CFontList::GetBrowserHook() const
{
    return &MakeFontBrowserItem;
}

CFontList& GetFontList()
{
    static CFontList list;
    return list;
}

void InitialiseFontList()
{
    GetFontList().Initialise("Fonts", "Resources|Fonts", 0);
}
