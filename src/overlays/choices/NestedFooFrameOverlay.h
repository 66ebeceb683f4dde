// CNestedFooFrameOverlay: another option file of the library drawn at a
// position, so layouts are built from parts. A file already being drawn or
// searched further up the same call is skipped, so a file that nests
// itself, directly or through others, is drawn once.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "overlays/base/FrameOverlay.h"

class CFrameOverlayOptions;

class CNestedFooFrameOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CNestedFooFrameOverlay)

public:
    CNestedFooFrameOverlay() = default;
    ~CNestedFooFrameOverlay() override;

    // Draws the nested file's overlays moved by the position, with the list
    // opacity rule; the context's option file is the outer one again after.
    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    // Searches the nested file's overlays. windowOffset (when given) is
    // moved by the position for the search and stays moved when something
    // is found.
    CFrameOverlay* FindById(
        const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset) override;
    // The class's friendly name and the file name of the library entry.
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    // The library's file at the index (file 0 past the end); null while the
    // library is empty. A file that fails to load stops the program.
    CFrameOverlayOptions* GetNestedFile() const;

    // "Positon" (sic): stored layouts use that spelling.
    CPoint m_Position;
    uint32_t m_FooFile = 0; // index into the overlay option library
};
