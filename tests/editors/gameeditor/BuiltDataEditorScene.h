// The game editor's scene over a copy of the data folder the build makes:
// the copy is made into each test's working folder (tests change assets),
// and the frame, sequence and general-object libraries are registered over
// it as the game's start-up registers them, their items loaded on demand.
#pragma once

#include <filesystem>

#include "editors/gameeditor/GameEditorScene.h"
#include "foundation/lists/FileListList.h"
#include "game/core/GeneralObjectList.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/SequenceList.h"

namespace editors_test {

class BuiltDataEditorTest : public GameEditorSceneTest {
protected:
    void SetUp() override
    {
        GameEditorSceneTest::SetUp();
        ASSERT_TRUE(std::filesystem::is_directory(DROVA_BUILT_DATA_DIR))
            << "the build makes " DROVA_BUILT_DATA_DIR;
        std::filesystem::copy(DROVA_BUILT_DATA_DIR, Path("Data"),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        CFrameList& frames = GetFrameList();
        if (!IsRegistered(frames))
            InitialiseFrameList();
        frames.RemoveAll();
        frames.Initialise(nullptr, "Resources", 0);
        frames.SetFrameFilters(GetDefaultFrameFilters());
        CSequenceList& sequences = GetSequenceList();
        if (!IsRegistered(sequences))
            InitialiseSequenceList();
        sequences.RemoveAll();
        sequences.Initialise(nullptr, "Resources", 0);
        CGeneralObjectList& objects = InitialiseGeneralObjectList();
        objects.RemoveAll();
        objects.Initialise(nullptr, "Resources", 0);
    }
    void TearDown() override
    {
        GameEditorSceneTest::TearDown();
        GetFrameList().RemoveAll();
        GetSequenceList().RemoveAll();
        GetGeneralObjectList().RemoveAll();
    }

    // The frame library's stand-alone frame of that name, loaded; null when
    // the item is another kind of frame.
    static CStandAloneFrame* StandAloneFrame(const char* name)
    {
        CFrameList& frames = GetFrameList();
        return dynamic_cast<CStandAloneFrame*>(frames.GetAt(uint32_t(frames.FindOrFail(name, -1))));
    }

    static bool IsRegistered(const CVirtualArray& list)
    {
        return CFileListList::GetGlobal().FindItemByList(&list) != nullptr;
    }
};

} // namespace editors_test
