// The browser windows' test scene over the editors' temporary data folder:
// the browsers' hooks, a game that grants every developer feature (or
// none), the folder frames "Parent Folder" and "Large Folder", an empty
// font library (labels in the scene's font), and the helpers the window tests share: the toolkit's settings
// read and written by section and key, a registered list's entry, the
// error boxes on the screen and the object editor shown.
#pragma once

#include <string>
#include <vector>

#include "editors/browsers/BrowserHooks.h"
#include "editors/browsers/ImageBrowserScene.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/support/EditorDataFolder.h"
#include "foundation/lists/FileListList.h"
#include "foundation/system/IniSettings.h"
#include "ui/dialogs/MessageBox.h"

namespace editors_test {

// The node of tree at path ("" the root, "Ships/Scout" an item); the root,
// and a failed test, when there is none.
inline CVirtualTree::Handle FindTreeNode(CVirtualTree& tree, const char* path)
{
    std::vector<CVirtualTree::Handle> pending { tree.GetRoot() };
    while (!pending.empty()) {
        const CVirtualTree::Handle node = pending.back();
        pending.pop_back();
        CJString nodePath;
        if (std::string(tree.GetPath(nodePath, node).GetCString()) == path)
            return node;
        for (uint32_t i = 0; i < tree.GetChildCount(node); ++i)
            pending.push_back(tree.GetChild(node, i));
    }
    ADD_FAILURE() << "no node " << path;
    return tree.GetRoot();
}

class BrowserWindowTest : public EditorDataFolderTest {
protected:
    void SetUp() override
    {
        EditorDataFolderTest::SetUp();
        InstallBrowserHooks();
        m_SavedGame = GetRunningGame();
        SetRunningGame(&m_Game);
        GetFontList().RemoveAll();
        GetFrameList().AddEntry(skins_test::SolidFrame(40, 30, CColor(200, 170, 60, 255)), "Parent Folder");
        GetFrameList().AddEntry(skins_test::SolidFrame(48, 36, CColor(230, 200, 80, 255)), "Large Folder");
    }
    void TearDown() override
    {
        EditorDataFolderTest::TearDown();
        SetRunningGame(m_SavedGame);
    }

    static std::string Setting(const char* section, const char* key)
    {
        char value[256] = "<none>";
        ReadIniString(GetToolkitSettingsFile().c_str(), section, key, value, sizeof value);
        return value;
    }
    static void WriteSetting(const char* section, const char* key, const char* value)
    {
        WriteIniString(GetToolkitSettingsFile().c_str(), section, key, value);
    }
    // The registry entry of the list so named; fails the test without one.
    static uint32_t ListEntry(const char* name)
    {
        const int32_t index = CFileListList::GetGlobal().Find(name, -1);
        EXPECT_GE(index, 0) << name;
        return index < 0 ? 0u : uint32_t(index);
    }
    std::vector<std::string> ErrorBoxes() const
    {
        std::vector<std::string> texts;
        for (CJWindow* w = Screen()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* box = dynamic_cast<CJMessageBox*>(w);
                box && std::string(box->GetTitleText()) == "Error")
                texts.push_back(box->GetText()->GetTitleText());
        return texts;
    }
    // The object the open object editor shows; null without one.
    static CObject* EditedObject()
    {
        CObjectEditor* editor = GetCurrentObjectEditor();
        return editor ? editor->GetEditedObject() : nullptr;
    }

    FeatureGame m_Game;
    IRunningGame* m_SavedGame = nullptr;
};

} // namespace editors_test
