// The editors' scene over a temporary data folder: the working folder is a
// fresh temporary folder, the data folder "Data" in it, the settings folder
// "config/drova/" (the toolkit's layouts go to "DrovaEditor.ini" there), and
// a small library of CEditorTestObject files in nested folders:
//
//   Data/Things/Ships/Scout.EDITEST          Count=1
//   Data/Things/Rocks/Big/Boulder.EDITEST    Count=2
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "editors/support/EditorScene.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/ZipFixture.h"
#include "objects/support/EditorTestClasses.h"
#include "ui/windows/ToolkitState.h"

namespace editors_test {

inline const char* const kScoutFile = "Data/Things/Ships/Scout.EDITEST";
inline const char* const kBoulderFile = "Data/Things/Rocks/Big/Boulder.EDITEST";

// The bytes of a disk file; "<none>" when it cannot be read.
inline std::string ReadDiskFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<none>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text object file of CEditorTestObject with that Count.
inline std::string EditorTestObjectText(int count)
{
    return "CEditorTestObject\r\n{\r\n\tCount=" + std::to_string(count) + "\r\n}\r\n";
}

class EditorDataFolderTest : public EditorSceneTest {
protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        m_pWork = std::make_unique<zipfixture::ScopedWorkFolder>();
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        m_bHadConfigHome = saved != nullptr;
        m_SavedConfigHome = saved ? saved : "";
        setenv("XDG_CONFIG_HOME", (m_pWork->Path() + "/config").c_str(), 1);
        SetToolkitSettingsFile("DrovaEditor.ini");
        SetDataFolder("Data");
        m_pWork->Write(kScoutFile, EditorTestObjectText(1));
        m_pWork->Write(kBoulderFile, EditorTestObjectText(2));
        m_pLibrary = std::make_unique<CEditorTestList>();
        m_pLibrary->Initialise("Editor Test Things", "Things", 0);
        ASSERT_EQ(m_pLibrary->GetCount(), 2u);
    }
    void TearDown() override
    {
        EditorSceneTest::TearDown();
        m_pLibrary.reset();
        UnmountAllArchives();
        SetArchivesMounted(false);
        if (m_bHadConfigHome)
            setenv("XDG_CONFIG_HOME", m_SavedConfigHome.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        m_pWork.reset();
    }

    int32_t ItemIndex(const char* name) const { return m_pLibrary->Find(name, -1); }
    CEditorTestObject* Item(const char* name)
    {
        const int32_t index = ItemIndex(name);
        EXPECT_GE(index, 0) << name;
        return index < 0 ? nullptr : m_pLibrary->GetAt(uint32_t(index));
    }
    std::string Path(const char* relative) const { return m_pWork->Path() + "/" + relative; }
    // A file of the working folder.
    std::string ReadWorkFile(const char* relative) const { return ReadDiskFile(Path(relative)); }

    std::unique_ptr<zipfixture::ScopedWorkFolder> m_pWork;
    std::unique_ptr<CEditorTestList> m_pLibrary;
    bool m_bHadConfigHome = false;
    std::string m_SavedConfigHome;
};

} // namespace editors_test
