// Reflected classes with shape members for the shape rows' tests:
//
//   CShapeRowTestObject   "Outline" (a 100 x 50 box by default), "Flat"
//                         (a horizontal line), "Part" (a part, always
//                         edited inline, a path part by default); tells
//                         the test when an object editor closes on it
//   CShapeRowTestPart     abstract; the part's required class
//   CShapeRowPathPart     "Path" (a shape)
//   CShapeRowDotPart      "Size" (a number, no shape)
#pragma once

#include <cstdint>
#include <functional>

#include "graphics/shapes/Shape2D.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

class CShapeRowTestPart : public CObject {
    DECLARE_CLASS_INFO(CShapeRowTestPart)
};

class CShapeRowPathPart : public CShapeRowTestPart {
    DECLARE_CLASS_INFO(CShapeRowPathPart)
public:
    Marolvent::CShape2D m_Path { 1, 10 };
};

class CShapeRowDotPart : public CShapeRowTestPart {
    DECLARE_CLASS_INFO(CShapeRowDotPart)
public:
    int32_t m_Size = 0;
};

class CShapeRowTestObject : public CObject {
    DECLARE_CLASS_INFO(CShapeRowTestObject)
public:
    // Runs what a test put there: the object editor closes on the object.
    void OnObjectEditorClosed() override
    {
        if (m_OnEditorClosed)
            m_OnEditorClosed();
    }

    std::function<void()> m_OnEditorClosed;
    Marolvent::CShape2D m_Outline { 1, 10 };
    Marolvent::CShape2D m_Flat { 1, 10 };
    COwnedObjectPointer<CShapeRowTestPart> m_pPart;
};
