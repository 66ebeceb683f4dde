#include "graphics/frames/proxies/BatchedProxyFrame.h"

#include <cstring>

#include "foundation/math/Color.h"
#include "foundation/memory/LittleEndian.h"
#include "graphics/blit/BlitType.h"

DEFINE_CLASS_INFO(CBatchedProxyFrame, CProxyFrame, 0.0)

BEGIN_CLASS_PROPERTIES(CBatchedProxyFrame)
END_CLASS_PROPERTIES()

namespace {

// The kind word of each record. The values are what the recordings hold:
// append new kinds, never renumber.
enum RecordKind : uint32_t {
    kEndOfRecording = 0,
    kRecordBlit = 1, // source, source rect, destination rect, mode, mode's opacity
    kRecordClearRect = 2, // rect
    kRecordFillRect = 3, // rect, colour
    kRecordLine = 4, // x1, y1, x2, y2, colour
    kRecordPixel = 5, // x, y, colour
    kRecordLineF = 6, // x1, y1, x2, y2 (floats), colour, width
    kRecordRemapRect = 7, // rect, table
};

// Reads a record's words; once a read comes up short every later read gives
// 0 and IsComplete answers false, so a cut record is never drawn.
class CRecordReader {
public:
    explicit CRecordReader(CMemFileBuf& recording)
        : m_Recording(recording)
    {
    }

    bool IsComplete() const { return m_bComplete; }

    uint32_t ReadWord()
    {
        uint8_t bytes[4];
        if (!m_bComplete || m_Recording.Read(bytes, sizeof bytes) != sizeof bytes) {
            m_bComplete = false;
            return 0;
        }
        return LoadLittleU32(bytes);
    }
    int32_t ReadInt() { return static_cast<int32_t>(ReadWord()); }
    float ReadFloat()
    {
        const uint32_t bits = ReadWord();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    template <class T> T* ReadPointer()
    {
        const uint64_t low = ReadWord();
        const uint64_t high = ReadWord();
        return reinterpret_cast<T*>(static_cast<uintptr_t>(low | high << 32));
    }
    CRect ReadRect()
    {
        CRect rect;
        rect.left = ReadInt();
        rect.top = ReadInt();
        rect.right = ReadInt();
        rect.bottom = ReadInt();
        return rect;
    }
    // Fills and lines repeat their colour, so the last word's colour is kept
    // for the whole process rather than rebuilt per record.
    CColor ReadColor()
    {
        const uint32_t word = ReadWord();
        if (!s_bCacheValid || word != s_CachedWord) {
            s_CachedColor.SetRGBA((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF, word >> 24);
            s_CachedWord = word;
            s_bCacheValid = true;
        }
        return s_CachedColor;
    }

private:
    // Main thread only, as all drawing.
    static inline bool s_bCacheValid = false;
    static inline uint32_t s_CachedWord = 0;
    static inline CColor s_CachedColor;

    CMemFileBuf& m_Recording;
    bool m_bComplete = true;
};

// Holds a blit mode's own opacity while a replayed blit borrows the mode
// with its recorded one.
CMemFileBuf& OpacitySaveBuffer()
{
    static CMemFileBuf buffer;
    return buffer;
}

// False for a cut record.
bool ReplayBlit(CRecordReader& reader, CMemFileBuf& recording, CFrameInterface* target)
{
    auto* source = reader.ReadPointer<CFrameInterface>();
    CRect sourceRect = reader.ReadRect();
    CRect destRect = reader.ReadRect();
    auto* type = reader.ReadPointer<CBlitType>();
    // The mode reads its recorded opacity itself and ignores a short read,
    // so the word is checked to be there first.
    constexpr uint32_t kOpacityBytes = 4;
    if (!reader.IsComplete() || !type || recording.GetSize() - recording.Tell() < kOpacityBytes)
        return false;
    CMemFileBuf& saved = OpacitySaveBuffer();
    saved.Seek(0);
    type->WriteOpacity(&saved);
    type->ReadOpacity(&recording);
    target->Blit(source, &sourceRect, &destRect, type);
    saved.Seek(0);
    type->ReadOpacity(&saved);
    return true;
}

// False at the end word, an unknown kind or a cut record.
bool ReplayRecord(uint32_t kind, CRecordReader& reader, CMemFileBuf& recording, CFrameInterface* target)
{
    switch (kind) {
    case kRecordBlit:
        return ReplayBlit(reader, recording, target);
    case kRecordClearRect: {
        const CRect rect = reader.ReadRect();
        if (reader.IsComplete())
            target->ClearRect(rect);
        break;
    }
    case kRecordFillRect: {
        const CRect rect = reader.ReadRect();
        const CColor color = reader.ReadColor();
        if (reader.IsComplete())
            target->FillRect(rect, color);
        break;
    }
    case kRecordLine: {
        const int32_t x1 = reader.ReadInt();
        const int32_t y1 = reader.ReadInt();
        const int32_t x2 = reader.ReadInt();
        const int32_t y2 = reader.ReadInt();
        const CColor color = reader.ReadColor();
        if (reader.IsComplete())
            target->DrawLine(x1, y1, x2, y2, color);
        break;
    }
    case kRecordPixel: {
        const int32_t x = reader.ReadInt();
        const int32_t y = reader.ReadInt();
        const CColor color = reader.ReadColor();
        if (reader.IsComplete())
            target->SetPixel(x, y, color);
        break;
    }
    case kRecordLineF: {
        const float x1 = reader.ReadFloat();
        const float y1 = reader.ReadFloat();
        const float x2 = reader.ReadFloat();
        const float y2 = reader.ReadFloat();
        const CColor color = reader.ReadColor();
        const float width = reader.ReadFloat();
        if (reader.IsComplete())
            target->DrawLineF(x1, y1, x2, y2, color, width);
        break;
    }
    case kRecordRemapRect: {
        const CRect rect = reader.ReadRect();
        const auto* table = reader.ReadPointer<const CColorTable>();
        if (reader.IsComplete() && table)
            target->RemapRect(rect, *table);
        break;
    }
    default:
        return false;
    }
    return reader.IsComplete();
}

} // namespace

CBatchedProxyFrame::~CBatchedProxyFrame() = default;

// --- recording ---------------------------------------------------------------------------------

void CBatchedProxyFrame::WriteWord(uint32_t word)
{
    uint8_t bytes[4];
    StoreLittleU32(bytes, word);
    m_Recording.Write(bytes, sizeof bytes);
}

void CBatchedProxyFrame::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteWord(bits);
}

void CBatchedProxyFrame::WritePointer(const void* pointer)
{
    const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
    WriteWord(static_cast<uint32_t>(value));
    WriteWord(static_cast<uint32_t>(value >> 32));
}

void CBatchedProxyFrame::WriteRect(const CRect& rect)
{
    WriteInt(rect.left);
    WriteInt(rect.top);
    WriteInt(rect.right);
    WriteInt(rect.bottom);
}

void CBatchedProxyFrame::WriteColor(const CColor& color)
{
    // Blue, green, red, alpha: the colour's own first four bytes.
    WriteWord(color.GetPixel32());
}

void CBatchedProxyFrame::EndRecording()
{
    WriteWord(kEndOfRecording);
}

bool CBatchedProxyFrame::Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    if (!type)
        return false;
    WriteWord(kRecordBlit);
    WritePointer(source);
    WriteRect(*sourceRect);
    WriteRect(*destRect);
    WritePointer(type);
    type->WriteOpacity(&m_Recording);
    return true;
}

void CBatchedProxyFrame::ClearRect(const CRect& rect)
{
    WriteWord(kRecordClearRect);
    WriteRect(rect);
}

void CBatchedProxyFrame::FillRect(const CRect& rect, const CColor& color)
{
    WriteWord(kRecordFillRect);
    WriteRect(rect);
    WriteColor(color);
}

void CBatchedProxyFrame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    WriteWord(kRecordLine);
    WriteInt(x1);
    WriteInt(y1);
    WriteInt(x2);
    WriteInt(y2);
    WriteColor(color);
}

void CBatchedProxyFrame::DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    WriteWord(kRecordLineF);
    WriteFloat(x1);
    WriteFloat(y1);
    WriteFloat(x2);
    WriteFloat(y2);
    WriteColor(color);
    WriteFloat(width);
}

void CBatchedProxyFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    WriteWord(kRecordPixel);
    WriteInt(x);
    WriteInt(y);
    WriteColor(color);
}

void CBatchedProxyFrame::RemapRect(const CRect& rect, const CColorTable& table)
{
    WriteWord(kRecordRemapRect);
    WriteRect(rect);
    WritePointer(&table);
}

// --- replay ------------------------------------------------------------------------------------

void CBatchedProxyFrame::Replay()
{
    if (!m_pTarget)
        return;
    m_Recording.Seek(0);
    CRecordReader reader(m_Recording);
    for (uint32_t kind = reader.ReadWord(); kind != kEndOfRecording; kind = reader.ReadWord()) {
        if (!ReplayRecord(kind, reader, m_Recording, m_pTarget))
            return;
    }
}
