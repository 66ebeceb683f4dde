/*
 * Keeps the translators in a linked list threaded through the objects themselves, so registering
 * allocates nothing and a destroyed translator takes itself out.
 */
#include "editors/objecteditor/Translator.h"

namespace {

CTranslator* g_pHead = nullptr;

} // namespace

CTranslator::~CTranslator()
{
    UnregisterTranslator(this);
}

CTranslator* GetTranslatorListHead()
{
    return g_pHead;
}

void RegisterTranslator(CTranslator* translator)
{
    if (!translator || translator->m_bRegistered)
        return;
    translator->m_pNext = g_pHead;
    translator->m_bRegistered = true;
    g_pHead = translator;
}

void UnregisterTranslator(CTranslator* translator)
{
    if (!translator || !translator->m_bRegistered)
        return;
    // Walks the links rather than the nodes, so the head is unlinked by the same assignment as a
    // later entry.
    for (CTranslator** link = &g_pHead; *link; link = &(*link)->m_pNext) {
        if (*link == translator) {
            *link = translator->m_pNext;
            break;
        }
    }
    translator->m_pNext = nullptr;
    translator->m_bRegistered = false;
}
