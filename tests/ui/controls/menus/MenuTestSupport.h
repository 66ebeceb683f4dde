// Shared by the menu tests: commands that count their runs and deletions,
// a pull-down menu that counts its deletions, and the menu set the tests
// drive: a bar "File | Edit" whose File menu holds "Open", "Recent" (a
// sub-menu "a.txt", "b.txt"), a separator, "Save" (whose command may refuse
// to run) and "Quit".
#pragma once

#include <cstdint>

#include "objects/messages/Command.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"

namespace menus_test {

struct CommandLog {
    int m_Runs = 0;
    int m_Deletions = 0;
};

// Asks canRun when one is given; without it the command has no query.
class CountingCommand : public CCommand {
public:
    explicit CountingCommand(CommandLog* log, const bool* canRun = nullptr)
        : m_pLog(log)
        , m_pCanRun(canRun)
    {
    }
    ~CountingCommand() override { ++m_pLog->m_Deletions; }
    void Execute() override { ++m_pLog->m_Runs; }
    bool CanExecute() override { return m_pCanRun ? *m_pCanRun : true; }
    bool HasCanExecuteQuery() override { return m_pCanRun != nullptr; }

private:
    CommandLog* m_pLog;
    const bool* m_pCanRun;
};

class CountedPullDown : public CJPullDownMenu {
public:
    CountedPullDown(CJWindow* themeParent, int* deletions)
        : CJPullDownMenu(themeParent)
        , m_pDeletions(deletions)
    {
    }
    ~CountedPullDown() override { ++*m_pDeletions; }

private:
    int* m_pDeletions;
};

struct MenuSetLogs {
    CommandLog m_Open;
    CommandLog m_RecentA;
    CommandLog m_Save;
    bool m_bCanSave = false;
    int m_MenuDeletions = 0;
};

struct MenuSet {
    CJMenuBar* m_pBar = nullptr;
    CJTextMenuItem* m_pFile = nullptr;
    CJPullDownMenu* m_pFileMenu = nullptr;
    CJTextMenuItem* m_pOpen = nullptr;
    CJTextMenuItem* m_pRecent = nullptr;
    CJPullDownMenu* m_pRecentMenu = nullptr;
    CJTextMenuItem* m_pRecentA = nullptr;
    CJTextMenuItem* m_pSave = nullptr;
};

// Built over themeParent, not yet in any tree. With the tests' 10-pixel
// font (advance 6, title line gap 4) the bar items are 32 x 18, the File
// menu is 48 x 80 and the Recent menu 42 x 40.
inline MenuSet BuildMenuSet(CJWindow* themeParent, MenuSetLogs& logs)
{
    MenuSet set;
    set.m_pBar = new CJMenuBar(themeParent);
    set.m_pFile = new CJTextMenuItem(themeParent, "&File", nullptr);
    set.m_pBar->AddItem(set.m_pFile);
    set.m_pBar->AddItem(new CJTextMenuItem(themeParent, "&Edit", nullptr));

    set.m_pFileMenu = new CountedPullDown(themeParent, &logs.m_MenuDeletions);
    set.m_pOpen = new CJTextMenuItem(themeParent, "&Open", new CountingCommand(&logs.m_Open));
    set.m_pFileMenu->AddItem(set.m_pOpen);
    set.m_pRecent = new CJTextMenuItem(themeParent, "Recent", nullptr);
    set.m_pFileMenu->AddItem(set.m_pRecent);
    set.m_pFileMenu->AddSeparator();
    set.m_pSave
        = new CJTextMenuItem(themeParent, "Save", new CountingCommand(&logs.m_Save, &logs.m_bCanSave), 's');
    set.m_pFileMenu->AddItem(set.m_pSave);
    set.m_pFileMenu->AddItem(new CJTextMenuItem(themeParent, "Quit", nullptr));

    set.m_pRecentMenu = new CountedPullDown(themeParent, &logs.m_MenuDeletions);
    set.m_pRecentA = new CJTextMenuItem(themeParent, "a.txt", new CountingCommand(&logs.m_RecentA), 'a');
    set.m_pRecentMenu->AddItem(set.m_pRecentA);
    set.m_pRecentMenu->AddItem(new CJTextMenuItem(themeParent, "b.txt", nullptr));

    set.m_pRecent->SetPopUpMenu(set.m_pRecentMenu, true);
    set.m_pFile->SetPopUpMenu(set.m_pFileMenu, false);
    return set;
}

} // namespace menus_test
