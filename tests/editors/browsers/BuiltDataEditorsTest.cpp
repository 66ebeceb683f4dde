// The dependency browser's search and the image browser's live previews
// over the data folder the build makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editors/browsers/AssetDependencyFinder.h"
#include "editors/browsers/ImageBrowser.h"
#include "editors/browsers/ImageBrowserCell.h"
#include "editors/browsers/ImageBrowserScene.h"
#include "editors/browsers/SkinThemeBrowserItem.h"
#include "editors/support/BuiltEditorData.h"
#include "foundation/lists/FileListList.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "overlays/base/FrameOverlayBrowserItem.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "support/GoldenImage.h"
#include "ui/windows/FrameWindow.h"

namespace {

using editors_test::BrowserHost;

// Walks the tree depth first with its own stack, comparing each node's full path. The root is
// popped first, so "" matches at once. Without a match the test is marked failed but goes on, and
// the root is returned so that the caller still has a usable handle.
CVirtualTree::Handle FindFolder(CVirtualTree& tree, const char* path)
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

// Falls back to FindByFileNameChars only when Find gives a negative index. Check the result before
// using it as an unsigned index.
int32_t FindByName(CVirtualArray& list, const char* name)
{
    const int32_t index = list.Find(name, -1);
    return index >= 0 ? index : list.FindByFileNameChars(name);
}

class BuiltDataDependencies : public editors_test::BuiltEditorDataTest {};

TEST_F(BuiltDataDependencies, TheLoadingSpinnerIsUsedByTheLoadingFeedbackOptions)
{
    CSequenceList& sequences = GetSequenceList();
    const int32_t spinner = FindByName(sequences, "Loading Spinner");
    // Has to stop the test here: the cast below would turn -1 into 4294967295.
    ASSERT_GE(spinner, 0);
    CAssetDependencyFinder finder;
    finder.Find(&sequences, uint32_t(spinner));
    bool found = false;
    CJString row;
    for (uint32_t i = 0; i < finder.GetRows().GetCount(); ++i) {
        const std::string text = finder.GetRows().GetItemNameString(row, i).GetCString();
        // A row is tab-separated text. rfind with position 0 can match only at the start, so this
        // is a prefix test that leaves whatever follows the property's name unchecked.
        found |= text.rfind("General Objects\tLoading Feedback Display Options\tSequence To Use\t", 0) == 0;
    }
    EXPECT_TRUE(found);
}

// Two browsers side by side, as the image browser window shows a library:
// the skin themes on the left, the screen layouts on the right.
class BuiltDataPreviews : public editors_test::BuiltEditorDataTest {
protected:
    // Puts a browser that fills its host at rect, shows one folder of the list in it and loads the
    // cells still pending. The list must already be in the global registry, because the item
    // factory comes from its entry there; without an entry the test fails but continues with a
    // null factory.
    CImageBrowser* ShowLibrary(CVirtualArray& list, const char* folder, const CRect& rect)
    {
        const CFileListListItem* entry = CFileListList::GetGlobal().FindItemByList(&list);
        EXPECT_NE(entry, nullptr);
        auto* host = new BrowserHost();
        Place(host, rect);
        auto* browser = new CImageBrowser(host);
        browser->SetRect({ 0, 0, rect.GetWidth(), rect.GetHeight() });
        host->AddChild(browser, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        host->m_pBrowser = browser;
        // The factory the library named when it registered.
        host->m_Factory = entry ? reinterpret_cast<BrowserItemFactory>(entry->m_Tag) : nullptr;
        browser->SetSource(&list);
        host->ShowFolder(FindFolder(*list.GetTree(), folder));
        browser->SetAutoLoad(false);
        // Loading by hand means the callers can collect the bridges as soon as this returns,
        // without waiting for frames to load them.
        for (uint32_t i = 0; i < browser->GetCellCount(); ++i)
            if (browser->GetCell(i).m_bPending)
                browser->LoadItem(i);
        return browser;
    }
    // Collects the bridges of type T in cell order. The cast gives null for another kind of
    // bridge, such as a folder's, and for a missing one, so those cells are skipped. The pointers
    // are borrowed from the browser's cells.
    template <class T> static std::vector<T*> Bridges(const CImageBrowser& browser)
    {
        std::vector<T*> bridges;
        for (uint32_t i = 0; i < browser.GetCellCount(); ++i)
            if (auto* bridge = dynamic_cast<T*>(browser.GetCell(i).GetBridge()))
                bridges.push_back(bridge);
        return bridges;
    }
};

// Goes from structure to pixels to timing: the windows and screens behind the previews, then the
// golden picture, then the rebuild counts. The golden comparison has to come before the later
// frames, which rebuild the previews.
TEST_F(BuiltDataPreviews, SkinThemesAreLiveWindowsAndLayoutsTheirScreensInEditingMode)
{
    CSkinThemeList& themes = CSkinThemeList::GetInstance();
    CFrameOverlayOptionsList& layouts = GetFrameOverlayOptionsList();
    CImageBrowser* themeBrowser = ShowLibrary(themes, "", { 0, 0, 400, 600 });
    CImageBrowser* layoutBrowser = ShowLibrary(layouts, "Overlays", { 400, 0, 800, 600 });
    // Taken once both hosts are on the screen, so that any difference after the frame comes from
    // the previews and not from the setup.
    std::vector<const CJWindow*> before;
    for (const CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
        before.push_back(child);
    RunFrame();

    // A window titled "Window" in each theme, four controls in it, the
    // picture 50 pixels larger all round.
    const std::vector<CSkinThemeBrowserItem*> previews = Bridges<CSkinThemeBrowserItem>(*themeBrowser);
    // One preview for each theme; a fatal check, as the rest of the test would otherwise pass over
    // missing themes unnoticed.
    ASSERT_EQ(previews.size(), themes.GetCount());
    for (CSkinThemeBrowserItem* preview : previews) {
        CJFrameWindow* window = preview->GetPreviewWindow();
        SCOPED_TRACE(themes.GetItemName(preview->GetHandle()));
        EXPECT_STREQ(window->GetTitleText(), "Window");
        EXPECT_EQ(window->GetTheme(), themes.GetAt(preview->GetHandle()));
        std::vector<std::string> controls;
        for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
            controls.push_back(child->GetTitleText());
        // Only presence is checked: the order of the controls and any further ones don't matter.
        for (const char* control : { "Button", "Check Box", "Static Text", "Text Edit" })
            EXPECT_NE(std::find(controls.begin(), controls.end(), control), controls.end()) << control;
        CRect rect;
        preview->GetRect(rect);
        // The rectangle is relative to the window's corner, so a window 200 high gives a bottom of
        // 250.
        EXPECT_EQ(rect.left, -50);
        EXPECT_EQ(rect.bottom, window->GetHeight() + 50);
        // The preview window has no parent, and the list of screen children compared below
        // confirms that none was added or reordered.
        EXPECT_EQ(window->GetParent(), nullptr);
    }
    std::vector<const CJWindow*> after;
    for (const CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
        after.push_back(child);
    EXPECT_EQ(after, before);

    // Each layout on the frame of its name, its overlays' editing guides
    // drawn over it.
    const std::vector<CFrameOverlayBrowserItem*> screens = Bridges<CFrameOverlayBrowserItem>(*layoutBrowser);
    ASSERT_EQ(screens.size(), 2u);
    CFrameList& frames = GetFrameList();
    for (CFrameOverlayBrowserItem* screen : screens) {
        CJString name;
        layouts.GetTree()->GetName(name, screen->GetHandle());
        SCOPED_TRACE(name.GetCString());
        // The expected background is looked up by the layout's name in the tree, with the same
        // fallback as any other name here.
        EXPECT_EQ(screen->GetBackgroundIndex(), FindByName(frames, name.GetCString()));
        CFrame* background = frames.GetAt(uint32_t(screen->GetBackgroundIndex()));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(screen->GetPreview()->GetWidth(), background->GetWidth());
        // Rebuilds the same screen without editing mode, at the background's size and the current
        // bit depth, as the reference for the pixel comparison.
        CFrame plain;
        plain.Create(background->GetWidth(), background->GetHeight(), GetFrameBitDepth());
        CRect rect;
        background->GetRect(rect);
        // A frame's rectangle need not start at 0,0. Blitting at the negated corner moves it
        // there: a left of -10 is drawn at x = 10.
        plain.BlitAt(background, -rect.left, -rect.top, &CBlitNormal::GetInstance());
        layouts.GetAt(screen->GetHandle())->DrawOnFrame(&plain, nullptr, false, nullptr);
        // One differing pixel is enough. The reference has the same background and overlays, so a
        // difference is put down to the guides.
        uint32_t differing = 0;
        for (int32_t y = 0; y < plain.GetHeight(); ++y)
            for (int32_t x = 0; x < plain.GetWidth(); ++x)
                differing += plain.GetPixel(x, y) != screen->GetPreview()->GetPixel(x, y) ? 1 : 0;
        EXPECT_GT(differing, 0u) << "no editing guides";
    }
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "editors/previews"));

    // A frame of 0.6 s builds each theme's window once; one of 0.5 s each
    // layout once, and both countdowns start again from the full period.
    std::vector<uint32_t> themeBuilds, screenBuilds;
    // The counts are compared with these starting values, as the earlier frame may already have
    // built the previews.
    for (CSkinThemeBrowserItem* preview : previews)
        themeBuilds.push_back(preview->GetBuildCount());
    for (CFrameOverlayBrowserItem* screen : screens)
        screenBuilds.push_back(screen->GetBuildCount());
    // One frame updates both browsers, so the themes and the layouts are both due in it.
    RunFrame(0.6f);
    for (size_t i = 0; i < previews.size(); ++i) {
        EXPECT_EQ(previews[i]->GetBuildCount(), themeBuilds[i] + 1);
        // The countdown is back at exactly the full period: time beyond the due moment is not
        // carried into the next one.
        EXPECT_EQ(previews[i]->GetCountdown(), CSkinThemeBrowserItem::kRebuildPeriod);
    }
    for (size_t i = 0; i < screens.size(); ++i)
        EXPECT_EQ(screens[i]->GetBuildCount(), screenBuilds[i] + 1);
    // Calls Update directly, so exactly 0.5 s passes for the layouts and the themes are left
    // alone. The frame before reset the countdown, so this also shows that a step as long as the
    // whole period is enough for a rebuild.
    for (CFrameOverlayBrowserItem* screen : screens) {
        const uint32_t built = screen->GetBuildCount();
        screen->Update(0.5f);
        EXPECT_EQ(screen->GetBuildCount(), built + 1);
        EXPECT_EQ(screen->GetCountdown(), CFrameOverlayBrowserItem::kRebuildPeriod);
    }
}

} // namespace
