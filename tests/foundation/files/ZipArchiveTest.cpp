/*
 * Checks reading, mounting, rewriting and appending to zip archives that hold uncompressed
 * entries. BuildArchive writes an archive byte by byte, WriteArchive stores it in the test's
 * folder, and CZipArchive opens it and hands out entry buffers that the test must delete. Entry
 * buffers normally share the archive's one file stream, and the number open decides when that file
 * may close and whether a rewrite may start. Changes reach the directory when the writing buffer
 * is deleted, so the tests delete it before they read the file again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "foundation/files/Crc32.h"
#include "foundation/files/File.h"
#include "foundation/files/FileAppendedToZipArchiveFileBuf.h"
#include "foundation/files/ZipArchive.h"
#include "foundation/files/ZipFileBuf.h"
#include "platform/AsciiCrt.h"
#include "platform/FileAttributes.h"
#include "platform/FileTimes.h"
#include "platform/Process.h"
#include "platform/TempFolder.h"

namespace {

// --- fixture archives, written byte by byte ----------------------------------

struct FixtureEntry {
    // The data is stored as it is whatever the method says, so another method number changes only
    // the header fields.
    std::string name;
    std::string data;
    uint16_t method = 0;
};

struct FixtureOptions {
    // Exactly four bytes of this are written, so a signature must have at least four.
    const char* endSignature = "PK\x05\x06";
    std::string comment;
    bool unknownDirectoryOffset = false;
};

// Zip numbers have their low byte first. Only the low 16 bits of the value are kept.
void Put16(std::string& out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// The low half goes first: 0x04034B50 comes out as the bytes 50 4B 03 04, which start with "PK".
void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint32_t Get32(const std::string& bytes, size_t at)
{
    // The step through uint8_t matters where char is signed: a byte of 0xFF would otherwise widen
    // to 0xFFFFFFFF and spoil the bits above it.
    auto b = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// The checksum comes from zlib, not from the code under test, so an error in ComputeCrc32 cannot
// hide in the fixtures.
uint32_t ZlibCrc(const std::string& data)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
}

// Writes the local headers with their data, then the directory, then the end record. The fixed
// parts are 30 bytes for a local header, 46 for a directory entry and 22 for the end record, and
// the tests use these sizes to find fields. The time and date are constants, so the same entries
// give the same bytes again, which lets a test compare a whole file with a fresh build.
std::string BuildArchive(const std::vector<FixtureEntry>& entries, const FixtureOptions& options = {})
{
    std::string out;
    std::vector<uint32_t> offsets;
    for (const FixtureEntry& e : entries) {
        // The offset is noted before the header is written, because the directory entry has to
        // point at the header's first byte.
        offsets.push_back(uint32_t(out.size()));
        Put32(out, 0x04034B50);
        Put16(out, 10);
        Put16(out, 0);
        Put16(out, e.method);
        Put16(out, 0x6000);
        Put16(out, 0x5A21);
        Put32(out, ZlibCrc(e.data));
        Put32(out, uint32_t(e.data.size()));
        Put32(out, uint32_t(e.data.size()));
        Put16(out, uint32_t(e.name.size()));
        Put16(out, 0);
        out += e.name;
        out += e.data;
    }
    const uint32_t directoryOffset = uint32_t(out.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const FixtureEntry& e = entries[i];
        Put32(out, 0x02014B50);
        Put16(out, 20);
        Put16(out, 10);
        Put16(out, 0);
        Put16(out, e.method);
        Put16(out, 0x6000);
        Put16(out, 0x5A21);
        Put32(out, ZlibCrc(e.data));
        Put32(out, uint32_t(e.data.size()));
        Put32(out, uint32_t(e.data.size()));
        Put16(out, uint32_t(e.name.size()));
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        Put32(out, 0);
        Put32(out, offsets[i]);
        out += e.name;
    }
    // Measured before the end record is added, so it covers the directory entries alone.
    const uint32_t directorySize = uint32_t(out.size()) - directoryOffset;
    out.append(options.endSignature, 4);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(entries.size()));
    Put16(out, uint32_t(entries.size()));
    Put32(out, directorySize);
    // With the offset unknown, a reader cannot jump to the directory and has to find it from the
    // start of the file.
    Put32(out, options.unknownDirectoryOffset ? 0xFFFFFFFFu : directoryOffset);
    Put16(out, uint32_t(options.comment.size()));
    out += options.comment;
    return out;
}

// The last copy is cut to fit, so the result has exactly the size asked for. The unit must not be
// empty, or the loop would not end.
std::string Repeat(const char* unit, size_t size)
{
    std::string out;
    while (out.size() < size)
        out += unit;
    out.resize(size);
    return out;
}

std::string ReadWhole(CFileBuf* buffer)
{
    std::string out(buffer->GetSize(), '\0');
    buffer->Seek(0);
    // Cutting the string to the count really read makes a short read show up as a shorter result
    // instead of as trailing zeros.
    out.resize(buffer->Read(out.data(), uint32_t(out.size())));
    return out;
}

std::string ReadEntry(CZipArchive& archive, const char* name, uint32_t modeFlags = kFileRead)
{
    CZipFileBuf* buffer = archive.OpenEntry(name, modeFlags);
    // The marker keeps an entry that cannot be opened apart from an empty one, which gives "".
    if (!buffer)
        return "<missing>";
    std::string out = ReadWhole(buffer);
    // Deleting the buffer also lowers the archive's open entry count; one left behind would block
    // later rewrites.
    delete buffer;
    return out;
}

// The names, in file order, with their data as read through the archive.
std::vector<std::string> Listing(CZipArchive& archive)
{
    std::vector<std::string> out;
    for (uint32_t i = 0; i < archive.GetEntryCount(); ++i) {
        // The entry's own name is passed back to OpenEntry, which fits archives mounted at "/",
        // where no prefix is needed.
        std::string name = archive.GetEntry(i)->m_FullName;
        out.push_back(name + "=" + ReadEntry(archive, name.c_str()));
    }
    return out;
}

// Python's zipfile checks every header and checksum of the archive.
int CheckWithPythonZipfile(const std::string& path, const std::string& expectedNames)
{
    const std::string script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "bad = z.testzip()\n"
        "names = ','.join(i.filename for i in z.infolist())\n"
        "sys.exit(0 if bad is None and names == sys.argv[2] else 1)\n";
    platform::ProcessId process = platform::LaunchProcess("python3", { "-c", script, path, expectedNames });
    if (process == platform::kNoProcess)
        return -1;
    while (platform::IsProcessRunning(process))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return platform::GetProcessExitCode(process).value_or(-1);
}

// The entries take 165, 68 and 109 bytes with their local headers and names, so the directory
// starts at 342 and the plain archive is 551 bytes long.
const std::vector<FixtureEntry> kThreeEntries = {
    { "Frames/Ship.frm", Repeat("ship ", 120) },
    { "Levels/Level 01.ini", "[Level]\r\nName=One\r\n" },
    { "Sounds/boom.wav", Repeat("RIFF", 64) },
};

class ZipArchiveTest : public testing::Test {
protected:
    // Writing under a name used before replaces that file, which the table-driven tests rely on.
    std::string WriteArchive(const std::string& name, const std::string& bytes)
    {
        std::string path = m_Folder.File(name);
        TempFolder::Write(path, bytes);
        return path;
    }

    TempFolder m_Folder;
};

}  // namespace

TEST(Crc32, MatchesTheZipChecksum)
{
    // The array also holds a closing zero, so the length 9 is given by hand. 0xCBF43926 is the
    // well-known CRC-32 check value for these nine digits.
    const uint8_t text[] = "123456789";
    EXPECT_EQ(ComputeCrc32(text, 9), 0xCBF43926u);
    // Updating piece by piece gives the same running value.
    uint32_t crc = UpdateCrc32(kCrc32Start, text, 4);
    crc = UpdateCrc32(crc, text + 4, 0);
    crc = UpdateCrc32(crc, text + 4, 5);
    // The running value is not yet inverted, so the final checksum is its complement. The empty
    // piece in between must leave it unchanged.
    EXPECT_EQ(~crc, 0xCBF43926u);
    EXPECT_EQ(ComputeCrc32(text, 0), 0u);
}

TEST_F(ZipArchiveTest, EndSignatureAndDirectoryLocationDoNotChangeWhatIsRead)
{
    const std::vector<std::string> expected = {
        "Frames/Ship.frm=" + kThreeEntries[0].data,
        "Levels/Level 01.ini=" + kThreeEntries[1].data,
        "Sounds/boom.wav=" + kThreeEntries[2].data,
    };
    struct Case {
        const char* what;
        FixtureOptions options;
        uint32_t signature;
    };
    // The comment in the third case is 18 bytes, so the end record starts 40 bytes before the end
    // of the file and not 22. The fourth has its record in the usual place, but with 0xFFFFFFFF as
    // the offset.
    const Case cases[] = {
        { "standard end record", {}, kZipEndSignature },
        { "engine end record", { "MV\x05\x06", "", false }, kZipEngineEndSignature },
        // Neither end record is in the last 22 bytes or gives an offset:
        // both are found by walking the local headers.
        { "archive comment", { "PK\x05\x06", "made for the tests", false }, kZipEndSignature },
        { "unknown directory offset", { "MV\x05\x06", "", true }, kZipEngineEndSignature },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = WriteArchive("a.zip", BuildArchive(kThreeEntries, c.options));
        CZipArchive archive;
        ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));
        EXPECT_EQ(Listing(archive), expected);
        EXPECT_EQ(archive.GetEndSignature(), c.signature);
    }
}

TEST_F(ZipArchiveTest, DamagedArchivesAreNotMounted)
{
    const std::string good = BuildArchive(kThreeEntries);
    // The directory offset is at byte 16 of the 22-byte end record, so 6 bytes before the end when
    // there is no comment.
    const uint32_t directoryOffset = Get32(good, good.size() - 6);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Half of the 551 bytes is 275, which cuts the third entry inside its name and loses the
    // directory and the end record.
    std::vector<Case> cases = {
        { "empty file", "" },
        { "not an archive", Repeat("text ", 200) },
        { "cut in the middle", good.substr(0, good.size() / 2) },
    };
    std::string beyond = good;
    // Bytes 42 to 45 of a directory entry hold the local header offset. Setting the lowest and the
    // highest turns 0 into 0x7F00007F.
    beyond[directoryOffset + 42] = char(0x7F);  // first entry's local header far past the end
    beyond[directoryOffset + 45] = char(0x7F);
    cases.push_back({ "entry data outside the file", beyond });
    std::string offsetPastEnd = good;
    // The top byte of the directory offset, as that field covers the bytes from 6 to 3 before the
    // end.
    offsetPastEnd[good.size() - 3] = char(0x7F);
    cases.push_back({ "directory offset past the end", offsetPastEnd });
    std::string sizeTooLarge = good;
    // The size is at byte 20 with its top byte last, so 120 becomes 0x10000078.
    sizeTooLarge[directoryOffset + 20 + 3] = char(0x10);  // compressed size of the first entry
    cases.push_back({ "entry size larger than the file", sizeTooLarge });
    // A walk whose local header claims more data than there is.
    FixtureOptions walk;
    walk.unknownDirectoryOffset = true;
    std::string walkBeyond = BuildArchive(kThreeEntries, walk);
    // A local header has its compressed size at byte 18, and the first header starts the file.
    // With no directory offset to go by, the walk has to trust this size to find the next header.
    walkBeyond[18 + 3] = char(0x40);
    cases.push_back({ "walk past the end", walkBeyond });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = WriteArchive("bad.zip", c.bytes);
        CZipArchive archive;
        EXPECT_FALSE(archive.Open(path.c_str(), 0, "/", false, 0));
        // A failed open must leave no entries behind from the part that could still be read.
        EXPECT_EQ(archive.GetEntryCount(), 0u);
    }
    CZipArchive missing;
    EXPECT_FALSE(missing.Open(m_Folder.File("none.zip").c_str(), 0, "/", false, 0));
}

TEST_F(ZipArchiveTest, LookupFoldsCaseAndHonoursTheMountPoint)
{
    std::string path = WriteArchive("a.zip", BuildArchive({ { "Frames/Ship.frm", "s" }, { "a.ini", "[A]" } }));
    CZipArchive root;
    ASSERT_TRUE(root.Open(path.c_str(), 0, "/", false, 0));
    EXPECT_EQ(ReadEntry(root, "frames/SHIP.frm"), "s");
    // Letter case is folded, but a backslash is not taken for a slash.
    EXPECT_EQ(ReadEntry(root, "frames\\SHIP.frm"), "<missing>");
    EXPECT_TRUE(root.ContainsFile("A.INI", 0));
    EXPECT_FALSE(root.ContainsFile("Frames/Ship", 0));

    CZipArchive mounted;
    // The mount point gains its closing slash on opening. From then on names need that prefix, in
    // any letter case, and the bare stored name is no longer found.
    ASSERT_TRUE(mounted.Open(path.c_str(), 0, "Levels/Extra", false, 0));
    EXPECT_EQ(mounted.GetMountPoint(), "Levels/Extra/");
    EXPECT_EQ(ReadEntry(mounted, "Levels/Extra/a.ini"), "[A]");
    EXPECT_EQ(ReadEntry(mounted, "levels/extra/A.ini"), "[A]");
    EXPECT_EQ(ReadEntry(mounted, "a.ini"), "<missing>");
    EXPECT_TRUE(mounted.ContainsFile("Levels/Extra/Frames/Ship.frm", 0));

    // With true as the last argument a folder above the mount point matches too; with false the
    // folder has to be the mount point or lie below it.
    EXPECT_TRUE(mounted.MatchesMountPoint("levels/", 7, true));
    EXPECT_FALSE(mounted.MatchesMountPoint("levels/", 7, false));
    EXPECT_TRUE(mounted.MatchesMountPoint("LEVELS/EXTRA/deeper/", 20, false));
    EXPECT_FALSE(mounted.MatchesMountPoint("Levels/Other/", 13, false));

    uint32_t insertAt = 99;
    // A failed lookup still reports the place in the name order. The stored order has
    // Frames/Ship.frm first, but sorted by name a.ini is 0, so b.ini belongs at 1.
    EXPECT_EQ(mounted.FindEntry("Levels/Extra/b.ini", &insertAt), nullptr);
    EXPECT_EQ(insertAt, 1u);  // after 'a.ini', before 'Frames/Ship.frm'
}

TEST_F(ZipArchiveTest, ListedOnlyOpensAnswerForListedEntries)
{
    std::string path = WriteArchive("a.zip", BuildArchive(kThreeEntries));
    CZipArchive archive;
    // The true defers reading the directory. The first lookup loads it, even one that finds
    // nothing to hand out.
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", true, 0));
    EXPECT_FALSE(archive.IsLoaded());
    EXPECT_EQ(archive.OpenEntry("Frames/Ship.frm", kFileRead | kFilePreEnumeratedOnly), nullptr);
    EXPECT_TRUE(archive.IsLoaded());
    // The reference points to the archive's own entry, so it is not used again after the Reset
    // below.
    CZipEntry& ship = *archive.FindEntry("Frames/Ship.frm", nullptr);
    archive.SetEntryListed(ship, true);
    archive.SetEntryListed(ship, true);  // counted once
    EXPECT_EQ(archive.GetListedEntryCount(), 1u);
    EXPECT_EQ(ReadEntry(archive, "Frames/Ship.frm", kFileRead | kFilePreEnumeratedOnly), kThreeEntries[0].data);
    EXPECT_EQ(ReadEntry(archive, "Sounds/boom.wav", kFileRead | kFilePreEnumeratedOnly), "<missing>");
    // Without the listed-only flag the mark plays no part, and an unlisted entry opens as usual.
    EXPECT_EQ(ReadEntry(archive, "Sounds/boom.wav"), kThreeEntries[2].data);
    // A later listing that the receiver refused takes it back.
    archive.SetEntryListed(ship, false);
    EXPECT_EQ(archive.GetListedEntryCount(), 0u);
    EXPECT_EQ(ReadEntry(archive, "Frames/Ship.frm", kFileRead | kFilePreEnumeratedOnly), "<missing>");
    archive.SetEntryListed(ship, true);
    archive.Reset();
    EXPECT_EQ(archive.GetListedEntryCount(), 0u);
}

TEST_F(ZipArchiveTest, EntryBuffersStayInsideTheirEntry)
{
    std::string data = Repeat("0123456789", 1000);
    std::string path = WriteArchive("a.zip", BuildArchive({ { "first", data }, { "second", "line one\r\nline two" } }));
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));

    CZipFileBuf* entry = archive.OpenEntry("first", kFileRead);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetSize(), 1000u);
    // The end itself is a valid position for Seek, where a read gives 0 bytes; 1001 is refused.
    EXPECT_TRUE(entry->Seek(1000));
    char byte = 0;
    EXPECT_EQ(entry->Read(&byte, 1), 0u);
    EXPECT_FALSE(entry->Seek(1001));
    EXPECT_TRUE(entry->Seek(990));
    // SeekRelative is stricter than Seek: 990 + 10 would be the end and is refused, while 999 is
    // accepted. The step of -1000 would give -1, and the refused call leaves the position at 999.
    EXPECT_FALSE(entry->SeekRelative(10));
    EXPECT_TRUE(entry->SeekRelative(9));
    EXPECT_FALSE(entry->SeekRelative(-1000));
    EXPECT_EQ(entry->Tell(), 999u);
    char tail[16] = {};
    // One byte is left before the end, so 16 asked for gives 1, and nothing of the next local
    // header is read.
    EXPECT_EQ(entry->Read(tail, sizeof tail), 1u);
    EXPECT_EQ(tail[0], '9');

    // A second entry on the shared stream: each transfer seeks first.
    CZipFileBuf* second = archive.OpenEntry("second", kFileRead);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(archive.GetOpenEntryCount(), 2u);
    CJString line;
    EXPECT_TRUE(second->ReadLine8(line));
    EXPECT_STREQ(line.GetCString(), "line one");
    // This moves the shared stream between two line reads of the other entry, which must still go
    // on with "line two" from its own position.
    entry->Seek(5);
    EXPECT_EQ(entry->Read(&byte, 1), 1u);
    EXPECT_EQ(byte, '5');
    EXPECT_TRUE(second->ReadLine8(line));
    EXPECT_STREQ(line.GetCString(), "line two");
    EXPECT_FALSE(second->ReadLine8(line));
    delete second;
    delete entry;
    EXPECT_EQ(archive.GetOpenEntryCount(), 0u);
    EXPECT_TRUE(archive.GetSharedFile()->IsOpen());  // kept open: read at mount time

    // Its own stream leaves the shared one and its count alone.
    CZipFileBuf* own = archive.OpenEntry("SECOND", kFileRead | kFileOwnArchiveStream);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->UsesOwnStream());
    // Zero although an entry is open, because only buffers on the shared stream are counted.
    EXPECT_EQ(archive.GetOpenEntryCount(), 0u);
    EXPECT_EQ(ReadWhole(own), "line one\r\nline two");
    delete own;
}

TEST_F(ZipArchiveTest, DeferredArchivesOpenTheirFileOnlyWhileEntriesAreOpen)
{
    std::string path = WriteArchive("a.zip", BuildArchive(kThreeEntries));
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "Data/", true, 0));
    // A deferred open has not touched the file yet. The first entry opens it, and deleting the
    // last one closes it again, unlike an archive that was read when mounted.
    EXPECT_EQ(archive.GetSharedFile(), nullptr);
    CZipFileBuf* entry = archive.OpenEntry("Data/Levels/Level 01.ini", kFileRead);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(archive.GetSharedFile()->IsOpen());
    EXPECT_EQ(ReadWhole(entry), kThreeEntries[1].data);
    delete entry;
    EXPECT_FALSE(archive.GetSharedFile()->IsOpen());
}

TEST_F(ZipArchiveTest, AppendedMemberFollowsTheOldEntries)
{
    const std::string original = BuildArchive({ { "Levels/a.ini", Repeat("a", 40) } });
    // The old entry takes 30 + 12 + 40 bytes, so this is 82, and the directory size is 46 + 12 =
    // 58.
    const uint32_t oldDirectoryOffset = Get32(original, original.size() - 6);
    const uint32_t oldDirectorySize = Get32(original, original.size() - 10);
    std::string path = WriteArchive("a.zip", original);

    // Through the file lookup, as "<archive>;<member>" names reach it. The
    // opener is installed at start-up; other tests may have replaced it.
    InstallAppendedMemberOpener();
    const std::string data = Repeat("x.txt data ", 500);
    {
        CFile file;
        ASSERT_TRUE(file.Open((path + ";x.txt").c_str(), kFileCreate | kFileWrite));
        EXPECT_EQ(file.Write(data.data(), 200), 200u);
        // Size and position count from the start of the member, not of the archive file.
        EXPECT_EQ(file.GetSize(), 200u);
        EXPECT_EQ(file.Write(data.data() + 200, 300), 300u);
        EXPECT_EQ(file.Tell(), 500u);
        // The directory and the end record must be on disk before the file is read back below.
        file.Close();
    }

    const std::string bytes = TempFolder::Read(path);
    // The archive began with the standard signature; appending writes a new end record with the
    // engine's own.
    EXPECT_EQ(bytes.substr(bytes.size() - 22, 4), std::string("MV\x05\x06", 4));
    EXPECT_EQ(uint8_t(bytes[bytes.size() - 14]), 2);  // entries on this disk
    EXPECT_EQ(uint8_t(bytes[bytes.size() - 12]), 2);  // total entries
    EXPECT_EQ(Get32(bytes, bytes.size() - 10), oldDirectorySize + 46 + 5);
    // The new member starts at 82, where the old directory was. Its header, name and data move the
    // directory to 617, and with 109 bytes of directory and 22 of end record the file is 748 bytes
    // long.
    EXPECT_EQ(Get32(bytes, bytes.size() - 6), oldDirectoryOffset + 30 + 5 + 500);
    EXPECT_EQ(bytes.size(), oldDirectoryOffset + 30 + 5 + 500 + oldDirectorySize + 46 + 5 + 22);

    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));
    ASSERT_EQ(archive.GetEntryCount(), 2u);
    const CZipEntry* member = archive.GetEntry(1);
    EXPECT_EQ(member->m_FullName, "x.txt");
    EXPECT_EQ(member->m_Fields.m_CompressedSize, 500u);
    EXPECT_EQ(member->m_Fields.m_UncompressedSize, 500u);
    EXPECT_EQ(member->m_Fields.m_LocalHeaderOffset, oldDirectoryOffset);
    // The fixture's entries have 20 in this field, so the value tells an appended member from
    // them.
    EXPECT_EQ(member->m_Fields.m_VersionMadeBy, 0x2A);
    EXPECT_EQ(member->m_Fields.m_Crc32, ZlibCrc(data.substr(0, 500)));
    EXPECT_EQ(ReadEntry(archive, "x.txt"), data.substr(0, 500));
    EXPECT_EQ(ReadEntry(archive, "Levels/a.ini"), Repeat("a", 40));

    // A short member does not keep the old directory's bytes as its own.
    CFileBuf* shortMember = OpenAppendedMember(path.c_str(), "y.txt");
    ASSERT_NE(shortMember, nullptr);
    EXPECT_EQ(shortMember->GetSize(), 0u);
    // The member's header starts at 617 and its single byte is at 652, well inside the 748 bytes
    // the file already had. The size must come from what was written, not from the old end of the
    // file.
    EXPECT_EQ(shortMember->Write("y", 1), 1u);
    delete shortMember;
    // The open archive still has the table of two entries, so it has to be opened again to see the
    // third.
    archive.Reset();
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));
    EXPECT_EQ(ReadEntry(archive, "y.txt"), "y");
    EXPECT_EQ(archive.GetEntryCount(), 3u);

    EXPECT_EQ(OpenAppendedMember(WriteArchive("plain.txt", Repeat("no archive ", 10)).c_str(), "z"), nullptr);
}

TEST_F(ZipArchiveTest, RewritingTheFirstOfThreeEntriesMovesItLast)
{
    FixtureOptions engine;
    engine.endSignature = "MV\x05\x06";
    std::string path = WriteArchive("a.zip", BuildArchive(kThreeEntries, engine));
    CZipArchive archive;
    // The 1 opens the archive for writing; with 0 the rewrite below would be refused.
    ASSERT_TRUE(archive.Open(path.c_str(), 1, "/", false, 0));

    const std::string replacement = Repeat("new ship ", 3000);
    // Opening with kFileCreate empties the entry and makes it the last one, where it can grow with
    // nothing behind it to overwrite.
    CZipFileBuf* rewrite = archive.OpenEntry("frames/ship.FRM", kFileCreate | kFileWrite);
    ASSERT_NE(rewrite, nullptr);
    EXPECT_TRUE(archive.IsLastEntry(rewrite->GetEntry()));
    EXPECT_EQ(rewrite->GetSize(), 0u);
    EXPECT_EQ(rewrite->Write(replacement.data(), 1000), 1000u);
    EXPECT_EQ(rewrite->Write(replacement.data() + 1000, uint32_t(replacement.size()) - 1000),
              replacement.size() - 1000);
    EXPECT_EQ(rewrite->GetSize(), replacement.size());
    // Another entry on the now writable stream cannot grow into its neighbour.
    CZipFileBuf* middle = archive.OpenEntry("Levels/Level 01.ini", kFileRead | kFileWrite);
    ASSERT_NE(middle, nullptr);
    // The entry has 19 bytes, so from 17 only two of the eight fit, and they replace its closing
    // CR and LF.
    middle->Seek(middle->GetSize() - 2);
    EXPECT_EQ(middle->Write("!!!!!!!!", 8), 2u);
    EXPECT_EQ(middle->GetSize(), kThreeEntries[1].data.size());
    EXPECT_EQ(middle->SetSize(1000), -1);
    delete middle;
    EXPECT_TRUE(archive.IsModified());  // not while the rewrite is still open
    // Closing the rewrite is what writes the directory and the end record and clears the modified
    // state.
    delete rewrite;
    EXPECT_FALSE(archive.IsModified());

    const std::string edited = kThreeEntries[1].data.substr(0, kThreeEntries[1].data.size() - 2) + "!!";
    CZipArchive reread;
    ASSERT_TRUE(reread.Open(path.c_str(), 0, "/", false, 0));
    EXPECT_EQ(reread.GetEndSignature(), kZipEngineEndSignature);
    EXPECT_EQ(Listing(reread), (std::vector<std::string> {
                                   "Levels/Level 01.ini=" + edited,
                                   "Sounds/boom.wav=" + kThreeEntries[2].data,
                                   "Frames/Ship.frm=" + replacement,
                               }));
    // The room of the old first entry is used again: Levels moves to 0, Sounds to 68, and the new
    // Ship entry starts at 177.
    EXPECT_EQ(reread.GetEntry(0)->m_Fields.m_LocalHeaderOffset, 0u);

    // The edited entry got its checksum when it closed, so once the end
    // record has the standard signature other tools accept every header.
    std::string bytes = TempFolder::Read(path);
    // The file has no comment, so the end record is the last 22 bytes, and only the first two
    // bytes of its signature differ.
    bytes.replace(bytes.size() - 22, 2, "PK");
    TempFolder::Write(path, bytes);
    EXPECT_EQ(CheckWithPythonZipfile(path, "Levels/Level 01.ini,Sounds/boom.wav,Frames/Ship.frm"), 0);
}

TEST_F(ZipArchiveTest, RewritesNeedAWritableArchiveWithNoEntryOpen)
{
    std::string path = WriteArchive("a.zip", BuildArchive(kThreeEntries));
    CZipArchive readOnly;
    ASSERT_TRUE(readOnly.Open(path.c_str(), 0, "/", false, 0));
    EXPECT_EQ(readOnly.OpenEntry("Sounds/boom.wav", kFileCreate | kFileWrite), nullptr);
    bool writable = true;
    // The return value says whether the archive has the file; the flag says whether it may be
    // written.
    EXPECT_TRUE(readOnly.IsWritable("Sounds/boom.wav", &writable));
    EXPECT_FALSE(writable);

    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str(), 1, "/", false, 0));
    EXPECT_TRUE(archive.IsWritable("Sounds/boom.wav", &writable));
    EXPECT_TRUE(writable);
    // The archive stays open across the change, so the answer must come from the disk at the time
    // of the call.
    ASSERT_TRUE(platform::SetReadOnly(path, true));
    EXPECT_TRUE(archive.IsWritable("Sounds/boom.wav", &writable));
    EXPECT_FALSE(writable);
    ASSERT_TRUE(platform::SetReadOnly(path, false));
    writable = false;
    EXPECT_FALSE(archive.IsWritable("Sounds/none.wav", &writable));
    CZipFileBuf* reader = archive.OpenEntry("Sounds/boom.wav", kFileRead);
    // A rewrite moves entries about, which would pull the data away from under the open reader, so
    // it is refused.
    EXPECT_EQ(archive.OpenEntry("Frames/Ship.frm", kFileCreate | kFileWrite), nullptr);
    delete reader;
    // Compares the whole file, so even a refused rewrite that had moved or changed a single byte
    // would show.
    EXPECT_EQ(TempFolder::Read(path), BuildArchive(kThreeEntries));
}

TEST_F(ZipArchiveTest, NewerAsksTheArchiveFileTime)
{
    std::string path = WriteArchive("a.zip", BuildArchive(kThreeEntries));
    std::string reference = WriteArchive("ref.txt", "r");
    uint64_t now = 0;
    ASSERT_TRUE(platform::GetDiskWriteTime(path, &now));
    // Disk times count in units of 100 nanoseconds, ten million to the second.
    const uint64_t hour = 3600ull * 10000000;
    ASSERT_TRUE(platform::SetDiskWriteTime(reference, now - hour));

    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "Data/", false, 0));
    EXPECT_TRUE(archive.IsNewer("Data/Frames/Ship.frm", reference.c_str()));
    // Entries have no say here: a name that is not stored still gets the archive file's time, as
    // long as it lies below the mount point.
    EXPECT_TRUE(archive.IsNewer("Data/Frames/NotStored.frm", reference.c_str()));
    EXPECT_FALSE(archive.IsNewer("Other/Frames/Ship.frm", reference.c_str()));
    ASSERT_TRUE(platform::SetDiskWriteTime(reference, now + hour));
    EXPECT_FALSE(archive.IsNewer("Data/Frames/Ship.frm", reference.c_str()));
    // A reference file that does not exist counts as older, even while the archive's own time is
    // unchanged.
    EXPECT_TRUE(archive.IsNewer("Data/Frames/Ship.frm", m_Folder.File("missing.txt").c_str()));
}

TEST_F(ZipArchiveTest, CompressedEntriesEndTheProgram)
{
    std::vector<FixtureEntry> entries = kThreeEntries;
    // Method 8 is deflate in the zip format. The bytes are still stored plainly, so the method
    // field alone must cause the refusal.
    entries[1].method = 8;
    std::string path = WriteArchive("packed.zip", BuildArchive(entries));
    // The block runs in a child process, so the exit does not end the test program.
    EXPECT_EXIT(
        {
            CZipArchive archive;
            archive.Open(path.c_str(), 0, "/", false, 0);
        },
        testing::ExitedWithCode(255), "Compressed Zip File Found.*packed.zip has been created using an unsupported");
}

TEST_F(ZipArchiveTest, ADamagedDeferredArchiveEndsTheProgramAtFirstUse)
{
    std::string path = WriteArchive("broken.zip", "not an archive at all, just some text");
    CZipArchive archive;
    // Succeeds because nothing is read yet. The damage shows at the first lookup, which ends the
    // program, whereas an immediate open of a damaged archive returns false.
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", true, 0));
    EXPECT_EXIT(archive.ContainsFile("x", 0), testing::ExitedWithCode(255),
                "FATAL ERROR IN ZIP.*broken.zip.  It may be an empty or damaged archive.");
}

TEST_F(ZipArchiveTest, LargeDirectoriesReadWholeAndSortedByFoldedName)
{
    // Enough entries that the directory spans several reads of the archive;
    // the names go in against their order, and some differ only in case.
    std::vector<FixtureEntry> entries;
    // The 1501 entries make a directory of about 96,000 bytes. Numbers divisible by 3 get
    // capitals, so a sort that did not fold case would split the names into two groups.
    for (int i = 1499; i >= 0; --i) {
        const std::string number = std::to_string(i);
        const std::string name = (i % 3 == 0 ? "FRAMES/Item" : "frames/item") + number + ".frm";
        entries.push_back({ name, "data " + number });
    }
    // Folds to the same name as item 7, so the order of the two rests on the tie rule checked
    // below.
    entries.push_back({ "Frames/ITEM7.FRM", "second seven" });
    std::string path = WriteArchive("large.zip", BuildArchive(entries));
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));
    ASSERT_EQ(archive.GetEntryCount(), entries.size());
    EXPECT_EQ(ReadEntry(archive, "frames/item0.frm"), "data 0");
    EXPECT_EQ(ReadEntry(archive, "Frames/Item1234.FRM"), "data 1234");
    EXPECT_EQ(ReadEntry(archive, "frames/item1500.frm"), "<missing>");
    // GetEntryByName follows the sorted order that lookups use, unlike GetEntry. Equal folded
    // names must come in the order of their local headers, so item 7 stands before its later twin.
    for (uint32_t i = 0; i + 1 < archive.GetEntryCount(); ++i) {
        const CZipEntry* a = archive.GetEntryByName(i);
        const CZipEntry* b = archive.GetEntryByName(i + 1);
        const int order = platform::AsciiStrICmp(a->m_FullName.c_str(), b->m_FullName.c_str());
        ASSERT_TRUE(order < 0 || (order == 0 && a->m_Fields.m_LocalHeaderOffset < b->m_Fields.m_LocalHeaderOffset))
            << a->m_FullName << " before " << b->m_FullName;
    }
}

TEST_F(ZipArchiveTest, ReopeningAnArchiveReadsWhatTheFileHoldsNow)
{
    // Reopened for every read, as a one-off read does: each open must see
    // the bytes on disk now, the mount point it is given, and no state of
    // the earlier open.
    const std::string path = WriteArchive("a.zip", BuildArchive({ { "Levels/a.ini", "[A]" }, { "x.txt", "x" } }));
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));
    archive.SetEntryListed(*archive.FindEntry("levels/A.INI", nullptr), true);
    EXPECT_EQ(ReadEntry(archive, "levels/a.ini", kFileRead | kFilePreEnumeratedOnly), "[A]");

    // Opening again without a Reset drops the listed mark, so the same listed-only read now finds
    // nothing.
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));
    EXPECT_EQ(ReadEntry(archive, "levels/a.ini", kFileRead | kFilePreEnumeratedOnly), "<missing>");
    EXPECT_EQ(ReadEntry(archive, "levels/a.ini"), "[A]");

    ASSERT_TRUE(archive.Open(path.c_str(), 0, "Mods", false, 0));
    EXPECT_EQ(ReadEntry(archive, "Mods/Levels/a.ini"), "[A]");
    EXPECT_EQ(ReadEntry(archive, "Levels/a.ini"), "<missing>");

    // Rewritten in place at the same size, within the file time's grain.
    TempFolder::Write(path, BuildArchive({ { "Levels/b.ini", "[B]" }, { "x.txt", "y" } }));
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));
    EXPECT_EQ(ReadEntry(archive, "levels/a.ini"), "<missing>");
    EXPECT_EQ(ReadEntry(archive, "levels/b.ini"), "[B]");
    EXPECT_EQ(ReadEntry(archive, "x.txt"), "y");
    archive.Reset();

    // Entries of a writable archive may move: its table is never kept.
    CZipArchive writable;
    ASSERT_TRUE(writable.Open(path.c_str(), 1, "/", false, 0));
    EXPECT_EQ(ReadEntry(writable, "x.txt"), "y");
    writable.Reset();
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));
    EXPECT_EQ(ReadEntry(archive, "levels/b.ini"), "[B]");
}

TEST_F(ZipArchiveTest, SmallReadsGiveTheEntryBytesInAnyOrder)
{
    std::string data;
    // Neighbouring bytes differ, and the pattern repeats only after 26, so a read that is off by a
    // few bytes gives other text.
    for (int i = 0; i < 300; ++i)
        data += char('a' + (i * 7) % 26);
    const std::string path = WriteArchive("a.zip", BuildArchive({ { "first", data }, { "next", "NEXT" } }));
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path.c_str(), 0, "/", false, 0));
    CZipFileBuf* entry = archive.OpenEntry("first", kFileRead);
    ASSERT_NE(entry, nullptr);
    // Sizes either side of what one read fetches ahead, at scattered
    // positions, some running into the end of the entry.
    const uint32_t sizes[] = { 1, 2, 3, 7, 13, 63, 64, 65, 200 };
    // A fixed seed gives the same steps in every run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int step = 0; step < 400; ++step) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t size = sizes[(seed >> 8) % std::size(sizes)];
        // Every third step reads on from where the last one stopped. The others seek to 0 to 300,
        // where 300 is the end and gives an empty read.
        if (step % 3 != 0) {
            ASSERT_TRUE(entry->Seek((seed >> 16) % 301));
        }
        const uint32_t at = entry->Tell();
        char bytes[256] = {};
        const uint32_t got = entry->Read(bytes, size);
        // Near the end a read is cut short: 64 bytes asked for at 290 give 10.
        ASSERT_EQ(got, std::min<uint32_t>(size, 300 - at)) << "at " << at;
        ASSERT_EQ(std::string(bytes, got), data.substr(at, got)) << "at " << at;
    }
    delete entry;

    // A buffer that writes sees its own bytes in its next small reads.
    CZipArchive writable;
    ASSERT_TRUE(writable.Open(path.c_str(), 1, "/", false, 0));
    CZipFileBuf* rewritten = writable.OpenEntry("next", kFileRead | kFileWrite | kFileCreate);
    ASSERT_NE(rewritten, nullptr);
    EXPECT_EQ(rewritten->Write("abcdef", 6), 6u);
    ASSERT_TRUE(rewritten->Seek(0));
    char bytes[4] = {};
    EXPECT_EQ(rewritten->Read(bytes, 2), 2u);
    EXPECT_EQ(std::string(bytes, 2), "ab");
    // The write must go to 2, right behind the two bytes read, even if the stream itself has run
    // further ahead. The next read then has to show "abXYef" and not bytes fetched before the
    // write.
    EXPECT_EQ(rewritten->Write("XY", 2), 2u);
    ASSERT_TRUE(rewritten->Seek(1));
    EXPECT_EQ(rewritten->Read(bytes, 4), 4u);
    EXPECT_EQ(std::string(bytes, 4), "bXYe");
    delete rewritten;
    EXPECT_EQ(ReadEntry(writable, "next"), "abXYef");
}
