// The visitor of CObject::VisitPropertyTree: told when the walk enters and
// leaves each object of a tree; properties that report values (list
// choices) read the object being walked from m_pCurrentObject.
#pragma once

#include <cstdint>

class CListPropertyABC;
class CObject;

class CPropertyTreeVisitor {
public:
    virtual void EnterObject(CObject& object) = 0;
    virtual void LeaveObject(CObject& object) = 0;
    // A list property's value: an item index of property.GetList(object).
    // object holds the field (the walked object or one of its values).
    virtual void VisitListValue(uint32_t index, const CListPropertyABC& property, void* object) { }

    CObject* m_pCurrentObject = nullptr;

protected:
    ~CPropertyTreeVisitor() = default;
};
