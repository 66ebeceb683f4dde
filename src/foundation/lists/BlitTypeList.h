// CBlitTypeList: the process-wide list of blit modes by name. Its values are
// pointers to the mode objects, so it is a list of CBlitType pointers rather
// than of 32-bit values. The list does not own the modes.
#pragma once

#include "foundation/lists/TypedDynamicList.h"

class CBlitType;

class CBlitTypeList : public CTypedDynamicList<CBlitType*> {
public:
    CBlitTypeList() = default;
    ~CBlitTypeList() override;

    // Built on first use, destroyed at exit.
    static CBlitTypeList& GetInstance();
};
