/*
 * Checks how CJString holds, shares and gives back its text. The tests compare buffer identities
 * and share counts as well as characters, which tells a shared buffer from an equal copy. They run
 * from empty strings, sharing and moving, through construction and direct writing, to the pool
 * that supplies the buffers. The shared empty buffer and the pool belong to the whole process, so
 * the tests that count on them take a starting count first and then look at the change.
 */
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "StringTestSupport.h"
#include "foundation/memory/SmallBlockPool.h"

namespace {

const void* SharedEmpty() { return CJString::GetSharedEmptyIdentity(); }

// Runs one of the Construct* operations over raw storage, as the engine does
// for fields placed without their constructor.
CJString Built(const std::function<void(CJString&)>& construct)
{
    // Uninitialised storage: the callback must be an operation that sets up a string without
    // reading or releasing an earlier buffer.
    alignas(CJString) unsigned char raw[sizeof(CJString)];
    CJString* built = reinterpret_cast<CJString*>(raw);
    construct(*built);
    CJString result(std::move(*built));
    // No destructor runs for raw storage by itself. After the move the string holds the shared
    // empty buffer, and without this call its reference would stay counted, which would upset the
    // share counts checked below.
    built->~CJString();
    return result;
}

TEST(StringCore, EveryEmptyStringSharesTheOneStaticBuffer)
{
    CJString fromDefault;
    CJString fromNull(static_cast<const char*>(nullptr));
    CJString fromEmptyText("");
    // A count of 0 wins over the text, so "abc" is never copied and no buffer of its own is
    // needed.
    CJString fromZeroCount("abc", 0);
    CJString emptied("abc");
    emptied.Empty();
    CJString assignedNull("abc");
    assignedNull.AssignChars(nullptr);
    for (const CJString* s : {&fromDefault, &fromNull, &fromEmptyText, &fromZeroCount, &emptied, &assignedNull}) {
        EXPECT_EQ(s->GetBufferIdentity(), SharedEmpty());
        EXPECT_TRUE(IsNarrowText(*s, ""));
    }

    // Every holder counts, so the count never falls to 0 and the buffer is
    // never given back, however many empty strings come and go.
    uint32_t before = fromDefault.GetShareCount();
    // Six strings above hold the buffer, and at least one more reference stands for the buffer
    // itself. Empty strings elsewhere in the process may add to that, so this is a lower bound.
    EXPECT_GE(before, 7u);
    // Each round adds two references and drops both at the closing brace, so the count must end
    // where it began.
    for (int i = 0; i < 1000; ++i) {
        CJString temporary;
        CJString copy(temporary);
    }
    EXPECT_EQ(fromDefault.GetShareCount(), before);
    CJString later;
    EXPECT_EQ(later.GetBufferIdentity(), SharedEmpty());
    EXPECT_EQ(later.GetShareCount(), before + 1);
}

TEST(StringCore, CopiesShareUntilOneIsWritten)
{
    CJString original("hello");
    CJString copy(original);
    EXPECT_EQ(copy.GetBufferIdentity(), original.GetBufferIdentity());
    EXPECT_EQ(original.GetShareCount(), 2u);
    EXPECT_EQ(copy, original);

    // The first write to a shared buffer gives the writer its own copy. The count of 2 therefore
    // splits into 1 and 1, and the original keeps its text.
    copy.SetAt(0, u'j');
    EXPECT_NE(copy.GetBufferIdentity(), original.GetBufferIdentity());
    EXPECT_TRUE(IsNarrowText(original, "hello"));
    EXPECT_TRUE(IsNarrowText(copy, "jello"));
    EXPECT_EQ(original.GetShareCount(), 1u);
    EXPECT_EQ(copy.GetShareCount(), 1u);
}

// Each writing operation must make the buffer unique before it writes: run
// it on a copy and the original has to keep its text.
TEST(StringCore, EveryWriteLeavesTheOtherCopyUnchanged)
{
    struct Case {
        const char* name;
        std::function<void(CJString&)> write;
    };
    // The arguments are chosen for the text " Hello " so that each operation has something to
    // change: the spaces at both ends serve the trims, " h" and "O " match its ends only when case
    // is ignored, and KeepOnlyChars leaves "Hll". A new entry needs the same care, since an
    // operation with nothing to do might leave the buffer shared and fail the identity check.
    const Case cases[] = {
        {"SetAt", [](CJString& s) { s.SetAt(1, u'X'); }},
        {"SetAt wide", [](CJString& s) { s.SetAt(1, u'\u0100'); }},
        {"GetBuffer", [](CJString& s) { s.GetBuffer(0)[0] = 'X'; }},
        {"GetBufferDiscard", [](CJString& s) { std::strcpy(s.GetBufferDiscard(3), "new"); }},
        {"SetLength", [](CJString& s) { s.SetLength(2); }},
        {"Clear", [](CJString& s) { s.Clear(); }},
        {"AppendChars", [](CJString& s) { s.AppendChars("!"); }},
        {"AppendRepeatedChar", [](CJString& s) { s.AppendRepeatedChar(u'-', 2); }},
        {"InsertChar", [](CJString& s) { s.InsertChar(0, u'>'); }},
        {"Delete", [](CJString& s) { s.Delete(0, 1); }},
        {"ReplaceAll", [](CJString& s) { s.ReplaceAll("l", "L"); }},
        {"TrimRight", [](CJString& s) { s.TrimRight(); }},
        {"TrimLeft", [](CJString& s) { s.TrimLeft(); }},
        {"MakeLower", [](CJString& s) { s.MakeLower(); }},
        {"ReplaceChar", [](CJString& s) { s.ReplaceChar('l', 'L'); }},
        {"KeepOnlyChars", [](CJString& s) { s.KeepOnlyChars("Hl"); }},
        {"StripPrefixNoCase", [](CJString& s) { s.StripPrefixNoCase(" h"); }},
        {"StripSuffixNoCase", [](CJString& s) { s.StripSuffixNoCase("O "); }},
        {"ConvertToWide", [](CJString& s) { s.ConvertToWide(); }},
        {"AssignCharsN", [](CJString& s) { s.AssignCharsN("xy", 2); }},
    };
    for (const Case& c : cases) {
        CJString original(" Hello ");
        CJString copy(original);
        c.write(copy);
        EXPECT_TRUE(IsNarrowText(original, " Hello ")) << c.name;
        EXPECT_NE(copy.GetBufferIdentity(), original.GetBufferIdentity()) << c.name;
    }
}

TEST(StringCore, MoveStealsTheBufferAndLeavesTheSourceEmpty)
{
    CJString source("moved");
    // Kept only for comparison: it shows that the same buffer travels from source to target to
    // other without its text being copied.
    const void* buffer = source.GetBufferIdentity();
    CJString target(std::move(source));
    EXPECT_EQ(target.GetBufferIdentity(), buffer);
    EXPECT_EQ(source.GetBufferIdentity(), SharedEmpty());

    CJString other("old");
    other = std::move(target);
    EXPECT_EQ(other.GetBufferIdentity(), buffer);
    EXPECT_EQ(target.GetBufferIdentity(), SharedEmpty());
    // A count of 1 proves that ownership moved; a copy in either step would have left a second
    // holder.
    EXPECT_EQ(other.GetShareCount(), 1u);
}

TEST(StringCore, ConstructionForms)
{
    // The second argument is a capacity here, larger than the text: 4 characters of room less the
    // 2 in use leaves 2 free.
    CJString padded("ab", 4);
    EXPECT_TRUE(IsNarrowText(padded, "ab"));
    EXPECT_EQ(padded.GetCharCapacity(), 4u);
    EXPECT_EQ(padded.GetFreeCapacity(), 2u);

    EXPECT_TRUE(IsNarrowText(CJString("\xE9x"), "\xE9x"));
    EXPECT_TRUE(IsWideText(CJString(u"\u03A9a"), u"\u03A9a"));
    // The text ends after 3 characters although 5 are asked for. Copying stops at the terminator,
    // while the capacity still follows the requested 5.
    CJString wideN = Built([](CJString& s) { s.ConstructFromWideCharsN(u"abc", 5); });
    EXPECT_TRUE(IsWideText(wideN, u"abc"));
    EXPECT_EQ(wideN.GetCharCapacity(), 5u);
    EXPECT_TRUE(IsNarrowText(Built([](CJString& s) { s.ConstructRepeated(u'x', 3); }), "xxx"));
    EXPECT_TRUE(IsWideText(Built([](CJString& s) { s.ConstructRepeated(u'\u0100', 2); }), u"\u0100\u0100"));
    // Repeating a character 0 times must not take a buffer; the result joins the shared empty one.
    EXPECT_EQ(Built([](CJString& s) { s.ConstructRepeated(u'x', 0); }).GetBufferIdentity(), SharedEmpty());
    EXPECT_EQ(Built([](CJString& s) { s.InitEmpty(); }).GetBufferIdentity(), SharedEmpty());

    CJString nullWide(static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(nullWide.GetBufferIdentity(), SharedEmpty());
}

TEST(StringCore, SizesAndCharacterAccess)
{
    CJString narrow("a\xE9");
    EXPECT_EQ(narrow.GetLength(), 2u);
    EXPECT_EQ(narrow.GetByteLength(), 2u);
    // The byte size includes the terminator, the byte length does not: 2 + 1 here, and 3 * 2 + 2 =
    // 8 for the 16-bit text below.
    EXPECT_EQ(narrow.GetByteSize(), 3u);
    // The byte 0xE9 is 233, which read as a signed char is 233 - 256 = -23. The two accessors
    // after this one give the same byte as the unsigned 0xE9.
    EXPECT_EQ(narrow.GetAt(1), -23);  // sign-extended
    EXPECT_EQ(narrow.GetAtOrZero(1), u'\u00E9');
    EXPECT_EQ(narrow.GetAtChecked(1), u'\u00E9');
    // Index 2 is the terminator's place and 1000 lies far beyond the buffer; the checked access
    // answers 0 for both.
    EXPECT_EQ(narrow.GetAtChecked(2), 0);
    EXPECT_EQ(narrow.GetAtChecked(1000), 0);

    CJString wide(u"\u03A9bc");
    EXPECT_EQ(wide.GetLength(), 3u);
    EXPECT_EQ(wide.GetByteLength(), 6u);
    EXPECT_EQ(wide.GetByteSize(), 8u);
    EXPECT_EQ(wide.GetAt(0), 0x3A9);
    EXPECT_EQ(wide.GetAtChecked(3), 0);

    EXPECT_EQ(CJString().GetAtOrZero(0), 0);
    EXPECT_TRUE(CJString().IsEmpty());
    EXPECT_TRUE(CJString(u"x").IsNotEmpty());
}

TEST(StringCore, SetAtAboveByteRangeWidensTheText)
{
    CJString text("abc");
    text.SetAt(1, u'\u0100');
    EXPECT_TRUE(IsWideText(text, u"a\u0100c"));
    // 'z' would fit in a byte, but the text stays 16-bit: writing a small character does not
    // narrow it again.
    text.SetAt(2, u'z');
    EXPECT_TRUE(IsWideText(text, u"a\u0100z"));
}

TEST(StringCore, DirectWritingThroughTheBuffer)
{
    CJString text("ab");
    char* buffer = text.GetBuffer(10);
    EXPECT_GE(text.GetCharCapacity(), 10u);
    EXPECT_STREQ(buffer, "ab");
    // Six characters now stand in the buffer and the old terminator is overwritten. SetLength(5)
    // must follow before the text is read as a string: it ends the text after 'e' and drops the
    // 'f'.
    std::memcpy(buffer + 2, "cdef", 4);
    text.SetLength(5);
    EXPECT_TRUE(IsNarrowText(text, "abcde"));

    // Discarding keeps width and reuses an unshared buffer.
    const void* identity = text.GetBufferIdentity();
    std::strcpy(text.GetBufferDiscard(3), "xyz");
    EXPECT_EQ(text.GetBufferIdentity(), identity);
    EXPECT_TRUE(IsNarrowText(text, "xyz"));

    CJString empty;
    // Asking for no room leaves the string on the shared empty buffer, so nothing may be written
    // through the pointer returned here; it would show in all other empty strings.
    empty.GetBufferDiscard(0);
    EXPECT_EQ(empty.GetBufferIdentity(), SharedEmpty());

    CJString wide(u"w");
    char16_t* units = wide.GetWideBuffer(4);
    units[1] = u'\u0101';
    // The caller ends the text itself: GetWideBuffer keeps the 'w' at index 0, and the check below
    // reads up to this terminator.
    units[2] = 0;
    EXPECT_TRUE(IsWideText(wide, u"w\u0101"));
}

TEST(StringCore, ClearAndAssignReuseAnUnsharedBuffer)
{
    CJString text("abcdef");
    const void* identity = text.GetBufferIdentity();
    // Unlike Empty and ResetToEmpty, Clear keeps the string's own buffer, so the assignment that
    // follows needs no new one.
    text.Clear();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.GetBufferIdentity(), identity);
    text.AssignCharsN("xyz", 3);
    EXPECT_EQ(text.GetBufferIdentity(), identity);
    EXPECT_TRUE(IsNarrowText(text, "xyz"));

    // From its own text: the source overlaps the destination.
    text.AssignChars(text.GetCString() + 1);
    EXPECT_TRUE(IsNarrowText(text, "yz"));

    text.Reserve(100);
    EXPECT_GE(text.GetCharCapacity(), 100u);
    EXPECT_TRUE(IsNarrowText(text, "yz"));

    // Source and destination are the same string, so the source must not be cleared before its
    // first character is taken.
    text.AssignLeftOf(text, 1);
    EXPECT_TRUE(IsNarrowText(text, "y"));
    text.AssignWideChars(u"\u0100");
    EXPECT_TRUE(IsWideText(text, u"\u0100"));
    text.ResetToEmpty();
    EXPECT_EQ(text.GetBufferIdentity(), SharedEmpty());
}

// A buffer takes capacity + 11 bytes: 489 characters fill the largest pool
// bin, one more goes to the heap. Released buffers go back to the same bin.
TEST(StringCore, BuffersComeFromThePoolAndGoBack)
{
    CSmallBlockPool* pool = GetSmallBlockPool();
    // 489 characters + 11 bytes = 500, the size that picks the bin watched here.
    const uint32_t lastBin = CSmallBlockPool::BinIndexForSize(500);
    int32_t before = pool->GetItemsInUse(lastBin);
    {
        CJString largest;
        largest.AssignCharsN(std::string(489, 'x').c_str(), 489);
        EXPECT_EQ(pool->GetItemsInUse(lastBin), before + 1);
        // 490 + 11 = 501 bytes no longer fit the bin, so its count stays as it was.
        CJString onHeap(std::string(490, 'y').c_str());
        EXPECT_EQ(pool->GetItemsInUse(lastBin), before + 1);
        // 16-bit text costs two bytes per character, so 244 characters come to exactly 500 bytes
        // again. Built hands the buffer over by moving, which is why the bin gains one item and
        // not two.
        CJString wide = Built([](CJString& s) { s.ConstructRepeated(u'\u0100', 244); });  // 2 * 244 + 12 bytes
        EXPECT_EQ(pool->GetItemsInUse(lastBin), before + 2);
    }
    // The block above has ended and released its strings, the heap one included; a higher count
    // would mean a buffer was not returned.
    EXPECT_EQ(pool->GetItemsInUse(lastBin), before);
}

}  // namespace
