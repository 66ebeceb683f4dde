// The image-browser-window scene of the frame benchmark, 800 x 600: the
// window filling the root over the built data's sequence library, its
// folder list beside the pictures, every sequence below the root shown (as
// Alt shows them), all loaded and animating: a stand-in host advances the
// window by a 30th of a second before every draw. The library is the data
// folder the build makes; it is read once per process.
#pragma once

#include <cstdint>

#include "editors/browsers/ImageBrowserFrameWindow.h"
#include "foundation/files/FileNames.h"
#include "foundation/lists/FileListList.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceBrowserItem.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/fonts/FontList.h"

#include "ClassicLookImages.h"

namespace ui_bench {

// Moves the pictures on a frame before each draw, as the game's loop does.
class AnimatingHost : public CJWindow {
public:
    AnimatingHost()
        : CJWindow(nullptr, "Image Browser Window Host")
    {
    }
    void Draw(CFrameInterface* frame) override
    {
        if (m_pWindow)
            m_pWindow->Update(1.0f / 30.0f);
        CJWindow::Draw(frame);
    }
    CJWindow* m_pWindow = nullptr;
};

class ImageBrowserWindowScene {
public:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;

    ImageBrowserWindowScene()
    {
        SetDataFolder(DROVA_BUILT_DATA_DIR);
        CSequenceList& sequences = GetSequenceList();
        if (!CFileListList::GetGlobal().FindItemByList(&sequences))
            InitialiseSequenceList();
    }

    void Build(CJWindow* root)
    {
        m_Images.Install();
        // The folder pictures of the root's folder cells, shown first.
        GetFrameList().Initialise(nullptr, "Resources", 0);
        // Labels in the window font.
        GetFontList().RemoveAll();
        auto* host = new AnimatingHost();
        host->SetRect({ 0, 0, kWidth, kHeight });
        root->AddChild(host, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        auto* window = new CImageBrowserFrameWindow(host, "Image Browser",
            CImageBrowserFrameWindow::kWithoutListChooser, nullptr, nullptr, &GetSequenceList());
        window->SetRect({ 0, 0, kWidth, kHeight });
        host->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        host->m_pWindow = window;
        CImageBrowser* browser = window->GetBrowser();
        CVirtualTree* tree = window->GetTree();
        browser->ClearItems();
        browser->AddLeafItems(window->GetFactory(), tree, tree->GetRoot(), true);
        window->LoadAll();
        browser->LayoutCells();
    }

private:
    ClassicLookImages m_Images;
};

} // namespace ui_bench
