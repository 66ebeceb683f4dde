// The shape editor's part of the editors' start-up: shape properties get
// their rows (preview and "Edit") through the object model's row-maker
// table. Installed when the program starts; tests that replaced the maker
// install it again.
#pragma once

void InstallShapeEditorHooks();
