// Source images in a private data folder, and a filter that records the
// chain and the process-wide build switches a frame build runs with: the
// stand-alone frame and frame library tests build real frames through the
// frame files and look at what the build saw.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TgaTestSupport.h"
#include "foundation/files/ZipFixture.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/filters/RunLengthEncoder.h"
#include "graphics/frames/StandAloneFrame.h"
#include "platform/FileTimes.h"

namespace standalone_test {

// What one build of a frame saw when its chain ran.
struct SBuildRecord {
    uint32_t m_Builds = 0;
    // Ids of the filters after the recorder, in running order.
    std::vector<int32_t> m_Ids;
    bool m_bDither = false;
    uint32_t m_RepeatThreshold = 0;
    bool m_bCacheNoJpeg = false;
    int32_t m_CacheJpegQuality = 0;
};

// Runs first (id 1, right after the head) and changes nothing.
class CRecordingFilter : public CFrameFilter {
public:
    explicit CRecordingFilter(SBuildRecord* record)
        : CFrameFilter(1)
        , m_pRecord(record)
    {
    }
    CFrameFilter* Clone() const override { return new CRecordingFilter(m_pRecord); }
    bool Apply(CFrame&, const CRect&) override
    {
        SBuildRecord& record = *m_pRecord;
        ++record.m_Builds;
        record.m_Ids.clear();
        for (const CFrameFilter* filter = GetNext(); filter; filter = filter->GetNext())
            record.m_Ids.push_back(filter->GetId());
        auto* depth = dynamic_cast<CFilterChangeBitDepth*>(FindFilter(CFrameFilter::kChangeBitDepth));
        record.m_bDither = depth && depth->GetDither();
        record.m_RepeatThreshold = GetRLERepeatThreshold();
        record.m_bCacheNoJpeg = GetFrameCacheNoJpeg();
        record.m_CacheJpegQuality = GetFrameCacheJpegQuality();
        return true;
    }

private:
    SBuildRecord* m_pRecord;
};

// A chain head holding only a recorder.
inline void MakeRecordingChain(CFrameFilter& head, SBuildRecord& record)
{
    head.Insert(new CRecordingFilter(&record));
}

// An RGBA PNG of width x height opaque pixels.
inline std::string MakePng(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = uint8_t(40 + i);
        pixels[i + 1] = uint8_t(90 + i / 4);
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

inline std::string MakeTga(uint16_t width, uint16_t height)
{
    const std::vector<uint8_t> bytes = tga_test::RawImage(width, height, 32, true);
    return std::string(bytes.begin(), bytes.end());
}

inline bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

inline std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = tga_test::ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

inline uint64_t WriteTime(const std::string& path)
{
    uint64_t time = 0;
    platform::GetDiskWriteTime(path, &time);
    return time;
}

// Moves a file's time one second back, so a later write is newer for sure.
inline void Age(const std::string& path)
{
    platform::SetDiskWriteTime(path, WriteTime(path) - 10000000);
}

// Installs an answer for "is the game editor open" for one test.
class ScopedGameEditor {
public:
    explicit ScopedGameEditor(bool open)
        : m_Previous(SetGameEditorOpenQuery(open ? &Open : &Closed))
    {
    }
    ~ScopedGameEditor() { SetGameEditorOpenQuery(m_Previous); }
    ScopedGameEditor(const ScopedGameEditor&) = delete;
    ScopedGameEditor& operator=(const ScopedGameEditor&) = delete;

private:
    static bool Open() { return true; }
    static bool Closed() { return false; }
    GameEditorOpenQuery m_Previous;
};

} // namespace standalone_test
