// Reflected classes for the value property kinds: strings (plain, multi-line
// and localised), colours, points and list choices.
//
//   CTestValueRecord   one field of each kind, with the declarations the
//                      game's own classes use ("Fill Color", "Position",
//                      "Justification"...)
#pragma once

#include <cstdint>

#include "foundation/lists/CodeTableList.h"
#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

// {"Justify Center", "Justify Left", "Justify Right"}: the default
// "Justify Left" is not the first item.
CCodeTableList& GetTestJustifyTable();

class CTestValueRecord : public CObject {
    DECLARE_CLASS_INFO(CTestValueRecord)
public:
    CJString m_Caption; // "Caption", level 1, default empty, 4 editor lines
    CJString m_Title[2]; // "Title", localised, level 1, default "Untitled"
    CColor m_FillColor; // "Fill Color", 0,0,0,255, with alpha
    CColor m_TextColor; // "Text Color", 255,255,255,255, without alpha
    CPoint m_Position; // "Position", default 300,300
    CFPoint m_Anchor; // "Anchor", default 0.5,2
    uint32_t m_Justification = 0; // "Justification" over GetTestJustifyTable, default "Justify Left"
};
