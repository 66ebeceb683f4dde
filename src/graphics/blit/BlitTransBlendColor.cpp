/*
 * Two tinting modes that each register a single routine, for plain 32-bit sources onto plain
 * 32-bit targets, so a lookup for other formats finds null. Both routines come from one template
 * and differ only in the row function walked over the rectangles at opacity 1.
 */
#include "graphics/blit/BlitTransBlendColor.h"

#include "graphics/blit/BlitRowWalk.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/RowRoutines.h"

namespace {

// The variants are drawn at opacity 1; any other opacity takes the shared
// opacity row of the tinting modes.
template <void (*Row)(uint8_t*, const uint8_t*, uint32_t)>
void BlitTinted32To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                      CRect* destRect, CBlitType* type)
{
    if (type->IsOpaque()) {
        WalkBlitRows(source, *sourceRect, destination, *destRect, Row);
        return;
    }
    // The table travels through shared state, so it must be selected before the walk starts.
    CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    WalkBlitRows(source, *sourceRect, destination, *destRect, Blend32RowByOpacity);
}

} // namespace

CBlitTransBlendMultColor::CBlitTransBlendMultColor()
{
    // Both compression flags are 0, so run-length sources never match this row.
    AddBlitFunction(32, 0, 32, 0, BlitTinted32To32<MultiplyColor32Row>);
}

CBlitTransBlendMultColor::~CBlitTransBlendMultColor() = default;

CBlitTransBlendMultColor& CBlitTransBlendMultColor::GetInstance()
{
    static CBlitTransBlendMultColor mode;
    return mode;
}

CBlitTransBlendAddColor::CBlitTransBlendAddColor()
{
    AddBlitFunction(32, 0, 32, 0, BlitTinted32To32<AddColor32Row>);
}

CBlitTransBlendAddColor::~CBlitTransBlendAddColor() = default;

CBlitTransBlendAddColor& CBlitTransBlendAddColor::GetInstance()
{
    static CBlitTransBlendAddColor mode;
    return mode;
}
