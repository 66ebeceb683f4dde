/*
 * Keeps the category text, with null stored as empty.
 */
#include "editors/objecteditor/CustomEditor.h"

CCustomEditor::CCustomEditor(const char* category)
    : m_Category(category ? category : "")
{
}

CCustomEditor::~CCustomEditor() = default;

void CCustomEditor::Update(float) { }
