#include "graphics/frames/sequences/SequenceOfCoordinates.h"

#include "graphics/frames/sequences/Sequence.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"

DEFINE_CLASS_INFO(CSequenceOfCoordinates, CObject, 0)

BEGIN_CLASS_PROPERTIES(CSequenceOfCoordinates)
    classInfo.AddProperty(new CPropertyArrayProperty("Coordinates", PROPERTY_ARRAY_FIELD(m_Coordinates), true,
        new CPointProperty("Coordinate", 0, sizeof(CPoint), 1, 0, 0), 1));
END_CLASS_PROPERTIES()

namespace {

CPropertyArrayProperty& CoordinatesProperty()
{
    static auto* s_pProperty = static_cast<CPropertyArrayProperty*>(
        CSequenceOfCoordinates::SGetClassInfo()->FindProperty("Coordinates"));
    return *s_pProperty;
}

} // namespace

// The points are plain values: the array's own destructor frees the block.
CSequenceOfCoordinates::~CSequenceOfCoordinates() = default;

bool CSequenceOfCoordinates::GrowTo(uint32_t count)
{
    if (count <= GetCount())
        return true;
    return CoordinatesProperty().SetCount(this, count);
}

CPObjectProperty& GetSequenceCoordinatesProperty()
{
    // Offered in the editor's list of properties a sequence may carry: the
    // points are data the game reads, edited by hand or by clicking.
    static CPObjectProperty* s_pProperty = static_cast<CPObjectProperty*>(RegisterDynamicPropertyAtStartup(
        new CPObjectProperty("Sequence of Coordinates", 0, sizeof(CObject*), 0,
            CSequenceOfCoordinates::SGetClassInfo(), 1),
        *CSequence::SGetClassInfo(), kDynamicOffered, nullptr));
    return *s_pProperty;
}

namespace {

[[maybe_unused]] CPObjectProperty& g_registerCoordinatesProperty = GetSequenceCoordinatesProperty();

} // namespace
