#include "graphics/blit/BlitAmplifyLight.h"

CBlitAmplifyLight::CBlitAmplifyLight() = default;

CBlitAmplifyLight::~CBlitAmplifyLight() = default;

CBlitAmplifyLight& CBlitAmplifyLight::GetInstance()
{
    static CBlitAmplifyLight mode;
    return mode;
}
