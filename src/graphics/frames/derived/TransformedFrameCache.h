// The transformed-frame cache: a frame drawn again and again with the same
// rotation, scale, tint and flags is transformed once into a copy kept on the
// frame (a dynamic value, dropped with the frame's other derived data), and
// later draws blit that copy untransformed.
//
//   CFrame* copy = TransformedFrameCache_Get(frame, params);
//   target->BlitAt(copy, x, y, type);   // the cache keeps the copy
#pragma once

#include <cstdint>

#include "graphics/blit/BlitXParams.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

class CFrame;
class CFrameInterface;
class CPObjectProperty;

// One remembered transform and the copy drawn with it.
class CTransformedFrame : public CObject {
    DECLARE_CLASS_INFO(CTransformedFrame)

public:
    // Default parameters and no copy.
    CTransformedFrame();
    // Takes ownership of frame.
    CTransformedFrame(const CBlitXParams& parameters, CFrame* frame);
    ~CTransformedFrame() override;
    CTransformedFrame(const CTransformedFrame&) = delete;
    CTransformedFrame& operator=(const CTransformedFrame&) = delete;

    // Whether parameters ask for the transform this copy was made with:
    // rotation, both scales, the colour and the flags, bit for bit. The
    // position, hot spot and source do not matter: the caller places the
    // copy, and the cache belongs to one source.
    bool HasKey(const CBlitXParams& parameters) const;

    CFrame* GetFrame() const { return m_pFrame.Get(); }
    const CBlitXParams& GetParameters() const { return m_Parameters; }

private:
    CBlitXParams m_Parameters;
    COwnedObjectPointer<CFrame> m_pFrame;
};

// The copies of one source frame, one per distinct transform. Nothing removes
// single entries: they go all together with the frame's dynamic values.
class CTransformedFrameCache : public CObject {
    DECLARE_CLASS_INFO(CTransformedFrameCache)

public:
    CTransformedFrameCache() = default;
    ~CTransformedFrameCache() override;
    CTransformedFrameCache(const CTransformedFrameCache&) = delete;
    CTransformedFrameCache& operator=(const CTransformedFrameCache&) = delete;

    // The copy for the parameters' transform; on a miss it is drawn
    // (BuildTransformedFrame) and remembered. The cache keeps the copy.
    CFrame* Lookup(CFrameInterface* source, const CBlitXParams& parameters);
    // Remembers frame (taking ownership) as the copy for parameters.
    void Add(CFrame* frame, const CBlitXParams& parameters);

    uint32_t GetCount() const { return m_Cache.GetCount(); }
    CTransformedFrame* GetEntry(uint32_t index) const { return m_Cache[index].Get(); }

    // "Channels/Channels".
    CPropertyArray<COwnedObjectPointer<CTransformedFrame>> m_Cache;
};

// The unnamed dynamic property of every frame that holds its cache; never
// written to an object file.
CPObjectProperty& GetTransformedFrameCacheProperty();

// The transformed copy of source for parameters, from the frame's cache
// (made on first use). Null only for a null source.
CFrame* TransformedFrameCache_Get(CFrameInterface* source, const CBlitXParams& parameters);

// The most pixels a transformed copy may hold: 8 million, 32 MB at 32 bits,
// many times the largest screen.
constexpr uint64_t kMaxTransformedFramePixels = 4096u * 2048u;

// The most pixels a copy is drawn with the Blackman filter: a million. The
// filter reads 64 pixels of the source for each pixel of the copy, so a
// picture a file scales up many times over (a 4 x 4 frame by 512) would
// stall its first draw for seconds; a larger copy is drawn with the
// bilinear filter, keeping its coverage as alpha all the same.
constexpr uint64_t kMaxBlackmanCopyPixels = 1024u * 1024u;

// A new frame (the caller owns it) holding source drawn with parameters'
// transform around its hot spot: offsets at the drawn bounds, pixels at the
// frame build depth. A transform that covers no pixel, or more than
// kMaxTransformedFramePixels, gives a 1 x 1 frame; one of more than
// kMaxBlackmanCopyPixels is drawn without the Blackman filter.
[[nodiscard]] CFrame* BuildTransformedFrame(CFrameInterface* source, const CBlitXParams& parameters);
