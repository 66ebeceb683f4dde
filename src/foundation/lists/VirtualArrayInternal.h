// Shared by the named-item array files: the lookup monitors and the
// file-name part of item names.
#pragma once

#include "foundation/files/PathFunctions.h"
#include "foundation/system/PerformanceMonitor.h"

// The C-string lookup of the in-memory lists, each comparison of the
// file-name fallback, and the failed lookups. "VirtualArray_FindSpecial2" is
// registered and never started.
extern CPerformanceMonitor g_virtualArrayFindFailingMonitor;
extern CPerformanceMonitor g_virtualArrayFindSpecial1Monitor;
extern CPerformanceMonitor g_virtualArrayFindSpecial2Monitor;
extern CPerformanceMonitor g_virtualArrayFindMonitor;

// The text after the last '/' or '\' (all of it when there is none; "" for
// null).
inline const char* FileNamePartOf(const char* path)
{
    return path ? GetFileNamePart(path) : "";
}
