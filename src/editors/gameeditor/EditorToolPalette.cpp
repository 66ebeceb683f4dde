/*
 * Builds a palette of two buttons and opens a browser for each press. OnCommand compares the
 * sender with the stored button pointers, creates the matching browser and hands it to
 * OpenInEditorWindow, which adds it to the game editor window and activates it. No pointer to a
 * browser is kept, so every press creates another one.
 */
#include "editors/gameeditor/EditorToolPalette.h"

#include "editors/browsers/ImageBrowserFrameWindow.h"
#include "editors/browsers/ListBrowserWindow.h"
#include "editors/gameeditor/GameEditorWindow.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/controls/Button.h"

namespace {

// The tool tips underline the letter of the button's shortcut.
constexpr const char* kListToolTip = "Open List Browser";
// A zero-based index into the tip: 5 is the L of "List". It has to change along with the text.
constexpr int32_t kListToolTipShortcut = 5;
constexpr const char* kBrowseToolTip = "Open Image Browser";
// Index 11 is the B of "Browser".
constexpr int32_t kBrowseToolTipShortcut = 11;
constexpr int32_t kToolTipHint = 1;

} // namespace

CEditorToolPalette::CEditorToolPalette(CJWindow* parent)
    : CJToolPalette(parent, kToolPaletteGripTop)
{
    MoveTo(kLeft, kTop);
    m_pListButton = new CJButton(this, "&List", nullptr);
    AddChild(m_pListButton, kPlaceTopLeft);
    m_pListButton->SetToolTipWithShortcut(CJString(kListToolTip), kListToolTipShortcut, kToolTipHint, 0);
    m_pBrowseButton = new CJButton(this, "&Browse", nullptr);
    AddChild(m_pBrowseButton, kPlaceRightOfPrevious);
    m_pBrowseButton->SetToolTipWithShortcut(
        CJString(kBrowseToolTip), kBrowseToolTipShortcut, kToolTipHint, 0);
    // Loaded last, so that a saved place takes precedence over kLeft and kTop.
    LoadLayout(kLayoutSection, false);
}

void CEditorToolPalette::OnCommand(CJWindow* sender, uint32_t code)
{
    if (sender && code == kCommandActivated) {
        if (sender == m_pListButton) {
            OpenInEditorWindow(new CListBrowserWindow(this));
            return;
        }
        if (sender == m_pBrowseButton) {
            OpenInEditorWindow(new CImageBrowserFrameWindow(this, kImageBrowserTitle,
                CImageBrowserFrameWindow::kWithListChooser, nullptr, nullptr, &GetSequenceList()));
            return;
        }
    }
    CJToolPalette::OnCommand(sender, code);
}

void CEditorToolPalette::OpenInEditorWindow(CJWindow* window)
{
    CJWindow* editorWindow = GetGameEditorWindow();
    // Without a registered game editor window, the palette's own parent takes the browser.
    if (!editorWindow)
        editorWindow = GetParent();
    editorWindow->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    editorWindow->ActivateChild(window);
}
