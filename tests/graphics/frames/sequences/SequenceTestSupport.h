// Shared by the sequence tests: frames of a known size and hot spot, source
// images written as PNG files, a data folder of their own, and a file-name
// hook that tells where a sequence's "Properties.txt" lives.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/FileNames.h"
#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/sequences/Sequence.h"
#include "objects/reflection/ObjectHooks.h"
#include "platform/TempFolder.h"

namespace sequence_test {

// A plain 32-bit frame, filled opaque with a colour that tells it apart.
inline CFrame* MakeFrame(uint32_t width, uint32_t height, int16_t offsetX = 0, int16_t offsetY = 0,
                         uint8_t shade = 200)
{
    auto* frame = new CFrame;
    frame->Create(width, height, 32);
    frame->FillWithColor(CColor(shade, uint32_t(255 - shade), 40, 255));
    frame->SetOffset(offsetX, offsetY);
    return frame;
}

inline void AppendPngBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

inline void FlushNothing(png_structp) { }

// An opaque RGBA image written by libpng; every pixel the same colour.
inline std::string MakeOpaquePng(uint32_t width, uint32_t height, uint8_t shade)
{
    std::string file;
    std::vector<uint8_t> row(size_t(width) * 4);
    for (uint32_t x = 0; x < width; ++x) {
        row[x * 4 + 0] = shade;
        row[x * 4 + 1] = uint8_t(255 - shade);
        row[x * 4 + 2] = 90;
        row[x * 4 + 3] = 255;
    }
    std::vector<png_bytep> rows(height, row.data());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &file, &AppendPngBytes, &FlushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

// Write times are set explicitly, so "newer" never depends on how fast the
// test runs.
inline void SetWriteTime(const std::string& path, time_t seconds)
{
    struct utimbuf times { seconds, seconds };
    ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
}

inline time_t GetWriteTime(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

// The one sequence the hook knows and the object file it names.
inline CSequence*& HookedSequence()
{
    static CSequence* sequence = nullptr;
    return sequence;
}

inline std::string& HookedFileName()
{
    static std::string name;
    return name;
}

inline bool NameHookedSequence(const CObject* object, CJString* outName)
{
    if (!object || object != HookedSequence())
        return false;
    *outName = HookedFileName().c_str();
    return true;
}

// Hooks are never removed: this one answers only for HookedSequence().
inline void InstallFileNameHookOnce()
{
    static const bool installed = (AddObjectFileNameHook(&NameHookedSequence), true);
    (void)installed;
}

// A private data folder holding "Sequences/-Fighter/", frames built at 32
// bits; everything process-wide is put back afterwards.
class SequenceDataFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Data.Path().empty());
        SetDataFolder(m_Data.Path().c_str());
        m_OldDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        std::filesystem::create_directories(Disk("Sequences/-Fighter"));
        InstallFileNameHookOnce();
    }
    void TearDown() override
    {
        HookedSequence() = nullptr;
        SetFrameBitDepth(m_OldDepth);
        SetDataFolder(".");
    }

    std::string Disk(const std::string& relative) const { return m_Data.File(relative); }
    void WriteImage(const std::string& relative, uint32_t width, uint32_t height, uint8_t shade = 120)
    {
        TempFolder::Write(Disk(relative), MakeOpaquePng(width, height, shade));
    }
    // A, b and c of widths 3, 5 and 7, written in the order b, A, c.
    void WriteFighterImages()
    {
        WriteImage("Sequences/-Fighter/b.png", 5, 4);
        WriteImage("Sequences/-Fighter/A.png", 3, 4);
        WriteImage("Sequences/-Fighter/c.png", 7, 4);
        for (const char* name : {"A.png", "b.png", "c.png"})
            SetWriteTime(Disk(std::string("Sequences/-Fighter/") + name), 1000000);
    }
    void Hook(CSequence& sequence)
    {
        HookedSequence() = &sequence;
        HookedFileName() = "Sequences/-Fighter/Properties.txt";
    }

    static constexpr const char* kCompiled = "Cache/Sequences/Fighter.Sequence";
    static constexpr const char* kProperties = "Sequences/-Fighter/Properties.txt";

    TempFolder m_Data;
    uint32_t m_OldDepth = 8;
};

} // namespace sequence_test
