// CObjectEditorCatagory: one category of an object editor (the name keeps
// its historic spelling): its name, the first and last label placed in its
// pane, and the pane, a tab page of the editor.
#pragma once

#include "foundation/text/String.h"

class CJWindow;
class CObjectEditor;
class CPropertyPane;

class CObjectEditorCatagory {
public:
    // Makes the pane, titled with the name, themed by the editor.
    CObjectEditorCatagory(CObjectEditor* editor, const CJString& name);
    // The pane belongs to the tab control once it is a page; one that never
    // became a page goes with the category.
    ~CObjectEditorCatagory();
    CObjectEditorCatagory(const CObjectEditorCatagory&) = delete;
    CObjectEditorCatagory& operator=(const CObjectEditorCatagory&) = delete;

    CJString m_Name;
    CJWindow* m_pFirstLabel = nullptr;
    CJWindow* m_pLastLabel = nullptr;
    CPropertyPane* m_pPane = nullptr;
};
