// CEditorToolPalette: the game editor window's tool palette, with "&List"
// (the list browser) and "&Browse" (the image browser over the sequence
// library). The browsers open inside the game editor window and close with
// it. Its place and visibility are kept in the settings section
// "CEditorToolPalette".
#pragma once

#include <cstdint>

#include "ui/windows/ToolPalette.h"

class CJButton;

class CEditorToolPalette : public CJToolPalette {
public:
    static constexpr const char* kLayoutSection = "CEditorToolPalette";
    static constexpr int32_t kLeft = 550;
    static constexpr int32_t kTop = 100;
    static constexpr const char* kImageBrowserTitle = "Image Browser";

    // parent: the game editor window, whose look it takes.
    explicit CEditorToolPalette(CJWindow* parent);

    CJButton* GetListButton() const { return m_pListButton; }
    CJButton* GetBrowseButton() const { return m_pBrowseButton; }

    void OnCommand(CJWindow* sender, uint32_t code) override;

private:
    // Adds window to the game editor window, keeping its own place.
    void OpenInEditorWindow(CJWindow* window);

    CJButton* m_pListButton = nullptr;
    CJButton* m_pBrowseButton = nullptr;
};
