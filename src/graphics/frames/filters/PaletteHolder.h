// CPaletteHolder: the object a frame keeps its palette in, as the value of
// its "Palette" dynamic property, so that only frames with a palette pay for
// one.
#pragma once

#include "foundation/math/ColorTable.h"
#include "objects/reflection/ReflectionMacros.h"

class CPObjectProperty;

class CPaletteHolder : public CObject {
    DECLARE_CLASS_INFO(CPaletteHolder)

public:
    CPaletteHolder() = default;
    ~CPaletteHolder() override;

    CColorTable m_Table;
};

// The "Palette" dynamic property of CFrame and every class derived from it.
CPObjectProperty& GetFramePaletteProperty();
