#include "foundation/text/LocalizableString.h"

namespace {

// Globals of other files register while they are built, in whatever order the
// linker chose, so the list is built by its first user. As a function-local
// static it is destroyed after every text that registered in it.
bool g_registrationsBuilt = false;

CList<CStringAnnotationPair>& Registrations()
{
    static CList<CStringAnnotationPair> list;
    g_registrationsBuilt = true;
    return list;
}

} // namespace

CLocalizableString::CLocalizableString(const char* englishText, const char* translatorNote, uint32_t flags)
    : m_Text(englishText)
    , m_pEnglishText(englishText)
{
    RegisterLocalizableString(this, translatorNote, flags);
}

void RegisterLocalizableString(CLocalizableString* s, const char* annotation, uint32_t flags)
{
    CList<CStringAnnotationPair>& list = Registrations();
    if (s->m_Text.IsEmpty())
        return;
    CStringAnnotationPair pair;
    pair.m_pString = &s->m_Text;
    pair.m_pAnnotation = annotation;
    pair.m_Flags = flags;
    list.Add(pair);
}

const CList<CStringAnnotationPair>* GetLocalizableStringRegistrations()
{
    return g_registrationsBuilt ? &Registrations() : nullptr;
}
