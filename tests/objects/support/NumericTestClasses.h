// A reflected class with one field of every numeric and truth-value kind.
//
//   CTestNumbers, declared 1.0:
//     "Count"               int    range 0..5, default 2, setter counts calls
//     "Layer"               long   no range (10..10), default 10
//     "Signed"              int    range INT_MIN..INT_MAX
//     "Text Bounds Height"  uint   range 1..9999, default 9999, "Unlimited" = 0
//     "Limit"               uint   units "Items", no range declared
//     "Raw Limit"           uint   no units, no range declared
//     "Debug/Next Set Index" uint  units "0 Based", level 3, one-based formula
//     "Volume"              float  units "Percent", range 0..5, default 1, percent formula
//     "Angle"               float  no range, degrees formula
//     "Serial"              64-bit no range
//     "Visible"             bool   default 1
//     "Run Length Encode", "Crop Color 0", "Do Dither", "RLE All Copy":
//                           bits 2, 8, 16, 32 of m_Flags; "Do Dither" defaults to 1
#pragma once

#include <cstdint>

#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CTestNumbers : public CObject {
    DECLARE_CLASS_INFO(CTestNumbers)
public:
    int32_t m_Count = 0;
    int32_t m_Layer = 0;
    int32_t m_Signed = 0;
    uint32_t m_TextBoundsHeight = 0;
    uint32_t m_Limit = 0;
    uint32_t m_RawLimit = 0;
    uint32_t m_NextSetIndex = 0;
    float m_Volume = 0.0f;
    float m_Angle = 0.0f;
    int64_t m_Serial = 0;
    bool m_bVisible = false;
    uint32_t m_Flags = 0;

    // Calls of the "Count" setter; not a property.
    int32_t m_CountSetterCalls = 0;
};
