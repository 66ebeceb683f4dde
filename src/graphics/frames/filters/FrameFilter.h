// CFrameFilter: one step of the chain a frame passes through when it is
// built, loaded or converted (dead alpha removal, cropping, palette, depth
// change, run-length encoding...). A chain is a singly linked list headed by
// a plain filter of id 0 and kept sorted by id, so the running order is fixed
// by the ids whatever order the filters were added in. Every operation on a
// chain is called on its head and looks only at the filters after it.
#pragma once

#include <cstdint>

#include "foundation/memory/PooledClassBase.h"

class CFrame;
struct CRect;

class CFrameFilter : public CPooledClassBase {
public:
    // Filter ids; 9 is stored as 8 and 12 as 11.
    enum Id : int32_t {
        kHead = 0,
        kCenterHotSpot = 2,
        kRemoveDeadAlpha = 3,
        kBlackBias = 4,
        kZeroAlphaOnBlack = 5,
        kCropColor0 = 6,
        kRemoveBlackBlending = 7,
        kRunLength = 8,
        kRunLengthAlphaLayer = 9,
        kCreateBestPalette = 10,
        kChangeBitDepth = 11,
        kChangeBitDepthDithered = 12,
    };

    explicit CFrameFilter(int32_t id);
    // Destroys the rest of the chain too while the chain-deletion switch is on.
    virtual ~CFrameFilter();
    CFrameFilter(const CFrameFilter&) = delete;
    CFrameFilter& operator=(const CFrameFilter&) = delete;

    // A new filter of the same class and parameters (a plain head here).
    virtual CFrameFilter* Clone() const;
    // context is {0, 0, width, height} of the frame as the chain found it.
    virtual bool Apply(CFrame& frame, const CRect& context);

    // --- chain operations (on the head) ---------------------------------------------------------
    // Creates the filter of an id with its default parameters and inserts
    // it; false when locked, already present, unknown or refused.
    bool AddFilterById(int32_t id);
    // Links the filter in before the first one with a greater id and takes
    // ownership; false (the caller keeps it) when locked or the id is present.
    bool Insert(CFrameFilter* filter);
    // Unlinks and destroys that one filter; its successors stay.
    bool RemoveFilterById(int32_t id);
    bool HasFilter(int32_t id) const { return FindFilter(id) != nullptr; }
    CFrameFilter* FindFilter(int32_t id) const;
    void RemoveAll();
    // Clones every following filter into destination; refused clones die.
    void CopyInto(CFrameFilter& destination) const;
    // Runs this filter and every following one, all of them whatever the
    // earlier results, then trims the frame's blocks. The AND of the results.
    bool ApplyAll(CFrame& frame);
    // The depth of the following bit-depth filter, else the preferred depth
    // when above 0, else the frame build depth.
    uint32_t GetTargetDepth() const;
    // The preferred depth when above 0, else the frame build depth.
    uint32_t GetBuildDepth() const;

    int32_t GetId() const { return m_Id; }
    CFrameFilter* GetNext() const { return m_pNext; }
    int32_t GetPreferredDepth() const { return m_PreferredDepth; }
    void SetPreferredDepth(int32_t depth) { m_PreferredDepth = depth; }
    bool IsLocked() const { return m_Locked != 0; }
    void SetLocked(bool locked) { m_Locked = locked ? 1 : 0; }

    // Process-wide: while on (the default), destroying a filter destroys
    // its tail.
    static bool GetChainDeletion();
    static void SetChainDeletion(bool on);

private:
    CFrameFilter* m_pNext = nullptr;
    int32_t m_Id = 0;
    int32_t m_PreferredDepth = -1;
    uint8_t m_Locked = 0;
};
