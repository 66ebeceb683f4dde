// Events that play one event of a set ("Audio Set", indices in the audio
// list): each in turn (series), each in turn in an order shuffled anew for
// every round (shuffled), or one picked at random each time.
#pragma once

#include <cstdint>

#include "game/audio/Audio.h"
#include "objects/properties/PropertyArray.h"

class CAudioSet : public CAudio {
    DECLARE_CLASS_INFO(CAudioSet)
public:
    uint32_t GetSetCount() const { return m_AudioIndexSet.GetCount(); }
    uint32_t GetSetEntry(uint32_t position) const { return m_AudioIndexSet[position]; }
    // Replaces the set (through its property, which owns the storage).
    void SetEntries(const uint32_t* indices, uint32_t count);

protected:
    CPropertyArray<uint32_t> m_AudioIndexSet;
};

class CAudioSeriesFromSet : public CAudioSet {
    DECLARE_CLASS_INFO(CAudioSeriesFromSet)
public:
    // Plays the entry at the next position and moves on; a silent query
    // answers the same entry without moving on. After the last entry the
    // series starts again (OnRestart).
    CAudioPlayParams& Play(CAudioPlayParams& result, CAudioPlayParams& params) override;
    // Called whenever a round starts at position 0; nothing in a plain series.
    virtual void OnRestart();

    uint32_t GetNextSetIndex() const { return m_NextSetIndex; }

protected:
    uint32_t m_NextSetIndex = 0;
};

class CAudioShuffledFromSet : public CAudioSeriesFromSet {
    DECLARE_CLASS_INFO(CAudioShuffledFromSet)
public:
    // Shuffles the set itself (which is saved so when the event is saved).
    void OnRestart() override;
};

class CAudioRandomFromSet : public CAudioSet {
    DECLARE_CLASS_INFO(CAudioRandomFromSet)
public:
    // Any entry, repeats allowed; nothing for an empty set.
    CAudioPlayParams& Play(CAudioPlayParams& result, CAudioPlayParams& params) override;
};
