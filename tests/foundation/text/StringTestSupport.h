// Shared by the string tests: readable failure output and checks of text
// and width in one step.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "foundation/text/String.h"

// Lets gtest print a CJString: 8-bit text as is, 16-bit text as u"..." with
// characters above 127 as \uXXXX.
inline void PrintTo(const CJString& text, std::ostream* out)
{
    if (!text.IsWide()) {
        *out << '"' << text.GetCString() << '"';
        return;
    }
    static const char hex[] = "0123456789ABCDEF";
    *out << "u\"";
    for (const char16_t* p = text.GetWideCString(); *p; ++p) {
        if (*p < 128)
            *out << static_cast<char>(*p);
        else
            *out << "\\u" << hex[*p >> 12] << hex[(*p >> 8) & 15] << hex[(*p >> 4) & 15] << hex[*p & 15];
    }
    *out << '"';
}

inline testing::AssertionResult IsNarrowText(const CJString& text, const char* expected)
{
    if (text.IsWide())
        return testing::AssertionFailure() << testing::PrintToString(text) << " is 16-bit";
    if (std::string(text.GetCString()) != expected)
        return testing::AssertionFailure() << testing::PrintToString(text) << " is not \"" << expected << '"';
    return testing::AssertionSuccess();
}

inline testing::AssertionResult IsWideText(const CJString& text, const char16_t* expected)
{
    if (!text.IsWide())
        return testing::AssertionFailure() << testing::PrintToString(text) << " is 8-bit";
    if (std::u16string(text.GetWideCString()) != expected)
        return testing::AssertionFailure() << testing::PrintToString(text) << " differs from "
                                           << testing::PrintToString(CJString(expected));
    return testing::AssertionSuccess();
}
