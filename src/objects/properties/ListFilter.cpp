/*
 * Default answers for a filter: folders are offered even when empty.
 */
#include "objects/properties/ListFilter.h"

CListFilter::~CListFilter() = default;

bool CListFilter::AcceptsFolder(const char*)
{
    return true;
}

bool CListFilter::HidesEmptyFolders()
{
    return false;
}
