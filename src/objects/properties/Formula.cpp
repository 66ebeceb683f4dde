/*
 * Squares a stored value for display and takes the table square root on the way back, so 3 shows
 * as 9 and a negative value loses its sign; also defines the shared formula objects.
 */
#include "objects/properties/Formula.h"

#include "foundation/math/FastMath.h"

float CSquareFormula::Forward(float stored) const
{
    return stored * stored;
}

float CSquareFormula::Inverse(float shown) const
{
    return FastSqrt(shown);
}

constinit const CMultipleFormula<float> g_DegreesFormula(kDegreesPerRadian);
constinit const CMultipleFormula<float> g_PercentFormula(100.0f);
constinit const CMultipleFormula<float> g_ThousandFormula(1000.0f);
constinit const CAddFormula<uint32_t> g_OneBasedFormula(1u);
constinit const CReciprocalFormula<float> g_ReciprocalFormula;
constinit const CSquareFormula g_SquareFormula;
constinit const CSquareRootFormula g_SquareRootFormula;
