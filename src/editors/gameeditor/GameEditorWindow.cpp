/*
 * Keeps track of the open game editor window and opens, closes or toggles it. The constructor
 * registers the window in g_pOpenWindow, and Close or the destructor clears it, so the query hook,
 * the toggle and the tool palette all go by the same pointer. The hooks are installed by a static
 * object when the program starts.
 */
#include "editors/gameeditor/GameEditorWindow.h"

#include "editors/gameeditor/EditorToolPalette.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "game/core/GameEditorHook.h"
#include "graphics/frames/StandAloneFrame.h"
#include "ui/fonts/FontList.h"
#include "ui/input/KeyboardState.h"
#include "ui/skins/ClassicTheme.h"

namespace {

// Constant-initialised, so the query hook already answers "not open" while other static objects
// are being constructed.
CGameEditorWindow* g_pOpenWindow = nullptr;

bool IsGameEditorWindowOpen()
{
    return g_pOpenWindow != nullptr;
}

// The lower layers learn of the editor through these two hooks: the query
// answers whether it is open, and the game's F6 key opens or closes it.
struct CGameEditorHooksAtStartup {
    CGameEditorHooksAtStartup()
    {
        InstallGameEditorQuery();
        SetGameEditorOpener(&ToggleGameEditorWindow);
    }
} g_installHooks;

} // namespace

CGameEditorWindow::CGameEditorWindow(CJWindow* root)
    : CJWindow(root, kTitle)
{
    // The theme and font are set before the palette is created, because the palette takes its look
    // from this window.
    SetTheme(GetClassicTheme());
    SetFont(GetFontByName(kFontName));
    g_pOpenWindow = this;
    SetSize(kSize, kSize);
    MoveTo(0, 0);
    m_pToolPalette = new CEditorToolPalette(this);
    AddChild(m_pToolPalette, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    ActivateChild(m_pToolPalette);
}

CGameEditorWindow::~CGameEditorWindow()
{
    // Close has usually cleared the pointer already, and another window may have opened while this
    // one waited for deletion. Without the test, this destructor would unregister that newer
    // window.
    if (g_pOpenWindow == this)
        g_pOpenWindow = nullptr;
}

bool CGameEditorWindow::OnKeyDown(uint32_t key)
{
    if (key == kTypedEscape || key == kKeyCommandF6) {
        ProcessClose();
        return true;
    }
    return CJWindow::OnKeyDown(key);
}

void CGameEditorWindow::Close()
{
    if (g_pOpenWindow == this)
        g_pOpenWindow = nullptr;
    CJWindow::Close();
}

void OpenGameEditorWindow()
{
    if (g_pOpenWindow)
        return;
    CJWindow* root = GetObjectEditorRoot();
    if (!root)
        return;
    auto* window = new CGameEditorWindow(root);
    root->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    // In front and active, so that Escape and F6 reach it.
    root->ActivateChild(window);
}

void CloseGameEditorWindow()
{
    if (g_pOpenWindow)
        g_pOpenWindow->ProcessClose();
}

void ToggleGameEditorWindow()
{
    if (g_pOpenWindow)
        CloseGameEditorWindow();
    else
        OpenGameEditorWindow();
}

CGameEditorWindow* GetGameEditorWindow()
{
    return g_pOpenWindow;
}

CFont* GetFontByName(const char* name)
{
    CFontList& fonts = GetFontList();
    // The cast never sees a negative index, since a missing name ends the program inside
    // FindOrFail.
    return fonts.GetAt(uint32_t(fonts.FindOrFail(name, -1)));
}

void InstallGameEditorQuery()
{
    SetGameEditorOpenQuery(&IsGameEditorWindowOpen);
}
