/*
 * Exercises the registry that gathers item lists, finds which library holds an object, and loads
 * or disposes of the lists together. Fake libraries record the calls they receive, and a log
 * canvas and an unload hook write to one shared event vector, so the order between messages and
 * unloads can be compared. Registration order matters throughout: it gives the indices, decides
 * which library answers for a shared object, and is reversed on disposal. Log, hook and option
 * settings reach beyond a single test, so tests that change them also put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/lists/FileListList.h"
#include "foundation/lists/ObjectFileListInterface.h"
#include "foundation/system/StartupLog.h"
#include "foundation/system/TinkerOptions.h"
#include "foundation/text/String.h"
#include "platform/TextCanvas.h"

namespace {

// What the registry made happen, in order: log lines and unloads.
std::vector<std::string> g_events;

// Stand-ins for objects: only their addresses are ever used.
char g_objectTokens[3];
// Valid numbers are 0 to 2. Each gives a distinct address that must not be dereferenced, because
// no real object lies there.
const CObject* Object(int i)
{
    return reinterpret_cast<const CObject*>(&g_objectTokens[i]);
}

// A library of named items, some holding (and having loaded) an object.
class TestLibrary : public CSimpleVirtualArray, public IObjectFileList {
public:
    // Holding an object and being loaded are independent here: "ship" has an object but is not
    // loaded, while "sun" is loaded without one.
    struct Entry {
        std::string m_Name;
        const CObject* m_pObject = nullptr;
        bool m_Loaded = false;
    };

    TestLibrary(const char* listName, std::vector<Entry> entries)
        : m_ListName(listName)
        , m_Entries(std::move(entries))
    {
    }

    // The array.
    const char* GetItemName(uint32_t index) const override { return m_Entries[index].m_Name.c_str(); }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        out = GetItemName(index);
        return out;
    }
    CJString& GetListName(CJString& out) const override
    {
        out = m_ListName.c_str();
        return out;
    }
    uint32_t GetCount() const override { return uint32_t(m_Entries.size()); }
    bool IsObjectFileArray() const override { return true; }
    bool IsItemLoaded(uint32_t index) const override { return m_Entries[index].m_Loaded; }

    // The library.
    CVirtualArray& GetObjectFileArray() override { return *this; }
    // Scans from the front and returns the first match. A null object would match an entry that
    // has none, such as "sun".
    int32_t FindIndexOfObject(const CObject* object) const override
    {
        for (uint32_t i = 0; i < m_Entries.size(); ++i) {
            if (m_Entries[i].m_pObject == object)
                return int32_t(i);
        }
        return -1;
    }
    void ClearRequestMarks() override { ++m_Clearings; }
    // Records the three arguments as one line, with a null display name spelled "<null>", so a
    // test can tell null from empty text.
    void Initialise(const char* displayName, const char* folders, uint32_t modeFlags) override
    {
        m_Initialised.push_back(std::string(displayName ? displayName : "<null>") + " " + folders + " "
            + std::to_string(modeFlags));
    }
    // Joins list name and item name, giving "Frames/rock.obj" for Object(1) in the Frames library.
    // For an unknown object it returns before touching the output.
    bool GetObjectFilePath(const CObject* object, CJString* out) const override
    {
        const int32_t index = FindIndexOfObject(object);
        if (index < 0)
            return false;
        out->Format("%s/%s.obj", m_ListName.c_str(), m_Entries[uint32_t(index)].m_Name.c_str());
        return true;
    }

    std::string m_ListName;
    std::vector<Entry> m_Entries;
    int m_Clearings = 0;
    std::vector<std::string> m_Initialised;
};

// A plain list (no objects), as the sound list registers.
class PlainList : public CSimpleVirtualArray {
public:
    const char* GetItemName(uint32_t) const override { return "beep"; }
    CJString& GetItemNameString(CJString& out, uint32_t) const override
    {
        out = "beep";
        return out;
    }
    uint32_t GetCount() const override { return 1; }
};

class LogCanvas : public platform::ITextCanvas {
public:
    // Gives any text the size 1 by 1, so layout plays no part in what is recorded.
    bool MeasureText(const char*, uint32_t& width, uint32_t& height) override
    {
        width = 1;
        height = 1;
        return true;
    }
    void FillBlack(int32_t, int32_t, uint32_t, uint32_t) override { }
    // Prefixes the text with "log " to tell messages from unloads in the shared vector.
    void DrawText(int32_t, int32_t, const char* text) override
    {
        g_events.push_back(std::string("log ") + text);
    }
};

// Asks the array for its own list name, so the event shows which library the item belonged to as
// well as its index.
void RecordUnload(CVirtualArray* array, uint32_t index)
{
    CJString name;
    g_events.push_back(
        std::string("unload ") + array->GetListName(name).GetCString() + " " + std::to_string(index));
}

// Does nothing when called; the tests need its address as a pointer-sized tag.
void BrowserFactory()
{
}

class FileListListTest : public testing::Test {
protected:
    // The vector is a global that outlives each fixture, so events from an earlier test would
    // otherwise mix with the next one's.
    void SetUp() override { g_events.clear(); }

    // Object(1) appears in both libraries on purpose, so that a lookup has to choose between them.
    TestLibrary m_Frames { "Frames",
        { { "ship", Object(0), false }, { "rock", Object(1), true }, { "sun", nullptr, true } } };
    TestLibrary m_Sequences { "Sequences",
        { { "-explode", Object(1), true }, { "-spin", Object(2), false } } };
    PlainList m_Sounds;
    // Declared after the lists, so it is destroyed before them and never outlives the arrays whose
    // addresses it was given.
    CFileListList m_Registry;
};

TEST_F(FileListListTest, EntriesAreFoundByListAndByName)
{
    // A real function address fills the whole pointer width, so a tag cut to 32 bits could fail
    // the comparison further down.
    const uintptr_t factory = reinterpret_cast<uintptr_t>(&BrowserFactory);
    EXPECT_EQ(m_Registry.AddObjectFileList("Frames", "Art/Frames", &m_Frames, factory, 1), 0u);
    EXPECT_EQ(m_Registry.AddObjectFileList("Sequences", "", &m_Sequences, 0, 0), 1u);
    EXPECT_EQ(m_Registry.Add("Sounds", "Sounds/", &m_Sounds, 0, 0), 2u);

    EXPECT_EQ(m_Registry.IndexOfList(&m_Sequences), 1);
    EXPECT_EQ(m_Registry.IndexOfList(&m_Sounds), 2);
    // Same class as the registered sound list but another address: lists are told apart by
    // identity, not by type or content.
    PlainList unregistered;
    EXPECT_EQ(m_Registry.IndexOfList(&unregistered), -1);
    EXPECT_EQ(m_Registry.FindItemByList(&unregistered), nullptr);

    const CFileListListItem* frames = m_Registry.FindItemByList(&m_Frames);
    ASSERT_NE(frames, nullptr);
    EXPECT_STREQ(frames->m_Folder.GetCString(), "Art/Frames");
    EXPECT_EQ(frames->m_Tag, factory); // a whole pointer survives
    EXPECT_EQ(frames->m_Flag, 1u);

    EXPECT_EQ(m_Registry.GetCount(), 3u);
    EXPECT_STREQ(m_Registry.GetItemName(1), "Sequences");
    EXPECT_EQ(m_Registry.Find("sequences", -1), 1);

    // A list that goes away takes its entry out; the later ones move up.
    EXPECT_TRUE(m_Registry.Remove(&m_Sequences));
    // The second removal finds nothing and reports false. "Sounds" has by then moved from index 2
    // to 1, so indices held across a removal go stale.
    EXPECT_FALSE(m_Registry.Remove(&m_Sequences));
    EXPECT_EQ(m_Registry.GetCount(), 2u);
    EXPECT_EQ(m_Registry.IndexOfList(&m_Sounds), 1);
    EXPECT_STREQ(m_Registry.GetItemName(1), "Sounds");
    EXPECT_EQ(m_Registry.Find("sequences", -1), -1);
}

TEST_F(FileListListTest, ObjectsAreFoundInTheFirstLibraryThatHoldsThem)
{
    // The plain list takes index 0, so the first library found has index 1. This shows that the
    // reported list number counts every entry, not just the libraries.
    m_Registry.Add("Sounds", "Sounds/", &m_Sounds, 0, 0);
    m_Registry.AddObjectFileList("Frames", "", &m_Frames, 0, 0);
    m_Registry.AddObjectFileList("Sequences", "", &m_Sequences, 0, 0);

    const struct {
        int object;
        bool found;
        uint32_t list, item;
        const char* path;
    } cases[] = {
        { 1, true, 1, 1, "Frames/rock.obj" }, // both hold it: the first registered wins
        { 2, true, 2, 1, "Sequences/-spin.obj" },
        { 0, true, 1, 0, "Frames/ship.obj" },
    };
    for (const auto& c : cases) {
        // The start value 99 fits no valid answer, so an output that was not written would show
        // up.
        uint32_t list = 99;
        uint32_t item = 99;
        EXPECT_EQ(m_Registry.FindObject(Object(c.object), &list, &item), c.found) << c.object;
        EXPECT_EQ(list, c.list) << c.object;
        EXPECT_EQ(item, c.item) << c.object;
        CJString path;
        EXPECT_TRUE(m_Registry.ResolveObjectFileName(Object(c.object), &path));
        EXPECT_STREQ(path.GetCString(), c.path);
    }

    // A fresh local's address differs from the three tokens, so no library can hold it.
    char stranger = 0;
    uint32_t list = 99;
    uint32_t item = 99;
    EXPECT_FALSE(m_Registry.FindObject(reinterpret_cast<const CObject*>(&stranger), &list, &item));
    // A failed search leaves both outputs as the caller set them, and the path below behaves the
    // same way.
    EXPECT_EQ(list, 99u);
    EXPECT_EQ(item, 99u);
    CJString path("untouched");
    EXPECT_FALSE(m_Registry.ResolveObjectFileName(reinterpret_cast<const CObject*>(&stranger), &path));
    EXPECT_STREQ(path.GetCString(), "untouched");
}

TEST_F(FileListListTest, LoadingSkipsListsWithoutAFolderAndMarksClearEveryLibrary)
{
    m_Registry.AddObjectFileList("Frames", "Art/Frames", &m_Frames, 0, 0);
    m_Registry.AddObjectFileList("Sequences", "", &m_Sequences, 0, 0);
    m_Registry.Add("Sounds", "Sounds/", &m_Sounds, 0, 0);

    m_Registry.LoadAllFromFolders();
    // One call reaches Frames, with a null display name, its folder and flags 0. Sequences was
    // registered without a folder and gets none.
    EXPECT_EQ(m_Frames.m_Initialised, (std::vector<std::string> { "<null> Art/Frames 0" }));
    EXPECT_TRUE(m_Sequences.m_Initialised.empty());

    // Clearing does not depend on a folder: Sequences was skipped by the load above but is still
    // cleared once.
    m_Registry.ClearAllItemMarks();
    EXPECT_EQ(m_Frames.m_Clearings, 1);
    EXPECT_EQ(m_Sequences.m_Clearings, 1);
}

TEST_F(FileListListTest, DisposeAllGoesFromTheLastListToTheFirst)
{
    LogCanvas canvas;
    CStartupLog& log = CStartupLog::Get();
    // The log is a shared object, while the canvas is a local of this test. It must be detached
    // before the test returns, or the log would keep a dangling pointer.
    log.SetCanvas(&canvas);
    log.Enable(1000000, 1000000);
    GetEnableLoadingMessagesOption().SetValue(true);
    // Setting the hook returns the previous one, which is kept so it can be restored afterwards.
    const UnloadItemHook previousHook = SetUnloadItemHook(&RecordUnload);

    m_Registry.AddObjectFileList("Frames", "", &m_Frames, 0, 0);
    m_Registry.AddObjectFileList("Sequences", "", &m_Sequences, 0, 0);
    m_Registry.Add("Sounds", "", &m_Sounds, 0, 0);
    m_Registry.DisposeAll();

    // Settings go back before the comparison, so a mismatch cannot leave this test's hook or
    // canvas in place.
    SetUnloadItemHook(previousHook);
    GetEnableLoadingMessagesOption().SetValue(false);
    log.SetCanvas(nullptr);

    // Lists go last to first, but items inside a list go upward: Frames unloads 1, then 2.
    // Unloaded items such as "ship" are passed over, and "sun" is unloaded although it holds no
    // object.
    const std::vector<std::string> expected = {
        "log Disposing of all items in the \"Sounds\" list...",
        "log Disposing of all items in the \"Sequences\" list...",
        "unload Sequences 0",
        "log Disposing of all items in the \"Frames\" list...",
        "unload Frames 1",
        "unload Frames 2",
        "log Finished disposing of all items in all lists.",
    };
    EXPECT_EQ(g_events, expected);
    // The disposing state is asked of the class, not of this registry, and still holds after
    // DisposeAll has returned.
    EXPECT_TRUE(CFileListList::IsDisposing());
}

std::vector<ObjectFileNameHook> g_registeredHooks;

// Returns the position of the stored hook, so the first one registered gets 0.
uint32_t RecordHook(ObjectFileNameHook hook)
{
    g_registeredHooks.push_back(hook);
    return uint32_t(g_registeredHooks.size() - 1);
}

TEST_F(FileListListTest, FirstRegistrationHandsTheObjectLayerOneHookOverTheGlobalRegistry)
{
    // The recorder is installed just for the two registrations below, which together must produce
    // a single hook.
    const ObjectFileNameHookRegistrar previous = SetObjectFileNameHookRegistrar(&RecordHook);
    m_Registry.AddObjectFileList("Frames", "", &m_Frames, 0, 0);
    m_Registry.AddObjectFileList("Sequences", "", &m_Sequences, 0, 0);
    SetObjectFileNameHookRegistrar(previous);
    ASSERT_EQ(g_registeredHooks.size(), 1u);

    // The hook answers from the process-wide registry; its lists live as long.
    static TestLibrary fonts("Fonts", { { "Arial", Object(2), false } });
    // The global registry outlives this fixture, so the library given to it is static; a fixture
    // member would be destroyed too early.
    CFileListList::GetGlobal().AddObjectFileList("Fonts", "", &fonts, 0, 0);
    CJString path;
    EXPECT_TRUE(g_registeredHooks[0](Object(2), &path));
    // Object(2) is also held by Sequences in the fixture's registry. The Fonts path proves that
    // the hook asks the global one.
    EXPECT_STREQ(path.GetCString(), "Fonts/Arial.obj");
    // Object(0) is known to the fixture's Frames library but not to the global registry, so the
    // hook must fail.
    EXPECT_FALSE(g_registeredHooks[0](Object(0), &path));
    EXPECT_EQ(g_registeredHooks.size(), 1u);
}

} // namespace
