// CAudioList: the library of audio events, one "<name>.Audio.txt" object file
// each, found by name and loaded on first use. After the files come the
// automatic events: one CAudioSound for every sound of the sound list that
// no file event of its name hides, named like the sound file without ".ogg"
// or ".wav" ("Sounds/UI/Button Switch.wav" gives "UI/Button Switch").
//
// Entry 0 stands for "no audio" and never plays, so the data keeps a
// placeholder event there ("!None", which sorts first).
//
// Events refer to each other by index, so data can make a cycle (A plays B
// plays A): play nests at most kMaxPlayNesting events deep and plays nothing
// beyond.
#pragma once

#include <cstdint>

#include "game/audio/Audio.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"

class CAudioList : public CObjectArrayTemplate<CAudio> {
public:
    static constexpr uint32_t kMaxPlayNesting = 16;

    CAudioList();

    // The file events below folders (found on first need), then the
    // automatic events of the sound list as it is now. Registers the list
    // under displayName the first time only, so it may be set up again.
    void Initialise(const char* displayName, const char* folders, uint32_t modeFlags) override;

    // The lookups ignore a file extension: "Button Switch.ogg" finds
    // "Button Switch" (or, by its file-name part, "UI/Button Switch").
    int32_t Find(const CJString& name, int32_t hint) const override;
    int32_t Find(const char* name, int32_t hint) const override;

    // Plays the named event; an unknown name plays nothing and leaves result
    // as it was.
    CAudioPlayParams& PlayByName(CAudioPlayParams& result, const char* name, CAudioPlayParams& params);
    // Plays entry index. Index 0, an index past the end, an entry that fails
    // to load and a play nested too deep play nothing and leave result as it
    // was.
    CAudioPlayParams& PlayAt(CAudioPlayParams& result, uint32_t index, CAudioPlayParams& params);
    // The named event, loaded; a missing name is the fatal "not found"
    // report. Null when its file fails to load (the first time).
    CAudio* GetAtByName(const char* name);

    bool HasItemAction() const override { return true; }
    const char* GetItemActionName() const override { return "Play"; }
    // Plays the entry with the default parameters.
    void DoItemAction(uint32_t index) override;

protected:
    // The first play of an event whose file does not load plays nothing (the
    // next one is the fatal report): it is named on standard error at once.
    void OnItemLoadFailed() override;

private:
    void AddAutomaticEntries();

    uint32_t m_PlayDepth = 0;
};

// The one audio list of the process, built on first use.
CAudioList& GetAudioList();

// The game's set-up, once the sound list is filled: the events of
// "Resources" as "Audio".
void InitialiseAudioList();
