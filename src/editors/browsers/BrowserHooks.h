// The lower layers reach the browsers and the new-file dialogs through
// hooks: a library's new-file options make their dialog through the makers
// installed here, and the skin-theme and overlay libraries name the
// browser pictures made here. The editors install them when the program starts;
// InstallBrowserHooks does it again (tests that replaced one).
#pragma once

void InstallBrowserHooks();
