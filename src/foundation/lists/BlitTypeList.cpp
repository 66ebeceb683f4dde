/*
 * Defines the destructor and the shared list, created on first call.
 */
#include "foundation/lists/BlitTypeList.h"

CBlitTypeList::~CBlitTypeList() = default;

CBlitTypeList& CBlitTypeList::GetInstance()
{
    static CBlitTypeList list;
    return list;
}
