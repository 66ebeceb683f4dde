// Loading in the background on the fake clock, over five items whose files
// are not read yet: "Not Loaded" placeholders; the first load 1,500 ms
// after the last placeholder came, each next one twice as long after as
// the last load took, never more than 10 s; the selected and the hovered
// cell first; a selected pending cell at once; auto load switched on with
// cells pending, one load at the next update; due times across the wrap
// of the 32-bit tick.
#include "editors/browsers/ImageBrowserScene.h"

#include <map>

#include "editors/browsers/ImageBrowserItemBridges.h"
#include "foundation/system/MillisecondClock.h"
#include "objects/support/EditorTestClasses.h"

namespace editors_test {
namespace {

// What the factory did: the items it made pictures of, in order, and how
// long (on the fake clock) each load is made to take.
std::vector<std::string> g_Loaded;
std::map<std::string, uint32_t> g_LoadMs;

CImageBrowserItemBridge* MakeTimedBridge(CVirtualTree* tree, uint32_t handle);

class ImageBrowserLoadingTest : public ImageBrowserTest {
public:
    // For the factory, which runs outside the test's members.
    static void AdvanceSceneClock(uint32_t milliseconds) { AdvanceClock(milliseconds); }

protected:
    void SetUp() override
    {
        ImageBrowserTest::SetUp();
        g_Loaded.clear();
        g_LoadMs.clear();
        for (int i = 1; i <= 5; ++i)
            m_pWork->Write("Data/Pending/Item" + std::to_string(i) + ".EDITEST", EditorTestObjectText(i));
        m_pPending = std::make_unique<CEditorTestList>();
        m_pPending->Initialise(nullptr, "Pending", 0);
        ASSERT_EQ(m_pPending->GetCount(), 5u);
        // The pointer away from every cell: nothing is hovered.
        MoveTo(5, 5);
        RunFrame();
    }
    void TearDown() override
    {
        ImageBrowserTest::TearDown();
        m_pPending.reset();
    }
    // The five placeholders, with no frame run since the last came.
    void ShowPending()
    {
        m_pHost->m_Factory = &MakeTimedBridge;
        m_pBrowser->SetSource(m_pPending.get());
        m_pHost->ShowFolder(m_pPending->GetTree()->GetRoot());
    }
    // Moves the clock, then a frame that does not move it.
    void Wait(uint32_t milliseconds)
    {
        AdvanceClock(milliseconds);
        RunFrame(0.0f);
    }
    std::vector<bool> Pending() const
    {
        std::vector<bool> out;
        for (uint32_t i = 0; i < m_pBrowser->GetCellCount(); ++i)
            out.push_back(m_pBrowser->GetCell(i).m_bPending);
        return out;
    }

    std::unique_ptr<CEditorTestList> m_pPending;
};

// The loaded item's name as its picture; the load takes its time.
CImageBrowserItemBridge* MakeTimedBridge(CVirtualTree* tree, uint32_t handle)
{
    CJString name;
    tree->GetName(name, handle);
    g_Loaded.push_back(name.GetCString());
    ImageBrowserLoadingTest::AdvanceSceneClock(g_LoadMs[name.GetCString()]);
    const bool loaded = CImageBrowserItemBridge::LoadItemObject(tree, handle) != nullptr;
    return new CTextImageBrowserItemBridge(tree, handle, CJString(loaded ? "Loaded" : "Missing"), nullptr);
}

TEST_F(ImageBrowserLoadingTest, PlaceholdersLoadOneAtATimePacedByTheLastLoad)
{
    g_LoadMs = { { "Item1", 200 }, { "Item2", 7000 }, { "Item3", 50 } };
    ShowPending();
    const uint64_t shownAt = GetMillisecondClock();
    ASSERT_EQ(m_pBrowser->GetCellCount(), 5u);
    for (uint32_t i = 0; i < 5; ++i) {
        const auto* placeholder = dynamic_cast<const CTextImageBrowserItemBridge*>(m_pBrowser->GetCell(i).GetBridge());
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(std::string(placeholder->GetText().GetCString()), "Not Loaded");
        EXPECT_EQ(m_pBrowser->GetCell(i).m_Label.GetCString(), "Item" + std::to_string(i + 1));
    }
    EXPECT_EQ(Pending(), std::vector<bool>(5, true));
    EXPECT_FALSE(m_pPending->IsItemLoaded(0));
    EXPECT_EQ(m_pBrowser->GetLoadDeadline(), std::optional<uint64_t>(shownAt + 1500));

    Wait(1499);
    EXPECT_TRUE(g_Loaded.empty());
    Wait(1);
    EXPECT_EQ(g_Loaded, std::vector<std::string>({ "Item1" }));
    EXPECT_EQ(Pending(), std::vector<bool>({ false, true, true, true, true }));
    EXPECT_TRUE(m_pPending->IsItemLoaded(0));

    // Item1 took 200 ms: the next waits 400.
    Wait(399);
    EXPECT_EQ(g_Loaded.size(), 1u);
    Wait(1);
    EXPECT_EQ(g_Loaded, std::vector<std::string>({ "Item1", "Item2" }));

    // Item2 took 7 s: the next waits 10 s, not 14.
    Wait(9999);
    EXPECT_EQ(g_Loaded.size(), 2u);
    Wait(1);
    EXPECT_EQ(g_Loaded.size(), 3u);

    // Item3 took 50 ms; the hovered cell goes first.
    const CPoint fifth = CellCentre(4);
    MoveTo(fifth.x, fifth.y);
    RunFrame(0.0f);
    EXPECT_EQ(m_pBrowser->GetHovered(), 4);
    Wait(100);
    EXPECT_EQ(g_Loaded.back(), "Item5");
    EXPECT_EQ(Pending(), std::vector<bool>({ false, false, false, true, false }));
}

TEST_F(ImageBrowserLoadingTest, ASelectedPendingCellLoadsAtOnceWhateverTheAutoLoad)
{
    g_LoadMs = { { "Item1", 100 } };
    ShowPending();
    m_pBrowser->SetAutoLoad(false);
    EXPECT_FALSE(m_pBrowser->GetLoadDeadline());
    const CPoint third = CellCentre(2);
    Click(third.x, third.y);
    EXPECT_EQ(g_Loaded, std::vector<std::string>({ "Item3" }));
    EXPECT_EQ(m_pBrowser->GetSelection(), 2);
    EXPECT_FALSE(m_pBrowser->GetCell(2).m_bPending);
    EXPECT_EQ(m_pHost->m_Notices, std::vector<uint32_t>({ kCommandChanged }));

    // Nothing more while auto load is off, however long.
    MoveTo(5, 5);
    Wait(60000);
    EXPECT_EQ(g_Loaded.size(), 1u);

    // On, with cells pending: one load at the next update, the selection
    // (already loaded) passed over for the first pending cell.
    m_pBrowser->SetAutoLoad(true);
    EXPECT_EQ(m_pBrowser->GetLoadDeadline(), std::optional<uint64_t>(0));
    RunFrame(0.0f);
    EXPECT_EQ(g_Loaded, std::vector<std::string>({ "Item3", "Item1" }));
    RunFrame(0.0f);
    EXPECT_EQ(g_Loaded.size(), 2u) << "the next one waits for its due time";

    // A selected pending cell goes before the others.
    m_pBrowser->SetAutoLoad(false);
    m_pBrowser->SetSelection(3);
    EXPECT_EQ(g_Loaded.back(), "Item4");
}

TEST_F(ImageBrowserLoadingTest, DueTimesHoldAcrossTheWrapOfTheTick)
{
    // 500 ms before the 32-bit tick wraps.
    AdvanceClock(0xFFFFFFFFu - Now() - 500u);
    RunFrame(0.0f);
    ShowPending();
    Wait(1000);
    EXPECT_TRUE(g_Loaded.empty()) << "not due yet, though the tick went back to 500";
    Wait(500);
    EXPECT_EQ(g_Loaded.size(), 1u);
}

TEST_F(ImageBrowserLoadingTest, AListWithoutPicturesGetsNoPlaceholders)
{
    m_pHost->m_Factory = &CreateNoImageBrowserItemBridge;
    m_pBrowser->SetSource(m_pPending.get());
    m_pHost->ShowFolder(m_pPending->GetTree()->GetRoot());
    EXPECT_EQ(Pending(), std::vector<bool>(5, false));
    EXPECT_FALSE(m_pBrowser->GetLoadDeadline());
    EXPECT_FALSE(m_pPending->IsItemLoaded(0)) << "nothing was read";
}

} // namespace
} // namespace editors_test
