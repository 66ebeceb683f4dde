// CTextSubstitution and CTextSubstitutionList: the tokens ("%s[Value]") a
// caller fills into a layout's texts at draw time. Every string an overlay
// shows, reads as a number or tests as a condition goes through the draw
// context's list first, so one layout can show live values.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

class CTextSubstitution : public CObject {
    DECLARE_CLASS_INFO(CTextSubstitution)

public:
    CTextSubstitution() = default;
    CTextSubstitution(const char* token, const char* text);
    ~CTextSubstitution() override;

    CJString m_Token { "%s[Something]" };
    CJString m_Text { "Value" };
    // Kept for the stored layout of the class; nothing reads it.
    uint32_t m_Reserved = 0;
};

class CTextSubstitutionList : public CObject {
    DECLARE_CLASS_INFO(CTextSubstitutionList)

public:
    CTextSubstitutionList() = default;
    // The substitutions go last first, as the list was always torn down.
    ~CTextSubstitutionList() override;

    // Appends an owned substitution (null is kept as a null entry).
    void Add(CTextSubstitution* substitution);
    // A new substitution of token by text, appended.
    void Add(const char* token, const char* text);
    uint32_t GetCount() const { return m_pTextSubstitutionList.GetCount(); }
    CTextSubstitution* GetAt(uint32_t index) const { return m_pTextSubstitutionList[index].Get(); }

    // text with every entry applied in list order: each replaces all its
    // token's occurrences ignoring case, resuming behind what it inserted,
    // so a later entry sees what an earlier one put in. Null entries and
    // entries with an empty token change nothing.
    CJString Apply(const CJString& text) const;

    CPropertyArray<COwnedObjectPointer<CTextSubstitution>> m_pTextSubstitutionList;
};
