// The frame table of a compiled sequence file: where each frame's pixels lie
// in the file's strip image and where its hot spot is. A compiled file holds
// one CSequenceFrameInfoList after the sequence's own block.
#pragma once

#include <cstdint>

#include "objects/properties/PropertyArray.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

// One frame: its cell in the strip and its offsets.
class CFrameInfo : public CObject {
    DECLARE_CLASS_INFO(CFrameInfo)

public:
    int32_t m_Left = 0;
    int32_t m_Top = 0;
    int32_t m_Right = 0;
    int32_t m_Bottom = 0;
    int32_t m_UpperLeftXOffset = 0;
    int32_t m_UpperLeftYOffset = 0;
};

class CSequenceFrameInfoList : public CObject {
    DECLARE_CLASS_INFO(CSequenceFrameInfoList)

public:
    // Files of an older form wrote the blit type as "BlitType=<index>"; an
    // index outside the blit-type list leaves the blit type as it was.
    void ReadCustomProperties(const CJString& name, const CJString& value, CObjectStream& stream) override;

    uint32_t GetCount() const { return m_ChildList.GetCount(); }
    // Null for a frame that was null when the file was written.
    CFrameInfo* GetAt(uint32_t index) const { return m_ChildList[index].Get(); }
    // n empty entries; false when the array cannot be sized.
    bool SetCount(uint32_t n);
    // Takes ownership of info (null allowed).
    void SetAt(uint32_t index, CFrameInfo* info) { m_ChildList[index].Reset(info); }

    // Whether the frames were run-length encoded when built, so the reader
    // encodes them again after cutting them from the strip.
    uint8_t m_WasRLE = 0;
    // Copies of the sequence's values at writing time; readers ignore them.
    uint32_t m_Flags = 0;
    int32_t m_BlitTypeIndex = 0;
    float m_FramesPerSecond = 0.0f;
    CPropertyArray<COwnedObjectPointer<CFrameInfo>> m_ChildList;
};
