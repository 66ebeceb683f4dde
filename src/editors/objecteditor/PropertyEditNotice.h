// What CObject::OnPropertyEdited hears after an edit in the object editor:
// the top-level property of the edited row (for an array element or a
// sub-object's row, the property that holds them) and the editor.
#pragma once

class CObjectEditor;
class CProperty;

class CPropertyEditNotice {
public:
    CProperty* m_pCategoryProperty = nullptr;
    CObjectEditor* m_pObjectEditor = nullptr;
};
