// Reflected classes for the browser and new-file dialog tests: an abstract
// shape with two shapes that can be made, and their library.
//
//   CBrowserTestShape (abstract)   "Sides" int, default 0
//     CBrowserTestCircle           "Sides" default 0 (from the base)
//     CBrowserTestSquare           "Corner" int, default 4
//   CBrowserTestShapeList: a library of "*.SHAPE" files that leaves the
//   registry of object-file lists when it dies.
#pragma once

#include <cstdint>

#include "foundation/lists/FileListList.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CBrowserTestShape : public CObject {
    DECLARE_CLASS_INFO(CBrowserTestShape)
public:
    int32_t m_Sides = 0;
};

class CBrowserTestCircle : public CBrowserTestShape {
    DECLARE_CLASS_INFO(CBrowserTestCircle)
};

class CBrowserTestSquare : public CBrowserTestShape {
    DECLARE_CLASS_INFO(CBrowserTestSquare)
public:
    int32_t m_Corner = 0;
};

class CBrowserTestShapeList : public CObjectArrayTemplate<CBrowserTestShape> {
public:
    CBrowserTestShapeList()
        : CObjectArrayTemplate<CBrowserTestShape>({ "SHAPE", "", false })
    {
    }
    ~CBrowserTestShapeList() override { CFileListList::ForgetInGlobal(this); }
};
