// Object streams: binary records as caches, the reference table in its text
// and binary forms, and finishing once.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectReferenceTable.h"
#include "objects/files/ObjectStream.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/support/StreamTestClasses.h"
#include "platform/TempFolder.h"

namespace {

// The stream must sit on a CMemFileBuf, as OpenForWriting sets up, because the cast is unchecked.
// The result is a copy taken by size, so zero bytes survive and later writes to the stream do not
// alter it.
std::string BytesOf(CObjectStream& stream)
{
    auto* buffer = static_cast<CMemFileBuf*>(stream.GetBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

// A stream that writes into memory; keepIds asks for the reference table.
void OpenForWriting(CObjectStream& stream, bool keepIds)
{
    stream.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite, !keepIds);
}

// A read stream over a copy of bytes.
void OpenForReading(CObjectStream& stream, const std::string& bytes, bool keepIds)
{
    // The spare byte keeps the request above zero for empty input. Nothing here frees the block;
    // it is passed on to the buffer along with the true argument.
    auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    stream.AttachBuffer(new CMemFileBuf(copy, static_cast<uint32_t>(bytes.size()), true), kFileRead, !keepIds);
}

// Reads a little-endian word by taking the highest byte first: 78 56 34 12 gives 0x12345678. The
// cast to uint8_t stops bytes above 0x7F from sign-extending into the result. Four bytes must be
// present at the offset.
uint32_t WordAt(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

// The inverse of WordAt. It overwrites four existing bytes, so the size and every other offset
// stay as they were.
void PutWord(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

// Written without ids, so the version directly follows the marker at offset 4, which the tests
// below rely on when they patch headers.
std::string BinaryRecordOf(CObject& object)
{
    CObjectStream stream;
    OpenForWriting(stream, false);
    object.WriteBinary(stream);
    return BytesOf(stream);
}

bool ReadBinaryFrom(const std::string& bytes, CObject& object)
{
    CObjectStream stream;
    OpenForReading(stream, bytes, false);
    return object.ReadBinary(stream);
}

// Installed as the running game, it keeps the text of each programming error so a test can count
// and search them; data problems are dropped.
class CReportCounter : public IRunningGame {
public:
    bool IsFeatureEnabled(const char*) override { return false; }
    void ReportProgrammingError(const CJString& text) override { m_Reports.emplace_back(text.GetCString()); }
    void ReportDataProblem(const CJString&) override { }
    std::vector<std::string> m_Reports;
};

// The three values differ from each other, and the body holds a line break. The hidden text must
// come back from a binary record, while the text form expected further down has no line for it.
void Fill(CStreamTestRecord& record)
{
    record.ResetToDefaults();
    record.m_Title = "Gate";
    record.m_Body = "first\nsecond";
    record.m_Hidden = "kept in binary";
}

} // namespace

TEST(ObjectBinaryRecord, StartsWithTheMarkerThenTheVersionAndReadsBack)
{
    CStreamTestRecord record;
    Fill(record);
    const std::string bytes = BinaryRecordOf(record);
    ASSERT_GE(bytes.size(), 8u);
    // These bytes are 0x41D80000 in little-endian order, which is 27.0f. The explicit length is
    // needed because the literal starts with zero bytes.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\xD8\x41", 4));
    EXPECT_EQ(WordAt(bytes, 4), std::bit_cast<uint32_t>(CStreamTestRecord::SGetClassInfo()->GetVersion()));

    CStreamTestRecord copy;
    ASSERT_TRUE(ReadBinaryFrom(bytes, copy));
    EXPECT_TRUE(copy.IsEqual(record));
    EXPECT_EQ(copy.m_Hidden, "kept in binary");  // binary records ignore the text-save flag
}

TEST(ObjectBinaryRecord, AClassThatGainedAPropertyRefusesTheOldRecord)
{
    CStreamTestRecord record;
    Fill(record);
    const float oldVersion = CStreamTestRecord::SGetClassInfo()->GetVersion();
    const float newVersion = CStreamTestRecordGrown::SGetClassInfo()->GetVersion();
    EXPECT_EQ(newVersion - oldVersion, 7.0f);

    CStreamTestRecordGrown grown;
    // The defaults put "untitled" in the title while the record holds "Gate", so a title that was
    // read by mistake would show.
    grown.ResetToDefaults();
    EXPECT_FALSE(ReadBinaryFrom(BinaryRecordOf(record), grown));
    EXPECT_EQ(grown.m_Title, "untitled");  // no property was read
}

TEST(ObjectBinaryRecord, DamagedHeadersAndShortRecordsFail)
{
    CStreamTestRecord record;
    Fill(record);
    const std::string good = BinaryRecordOf(record);
    // The version is kept as raw bits, so adding or subtracting 1 gives the neighbouring float,
    // the smallest mismatch there can be.
    const uint32_t version = WordAt(good, 4);
    struct Case {
        const char* what;
        uint32_t marker;
        uint32_t version;
    } cases[] = {
        { "marker 26", std::bit_cast<uint32_t>(26.0f), version },
        { "marker below 4", std::bit_cast<uint32_t>(3.0f), version },
        { "marker NaN", 0x7FC00000u, version },
        { "version one step higher", std::bit_cast<uint32_t>(27.0f), version + 1 },
        { "version one step lower", std::bit_cast<uint32_t>(27.0f), version - 1 },
    };
    // Each case starts from the good bytes and replaces only the two header words, so a refusal
    // can come only from the marker or the version.
    for (const Case& c : cases) {
        std::string bytes = good;
        PutWord(bytes, 0, c.marker);
        PutWord(bytes, 4, c.version);
        CStreamTestRecord copy;
        EXPECT_FALSE(ReadBinaryFrom(bytes, copy)) << c.what;
    }
    // Tries every prefix, from no bytes at all to one byte short, so a record missing just its
    // last byte must fail too.
    for (size_t size = 0; size < good.size(); ++size) {
        CStreamTestRecord copy;
        EXPECT_FALSE(ReadBinaryFrom(good.substr(0, size), copy)) << "cut at " << size;
    }
}

TEST(ObjectBinaryRecord, MarkerTwentyFourCarriesOneMoreWord)
{
    CStreamTestRecord record;
    Fill(record);
    std::string bytes = BinaryRecordOf(record);
    PutWord(bytes, 0, std::bit_cast<uint32_t>(24.0f));
    // Inserting at offset 4 pushes the version to offset 8, so a reader that skips the extra word
    // has consumed 12 bytes once it has the version.
    bytes.insert(4, std::string("\x11\x22\x33\x44", 4));
    CObjectStream stream;
    OpenForReading(stream, bytes, false);
    CStreamTestRecord copy;
    EXPECT_FALSE(copy.ReadBinary(stream));  // an old layout: the cache is rebuilt
    EXPECT_EQ(stream.Tell(), 12u);          // marker, the extra word, the version
}

TEST(ObjectReferenceTableText, TheListLocationIsPatchedAndIdsReadBack)
{
    CReportCounter game;
    SetRunningGame(&game);
    CStreamTestRecord record;
    Fill(record);
    // With an empty body the expected text has a single property line, the title.
    record.m_Body.Empty();
    CStreamTestRecord stranger;
    CObjectStream out;
    OpenForWriting(out, true);
    record.WriteText(out, true);
    // The record got id 1 when it was written. The stranger is only referenced, never written, so
    // it gets id 2, an error line in the list and a report.
    out.GetReferenceTable().AddReferencedObject(&record);
    out.GetReferenceTable().AddReferencedObject(&stranger);
    ASSERT_TRUE(out.Finish());
    EXPECT_FALSE(out.Finish());
    const std::string text = BytesOf(out);
    // Cleared after Finish has made its report and before the local counter goes away; the counter
    // itself is still read below.
    SetRunningGame(nullptr);

    const size_t list = text.find("Referenced Objects");
    ASSERT_NE(list, std::string::npos);
    char location[64];
    // The location is the byte offset of the list heading, in eight hex digits. Here the object
    // takes 106 bytes, so it reads 0x0000006A. The fixed width lets the number be filled in later
    // without moving the text behind it.
    std::snprintf(location, sizeof location, "0x%08X", static_cast<unsigned>(list));
    const std::string expected = std::string("CStreamTestRecord\r\n{\r\n"
                                             "\tReferenced Object List Location=")
                                 + location
                                 + "\r\n\tObject ID=0x00000001\r\n"
                                   "\tTitle=Gate\r\n"
                                   "}\r\n"
                                   "Referenced Objects\r\n{\r\n"
                                   "\t2\r\n"
                                   "\t0x00000001\r\n"
                                   "\t0x00000002\r\n"
                                   "\tError=/\\is referenced but not saved in this file/\\\r\n"
                                   "}\r\n";
    EXPECT_EQ(text, expected);
    ASSERT_EQ(game.m_Reports.size(), 1u);
    EXPECT_NE(game.m_Reports[0].find("#294"), std::string::npos);

    // A reader that keeps ids maps the listed id to the new object.
    CObjectStream in;
    OpenForReading(in, text, true);
    CStreamTestRecord copy;
    ASSERT_TRUE(copy.ReadTextBody(in));
    EXPECT_EQ(copy.m_Title, "Gate");
    EXPECT_TRUE(in.GetReferenceTable().IsListLoaded());
    EXPECT_EQ(in.GetReferenceTable().GetReferencedCount(), 3u);  // the error line reads as id 0
    EXPECT_EQ(in.GetReferenceTable().FindNewObject(1), &copy);

    // An id the list does not name is not recorded.
    std::string renumbered = text;
    // Both strings are 13 characters long, so the stored list location stays right. Only the
    // object's own line matches, because the list entries have no "ID=" before them; the list
    // therefore still names 1 and 2, not 7.
    renumbered.replace(renumbered.find("ID=0x00000001"), 13, "ID=0x00000007");
    CObjectStream other;
    OpenForReading(other, renumbered, true);
    CStreamTestRecord second;
    ASSERT_TRUE(second.ReadTextBody(other));
    EXPECT_EQ(other.GetReferenceTable().FindNewObject(7), nullptr);
}

TEST(ObjectReferenceTableText, PatchRequestsGetTheObjectsReadUnderTheirIds)
{
    // This text has no list location and no list, unlike the one above, and the id must still lead
    // to the object.
    const std::string text = "CStreamTestRecord\r\n{\r\nObject ID=0x00000005\r\nTitle=Five\r\n}\r\n";
    CObjectStream in;
    OpenForReading(in, text, true);
    CStreamTestRecord copy;
    // Both pointers start as something other than null and the answer, so the checks prove that
    // each was written: one with the object, the other with null. The placeholder is never
    // dereferenced.
    CObject* known = reinterpret_cast<CObject*>(&in);  // anything but the answer
    CObject* unknown = known;
    in.GetReferenceTable().AddPatchRequest(5, &known);
    in.GetReferenceTable().AddPatchRequest(6, &unknown);
    ASSERT_TRUE(copy.ReadTextBody(in));
    // A request holds the address of the caller's pointer, so both pointers must still exist when
    // the stream closes.
    in.Close();
    EXPECT_EQ(known, &copy);
    EXPECT_EQ(unknown, nullptr);
}

TEST(ObjectReferenceTableBinary, TheListFollowsTheRecordsAndOnlyTheFirstCarriesItsLocation)
{
    CStreamTestRecord first;
    Fill(first);
    CStreamTestRecord second;
    Fill(second);
    second.m_Title = "Second";
    CObjectStream kept;
    OpenForWriting(kept, true);
    first.WriteBinary(kept);
    const uint32_t secondStart = kept.Tell();
    second.WriteBinary(kept);
    // Only the second object is referenced, so the list has one entry although two objects were
    // written.
    kept.GetReferenceTable().AddReferencedObject(&second);
    ASSERT_TRUE(kept.Finish());
    const std::string bytes = BytesOf(kept);

    const uint32_t listOffset = WordAt(bytes, 4);
    // The list needs 12 bytes: its mark, the count and one id. The added 1 lets it end exactly at
    // the end of the data.
    ASSERT_LT(listOffset + 12, bytes.size() + 1);
    EXPECT_EQ(WordAt(bytes, listOffset), 0x12345678u);
    EXPECT_EQ(WordAt(bytes, listOffset + 4), 1u);
    EXPECT_EQ(WordAt(bytes, listOffset + 8), 2u);  // the second object's id
    // In the first record the list location takes offset 4 and pushes the id to offset 8. The
    // second has no location, so its id sits 4 bytes after its start.
    EXPECT_EQ(WordAt(bytes, 8), 1u);               // the first object's id
    EXPECT_EQ(WordAt(bytes, secondStart + 4), 2u);  // no location in the second record

    CObjectStream in;
    OpenForReading(in, bytes, true);
    CStreamTestRecord readFirst;
    CStreamTestRecord readSecond;
    ASSERT_TRUE(readFirst.ReadBinary(in));
    // Both records come from one stream in the order written, as the second starts where the first
    // ends.
    ASSERT_TRUE(readSecond.ReadBinary(in));
    EXPECT_TRUE(readSecond.IsEqual(second));
    EXPECT_EQ(in.GetReferenceTable().FindNewObject(2), &readSecond);
    EXPECT_EQ(in.GetReferenceTable().FindNewObject(1), nullptr);  // not in the list

    struct Damage {
        const char* what;
        size_t offset;
        uint32_t value;
    } damages[] = {
        { "list offset past the end", 4, 0xFFFFFFF0u },
        { "list offset at the end", 4, static_cast<uint32_t>(bytes.size()) },
        { "count larger than the bytes left", listOffset + 4, 0xFFFFFFFFu },
        { "count one too many", listOffset + 4, 2u },
    };
    // One word is changed per case, and reading the first record must already fail, since that
    // record leads to the list. With a count of 2, only the 4 bytes of one id are left. Adding 16
    // to 0xFFFFFFF0 wraps to 0 in 32 bits, so a bounds check on a plain sum would miss it.
    for (const Damage& d : damages) {
        std::string damaged = bytes;
        PutWord(damaged, d.offset, d.value);
        CObjectStream stream;
        OpenForReading(stream, damaged, true);
        CStreamTestRecord copy;
        EXPECT_FALSE(copy.ReadBinary(stream)) << d.what;
    }
}

TEST(ObjectStreamLifecycle, FinishRunsOnceAndStreamsWithoutIdsAddNothing)
{
    CStreamTestRecord record;
    Fill(record);
    CObjectStream plain;
    OpenForWriting(plain, false);
    record.WriteText(plain, true);
    // Taken before Finish and compared afterwards, to show that finishing a stream without ids
    // leaves its bytes alone.
    const std::string before = BytesOf(plain);
    EXPECT_EQ(before.find("Object ID"), std::string::npos);
    EXPECT_EQ(before.find("Referenced"), std::string::npos);
    EXPECT_TRUE(plain.Finish());
    EXPECT_FALSE(plain.Finish());
    EXPECT_EQ(BytesOf(plain), before);

    // Close after Finish does not finish again: the list is there once.
    TempFolder folder;
    const std::string path = folder.File("ids.txt");
    {
        CObjectStream withIds;
        ASSERT_TRUE(withIds.Open(path.c_str(), kFileCreate | kFileWrite, false));
        record.WriteText(withIds, true);
        ASSERT_TRUE(withIds.Finish());
        EXPECT_FALSE(withIds.GetReferenceTable().IsActive());
        withIds.Close();
    }
    const std::string saved = TempFolder::Read(path);
    const size_t list = saved.find("Referenced Objects");
    ASSERT_NE(list, std::string::npos);
    // Searching from one past the first heading finds a second list if Close had written one.
    EXPECT_EQ(saved.find("Referenced Objects", list + 1), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 3), "}\r\n");
}

TEST(ObjectStreamErrors, TheLatestErrorWins)
{
    CObjectStream stream;
    EXPECT_FALSE(stream.HasError());
    // The two calls differ in both file name and text, so a mix of old and new would be noticed.
    stream.SetError(CJString("a.txt"), CJString("first"));
    stream.SetError(CJString("b.txt"), CJString("second"));
    CJString text;
    EXPECT_EQ(stream.GetErrorText(text), "second");
    EXPECT_EQ(stream.GetErrorFileName(), "b.txt");
}
