#include "graphics/frames/derived/TransformedFrameCache.h"

#include <bit>

#include "foundation/system/PerformanceMonitor.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/derived/DerivedFrameProperty.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"

DEFINE_CLASS_INFO(CTransformedFrame, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTransformedFrame)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CTransformedFrameCache, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTransformedFrameCache)
classInfo.AddProperty(new CPropertyArrayProperty("Channels/Channels", PROPERTY_ARRAY_FIELD(m_Cache), true,
    new CPObjectProperty("Channels/Channel", 0, sizeof(COwnedObjectPointer<CTransformedFrame>), 0,
        CTransformedFrame::SGetClassInfo(), 1),
    1));
END_CLASS_PROPERTIES()

namespace {

CPerformanceMonitor g_GetMonitor("TransformedFrameCache_Get", 0, 0.0f);
CPerformanceMonitor g_HitMonitor("TransformedFrameCache_HIT", 0, 0.0f);
CPerformanceMonitor g_MissMonitor("TransformedFrameCache_MISS", 0, 0.0f);
CPerformanceMonitor g_AddMonitor("TransformedFrameCache_Add", 0, 0.0f);
// Kept for the monitor list: there is no purge to time.
CPerformanceMonitor g_PurgeMonitor("TransformedFrameCache_Purge", 0, 0.0f);

// Blit flags added for the drawing pass: destination alpha (the copy keeps
// the picture's coverage as alpha) and the Blackman filter.
constexpr uint32_t kBlackmanFilterFlag = 0x10;
constexpr uint32_t kCopyPassFlags = 0x02 | kBlackmanFilterFlag;

// Bit patterns, so a NaN key finds its own entry instead of adding one per
// draw.
bool SameFloat(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameColor(const CColor& a, const CColor& b)
{
    return a.GetRed() == b.GetRed() && a.GetGreen() == b.GetGreen() && a.GetBlue() == b.GetBlue()
        && a.GetAlpha() == b.GetAlpha();
}

CPropertyArrayProperty& EntriesProperty()
{
    static auto* s_pProperty = static_cast<CPropertyArrayProperty*>(
        CTransformedFrameCache::SGetClassInfo()->FindProperty("Channels"));
    return *s_pProperty;
}

// The transformed blit writes 4-byte pixels, so the copy is drawn at 32 bits
// and then brought to the depth frames are built in.
void ConvertToBuildDepth(CFrame& frame)
{
    const uint32_t depth = GetFrameBitDepth();
    if (depth == 32)
        return;
    CFilterChangeBitDepth change(false, depth);
    CRect context;
    context.Set(0, 0, frame.GetWidth(), frame.GetHeight());
    change.Apply(frame, context);
}

} // namespace

// --- CTransformedFrame -------------------------------------------------------------------------

CTransformedFrame::CTransformedFrame() = default;

CTransformedFrame::CTransformedFrame(const CBlitXParams& parameters, CFrame* frame)
    : m_Parameters(parameters)
{
    m_pFrame.Reset(frame);
}

CTransformedFrame::~CTransformedFrame() = default;

bool CTransformedFrame::HasKey(const CBlitXParams& parameters) const
{
    return SameFloat(m_Parameters.m_Rotation, parameters.m_Rotation)
        && SameFloat(m_Parameters.m_ScaleX, parameters.m_ScaleX)
        && SameFloat(m_Parameters.m_ScaleY, parameters.m_ScaleY)
        && SameColor(m_Parameters.m_Color, parameters.m_Color) && m_Parameters.m_Flags == parameters.m_Flags;
}

// --- CTransformedFrameCache --------------------------------------------------------------------

CTransformedFrameCache::~CTransformedFrameCache() = default;

CFrame* CTransformedFrameCache::Lookup(CFrameInterface* source, const CBlitXParams& parameters)
{
    for (const COwnedObjectPointer<CTransformedFrame>& entry : m_Cache) {
        // An entry without a copy (one that came over with a cloned frame)
        // cannot serve.
        if (entry && entry->GetFrame() && entry->HasKey(parameters)) {
            CPerformanceMonitorScope timing(g_HitMonitor);
            return entry->GetFrame();
        }
    }
    CPerformanceMonitorScope timing(g_MissMonitor);
    CFrame* frame = BuildTransformedFrame(source, parameters);
    Add(frame, parameters);
    return frame;
}

void CTransformedFrameCache::Add(CFrame* frame, const CBlitXParams& parameters)
{
    CPerformanceMonitorScope timing(g_AddMonitor);
    CPropertyArrayProperty& entries = EntriesProperty();
    uint32_t count = m_Cache.GetCount();
    if (!entries.SetCount(this, count + 1)) {
        // Only an array past its block limit refuses: start it again rather
        // than lose the new copy.
        entries.SetCount(this, 0);
        entries.SetCount(this, 1);
        count = 0;
    }
    m_Cache[count].Reset(new CTransformedFrame(parameters, frame));
}

// --- the frame's cache -------------------------------------------------------------------------

CPObjectProperty& GetTransformedFrameCacheProperty()
{
    // Copies of the pixels, made again on demand: never written to a file
    // (an entry read back would come without its copy).
    static CPObjectProperty& s_property =
        RegisterDerivedFrameProperty("", CTransformedFrameCache::SGetClassInfo(), 1);
    return s_property;
}

CFrame* TransformedFrameCache_Get(CFrameInterface* source, const CBlitXParams& parameters)
{
    CPerformanceMonitorScope timing(g_GetMonitor);
    if (!source)
        return nullptr;
    CPObjectProperty& property = GetTransformedFrameCacheProperty();
    CObject* value = property.GetDynamicPointer(*source);
    auto* cache = value && value->IsKindOf(CTransformedFrameCache::SGetClassInfo())
        ? static_cast<CTransformedFrameCache*>(value)
        : nullptr;
    if (!cache) {
        cache = new CTransformedFrameCache();
        cache->ResetToDefaults();
        property.SetDynamicPointer(*source, cache);
    }
    return cache->Lookup(source, parameters);
}

CFrame* BuildTransformedFrame(CFrameInterface* source, const CBlitXParams& parameters)
{
    CBlitXParams pass(parameters);
    pass.m_pSource = source;
    // The copy is drawn around the hot spot and placed by whoever draws it,
    // whatever position and clip the first request carried: neither is part
    // of the key.
    pass.m_X = 0.0f;
    pass.m_Y = 0.0f;
    pass.m_bClip = false;

    auto* frame = new CFrame();
    pass.m_bDraw = false;
    frame->Render(&pass);
    pass.m_bDraw = true;

    const CRect bounds = pass.GetDrawnRect();
    const int64_t width = int64_t(bounds.right) - bounds.left;
    const int64_t height = int64_t(bounds.bottom) - bounds.top;
    // A scale read from a file can ask for a copy of any size; one past
    // kMaxTransformedFramePixels, or wider or taller than a frame can be, is
    // far larger than any screen it could be drawn on, and is made as the
    // empty copy rather than allocated.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF
        || uint64_t(width) * uint64_t(height) > kMaxTransformedFramePixels) {
        frame->Create(1, 1, GetFrameBitDepth());
        return frame;
    }
    frame->Create(uint32_t(width), uint32_t(height), 32);
    frame->SetOffset(int16_t(bounds.left), int16_t(bounds.top));
    pass.m_Flags |= kCopyPassFlags;
    if (uint64_t(width) * uint64_t(height) > kMaxBlackmanCopyPixels)
        pass.m_Flags &= ~kBlackmanFilterFlag;
    frame->Render(&pass);
    ConvertToBuildDepth(*frame);
    return frame;
}

namespace {

[[maybe_unused]] CPObjectProperty& g_registerCacheProperty = GetTransformedFrameCacheProperty();

} // namespace
