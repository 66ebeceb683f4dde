// CAssetDependencyBrowserWindow: which assets refer to one asset, and which
// it refers to. The asset is an item of a registered library, chosen with
// the library chooser and the item list; choosing one runs both searches:
//
//   +-------------------------------------------------+
//   | Type | Name | Property | Path                   |  referenced by
//   | ...                                             |
//   [ library chooser      v]
//   | item list (the library's folders and items)     |
//   | Type | Name | Property | Path                   |  refers to
//   | ...                                             |
//                       [Edit]
//
// Activating a result row (double click) moves the window to that asset and
// searches again; "Edit" or Enter opens the chosen asset's object editor.
// The window keeps its layout, the chosen library ("Selected List") and the
// column widths in the section "Asset Dependency Browser" of the toolkit's
// settings file; both headers share the column keys, and the upper header
// writes them when the window closes.
#pragma once

#include <cstdint>

#include "editors/browsers/AssetDependencyFinder.h"
#include "ui/windows/FrameWindow.h"

class CJButton;
class CJComboBox;
class CJHeader;
class CJListBox;
class CVirtualArray;

class CAssetDependencyBrowserWindow : public CJFrameWindow {
public:
    static constexpr const char* kTitle = "Asset Dependency Browser";
    static constexpr const char* kSelectedListKey = "Selected List";
    static constexpr int32_t kResultWidth = 500;
    static constexpr int32_t kResultHeight = 100;
    static constexpr uint32_t kResultRows = 9;
    static constexpr uint32_t kItemRows = 7;

    // The theme comes from themeParent; the caller adds the window to a tree.
    explicit CAssetDependencyBrowserWindow(CJWindow* themeParent);
    ~CAssetDependencyBrowserWindow() override;

    // Chooses the library at listIndex of the registry and its item, and
    // runs the searches.
    void SetAsset(uint32_t listIndex, uint32_t item);
    // The same by the library; nothing for a library that is not registered.
    void ShowAsset(CVirtualArray* list, uint32_t item);

    CJHeader* GetReferencedByHeader() const { return m_pReferencedByHeader; }
    CJListBox* GetReferencedByList() const { return m_pReferencedBy; }
    CJHeader* GetRefersToHeader() const { return m_pRefersToHeader; }
    CJListBox* GetRefersToList() const { return m_pRefersTo; }
    CJComboBox* GetListChooser() const { return m_pListChooser; }
    CJListBox* GetItemList() const { return m_pItemList; }
    CJButton* GetEditButton() const { return m_pEditButton; }
    // The library shown in the item list; null without one.
    CVirtualArray* GetList() const { return m_pList; }
    CAssetDependencyFinder& GetReverseFinder() { return m_ReverseFinder; }
    CAssetForwardDependencyFinder& GetForwardFinder() { return m_ForwardFinder; }

    // --- CJWindow ---------------------------------------------------------------------------
    bool OnKeyDown(uint32_t key) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;
    void SetRect(const CRect& rect) override;
    // With the layout, the upper header's column widths.
    void SaveLayout(const char* section, bool withSize) override;

private:
    CJHeader* MakeHeader();
    // The item list shows the chosen library; no item is chosen and the
    // results are emptied.
    void ShowSelectedList();
    void RunSearch();
    void ClearResults();
    // The chosen item's object editor, when the library holds objects.
    void EditSelected();
    void ShowFoundAsset(const CAssetDependencyResults& results, const CJListBox& list);
    void LayOutButtonRow();

    CJHeader* m_pReferencedByHeader = nullptr;
    CJListBox* m_pReferencedBy = nullptr;
    CJHeader* m_pRefersToHeader = nullptr;
    CJListBox* m_pRefersTo = nullptr;
    CJComboBox* m_pListChooser = nullptr;
    CJListBox* m_pItemList = nullptr;
    CJButton* m_pEditButton = nullptr;
    // The window's height below the "refers to" list, kept when it is sized.
    int32_t m_ResultsBottomDistance = 0;
    // From the top of "Edit" to the window's bottom.
    int32_t m_ButtonDistance = 0;
    bool m_bConstructed = false;
    CVirtualArray* m_pList = nullptr;
    CAssetDependencyFinder m_ReverseFinder;
    CAssetForwardDependencyFinder m_ForwardFinder;
};

// The window on item of the registry's library at listIndex, in front of
// the editors' root window with from's theme; null without a root.
CAssetDependencyBrowserWindow* OpenAssetDependencyBrowser(CJWindow* from, uint32_t listIndex, uint32_t item);
