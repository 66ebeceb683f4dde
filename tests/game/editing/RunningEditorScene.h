// The editors over the whole game: the game as StartGame sets it up over a
// copy of the built data, a settings folder of the test's own (the bare
// "DrovaEditor.ini" lands there) and a work folder standing in for the
// program folder. Input is only pushed SDL events, pumped by each pass of
// the game (RunGameFrame): use the calls that push (KeyDown, MoveTo, ...)
// and the helpers below, never the scene's own RunFrame or Click, which
// would hand the events to the scene's screen window first.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SplashPlayer.h"
#include "editors/gameeditor/GameEditorWindow.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "foundation/lists/FileListList.h"
#include "game/BuiltDataScene.h"
#include "game/core/DrovaGame.h"
#include "objects/properties/Property.h"
#include "platform/TempFolder.h"
#include "ui/controls/Button.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/list/PopUpListBox.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

namespace game_test {

class RunningEditorScene : public BuiltDataScene {
protected:
    void SetUp() override
    {
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        m_bHadConfigHome = saved != nullptr;
        m_SavedConfigHome = saved ? saved : "";
        setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
        m_PreviousFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_Program.Path());
        // The editors write into the data: a copy of the test's own.
        m_OwnDataFolder = m_Program.File("Data");
        CopyKeepingTimes(DROVA_BUILT_DATA_DIR, m_OwnDataFolder);
        BuiltDataScene::SetUp();
        // The window tests' scene answers whether the editor is open for
        // itself; here the editors answer.
        InstallGameEditorQuery();
    }
    void TearDown() override
    {
        if (CObjectEditor* editor = GetCurrentObjectEditor())
            editor->Close();
        CloseGameEditorWindow();
        if (Game())
            RunGameFrame();
        GetToolkitState().m_pMainScreenWindow = Screen();
        BuiltDataScene::TearDown();
        std::filesystem::current_path(m_PreviousFolder);
        if (m_bHadConfigHome)
            setenv("XDG_CONFIG_HOME", m_SavedConfigHome.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // The caches are valid while they are newer than their sources: the
    // copy keeps every file's time.
    static void CopyKeepingTimes(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
            const std::filesystem::path target = to / std::filesystem::relative(entry.path(), from);
            if (entry.is_directory()) {
                std::filesystem::create_directories(target);
            } else {
                std::filesystem::copy_file(entry.path(), target);
                std::filesystem::last_write_time(target, entry.last_write_time());
            }
        }
    }

    std::string ConfigHome() const { return m_Settings.File("config"); }
    // The toolkit's window layouts, where a bare settings name goes.
    std::string EditorSettingsFile() const { return ConfigHome() + "/drova/DrovaEditor.ini"; }

    // The game as StartGame builds it, its root window the program's main
    // screen window (the editors open over it), as it is when the game's
    // root is the only screen window of the process.
    CDrovaGame& StartTheGame()
    {
        CDrovaGame& game = BuiltDataScene::StartTheGame();
        GetToolkitState().m_pMainScreenWindow = game.GetRootWindow();
        return game;
    }
    // The game's end, as a quit ends it: its windows closed (the layouts
    // written), the game object gone.
    void QuitTheGame()
    {
        if (CObjectEditor* editor = GetCurrentObjectEditor())
            editor->Close();
        CloseGameEditorWindow();
        RunGameFrame();
        GetToolkitState().m_pMainScreenWindow = Screen();
        m_pGame.reset();
        m_pTitle.reset();
    }

    void RunGameFrames(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            RunGameFrame();
    }
    // A key down for a pass and up for the next.
    void TapKey(SDL_Scancode key)
    {
        KeyDown(key);
        RunGameFrame();
        KeyUp(key);
        RunGameFrame();
    }
    void TapKeys(SDL_Scancode key, uint32_t times)
    {
        for (uint32_t i = 0; i < times; ++i)
            TapKey(key);
    }
    // A key with its character, as the keyboard gives both.
    void TypeInGame(SDL_Scancode key, const char* text)
    {
        KeyDown(key);
        TypeText(text);
        RunGameFrame();
        KeyUp(key);
        RunGameFrame();
    }
    // With DROVA_RECORD_CLICKS=FILE each click's place is added to FILE, for
    // the real-window session (tools/editor-tour) to click the same places.
    void ClickInGame(int32_t x, int32_t y, uint8_t clicks = 1)
    {
        if (const char* record = std::getenv("DROVA_RECORD_CLICKS"))
            std::ofstream(record, std::ios::app) << ::testing::UnitTest::GetInstance()->current_test_info()->name()
                                                 << ' ' << x << ' ' << y << '\n';
        MoveTo(x, y);
        RunGameFrame();
        PressButton(SDL_BUTTON_LEFT, clicks);
        RunGameFrame();
        ReleaseButton();
        RunGameFrame();
    }
    void ClickInGame(const CJWindow* window)
    {
        ASSERT_NE(window, nullptr);
        const CRect& rect = window->GetScreenRect();
        ClickInGame((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    // A click on a row of a list box (rows from 0 at the top of its text).
    void ClickRowInGame(const CJListBox* list, int32_t row, uint8_t clicks = 1)
    {
        ASSERT_NE(list, nullptr);
        const CRect& rect = list->GetScreenRect();
        const int32_t y = rect.top + list->GetTextInset() + row * list->GetRowHeight() + list->GetRowHeight() / 2
            - list->GetScrollPosition();
        ClickInGame(rect.left + 30, y, clicks);
    }
    // A drag with the left button from one point to another, a pass a step.
    void DragInGame(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
    {
        MoveTo(fromX, fromY);
        RunGameFrame();
        PressButton();
        RunGameFrame();
        MoveTo(toX, toY);
        RunGameFrame();
        ReleaseButton();
        RunGameFrame();
    }

    // Opens the combo box's list with a click (on the box of a menu, else
    // on its drop button) and clicks the item's row.
    void ChooseInGame(CJComboBox* combo, uint32_t id)
    {
        ASSERT_NE(combo, nullptr);
        if (combo->IsMenuMode())
            ClickInGame(combo->GetList());
        else
            ClickInGame(combo->GetDropButton());
        CJPopUpListBox* list = combo->GetPopUp();
        ASSERT_NE(list, nullptr) << "the click opens the list";
        ClickRowInGame(list, list->FindRowById(id));
    }
    // A click on the window's close button.
    void CloseInGame(CJFrameWindow* window)
    {
        ASSERT_NE(window, nullptr);
        ClickInGame(window->GetCloseButton());
    }
    // The object editor's row of the property so named.
    static CPropertyEditor* Row(CObjectEditor* editor, const char* propertyName)
    {
        for (uint32_t i = 0; editor && i < editor->GetPropertyEditorCount(); ++i) {
            CPropertyEditor* row = editor->GetPropertyEditorAt(i);
            // Named with its page ("Image/X Offset") or without.
            const std::string name = row->GetProperty()->GetNameString().GetCString();
            const size_t slash = name.rfind('/');
            if (name == propertyName || (slash != std::string::npos && name.substr(slash + 1) == propertyName))
                return row;
        }
        ADD_FAILURE() << "no row " << propertyName;
        return nullptr;
    }
    // A click on the row's label (which focuses its control and selects its
    // text), then the text typed, a few characters a pass.
    void TypeIntoRow(CObjectEditor* editor, const char* propertyName, const char* text)
    {
        CPropertyEditor* row = Row(editor, propertyName);
        ASSERT_TRUE(row && row->GetLabel());
        ClickInGame(row->GetLabel());
        const std::string all(text);
        for (size_t at = 0; at < all.size(); at += 4) {
            TypeText(all.substr(at, 4).c_str());
            RunGameFrame();
        }
    }
    // The registry entry of the list so named.
    static uint32_t ListEntry(const char* name)
    {
        const int32_t index = CFileListList::GetGlobal().Find(name, -1);
        EXPECT_GE(index, 0) << name;
        return index < 0 ? 0u : uint32_t(index);
    }
    // A file of the test's data copy; "<none>" when it cannot be read.
    std::string ReadDataFile(const std::string& relative) const
    {
        const std::string path = m_OwnDataFolder + "/" + relative;
        return std::filesystem::exists(path) ? TempFolder::Read(path) : "<none>";
    }

    // The first open window of class T in the tree under root, depth first.
    template <class T> static T* FindOpen(CJWindow* root)
    {
        for (CJWindow* w = root ? root->GetFirstChild() : nullptr; w; w = w->GetNextSibling()) {
            if (w->IsClosed())
                continue;
            if (auto* found = dynamic_cast<T*>(w))
                return found;
            if (T* below = FindOpen<T>(w))
                return below;
        }
        return nullptr;
    }
    template <class T> T* FindInGame() const { return FindOpen<T>(GetToolkitState().m_pMainScreenWindow); }

    TempFolder m_Program;

private:
    std::filesystem::path m_PreviousFolder;
    bool m_bHadConfigHome = false;
    std::string m_SavedConfigHome;
};

} // namespace game_test
