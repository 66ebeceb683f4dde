#include "objects/libraries/SkinTheme.h"

DEFINE_ABSTRACT_CLASS_INFO(CSkinTheme, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CSkinTheme)
END_CLASS_PROPERTIES()
