#include "editors/shape/EditorTool.h"

namespace {

// Until the game's editor window exists, tools take the default theme, as
// the object editor does.
CJWindow* FindGameEditorWindow()
{
    return nullptr;
}

} // namespace

CEditorTool::CEditorTool(const char* name)
    : CJWindow(FindGameEditorWindow(), name)
    , m_pGameEditorWindow(FindGameEditorWindow())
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
