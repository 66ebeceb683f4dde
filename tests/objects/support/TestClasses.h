// Reflected classes shared by the object-model tests. Each later property
// kind adds a field here, so every Part is tested on the same fixtures.
//
//   CTestEmpty          declared 0, no own properties
//   CTestRecord         declared 1.5, two string properties
//   CTestDerivedRecord  derived from CTestRecord, one more property
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CTestEmpty : public CObject {
    DECLARE_CLASS_INFO(CTestEmpty)
};

class CTestRecord : public CObject {
    DECLARE_CLASS_INFO(CTestRecord)
public:
    CJString m_Name;  // "Name", level 1, default "Unnamed"
    CJString m_LeftMargin;  // "Margins and Folding/Initial Left Margin", level 2, default "4"
};

class CTestDerivedRecord : public CTestRecord {
    DECLARE_CLASS_INFO(CTestDerivedRecord)
public:
    CJString m_Notes;  // "Notes", level 0, default empty
};
