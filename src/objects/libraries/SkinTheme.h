// CSkinTheme: the abstract class of window skins. The toolkit derives the
// concrete skins; the object layer only keeps their library.
#pragma once

#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CSkinTheme : public CObject {
    DECLARE_CLASS_INFO(CSkinTheme)
};
