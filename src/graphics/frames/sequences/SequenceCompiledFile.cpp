// The compiled sequence file and the sequence's binary object form.
//
// Compiled file: one compressed block (zlib level 9) holding the text of the
// CSequence block and then a CSequenceFrameInfoList block, followed, when
// any frame has pixels, by one strip image (CFrame::WriteImageBlob) in which
// the frames sit side by side, each cell starting where the previous ended.
// Null frames take no room in the strip.
//
// Compiled files may come from player-installed archives: every size and
// cell is checked before it is used, and a file that does not add up reads
// as false, never as frames cut from outside the strip.
#include <algorithm>
#include <memory>

#include "foundation/files/CompressedBlock.h"
#include "foundation/files/DataFileFault.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/files/ReplaceFile.h"
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceFiles.h"
#include "graphics/frames/sequences/SequenceFrameInfo.h"
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"

namespace {

constexpr int kCompiledTextLevel = 9;
// The strip is one CFrame: at most 65535 pixels wide.
constexpr uint32_t kMaxStripSize = 0xFFFF;
// Room the settings text and the file body start with: the text of a
// sequence and its frame table come to a few hundred bytes a frame.
constexpr uint32_t kFirstTextCapacity = 4096;
constexpr uint32_t kFirstBodyCapacity = 4096;

// Each cell must lie inside the strip the file carries.
bool IsCellInsideStrip(const CFrameInfo& info, const CFrame& strip)
{
    return info.m_Left >= 0 && info.m_Top >= 0 && info.m_Left <= info.m_Right && info.m_Top <= info.m_Bottom
           && info.m_Right <= int32_t(strip.GetWidth()) && info.m_Bottom <= int32_t(strip.GetHeight());
}

// Assembles the compiled file in body (a memory file) and writes it in one
// go, so a failed write never leaves a half file that would later read as
// damaged. body keeps the bytes written; compiled is the file's name.
bool WriteCompiledFile(CSequence& sequence, const char* folder, const char* name, uint32_t quality, bool lossLess,
    bool wasRLE, CFile& body, CJString& compiled)
{
    GetSequenceFileName(compiled, folder, name);
    if (!IsSafeWriteName(compiled.GetCString()))
        return false;
    auto* bodyBuffer = new CMemFileBuf;
    bodyBuffer->Reserve(kFirstBodyCapacity);
    body.AttachBuffer(bodyBuffer, kFileCreate | kFileWrite);
    if (!sequence.WriteSequenceFile(body, quality, lossLess, wasRLE))
        return false;
    auto* buffer = static_cast<CMemFileBuf*>(body.GetBuffer());
    return buffer->GetData()
           && ReplaceFileContents(compiled.GetCString(), kFileCreateFolders, buffer->GetData(), buffer->GetSize());
}

// Reads the frames from a compiled file's stream; damage says what is wrong
// with one that does not read whole, and is noted against its name.
bool ReadCompiledStream(CSequence& sequence, CFile& stream, const CJString& compiled, CJString& damage)
{
    CSourceFileNameScope source(compiled.GetCString());
    const char* failure = nullptr;
    const bool read = sequence.ReadSequenceFile(stream, failure);
    if (failure) {
        damage = "the compiled sequence is damaged: ";
        damage += failure;
        NoteDataFileFault(compiled.GetCString(), 0, damage.GetCString());
    }
    return read;
}

} // namespace

// --- compiled file ---------------------------------------------------------------------------------

bool CSequence::SaveToFile(const char* folder, const char* name, uint32_t quality, bool lossLess, bool wasRLE)
{
    CFile body;
    CJString compiled;
    return WriteCompiledFile(*this, folder, name, quality, lossLess, wasRLE, body, compiled);
}

bool CSequence::WriteSequenceFile(CFile& file, uint32_t quality, bool lossLess, bool wasRLE)
{
    for (uint32_t i = 0; i < m_FrameCount; ++i)
        GetFrame(i);

    CSequenceFrameInfoList list;
    list.m_WasRLE = wasRLE ? 1 : 0;
    list.m_Flags = m_Flags;
    list.m_BlitTypeIndex = m_BlitTypeIndex;
    list.m_FramesPerSecond = m_FramesPerSecond;
    if (m_FrameCount > kMaxSequenceFrames || !list.SetCount(m_FrameCount))
        return false;
    uint64_t stripWidth = 0;
    uint32_t stripHeight = 0;
    for (uint32_t i = 0; i < m_FrameCount; ++i) {
        const CFrame* frame = i < m_Frames.size() ? m_Frames[i].get() : nullptr;
        if (!frame)
            continue;
        auto* info = new CFrameInfo;
        info->m_Left = int32_t(stripWidth);
        info->m_Top = 0;
        info->m_Right = int32_t(stripWidth + frame->GetWidth());
        info->m_Bottom = frame->GetHeight();
        info->m_UpperLeftXOffset = frame->GetOffsetX();
        info->m_UpperLeftYOffset = frame->GetOffsetY();
        list.SetAt(i, info);
        stripWidth += frame->GetWidth();
        stripHeight = std::max<uint32_t>(stripHeight, frame->GetHeight());
        // Wider than one frame can be: the file could not be read back.
        if (stripWidth > kMaxStripSize)
            return false;
    }

    CObjectStream text;
    auto* textBuffer = new CMemFileBuf;
    textBuffer->Reserve(kFirstTextCapacity);
    text.AttachBuffer(textBuffer, kFileCreate | kFileWrite);
    WriteText(text, true);
    list.WriteText(text, true);
    text.Finish();
    auto* buffer = static_cast<CMemFileBuf*>(text.GetBuffer());
    if (text.HasError() || !buffer->GetData()
        || !WriteCompressedBlock(file, buffer->GetData(), buffer->GetSize(), kCompiledTextLevel))
        return false;

    if (stripWidth == 0 || stripHeight == 0)
        return true;
    CFrame strip;
    strip.Create(uint32_t(stripWidth), stripHeight, 32);
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
        const CFrameInfo* info = list.GetAt(i);
        if (!info)
            continue;
        CFrame* frame = m_Frames[i].get();
        strip.BlitAt(frame, info->m_Left - frame->GetOffsetX(), info->m_Top - frame->GetOffsetY(),
            &CBlitNormal::GetInstance());
    }
    return strip.WriteImageBlob(file, int32_t(quality), lossLess);
}

bool CSequence::LoadFromFile(const char* folder, const char* name)
{
    CJString damage;
    return ReadCompiledFile(folder, name, damage);
}

bool CSequence::ReadCompiledFile(const char* folder, const char* name, CJString& damage)
{
    damage.Empty();
    CJString compiled;
    GetSequenceFileName(compiled, folder, name);
    CObjectStream stream;
    if (!stream.Open(compiled.GetCString(), kFileLoadIntoMemory | kFileRead))
        return false;
    return ReadCompiledStream(*this, stream, compiled, damage);
}

bool SaveAndReadBackCompiledFile(
    CSequence& sequence, const char* folder, const char* name, uint32_t quality, bool lossLess, bool wasRLE)
{
    CFile body;
    CJString compiled;
    if (!WriteCompiledFile(sequence, folder, name, quality, lossLess, wasRLE, body, compiled))
        return false;
    // The bytes just written are the file's: they are read from memory, as
    // the file itself is read whole into memory, with no second open.
    auto* written = static_cast<CMemFileBuf*>(body.GetBuffer());
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf(written->GetData(), written->GetSize(), false), kFileRead);
    stream.DetectUtf16();
    CJString damage;
    ReadCompiledStream(sequence, stream, compiled, damage);
    return true;
}

bool CSequence::ReadSequenceFile(CFile& file)
{
    const char* failure = nullptr;
    return ReadSequenceFile(file, failure);
}

bool CSequence::ReadSequenceFile(CFile& file, const char*& failure)
{
    CSequenceSwitchScope suppressed(SequenceRebuildSuppressed());
    DeleteAllFrames();
    failure = nullptr;

    uint32_t textSize = 0;
    uint8_t* textData = ReadCompressedBlock(file, &textSize);
    if (!textData) {
        failure = "its packed settings do not unpack";
        return false;
    }
    CObjectStream text;
    text.AttachBuffer(new CMemFileBuf(textData, textSize, true), kFileRead);
    // Outside data: an unknown class or an impossible count is an error of
    // this read, not the end of the game.
    text.SetQuiet(true);
    text.SetStrict(true);
    CSequenceFrameInfoList list;
    if (!ReadTextBody(text) || text.HasError() || !list.ReadTextBody(text) || text.HasError()) {
        DeleteAllFrames();
        failure = "its settings or its frame table do not read";
        return false;
    }
    DeleteAllFrames();
    const uint32_t count = list.GetCount();
    if (count > kMaxSequenceFrames) {
        failure = "it lists more frames than a sequence holds";
        return false;
    }
    if (count == 0) {
        RecalculateBounds();
        return true;
    }

    bool anyFrame = false;
    for (uint32_t i = 0; i < count; ++i)
        anyFrame = anyFrame || list.GetAt(i) != nullptr;
    CFrame strip;
    m_Frames.reserve(count);
    // A strip that does not read leaves every frame empty, and the read
    // still succeeds; failure tells the caller that the file is damaged.
    if (!anyFrame || !strip.ReadImageBlob(file, failure)) {
        if (failure)
            failure = "its frame strip does not read";
        m_Frames.resize(count);
        m_FrameCount = count;
        RecalculateBounds();
        return true;
    }

    // One chain for every frame: its filters keep nothing from one frame to
    // the next.
    CFrameFilter chain(CFrameFilter::kHead);
    chain.AddFilterById(HasFlag(kDoDither) ? CFrameFilter::kChangeBitDepthDithered : CFrameFilter::kChangeBitDepth);
    if (list.m_WasRLE)
        chain.AddFilterById(CFrameFilter::kRunLength);
    for (uint32_t i = 0; i < count; ++i) {
        const CFrameInfo* info = list.GetAt(i);
        if (!info) {
            m_Frames.emplace_back();
            continue;
        }
        if (!IsCellInsideStrip(*info, strip)) {
            DeleteAllFrames();
            failure = "a frame's cell lies outside its strip";
            return false;
        }
        auto frame = std::make_unique<CFrame>();
        CRect cell;
        cell.Set(info->m_Left, info->m_Top, info->m_Right, info->m_Bottom);
        frame->CopyRegionFrom(&strip, cell);
        chain.ApplyAll(*frame);
        frame->SetOffset(int16_t(info->m_UpperLeftXOffset), int16_t(info->m_UpperLeftYOffset));
        m_Frames.push_back(std::move(frame));
    }
    m_FrameCount = count;
    RecalculateBounds();
    return true;
}

// --- binary object form ----------------------------------------------------------------------------

void CSequence::WriteCustomBinary(CObjectStream& stream)
{
    stream.WriteDword(uint32_t(m_Bounds.left));
    stream.WriteDword(uint32_t(m_Bounds.top));
    stream.WriteDword(uint32_t(m_Bounds.right));
    stream.WriteDword(uint32_t(m_Bounds.bottom));
    for (uint32_t i = 0; i < m_FrameCount; ++i) {
        CFrame* frame = i < m_Frames.size() ? m_Frames[i].get() : nullptr;
        const bool present = frame && frame->GetWidth() != 0 && frame->GetHeight() != 0;
        stream.WriteByte(present ? 1 : 0);
        if (present)
            frame->WriteRecord(stream);
    }
}

bool CSequence::ReadCustomBinary(CObjectStream& stream)
{
    static CPerformanceMonitor monitor("CSequence_ReadCustomPropBin");
    CPerformanceMonitorScope timed(monitor);
    // The count came with the properties; each entry takes at least its
    // presence byte, so a count the rest of the stream cannot hold is damage.
    const uint32_t count = m_FrameCount;
    DeleteAllFrames();
    uint32_t bounds[4] = {};
    if (stream.GetBytesLeft() < sizeof bounds || stream.GetBytesLeft() - sizeof bounds < count)
        return false;
    for (uint32_t& value : bounds)
        stream.ReadDword(&value);
    m_Bounds.Set(int32_t(bounds[0]), int32_t(bounds[1]), int32_t(bounds[2]), int32_t(bounds[3]));

    m_Frames.resize(count);
    m_FrameCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t present = 0;
        stream.ReadByte(&present);
        if (!present)
            continue;
        auto frame = std::make_unique<CFrame>();
        if (!frame->ReadRecord(stream)) {
            DeleteAllFrames();
            return false;
        }
        m_Frames[i] = std::move(frame);
    }
    return true;
}
