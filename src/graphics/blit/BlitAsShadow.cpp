#include "graphics/blit/BlitAsShadow.h"

CBlitAsShadow::CBlitAsShadow() = default;

CBlitAsShadow::~CBlitAsShadow() = default;

CBlitAsShadow& CBlitAsShadow::GetInstance()
{
    static CBlitAsShadow mode;
    return mode;
}
