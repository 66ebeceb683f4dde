// CAudio: an audio event, the way game code makes a sound. Game code plays
// an event by name or through a kept pointer; the event decides which sound
// file plays, at which pitch, volume and pan (AudioSound.h, AudioFrequency.h,
// AudioVolume.h, AudioSet.h). Events live in the audio list (AudioList.h),
// one object file each, and refer to each other by their index in it.
#pragma once

#include "game/audio/AudioPlayParams.h"
#include "objects/reflection/ReflectionMacros.h"

class CCommand;

class CAudio : public CObject {
    DECLARE_CLASS_INFO(CAudio)
public:
    // Plays with params and fills result completely; an event that reaches a
    // sound writes it into params (the caller's block) as well.
    virtual CAudioPlayParams& Play(CAudioPlayParams& result, CAudioPlayParams& params) = 0;

    // Plays with the default parameter block.
    void PlayWithDefaults();

    // Offers the editor a "Play" button that plays this event.
    void AddEditorControls(CObjectEditor* editor) override;
};

// The editors add buttons to an object editor through this hook, installed
// at their start-up; without it AddEditorControls adds nothing. The hook
// takes ownership of the command.
using AudioEditorButtonHook = void (*)(CObjectEditor* editor, const char* title, CCommand* command);
// Returns the hook it replaces; null removes it.
AudioEditorButtonHook SetAudioEditorButtonHook(AudioEditorButtonHook hook);
