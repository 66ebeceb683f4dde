#include "graphics/blit/BlitTrans.h"

#include "graphics/blit/SharedBlitRoutines.h"

CBlitTrans::CBlitTrans()
{
    // The pairs this mode draws exactly as the normal mode does; its keyed,
    // alpha and run-length rows come with the mode's own routines.
    AddBlitFunction(16, 0, 32, 0, BlitRgb16To32);
    AddBlitFunction(24, 0, 24, 0, BlitCopy24);
    AddBlitFunction(24, 0, 32, 0, BlitRgb24To32);
}

CBlitTrans::~CBlitTrans() = default;

CBlitTrans& CBlitTrans::GetInstance()
{
    static CBlitTrans mode;
    return mode;
}
