// The toolkit's process-wide state: the values every window shares (default
// font, title line gap, focus-visible switch, settings file, skin images,
// bevel colours) and the deferred deletion of windows closed while a
// dispatch is running. Main thread only. Tests reset it in their fixtures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/ColorTable.h"

class CFont;
class CToolkitDispatchScope;
class CFrame;
class CFrameList;
class CJWindow;
class CSkinTheme;
class CSkinThemeList;

struct ToolkitState {
    ToolkitState();

    CFont* m_pDefaultFont = nullptr;
    // -1 until the first window sets it from its font.
    int32_t m_TitleLineGap = -1;
    // Focus frames are drawn only while keyboard navigation moved the focus.
    bool m_bFocusVisible = false;
    // The button set of the previous frame, shared by all screen windows.
    uint32_t m_PreviousButtons = 0;
    CJWindow* m_pMainScreenWindow = nullptr;
    bool m_bInsertMode = true;
    bool m_bListBoxInDoubleClick = false;
    bool m_bLabelAutoShortcutBusy = false;
    // Empty: layouts are neither loaded nor saved.
    std::string m_SettingsFile;
    CFrameList* m_pIconFrames = nullptr;
    CFrameList* m_pSkinImageFrames = nullptr;
    // Where CThemeSpecifier looks its themes up.
    CSkinThemeList* m_pSkinThemes = nullptr;
    // The theme of windows built without a themed parent; null: the classic theme.
    CSkinTheme* m_pDefaultTheme = nullptr;
    uint32_t m_UnusedValues[3] = {};

    // Loaded once by the first window built.
    bool m_bSharedImagesLoaded = false;
    CFrame* m_pWindowTexture = nullptr;
    CFrame* m_pWindowTitleTile = nullptr;
    CFrame* m_pInactiveWindowTexture = nullptr;
    CFrame* m_pInactiveWindowTitleTile = nullptr;
    // Bevel blends: white alpha 24 and 48, black alpha 128 and 160.
    CColor m_BevelLight;
    CColor m_BevelLightStrong;
    CColor m_BevelDark;
    CColor m_BevelDarkStrong;
    // 8-bit screens: lightness remaps at brightness 40, 80, 200 and 245.
    CColorTable m_BevelRemap40;
    CColorTable m_BevelRemap80;
    CColorTable m_BevelRemap200;
    CColorTable m_BevelRemap245;

    // Deferred deletion: windows closed while a dispatch runs are unlinked at
    // once and deleted (or their blocks released) when the outermost
    // dispatch returns.
    uint32_t m_DispatchDepth = 0;
    CToolkitDispatchScope* m_pInnermostScope = nullptr;
    std::vector<CJWindow*> m_ClosedWindows;
    struct PendingBlock {
        void* m_pBlock;
        std::size_t m_Size;
    };
    std::vector<PendingBlock> m_PendingBlocks;
};

ToolkitState& GetToolkitState();
// Back to the start-up values; pending deletions are carried out first.
void ResetToolkitState();

// Held by every toolkit entry point that calls into window handlers. A
// window's own dispatch names it, so that the dispatch can see whether a
// handler it called closed or deleted that window, and stop touching it.
class CToolkitDispatchScope {
public:
    explicit CToolkitDispatchScope(const CJWindow* window = nullptr);
    ~CToolkitDispatchScope();
    CToolkitDispatchScope(const CToolkitDispatchScope&) = delete;
    CToolkitDispatchScope& operator=(const CToolkitDispatchScope&) = delete;

    bool IsWindowGone() const { return m_bWindowGone; }
    // The window a loop will visit next, watched the same way.
    void WatchNext(const CJWindow* next)
    {
        m_pNext = next;
        m_bNextGone = false;
    }
    bool IsNextGone() const { return m_bNextGone; }

private:
    friend void MarkWindowGoneInDispatches(const CJWindow* window);
    const CJWindow* m_pWindow;
    const CJWindow* m_pNext = nullptr;
    bool m_bWindowGone = false;
    bool m_bNextGone = false;
    CToolkitDispatchScope* m_pOuter;
};

// Run when a window is closed or destroyed.
void MarkWindowGoneInDispatches(const CJWindow* window);

bool IsToolkitDispatchRunning();
// Deletes what was closed during the dispatch; run when the depth returns to 0.
void FlushClosedWindows();

void SetToolkitFrameLists(CFrameList* list, CFrameList* skinImages);
void SetToolkitSettingsFile(const char* fileName);
const std::string& GetToolkitSettingsFile();
void SetDefaultFont(CFont* font);
CFont* GetDefaultFont();
// Null restores the classic theme.
void SetDefaultSkinTheme(CSkinTheme* theme);
CSkinTheme* GetDefaultSkinTheme();
bool IsFocusVisible();
void SetFocusVisible(bool visible);
void StoreUnusedToolkitValues(uint32_t first, uint32_t second, uint32_t third);
