// CFrameOverlayOptionsList: the library of screen layouts, every ".FOO"
// file of its folders. The framework sets it up at start-up as
// "Frame Overlay Options" from "Resources"; layouts are found by name
// ("Splash", "CompanyLogo") and loaded on first use. Strict: a layout that
// fails to load stops the program.
#pragma once

#include "objects/libraries/BrowserItemFactory.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"
#include "overlays/base/FrameOverlayOptions.h"

class CFrameOverlayOptionsList : public CObjectArrayTemplate<CFrameOverlayOptions> {
public:
    CFrameOverlayOptionsList();

    // The layout preview of the asset browser, once the editors have
    // installed it; null before.
    BrowserItemFactory GetBrowserHook() const override;
};

// The one library of the process.
CFrameOverlayOptionsList& GetFrameOverlayOptionsList();

// Installed by the editors at start-up; returns the factory it replaces.
BrowserItemFactory SetFrameOverlayBrowserItemFactory(BrowserItemFactory factory);

// Start-up: the library reads the ".FOO" files below "Resources" on first
// need.
void InitialiseFrameOverlayOptionsList();
