/*
 * Measures one item of the image browser once, so that layout and drawing work from stored
 * numbers. The constructor widens and frames the picture's rectangle, wraps the item's name to the
 * resulting width, then adds the height of the lines. The owned bridge remains the source of the
 * handle.
 */
#include "editors/browsers/ImageBrowserCell.h"

#include "foundation/files/PathFunctions.h"
#include "foundation/lists/VirtualTree.h"
#include "graphics/frames/ImageBrowserItemBridge.h"
#include "ui/windows/ToolkitFont.h"

namespace {

// The lines of a wrapped text (each followed by a line feed).
std::vector<CJString> SplitLines(const CJString& wrapped)
{
    // For "ab", feed, "cd", feed, begin goes 0, 3, 6 and the lines are "ab" and "cd": the last
    // feed adds no empty line, and an empty text gives no lines.
    std::vector<CJString> lines;
    const uint32_t length = wrapped.GetLength();
    for (uint32_t begin = 0; begin < length;) {
        const int32_t feed = wrapped.FindChar(u'\n', begin);
        const uint32_t end = feed < 0 ? length : uint32_t(feed);
        lines.emplace_back();
        wrapped.MidN(lines.back(), begin, end - begin);
        begin = end + 1;
    }
    return lines;
}

} // namespace

ImageBrowserCell::ImageBrowserCell(CFont* labelFont, CImageBrowserItemBridge* bridge, bool isFolder)
    : m_pBridge(bridge)
    , m_bFolder(isFolder)
{
    CRect r;
    m_pBridge->GetRect(r);
    if (r.left >= r.right)
        r.Set(0, 0, 0, 0);
    const int32_t width = r.right - r.left;
    if (width < kMinimumPictureWidth) {
        // A picture from 0 to 32 grows by 24 to -24 and 56; the frame makes that -26 and 58, so
        // m_Width is 84 and m_ImageOffsetX is 26.
        const int32_t grow = (kMinimumPictureWidth - width) / 2;
        r.left -= grow;
        r.right += grow;
    }
    r.Set(r.left - kFrameWidth, r.top - kFrameWidth, r.right + kFrameWidth, r.bottom + kFrameWidth);
    m_Width = uint32_t(r.right - r.left);
    m_ImageOffsetX = -r.left;
    m_ImageOffsetY = -r.top;

    if (CVirtualTree* tree = m_pBridge->GetTree()) {
        CJString name;
        tree->GetName(name, m_pBridge->GetHandle());
        m_Label = GetFileNamePart(name.GetCString());
    }
    CJString wrapped;
    WrapFontText(labelFont, wrapped, m_Label, m_Width, false);
    m_LabelLineTexts = SplitLines(wrapped);
    m_LabelLines = uint32_t(m_LabelLineTexts.size());
    m_Height = uint32_t(r.bottom - r.top) + m_LabelLines * uint32_t(GetFontPointSizeInPixels(labelFont));
}

ImageBrowserCell::~ImageBrowserCell() = default;

uint32_t ImageBrowserCell::GetHandle() const
{
    return m_pBridge->GetHandle();
}
