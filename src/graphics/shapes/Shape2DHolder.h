// CShape2DHolder: what the shape editor tool edits. The tool takes the
// holder's shape when it starts and hands its own copy back after every
// change, so the holder decides where the shape really lives (a member of a
// reflected object, for the object editor's shape window).
#pragma once

namespace Marolvent {
class CShape2D;
}

class CShape2DHolder {
public:
    virtual ~CShape2DHolder() = default;

    // The shape being edited; never null while the holder is in use.
    virtual Marolvent::CShape2D* GetShape() = 0;
    // Copies shape over the shape being edited. The tool passes true after
    // each of its own edits; holders that need no distinction ignore it.
    virtual void SetShape(const Marolvent::CShape2D& shape, bool fromEditorTool) = 0;

protected:
    CShape2DHolder() = default;
    CShape2DHolder(const CShape2DHolder&) = default;
    CShape2DHolder& operator=(const CShape2DHolder&) = default;
};
