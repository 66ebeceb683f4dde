// CBatchedProxyFrame: a proxy that records drawing instead of passing it on,
// and replays the recording against its target as often as wanted. The
// toolkit's window cache draws a window through it, compares the recording
// with the previous one to learn whether the window changed, and replays it
// once per clip rectangle.
//
// A recording is a deterministic byte sequence: the same calls with the same
// arguments give the same bytes. Each record is a 32-bit kind word followed
// by the call's arguments as little-endian words (a pointer as two words,
// low first); a zero word ends the recording. Blits, clears, fills, lines,
// float lines, pixels and remaps are recorded; every other call, Render
// included, reaches the target at once. Recorded pointers (frames, blit
// modes, remap tables) must stay alive until the last replay, which is
// within the same drawing pass.
#pragma once

#include <cstdint>

#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/proxies/ProxyFrame.h"

class CBatchedProxyFrame : public CProxyFrame {
    DECLARE_CLASS_INFO(CBatchedProxyFrame)

public:
    CBatchedProxyFrame() = default;
    ~CBatchedProxyFrame() override;

    // Size and position back to 0; the memory is kept for the next cycle.
    void ClearRecording() { m_Recording.Empty(); }
    // Writes the end word.
    void EndRecording();
    // Plays the recording against the target; nothing without a target.
    // Stops at the end word, at the end of the buffer or at a record it does
    // not know or that is cut short.
    void Replay();

    // For the owner's comparisons and copies of recordings.
    CMemFileBuf& GetRecording() { return m_Recording; }
    const CMemFileBuf& GetRecording() const { return m_Recording; }

    // Recorded with the mode's current opacity, which the replay restores
    // for the call; true. A blit without a mode is not recorded (false).
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    void ClearRect(const CRect& rect) override;
    void FillRect(const CRect& rect, const CColor& color) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;
    void RemapRect(const CRect& rect, const CColorTable& table) override;

private:
    void WriteWord(uint32_t word);
    void WriteInt(int32_t value) { WriteWord(static_cast<uint32_t>(value)); }
    void WriteFloat(float value);
    void WritePointer(const void* pointer);
    void WriteRect(const CRect& rect);
    void WriteColor(const CColor& color);

    CMemFileBuf m_Recording;
};
