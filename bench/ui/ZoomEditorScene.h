// The zoom-editor scene of the frame benchmark, 640 x 480: a multi-line edit
// box holding a 2,000-character text (words in paragraphs of about 500) has
// opened its "Text Editor", whose 600-pixel, 25-line editor wraps the whole
// text again on every draw.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/text/String.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/edit/TextEditZoomWindow.h"
#include "ui/windows/JWindow.h"

#include "ClassicLookImages.h"

namespace ui_bench {

class ZoomEditorScene {
public:
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 480;
    static constexpr uint32_t kTextLength = 2000;

    // Words of varied length in a fixed pseudo-random order, a line feed
    // every 500 characters, exactly kTextLength characters.
    static std::string MakeText()
    {
        static const char* const kWords[] = { "the", "frame", "window", "of", "a", "level", "editor", "keeps",
            "its", "tool", "palettes", "docked", "beside", "scrolled", "panes", "and", "lists" };
        std::string text;
        uint32_t seed = 2026;
        size_t nextBreak = 500;
        while (text.size() < kTextLength) {
            seed = seed * 1103515245u + 12345u;
            text += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
            const bool paragraphEnds = text.size() >= nextBreak;
            if (paragraphEnds)
                nextBreak += 500;
            text += paragraphEnds ? '\n' : ' ';
        }
        text.resize(kTextLength);
        return text;
    }

    // Adds the edit box to root (kWidth x kHeight) and opens its zoom editor
    // there, as F2 does; the editor opens with the whole text selected.
    void Build(CJWindow* root)
    {
        m_Images.Install();
        auto* edit = new CJEdit(root, CJString(MakeText().c_str()));
        edit->SetAcceptsReturn(true);
        edit->SetSelectOnFocus(false);
        edit->SetWidth(200);
        edit->SetLineCount(3);
        edit->SetRect({ 8, 8, 208, 8 + edit->GetHeight() });
        root->AddChild(edit, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        root->ActivateChild(edit);
        edit->OpenZoomEditor();
        m_pZoomWindow = static_cast<CTextEditZoomWindow*>(root->GetFirstChild());
    }

    CTextEditZoomWindow* GetZoomWindow() const { return m_pZoomWindow; }

private:
    ClassicLookImages m_Images;
    CTextEditZoomWindow* m_pZoomWindow = nullptr;
};

} // namespace ui_bench
