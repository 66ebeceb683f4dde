/*
 * Makes a category's pane and, on destruction, deletes it only if no parent window has taken it.
 */
#include "editors/objecteditor/ObjectEditorCategory.h"

#include "editors/objecteditor/PropertyPane.h"

CObjectEditorCatagory::CObjectEditorCatagory(CObjectEditor* editor, const CJString& name)
    : m_Name(name)
    , m_pPane(new CPropertyPane(editor, name))
{
}

CObjectEditorCatagory::~CObjectEditorCatagory()
{
    if (m_pPane && !m_pPane->GetParent())
        delete m_pPane;
}
