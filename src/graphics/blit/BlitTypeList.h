// CBlitTypeList: the process-wide list of the named blit modes. Frames,
// sequences and fonts choose their mode by name ("Blit Type" properties) and
// keep its index, so the indices are fixed:
//   0 "Transparent Mask", 1 "Normal", 2 "Blit As Shadow",
//   3 "Blend Black Bias", 4 "Blend Test Light", 5 "Blend Amplify Light".
// Its values are pointers to the mode objects, which it does not own.
#pragma once

#include "foundation/lists/TypedDynamicList.h"

class CBlitType;

class CBlitTypeList : public CTypedDynamicList<CBlitType*> {
public:
    CBlitTypeList() = default;
    ~CBlitTypeList() override;

    // Built on first use with the six named modes registered in index order,
    // destroyed at exit.
    static CBlitTypeList& GetInstance();

    // Appends a mode under a name; returns its index.
    int32_t Add(const char* name, CBlitType* mode) { return CTypedDynamicList::Add(name, mode); }
};

// Registers the six named modes in their index order. GetInstance runs it
// once; exposed so that the order has one home.
void RegisterBlitModes(CBlitTypeList& list);
