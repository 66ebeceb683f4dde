// The frame record: one frame with its run-length layers as sequence files
// store it. A 36-byte header, then for each of the five blocks (pixels and
// layers 1 to 4) whose size is not 0 the block's bytes and its row table.
//
// Records come from compiled sequences, which players can install in
// archives, and every block feeds the blitters directly. So a record is
// checked completely before the frame takes it: sizes against the frame's
// dimensions, plain row offsets against the pitch, and every encoded row
// walked to cover exactly the width inside its block. A record that fails is
// damaged data and gets the fatal report.
#include <cstdlib>
#include <cstring>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/memory/LittleEndian.h"
#include "foundation/memory/MallocPtr.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/RunLengthLayer.h"

namespace {

constexpr uint8_t kFrameFileVersion = 53;
constexpr uint32_t kRecordHeaderSize = 36;
constexpr uint32_t kMaxBlockSize = 16000000;
constexpr uint32_t kBlockCount = 5;

using BlockPtr = MallocPtr<uint8_t>;
using RowsPtr = MallocPtr<uint32_t>;

[[noreturn]] void ReportDamagedRecord()
{
    CJString text("The *.frm file is corrupt, change the FRAME_FILE_VERSION number.");
    // Records are read inside object files, whose name the reader keeps.
    if (CurrentSourceFileName().IsNotEmpty()) {
        CJString path;
        GetReportedDataPath(path, CurrentSourceFileName().GetCString(), 0);
        text.AppendFormat("\nFile: \"%s\"", path.GetCString());
    }
    ReportFatalDataError("Fatal Error loading a frame", text.GetCString());
    EndProcessAfterFatalError();
}

// How the blocks of a record are laid out, derived from its header alone.
struct RecordLayout {
    uint32_t depth = 0;
    uint32_t formatFlags = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t sizes[kBlockCount] = {};
};

// The payload bytes of one pixel in an encoded layer; 0 for a layer this
// form cannot have. Layer 3 of the alpha-layer form below 32 bits is the
// alpha stream beside layer 4 and is checked on its own.
uint32_t EncodedPayloadBytes(const RecordLayout& layout, uint32_t layer)
{
    const bool runs2 = (layout.formatFlags & CFrame::kCompressionRuns2) != 0;
    switch (layout.depth) {
    case 32:
        return 4;
    case 8:
        // The band form keeps palette indices; the alpha-layer form RGB565.
        if (runs2)
            return 1;
        return layer == 1 || layer == 2 ? 0 : 2;
    case 16:
        if (runs2)
            return 0;
        return layer == 1 || layer == 2 ? 0 : 2;
    case 24:
        if (runs2)
            return 0;
        return layer == 1 || layer == 2 ? 0 : 3;
    default:
        return 0;
    }
}

bool IsAlphaStreamLayer(const RecordLayout& layout, uint32_t layer)
{
    return layer == 3 && layout.depth != 32 && (layout.formatFlags & CFrame::kCompressionRuns4);
}

bool IsPlainBlockSound(const RecordLayout& layout, const uint32_t* rows)
{
    const uint64_t bytesPerPixel = layout.depth / 8;
    for (uint32_t i = 1; i < kBlockCount; ++i)
        if (layout.sizes[i] != 0)
            return false;
    const uint64_t rowBytes = uint64_t(layout.height) * bytesPerPixel;
    if (layout.sizes[0] % rowBytes != 0)
        return false;
    const uint64_t pitch = layout.sizes[0] / rowBytes;
    if (pitch < layout.width)
        return false;
    for (uint32_t y = 0; y < layout.height; ++y)
        if (rows[y] != y * pitch)
            return false;
    return true;
}

bool IsEncodedBlockSetSound(const RecordLayout& layout, uint8_t* const* blocks, uint32_t* const* rows)
{
    for (uint32_t i = 0; i < kBlockCount; ++i)
        if (blocks[i] && LoadLittleU32(blocks[i]) != layout.sizes[i])
            return false;
    // Layer 3 below 32 bits is the alpha stream: as many bytes per row as
    // layer 4 carries pixels, so layer 4 is walked first.
    for (uint32_t i : {0u, 1u, 2u, 4u}) {
        if (!blocks[i])
            continue;
        const uint32_t payload = EncodedPayloadBytes(layout, i);
        if (payload == 0)
            return false;
        CRunRowExtent row;
        for (uint32_t y = 0; y < layout.height; ++y)
            if (!WalkRunRow(blocks[i], layout.sizes[i], rows[i][y], layout.width, payload, row))
                return false;
    }
    if (!blocks[3])
        return true;
    if (!IsAlphaStreamLayer(layout, 3)) {
        const uint32_t payload = EncodedPayloadBytes(layout, 3);
        CRunRowExtent row;
        for (uint32_t y = 0; y < layout.height; ++y)
            if (!WalkRunRow(blocks[3], layout.sizes[3], rows[3][y], layout.width, payload, row))
                return false;
        return true;
    }
    if (!blocks[4])
        return false;
    // Layer 4 was found sound above; each of its rows carries as many
    // pixels as the alpha stream holds bytes for that row.
    for (uint32_t y = 0; y < layout.height; ++y) {
        CRunRowExtent row;
        WalkRunRow(blocks[4], layout.sizes[4], rows[4][y], layout.width, EncodedPayloadBytes(layout, 4), row);
        if (rows[3][y] < 4 || rows[3][y] > layout.sizes[3] || row.m_Carried > layout.sizes[3] - rows[3][y])
            return false;
    }
    return true;
}

bool IsHeaderSound(const RecordLayout& layout)
{
    if (CFrameInterface::FlagsOfBitDepth(layout.depth) == 0)
        return false;
    if ((layout.formatFlags & CFrame::kFormatMask) != CFrameInterface::FlagsOfBitDepth(layout.depth))
        return false;
    const uint32_t compression = layout.formatFlags & CFrame::kCompressionMask;
    if (compression == CFrame::kCompressionMask)
        return false;
    const bool empty = layout.width == 0 || layout.height == 0;
    if (empty != (layout.sizes[0] == 0))
        return false;
    for (uint32_t i = 0; i < kBlockCount; ++i) {
        if (layout.sizes[i] > kMaxBlockSize)
            return false;
        if (layout.sizes[i] != 0 && (empty || (compression != 0 && layout.sizes[i] < 4)))
            return false;
    }
    return true;
}

void WriteRowTable(CFile& file, const uint32_t* rows, uint32_t height)
{
    uint8_t bytes[4];
    for (uint32_t y = 0; y < height; ++y) {
        StoreLittleU32(bytes, rows ? rows[y] : 0);
        file.Write(bytes, 4);
    }
}

}  // namespace

bool CFrame::WriteRecord(CFile& file)
{
    uint8_t* blocks[kBlockCount] = {m_pPixels, m_pLayerData[0], m_pLayerData[1], m_pLayerData[2], m_pLayerData[3]};
    uint32_t* rows[kBlockCount] = {m_pRowOffsets, m_pLayerRows[0], m_pLayerRows[1], m_pLayerRows[2],
                                   m_pLayerRows[3]};
    uint32_t sizes[kBlockCount] = {};
    if (IsCompressed()) {
        for (uint32_t i = 0; i < kBlockCount; ++i)
            sizes[i] = GetRunBlockSize(blocks[i]);
    } else if (m_pPixels) {
        // A plain frame's extra layers (a 16-bit frame's alpha) are not
        // part of its record.
        sizes[0] = GetRowPitch() * uint32_t(m_Height) * GetBytesPerPixel();
    }

    uint8_t header[kRecordHeaderSize] = {};
    header[0] = kFrameFileVersion;
    header[1] = uint8_t(GetBitDepth());
    StoreLittle(header + 2, int16_t(-m_OffsetX));
    StoreLittle(header + 4, int16_t(-m_OffsetY));
    StoreLittleU16(header + 6, m_Width);
    StoreLittleU16(header + 8, m_Height);
    StoreLittleU32(header + 12, m_Flags);
    for (uint32_t i = 0; i < kBlockCount; ++i)
        StoreLittleU32(header + 16 + 4 * i, sizes[i]);
    file.Write(header, kRecordHeaderSize);

    for (uint32_t i = 0; i < kBlockCount; ++i) {
        if (sizes[i] == 0)
            continue;
        file.Write(blocks[i], sizes[i]);
        WriteRowTable(file, rows[i], m_Height);
    }
    return true;
}

bool CFrame::ReadRecord(CFile& file)
{
    uint8_t header[kRecordHeaderSize];
    if (file.Read(header, kRecordHeaderSize) != kRecordHeaderSize)
        ReportDamagedRecord();
    if (header[0] != kFrameFileVersion)
        return false;

    RecordLayout layout;
    layout.depth = header[1];
    layout.width = LoadLittleU16(header + 6);
    layout.height = LoadLittleU16(header + 8);
    layout.formatFlags = LoadLittleU32(header + 12);
    for (uint32_t i = 0; i < kBlockCount; ++i)
        layout.sizes[i] = LoadLittleU32(header + 16 + 4 * i);
    if (!IsHeaderSound(layout))
        ReportDamagedRecord();

    BlockPtr blocks[kBlockCount];
    RowsPtr rows[kBlockCount];
    const uint32_t tableEntries = layout.height < 2 ? 2 : layout.height;
    for (uint32_t i = 0; i < kBlockCount; ++i) {
        if (layout.sizes[i] == 0)
            continue;
        // Nothing is allocated for more bytes than the file still holds.
        const uint32_t left = file.GetSize() - file.Tell();
        if (uint64_t(layout.sizes[i]) + uint64_t(layout.height) * 4 > left)
            ReportDamagedRecord();
        blocks[i].reset(static_cast<uint8_t*>(std::malloc(layout.sizes[i])));
        rows[i].reset(static_cast<uint32_t*>(std::calloc(tableEntries, sizeof(uint32_t))));
        if (!blocks[i] || !rows[i] || file.Read(blocks[i].get(), layout.sizes[i]) != layout.sizes[i])
            ReportDamagedRecord();
        for (uint32_t y = 0; y < layout.height; ++y) {
            uint8_t bytes[4];
            if (file.Read(bytes, 4) != 4)
                ReportDamagedRecord();
            rows[i].get()[y] = LoadLittleU32(bytes);
        }
    }

    const bool compressed = (layout.formatFlags & kCompressionMask) != 0;
    if (layout.sizes[0] != 0) {
        uint8_t* blockPointers[kBlockCount];
        uint32_t* rowPointers[kBlockCount];
        for (uint32_t i = 0; i < kBlockCount; ++i) {
            blockPointers[i] = blocks[i].get();
            rowPointers[i] = rows[i].get();
        }
        const bool sound = compressed ? IsEncodedBlockSetSound(layout, blockPointers, rowPointers)
                                      : IsPlainBlockSound(layout, rowPointers[0]);
        if (!sound)
            ReportDamagedRecord();
        // A one-row table still answers the pitch (plain) or the block end
        // (encoded) in its second entry, as frames built here do.
        if (layout.height == 1)
            rowPointers[0][1] = compressed ? layout.sizes[0] : layout.sizes[0] / (layout.depth / 8);
        for (uint32_t i = 1; i < kBlockCount; ++i)
            if (rowPointers[i] && layout.height == 1)
                rowPointers[i][1] = layout.sizes[i];
    }

    FreePixels();
    if (layout.sizes[0] != 0) {
        AdoptPixels(uint16_t(layout.width), uint16_t(layout.height), layout.formatFlags, blocks[0].release(),
                    rows[0].release());
        for (uint32_t i = 1; i < kBlockCount; ++i)
            if (blocks[i])
                AdoptLayer(i, blocks[i].release(), rows[i].release());
    }
    SetOffset(int16_t(-int16_t(LoadLittleU16(header + 2))), int16_t(-int16_t(LoadLittleU16(header + 4))));
    return true;
}
