// The object editor's title: the asset's name and its class, "Scout :
// CSequence". The name is the file name without its extension (cut at the
// last '.' of the file-name part); a sequence's "Properties.txt" is named
// by its folder instead, without the leading '-' of sequence folders. A
// name that is empty, or nothing but an extension, stays as it is.
#pragma once

#include "foundation/text/String.h"

CJString MakeObjectEditorTitle(const char* fileName, const char* className);
