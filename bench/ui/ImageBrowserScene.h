// The image-browser scene of the frame benchmark, 800 x 600: a browser
// filling a stand-in for the image browser window, showing a folder of
// 2,000 frames of many sizes (16 to 64 pixels a side) with their names, the
// page scrolled to the middle and a cell selected there. The stand-in marks
// the browser's layout needed before every draw, so each frame lays the
// 2,000 cells out again (as after a change) and then draws them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "editors/browsers/ImageBrowser.h"
#include "editors/browsers/ImageBrowserCell.h"
#include "graphics/frames/FrameBrowserItem.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "ui/fonts/FontList.h"

#include "ClassicLookImages.h"

namespace ui_bench {

// The image browser window's place: it lays the browser out on every draw.
class RelayoutHost : public CJWindow {
public:
    RelayoutHost()
        : CJWindow(nullptr, "Image Browser Host")
    {
    }
    void Draw(CFrameInterface* frame) override
    {
        if (m_pBrowser)
            m_pBrowser->MarkLayoutNeeded();
        CJWindow::Draw(frame);
    }
    CImageBrowser* m_pBrowser = nullptr;
};

class ImageBrowserScene {
public:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;
    static constexpr uint32_t kCells = 2000;

    ImageBrowserScene()
        : m_Pictures(CStandAloneFrame::SGetClassInfo())
    {
        for (uint32_t i = 0; i < kCells; ++i) {
            auto* frame = new CStandAloneFrame();
            const int32_t width = int32_t(16 + (i * 37) % 49);
            const int32_t height = int32_t(16 + (i * 23) % 49);
            frame->Create(width, height, 32);
            frame->FillWithColor(CColor(60 + (i * 41) % 190, 60 + (i * 67) % 190, 60 + (i * 97) % 190, 255));
            char name[32];
            std::snprintf(name, sizeof name, "Frame %04u", i);
            m_Pictures.AddEntry(frame, name);
        }
    }

    void Build(CJWindow* root)
    {
        m_Images.Install();
        // The labels in the window font.
        GetFontList().RemoveAll();
        auto* host = new RelayoutHost();
        host->SetRect({ 0, 0, kWidth, kHeight });
        root->AddChild(host, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        auto* browser = new CImageBrowser(host);
        browser->SetRect({ 10, 10, kWidth - 10, kHeight - 10 });
        host->AddChild(browser, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        browser->EnableScrolling(true);
        host->m_pBrowser = browser;
        browser->SetSource(&m_Pictures);
        CVirtualTree* tree = m_Pictures.GetTree();
        browser->AddLeafItems(&MakeFrameBrowserItem, tree, tree->GetRoot(), false);
        browser->LayoutCells();
        browser->SetScrollY(browser->GetContentSize().y / 2);
        const CPoint middle { kWidth / 2, kHeight / 2 };
        browser->SelectAt(middle);
    }

private:
    CFrameList m_Pictures;
    ClassicLookImages m_Images;
};

} // namespace ui_bench
