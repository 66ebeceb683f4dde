#include "graphics/blit/BlitBlackBias.h"

CBlitBlackBias::CBlitBlackBias() = default;

CBlitBlackBias::~CBlitBlackBias() = default;

CBlitBlackBias& CBlitBlackBias::GetInstance()
{
    static CBlitBlackBias mode;
    return mode;
}

CBlitBlackBias& CBlitBlackBias::GetTestLightInstance()
{
    static CBlitBlackBias mode;
    return mode;
}
