// CFormula<T>: converts a numeric property's stored value into the value the
// editor shows and back. Only the editor path uses it: text files, binary
// files and messages always carry the stored value.
//
// Formulas hold no state and are shared. Declarations attach one of the
// shared objects below right after constructing a property; a property never
// owns its formula. The shared objects are constant-initialised, so they
// exist before any class registers its properties.
#pragma once

#include <bit>
#include <cstdint>

template <class T> class CFormula {
public:
    constexpr CFormula() = default;
    constexpr virtual ~CFormula() = default;

    // Stored value to shown value.
    virtual T Forward(T stored) const = 0;
    // Shown value to stored value.
    virtual T Inverse(T shown) const = 0;
};

// The identity: what a property shows until a declaration says otherwise.
template <class T> class CNullFormula : public CFormula<T> {
public:
    constexpr CNullFormula() = default;
    T Forward(T stored) const override { return stored; }
    T Inverse(T shown) const override { return shown; }
};

// shown = stored x factor.
template <class T> class CMultipleFormula : public CFormula<T> {
public:
    constexpr explicit CMultipleFormula(T factor)
        : m_Factor(factor)
    {
    }
    T Forward(T stored) const override { return stored * m_Factor; }
    T Inverse(T shown) const override { return shown / m_Factor; }
    T GetFactor() const { return m_Factor; }

private:
    T m_Factor;
};

// shown = stored + addend, wrapping for unsigned values.
template <class T> class CAddFormula : public CFormula<T> {
public:
    constexpr explicit CAddFormula(T addend)
        : m_Addend(addend)
    {
    }
    T Forward(T stored) const override { return static_cast<T>(stored + m_Addend); }
    T Inverse(T shown) const override { return static_cast<T>(shown - m_Addend); }

private:
    T m_Addend;
};

// shown = 1 / stored; the same operation serves both ways.
template <class T> class CReciprocalFormula : public CFormula<T> {
public:
    constexpr CReciprocalFormula() = default;
    T Forward(T stored) const override { return T(1) / stored; }
    T Inverse(T shown) const override { return T(1) / shown; }
};

// shown = stored squared; typing goes back through the table square root.
class CSquareFormula : public CFormula<float> {
public:
    constexpr CSquareFormula() = default;
    float Forward(float stored) const override;
    float Inverse(float shown) const override;
};

// shown = the table square root of stored: the square formula crossed over.
class CSquareRootFormula : public CFormula<float> {
public:
    constexpr CSquareRootFormula() = default;
    float Forward(float stored) const override { return m_Square.Inverse(stored); }
    float Inverse(float shown) const override { return m_Square.Forward(shown); }

private:
    CSquareFormula m_Square;
};

// The angle factor is exactly the single-precision value with the bits
// 0x42652EE0, one unit in the last place below 180 / pi rounded to float:
// shown angles must match the ones our data was made with to the bit.
inline constexpr float kDegreesPerRadian = std::bit_cast<float>(0x42652EE0u);

// The shared formula objects.
extern const CMultipleFormula<float> g_DegreesFormula; // radians stored, degrees shown
extern const CMultipleFormula<float> g_PercentFormula; // fraction stored, percent shown
extern const CMultipleFormula<float> g_ThousandFormula; // x 1000
extern const CAddFormula<uint32_t> g_OneBasedFormula; // 0-based stored, 1-based shown
extern const CReciprocalFormula<float> g_ReciprocalFormula;
extern const CSquareFormula g_SquareFormula;
extern const CSquareRootFormula g_SquareRootFormula;

// The identity formula of each value type.
template <class T> const CFormula<T>* GetIdentityFormula()
{
    static constinit const CNullFormula<T> s_Identity;
    return &s_Identity;
}
