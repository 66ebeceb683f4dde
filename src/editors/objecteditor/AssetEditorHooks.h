// The asset classes below the editors reach their preview panels through
// hooks: a frame, a font and a sequence each add theirs to their object
// editor, and a sequence also its "File" menu with "Save As AVI". The
// editors install the hooks when the program starts; InstallAssetEditorHooks
// does it again (tests that replaced one).
#pragma once

void InstallAssetEditorHooks();
