/*
 * Hands the dialog makers and browser-item factories of the editors to the layers below as
 * function pointers, so those layers need not include editor headers. A static object installs
 * them before main's work begins.
 */
#include "editors/browsers/BrowserHooks.h"

#include "editors/browsers/NewFileDialog.h"
#include "editors/browsers/NewFileDialogCObject.h"
#include "editors/browsers/SkinThemeBrowserItem.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/libraries/SkinThemeList.h"
#include "overlays/base/FrameOverlayBrowserItem.h"
#include "overlays/base/FrameOverlayOptionsList.h"

namespace {

// Null options give a null window, so the caller must test the result.
CJWindow* MakeNewFileDialog(CJWindow* parent, CNewFileOptions* options)
{
    return options ? new CNewFileDialog(parent, options) : nullptr;
}

CJWindow* MakeNewFileObjectDialog(CJWindow* parent, CNewFileOptionsCObject* options)
{
    return options ? new CNewFileDialogCObject(parent, options) : nullptr;
}

// Runs during static initialization, whose order across source files is unspecified, so the
// setters must not rely on another file's dynamically initialized objects.
struct CBrowserHooksAtStartup {
    CBrowserHooksAtStartup() { InstallBrowserHooks(); }
} g_installHooks;

} // namespace

void InstallBrowserHooks()
{
    SetNewFileDialogMaker(&MakeNewFileDialog);
    SetNewFileObjectDialogMaker(&MakeNewFileObjectDialog);
    // Before the libraries register: the registry keeps the factory a
    // library names then.
    SetSkinThemeBrowserItemFactory(&CreateSkinThemeBrowserItem);
    SetFrameOverlayBrowserItemFactory(&CreateFrameOverlayBrowserItem);
}
