#include "graphics/blit/BlitTypeList.h"

#include "graphics/blit/BlitAmplifyLight.h"
#include "graphics/blit/BlitAsShadow.h"
#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"

CBlitTypeList::~CBlitTypeList() = default;

void RegisterBlitModes(CBlitTypeList& list)
{
    // The order is the indices saved with frames, sequences and fonts; it is
    // written out here rather than left to the order static objects are built.
    list.Add("Transparent Mask", &CBlitTrans::GetInstance());
    list.Add("Normal", &CBlitNormal::GetInstance());
    list.Add("Blit As Shadow", &CBlitAsShadow::GetInstance());
    list.Add("Blend Black Bias", &CBlitBlackBias::GetInstance());
    list.Add("Blend Test Light", &CBlitBlackBias::GetTestLightInstance());
    list.Add("Blend Amplify Light", &CBlitAmplifyLight::GetInstance());
}

CBlitTypeList& CBlitTypeList::GetInstance()
{
    static CBlitTypeList list;
    [[maybe_unused]] static const bool registered = (RegisterBlitModes(list), true);
    return list;
}
