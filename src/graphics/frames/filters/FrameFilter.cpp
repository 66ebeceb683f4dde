/*
 * Keeps a chain of frame filters sorted by id and runs it over a frame. AddFilterById builds a
 * filter with default parameters and hands it to Insert, which finds its place; ApplyAll then
 * walks from the head, so each filter works on what the earlier ones left. The head owns the
 * filters behind it, and destruction passes from link to link while a process-wide switch is on.
 * Some variants are picked from the target depth at the moment of adding, so a depth change
 * already in the chain influences later additions.
 */
#include "graphics/frames/filters/FrameFilter.h"

#include "foundation/math/Rect.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/filters/PixelFilters.h"
#include "graphics/frames/filters/RunLengthFilter.h"

namespace {

bool g_chainDeletion = true;

// 9 and 12 are variants stored under 8 and 11.
int32_t StoredId(int32_t id)
{
    if (id == CFrameFilter::kRunLengthAlphaLayer)
        return CFrameFilter::kRunLength;
    if (id == CFrameFilter::kChangeBitDepthDithered)
        return CFrameFilter::kChangeBitDepth;
    return id;
}

} // namespace

bool CFrameFilter::GetChainDeletion()
{
    return g_chainDeletion;
}

void CFrameFilter::SetChainDeletion(bool on)
{
    g_chainDeletion = on;
}

CFrameFilter::CFrameFilter(int32_t id) : m_Id(id) { }

CFrameFilter::~CFrameFilter()
{
    // Deleting one filter recurses through m_pNext and takes the whole tail with it, so a filter
    // that is to die alone has to be unlinked first.
    if (g_chainDeletion && m_pNext)
        delete m_pNext;
}

CFrameFilter* CFrameFilter::Clone() const
{
    return new CFrameFilter(kHead);
}

bool CFrameFilter::Apply(CFrame&, const CRect&)
{
    return true;
}

bool CFrameFilter::AddFilterById(int32_t id)
{
    // Tested by stored id, so 12 is refused while 11 is present; the switch below still sees the
    // raw id, which selects the variant.
    if (m_Locked || HasFilter(StoredId(id)))
        return false;
    CFrameFilter* filter = nullptr;
    switch (id) {
    case kCenterHotSpot:
        filter = new CFilterCenterHotSpot();
        break;
    case kRemoveDeadAlpha:
        filter = new CFilterRemoveDeadAlpha(1.0f / 51.0f);
        break;
    case kBlackBias:
        // The nested call links filter 7 before this one, number 4, is linked itself. Insert sorts
        // by id, so that order does not matter, and a refusal because 7 is already there is
        // ignored.
        filter = new CFilterBlackBias();
        // Away from palettes the black bias makes alpha, which the colour
        // must then be divided back by.
        if (GetTargetDepth() != 8)
            AddFilterById(kRemoveBlackBlending);
        break;
    case kZeroAlphaOnBlack:
        filter = new CFilterZeroAlphaOnBlack(15);
        break;
    case kCropColor0:
        filter = new CFilterCropColor0();
        break;
    case kRemoveBlackBlending:
        filter = new CFilterRemoveBlackBlending();
        break;
    case kRunLength:
        filter = new CFilterRLEColor0(GetTargetDepth() == 8 ? CFilterRLEColor0::kOpacityBands
                                                            : CFilterRLEColor0::kAlphaLayer);
        break;
    case kRunLengthAlphaLayer:
        filter = new CFilterRLEColor0(CFilterRLEColor0::kAlphaLayer);
        break;
    case kCreateBestPalette:
        filter = new CFilterCreateBestPalette();
        break;
    case kChangeBitDepth:
    case kChangeBitDepthDithered:
        // The depth is fixed here from the frame build depth; the head's preferred depth plays no
        // part.
        filter = new CFilterChangeBitDepth(id == kChangeBitDepthDithered, GetFrameBitDepth());
        break;
    default:
        return false;
    }
    if (!Insert(filter)) {
        delete filter;
        return false;
    }
    return true;
}

bool CFrameFilter::Insert(CFrameFilter* filter)
{
    if (!filter || m_Locked || HasFilter(filter->m_Id))
        return false;
    CFrameFilter* before = this;
    // With 0, 3, 8 in the chain, a new 6 passes 3 and stops before 8, giving 0, 3, 6, 8.
    while (before->m_pNext && before->m_pNext->m_Id <= filter->m_Id)
        before = before->m_pNext;
    filter->m_pNext = before->m_pNext;
    before->m_pNext = filter;
    return true;
}

bool CFrameFilter::RemoveFilterById(int32_t id)
{
    if (m_Locked)
        return false;
    for (CFrameFilter* before = this; before->m_pNext; before = before->m_pNext) {
        CFrameFilter* filter = before->m_pNext;
        if (filter->m_Id != id)
            continue;
        before->m_pNext = filter->m_pNext;
        // Without a successor of its own the filter cannot take the rest of the chain along when
        // it is deleted.
        filter->m_pNext = nullptr;
        g_chainDeletion = false;
        delete filter;
        g_chainDeletion = true;
        return true;
    }
    return false;
}

CFrameFilter* CFrameFilter::FindFilter(int32_t id) const
{
    for (CFrameFilter* filter = m_pNext; filter; filter = filter->m_pNext)
        if (filter->m_Id == id)
            return filter;
    return nullptr;
}

void CFrameFilter::RemoveAll()
{
    // With the switch off the filters are only unlinked, not destroyed, so their owner must still
    // hold them elsewhere.
    if (g_chainDeletion)
        delete m_pNext;
    m_pNext = nullptr;
}

void CFrameFilter::CopyInto(CFrameFilter& destination) const
{
    // Only the filters travel: the head's preferred depth and lock are not copied, and an id the
    // destination already has keeps the destination's filter.
    for (const CFrameFilter* filter = m_pNext; filter; filter = filter->m_pNext) {
        CFrameFilter* clone = filter->Clone();
        if (!destination.Insert(clone))
            delete clone;
    }
}

bool CFrameFilter::ApplyAll(CFrame& frame)
{
    CRect context;
    // Measured once, before the first filter, so the context keeps the original size even after a
    // crop.
    context.Set(0, 0, frame.GetWidth(), frame.GetHeight());
    bool result = true;
    // Apply stands left of the && so that an earlier failure cannot short-circuit it away.
    for (CFrameFilter* filter = this; filter; filter = filter->m_pNext)
        result = filter->Apply(frame, context) && result;
    frame.CompactBlocks();
    return result;
}

uint32_t CFrameFilter::GetTargetDepth() const
{
    // The cast passes a null from FindFilter through, so an absent depth filter falls to the build
    // depth.
    if (const auto* depth = dynamic_cast<const CFilterChangeBitDepth*>(FindFilter(kChangeBitDepth)))
        return depth->GetDepth();
    return GetBuildDepth();
}

uint32_t CFrameFilter::GetBuildDepth() const
{
    return m_PreferredDepth > 0 ? uint32_t(m_PreferredDepth) : GetFrameBitDepth();
}
