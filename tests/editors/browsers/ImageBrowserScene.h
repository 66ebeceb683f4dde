// The image browser's test scene over the editors' temporary data folder: a
// plain parent window that stands in for the image browser window (it logs
// what the browser tells it and shows a changed tree and a new item the
// way that window does), the browser in it with scrolling on, the folder
// frames "Parent Folder" and "Large Folder" in the frame library, and an
// empty font library (labels and placeholders use the scene's font).
//
//   Pictures(): a library of in-memory frames "<folder>/<name>" whose
//   factory is the frame library's; Show(list, "Folder") shows a folder as
//   the image browser window does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editors/browsers/BrowserHooks.h"
#include "editors/browsers/ImageBrowser.h"
#include "editors/browsers/ImageBrowserCell.h"
#include "editors/support/EditorDataFolder.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/system/FrameworkServices.h"
#include "graphics/frames/FrameBrowserItem.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "ui/fonts/FontList.h"

namespace editors_test {

// The stand-in for the image browser window.
class BrowserHost : public CJWindow, public IImageBrowserHost {
public:
    BrowserHost()
        : CJWindow(nullptr, "Browser Host")
    {
    }
    void OnCommand(CJWindow* sender, uint32_t code) override
    {
        if (sender && sender == m_pBrowser)
            m_Notices.push_back(code);
        CJWindow::OnCommand(sender, code);
    }
    // The list's tree is shown again from its root.
    void ShowChangedTree(CImageBrowser* browser) override
    {
        m_Log.push_back("tree");
        CVirtualArray* list = browser->GetSource();
        browser->SetSource(list);
        ShowFolder(list->GetTree()->GetRoot());
    }
    // The item's folder, then the item selected.
    void ShowItem(CImageBrowser* browser, CVirtualTree::Handle handle) override
    {
        CVirtualTree* tree = browser->GetSource()->GetTree();
        CJString name;
        m_Log.push_back("item " + std::string(tree->GetName(name, handle).GetCString()));
        ShowFolder(tree->GetParent(handle));
        browser->SetSelection(browser->FindCellByHandle(handle));
    }
    void ShowFolder(CVirtualTree::Handle folder)
    {
        CVirtualTree* tree = m_pBrowser->GetSource()->GetTree();
        m_pBrowser->ClearItems();
        m_pBrowser->AddFolderItems(tree, folder);
        m_pBrowser->AddLeafItems(m_Factory, tree, folder, false);
        m_pBrowser->LayoutCells();
    }

    CImageBrowser* m_pBrowser = nullptr;
    BrowserItemFactory m_Factory = nullptr;
    std::vector<uint32_t> m_Notices;
    std::vector<std::string> m_Log;
};

// A game that grants every developer feature, or none.
class FeatureGame : public IRunningGame {
public:
    bool IsFeatureEnabled(const char*) override { return m_bFeaturesOn; }
    void ReportProgrammingError(const CJString&) override { }
    void ReportDataProblem(const CJString&) override { }
    bool m_bFeaturesOn = true;
};

class ImageBrowserTest : public EditorDataFolderTest {
protected:
    static constexpr CRect kHostRect { 20, 20, 620, 460 };

    void SetUp() override
    {
        EditorDataFolderTest::SetUp();
        InstallBrowserHooks();
        GetFontList().RemoveAll();
        m_SavedGame = GetRunningGame();
        SetRunningGame(&m_Game);
        GetFrameList().AddEntry(skins_test::SolidFrame(40, 30, CColor(200, 170, 60, 255)), "Parent Folder");
        GetFrameList().AddEntry(skins_test::SolidFrame(48, 36, CColor(230, 200, 80, 255)), "Large Folder");
        m_pHost = new BrowserHost();
        Place(m_pHost, kHostRect);
        m_pBrowser = new CImageBrowser(m_pHost);
        m_pBrowser->SetRect({ 0, 0, kHostRect.GetWidth(), kHostRect.GetHeight() });
        m_pHost->AddChild(m_pBrowser, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        m_pBrowser->EnableScrolling(true);
        m_pHost->ActivateChild(m_pBrowser);
        m_pHost->m_pBrowser = m_pBrowser;
    }
    void TearDown() override
    {
        // The screen deletes the host and the browser with it.
        EditorDataFolderTest::TearDown();
        m_pPictures.reset();
        SetRunningGame(m_SavedGame);
    }

    // The in-memory pictures: an entry per name, each a frame of the size
    // and colour given (hot spot at its top left); a width of 0 makes an
    // entry that is not loaded (and has no file).
    struct TestFrame {
        std::string m_Name;
        int32_t m_Width;
        int32_t m_Height;
        CColor m_Color;
    };
    CFrameList& Pictures(const std::vector<TestFrame>& pictures)
    {
        m_pPictures = std::make_unique<CFrameList>(CStandAloneFrame::SGetClassInfo());
        // Entries without objects first: adding an object builds the tree.
        for (const TestFrame& picture : pictures)
            if (picture.m_Width == 0)
                m_pPictures->AddFileEntry(picture.m_Name.c_str());
        for (const TestFrame& picture : pictures)
            if (picture.m_Width != 0)
                m_pPictures->AddEntry(skins_test::SolidFrame(picture.m_Width, picture.m_Height, picture.m_Color),
                    picture.m_Name.c_str());
        return *m_pPictures;
    }
    // The browser on list, showing the folder at path ("" the root) with
    // the folder cells and the items, laid out, and a frame drawn.
    void Show(CVirtualArray& list, const char* path, BrowserItemFactory factory)
    {
        m_pHost->m_Factory = factory;
        m_pBrowser->SetSource(&list);
        m_pHost->ShowFolder(FindFolder(*list.GetTree(), path));
        RunFrame();
    }
    static CVirtualTree::Handle FindFolder(CVirtualTree& tree, const char* path)
    {
        std::vector<CVirtualTree::Handle> pending { tree.GetRoot() };
        while (!pending.empty()) {
            const CVirtualTree::Handle node = pending.back();
            pending.pop_back();
            CJString nodePath;
            if (std::string(tree.GetPath(nodePath, node).GetCString()) == path)
                return node;
            for (uint32_t i = 0; i < tree.GetChildCount(node); ++i)
                pending.push_back(tree.GetChild(node, i));
        }
        ADD_FAILURE() << "no folder " << path;
        return tree.GetRoot();
    }
    // The screen point at the middle of a cell's rectangle.
    CPoint CellCentre(uint32_t index) const
    {
        const CRect& cell = m_pBrowser->GetCell(index).m_CellRect;
        const CRect& screen = m_pBrowser->GetScreenRect();
        return { screen.left + (cell.left + cell.right) / 2 - m_pBrowser->GetScrollX(),
            screen.top + (cell.top + cell.bottom) / 2 - m_pBrowser->GetScrollY() };
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (uint32_t i = 0; i < m_pBrowser->GetCellCount(); ++i)
            labels.push_back(m_pBrowser->GetCell(i).m_Label.GetCString());
        return labels;
    }

    FeatureGame m_Game;
    IRunningGame* m_SavedGame = nullptr;
    BrowserHost* m_pHost = nullptr;
    CImageBrowser* m_pBrowser = nullptr;
    std::unique_ptr<CFrameList> m_pPictures;
};

} // namespace editors_test
