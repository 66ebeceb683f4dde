// CGameEditorWindow: the screen-wide window in which the editors of the
// running game live, titled "Editor", in the classic look and the editors'
// font "Arcade Main". It holds the tool palette and the browsers opened
// from it, and lends its look to the object editors (which are the root
// window's children and outlive it). Escape or F6 closes it, with
// everything inside.
//
// One is open at a time. The game's F6 key is meant to reach
// ToggleGameEditorWindow through the game's hook; while the window is open,
// IsGameEditorOpen (StandAloneFrame.h) answers true for the lower layers.
#pragma once

#include <cstdint>

#include "ui/windows/JWindow.h"

class CEditorToolPalette;
class CFont;

class CGameEditorWindow : public CJWindow {
public:
    static constexpr const char* kTitle = "Editor";
    static constexpr const char* kFontName = "Arcade Main";
    static constexpr int32_t kSize = 9999;

    // Over root (the theme parent); open editors through OpenGameEditorWindow.
    explicit CGameEditorWindow(CJWindow* root);
    ~CGameEditorWindow() override;

    CEditorToolPalette* GetToolPalette() const { return m_pToolPalette; }

    // Escape and F6 close the window before any child sees them.
    bool OnKeyDown(uint32_t key) override;
    // The window counts as closed at once, even while its deletion waits
    // for the dispatch to end.
    void Close() override;

private:
    CEditorToolPalette* m_pToolPalette = nullptr;
};

// Opens the game editor window over the editors' root window, active and in
// front; nothing when one is open or there is no root. A font library
// without "Arcade Main" is a fatal data error.
void OpenGameEditorWindow();
// Closes the open game editor window, if any.
void CloseGameEditorWindow();
// What the game's F6 key does: opens the window, or closes the open one.
void ToggleGameEditorWindow();
// The open game editor window, or null.
CGameEditorWindow* GetGameEditorWindow();
// The font of the font library with that name, loaded on first use; a name
// the library lacks ends the program with the fatal not-found report.
CFont* GetFontByName(const char* name);
// Answers IsGameEditorOpen from the window's presence. Installed when the
// program starts; tests that replaced the query install it again.
void InstallGameEditorQuery();
