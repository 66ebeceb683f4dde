// The object-pointer row's class lists and its object clipboard.
#include "editors/objecteditor/PObjectPropertyEditor.h"

#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/DynamicList.h"
#include "objects/libraries/ObjectClipboard.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/OwnedObjectPointer.h"

namespace {

constexpr const char* kNoneItem = "(none)";

} // namespace

template <class P> void CPObjectPropertyEditor<P>::RebuildClassLists()
{
    const CObject* pointed = GetPointedObject();
    const CClassInfo* pointedClass = pointed ? pointed->GetClassInfo() : nullptr;
    m_SelectedIndex = -1;
    m_pDisplayList->RemoveAll();
    m_pClassNames->RemoveAll();
    if (m_bMayBeEmpty) {
        m_pDisplayList->AddItem(kNoneItem);
        m_pClassNames->AddItem(kNoneItem);
    }
    const CClassInfo* base = m_pNarrowerClass && !m_bShowingAllClasses ? m_pNarrowerClass : m_pRequiredClass;
    const CJString hint = MakeHint(*m_pRequiredClass);
    // Only the registry's records of the base's family, in its order:
    // nothing below registers a class. Whether a class is offered may
    // change at any time, so that is asked each time.
    for (const CClassInfo* record : CClassInfoList::GetInstance().GetRecordsDerivedFrom(base)) {
        if (record->IsAbstract() || !record->IsOfferedInClassChoosers() || !record->IsDerivedFrom(base))
            continue;
        CJString friendly;
        CJString text(record->GetCategory());
        text += "/";
        text += record->GetFriendlyName(friendly, hint.GetCString());
        const int32_t index = m_pDisplayList->AddItem(text);
        if (record == pointedClass)
            m_SelectedIndex = index;
        if (record->GetHelpText().IsNotEmpty()) {
            CJString description;
            record->GetShortName(description);
            description += ": ";
            description += record->GetHelpText();
            m_pDisplayList->SetItemDescription(uint32_t(index), description);
        }
        m_pClassNames->AddItem(record->GetName());
    }
    if (m_pClassTree)
        m_pClassTree->Build(m_pDisplayList.get());
    else
        m_pClassTree = std::make_unique<CDirectoryTree>(m_pDisplayList.get());
}

// --- the object clipboard --------------------------------------------------------------------------------

template <class P> bool CPObjectPropertyEditor<P>::ClipboardCopy(bool queryOnly)
{
    CObject* pointed = GetPointedObject();
    if (!pointed)
        return false;
    if (!queryOnly)
        CopyObjectToClipboard(GetObjectClipboardHelperHolder(), pointed);
    return true;
}

// Only an object the field may lose is cut.
template <class P> bool CPObjectPropertyEditor<P>::ClipboardCut(bool queryOnly)
{
    if (!m_bMayBeEmpty || !ClipboardCopy(queryOnly))
        return false;
    ClipboardDelete(queryOnly);
    return true;
}

// The clipboard is outside input: only a readable object of a class the
// field may hold is stored.
template <class P> bool CPObjectPropertyEditor<P>::ClipboardPaste(bool queryOnly)
{
    CClipboardBlock& holder = GetObjectClipboardHelperHolder();
    if (!m_pClassNames || !CanPasteObjectOfClass(holder, m_pRequiredClass))
        return false;
    if (queryOnly)
        return true;
    const bool wasInline = IsInline();
    CObject* pasted = PasteObjectFromClipboard(holder, false);
    if (!pasted)
        return false;
    const CClassInfo* pastedClass = pasted->GetClassInfo();
    if (pastedClass->IsAbstract() || !pastedClass->IsDerivedFrom(m_pRequiredClass)) {
        DeleteOwnedObject(pasted);
        return false;
    }
    StorePointer(pasted);
    FinishChange(wasInline);
    return true;
}

template <class P> bool CPObjectPropertyEditor<P>::ClipboardDelete(bool queryOnly)
{
    if (!m_pClassNames || !GetPointedObject() || !m_bMayBeEmpty)
        return false;
    if (!queryOnly) {
        const bool wasInline = IsInline();
        StorePointer(nullptr);
        FinishChange(wasInline);
    }
    return true;
}

// The rest of the class is instantiated with its row, in PObjectPropertyEditor.cpp.
template void CPObjectPropertyEditor<CPObjectProperty>::RebuildClassLists();
template bool CPObjectPropertyEditor<CPObjectProperty>::ClipboardCopy(bool);
template bool CPObjectPropertyEditor<CPObjectProperty>::ClipboardCut(bool);
template bool CPObjectPropertyEditor<CPObjectProperty>::ClipboardPaste(bool);
template bool CPObjectPropertyEditor<CPObjectProperty>::ClipboardDelete(bool);
