// The visitor of CObject::VisitPropertyTree: told when the walk enters and
// leaves each object of a tree; properties that report values (list
// choices) read the object being walked from m_pCurrentObject.
#pragma once

class CObject;

class CPropertyTreeVisitor {
public:
    virtual void EnterObject(CObject& object) = 0;
    virtual void LeaveObject(CObject& object) = 0;

    CObject* m_pCurrentObject = nullptr;

protected:
    ~CPropertyTreeVisitor() = default;
};
