// Damaged copies of a program folder that has run once (so its caches are
// there), each started with "/exit" as the player starts it and given to
// `databuild --check`. A damaged data file ends the start with the fatal
// report (status 255), which names the file from the program folder and
// says what is wrong with it; the check lists the same file with the same
// reason and answers 1. A damaged cache is no fault of the game's: the start
// deletes it, says so on standard error, builds it again from its source
// and ends with 0, and the cache reads again afterwards.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/ProgramFolderLaunch.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

const fs::path kCheckProgram = DROVA_DATABUILD_PROGRAM;

// In the expected texts: the damaged file's path from the program folder
// (reports of the game) or from the data folder (the check's list).
constexpr const char* kFile = "{file}";

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Bytes that are no picture and no cache: the same every run.
void WriteGarbage(const fs::path& file)
{
    std::string bytes(3000, '\0');
    uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    WriteAll(file, bytes);
}

void CutInHalf(const fs::path& file)
{
    const std::string bytes = ReadAll(file);
    WriteAll(file, bytes.substr(0, bytes.size() / 2));
}

void Empty(const fs::path& file)
{
    WriteAll(file, "");
}

void WriteGarbageIntoEachPicture(const fs::path& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".PNG")
            WriteGarbage(entry.path());
    }
}

void RemoveFolder(const fs::path& folder)
{
    fs::remove_all(folder);
}

// A well-formed 4 x 4 palette PNG: a colour type the reader refuses.
void WritePalettePng(const fs::path& file)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, 4, 4, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = { { 0, 0, 0 }, { 200, 40, 40 } };
    png_set_PLTE(png, info, palette, 2);
    png_write_info(png, info);
    png_byte row[4] = { 0, 1, 1, 0 };
    for (int y = 0; y < 4; ++y)
        png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

struct SDamage {
    const char* m_pName;
    // The end of the damaged file's path below the data folder; "" for the
    // data folder itself.
    const char* m_pFile;
    void (*m_pDamage)(const fs::path& file);
    // The start's exit status: 255 for the fatal report, 0 when it mends.
    int m_Status;
    // Texts standard error must hold ({file}: from the program folder).
    std::vector<std::string> m_Reported;
    // Texts the check's list must hold ({file}: from the data folder).
    std::vector<std::string> m_Listed;
};

const SDamage kDamages[] = {
    { "GarbageInThePicture", "Title/CompanyLogo.PNG", &WriteGarbage, 255,
        { "Fatal Error: Error loading file \"{file}\": it is not a PNG file" },
        { "format: {file} (frame \"", "is not a PNG of colour type 2 or 6: it is not a PNG file" } },
    { "PictureCutInHalf", "Title/CompanyLogo.PNG", &CutInHalf, 255,
        { "Fatal Error: Error loading file \"{file}\": the PNG data are damaged (" },
        { "unreadable: {file} (frame \"", "does not decode: the PNG data are damaged (" } },
    { "PalettePicture", "Title/CompanyLogo.PNG", &WritePalettePng, 255,
        { "Fatal Error: Error loading file \"{file}\": it is a PNG of colour type 3 (palette); the game "
          "reads "
          "colour types 2 (RGB) and 6 (RGBA)" },
        { "format: {file} (frame \"", "colour type 3 (palette)" } },
    { "OverlayFileCutInHalf", "Overlays/Splash.FOO", &CutInHalf, 255,
        { "Fatal Error: Error loading file \"{file}\": Corrupt file missing closing '}' in "
          "CFrameOverlayTextOverlay" },
        { "unreadable: overlay option file \"", "({file}): Corrupt file missing closing '}' in " } },
    { "DataFolderDeleted", "", &RemoveFolder, 255,
        { "The data folder \"Data\" is missing from the program folder", "tools/play", "databuild --out" },
        { "is not a folder" } },
    { "CursorPropertiesEmptied", "-MouseCursor/Properties.txt", &Empty, 255,
        { "Fatal Error: Error loading file \"{file}\": the file is empty" },
        { "unreadable: sequence \"", "option file {file}: the file is empty" } },
    // The sequence keeps an empty frame for each picture that does not
    // read; a cursor with none left is the damaged picture's report.
    { "GarbageInEachCursorPicture", "Cursors/-MouseCursor", &WriteGarbageIntoEachPicture, 255,
        { "Fatal Error: Error loading file \"{file}/", ".PNG\": it is not a PNG file" },
        { "format: {file}/0000.PNG (sequence \"", "it is not a PNG file" } },
    { "GarbageInAFrameCache", "Title/CompanyLogo.Frame", &WriteGarbage, 0,
        { "The cache file \"{file}\" does not read (the frame cache is damaged: ",
            "it was deleted and is built again from its source" },
        { "cache: {file} does not read (the frame cache is damaged: " } },
    { "SequenceCacheCutInHalf", "Cursors/MouseCursor.Sequence", &CutInHalf, 0,
        { "The cache file \"{file}\" does not read (the compiled sequence is damaged: " },
        { "cache: {file} does not read (the compiled sequence is damaged: " } },
};

std::string WithFile(std::string text, const std::string& file)
{
    const size_t at = text.find(kFile);
    if (at != std::string::npos)
        text.replace(at, std::string(kFile).size(), file);
    return text;
}

// The file whose path below root ends with tail.
fs::path FindBelow(const fs::path& root, const std::string& tail)
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = entry.path().generic_string();
        if (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0
            && path[path.size() - tail.size() - 1] == '/')
            return entry.path();
    }
    return {};
}

class DamagedDataLaunch : public testing::TestWithParam<SDamage> {
protected:
    // One start of a copy of the built folder makes the caches every case
    // starts from.
    static void SetUpTestSuite()
    {
        s_pStarted = new ProgramFolder();
        const Launch first = s_pStarted->Run({ "/exit" });
        ASSERT_EQ(first.m_Status, std::optional<int>(0)) << first.m_Errors;
    }
    static void TearDownTestSuite()
    {
        delete s_pStarted;
        s_pStarted = nullptr;
    }

    static ProgramFolder* s_pStarted;
};

ProgramFolder* DamagedDataLaunch::s_pStarted = nullptr;

TEST_P(DamagedDataLaunch, NamesTheFileAndTheFaultOrMendsTheCache)
{
    const SDamage& damage = GetParam();
    ASSERT_NE(s_pStarted, nullptr);
    ProgramFolder program(s_pStarted->Path());
    const fs::path data = program.Data();
    const fs::path file = *damage.m_pFile ? FindBelow(data, damage.m_pFile) : data;
    ASSERT_FALSE(file.empty()) << damage.m_pFile << " is not in the started program folder";
    damage.m_pDamage(file);
    const std::vector<std::string> check = { "--out", data.string(), "--check" };

    const Launch listed = program.RunProgram(kCheckProgram, check);
    EXPECT_EQ(listed.m_Status, std::optional<int>(1)) << listed.m_Output << listed.m_Errors;
    for (const std::string& text : damage.m_Listed) {
        const std::string wanted = WithFile(text, file.lexically_relative(data).generic_string());
        EXPECT_NE(listed.m_Output.find(wanted), std::string::npos) << "wanted: " << wanted << "\nlist:\n"
                                                                   << listed.m_Output;
    }

    const Launch started = program.Run({ "/exit" });
    EXPECT_EQ(started.m_Status, std::optional<int>(damage.m_Status)) << started.m_Errors;
    for (const std::string& text : damage.m_Reported) {
        const std::string wanted = WithFile(text, file.lexically_relative(program.Path()).generic_string());
        EXPECT_NE(started.m_Errors.find(wanted), std::string::npos) << "wanted: " << wanted << "\nstderr:\n"
                                                                    << started.m_Errors;
    }
    if (damage.m_Status != 0)
        return;

    // Mended: the cache was built again and reads, so the check is clean.
    EXPECT_EQ(started.m_Errors.find("atal"), std::string::npos) << started.m_Errors;
    EXPECT_TRUE(fs::exists(file));
    const Launch after = program.RunProgram(kCheckProgram, check);
    EXPECT_EQ(after.m_Status, std::optional<int>(0)) << after.m_Output;
    EXPECT_EQ(after.m_Output, "");
}

INSTANTIATE_TEST_SUITE_P(Acceptance, DamagedDataLaunch, testing::ValuesIn(kDamages),
    [](const testing::TestParamInfo<SDamage>& info) { return std::string(info.param.m_pName); });

} // namespace
} // namespace game_test
