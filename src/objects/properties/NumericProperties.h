// The numeric and truth-value property kinds in one include, for class
// declarations that use several of them.
#pragma once

#include "objects/properties/BitProperty.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/Formula.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/TemplateValueProperty.h"
#include "objects/properties/UintProperty.h"
