/*
 * Plays one event out of a stored set of audio-list indices: the next in sequence, the next in a
 * shuffled sequence, or a random pick. A series keeps its position in the event itself, so all
 * callers of that event share it. The shuffled kind reuses the series' play and changes only the
 * restart step, which reorders the stored set. The chosen index goes to the audio list, which does
 * the checking and the playing.
 */
#include "game/audio/AudioSet.h"

#include <utility>

#include "foundation/math/Random.h"
#include "game/audio/AudioList.h"
#include "objects/properties/Formula.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/PropertyArrayProperty.h"

DEFINE_ABSTRACT_CLASS_INFO(CAudioSet, CAudio, 0)

// Files name the set by its member ("m_AudioIndexSet"); the oldest files
// call it "Random List". The editor groups it as "Audio Set".
BEGIN_CLASS_PROPERTIES(CAudioSet)
auto* set = new CPropertyArrayProperty("Audio Set/m_AudioIndexSet", PROPERTY_ARRAY_FIELD(m_AudioIndexSet),
    true, new CListProperty("Audio", 0, sizeof(uint32_t), &GetAudioList(), 1, nullptr), 1);
set->SetAlternateName("Random List");
classInfo.AddProperty(set);
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CAudioSeriesFromSet, CAudioSet, 0)

BEGIN_CLASS_PROPERTIES(CAudioSeriesFromSet)
classInfo.SetCategory("Set");
classInfo.SetHelpText("Play a different audio each time this audio is executed.  The audio are played in "
                      "sequential order.");
auto* next = new CUintProperty("Debug/Next Set Index", PROPERTY_FIELD(m_NextSetIndex), 3, 0, nullptr, 0, 0);
next->SetFormula(&g_OneBasedFormula);
classInfo.AddProperty(next);
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CAudioShuffledFromSet, CAudioSeriesFromSet, 0)

BEGIN_CLASS_PROPERTIES(CAudioShuffledFromSet)
classInfo.SetCategory("Set");
classInfo.SetHelpText("Play a different audio each time this audio is played.  The audio are done in RANDOM "
                      "order.  An audio is never played twice in a row and no audio is played a second time "
                      "until all the audio have been played at least once.  This does not pick any audio at "
                      "random.  Instead it does each audio in a random order.");
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CAudioRandomFromSet, CAudioSet, 0)

BEGIN_CLASS_PROPERTIES(CAudioRandomFromSet)
classInfo.SetCategory("Set");
classInfo.SetHelpText(
    "Pick which audio to play at random.  Each time this audio is played it randomly decides "
    "with audio to play next.  It is posable for onc audio to be play twice in a row or more "
    "and another audio to never play.");
END_CLASS_PROPERTIES()

// --- CAudioSet ----------------------------------------------------------------------------------

void CAudioSet::SetEntries(const uint32_t* indices, uint32_t count)
{
    // The lookup uses the member part of the name registered above, and the cast relies on that
    // entry being the array property; change them together.
    auto& set = static_cast<CPropertyArrayProperty&>(*SGetClassInfo()->FindProperty("m_AudioIndexSet"));
    // The loop writes count elements, so it must not run when the resize failed.
    if (!set.SetCount(this, count, CPropertyArrayProperty::kAtEnd, true))
        return;
    for (uint32_t i = 0; i < count; ++i)
        m_AudioIndexSet[i] = indices[i];
}

// --- CAudioSeriesFromSet ------------------------------------------------------------------------

CAudioPlayParams& CAudioSeriesFromSet::Play(CAudioPlayParams& result, CAudioPlayParams& params)
{
    const uint32_t count = m_AudioIndexSet.GetCount();
    if (!params.m_bSilent) {
        // The position lies past the end after a full round, or when the set has become shorter.
        // With three entries, 0, 1 and 2 play, then 3 wraps to 0.
        if (m_NextSetIndex >= count)
            m_NextSetIndex = 0;
        // This holds for the very first play as well, so a shuffled set is reordered before its
        // first round.
        if (m_NextSetIndex == 0)
            OnRestart();
    }
    // Filled before the play because PlayAt leaves result untouched when the entry cannot play.
    result = params;
    // A silent query after the last entry finds nothing until a real play
    // starts the next round.
    if (m_NextSetIndex >= count)
        return result;
    GetAudioList().PlayAt(result, m_AudioIndexSet[m_NextSetIndex], params);
    // Moves on even if the entry played nothing, so one unusable entry costs a turn and does not
    // stall the series.
    if (!params.m_bSilent)
        ++m_NextSetIndex;
    return result;
}

void CAudioSeriesFromSet::OnRestart()
{
}

// --- CAudioShuffledFromSet ----------------------------------------------------------------------

void CAudioShuffledFromSet::OnRestart()
{
    const uint32_t count = m_AudioIndexSet.GetCount();
    // Swapping only reorders the entries, so a round still plays each position once. For an empty
    // set the loop does not run and no number is drawn.
    for (uint32_t i = 0; i < count; ++i)
        std::swap(m_AudioIndexSet[i], m_AudioIndexSet[GameRandom.GetInt(count)]);
}

// --- CAudioRandomFromSet ------------------------------------------------------------------------

CAudioPlayParams& CAudioRandomFromSet::Play(CAudioPlayParams& result, CAudioPlayParams& params)
{
    const uint32_t count = m_AudioIndexSet.GetCount();
    // With no entries, count - 1 below would wrap and the draw would get an upper bound of -1.
    if (count == 0) {
        result = params;
        return result;
    }
    const auto position = static_cast<uint32_t>(GetGlobalRandom().GetIntInRange(0, int32_t(count - 1)));
    return GetAudioList().PlayAt(result, m_AudioIndexSet[position], params);
}
