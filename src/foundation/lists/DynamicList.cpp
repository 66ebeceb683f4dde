#include "foundation/DynamicList.h"

CDynamicList::~CDynamicList() = default;
