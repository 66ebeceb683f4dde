// The front end's windows over the built data: the toolkit's scene at
// 800 x 600 in the game's look ("Drova" theme, "Big White"), the game
// object's skeleton with statistics of the test's own (saved into a work
// folder, never into the program's "Stats.dat"), the general objects read
// again from the data, and the level list read from level files the test
// writes. The windows are opened on the scene's screen window and driven
// with pushed SDL events.
//
//   class MyTest : public game_test::FrontEndScene {};
//   TEST_F(MyTest, Saves)
//   {
//       AddPlayer("Ann", kDifficultyHard);
//       auto* list = Open(new CPlayerListMenu(Screen(), nullptr));
//       ClickOn(list->GetSelectButton());
//   }
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/BuiltDataScene.h"
#include "game/core/DrovaGame.h"
#include "game/stats/Stats.h"
#include "platform/TempFolder.h"

class CJListBox;

namespace game_test {

class FrontEndScene : public BuiltDataScene {
protected:
    void SetUp() override;
    void TearDown() override;

    CDrovaGame& Game() const { return *m_pDrovaGame; }
    CStats& Stats() { return m_Stats; }
    // Where the statistics are saved.
    std::string StatsFile() const { return m_Work.File("Stats.dat"); }

    // A player added as the statistics add one (before the last player) and
    // made current.
    CPlayerStats* AddPlayer(
        const char* name, uint32_t difficulty, uint32_t maxStartLevel = 1, uint32_t startLevel = 1);

    // The window added centred in front of the screen window's children and
    // given the focus.
    template <class T> T* Open(T* window)
    {
        OpenWindow(window);
        return window;
    }
    void OpenWindow(CJWindow* window);
    // The front window of the screen window of class T, with the title when
    // one is given; null when there is none.
    template <class T> T* Front(const char* title = nullptr) const
    {
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling()) {
            T* found = dynamic_cast<T*>(child);
            if (found && !child->IsClosed() && (!title || child->GetTitle() == title))
                return found;
        }
        return nullptr;
    }
    // A click at the window's centre.
    void ClickOn(CJWindow* window);
    // A click on the row of the list.
    void ClickRow(CJListBox* list, int32_t row);

    // Writes the level files (number -> text) into a folder of their own
    // and reads the game's level list from there.
    void ReadLevels(const std::map<uint32_t, std::string>& files);

private:
    TempFolder m_Work;
    CStats m_Stats;
    std::unique_ptr<CDrovaGame> m_pDrovaGame;
};

} // namespace game_test
