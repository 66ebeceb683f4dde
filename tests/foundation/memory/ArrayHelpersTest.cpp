/*
 * Tests the free functions that work on arrays: removing one pointer with an index hint, moving
 * one element to another index, and deleting the objects an array points to. The first two run
 * from case tables that give the expected order afterwards. The last uses small classes whose
 * destructors write to a log, so that the order of destruction can be read back as text.
 */
#include "foundation/memory/ArrayHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(ArrayHelpers, RemoveFromPointerArrayUsesAValidHintElseSearches)
{
    int a = 0, b = 0, c = 0, absent = 0;
    // The input is always a, b, c, b; left is what must remain, in order. For the absent value the
    // hint points at another element and the search finds nothing, so the array stays whole.
    struct Case {
        int* value;
        uint32_t hint;
        bool removed;
        std::vector<int*> left;
    };
    const Case cases[] = {
        { &b, 1, true, { &a, &c, &b } }, // hint holds the value
        { &b, 0, true, { &a, &c, &b } }, // stale hint: first match by search
        { &b, 99, true, { &a, &c, &b } }, // hint out of range
        { &b, 3, true, { &a, &b, &c } }, // hint on the second copy is honoured
        { &absent, 0, false, { &a, &b, &c, &b } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "hint " << test.hint);
        // Built anew for each case, because the removal changes it.
        CArrayPOD<int*> array;
        for (int* p : { &a, &b, &c, &b })
            array.Add(p);
        EXPECT_EQ(RemoveFromPointerArray(array, test.value, test.hint), test.removed);
        EXPECT_EQ(std::vector<int*>(array.begin(), array.end()), test.left);
    }
}

TEST(ArrayHelpers, MoveArrayElementCarriesTheWholeElement)
{
    struct Case {
        uint32_t to;
        uint32_t from;
        const char* result;
    };
    // The target is the element's final index: moving 0 to 3 shifts b, c and d down by one and
    // puts a in slot 3, giving bcdae. Equal indexes change nothing.
    const Case cases[] = {
        { 3, 0, "bcdae" },
        { 0, 3, "dabce" },
        { 4, 1, "acdeb" },
        { 2, 2, "abcde" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.from << " -> " << test.to);
        // 12-byte elements: wider than a pointer, so nothing may be cut short.
        struct Wide {
            uint32_t tag;
            uint32_t low;
            uint32_t high;
        };
        Wide items[5];
        for (uint32_t i = 0; i < 5; ++i)
            items[i] = Wide { 'a' + i, 100 + i, 200 + i };
        MoveArrayElement(items, sizeof(Wide), test.to, test.from);
        std::string order;
        for (const Wide& w : items) {
            order += static_cast<char>(w.tag);
            // Each field is derived from the tag, so an element whose parts were moved separately
            // shows up here.
            EXPECT_EQ(w.low, 100 + w.tag - 'a');
            EXPECT_EQ(w.high, 200 + w.tag - 'a');
        }
        EXPECT_EQ(order, test.result);

        uint32_t words[5] = { 10, 11, 12, 13, 14 };
        MoveArrayElement(words, sizeof(uint32_t), test.to, test.from);
        // The same expected text serves for numbers: b stands for 10 + 1 = 11.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(words[i], static_cast<uint32_t>(10 + test.result[i] - 'a'));
    }
}

struct Tracked {
    explicit Tracked(std::string* log, char name)
        : m_pLog(log)
        , m_Name(name)
    {
    }
    virtual ~Tracked() { *m_pLog += m_Name; }
    // Borrowed, and written to by the destructor, so the log must outlive the object.
    std::string* m_pLog;
    char m_Name;
};

struct TrackedChild : Tracked {
    using Tracked::Tracked;
    // Runs before the base destructor, so a child named b logs "+b".
    ~TrackedChild() override { *m_pLog += '+'; }
};

TEST(ArrayHelpers, DeleteAllListObjectsDeletesLastToFirst)
{
    std::string log;
    CArrayPOD<Tracked*> objects;
    objects.Add(new Tracked(&log, 'a'));
    objects.Add(new TrackedChild(&log, 'b'));
    objects.Add(new Tracked(&log, 'c'));
    // The array holds the only pointers to these objects, so this call must both delete them and
    // empty the array.
    DeleteAllListObjects(objects);
    EXPECT_EQ(log, "c+ba") << "derived destructors run through the base pointer";
    EXPECT_EQ(objects.GetCount(), 0u);
}

} // namespace
