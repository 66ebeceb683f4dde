/*
 * Gives the list's virtual destructor its out-of-line definition.
 */
#include "foundation/lists/DynamicList.h"

CDynamicList::~CDynamicList() = default;
