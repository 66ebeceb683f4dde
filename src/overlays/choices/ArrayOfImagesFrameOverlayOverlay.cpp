/*
 * Picks sequences from a list by a substituted number and draws the current frame of up to two of
 * them at one position, the second faded over the first. The choice comes from the shared
 * picture-array helpers, and one transform scope covers both drawings. The list holds sequence
 * library indexes, resolved during each draw. The full and faded halves take different routes: the
 * sequence draws itself in full, but only its bare frame is used for the fade.
 */
#include "overlays/choices/ArrayOfImagesFrameOverlayOverlay.h"

#include "foundation/math/DrawableRange.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/choices/PictureArray.h"
#include "overlays/pictures/PictureOverlayMath.h"

DEFINE_CLASS_INFO(CArrayOfImagesFrameOverlayOverlay, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(CArrayOfImagesFrameOverlayOverlay)
classInfo.AddProperty(
    new CPropertyArrayProperty("Sequences Array", PROPERTY_ARRAY_FIELD(m_SequenceIndexArray), true,
        new CListProperty("Sequence", 0, sizeof(uint32_t), &GetSequenceList(), 1, nullptr), 1));
classInfo.AddProperty(new CJStringProperty("Array Index", PROPERTY_FIELD(m_ArrayIndex), 1, "%s[Something]"));
classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 0, 0));
END_CLASS_PROPERTIES()

CArrayOfImagesFrameOverlayOverlay::CArrayOfImagesFrameOverlayOverlay()
    : m_ArrayIndex("%s[Something]")
{
}

CArrayOfImagesFrameOverlayOverlay::~CArrayOfImagesFrameOverlayOverlay() = default;

void CArrayOfImagesFrameOverlayOverlay::Draw(CFrameOverlayDrawContext& context)
{
    if (!context.m_pTarget || !IsDrawablePoint(m_Position))
        return;
    const float value = ReadPictureArrayValue(context.Substitute(m_ArrayIndex));
    // The choice is made against the current list length, and an entry number is used only when
    // its draw flag is set.
    const CPictureArrayChoice choice = ChoosePictureArrayEntries(value, m_SequenceIndexArray.GetCount());
    if (!choice.m_bDrawFull && !choice.m_bDrawFaded)
        return;
    // The position is also the hot spot, so scale and rotation work about the point where the
    // pictures are placed. The scope must stay alive until both are drawn.
    CCombinedTransformScope transform(context, CFPoint { float(m_Position.x), float(m_Position.y) },
        TransformSuppression::kWhileGameEditorOpen);
    CSequenceList& sequences = GetSequenceList();
    if (choice.m_bDrawFull) {
        // In full through the sequence's own blit mode.
        if (CSequence* sequence = sequences.GetAt(m_SequenceIndexArray[choice.m_FullEntry]))
            sequence->DrawCurrentFrame(context.m_pTarget, m_Position.x, m_Position.y);
    }
    // Comes after the full drawing because it is blended over it.
    if (choice.m_bDrawFaded) {
        CSequence* sequence = sequences.GetAt(m_SequenceIndexArray[choice.m_FadedEntry]);
        // Either lookup may yield null, the sequence or its current frame; both cases drop the
        // fade and keep what was drawn in full.
        if (CFrame* frame = sequence ? sequence->GetCurrentFrame() : nullptr)
            DrawFadedPicture(context.m_pTarget, frame, m_Position, choice.m_FadedAlpha);
    }
}

void CArrayOfImagesFrameOverlayOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}

void CArrayOfImagesFrameOverlayOverlay::AddSequence(uint32_t sequenceIndex)
{
    auto& sequences = static_cast<CPropertyArrayProperty&>(*SGetClassInfo()->FindProperty("Sequences Array"));
    const uint32_t count = m_SequenceIndexArray.GetCount();
    // The new place exists only after the resize succeeds: from 0 entries the count becomes 1 and
    // index 0 is written. On failure the sequence index is dropped.
    if (sequences.SetCount(this, count + 1))
        m_SequenceIndexArray[count] = sequenceIndex;
}
