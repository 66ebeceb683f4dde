// A sequence's "Properties.txt" (a text object file of the sequence class)
// comes with its source images in the data and in archives, and decides how
// the sequence is built: its filter chain, blit type, offsets, quality and
// rate. The input is that file. The sequence is built from two small source
// images made in code, written to its compiled file and read back, and its
// frames are drawn by index and by position. The same text is also read as
// the frame table of a compiled file, whose older form carried the blit
// type as a bare index. A prescribed fatal report is caught as a clean
// failure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "FuzzWorkFolder.h"
#include "ObjectFuzzSupport.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceFrameInfo.h"
#include "objects/files/ObjectStream.h"
#include "platform/DiskNames.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

// A 32-bit TGA of width x height with a soft alpha ramp and a black edge.
std::string SourceImage(uint32_t width, uint32_t height, uint32_t seed)
{
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = char(width);
    tga[14] = char(height);
    tga[16] = 32;
    tga[17] = 8;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0;
            tga += char(edge ? 0 : (x * 40 + seed) % 256);
            tga += char(edge ? 0 : (y * 50 + seed) % 256);
            tga += char(edge ? 0 : 200);
            tga += char(edge ? 0 : (x * y * 30) % 256);
        }
    return tga;
}

void UseSequence(CSequence& sequence)
{
    CStandAloneFrame target;
    target.Create(32, 32, 32);
    for (uint32_t i = 0; i < sequence.GetFrameCount(); ++i)
        sequence.DrawFrame(&target, int32_t(i), 16, 16);
    for (const float position : { 0.0f, 0.5f, 0.99f, 3.5f, -1.0f })
        sequence.DrawFrameAtPosition(&target, position, 8, 8);
    sequence.DrawCurrentFrame(&target, -4, 40);
    CRect bounds;
    sequence.GetBounds(bounds);
    sequence.GetMemoryUsage();
}

void BuildSequence()
{
    // Each input is built afresh, as the game rebuilds a sequence whose
    // properties changed; the cache folder itself stays, as it does between
    // the game's builds (the first input makes it).
    DeleteFileByName("Cache/Seq/Fuzz.Sequence", 0);
    CSequence sequence;
    sequence.ResetToDefaults();
    if (sequence.LoadOrBuild("Seq", "Fuzz", nullptr))
        UseSequence(sequence);
}

void ReadFrameTable(const uint8_t* data, size_t size)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf(copy, static_cast<uint32_t>(size), true), kFileRead, true);
    stream.DetectUtf16();
    CSequenceFrameInfoList table;
    table.ResetToDefaults();
    table.ReadTextBody(stream);
    // Whatever the file said, the table names a blit type there is.
    if (table.m_BlitTypeIndex < 0 || uint32_t(table.m_BlitTypeIndex) >= CBlitTypeList::GetInstance().GetCount())
        __builtin_trap();
    fuzz::TextImageOf(table);
}

// The input as the sequence's "Properties.txt", written over the last
// run's file as an editor saves it: its bytes written and the file cut to
// their length, so the folder keeps its entries and its time, and its cached
// listing stays good from one input to the next as it does in the game. A
// new file and the old one's removal cost a run more than reading it. The
// first input makes the file, noted in the engine's name cache the way its
// own writes are.
void WriteProperties(const uint8_t* data, size_t size)
{
    static const std::string s_Path = fuzz::WorkFolder::Get().Path() + "/Data/Seq/-Fuzz/Properties.txt";
    int fd = ::open(s_Path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    const bool made = fd < 0;
    if (made)
        fd = ::open(s_Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        __builtin_trap();
    fuzz::WriteAllAndCut(fd, data, size);
    if (made)
        platform::NoteDiskChange(s_Path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_bReady = [] {
        platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
        SetFrameBitDepth(32);
        const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
        work.Write("Data/Seq/-Fuzz/0000.TGA", SourceImage(6, 5, 0));
        work.Write("Data/Seq/-Fuzz/0001.TGA", SourceImage(4, 7, 90));
        return true;
    }();
    (void)s_bReady;
    if (size > (64u << 10))
        return 0;
    WriteProperties(data, size);
    try {
        platform::RecoverableFatalScope scope;
        BuildSequence();
    } catch (const platform::RecoverableFatal&) {
    }
    try {
        platform::RecoverableFatalScope scope;
        ReadFrameTable(data, size);
    } catch (const platform::RecoverableFatal&) {
    }
    return 0;
}
