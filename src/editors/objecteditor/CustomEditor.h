// CCustomEditor: a free-form panel a class adds to one category of its
// object editor (from CObject::CreateCustomEditors, through
// CObjectEditor::AddCustomEditor): previews, extra buttons, whole tools.
// The object editor owns it, offers it every command of its children
// before the row editors, updates it each frame and deletes it when the
// window closes or is rebuilt.
#pragma once

#include <cstdint>

#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"

class CJWindow;
class CObject;

class CCustomEditor : public CPooledClassBase {
public:
    // category names the pane; empty means "General".
    explicit CCustomEditor(const char* category);
    virtual ~CCustomEditor();
    CCustomEditor(const CCustomEditor&) = delete;
    CCustomEditor& operator=(const CCustomEditor&) = delete;

    // Builds the controls in pane; rowReference is the pane's last label
    // (null in an empty pane), for placing them below the rows.
    virtual void CreateControls(CJWindow* pane, CJWindow* rowReference, CObject* editedObject, CObject* fileOwner)
        = 0;
    // True when the command was the editor's.
    virtual bool OnCommand(CJWindow* sender, uint32_t code) = 0;
    virtual void Update(float seconds);

    const CJString& GetCategory() const { return m_Category; }

private:
    CJString m_Category;
};
