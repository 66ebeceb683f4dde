/*
 * Keeps a drawing mode's routine table and opacity. Modes fill the table from their constructors;
 * a draw then asks for the routine of its two frames, which is searched by depth and compression
 * flags and remembered under a combined format key. Opacity set directly or read from a file takes
 * the same path, so its index and level stay in step with it.
 */
#include "graphics/blit/BlitType.h"

#include <cmath>
#include <cstring>

#include "foundation/files/FileBuf.h"
#include "foundation/memory/LittleEndian.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/FrameInterface.h"

uint32_t OpacityToIndex(float opacity)
{
    // The product is rounded to single precision first, as the index has
    // always been computed; nearbyint then rounds half to even (0.5 -> 128).
    float scaled = opacity * 255.0f;
    // Opacities outside 0..1 (and NaN) would index past the level and blend
    // tables; the stored opacity keeps the caller's value.
    if (!(scaled >= 0.0f))
        return 0;
    // Infinity ends here too, so the cast below only meets finite values under 255.
    if (scaled >= 255.0f)
        return 255;
    // 0.3 scales to 76.5 and gives 76, not 77; this relies on the default rounding mode.
    return static_cast<uint32_t>(std::nearbyint(scaled));
}

CBlitType::CBlitType() = default;

// Pure virtual in the class, yet defined because every derived destructor calls it.
CBlitType::~CBlitType() = default;

void CBlitType::AddBlitFunction(uint32_t sourceBits, uint32_t sourceFlags, uint32_t destBits,
                                uint32_t destFlags, BlitFunction function)
{
    for (uint32_t i = 0; i < m_Functions.GetCount(); ++i) {
        CBlitFuncInfo& row = m_Functions[i];
        if (row.m_SourceBits == sourceBits && row.m_SourceFlags == sourceFlags &&
            row.m_DestBits == destBits && row.m_DestFlags == destFlags) {
            // Replacing in place keeps the four keys unique, so the search order never decides a
            // result.
            row.m_Function = function;
            return;
        }
    }
    m_Functions.Add(CBlitFuncInfo { sourceBits, sourceFlags, destBits, destFlags, function });
}

BlitFunction CBlitType::FindBlitFunction(uint32_t sourceBits, uint32_t sourceFlags,
                                         uint32_t destBits, uint32_t destFlags) const
{
    for (uint32_t i = 0; i < m_Functions.GetCount(); ++i) {
        const CBlitFuncInfo& row = m_Functions[i];
        if (row.m_SourceBits == sourceBits && row.m_SourceFlags == sourceFlags &&
            row.m_DestBits == destBits && row.m_DestFlags == destFlags)
            return row.m_Function;
    }
    return nullptr;
}

uint32_t CBlitType::ReservedQuery(uintptr_t, uintptr_t) { return 0; }

BlitFunction CBlitType::ChooseBlitFunction(CFrameInterface* source, CFrameInterface* destination)
{
    uint32_t sourceFlags = source->GetFormatFlags();
    uint32_t destFlags = destination->GetFormatFlags();
    uint32_t key = MakeFormatKey(sourceFlags, destFlags);
    if (key == m_CachedKey)
        return m_CachedFunction;
    // The cache compares flags alone, so it relies on the key's depth bits changing whenever a
    // frame's bit depth does.
    m_CachedFunction = FindBlitFunction(source->GetBitDepth(), sourceFlags & kCompressionKeyMask,
                                        destination->GetBitDepth(),
                                        destFlags & kCompressionKeyMask);
    m_CachedKey = key;
    return m_CachedFunction;
}

CColorTable* CBlitType::GetPalette() { return &m_Palette; }

void CBlitType::WriteOpacity(CFileBuf* file)
{
    uint32_t bits;
    // Copies the float's bits unconverted: 1.0 is 0x3F800000, written as 00 00 80 3F.
    std::memcpy(&bits, &m_Opacity, sizeof bits);
    uint8_t bytes[4];
    StoreLittleU32(bytes, bits);
    file->Write(bytes, sizeof bytes);
}

void CBlitType::ReadOpacity(CFileBuf* file)
{
    uint8_t bytes[4];
    if (file->Read(bytes, sizeof bytes) != sizeof bytes)
        return;
    uint32_t bits = LoadLittleU32(bytes);
    float opacity;
    std::memcpy(&opacity, &bits, sizeof opacity);
    SetOpacity(opacity);
}

bool CBlitType::ReservedFlagQuery() { return true; }

void CBlitType::SetOpacity(float opacity)
{
    // Kept unclamped: 2.0 gets index 255 but does not count as opaque, which needs exactly 1.0.
    m_Opacity = opacity;
    m_OpacityIndex = OpacityToIndex(opacity);
    m_OpacityLevel = OpacityLevelTable[m_OpacityIndex];
}
