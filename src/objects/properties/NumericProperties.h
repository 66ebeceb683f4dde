// The numeric and truth-value property kinds in one include, for class
// declarations that use several of them.
#pragma once

#include "objects/BitProperty.h"
#include "objects/BoolProperty.h"
#include "objects/Formula.h"
#include "objects/IntProperty.h"
#include "objects/TemplateValueProperty.h"
#include "objects/UintProperty.h"
