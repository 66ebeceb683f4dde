// ImageBrowserCell: one shown item of the image browser: its picture (the
// owned item bridge) and its name below, measured once when made. The
// picture is at least 80 pixels wide (narrower ones are centred in that
// room) with 2 pixels around it; the name is wrapped to the cell's width,
// each line the label font's point size high.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/math/Rect.h"
#include "foundation/text/String.h"

class CFont;
class CImageBrowserItemBridge;

class ImageBrowserCell {
public:
    // Narrower pictures are widened to this on both sides.
    static constexpr int32_t kMinimumPictureWidth = 80;
    static constexpr int32_t kFrameWidth = 2;

    // Takes the bridge (not null). The label is the file-name part of the
    // item's name in the bridge's tree, wrapped in the label font.
    ImageBrowserCell(CFont* labelFont, CImageBrowserItemBridge* bridge, bool isFolder);
    ~ImageBrowserCell();
    ImageBrowserCell(const ImageBrowserCell&) = delete;
    ImageBrowserCell& operator=(const ImageBrowserCell&) = delete;

    CImageBrowserItemBridge* GetBridge() const { return m_pBridge.get(); }
    uint32_t GetHandle() const;

    std::unique_ptr<CImageBrowserItemBridge> m_pBridge;
    bool m_bFolder = false; // the parent-folder cell and the folder cells
    bool m_bPending = false; // the bridge is a placeholder until the item loads
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    // Where the picture's origin lies from the cell's top-left corner.
    int32_t m_ImageOffsetX = 0;
    int32_t m_ImageOffsetY = 0;
    // In the browser's content coordinates, set by the layout.
    CRect m_CellRect;
    // How far the picture is pushed down so that the row's cells end on one line.
    int32_t m_RowOffset = 0;
    uint32_t m_LabelLines = 0;
    CJString m_Label;
    // The label cut into its lines at measuring, so drawing wraps nothing.
    std::vector<CJString> m_LabelLineTexts;
};
