/*
 * Plays a named audio event at a sprite; for a null sprite the name is not even looked up.
 */
#include "game/enemies/NamedAudio.h"

#include "game/audio/AudioList.h"
#include "game/sprites/GameSprite.h"

void PlayAudioEventAt(CGameSprite* sprite, const char* name)
{
    if (sprite)
        sprite->PlayAudio(GetAudioList().GetAtByName(name));
}
