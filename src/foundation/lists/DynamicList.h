// CDynamicList: a growable list of named unsigned values, also used as a plain
// list of texts (list-box rows, message names, class names).
#pragma once

#include "foundation/lists/TypedDynamicList.h"

class CDynamicList : public CTypedDynamicList<uint32_t> {
public:
    CDynamicList() = default;
    ~CDynamicList() override;
};
