// CSkinTheme: the abstract class of window skins. The toolkit derives the
// concrete skins; the object layer only keeps their library.
#pragma once

#include "objects/Object.h"
#include "objects/ReflectionMacros.h"

class CSkinTheme : public CObject {
    DECLARE_CLASS_INFO(CSkinTheme)
};
