#include "editors/shape/EditorTool.h"

#include "editors/gameeditor/GameEditorWindow.h"

// The game editor window passed as the theme source gives the tool its
// theme and, through the theme, its font; without one the tool takes the
// default theme, as the object editor does.
CEditorTool::CEditorTool(const char* name)
    : CJWindow(::GetGameEditorWindow(), name)
    , m_pGameEditorWindow(::GetGameEditorWindow())
{
    SetPositionAndSize(0, 0, kInitialSize, kInitialSize);
}

CEditorTool::~CEditorTool() = default;

void CEditorTool::OnToolHook()
{
}

bool CEditorTool::QueryTool()
{
    return false;
}
