// The image browser's loading in the background: one pending item per due
// time, on the main thread, paced by how long the last load took, so that
// the game keeps running while the browser fills. Due times are read on
// the engine's 64-bit millisecond clock, which does not wrap.
#include "editors/browsers/ImageBrowser.h"

#include <algorithm>

#include "editors/browsers/ImageBrowserCell.h"
#include "editors/browsers/ImageBrowserItemBridges.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/system/MillisecondClock.h"
#include "graphics/frames/ImageBrowserItemBridge.h"
#include "objects/libraries/NewFileOptions.h"

void CImageBrowser::SetLoadDeadlineAfter(uint64_t milliseconds)
{
    m_LoadDeadline = GetMillisecondClock() + milliseconds;
}

void CImageBrowser::SetAutoLoad(bool on)
{
    m_bAutoLoad = on;
    if (!on)
        m_LoadDeadline.reset();
    else if (HasPendingItems() && !m_LoadDeadline)
        m_LoadDeadline = 0; // due at once
}

bool CImageBrowser::HasPendingItems() const
{
    return std::any_of(m_Cells.begin(), m_Cells.end(), [](const auto& cell) { return cell->m_bPending; });
}

void CImageBrowser::LoadNextPendingItem()
{
    const auto pending = [this](int32_t index) {
        return index >= 0 && uint32_t(index) < m_Cells.size() && m_Cells[size_t(index)]->m_bPending;
    };
    if (pending(m_Selected)) {
        LoadItem(m_Selected);
        return;
    }
    if (pending(m_Hovered)) {
        LoadItem(m_Hovered);
        return;
    }
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        if (m_Cells[i]->m_bPending) {
            LoadItem(int32_t(i));
            return;
        }
    }
}

void CImageBrowser::LoadItem(int32_t index)
{
    if (index < 0 || uint32_t(index) >= m_Cells.size())
        return;
    const uint64_t start = GetMillisecondClock();
    ImageBrowserCell& old = *m_Cells[size_t(index)];
    CVirtualTree* tree = old.GetBridge()->GetTree();
    const CVirtualTree::Handle handle = old.GetHandle();
    CVirtualArray* library = tree ? tree->GetSourceArray() : nullptr;
    // Loading marks the item requested and lets it ask for what it refers
    // to; the factory then finds the object loaded.
    if (library && library->HasItemObjects() && handle < library->GetCount())
        library->LoadItem(handle);
    CImageBrowserItemBridge* bridge
        = m_Factory ? m_Factory(tree, handle) : CreateNoImageBrowserItemBridge(tree, handle);
    m_Cells[size_t(index)] = std::make_unique<ImageBrowserCell>(m_pLabelFont, bridge, false);
    m_bLayoutNeeded = true;

    const uint64_t took = GetMillisecondClock() - start;
    SetLoadDeadlineAfter(std::min<uint64_t>(2 * took, kLongestLoadPauseMs));
}

void CImageBrowser::Update(float seconds)
{
    // Options retired by SetSource are no longer in use by now.
    if (!m_bInDoneCommand)
        m_RetiredOptions.clear();
    if (m_LoadDeadline && GetMillisecondClock() >= *m_LoadDeadline) {
        m_LoadDeadline.reset();
        if (m_bAutoLoad)
            LoadNextPendingItem();
    }
    for (const auto& cell : m_Cells)
        cell->GetBridge()->Update(seconds);
}
