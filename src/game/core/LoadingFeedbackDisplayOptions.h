// CLoadingFeedbackDisplayOptions: where and with which animation the
// loading screen runs, the general object "Loading Feedback Display
// Options". The files spell the position keys "X Positon" and "Y Positon".
// The two colours are kept and edited but the loading screen does not use
// them.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "objects/reflection/ReflectionMacros.h"

class CLoadingFeedbackDisplayOptions : public CObject {
    DECLARE_CLASS_INFO(CLoadingFeedbackDisplayOptions)

public:
    CLoadingFeedbackDisplayOptions() = default;

    // "Sequence To Use": index into the sequence library.
    uint32_t m_Sequence = 0;
    // Where the animation's hot spot goes, in the 800 x 600 screen.
    int32_t m_X = 400;
    int32_t m_Y = 300;
    CColor m_FillColor { 15, 15, 150, 255 };
    CColor m_OutlineColor { 25, 50, 200, 255 };
};
