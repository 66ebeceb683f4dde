/*
 * Holds the process's one layout library and the replaceable factory behind its browser preview.
 * The library is constructed on the first call of its getter.
 */
#include "overlays/base/FrameOverlayOptionsList.h"

namespace {

BrowserItemFactory g_frameOverlayBrowserItemFactory = nullptr;

} // namespace

BrowserItemFactory SetFrameOverlayBrowserItemFactory(BrowserItemFactory factory)
{
    const BrowserItemFactory previous = g_frameOverlayBrowserItemFactory;
    g_frameOverlayBrowserItemFactory = factory;
    return previous;
}

CFrameOverlayOptionsList::CFrameOverlayOptionsList()
    : CObjectArrayTemplate<CFrameOverlayOptions>({ "FOO", "property", false })
{
}

BrowserItemFactory CFrameOverlayOptionsList::GetBrowserHook() const
{
    // Read afresh on each call, so a factory installed after the library was constructed still
    // takes effect.
    return g_frameOverlayBrowserItemFactory;
}

CFrameOverlayOptionsList& GetFrameOverlayOptionsList()
{
    static CFrameOverlayOptionsList list;
    return list;
}

void InitialiseFrameOverlayOptionsList()
{
    GetFrameOverlayOptionsList().Initialise("Frame Overlay Options", "Resources", 0);
}
