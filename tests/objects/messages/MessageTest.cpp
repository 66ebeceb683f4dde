/*
 * Checks message type ids, the payload of each message class and the broadcast to plug-ins. Ids
 * come from a process-wide name registry that adds a name when it is first looked up, so tests
 * compare with its current size. Plug-ins enter a global list when constructed and leave it when
 * destroyed, and a broadcast walks that list by position, which decides what happens when plug-ins
 * come and go meanwhile. Recording plug-ins and listeners keep what they hear for the checks.
 */
#include "objects/messages/Message.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/lists/DynamicList.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/text/String.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/GamePlugInObjectFunction.h"
#include "objects/messages/MessageTypes.h"

namespace {

TEST(MessageTypeIds, SystemNamesComeFirstAndNewNamesFollow)
{
    // The position in this array is the expected id, so the order of the names matters:
    // "CPlaySoundMessage" at index 3 must have id 3.
    const char* const systemNames[] = { "CBrowserItemDroppedMessage", "CCharacterTypedMessage",
        "CDoIdleProcessingMessage", "CPlaySoundMessage", "CItemAddedToVirtualArrayMessage",
        "CChangedGammaMessage", "Remove Button Border" };
    for (uint32_t id = 0; id < 7; ++id) {
        EXPECT_EQ(CMessage::GetTypeId(systemNames[id]), id) << systemNames[id];
        EXPECT_STREQ(GetMessageNameRegistry()->GetItemName(id), systemNames[id]);
    }

    EXPECT_EQ(CBrowserItemDroppedMessage::GetClassTypeId(), 0u);
    EXPECT_EQ(CCharacterTypedMessage::GetClassTypeId(), 1u);
    EXPECT_EQ(GetDoIdleProcessingMessageTypeId(), 2u);
    EXPECT_EQ(CPlaySoundMessage::GetClassTypeId(), 3u);
    EXPECT_EQ(CItemAddedToVirtualArrayMessage::GetClassTypeId(), 4u);
    EXPECT_EQ(CChangedGammaMessage::GetClassTypeId(), 5u);
    EXPECT_EQ(GetRemoveButtonBorderMessageTypeId(), 6u);
    // Names are matched without regard to case, so this finds the existing id 3 and adds nothing.
    EXPECT_EQ(CMessage::GetTypeId("cplaysoundmessage"), 3u);

    // Ids are process-wide, so a new name is checked against the registry's
    // size rather than a fixed 7.
    // The names are new on every run, so the test also holds when repeated.
    static int run = 0;
    ++run;
    CJString fresh, freshUpper, other;
    fresh.Format("MessageTest Fresh Name %d", run);
    freshUpper.Format("MESSAGETEST FRESH NAME %d", run);
    other.Format("MessageTest Other Name %d", run);
    // Read the size before the lookups, since each unknown name adds an entry. With 7 names
    // present, the fresh name gets 7, its upper-case form gets 7 again, the other name gets 8, and
    // the size ends at 9.
    uint32_t next = GetMessageNameRegistry()->GetCount();
    EXPECT_GE(next, 7u);
    EXPECT_EQ(CMessage::GetTypeId(fresh.GetCString()), next);
    EXPECT_EQ(CMessage::GetTypeId(freshUpper.GetCString()), next);
    EXPECT_EQ(CMessage::GetTypeId(other.GetCString()), next + 1);
    EXPECT_EQ(GetMessageNameRegistry()->GetCount(), next + 2);
}

// Start-up registers only the seven system names, so in a process that has
// run nothing else the first new name gets 7. The threadsafe style runs the
// check in a freshly started copy of this program.
TEST(MessageTypeIdsDeathTest, FirstNewNameInAFreshProcessGetsSeven)
{
    // The style is a flag for the whole program, so it is kept here and put back at the end for
    // the tests that follow.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent sees only the exit code and the error output of the child, so the child prints
    // both numbers: a failure then shows the values it found.
    EXPECT_EXIT(
        {
            const uint32_t count = GetMessageNameRegistry()->GetCount();
            const uint32_t id = CMessage::GetTypeId("MessageTest First New Name");
            std::fprintf(stderr, "count %u id %u\n", count, id);
            std::exit(count == 7 && id == 7 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "count 7 id 7");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(Messages, CarryTheirTypeAndPayload)
{
    // A made-up address is enough, because the test compares the pointer and does not follow it.
    CJWindow* window = reinterpret_cast<CJWindow*>(0x1000);
    CBrowserItemDroppedMessage dropped(window, -3, 40);
    EXPECT_EQ(dropped.GetType(), CBrowserItemDroppedMessage::GetClassTypeId());
    EXPECT_EQ(dropped.GetSourceWindow(), window);
    EXPECT_EQ(dropped.GetX(), -3);
    EXPECT_EQ(dropped.GetY(), 40);

    CCharacterTypedMessage typed(0x1E);
    EXPECT_EQ(typed.GetType(), CCharacterTypedMessage::GetClassTypeId());
    EXPECT_EQ(typed.GetCharacterCode(), 0x1Eu);

    std::string name = "UI/Button Switch.wav";
    CPlaySoundMessage sound(name.c_str());
    name[0] = 'X'; // the message keeps its own copy
    EXPECT_EQ(sound.GetType(), CPlaySoundMessage::GetClassTypeId());
    EXPECT_STREQ(sound.GetSoundName().GetCString(), "UI/Button Switch.wav");

    CChangedGammaMessage gamma(0.75f);
    EXPECT_EQ(gamma.GetType(), CChangedGammaMessage::GetClassTypeId());
    // 0.75 has an exact float form, so plain equality holds.
    EXPECT_EQ(gamma.GetBrightness(), 0.75f);

    CMessage idle(GetDoIdleProcessingMessageTypeId());
    EXPECT_EQ(idle.GetType(), 2u);
}

// A plug-in that logs its calls by name and runs an optional action first.
class CRecordingPlugIn : public CGamePlugIn {
public:
    CRecordingPlugIn(std::vector<std::string>& log, std::string name, bool answer = false)
        : m_Log(log)
        , m_Name(std::move(name))
        , m_bAnswer(answer)
    {
    }
    bool HandleMessage(const CMessage&) override
    {
        m_Log.push_back(m_Name);
        // Taken before the action runs, because the member may be gone by the time the answer is
        // returned.
        bool answer = m_bAnswer;
        if (m_Action) {
            // The action may delete this plug-in: nothing of it is used after.
            std::function<void()> action = std::move(m_Action);
            // The function now lives on the stack. Were it run from the member, deleting the
            // plug-in would destroy the closure in the middle of its own call.
            action();
        }
        return answer;
    }

    // Held by reference, so the log must outlive the plug-in; the fixture's log does, as locals of
    // a test body are destroyed before the fixture.
    std::vector<std::string>& m_Log;
    std::string m_Name;
    bool m_bAnswer;
    std::function<void()> m_Action;
};

// Compares addresses without following them, which lets a test ask about a plug-in it has already
// deleted.
bool Contains(const CGamePlugInList& list, const CGamePlugIn* plugIn)
{
    for (CGamePlugIn* entry : list) {
        if (entry == plugIn)
            return true;
    }
    return false;
}

class GamePlugInTest : public testing::Test {
protected:
    // Sends through the global list, the one plug-ins join by themselves. The character is
    // arbitrary, since recording plug-ins ignore the message's content.
    bool Broadcast()
    {
        CCharacterTypedMessage message('a');
        return BroadcastToGamePlugIns(GetGamePlugInList(), message);
    }

    std::vector<std::string> m_Log;
};

TEST_F(GamePlugInTest, EmptyListAnswersFalse)
{
    CGamePlugInList empty;
    CMessage message(GetDoIdleProcessingMessageTypeId());
    EXPECT_FALSE(BroadcastToGamePlugIns(empty, message));
}

TEST_F(GamePlugInTest, EveryPlugInHearsTheMessageAndAnswersAreCombined)
{
    CRecordingPlugIn a(m_Log, "A", true);
    CRecordingPlugIn b(m_Log, "B");
    CRecordingPlugIn c(m_Log, "C");
    // A answers true first, yet B and C are still called: a true answer does not end the
    // broadcast.
    EXPECT_TRUE(Broadcast());
    EXPECT_EQ(m_Log, (std::vector<std::string> { "A", "B", "C" }));

    a.m_bAnswer = false;
    m_Log.clear();
    EXPECT_FALSE(Broadcast());
    // Now the last plug-in alone answers true. Together with the first case, this shows that
    // neither the first nor the last answer decides by itself.
    c.m_bAnswer = true;
    EXPECT_TRUE(Broadcast());
}

TEST_F(GamePlugInTest, JoiningAndLeavingKeepTheOrder)
{
    CGamePlugInList& list = GetGamePlugInList();
    // The list is shared by the whole process, so positions and counts are taken relative to its
    // size at the start.
    uint32_t before = list.GetCount();
    auto* a = new CRecordingPlugIn(m_Log, "A");
    auto* b = new CRecordingPlugIn(m_Log, "B");
    auto* c = new CRecordingPlugIn(m_Log, "C");
    ASSERT_EQ(list.GetCount(), before + 3);
    EXPECT_EQ(list[before], a);
    EXPECT_EQ(list[before + 2], c);

    // Removing B closes the gap: A stays at the first position and C moves from the third to the
    // second.
    delete b;
    ASSERT_EQ(list.GetCount(), before + 2);
    EXPECT_EQ(list[before], a);
    EXPECT_EQ(list[before + 1], c);

    // A plug-in no longer in the list leaves nothing behind when it dies.
    list.RemoveAt(before);
    delete a;
    ASSERT_EQ(list.GetCount(), before + 1);
    EXPECT_EQ(list[before], c);
    delete c;
    EXPECT_EQ(list.GetCount(), before);
}

TEST_F(GamePlugInTest, APlugInJoiningDuringABroadcastIsCalled)
{
    CRecordingPlugIn a(m_Log, "A");
    CRecordingPlugIn* late = nullptr;
    // The new plug-in is appended behind A while the broadcast stands at A, so the walk still
    // reaches it. This needs a loop that looks at the list's size again after each call.
    a.m_Action = [&] { late = new CRecordingPlugIn(m_Log, "Late"); };
    Broadcast();
    EXPECT_EQ(m_Log, (std::vector<std::string> { "A", "Late" }));
    delete late;
}

TEST_F(GamePlugInTest, APlugInLeavingDuringABroadcastPassesOverItsSuccessor)
{
    CRecordingPlugIn a(m_Log, "A");
    auto* b = new CRecordingPlugIn(m_Log, "B");
    CRecordingPlugIn c(m_Log, "C");
    CRecordingPlugIn d(m_Log, "D");
    // The list is A, B, C, D. B deletes itself at position 1, which leaves A, C, D; the walk goes
    // on to position 2 and finds D.
    b->m_Action = [b] { delete b; };
    Broadcast();
    // C moved into B's place after B was called, so this broadcast skips it.
    EXPECT_EQ(m_Log, (std::vector<std::string> { "A", "B", "D" }));
    EXPECT_FALSE(Contains(GetGamePlugInList(), b));

    m_Log.clear();
    // The skip lasted for that one broadcast: C kept its place in the list and is called again.
    Broadcast();
    EXPECT_EQ(m_Log, (std::vector<std::string> { "A", "C", "D" }));
}

// Answers true to whatever reaches it, so a false from the plug-in in front of it can only come
// from the type filter.
class COwner {
public:
    bool OnMessage(const CMessage& message)
    {
        m_Received.push_back(message.GetType());
        return true;
    }
    std::vector<uint32_t> m_Received;
};

TEST_F(GamePlugInTest, ObjectFunctionPlugInFiltersByTypeId)
{
    COwner owner;
    CGamePlugInObjectFunction<COwner> sounds(&owner, &COwner::OnMessage, CPlaySoundMessage::GetClassTypeId());
    CMessage idle(GetDoIdleProcessingMessageTypeId());
    CPlaySoundMessage sound("Player Error.wav");
    // Called directly, without the list, so the result is that of this one plug-in.
    EXPECT_FALSE(sounds.HandleMessage(idle));
    EXPECT_TRUE(sounds.HandleMessage(sound));
    EXPECT_EQ(owner.m_Received, std::vector<uint32_t> { CPlaySoundMessage::GetClassTypeId() });

    COwner all;
    CGamePlugInObjectFunction<COwner> everything(
        &all, &COwner::OnMessage, CGamePlugInObjectFunction<COwner>::kEveryMessageType);
    // Both plug-ins are in the list by now. The one without a filter passes the idle message on,
    // and its true becomes the answer of the broadcast.
    EXPECT_TRUE(BroadcastToGamePlugIns(GetGamePlugInList(), idle));
    EXPECT_EQ(all.m_Received, std::vector<uint32_t> { GetDoIdleProcessingMessageTypeId() });
    EXPECT_EQ(owner.m_Received.size(), 1u); // the sound plug-in ignored the idle message
}

// Records the item-added messages it hears.
class CItemAddedListener : public CGamePlugIn {
public:
    bool HandleMessage(const CMessage& message) override
    {
        // The type id has to be checked before the cast below: a static_cast verifies nothing, and
        // other messages do not have an array or an index to read.
        if (message.GetType() != CItemAddedToVirtualArrayMessage::GetClassTypeId())
            return false;
        const auto& added = static_cast<const CItemAddedToVirtualArrayMessage&>(message);
        m_pArray = added.GetArray();
        m_Index = added.GetIndex();
        return m_bAnswer;
    }
    CVirtualArray* m_pArray = nullptr;
    uint32_t m_Index = 0;
    // Changed by the test to show that the broadcast returns the listener's answer, not merely
    // whether somebody listened.
    bool m_bAnswer = true;
};

TEST_F(GamePlugInTest, NamedItemArraysAnnounceNewItemsToPlugIns)
{
    CDynamicList list;
    list.AddItem("First");
    EXPECT_FALSE(BroadcastItemAddedToVirtualArray(&list, 0)); // nobody listens yet

    CItemAddedListener listener;
    EXPECT_TRUE(BroadcastItemAddedToVirtualArray(&list, 0));
    EXPECT_EQ(listener.m_pArray, &list);
    EXPECT_EQ(listener.m_Index, 0u);

    listener.m_bAnswer = false;
    // The index is handed on as given, although only one item was added to the list.
    EXPECT_FALSE(BroadcastItemAddedToVirtualArray(&list, 5));
    EXPECT_EQ(listener.m_Index, 5u);
}

} // namespace
