// The lower layers reach the object editor only through hooks: the row
// editors of the property kinds, the forgetting of objects about to be
// deleted, and the buttons classes put into their editors (an audio
// event's "Play"). The editors install them when the program starts;
// InstallObjectEditorHooks does it again (tests that replaced one).
#pragma once

void InstallObjectEditorHooks();
