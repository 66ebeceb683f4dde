/*
 * Fills tokens in a text with values supplied at draw time. The list owns its token and text pairs
 * and grows through its own reflected array property. Applying it passes one working copy of the
 * text through the pairs in turn, so the order in which they were added decides the result.
 */
#include "overlays/text/TextSubstitution.h"

#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"

DEFINE_CLASS_INFO(CTextSubstitution, CObject, 1)

BEGIN_CLASS_PROPERTIES(CTextSubstitution)
    classInfo.AddProperty(new CJStringProperty("Token", PROPERTY_FIELD(m_Token), 1, "%s[Something]"));
    classInfo.AddProperty(new CJStringProperty("Text", PROPERTY_FIELD(m_Text), 1, "Value", nullptr, 2));
END_CLASS_PROPERTIES()

CTextSubstitution::CTextSubstitution(const char* token, const char* text)
    : m_Token(token)
    , m_Text(text)
{
}

CTextSubstitution::~CTextSubstitution() = default;

DEFINE_CLASS_INFO(CTextSubstitutionList, CObject, 1)

BEGIN_CLASS_PROPERTIES(CTextSubstitutionList)
    CPObjectProperty* element = new CPObjectProperty("Text Substitution", 0,
        sizeof(COwnedObjectPointer<CTextSubstitution>), 0, CTextSubstitution::SGetClassInfo(), 1,
        CTextSubstitution::SGetClassInfo());
    element->SetChangeable(false);
    classInfo.AddProperty(new CPropertyArrayProperty(
        "Text Substitution List", PROPERTY_ARRAY_FIELD(m_pTextSubstitutionList), true, element, 1));
END_CLASS_PROPERTIES()

CTextSubstitutionList::~CTextSubstitutionList()
{
    // Using i - 1 as the index lets the unsigned counter stop at 0, and an empty list skips the
    // loop.
    for (uint32_t i = m_pTextSubstitutionList.GetCount(); i > 0; --i)
        m_pTextSubstitutionList[i - 1].Reset();
}

void CTextSubstitutionList::Add(CTextSubstitution* substitution)
{
    auto& entries = static_cast<CPropertyArrayProperty&>(
        *SGetClassInfo()->FindProperty("Text Substitution List"));
    const uint32_t count = m_pTextSubstitutionList.GetCount();
    // Ownership passes on entry: when the array cannot grow, the object is deleted here, so a
    // caller must not rely on the pointer afterwards.
    if (!entries.SetCount(this, count + 1)) {
        delete substitution;
        return;
    }
    m_pTextSubstitutionList[count].Reset(substitution);
}

void CTextSubstitutionList::Add(const char* token, const char* text)
{
    Add(new CTextSubstitution(token, text));
}

CJString CTextSubstitutionList::Apply(const CJString& text) const
{
    CJString result = text;
    for (const COwnedObjectPointer<CTextSubstitution>& entry : m_pTextSubstitutionList) {
        // An empty token would match before every character.
        if (!entry || entry->m_Token.IsEmpty())
            continue;
        // With the pairs a to b and then b to c, the text "a" becomes "b" and then "c"; in the
        // opposite order it ends as "b".
        result.ReplaceAllNoCase(entry->m_Token, entry->m_Text);
    }
    return result;
}
