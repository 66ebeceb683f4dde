// Copying and pasting objects through the clipboard, and pasting hostile
// blocks: another program can put anything under "CObject 2.0", and a paste
// must fail quietly instead of ending the process, over-allocating or
// reading past the block.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/VirtualArray.h"
#include "foundation/system/ClipboardBlock.h"
#include "objects/libraries/ObjectClipboard.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/support/CompositeTestClasses.h"
#include "objects/support/FixtureTestClasses.h"
#include "objects/support/ObjectTestSupport.h"
#include "objects/support/ValueTestClasses.h"
#include "platform/Clipboard.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

// Under the address checker every allocation of a paste can be watched
// (the runtime's hook; its header is not always installed).
#if defined(__SANITIZE_ADDRESS__)
#define DROVA_TRACKS_ALLOCATIONS 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, size_t), void (*freeHook)(const volatile void*));
#endif

namespace {

std::vector<std::string> g_reports;

bool RecordReport(const char* title, const char* text, void*)
{
    g_reports.push_back(std::string(title) + "|" + text);
    return true;
}

#if DROVA_TRACKS_ALLOCATIONS
// Largest single request since the last reset, not a total, so one oversized buffer stands out
// among many small ones.
size_t g_largestAllocation = 0;

// Called from inside the allocator for every allocation, so it must not allocate anything itself;
// it just compares two numbers.
void NoteAllocation(const volatile void*, size_t size)
{
    g_largestAllocation = std::max(g_largestAllocation, size);
}

// Frees do not matter here, but the hooks are installed as a pair.
void NoteFree(const volatile void*) { }
#endif

// Fills members of many kinds, so that an equal copy proves more than a default object would: text
// with a line break, numbers, a colour, a nested object, an owned pointer and an array. An ASSERT
// that fails in here leaves only this helper; the calling test goes on.
void BuildFixture(CFixtureTree& tree)
{
    tree.ResetToDefaults();
    tree.m_Title = "Harbour Gate";
    tree.m_Notes = "Opens at dawn.\nCloses at dusk.";
    tree.m_Count = 12;
    tree.m_Enabled = 1;
    tree.m_Tint.SetRGBA(10, 200, 30, 128);
    tree.m_Anchor = CPoint { -3, 48 };
    tree.m_Stats.m_Name = "Stone";
    // A derived part behind the pointer, so that a paste which recreated only the base class would
    // be noticed.
    auto* part = new CTestSpecialPart();
    part->ResetToDefaults();
    part->m_Label = "hinge";
    part->m_Extra = "oiled";
    tree.m_pPart.Reset(part);
    auto& levels = *static_cast<CPropertyArrayProperty*>(CFixtureTree::SGetClassInfo()->FindProperty("Levels"));
    ASSERT_TRUE(levels.SetCount(&tree, 3));
    // Writes 1, 6 and 11 through the property, which knows the elements only as untyped memory.
    for (uint32_t i = 0; i < 3; ++i)
        *static_cast<int32_t*>(levels.GetElement(&tree, i)) = static_cast<int32_t>(i * 5 + 1);
}

// Returns the bytes that a copy puts on the clipboard. WriteToMemory hands over a block that must
// be released with free; the string keeps its exact size.
std::string ImageOf(CObject& object)
{
    uint32_t size = 0;
    uint8_t* block = object.WriteToMemory(size);
    std::string image(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return image;
}

// Passes the size explicitly, so blocks with zero bytes inside arrive whole.
void PutOnClipboard(const char* format, const std::string& bytes)
{
    PutClipboardData(format, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

class ObjectClipboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::EmptyClipboard();
        platform::SetMessageBoxPresenter(RecordReport, nullptr);
        g_reports.clear();
        // A recognisable name: a paste sets its own source name while it reads, and the tests
        // check that this one is back afterwards, also when the paste failed.
        CurrentSourceFileName() = "Before.txt";
    }
    void TearDown() override
    {
        platform::SetMessageBoxPresenter(nullptr, nullptr);
        CurrentSourceFileName() = "Program.EXE";
        platform::EmptyClipboard();
    }

    // The process-wide holder, not a new one for each test, so whatever it remembers carries over
    // from one test to the next.
    CClipboardBlock& m_Holder = GetObjectClipboardHelperHolder();
};

} // namespace

TEST_F(ObjectClipboardTest, CopyThenPasteGivesAnEqualObjectOfTheSameClass)
{
    CFixtureTree tree;
    BuildFixture(tree);
    CopyObjectToClipboard(m_Holder, &tree);
    EXPECT_TRUE(platform::ClipboardHasFormat(kObjectClipboardFormat));
    // An object that is no wrapped string is offered as an image alone, with no text beside it.
    EXPECT_FALSE(platform::ClipboardHasFormat(platform::kClipboardTextFormat));

    EXPECT_EQ(GetClassOfClipboardObject(m_Holder), CFixtureTree::SGetClassInfo());
    EXPECT_TRUE(CanPasteObjectOfClass(m_Holder, CFixtureTree::SGetClassInfo()));
    // A base class of the copied class is accepted and null accepts every class, while the
    // unrelated part class below is refused.
    EXPECT_TRUE(CanPasteObjectOfClass(m_Holder, CObject::SGetClassInfo()));
    EXPECT_TRUE(CanPasteObjectOfClass(m_Holder, nullptr));
    EXPECT_FALSE(CanPasteObjectOfClass(m_Holder, CTestPart::SGetClassInfo()));

    // False refuses plain text. The pasted object belongs to the caller.
    std::unique_ptr<CObject> pasted(PasteObjectFromClipboard(m_Holder, false));
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted.get(), &tree);
    EXPECT_EQ(pasted->GetClassInfo(), CFixtureTree::SGetClassInfo());
    EXPECT_TRUE(pasted->IsEqual(tree));
    // The pointed object is a copy of the same derived class.
    auto& copy = static_cast<CFixtureTree&>(*pasted);
    ASSERT_NE(copy.m_pPart.Get(), nullptr);
    // The part was copied too: sharing the pointer would make both trees delete the same object.
    EXPECT_NE(copy.m_pPart.Get(), tree.m_pPart.Get());
    EXPECT_EQ(copy.m_pPart->GetClassInfo(), CTestSpecialPart::SGetClassInfo());
    EXPECT_STREQ(CurrentSourceFileName().GetCString(), "Before.txt");
    EXPECT_TRUE(g_reports.empty());

    // The clipboard keeps the image: a second paste gives a second object.
    std::unique_ptr<CObject> again(PasteObjectFromClipboard(m_Holder, false));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsEqual(tree));
}

TEST_F(ObjectClipboardTest, AnImageUnderTheOldFormatIsReadToo)
{
    CTestComposite composite;
    composite.ResetToDefaults();
    composite.m_Stats.m_Name = "old";
    // Puts the image on the clipboard by hand, because CopyObjectToClipboard is seen to use the
    // current format.
    PutOnClipboard(kOldObjectClipboardFormat, ImageOf(composite));

    EXPECT_TRUE(CanPasteObjectOfClass(m_Holder, CTestComposite::SGetClassInfo()));
    EXPECT_FALSE(CanPasteObjectOfClass(m_Holder, CTestCompositeChild::SGetClassInfo()));
    std::unique_ptr<CObject> pasted(PasteObjectFromClipboard(m_Holder, false));
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(pasted->IsEqual(composite));
}

TEST_F(ObjectClipboardTest, TextTravelsAsAWrappedString)
{
    CStringWrappedInAnObject wrapped;
    wrapped.m_String = "abc";
    // A wrapped string is the exception among objects: it goes out as ordinary text, without an
    // object image.
    CopyObjectToClipboard(m_Holder, &wrapped);
    EXPECT_TRUE(platform::ClipboardHasFormat(platform::kClipboardTextFormat));
    EXPECT_FALSE(platform::ClipboardHasFormat(kObjectClipboardFormat));
    CJString text;
    ASSERT_TRUE(m_Holder.ReadText(text));
    EXPECT_STREQ(text.GetCString(), "abc");

    // Text is no object image: only a paste that allows text takes it.
    EXPECT_EQ(GetClassOfClipboardObject(m_Holder), nullptr);
    EXPECT_FALSE(CanPasteObjectOfClass(m_Holder, nullptr));
    EXPECT_EQ(PasteObjectFromClipboard(m_Holder, false), nullptr);
    // With text allowed, the paste builds a new wrapper around the clipboard's text, so the caller
    // still receives an object.
    std::unique_ptr<CObject> pasted(PasteObjectFromClipboard(m_Holder, true));
    ASSERT_NE(pasted, nullptr);
    ASSERT_TRUE(pasted->IsKindOf(CStringWrappedInAnObject::SGetClassInfo()));
    EXPECT_STREQ(static_cast<CStringWrappedInAnObject&>(*pasted).m_String.GetCString(), "abc");
    CJString description;
    EXPECT_STREQ(pasted->GetDescription(description, nullptr).GetCString(), "abc");

    // An empty clipboard gives nothing either way.
    platform::EmptyClipboard();
    EXPECT_EQ(PasteObjectFromClipboard(m_Holder, true), nullptr);
}

TEST_F(ObjectClipboardTest, HostileBlocksGiveAFailedPasteAndTheProcessGoesOn)
{
#if DROVA_TRACKS_ALLOCATIONS
    // Static, so the hooks are installed once per process even when the test is repeated.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
    ASSERT_TRUE(hooked);
#endif
    CFixtureTree tree;
    BuildFixture(tree);
    const std::string image = ImageOf(tree);

    struct Case {
        const char* name;
        std::string block;
        bool reported; // a fatal report was shown, naming the clipboard
    };
    // The junk block gives its length of 9 because it has a zero byte at index 2, where a plain
    // literal would end. The huge count announces 2,000,000,000 elements of four bytes, about 8
    // GB, but holds just one. The last three reach a fatal report inside the read, which the paste
    // has to survive; the others fail without a message.
    const Case cases[] = {
        { "truncated", image.substr(0, image.size() / 2), false },
        { "binary junk", std::string("\xFF\xFE\x00{\x01\x02}\r\n", 9), false },
        { "unknown class", "CNoSuchClass\r\n{\r\n}\r\n", false },
        { "abstract class", "CTestAbstractPart\r\n{\r\n}\r\n", false },
        { "huge count", "CFixtureTree\r\n{\r\nLevels=Array\r\n{\r\nItem Count=2000000000\r\nLevel=1\r\n}\r\n}\r\n", false },
        { "stray brace", "CFixtureTree\r\n{\r\nTitle=a\r\n{\r\n}\r\n}\r\n", true },
        { "unknown list item", "CTestValueRecord\r\n{\r\nJustification=Justify Sideways\r\n}\r\n", true },
        { "pointer of another class", "CFixtureTree\r\n{\r\nPart=CTestRecord\r\n{\r\n}\r\n}\r\n", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_reports.clear();
        PutOnClipboard(kObjectClipboardFormat, c.block);
#if DROVA_TRACKS_ALLOCATIONS
        // Reset after the block is on the clipboard, so that only the paste is measured.
        g_largestAllocation = 0;
#endif
        // Text is allowed here, yet a broken image must not come back as a wrapped string.
        EXPECT_EQ(PasteObjectFromClipboard(m_Holder, true), nullptr);
#if DROVA_TRACKS_ALLOCATIONS
        EXPECT_GT(g_largestAllocation, 0u); // the hook sees the paste
        // The limit of 65,536 bytes shows that a count read from the block is not turned into
        // memory before its elements are there.
        EXPECT_LT(g_largestAllocation, 64u * 1024);
#endif
        EXPECT_EQ(GetClassOfClipboardObject(m_Holder), nullptr);
        EXPECT_FALSE(CanPasteObjectOfClass(m_Holder, nullptr));
        EXPECT_STREQ(CurrentSourceFileName().GetCString(), "Before.txt");
        // The paste must have closed its recoverable scope. If it stayed open, a later fatal error
        // would be thrown as an exception and would no longer end the process.
        EXPECT_FALSE(platform::IsFatalRecoverable());
        if (c.reported) {
            ASSERT_FALSE(g_reports.empty());
            // The report names the clipboard as its source, not the "Before.txt" that was current
            // before the paste.
            EXPECT_NE(g_reports.front().find(kClipboardSourceName), std::string::npos) << g_reports.front();
        }
    }

    // The same reads outside a paste still end the process as designed.
    EXPECT_EXIT(
        {
            platform::SetMessageBoxPresenter(nullptr, nullptr);
            CFixtureTree target;
            CMemoryObjectStream stream("CFixtureTree\r\n{\r\nTitle=a\r\n{\r\n}\r\n}\r\n");
            target.ReadTextBody(stream);
        },
        testing::ExitedWithCode(255), "unexpected");
}

TEST_F(ObjectClipboardTest, APasteReadsNothingPastTheBlock)
{
    CTestPart part;
    part.ResetToDefaults();
    part.m_Label = "ab";
    const std::string whole = ImageOf(part);
    // Cut inside the label: what follows in memory would finish the object
    // with the label "abcd"; the block alone lacks its closing brace.
    const std::string cut = "CTestPart\r\n{\r\n\tLabel=ab";
    const std::string memory = cut + "cd\r\n}\r\n";
    // Reading the full memory first proves that it holds a valid object, so the null below can
    // only come from the shorter size.
    std::unique_ptr<CObject> fromMemory(
        ReadObjectFromClipboardImage(memory.data(), static_cast<uint32_t>(memory.size())));
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_STREQ(static_cast<CTestPart&>(*fromMemory).m_Label.GetCString(), "abcd");
    EXPECT_EQ(ReadObjectFromClipboardImage(memory.data(), static_cast<uint32_t>(cut.size())), nullptr);

    // Every prefix of a real image, each in a heap block of exactly its
    // size, so that a read past the end is caught by the address checker.
    for (size_t size = 0; size <= whole.size(); ++size) {
        // Size 0 still gets a real one-byte block, although the reader is told that there are no
        // bytes.
        auto block = std::make_unique<uint8_t[]>(size ? size : 1);
        std::memcpy(block.get(), whole.data(), size);
        std::unique_ptr<CObject> read(ReadObjectFromClipboardImage(block.get(), static_cast<uint32_t>(size)));
        // Only the full image has a required result. A shorter one is read for the address checker
        // alone, since a prefix that lacks just the last line break may already be a complete
        // object.
        if (size == whole.size()) {
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(read->IsEqual(part));
        }
    }
}

TEST_F(ObjectClipboardTest, TheClassFollowsTheImageAndADamagedImageReportsAtEveryQuestion)
{
    CFixtureTree tree;
    BuildFixture(tree);
    const std::string treeImage = ImageOf(tree);
    CTestComposite composite;
    composite.ResetToDefaults();
    const std::string compositeImage = ImageOf(composite);
    const std::string truncated = treeImage.substr(0, treeImage.size() / 2);
    std::string otherTitle = treeImage;
    // Swaps seven letters for seven, so the image keeps its size and differs in a single byte; an
    // answer remembered by size or by a rough comparison would not notice the change.
    otherTitle.replace(otherTitle.find("Harbour"), 7, "Harbxur");
    const std::string strayBrace = "CFixtureTree\r\n{\r\nTitle=a\r\n{\r\n}\r\n}\r\n";

    struct Step {
        const char* format;
        // A reference, so the strings above must outlive the table and a temporary must not be put
        // here.
        const std::string& image;
        const CClassInfo* expected;
        bool reported;
    };
    // The order matters: each image follows one with another answer or repeats it on purpose. A
    // null left from the truncated block, or a class left from the tree, would show in the next
    // step.
    const Step steps[] = {
        { kObjectClipboardFormat, treeImage, CFixtureTree::SGetClassInfo(), false },
        { kObjectClipboardFormat, compositeImage, CTestComposite::SGetClassInfo(), false },
        { kOldObjectClipboardFormat, compositeImage, CTestComposite::SGetClassInfo(), false },
        { kObjectClipboardFormat, truncated, nullptr, false },
        { kObjectClipboardFormat, treeImage, CFixtureTree::SGetClassInfo(), false },
        { kObjectClipboardFormat, otherTitle, CFixtureTree::SGetClassInfo(), false },
        { kObjectClipboardFormat, strayBrace, nullptr, true },
        { kObjectClipboardFormat, strayBrace, nullptr, true },
        { kObjectClipboardFormat, treeImage, CFixtureTree::SGetClassInfo(), false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.image.substr(0, 40));
        g_reports.clear();
        // A direct read gives the number of reports that one read of this image causes, the
        // measure for the count at the end of the step.
        std::unique_ptr<CObject> read(
            ReadObjectFromClipboardImage(step.image.data(), static_cast<uint32_t>(step.image.size())));
        const size_t reportsOfARead = g_reports.size();
        EXPECT_EQ(reportsOfARead != 0, step.reported);

        PutOnClipboard(step.format, step.image);
        g_reports.clear();
        // Three questions and the paste below make four reads. If one read reports once, four
        // reports are expected; a remembered failure that stayed silent would give fewer.
        for (int ask = 0; ask < 3; ++ask)
            EXPECT_EQ(GetClassOfClipboardObject(m_Holder), step.expected) << "question " << ask;
        // A paste reads the same image to the same class.
        std::unique_ptr<CObject> pasted(PasteObjectFromClipboard(m_Holder, false));
        EXPECT_EQ(pasted ? pasted->GetClassInfo() : nullptr, step.expected);
        // An image whose read ends in a report shows it at every question.
        EXPECT_EQ(g_reports.size(), 4 * reportsOfARead);
    }
    // With the clipboard empty, no earlier answer may be left over.
    platform::EmptyClipboard();
    EXPECT_EQ(GetClassOfClipboardObject(m_Holder), nullptr);
    EXPECT_FALSE(CanPasteObjectOfClass(m_Holder, nullptr));
}

// Reads of pastes and read-backs are remembered too, a few images at a time:
// whatever was read last, in whatever order, each question answers the class
// of the image on the clipboard.
TEST_F(ObjectClipboardTest, TheClassAnswersTheClipboardImageWhateverWasReadBefore)
{
    CFixtureTree tree;
    BuildFixture(tree);
    CTestComposite composite;
    composite.ResetToDefaults();
    const std::string treeImage = ImageOf(tree);
    // Owns its bytes, unlike Step above, because the images are built from temporaries.
    struct Image {
        std::string bytes;
        const CClassInfo* expected;
    };
    const Image images[] = {
        { treeImage, CFixtureTree::SGetClassInfo() },
        { ImageOf(composite), CTestComposite::SGetClassInfo() },
        { treeImage.substr(0, treeImage.size() / 2), nullptr },
    };
    // Each image read alone, again at once, after one other and after both.
    const int reads[] = { 0, 0, 1, 0, 2, 1, 0, 2, 2, 1 };
    for (int read : reads) {
        const std::string& bytes = images[read].bytes;
        std::unique_ptr<CObject> object(ReadObjectFromClipboardImage(bytes.data(), static_cast<uint32_t>(bytes.size())));
        EXPECT_EQ(object ? object->GetClassInfo() : nullptr, images[read].expected);
        // Asks for the image just read, then the other two, then the first again. After reading
        // image 2 the questions are 2, 0, 1, 2.
        for (int asked : { read, (read + 1) % 3, (read + 2) % 3, read }) {
            PutOnClipboard(kObjectClipboardFormat, images[asked].bytes);
            EXPECT_EQ(GetClassOfClipboardObject(m_Holder), images[asked].expected)
                << "read " << read << ", asked " << asked;
        }
    }
    // The truncated image fails silently, so none of these reads may show a message.
    EXPECT_TRUE(g_reports.empty());
}
