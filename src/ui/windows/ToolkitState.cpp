/*
 * Holds the one ToolkitState object and the bookkeeping that lets windows be closed while handlers
 * run. Each CToolkitDispatchScope raises the depth and links itself into a chain of nested scopes,
 * which MarkWindowGoneInDispatches walks to tell running dispatches that a window has gone. When
 * the outermost scope ends, FlushClosedWindows deletes what has queued up. The other functions
 * mostly read or write single shared values.
 */
#include "ui/windows/ToolkitState.h"

#include "foundation/memory/PooledClassBase.h"
#include "ui/skins/ClassicTheme.h"
#include "ui/windows/JWindow.h"

ToolkitState::ToolkitState()
{
    m_BevelLight.InitRGBA(255, 255, 255, 24);
    m_BevelLightStrong.InitRGBA(255, 255, 255, 48);
    m_BevelDark.InitRGBA(0, 0, 0, 128);
    m_BevelDarkStrong.InitRGBA(0, 0, 0, 160);
}

ToolkitState& GetToolkitState()
{
    static ToolkitState s_State;
    return s_State;
}

void ResetToolkitState()
{
    // Must come first, as destroying the state frees only the lists, not the windows and blocks
    // they point to. No dispatch scope may be alive here: its destructor would count the fresh
    // depth of 0 down past zero.
    FlushClosedWindows();
    ToolkitState& state = GetToolkitState();
    state.~ToolkitState();
    new (&state) ToolkitState();
}

CToolkitDispatchScope::CToolkitDispatchScope(const CJWindow* window)
    : m_pWindow(window)
{
    ToolkitState& state = GetToolkitState();
    ++state.m_DispatchDepth;
    m_pOuter = state.m_pInnermostScope;
    state.m_pInnermostScope = this;
}

CToolkitDispatchScope::~CToolkitDispatchScope()
{
    ToolkitState& state = GetToolkitState();
    // Unlinked before the flush, so that deletions there no longer reach this scope. Scopes must
    // end in reverse order of their construction for the chain to stay right.
    state.m_pInnermostScope = m_pOuter;
    if (--state.m_DispatchDepth == 0)
        FlushClosedWindows();
}

void MarkWindowGoneInDispatches(const CJWindow* window)
{
    // Walks the whole chain, because nested dispatches can name or watch the same window.
    for (CToolkitDispatchScope* scope = GetToolkitState().m_pInnermostScope; scope; scope = scope->m_pOuter)
    {
        if (scope->m_pWindow == window)
            scope->m_bWindowGone = true;
        if (scope->m_pNext == window)
            scope->m_bNextGone = true;
    }
}

bool IsToolkitDispatchRunning()
{
    return GetToolkitState().m_DispatchDepth != 0;
}

void FlushClosedWindows()
{
    ToolkitState& state = GetToolkitState();
    // Deleting a closed window runs no handlers, but take each list whole so
    // that anything added meanwhile waits for the next flush.
    while (!state.m_ClosedWindows.empty() || !state.m_PendingBlocks.empty()) {
        std::vector<CJWindow*> windows;
        windows.swap(state.m_ClosedWindows);
        for (CJWindow* window : windows)
            delete window;
        // Taken after the windows are deleted, so blocks queued by those deletions go in this
        // round. Only memory is released here; no destructor runs.
        std::vector<ToolkitState::PendingBlock> blocks;
        blocks.swap(state.m_PendingBlocks);
        for (const ToolkitState::PendingBlock& block : blocks)
            CPooledClassBase::operator delete(block.m_pBlock, block.m_Size);
    }
}

void SetToolkitFrameLists(CFrameList* list, CFrameList* skinImages)
{
    GetToolkitState().m_pIconFrames = list;
    GetToolkitState().m_pSkinImageFrames = skinImages;
}

void SetToolkitSettingsFile(const char* fileName)
{
    // A std::string cannot be assigned from a null pointer, so null is stored as the empty name.
    GetToolkitState().m_SettingsFile = fileName ? fileName : "";
}

const std::string& GetToolkitSettingsFile()
{
    return GetToolkitState().m_SettingsFile;
}

void SetDefaultFont(CFont* font)
{
    GetToolkitState().m_pDefaultFont = font;
}

CFont* GetDefaultFont()
{
    return GetToolkitState().m_pDefaultFont;
}

bool IsFocusVisible()
{
    return GetToolkitState().m_bFocusVisible;
}

void SetFocusVisible(bool visible)
{
    GetToolkitState().m_bFocusVisible = visible;
}

void StoreUnusedToolkitValues(uint32_t first, uint32_t second, uint32_t third)
{
    ToolkitState& state = GetToolkitState();
    state.m_UnusedValues[0] = first;
    state.m_UnusedValues[1] = second;
    state.m_UnusedValues[2] = third;
}

void SetDefaultSkinTheme(CSkinTheme* theme) { GetToolkitState().m_pDefaultTheme = theme; }

CSkinTheme* GetDefaultSkinTheme()
{
    CSkinTheme* theme = GetToolkitState().m_pDefaultTheme;
    return theme ? theme : GetClassicTheme();
}
