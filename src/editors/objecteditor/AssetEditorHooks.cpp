/*
 * Gives the object editors of frames, fonts and sequences their preview panels through three
 * functions registered as hooks. A hook is called with the asset and its object editor, and hands
 * that editor a new panel. The frame and font arguments go unused, because a panel receives the
 * edited object later, in CreateControls.
 */
#include "editors/objecteditor/AssetEditorHooks.h"

#include "editors/objecteditor/AssetPreviewEditors.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"
#include "ui/fonts/Font.h"

namespace {

constexpr const char* kFileMenuTitle = "File";
constexpr const char* kSaveAsAviTitle = "Save As AVI";

void AddFrameEditor(CStandAloneFrame*, CObjectEditor* editor)
{
    editor->AddCustomEditor(new CFrameEditor());
}

void AddFontEditor(CFont*, CObjectEditor* editor)
{
    editor->AddCustomEditor(new CFontEditor());
}

void AddSequenceEditors(CSequence& sequence, CObjectEditor* editor)
{
    editor->AddCustomEditor(new CSequenceEditor());
    CJMenuBar* bar = editor->GetMenuBar();
    // Without a menu bar the sequence still has its preview panel, added above; just the "File"
    // menu is left out.
    if (!bar)
        return;
    // The editor closes when its sequence goes, and the menu with it.
    auto* fileMenu = new CJPullDownMenu(bar);
    fileMenu->AddItem(new CJTextMenuItem(
        fileMenu, kSaveAsAviTitle, new CObjectFunctionCommand<CSequence>(&sequence, &CSequence::SaveAsAVI)));
    auto* fileItem = new CJTextMenuItem(bar, kFileMenuTitle, nullptr);
    fileItem->SetPopUpMenu(fileMenu, false);
    bar->AddItem(fileItem);
}

// The constructor runs during static initialisation, whose order across source files is not fixed,
// so start-up code elsewhere must not count on the hooks being set.
struct CAssetEditorHooksAtStartup {
    CAssetEditorHooksAtStartup() { InstallAssetEditorHooks(); }
} g_installHooks;

} // namespace

void InstallAssetEditorHooks()
{
    SetFrameEditorFactory(&AddFrameEditor);
    SetFontEditorFactory(&AddFontEditor);
    SetSequenceEditorsHook(&AddSequenceEditors);
}
