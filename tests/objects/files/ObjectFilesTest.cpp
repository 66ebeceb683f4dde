// Text object files: the block grammar, its failures, the loaders and the
// save with its unchanged-file check and safe replace.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/support/CompositeTestClasses.h"
#include "objects/support/ObjectTestSupport.h"
#include "objects/support/StreamTestClasses.h"
#include "objects/support/TestClasses.h"
#include "platform/TempFolder.h"

namespace {

// Lines joined with CR LF.
std::string Lines(std::initializer_list<const char*> lines)
{
    // Every line, including the last, gets its CR LF. A text that should look cut off therefore
    // has to leave out its closing brace.
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Reads one block into an existing object. The error text is copied after success as well, so a
// caller can check that a good read left it empty.
bool ReadInto(CObject& object, const std::string& text, CJString* error = nullptr)
{
    CMemoryObjectStream stream(text);
    const bool read = object.ReadTextBody(stream);
    if (error)
        *error = stream.GetErrorText();
    return read;
}

// Returns null in two cases: no property of that name is registered, or this object holds no value
// for it.
const CJString* CommentOf(const CObject& object)
{
    CProperty* comment = object.GetDynamicPropertyRegistry().FindByName("Comment");
    return comment ? static_cast<const CJString*>(object.FindDynamicPropertyValue(*comment)) : nullptr;
}

struct stat StatOf(const std::string& path)
{
    // Cleared before the call, so a path that cannot be examined gives zeros and not leftover
    // stack bytes.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

} // namespace

TEST(ObjectTextGrammar, CommentsBlanksUnknownLinesAndOwnerNamesReadAsSpecified)
{
    CStreamTestRecord record;
    const std::string text = Lines({
        "CStreamTestRecord",
        "{",
        "---------- Gate section = not a property",
        "",
        "  \t  ",
        "\tTitle = ignored",  // "Title " is no property: skipped
        "\tUnknown=CSomething",
        "\t{",
        "\t\tInner=1",
        "\t\tDeeper=CNested",
        "\t\t{",
        "\t\t\tx=1",
        "\t\t}",
        "\t}",
        "\tAlso Unknown=plain",
        "\tBody=kept",  // the plain unknown line above consumed nothing more
        "\tline without equals",
        "\tCStreamTestRecord::Title=Owner",
        "\tHidden=read although never written",
        "}",
    });
    // The unknown name with a nested block loses everything down to the matching brace, while the
    // unknown plain value loses just its own line, so Body is still read. Title gets its value
    // from the line qualified with the class name, since "Title " with a space matched nothing.
    ASSERT_TRUE(ReadInto(record, text));
    EXPECT_EQ(record.m_Title, "Owner");
    EXPECT_EQ(record.m_Body, "kept");
    EXPECT_EQ(record.m_Hidden, "read although never written");

    CStreamTestRecord spaced;
    ASSERT_TRUE(ReadInto(spaced, Lines({ "{", "Title = 1", "}" })));
    // The spaced name leaves the default in place and is not an error.
    EXPECT_EQ(spaced.m_Title, "untitled");
}

TEST(ObjectTextGrammar, AlternateNamesAndTheDynamicComment)
{
    CTestRecord record;
    const std::string text = Lines({
        "{",
        "Left Margin=9",
        "Comment=0",
        "{",
        "Comment=inside a skipped block",
        "}",
        "Name=After",
        "}",
    });
    // "Left Margin" with a space is an alternate name that reaches m_LeftMargin. A Comment of 0
    // followed by a block gives no comment: the block is skipped, and Name=After shows that
    // reading went on behind it.
    ASSERT_TRUE(ReadInto(record, text));
    EXPECT_EQ(record.m_LeftMargin, "9");
    EXPECT_EQ(record.m_Name, "After");
    EXPECT_EQ(CommentOf(record), nullptr);

    ASSERT_TRUE(ReadInto(record, Lines({ "{", "Comment=Checked by hand", "}" })));
    ASSERT_NE(CommentOf(record), nullptr);
    EXPECT_EQ(*CommentOf(record), "Checked by hand");
}

// After an unknown name the reader has to look ahead for a block, perhaps behind a class line. If
// no block follows, the lines it looked at must still be read as ordinary ones, or Name=After
// would be lost. Nested braces are counted, so the inner "}" does not end the skipping early.
TEST(ObjectTextGrammar, AnUnknownNameSkipsTheBlockThatFollowsItAndNothingElse)
{
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        { "nested block", Lines({ "{", "Odd=x", "{", "a", "{", "Name=inner", "}", "}", "Name=After", "}" }) },
        { "class line and block", Lines({ "{", "Odd=x", "CThing", "{", "Name=inside", "}", "Name=After", "}" }) },
        { "no block", Lines({ "{", "Odd=x", "Name=After", "}" }) },
        { "a value line starting with C", Lines({ "{", "Odd=x", "CThing=1", "Name=After", "}" }) },
        { "class line without a block", Lines({ "{", "Odd=x", "CThing", "Name=After", "}" }) },
    };
    for (const Case& c : cases) {
        CTestRecord record;
        CJString error;
        EXPECT_TRUE(ReadInto(record, c.text, &error)) << c.what;
        // An unknown name is tolerated silently: the read succeeds and leaves no error text.
        EXPECT_EQ(error, "") << c.what;
        EXPECT_EQ(record.m_Name, "After") << c.what;
    }
}

// A block may start with no class line, with the object's own class, with the short form of its
// name or with an ancestor. A different class or a missing brace returns false without a text,
// because no block was entered. Once the block is open, running out of lines or meeting a bad
// closing line counts as corruption and names the class. In the last case the only "}" belongs to
// the skipped block, so the object itself stays unclosed.
TEST(ObjectTextGrammar, ClassLinesAndBracesDecideWhetherTheBlockIsRead)
{
    struct Case {
        const char* what;
        std::string text;
        bool read;
        const char* error;
    } cases[] = {
        { "no class line", Lines({ "{", "Title=a", "}" }), true, "" },
        { "own class", Lines({ "CStreamTestRecord", "{", "}" }), true, "" },
        { "an ancestor", Lines({ "CObject", "{", "}" }), true, "" },
        { "short class name", Lines({ "StreamTestRecord", "{", "}" }), true, "" },
        { "an unrelated class", Lines({ "CStreamTestPlain", "{", "}" }), false, "" },
        { "an unknown class", Lines({ "CNoSuchClass", "{", "}" }), false, "" },
        { "no opening brace", Lines({ "CStreamTestRecord", "Title=a", "}" }), false, "" },
        { "brace with more", Lines({ "{ ", "}" }), false, "" },
        { "empty", "", false, "" },
        { "ends in the block", Lines({ "{", "Title=a" }), false, "Corrupt file missing closing '}' in CStreamTestRecord" },
        { "badly closed", Lines({ "{", "Title=a", "}x" }), false,
          "Corrupt file missing closing '}' in CStreamTestRecord" },
        { "ends after a skipped block", Lines({ "{", "Odd=CThing", "{", "}" }), false,
          "Corrupt file missing closing '}' in CStreamTestRecord" },
    };
    for (const Case& c : cases) {
        // A new record for each case, so values from an earlier text cannot carry over.
        CStreamTestRecord record;
        CJString error;
        EXPECT_EQ(ReadInto(record, c.text, &error), c.read) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

// Inline elements have no braces, so each one ends at a line it cannot take: a property it has
// already read, an unknown name or a closing brace. That line has to stay in the stream for
// whoever reads next. Here the second "Title=" ends the first record and begins the second; blank
// and dashed lines between properties end nothing.
TEST(ObjectTextGrammar, InlineModeStopsWhereTheNextElementOrTheOwnerBegins)
{
    const std::string text = Lines({ "Title=a", "", "---------- b follows", "Body=b", "Title=c", "Body=d", "Other=x", "}" });
    CMemoryObjectStream stream(text);
    CStreamTestRecord first;
    CStreamTestRecord second;
    ASSERT_TRUE(first.ParseClassBlock(stream, true));
    ASSERT_TRUE(second.ParseClassBlock(stream, true));
    EXPECT_EQ(first.m_Title, "a");
    EXPECT_EQ(first.m_Body, "b");
    EXPECT_EQ(second.m_Title, "c");
    EXPECT_EQ(second.m_Body, "d");
    CJString rest;
    // Taken out by hand so that the third record meets the closing brace first.
    ASSERT_TRUE(ReadObjectTextLine(stream, rest));
    EXPECT_EQ(rest, "Other=x");  // unresolved: the enclosing object's line
    CStreamTestRecord third;
    // An element with no lines of its own still succeeds, and the brace is left for its owner.
    ASSERT_TRUE(third.ParseClassBlock(stream, true));
    ASSERT_TRUE(ReadObjectTextLine(stream, rest));
    EXPECT_EQ(rest, "}");
}

TEST(ObjectTextGrammar, AShortFormPointerLineFillsThePointedObject)
{
    CTestComposite composite;
    const std::string text = Lines({
        "CTestComposite",
        "{",
        "\tLabel=short form",
        "---------- between the pointed object's lines",
        "",
        "\tNote=n",
        "\tName=unknown to both",
        "}",
    });
    ASSERT_TRUE(ReadInto(composite, text));
    // The text has neither a line for the pointer nor an inner block, yet Label and Note end up in
    // the object m_pPart points to. The blank and dashed lines between them do not break that off.
    ASSERT_TRUE(composite.m_pPart);
    EXPECT_EQ(composite.m_pPart->GetClassInfo(), CTestPart::SGetClassInfo());
    EXPECT_EQ(composite.m_pPart->m_Label, "short form");
    EXPECT_EQ(composite.m_pPart->m_Note, "n");
}

TEST(ObjectTextGrammar, NestingIsBoundedSoDamagedDataCannotExhaustTheStack)
{
    // The depth includes the outer object, so the loop starts at 1: depth 2 writes one "Next="
    // line, then "Name=last", then two closing braces.
    auto chain = [](uint32_t depth) {
        std::string text = "CStreamTestChain\r\n{\r\n";
        for (uint32_t i = 1; i < depth; ++i)
            text += "Next=CStreamTestChain\r\n{\r\n";
        text += "Name=last\r\n";
        for (uint32_t i = 0; i < depth; ++i)
            text += "}\r\n";
        return text;
    };
    const std::string allowed = chain(kMaxObjectTextNesting);
    std::unique_ptr<CObject> read(CreateObjectFromMemory(allowed.data(), static_cast<uint32_t>(allowed.size())));
    ASSERT_NE(read, nullptr);
    const CStreamTestChain* link = static_cast<const CStreamTestChain*>(read.get());
    // Counting starts with the top object, so the total can be compared directly with the limit.
    uint32_t links = 1;
    while (link->m_pNext) {
        link = link->m_pNext.Get();
        ++links;
    }
    EXPECT_EQ(links, kMaxObjectTextNesting);
    EXPECT_EQ(link->m_Name, "last");

    // One level more is refused. With the exact limit accepted above, this pins the boundary from
    // both sides.
    const std::string tooDeep = chain(kMaxObjectTextNesting + 1);
    CStreamTestChain top;
    CJString error;
    EXPECT_FALSE(ReadInto(top, tooDeep, &error));
    EXPECT_EQ(error, "Corrupt file: objects nested too deeply in CStreamTestChain");
}

TEST(ObjectTextGrammarDeathTest, AStrayOpeningBraceEndsTheProcessWithItsReport)
{
    TempFolder folder;
    const std::string path = folder.File("stray.txt");
    TempFolder::Write(path, Lines({ "CStreamTestRecord", "{", "Title=a", "{", "}" }));
    // The brace follows a known property, so it is not a block to skip as after an unknown name.
    // Called with just a path and flags, the loader reports the error by ending the process with
    // code 255. The folder differs on each run, hence the ".*" before the file name.
    EXPECT_EXIT(LoadObjectFromFile(path.c_str(), 0), testing::ExitedWithCode(255),
                "Found unexpected '\\{' while parsing class \"CStreamTestRecord\" in file \".*stray.txt\"\\.  "
                "ReadCustomProperties was likely overridden");
}

TEST(ObjectFileLoading, LoadObjectFromFileCreatesTheNamedClassAndReportsFailures)
{
    TempFolder folder;
    const std::string good = folder.File("good.txt");
    // The blank line at the start shows that the class line need not be the first line of the
    // file.
    TempFolder::Write(good, Lines({ "", "CStreamTestRecord", "{", "Title=Loaded", "}" }));
    CObject* seen = nullptr;
    CJString error;
    // Called this way, the loader hands failures back as a null result with a text and does not
    // end the process. On success the object belongs to the caller, who deletes it, and the fourth
    // argument receives the same pointer.
    CObject* object = LoadObjectFromFile(good.c_str(), 0, false, &seen, false, false, &error);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(seen, object);
    EXPECT_EQ(static_cast<CStreamTestRecord*>(object)->m_Title, "Loaded");
    delete object;

    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        { "no class line", Lines({ "{", "Title=a", "}" }), "Corrupt file (no class name)" },
        { "unknown class", Lines({ "CNoSuchClass", "{", "}" }), "Corrupt file (no class name)" },
        { "abstract class", Lines({ "CObject", "{", "}" }), "Corrupt file (no class name)" },
        { "truncated", Lines({ "CStreamTestRecord", "{", "Title=a" }),
            "Corrupt file missing closing '}' in CStreamTestRecord" },
        // Told apart from a file that is not there, which gives no text.
        { "empty", "", "the file is empty" },
        { "blank lines only", Lines({ "", "  ", "" }), "the file is empty" },
    };
    // A load makes its own file the current source name; each failing path has to put the earlier
    // one back.
    const CJString before = CurrentSourceFileName();
    for (const Case& c : cases) {
        const std::string path = folder.File("bad.txt");
        TempFolder::Write(path, c.text);
        // Some address that is not null and is never followed. Finding null afterwards proves that
        // the loader itself reset the pointer.
        seen = reinterpret_cast<CObject*>(&error);
        EXPECT_EQ(LoadObjectFromFile(path.c_str(), 0, false, &seen, false, false, &error), nullptr) << c.what;
        EXPECT_EQ(seen, nullptr) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(CurrentSourceFileName(), before) << c.what;
    }
    // The old text must be cleared even when the file is missing, so an empty text with a null
    // result means the file is not there.
    error = "stale";
    EXPECT_EQ(LoadObjectFromFile(folder.File("missing.txt").c_str(), 0, false, nullptr, false, false, &error),
        nullptr);
    EXPECT_EQ(error, "");
}

TEST(ObjectFileLoadingDeathTest, AnUnknownClassIsFatalWhenErrorsAreReported)
{
    TempFolder folder;
    const std::string path = folder.File("unknown.txt");
    TempFolder::Write(path, Lines({ "CNoSuchClass", "{", "}" }));
    EXPECT_EXIT(LoadObjectFromFile(path.c_str(), 0), testing::ExitedWithCode(255), "CNoSuchClass");
}

TEST(ObjectFileLoading, LoadFromFileFillsAnExistingObjectAndQuotesTheFileInErrors)
{
    TempFolder folder;
    const std::string path = folder.File("record.txt");
    TempFolder::Write(path, Lines({ "{", "Title=Existing", "}" }));
    CStreamTestRecord record;
    // The class line may be left out here, because the object already fixes the class.
    ASSERT_TRUE(record.LoadFromFile(path.c_str(), 0));
    EXPECT_EQ(record.m_Title, "Existing");

    record.m_Title = "changed";
    EXPECT_FALSE(record.LoadFromFile(folder.File("missing.txt").c_str(), 0));
    // A load that fails because the file is missing still resets the object, so whatever it held
    // before the call is gone.
    EXPECT_EQ(record.m_Title, "untitled");  // reset to defaults

    // Errors name the file being read; nested loads restore the outer name.
    {
        CSourceFileNameScope outer("outer.txt");
        // The block is never closed, which forces an error while the inner name is current.
        TempFolder::Write(path, Lines({ "{", "Title=a" }));
        CObjectStream stream;
        ASSERT_TRUE(stream.Open(path.c_str(), kFileRead));
        {
            CSourceFileNameScope inner(path.c_str());
            EXPECT_FALSE(record.ReadTextBody(stream));
        }
        // The stream keeps the name that was current when the error arose, even though the inner
        // scope has ended by now.
        EXPECT_EQ(stream.GetErrorFileName(), path.c_str());
        EXPECT_EQ(CurrentSourceFileName(), "outer.txt");
    }
}

TEST(ObjectFileLoading, MemoryImagesAndSixteenBitFiles)
{
    const std::string text = Lines({ "CStreamTestRecord", "{", "Title=From memory", "}" });
    CObject* object = CreateObjectFromMemory(text.data(), static_cast<uint32_t>(text.size()));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<CStreamTestRecord*>(object)->m_Title, "From memory");
    delete object;
    // Finds the class from the image itself; there is no object to delete afterwards.
    EXPECT_EQ(GetClassOfObjectInMemory(text.data(), static_cast<uint32_t>(text.size())),
              CStreamTestRecord::SGetClassInfo());
    const std::string unknown = Lines({ "CNoSuchClass", "{", "}" });
    // An unknown class in a memory image gives null, while the short file call treats it as fatal.
    EXPECT_EQ(CreateObjectFromMemory(unknown.data(), static_cast<uint32_t>(unknown.size())), nullptr);

    // FF FE marks little-endian UTF-16. Adding a zero byte after each character is a correct
    // encoding because the text is pure ASCII. The length 2 is passed explicitly to the
    // constructor.
    std::string wide("\xFF\xFE", 2);
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    CObject* fromWide = CreateObjectFromMemory(wide.data(), static_cast<uint32_t>(wide.size()));
    ASSERT_NE(fromWide, nullptr);
    EXPECT_EQ(static_cast<CStreamTestRecord*>(fromWide)->m_Title, "From memory");
    delete fromWide;
}

TEST(ObjectFileLoading, LoadObjectFromBufferLeavesACallersBufferAlone)
{
    const std::string text = Lines({ "CStreamTestRecord", "{", "Title=Buffered", "}" });
    auto* copy = static_cast<uint8_t*>(std::malloc(text.size()));
    std::memcpy(copy, text.data(), text.size());
    // The buffer is a local object, so a loader that deleted what it was given would break the
    // test.
    CMemFileBuf buffer(copy, static_cast<uint32_t>(text.size()), true);
    CObject* object = LoadObjectFromBuffer(&buffer, 0, nullptr, false, false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<CStreamTestRecord*>(object)->m_Title, "Buffered");
    delete object;
    EXPECT_EQ(buffer.GetSize(), text.size());  // still ours, still whole
}

TEST(ObjectFileSaving, SavesReadBackAndAnUnchangedSaveLeavesTheFileAlone)
{
    TempFolder folder;
    const std::string path = folder.File("saved.txt");
    CStreamTestRecord record;
    record.ResetToDefaults();
    record.m_Title = "Saved";
    // A value with a line break has to survive the save and the load, which the IsEqual check
    // below covers.
    record.m_Body = "one\ntwo";
    ASSERT_TRUE(record.SaveToFile(path.c_str(), 0));
    uint32_t size = 0;
    // The image is released with free, not delete. The file must match it byte for byte.
    uint8_t* image = record.WriteToMemory(size);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(TempFolder::Read(path), std::string(reinterpret_cast<char*>(image), size));
    std::free(image);

    CObject* loaded = LoadObjectFromFile(path.c_str(), 0);
    ASSERT_NE(loaded, nullptr);
    // Hidden is read from text but not written to it, so it is copied over; otherwise the
    // comparison could fail on it alone.
    record.m_Hidden = static_cast<CStreamTestRecord*>(loaded)->m_Hidden;  // never saved as text
    EXPECT_TRUE(loaded->IsEqual(record));
    delete loaded;

    // Inode and modification time are both compared: replacing the file by a rename would change
    // the inode, rewriting it in place would change the time.
    const struct stat before = StatOf(path);
    ASSERT_TRUE(record.SaveToFile(path.c_str(), 0));
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // A file of the user's under the name a plain "<file>.tmp" would take
    // stays as it is, and the save leaves no temporary file of its own.
    TempFolder::Write(path + ".tmp", "the user's");
    record.m_Title = "Changed";
    ASSERT_TRUE(record.SaveToFile(path.c_str(), 0));
    EXPECT_NE(TempFolder::Read(path).find("Title=Changed\r\n"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(path + ".tmp"), "the user's");
    const std::filesystem::path saved(path);
    size_t besideIt = 0;
    // rfind with position 0 tests for a prefix, so this counts names beginning with "saved.txt".
    // Two are expected: the saved file and the user's "saved.txt.tmp".
    for (const auto& entry : std::filesystem::directory_iterator(saved.parent_path()))
        besideIt += entry.path().filename().string().rfind(saved.filename().string(), 0) == 0 ? 1 : 0;
    EXPECT_EQ(besideIt, 2u) << "a temporary file was left beside " << path;
}

TEST(ObjectFileSaving, ReadOnlyFilesAndFailedWritesKeepTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.File("kept.txt");
    CStreamTestRecord record;
    record.ResetToDefaults();
    ASSERT_TRUE(record.SaveToFile(path.c_str(), 0));
    const std::string original = TempFolder::Read(path);

    record.m_Title = "Not allowed";
    // Replacing a file by a rename needs write permission on the folder, not on the file. A save
    // that relied on the rename alone would therefore overwrite this one.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(record.SaveToFile(path.c_str(), 0));
    EXPECT_FALSE(record.SaveToFile(path.c_str(), 0x100));  // no check, but still not writable
    EXPECT_EQ(TempFolder::Read(path), original);
    // Writable again, so the next failure can come only from the size limit.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

    // A disk that takes only a few bytes: the write fails part-way.
    record.m_Body = std::string(4096, 'x').c_str();
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. When it is ignored,
    // the write returns an error that the save can handle.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked after the limit is lifted, because the limit holds for the
    // whole process and could cut off the test's own output too.
    const bool saved64 = record.SaveToFile(path.c_str(), 0);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved64);
    EXPECT_EQ(TempFolder::Read(path), original);
    // Neither a half-written target nor a leftover under the plain temporary name may remain.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A missing folder makes the save fail; it is not created.
    EXPECT_FALSE(record.SaveToFile(folder.File("no/such/folder/x.txt").c_str(), 0));
}

TEST(ObjectFileSaving, ATextThatWouldCloseItsOwnBlockRefusesTheSave)
{
    TempFolder folder;
    const std::string path = folder.File("kept.txt");
    CStreamTestRecord record;
    record.ResetToDefaults();
    ASSERT_TRUE(record.SaveToFile(path.c_str(), 0));
    const std::string original = TempFolder::Read(path);

    // Read back, the "}" line would end the block early and lose "after".
    record.m_Body = "before\n}\nafter";
    // A body with ordinary line breaks saves well in an earlier test; it is the line holding just
    // a closing brace that causes the refusal, and it comes before the old file is touched.
    EXPECT_FALSE(record.SaveToFile(path.c_str(), 0));
    EXPECT_EQ(TempFolder::Read(path), original);
}

TEST(ObjectFileSaving, CompressedSavesAndObjectsWithoutIndentation)
{
    TempFolder folder;
    const std::string packedPath = folder.File("packed.txt");
    CStreamTestRecord record;
    record.ResetToDefaults();
    record.m_Title = "Packed";
    ASSERT_TRUE(record.SaveToFile(packedPath.c_str(), kFileCompressed));
    // Plain text would begin with the "C" of the class name, so the byte 1 shows that the packed
    // form was written. The load below passes the same flag.
    EXPECT_EQ(TempFolder::Read(packedPath)[0], '\x01');
    CObject* loaded = LoadObjectFromFile(packedPath.c_str(), kFileCompressed);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(static_cast<CStreamTestRecord*>(loaded)->m_Title, "Packed");
    delete loaded;

    const std::string plainPath = folder.File("plain.txt");
    CStreamTestPlain plain;
    plain.ResetToDefaults();
    ASSERT_TRUE(plain.SaveToFile(plainPath.c_str(), 0));
    // The exact text is compared: this class writes its property without a leading tab.
    EXPECT_EQ(TempFolder::Read(plainPath), Lines({ "CStreamTestPlain", "{", "Title=plain", "}" }));
}

TEST(ObjectFileSaving, ResaveRewritesAFileInTheCurrentForm)
{
    TempFolder folder;
    const std::string path = folder.File("old-form.txt");
    // Bare line feeds, no tabs and a single property: readable, but different from what a save
    // writes today.
    TempFolder::Write(path, "CStreamTestRecord\n{\nTitle=Old form\n}\n");
    // The third argument asks for a save after loading, so the file must equal the object's own
    // image afterwards.
    CObject* object = LoadObjectFromFile(path.c_str(), 0, true);
    ASSERT_NE(object, nullptr);
    uint32_t size = 0;
    uint8_t* image = object->WriteToMemory(size);
    EXPECT_EQ(TempFolder::Read(path), std::string(reinterpret_cast<char*>(image), size));
    std::free(image);
    delete object;
}

TEST(ObjectFileSaving, TheTaggedFormNamesTheClassAndEachSavedProperty)
{
    CStreamTestRecord record;
    record.ResetToDefaults();
    record.m_Title = "Gate";
    CMemoryObjectStream stream;
    record.WriteXml(stream);
    // The tagged form includes Hidden, which the text form leaves out, and writes an empty Body as
    // an empty element.
    EXPECT_EQ(stream.GetText(), "<CStreamTestRecord>\r\n"
                                "\t<Title>Gate</Title>\r\n"
                                "\t<Body></Body>\r\n"
                                "\t<Hidden>secret</Hidden>\r\n"
                                "</CStreamTestRecord>\r\n");
}
