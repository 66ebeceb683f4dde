// The text conversions of the numeric property kinds: how a stored value is
// written in an object file and how file text and typed text are read. Each
// converter also names the kind's spin-step type and whether the kind can
// name special values ("Unlimited").
#pragma once

#include <cstdint>

class CJString;

struct CStringIntConverter {
    using ValueType = int32_t;
    using StepType = float;
    static constexpr bool kHasNamedValues = false;
    // "%d".
    static CJString& Format(int32_t value, CJString& out);
    // Leading sign and digits, wrapping to 32 bits; 0 without a number.
    static int32_t Parse(const CJString& text);
    static int32_t ParseShown(const CJString& text) { return Parse(text); }
};

struct CStringUintConverter {
    using ValueType = uint32_t;
    using StepType = float;
    static constexpr bool kHasNamedValues = true;
    // "%u".
    static CJString& Format(uint32_t value, CJString& out);
    // As the signed reading, taken modulo 2^32 ("-1" is 4294967295).
    static uint32_t Parse(const CJString& text);
    static uint32_t ParseShown(const CJString& text) { return Parse(text); }
};

struct CStringFloatConverter {
    using ValueType = float;
    using StepType = float;
    static constexpr bool kHasNamedValues = true;
    // "%.12g" of the value widened to double: 0.1f is "0.10000000149".
    static CJString& Format(float value, CJString& out);
    // A decimal real in the "C" locale; 0 without a number.
    static float Parse(const CJString& text);
    static float ParseShown(const CJString& text) { return Parse(text); }
};

struct CStringSLongLongConverter {
    using ValueType = int64_t;
    using StepType = int64_t;
    static constexpr bool kHasNamedValues = true;
    // Plain signed decimal, exact over the whole range.
    static CJString& Format(int64_t value, CJString& out);
    // Leading sign and decimal digits, exact.
    static int64_t Parse(const CJString& text);
    // Typed values go through a double and are truncated toward 0. NaN or a
    // value outside the 64-bit range gives INT64_MIN, as the processor's own
    // conversion does.
    static int64_t ParseShown(const CJString& text);
};
