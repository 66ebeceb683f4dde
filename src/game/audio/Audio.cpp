/*
 * Gives every audio event a default play that discards its result, and an editor button that
 * triggers it through a command object. The button goes through one process-wide hook.
 */
#include "game/audio/Audio.h"

#include "objects/messages/Command.h"

DEFINE_ABSTRACT_CLASS_INFO(CAudio, CObject, 0)

BEGIN_CLASS_PROPERTIES(CAudio)
END_CLASS_PROPERTIES()

namespace {

AudioEditorButtonHook g_editorButtonHook = nullptr;

// The editor's "Play" button: the event stays owned by its list, which lives
// as long as the process.
class CPlayAudioCommand : public CCommand {
public:
    explicit CPlayAudioCommand(CAudio* audio)
        : m_pAudio(audio)
    {
    }
    void Execute() override { m_pAudio->PlayWithDefaults(); }

private:
    CAudio* m_pAudio;
};

} // namespace

AudioEditorButtonHook SetAudioEditorButtonHook(AudioEditorButtonHook hook)
{
    const AudioEditorButtonHook previous = g_editorButtonHook;
    g_editorButtonHook = hook;
    return previous;
}

void CAudio::PlayWithDefaults()
{
    CAudioPlayParams params;
    CAudioPlayParams result;
    Play(result, params);
}

void CAudio::AddEditorControls(CObjectEditor* editor)
{
    CObject::AddEditorControls(editor);
    // The command is created only when a hook is there to take it over; without one, nothing would
    // delete it.
    if (editor && g_editorButtonHook)
        g_editorButtonHook(editor, "Play", new CPlayAudioCommand(this));
}
