// CEditorTool: the base of the editors' free-standing tools (the shape
// editor is one): a window titled with the tool's name, as large as anything
// it may be put in (its host sizes it), themed like the game's editor window
// so that every tool looks like the editor it belongs to.
#pragma once

#include "ui/windows/JWindow.h"

class CEditorTool : public CJWindow {
public:
    static constexpr int32_t kInitialSize = 9999;

    explicit CEditorTool(const char* name);
    ~CEditorTool() override;

    // The tools' own hook and query; no tool gives them a job yet, so the
    // hook does nothing and the query answers false.
    virtual void OnToolHook();
    virtual bool QueryTool();

    // The game's editor window the tool took its theme from; null while the
    // game has none.
    CJWindow* GetGameEditorWindow() const { return m_pGameEditorWindow; }

private:
    CJWindow* m_pGameEditorWindow;
};
