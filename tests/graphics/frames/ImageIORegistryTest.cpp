/*
 * Checks how image files are matched to a reader by extension, found in a folder, loaded and, for
 * uncompressed TGA files, written back compressed. Lookup tests go through the registry functions,
 * which hand out a fresh reader that the caller owns, or null. File tests work in a scratch folder
 * that the fixture makes and removes, so they can write, lock and replace files freely. Conditions
 * that end the program are run as death tests in a child process, which keeps both the exit and
 * any extra registration away from the other tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/images/FrameImageIO.h"
#include "graphics/frames/images/TgaFileIO.h"
#include "platform/FileAttributes.h"
#include "TgaTestSupport.h"

using namespace tga_test;

namespace {

// The names in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // A directory iterator promises no order, so the names are sorted to be comparable with a
    // fixed list.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A second format for the duplicate check; registered only inside the
// child process of a death test, so the real registry stays as it is.
class CFakePngIO : public CFrameImageIO {
public:
    bool Save(CFrame&, const char*, uint32_t) override { return false; }
    bool NeedsRebuild() override { return false; }
    const char* GetExtension() const override { return ".PNG"; }
    bool IsUncompressedFile(const char*) override { return false; }
    int32_t Decode(CFrame&, const uint8_t*, uint32_t, const char*, uint32_t) override { return 0; }
    uint32_t CheckHeader(const uint8_t*, uint32_t) override { return 0; }
};

class ImageIORegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Folder = MakeScratchFolder();
        ASSERT_FALSE(m_Folder.empty());
    }
    void TearDown() override
    {
        // Write permission is put back first because one test makes its file read-only. The quotes
        // keep a path with spaces in one piece, and the semicolon lets the removal run even if
        // chmod fails.
        std::system(("chmod -R u+w '" + m_Folder + "'; rm -rf '" + m_Folder + "'").c_str());
    }
    std::string PathOf(const char* name) const { return m_Folder + "/" + name; }

    std::string m_Folder;
};

TEST(ImageIORegistry, TgaIsRegisteredFirstAndFoundIgnoringCase)
{
    ASSERT_GE(GetFrameImageIOCount(), 1u);
    EXPECT_STREQ(GetFrameImageIOExtension(0), ".TGA");
    // An index equal to the count gives null, so the list can be walked until null as well as by
    // count.
    EXPECT_EQ(GetFrameImageIOExtension(GetFrameImageIOCount()), nullptr);
    for (const char* extension : {".TGA", ".tga", ".TgA"}) {
        std::unique_ptr<CFrameImageIO> reader(CreateFrameImageIOForExtension(extension));
        ASSERT_NE(reader, nullptr) << extension;
        EXPECT_NE(dynamic_cast<CTGAFileIO*>(reader.get()), nullptr) << extension;
    }
    // Apart from case the whole extension has to match, including the dot: neither a missing dot
    // nor an extra letter is accepted.
    for (const char* extension : {".BMP", "TGA", ".TGAX", ""})
        EXPECT_EQ(CreateFrameImageIOForExtension(extension), nullptr) << extension;
}

TEST(ImageIORegistry, PreparedReadersJoinFolderNameAndTheirOwnExtension)
{
    std::unique_ptr<CFrameImageIO> inFolder(PrepareImageIOForFile("Shots", "shot1", ".tga"));
    ASSERT_NE(inFolder, nullptr);
    // The request said ".tga" but the name ends in ".TGA": the registered spelling replaces the
    // caller's. This matters where file names are case sensitive. A null folder, as below, adds no
    // slash.
    EXPECT_STREQ(inFolder->GetFileName().GetCString(), "Shots/shot1.TGA");
    std::unique_ptr<CFrameImageIO> bare(PrepareImageIOForFile(nullptr, "shot2", ".TGA"));
    ASSERT_NE(bare, nullptr);
    EXPECT_STREQ(bare->GetFileName().GetCString(), "shot2.TGA");
    EXPECT_EQ(PrepareImageIOForFile("Shots", "shot3", ".XYZ"), nullptr);
}

TEST_F(ImageIORegistryTest, SourceImagesAreFoundByTheirRegisteredExtension)
{
    ASSERT_TRUE(WriteWholeFile(PathOf("hero.TGA"), RawImage(1, 1, 24, false)));
    std::unique_ptr<CFrameImageIO> reader(FindSourceImage(m_Folder.c_str(), "hero", 0));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(std::string(reader->GetFileName().GetCString()), PathOf("hero.TGA"));
    // A name without any matching file gives null, not an error, so callers have to check the
    // reader before using it.
    EXPECT_EQ(FindSourceImage(m_Folder.c_str(), "villain", 0), nullptr);
}

// A presence that knows one file only.
class COneFilePresence : public CSourceImagePresence {
public:
    // Stands in for a list of known files. The match is exact and case sensitive on name plus
    // extension, so the extension has to arrive with its dot and in its registered spelling.
    explicit COneFilePresence(std::string file) : m_File(std::move(file)) { }
    bool MayExist(const char* name, const char* extension) const override
    {
        return m_File == std::string(name) + extension;
    }

private:
    std::string m_File;
};

TEST_F(ImageIORegistryTest, APresenceRulesKindsOutButTheDiskStillDecides)
{
    ASSERT_TRUE(WriteWholeFile(PathOf("hero.TGA"), RawImage(1, 1, 24, false)));
    // A reader comes back only when the presence allows the file and the disk has it. The second
    // case fails on the first condition, the third on the second.
    const struct {
        const char* name;
        const char* known; // the one file the presence allows
        bool found;
    } cases[] = {
        {"hero", "hero.TGA", true},
        {"hero", "hero.PNG", false}, // ruled out although it is on disk
        {"villain", "villain.TGA", false}, // allowed but not on disk
    };
    for (const auto& c : cases) {
        const COneFilePresence presence(c.known);
        std::unique_ptr<CFrameImageIO> reader(FindSourceImage(m_Folder.c_str(), c.name, 0, &presence));
        EXPECT_EQ(reader != nullptr, c.found) << c.name << " " << c.known;
    }
}

TEST_F(ImageIORegistryTest, ANameStoredWithTwoExtensionsIsFatal)
{
    ASSERT_TRUE(WriteWholeFile(PathOf("x.TGA"), RawImage(1, 1, 24, false)));
    // Four bytes are enough because the search goes by file name; the content is never decoded in
    // this test.
    ASSERT_TRUE(WriteWholeFile(PathOf("x.PNG"), {0x89, 'P', 'N', 'G'}));
    const std::string folder = m_Folder;
    // The fake is static so that the pointer given to the registry stays valid until the child
    // exits. With both formats registered, the search meets x.TGA and x.PNG and ends with code
    // 255, naming the TGA. The last argument is a pattern looked for in the child's error output.
    EXPECT_EXIT(
        {
            static CFakePngIO s_Png;
            RegisterFrameImageIO(&s_Png);
            FindSourceImage(folder.c_str(), "x", 0);
        },
        testing::ExitedWithCode(255), "\"" + PathOf("x.TGA") + "\" has more than one image file of the same name");
}

TEST_F(ImageIORegistryTest, UncompressedTgaInAWritableFolderIsRewrittenCompressed)
{
    const std::vector<uint8_t> original = RawImage(6, 4, 24, false);
    ASSERT_TRUE(WriteWholeFile(PathOf("raw.TGA"), original));
    // A file of the user's under the name a plain "<file>.tmp" would take.
    const std::vector<uint8_t> bystander = { 'k', 'e', 'e', 'p' };
    ASSERT_TRUE(WriteWholeFile(PathOf("raw.TGA.tmp"), bystander));
    // Decoding the original bytes directly gives the reference pixels, independent of the load
    // that rewrites the file.
    CFrame expected;
    ASSERT_TRUE(CTGAFileIO::Read(expected, original.data(), uint32_t(original.size()), "x", nullptr, 24));

    std::unique_ptr<CFrameImageIO> reader(FindSourceImage(m_Folder.c_str(), "raw", 0));
    ASSERT_NE(reader, nullptr);
    CFrameFilter noFilters(CFrameFilter::kHead);
    CFrame loaded;
    ASSERT_TRUE(reader->Load(loaded, &noFilters, 0));
    ASSERT_EQ(loaded.GetBitDepth(), 24u);
    // Rows are compared one at a time, 6 pixels of 3 bytes, so any padding between rows is left
    // out of the comparison.
    for (uint32_t y = 0; y < 4; ++y)
        EXPECT_EQ(std::memcmp(PixelPointer(loaded, 0, y), PixelPointer(expected, 0, y), 6 * 3), 0) << y;

    const std::vector<uint8_t> rewritten = ReadWholeFile(PathOf("raw.TGA"));
    ASSERT_GE(rewritten.size(), 18u);
    // Byte 2 of the 18-byte TGA header is the image type, and 10 means run-length encoded true
    // colour. Reading the new file back afterwards shows that the rewrite kept every pixel.
    EXPECT_EQ(rewritten[2], 10);
    EXPECT_FALSE(CTGAFileIO::IsUncompressed(PathOf("raw.TGA").c_str()));
    CFrame fromDisk;
    ASSERT_TRUE(CTGAFileIO::Read(fromDisk, rewritten.data(), uint32_t(rewritten.size()), "x", nullptr, 24));
    for (uint32_t y = 0; y < 4; ++y)
        EXPECT_EQ(std::memcmp(PixelPointer(fromDisk, 0, y), PixelPointer(expected, 0, y), 6 * 3), 0) << y;
    // The rewrite must neither overwrite the user's file nor leave one of its own behind, so the
    // folder has to hold exactly the two names it started with.
    EXPECT_EQ(ReadWholeFile(PathOf("raw.TGA.tmp")), bystander);
    EXPECT_EQ(FilesIn(m_Folder), (std::vector<std::string> { "raw.TGA", "raw.TGA.tmp" }))
        << "a temporary file was left";
}

TEST_F(ImageIORegistryTest, WriteProtectedUncompressedTgaIsFatal)
{
    ASSERT_TRUE(WriteWholeFile(PathOf("locked.TGA"), RawImage(2, 2, 24, false)));
    ASSERT_TRUE(platform::SetReadOnly(PathOf("locked.TGA"), true));
    const std::string folder = m_Folder;
    // The file cannot be replaced by a compressed one, so loading ends the program instead of
    // carrying on with the uncompressed file. If no reader were found, the block would finish
    // without exiting and the death test would fail, so the null check hides nothing.
    EXPECT_EXIT(
        {
            std::unique_ptr<CFrameImageIO> reader(FindSourceImage(folder.c_str(), "locked", 0));
            CFrameFilter noFilters(CFrameFilter::kHead);
            CFrame frame;
            if (reader)
                reader->Load(frame, &noFilters, 0);
        },
        testing::ExitedWithCode(255), "is an uncompressed TGA and is write protected");
}

TEST_F(ImageIORegistryTest, CompressedFilesLoadUnchangedAndTheReadBufferOnlyGrows)
{
    CTGAFileIO io;
    CFrame big;
    big.Create(1024, 1024, 32);
    FillWithPattern(big);
    ASSERT_TRUE(io.Save(big, PathOf("big.TGA").c_str(), 0));
    CFrame small;
    small.Create(512, 512, 32);
    FillWithPattern(small);
    ASSERT_TRUE(io.Save(small, PathOf("small.TGA").c_str(), 0));
    const std::vector<uint8_t> smallBytes = ReadWholeFile(PathOf("small.TGA"));
    const uint32_t bigSize = uint32_t(ReadWholeFile(PathOf("big.TGA")).size());
    // The pixels alone take 1024 * 1024 * 4 = 4194304 bytes, so the pattern must be one that
    // compression does not shrink. The check guards the test's own setup: without a really large
    // file the buffer checks would say little.
    ASSERT_GT(bigSize, 4u * 1024 * 1024);

    CFrameFilter noFilters(CFrameFilter::kHead);
    std::unique_ptr<CFrameImageIO> bigReader(PrepareImageIOForFile(m_Folder.c_str(), "big", ".TGA"));
    CFrame loadedBig;
    ASSERT_TRUE(bigReader->Load(loadedBig, &noFilters, 0));
    EXPECT_GE(GetImageReadBufferCapacity(), bigSize);
    // The read buffer is shared between readers, so its capacity is noted here and must be the
    // same after another reader loads the much smaller file.
    const uint32_t capacity = GetImageReadBufferCapacity();

    std::unique_ptr<CFrameImageIO> smallReader(PrepareImageIOForFile(m_Folder.c_str(), "small", ".TGA"));
    CFrame loadedSmall;
    ASSERT_TRUE(smallReader->Load(loadedSmall, &noFilters, 0));
    EXPECT_EQ(GetImageReadBufferCapacity(), capacity);
    // The first and last rows, 2048 bytes each, stand for the whole image and would show leftovers
    // of the big file in the reused buffer. The byte comparison after them shows that a file
    // already compressed is not written again.
    EXPECT_EQ(std::memcmp(PixelPointer(loadedSmall, 0, 0), PixelPointer(small, 0, 0), 512 * 4), 0);
    EXPECT_EQ(std::memcmp(PixelPointer(loadedSmall, 0, 511), PixelPointer(small, 0, 511), 512 * 4), 0);
    EXPECT_EQ(ReadWholeFile(PathOf("small.TGA")), smallBytes);
}

TEST_F(ImageIORegistryTest, MissingFilesDoNotLoad)
{
    // Preparing a reader only builds the name and does not look at the disk, so the reader exists
    // and it is Load that reports the missing file, by returning false.
    std::unique_ptr<CFrameImageIO> reader(PrepareImageIOForFile(m_Folder.c_str(), "nothing", ".TGA"));
    CFrameFilter noFilters(CFrameFilter::kHead);
    CFrame frame;
    EXPECT_FALSE(reader->Load(frame, &noFilters, 0));
}

}  // namespace
