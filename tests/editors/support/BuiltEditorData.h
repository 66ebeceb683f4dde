// The editors over the data folder the build makes: the folder is copied
// once per test program into a temporary folder (loading writes caches
// beside the pictures), and each test opens the libraries over the copy as
// the engine's start-up and the game's set-up do, in a registry of
// object-file lists of its own (the registry the program's other tests
// left is put back at the end). The scene is 800 x 600 and runs the
// toolkit on the data's fonts, with the data's skin themes.
//
// Tests over the built data are named BuiltData*: CTest runs them apart,
// holding the data folder's lock.
#pragma once

#include <optional>
#include <string>

#include "editors/support/EditorScene.h"
#include "editors/support/ScopedFileListRegistry.h"
#include "objects/support/ScopedClassOrder.h"

class CFont;
class CSkinThemeList;

namespace editors_test {

// The copy's data folder; made on first use.
const std::string& BuiltEditorDataFolder();
// Makes the copy the data folder and (re)opens every library over it, each
// registered under its display name; nothing is loaded yet.
void OpenBuiltEditorLibraries();

class BuiltEditorDataTest : public EditorSceneTest {
protected:
    BuiltEditorDataTest();
    void SetUp() override;
    void TearDown() override;

    std::optional<ScopedFileListRegistry> m_Registry;
    // Opening the libraries sorts the class registry; the program's other
    // tests get its order back.
    std::optional<ScopedClassOrder> m_ClassOrder;
    CFont* m_pSavedFont = nullptr;
    CSkinThemeList* m_pSavedThemes = nullptr;
    uint32_t m_SavedDepth = 32;
};

} // namespace editors_test
