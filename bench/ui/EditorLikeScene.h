// The editor-like scene of the frame benchmark, 800 x 600 in the classic
// look: a menu bar across the top (its pull-down menus closed), an "Assets"
// frame window with a column header over a tree list of asset files showing
// 30 rows (folders expanded, a row selected, the scroll bar beside them), and
// a "Properties" frame window with a multi-line edit box holding the focus
// (its caret inside the text) and a row of buttons below it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "ui/controls/Button.h"
#include "ui/controls/Header.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitState.h"

#include "ClassicLookImages.h"

namespace ui_bench {

// Asset names with a size and a kind field ("Art/Ships/Ship 007.tga\t12 kb\tImage").
class AssetArray : public CVirtualArray {
public:
    // Builds 140 records, 20 for each of the seven folders, since i % 7 picks the folder and its
    // kind from two arrays that must stay in step. The slashes give the tree its folders and the
    // tabs split the header's columns.
    AssetArray()
    {
        static const char* const kFolders[] = { "Art/Ships", "Art/Rocks", "Art/Interface", "Sound/Effects",
            "Sound/Music", "Levels", "Scripts" };
        static const char* const kKinds[] = { "Image", "Image", "Image", "Sound", "Sound", "Level", "Script" };
        uint32_t seed = 35;
        for (uint32_t i = 0; i < 140; ++i) {
            // A fixed seed and unsigned wrap-around give the same sizes on every run, which keeps
            // the scene comparable. The upper 16 bits are reduced to 1 to 900: the first step
            // yields 4263307552, whose upper half is 65052, so asset 000 gets 252 + 1 = 253 kb.
            seed = seed * 1103515245u + 12345u;
            const uint32_t folder = i % 7;
            char name[96];
            std::snprintf(name, sizeof name, "%s/Asset %03u.dat\t%u kb\t%s", kFolders[folder], i,
                (seed >> 16) % 900 + 1, kKinds[folder]);
            m_Names.emplace_back(name);
        }
    }
    // The pointer refers to text inside m_Names. It stays valid for the array's life because the
    // names are filled in the constructor and not changed afterwards. An index at or past the
    // count gives null.
    const char* GetItemName(uint32_t index) const override
    {
        return index < m_Names.size() ? m_Names[index].c_str() : nullptr;
    }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        out = GetItemName(index);
        return out;
    }
    int32_t Find(const CJString& name, int32_t hint) const override { return Find(name.GetCString(), hint); }
    // Scans from the start and ignores the hint, so the first match wins and -1 means none. The
    // text compared is the whole record, with its size and kind fields, not just the path.
    int32_t Find(const char* name, int32_t) const override
    {
        for (size_t i = 0; i < m_Names.size(); ++i)
            if (CJString(m_Names[i].c_str()).CompareNoCaseChars(name) == 0)
                return int32_t(i);
        return -1;
    }
    uint32_t GetCount() const override { return uint32_t(m_Names.size()); }

private:
    std::vector<std::string> m_Names;
};

class EditorLikeScene {
public:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;
    static constexpr uint32_t kVisibleRows = 30;

    // Adds the windows to root (kWidth x kHeight) and the list icons to the
    // global frame list, which the toolkit's icon frames must be; the scene
    // must outlive the root.
    void Build(CJWindow* root)
    {
        // The look's images and the icons go in before any control is made. The menu bar follows,
        // because its height sets the top of both windows.
        m_Images.Install();
        AddListIcons();
        const int32_t barBottom = AddMenuBar(root);
        // The columns span x 8 to 420 and 428 to 792, leaving 8 pixels between the windows and at
        // the screen's sides. The bottoms given here are provisional: each method sets its
        // window's height again once its contents are placed.
        AddAssetsWindow(root, { 8, barBottom + 8, 420, kHeight - 8 });
        AddPropertiesWindow(root, { 428, barBottom + 8, kWidth - 8, kHeight - 8 });
    }

    CJListBox* GetList() const { return m_pList; }
    CJEdit* GetEdit() const { return m_pEdit; }

private:
    static void AddListIcons()
    {
        // This is global toolkit state, so it stays pointed at the frame list after the scene is
        // built.
        GetToolkitState().m_pIconFrames = &GetFrameList();
        const CColor colors[3] = { { 250, 200, 40, 255 }, { 180, 120, 20, 255 }, { 120, 220, 120, 255 } };
        const char* const names[3] = { "Folder Open Icon", "Folder Closed Icon", "File Icon" };
        for (int i = 0; i < 3; ++i) {
            auto* icon = new CStandAloneFrame();
            icon->Create(8, 8, 32);
            icon->FillWithColor(colors[i]);
            GetFrameList().AddEntry(icon, names[i]);
        }
    }

    static void AddItem(CJMenu* menu, const char* title)
    {
        menu->AddItem(new CJTextMenuItem(menu, title, nullptr));
    }

    // Each bar item holds a closed pull-down menu, as an editor's do.
    static int32_t AddMenuBar(CJWindow* root)
    {
        auto* bar = new CJMenuBar(root);
        for (const char* title : { "File", "Edit", "View", "Level", "Tools", "Window", "Help" }) {
            auto* item = new CJTextMenuItem(bar, title, nullptr);
            bar->AddItem(item);
            auto* menu = new CJPullDownMenu(bar);
            AddItem(menu, "New");
            AddItem(menu, "Open...");
            menu->AddSeparator();
            AddItem(menu, "Close");
            item->SetPopUpMenu(menu, true);
        }
        // The height is read after the items are added, and the bar is then stretched over the
        // full width. As its top is 0, the height returned below is also the y of its bottom edge.
        bar->SetRect({ 0, 0, kWidth, bar->GetHeight() });
        root->AddChild(bar, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        return bar->GetHeight();
    }

    // Shared start of both windows. The position comes from SetRect, so the child is added without
    // a placement rule; the caller then fills the window and corrects its height.
    static CJFrameWindow* AddFrameWindow(CJWindow* root, const char* title, const CRect& rect)
    {
        auto* window = new CJFrameWindow(root, title);
        window->SetRect(rect);
        root->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        window->AddCloseButton();
        window->AddResizeGrip();
        return window;
    }

    void AddAssetsWindow(CJWindow* root, const CRect& rect)
    {
        CJFrameWindow* window = AddFrameWindow(root, "Assets", rect);
        const int32_t left = 6;
        const int32_t top = window->GetClientTop() + 4;
        // The window is 412 wide, so a margin of 6 on both sides leaves 400 for the header and the
        // list, in the window's own coordinates.
        const int32_t width = rect.GetWidth() - 2 * left;

        auto* header = new CJHeader(root);
        header->SetRect({ left, top, left + width, top + header->GetHeight() });
        // The order of the columns must match the tab-separated fields of AssetArray: path, size,
        // kind. Their widths add up to 370 of the 400 pixels.
        header->AddColumn(CJString("Name"), 220, nullptr, 0, 1);
        header->AddColumn(CJString("Size"), 70, nullptr, 2, 0);
        header->AddColumn(CJString("Kind"), 80, nullptr, 0, 1);
        window->AddChild(header, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

        m_pList = new CJListBox(root, &m_Tree, nullptr, CJListBox::kWidthOfWidestItem, 1);
        m_pList->AttachHeader(header);
        // Expanding shows the files below their folders, far more than 30 rows, so the list has
        // something to scroll.
        m_pList->ExpandAll();
        m_pList->SetVisibleRows(kVisibleRows);
        const int32_t listTop = header->GetRect().bottom;
        // SetVisibleRows must come first, since the height it leads to is read back here to place
        // the bottom edge directly below the header.
        m_pList->SetRect({ left, listTop, left + width, listTop + m_pList->GetHeight() });
        window->AddChild(m_pList, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        m_pList->SelectIndex(6, true);
        // Fits the window to the list, with the side margin of 6 reused below it, in place of the
        // provisional height.
        window->SetHeight(m_pList->GetRect().bottom + left);
    }

    void AddPropertiesWindow(CJWindow* root, const CRect& rect)
    {
        CJFrameWindow* window = AddFrameWindow(root, "Properties", rect);
        const int32_t left = 6;
        const int32_t top = window->GetClientTop() + 4;
        m_pEdit = new CJEdit(root, CJString("Asset 006.dat: a ship's hull, drawn in three layers. "
                                            "The engine glow is a separate sequence."));
        // Keeps the activation further down from selecting the text, as the scene wants a bare
        // caret.
        m_pEdit->SetSelectOnFocus(false);
        m_pEdit->SetLineCount(8);
        // The height is taken after SetLineCount, so the box is eight lines tall. It runs from x 6
        // to 358 in a window 364 wide.
        m_pEdit->SetRect({ left, top, rect.GetWidth() - left, top + m_pEdit->GetHeight() });
        window->AddChild(m_pEdit, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

        int32_t x = left;
        const int32_t y = m_pEdit->GetRect().bottom + 8;
        int32_t bottom = y;
        for (const char* title : { "Apply", "Revert", "Import...", "Export...", "Help" }) {
            auto* button = new CJButton(root, title, nullptr);
            button->MoveTo(x, y);
            window->AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
            // Buttons keep their own widths, so each one starts 6 pixels after the end of the one
            // before it.
            x += button->GetWidth() + 6;
            bottom = button->GetRect().bottom;
        }
        // The last button's bottom edge decides the height, with 12 pixels left below it.
        window->SetHeight(bottom + 2 * left);
        // Focus is passed down from the root to the window and then to the edit box. The caret is
        // set last, at 40 of the text's 92 characters, inside the word "three".
        root->ActivateChild(window);
        window->ActivateChild(m_pEdit);
        // Typing in the middle of the text: a caret, no selection.
        m_pEdit->SetCaret(40, CJEdit::kCaretCollapse);
    }

    ClassicLookImages m_Images;
    AssetArray m_Assets;
    // Holds the address of m_Assets, so it must stay declared after it: members are built in this
    // order and destroyed in reverse.
    CDirectoryTree m_Tree { &m_Assets };
    // Both pointers are null until Build runs and refer to controls placed in the window tree, so
    // they are of no use once that tree is gone.
    CJListBox* m_pList = nullptr;
    CJEdit* m_pEdit = nullptr;
};

} // namespace ui_bench
