// CSequenceOfCoordinates: one point per frame of a sequence (point i belongs
// to frame i), kept as offsets from the frame's hot spot. The game reads
// them as attachment points (where a shot leaves a gun, where a flame
// sits); the sequence editor places them by clicking on the preview.
//
// A sequence carries its list as the dynamic value "Sequence of
// Coordinates", so it is saved with the sequence's "Properties.txt";
// GetSequenceCoordinates (SequenceList.h) fetches or makes it.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/ReflectionMacros.h"

class CPObjectProperty;

class CSequenceOfCoordinates : public CObject {
    DECLARE_CLASS_INFO(CSequenceOfCoordinates)

public:
    CSequenceOfCoordinates() = default;
    ~CSequenceOfCoordinates() override;
    CSequenceOfCoordinates(const CSequenceOfCoordinates&) = delete;
    CSequenceOfCoordinates& operator=(const CSequenceOfCoordinates&) = delete;

    uint32_t GetCount() const { return m_Coordinates.GetCount(); }
    // index must be below the count.
    const CPoint& GetAt(uint32_t index) const { return m_Coordinates[index]; }
    void SetAt(uint32_t index, const CPoint& point) { m_Coordinates[index] = point; }
    // Appends points (0, 0) until there are count of them; a longer list
    // stays as it is. False when the list cannot grow that far.
    bool GrowTo(uint32_t count);

    // "Coordinates".
    CPropertyArray<CPoint> m_Coordinates;
};

// The dynamic property "Sequence of Coordinates" of CSequence and every
// class derived from it, registered at start-up.
CPObjectProperty& GetSequenceCoordinatesProperty();
