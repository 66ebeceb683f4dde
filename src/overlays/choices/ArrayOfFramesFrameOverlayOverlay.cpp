/*
 * Draws up to two library pictures at one position, chosen by a number read from a substituted
 * text. Draw turns the text into a value, the value and the list length into a choice of a full
 * and a faded entry, and then blits both through one transform scope. The list stores library
 * indexes, not frames, so each picture is looked up again at each draw.
 */
#include "overlays/choices/ArrayOfFramesFrameOverlayOverlay.h"

#include "foundation/math/DrawableRange.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/choices/PictureArray.h"
#include "overlays/pictures/PictureOverlayMath.h"

DEFINE_CLASS_INFO(CArrayOfFramesFrameOverlayOverlay, CFrameOverlay, 1)

BEGIN_CLASS_PROPERTIES(CArrayOfFramesFrameOverlayOverlay)
classInfo.AddProperty(new CPropertyArrayProperty("Frames Array", PROPERTY_ARRAY_FIELD(m_FrameIndexArray),
    true, new CListProperty("Frame", 0, sizeof(uint32_t), &GetFrameList(), 1, nullptr), 1));
classInfo.AddProperty(new CJStringProperty("Array Index", PROPERTY_FIELD(m_ArrayIndex), 1, "%s[Something]"));
classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 0, 0));
END_CLASS_PROPERTIES()

CArrayOfFramesFrameOverlayOverlay::CArrayOfFramesFrameOverlayOverlay()
    : m_ArrayIndex("%s[Something]")
{
}

CArrayOfFramesFrameOverlayOverlay::~CArrayOfFramesFrameOverlayOverlay() = default;

void CArrayOfFramesFrameOverlayOverlay::Draw(CFrameOverlayDrawContext& context)
{
    // Tested before the position is converted to floats and used as blit coordinates; an
    // undrawable point ends the draw before any substitution is done.
    if (!context.m_pTarget || !IsDrawablePoint(m_Position))
        return;
    const float value = ReadPictureArrayValue(context.Substitute(m_ArrayIndex));
    const CPictureArrayChoice choice = ChoosePictureArrayEntries(value, m_FrameIndexArray.GetCount());
    // Leaves before the scope is built, so a choice of nothing creates no proxy.
    if (!choice.m_bDrawFull && !choice.m_bDrawFaded)
        return;
    CCombinedTransformScope transform(context, CFPoint { float(m_Position.x), float(m_Position.y) },
        TransformSuppression::kWhileGameEditorOpen);
    CFrameList& frames = GetFrameList();
    // The full picture goes first so that the faded one blends over it; in the other order the
    // full one would cover the fade.
    if (choice.m_bDrawFull) {
        if (CFrame* frame = frames.GetAt(m_FrameIndexArray[choice.m_FullEntry]))
            context.m_pTarget->BlitAt(frame, m_Position.x, m_Position.y, &CBlitTrans::GetInstance());
    }
    if (choice.m_bDrawFaded) {
        // A null frame skips only its own half of the pair; the other picture is still drawn.
        if (CFrame* frame = frames.GetAt(m_FrameIndexArray[choice.m_FadedEntry]))
            DrawFadedPicture(context.m_pTarget, frame, m_Position, choice.m_FadedAlpha);
    }
}

void CArrayOfFramesFrameOverlayOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}

void CArrayOfFramesFrameOverlayOverlay::AddFrame(uint32_t frameIndex)
{
    auto& frames = static_cast<CPropertyArrayProperty&>(*SGetClassInfo()->FindProperty("Frames Array"));
    const uint32_t count = m_FrameIndexArray.GetCount();
    // The entry is a plain number, so a refused resize leaves nothing to free and the list as it
    // was. With 4 entries the new index is written at place 4.
    if (frames.SetCount(this, count + 1))
        m_FrameIndexArray[count] = frameIndex;
}
