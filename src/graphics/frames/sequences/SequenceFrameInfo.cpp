/*
 * Registers the fields of the frame table as named properties, which is what lets the table travel
 * as text inside a compiled sequence. When writing, CSequence::WriteSequenceFile sizes the list
 * with SetCount, fills its entries and calls WriteText. When reading, ReadSequenceFile rebuilds
 * the list with ReadTextBody, then uses each entry to cut a frame from the strip.
 */
#include "graphics/frames/sequences/SequenceFrameInfo.h"

#include "foundation/text/String.h"
#include "graphics/blit/BlitTypeList.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/ClassInfo.h"

DEFINE_CLASS_INFO(CFrameInfo, CObject, 3.0)

BEGIN_CLASS_PROPERTIES(CFrameInfo)
    classInfo.AddProperty(new CLongProperty("Left", PROPERTY_FIELD(m_Left), 0, 0, nullptr, 0, 0));
    classInfo.AddProperty(new CLongProperty("Top", PROPERTY_FIELD(m_Top), 0, 0, nullptr, 0, 0));
    // Right and Bottom are exclusive: frames 10 and 20 pixels wide get cells 0 to 10 and 10 to 30.
    classInfo.AddProperty(new CLongProperty("Right", PROPERTY_FIELD(m_Right), 0, 0, nullptr, 0, 0));
    classInfo.AddProperty(new CLongProperty("Bottom", PROPERTY_FIELD(m_Bottom), 0, 0, nullptr, 0, 0));
    // Held as 32 bits, but ReadSequenceFile narrows both offsets to int16_t, so only -32768 to
    // 32767 survives a round trip.
    classInfo.AddProperty(new CIntProperty("UpperLeftXOffset", PROPERTY_FIELD(m_UpperLeftXOffset), 0, 0, nullptr, 0, 0));
    classInfo.AddProperty(new CIntProperty("UpperLeftYOffset", PROPERTY_FIELD(m_UpperLeftYOffset), 0, 0, nullptr, 0, 0));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CSequenceFrameInfoList, CObject, 2.0)

BEGIN_CLASS_PROPERTIES(CSequenceFrameInfoList)
    classInfo.AddProperty(new CPropertyArrayProperty("Frame Infos", PROPERTY_ARRAY_FIELD(m_ChildList), true,
        new CPObjectProperty("Frame Info", 0, sizeof(COwnedObjectPointer<CFrameInfo>), 0,
            CFrameInfo::SGetClassInfo(), 0),
        0));
    // Nonzero makes ReadSequenceFile add the kRunLength filter to its chain.
    classInfo.AddProperty(new CBoolProperty("WasRLE", PROPERTY_FIELD(m_WasRLE), 0, 0, nullptr));
    classInfo.AddProperty(new CUintProperty("Flags", PROPERTY_FIELD(m_Flags), 0, 0, nullptr, 0, 0));
    classInfo.AddProperty(
        new CListProperty("Blit Type", PROPERTY_FIELD(m_BlitTypeIndex), &CBlitTypeList::GetInstance(), 0, nullptr));
    classInfo.AddProperty(new CFloatProperty("FPS", PROPERTY_FIELD(m_FramesPerSecond), 0, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
END_CLASS_PROPERTIES()

void CSequenceFrameInfoList::ReadCustomProperties(const CJString& name, const CJString& value, CObjectStream& stream)
{
    // Spelled without the space of the registered "Blit Type", so the two names stay distinct.
    if (name == "BlitType") {
        // An index the blit-type list lacks is no blit type: the line is
        // ignored, as the named property ignores an unknown name's index.
        const int32_t index = value.ToInt();
        if (index >= 0 && uint32_t(index) < CBlitTypeList::GetInstance().GetCount())
            m_BlitTypeIndex = index;
        // The value sits on the line itself, so no block is skipped here.
        return;
    }
    // Nothing else of this class was ever written; a block that follows an
    // unknown line is skipped with it.
    SkipObjectTextBlock(stream);
}

bool CSequenceFrameInfoList::SetCount(uint32_t n)
{
    // The name must match the registered string exactly, and that property must remain a
    // CPropertyArrayProperty, since the cast is unchecked. A failed lookup returns false, and
    // WriteSequenceFile then stops before writing anything.
    auto* infos = static_cast<CPropertyArrayProperty*>(SGetClassInfo()->FindProperty("Frame Infos"));
    return infos && infos->SetCount(this, n);
}
