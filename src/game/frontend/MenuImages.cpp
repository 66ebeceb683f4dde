/*
 * Turns a picture name into its frame through the list's index.
 */
#include "game/frontend/MenuImages.h"

#include <cstdint>

#include "graphics/frames/FrameList.h"

CFrame* GetMenuImage(const char* name)
{
    CFrameList& frames = GetFrameList();
    return frames.GetAt(uint32_t(frames.FindOrFail(name, -1)));
}
