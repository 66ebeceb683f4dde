// Chains of menu windows: a sub-menu takes its predecessor's place and
// brings it back when it closes, a replacing menu inherits the chain, and a
// discarded or orphaned chain is deleted.
#include "ui/dialogs/MenuWindow.h"

#include <string>
#include <vector>

#include "ui/windows/ToolkitState.h"
#include "ui/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

// A menu that logs its deletion.
class LoggedMenu : public CMenuWindow {
public:
    LoggedMenu(std::vector<std::string>* log, const char* name)
        : CMenuWindow(nullptr, name)
        , m_pLog(log)
        , m_Name(name)
    {
    }
    ~LoggedMenu() override { m_pLog->push_back(m_Name + " deleted"); }

private:
    std::vector<std::string>* m_pLog;
    std::string m_Name;
};

class MenuChainTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pRoot = new CJWindow(nullptr);
        m_pRoot->SetRect(Rect(0, 0, 400, 300));
        m_pRoot->SetActive(true);
    }
    void TearDown() override
    {
        delete m_pRoot;
        WindowTest::TearDown();
    }
    LoggedMenu* Menu(const char* name) { return new LoggedMenu(&m_Log, name); }
    LoggedMenu* OpenAt(const char* name, const CRect& rect)
    {
        LoggedMenu* menu = Menu(name);
        menu->SetRect(rect);
        m_pRoot->AddChild(menu, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        return menu;
    }
    // Closes as a handler of the window would: inside a dispatch.
    static void CloseFromHandler(CJWindow* window)
    {
        CToolkitDispatchScope scope(window);
        window->ProcessClose();
    }

    CJWindow* m_pRoot = nullptr;
};

TEST_F(MenuChainTest, ClosingASubMenuBringsTheMenuBackAtItsRectangle)
{
    for (const bool deferred : { false, true }) {
        SCOPED_TRACE(deferred ? "closed from a handler" : "closed outside a dispatch");
        m_Log.clear();
        LoggedMenu* a = OpenAt("A", Rect(30, 40, 130, 140));
        a->SetModal(true);
        LoggedMenu* b = Menu("B");
        b->SetSize(60, 50);
        a->OpenSubMenu(b, true);

        EXPECT_EQ(a->GetParent(), nullptr) << "the replaced menu leaves the tree";
        EXPECT_FALSE(a->IsVisible());
        EXPECT_EQ(m_pRoot->GetFirstChild(), b);
        EXPECT_EQ(b->GetPreviousMenu(), a);
        EXPECT_TRUE(b->IsModal()) << "the sub-menu takes the modal flag";
        EXPECT_EQ(RectText(b->GetRect()), "170,125,230,175") << "centred";

        a->MoveTo(0, 0); // where the hidden menu stands does not matter
        if (deferred)
            CloseFromHandler(b);
        else
            b->ProcessClose();
        EXPECT_EQ(m_Log, std::vector<std::string> { "B deleted" });
        EXPECT_EQ(a->GetParent(), m_pRoot);
        EXPECT_EQ(m_pRoot->GetFirstChild(), a);
        EXPECT_TRUE(a->IsVisible());
        EXPECT_EQ(RectText(a->GetRect()), "30,40,130,140");
        delete a;
    }
}

TEST_F(MenuChainTest, AReplacingMenuInheritsTheChain)
{
    LoggedMenu* a = OpenAt("A", Rect(10, 10, 110, 90));
    LoggedMenu* b = Menu("B");
    a->OpenSubMenu(b, false);
    LoggedMenu* c = Menu("C");
    c->SetRect(Rect(200, 100, 260, 150));
    // From a handler of B (its own button, say): B is closed, C takes its place.
    {
        CToolkitDispatchScope scope(b);
        b->ReplaceWithMenu(c, false);
        EXPECT_TRUE(b->IsClosed());
        EXPECT_EQ(m_Log, std::vector<std::string> {}) << "B is deleted after the dispatch";
    }
    EXPECT_EQ(m_Log, std::vector<std::string> { "B deleted" });
    EXPECT_EQ(m_pRoot->GetFirstChild(), c);
    EXPECT_EQ(m_pRoot->CountChildren(), 1u) << "A is still out of the tree";
    EXPECT_EQ(c->GetPreviousMenu(), a);
    EXPECT_EQ(RectText(c->GetRect()), "200,100,260,150") << "placement code 0 keeps its rectangle";

    CloseFromHandler(c);
    EXPECT_EQ(m_pRoot->GetFirstChild(), a);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(RectText(a->GetRect()), "10,10,110,90");
}

TEST_F(MenuChainTest, DiscardedAndOrphanedChainsAreDeleted)
{
    LoggedMenu* a = OpenAt("A", Rect(10, 10, 110, 90));
    LoggedMenu* b = Menu("B");
    a->OpenSubMenu(b, false);
    LoggedMenu* c = Menu("C");
    b->OpenSubMenu(c, false);
    c->DiscardPreviousMenus();
    EXPECT_EQ(m_Log, (std::vector<std::string> { "A deleted", "B deleted" }));
    EXPECT_EQ(c->GetPreviousMenu(), nullptr);
    m_Log.clear();
    CloseFromHandler(c);
    EXPECT_EQ(m_Log, std::vector<std::string> { "C deleted" });
    EXPECT_EQ(m_pRoot->GetFirstChild(), nullptr) << "nothing comes back";

    // A menu without a parent takes its previous menus with it.
    m_Log.clear();
    LoggedMenu* d = OpenAt("D", Rect(0, 0, 50, 50));
    LoggedMenu* e = Menu("E");
    d->OpenSubMenu(e, false);
    m_pRoot->RemoveChild(e);
    delete e;
    EXPECT_EQ(m_Log, (std::vector<std::string> { "E deleted", "D deleted" }));

    // A previous menu set again deletes the one held before.
    m_Log.clear();
    LoggedMenu* f = Menu("F");
    f->SetPreviousMenu(Menu("G"));
    f->SetPreviousMenu(Menu("H"));
    EXPECT_EQ(m_Log, std::vector<std::string> { "G deleted" });
    delete f;
    EXPECT_EQ(m_Log, (std::vector<std::string> { "G deleted", "F deleted", "H deleted" }));
}

TEST_F(MenuChainTest, ClosingTheHostClosesTheWholeChain)
{
    // The parent's teardown closes the sub-menu, which puts its previous
    // menu back for the teardown to close in turn.
    CJWindow* host = new CJWindow(nullptr);
    host->SetRect(Rect(0, 0, 300, 200));
    m_pRoot->AddChild(host, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    LoggedMenu* a = Menu("A");
    host->AddChild(a, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    a->OpenSubMenu(Menu("B"), false);
    CloseFromHandler(host);
    EXPECT_EQ(m_Log, (std::vector<std::string> { "B deleted", "A deleted" }));
    EXPECT_EQ(m_pRoot->GetFirstChild(), nullptr);

    // The same when the root itself is deleted outside a dispatch.
    m_Log.clear();
    LoggedMenu* c = OpenAt("C", Rect(0, 0, 50, 50));
    c->OpenSubMenu(Menu("D"), false);
    delete m_pRoot;
    m_pRoot = nullptr;
    EXPECT_EQ(m_Log, (std::vector<std::string> { "D deleted", "C deleted" }));
}

} // namespace
} // namespace windows_test
