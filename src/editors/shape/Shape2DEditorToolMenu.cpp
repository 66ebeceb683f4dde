// The shape editor's context menu: the point under the pointer (delete it,
// change its segment's curve order), the selection, the whole-shape
// transforms and, on a closed outline, Break Shape. Each entry runs an
// operation of the editing core with its argument, while the tool lives.
#include "editors/shape/Shape2DEditorTool.h"

#include <functional>
#include <utility>

#include "objects/messages/Command.h"
#include "ui/controls/menus/CloseNotification.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"

namespace {

// An entry's action on the core, and, where the entry may be disabled,
// whether it can run now.
class CShapeEditorCommand : public CCommand {
public:
    using Action = std::function<void(CShape2DEditor&)>;
    using Query = std::function<bool(const CShape2DEditor&)>;

    CShapeEditorCommand(CShape2DEditorTool* tool, Action action, Query query = nullptr)
        : m_Tool(tool)
        , m_Action(std::move(action))
        , m_Query(std::move(query))
    {
    }
    void Execute() override
    {
        if (CShape2DEditorTool* tool = m_Tool.Get())
            m_Action(*tool);
    }
    bool CanExecute() override
    {
        CShape2DEditorTool* tool = m_Tool.Get();
        return tool && (!m_Query || m_Query(*tool));
    }
    bool HasCanExecuteQuery() override { return true; }

private:
    CWeakWindowPointer<CShape2DEditorTool> m_Tool;
    Action m_Action;
    Query m_Query;
};

// The menu closed: the tool forgets the point and segment it showed.
class CContextClosedCommand : public CCommand {
public:
    explicit CContextClosedCommand(CShape2DEditorTool* tool)
        : m_Tool(tool)
    {
    }
    void Execute() override
    {
        if (CShape2DEditorTool* tool = m_Tool.Get())
            tool->EndContext();
    }

private:
    CWeakWindowPointer<CShape2DEditorTool> m_Tool;
};

void AddEntry(CJPullDownMenu* menu, const char* title, CCommand* command)
{
    auto* item = new CJTextMenuItem(menu, title, command);
    item->SetEnabled(command->CanExecute());
    menu->AddItem(item);
}

} // namespace

void CShape2DEditorTool::OpenContextMenu(const CPoint& screenPoint)
{
    if (CJWindow* open = m_ContextMenu.Get())
        open->Close();
    UpdateUnitsPerPixel();
    const CFPoint at = ToShape(screenPoint);
    SetPointer(at);
    BeginContext(at);
    using Core = CShape2DEditor;
    const auto command
        = [this](CShapeEditorCommand::Action action, CShapeEditorCommand::Query query = nullptr) {
              return new CShapeEditorCommand(this, std::move(action), std::move(query));
          };
    // The menu takes the tool's theme, which is the game editor window's.
    auto* menu = new CJPullDownMenu(this);
    if (GetContextPoint() >= 0) {
        const uint32_t point = uint32_t(GetContextPoint());
        const uint32_t segment = uint32_t(GetHighlightedSegment());
        AddEntry(menu, "&Del&ete Point",
            command([point](Core& core) { core.DeletePoint(point); },
                [point](const Core& core) { return core.CanDeletePoint(point); }));
        menu->AddSeparator();
        AddEntry(menu, "&> Increase Curve Order",
            command([segment](Core& core) { core.IncreaseCurveOrder(segment); },
                [segment](const Core& core) { return core.CanIncreaseCurveOrder(segment); }));
        AddEntry(menu, "&< Decrease Curve Order",
            command([segment](Core& core) { core.DecreaseCurveOrder(segment); },
                [segment](const Core& core) { return core.CanDecreaseCurveOrder(segment); }));
        menu->AddSeparator();
    }
    AddEntry(menu, "Select &All Points", command([](Core& core) { core.SelectAll(); }));
    AddEntry(menu, "Select Next Point  &Tab&", command([](Core& core) { core.SelectNextPoint(false); }));
    menu->AddSeparator();
    AddEntry(menu, "Flip &Horizontally", command([](Core& core) { core.FlipHorizontally(); }));
    AddEntry(menu, "Flip &Vertically", command([](Core& core) { core.FlipVertically(); }));
    AddEntry(menu, "&+ Scale Up", command([](Core& core) { core.ScaleBy(kMenuScaleUp); }));
    AddEntry(menu, "&- Scale Down", command([](Core& core) { core.ScaleBy(kMenuScaleDown); }));
    AddEntry(menu, "&Rotate (can use 0-9)", command([](Core& core) { core.RotateBy(kMenuTurn); }));
    AddEntry(menu, "Smart A&lign", command([](Core& core) { core.SmartAlign(); }));
    if (CanBreakShape()) {
        const int32_t segment = FindBreakSegment(at);
        menu->AddSeparator();
        AddEntry(menu, "Break Shape", command([segment](Core& core) {
            if (segment >= 0)
                core.BreakShape(uint32_t(segment));
        }));
    }
    m_ContextMenu = menu;
    GetRootWindow()->OpenOnTop(menu, kPlaceAtPointer);
    menu->AddChild(new CCloseNotification(new CContextClosedCommand(this)), kPlaceNone);
}
