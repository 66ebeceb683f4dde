// CShape2DContainer: a shape wrapped in a reflected object, so that the
// shape editor can put a whole shape on the object clipboard and take it
// back. It has no parent class of its own: nothing else is pasted as one.
#pragma once

#include "graphics/shapes/Shape2D.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CShape2DContainer : public CObject {
    DECLARE_CLASS_INFO(CShape2DContainer)

public:
    CShape2DContainer();
    ~CShape2DContainer() override;

    Marolvent::CShape2D m_Shape { 1, 10 }; // "Shape", default empty
};
