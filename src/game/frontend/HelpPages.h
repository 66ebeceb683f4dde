// The help window's thirteen pages: a title and a paragraph each, localised
// texts registered at start-up.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

constexpr uint32_t kHelpPageCount = 13;

// The page's current (translated) title and text; empty for a page outside
// 0..12.
const CJString& GetHelpPageTitle(uint32_t page);
const CJString& GetHelpPageText(uint32_t page);
