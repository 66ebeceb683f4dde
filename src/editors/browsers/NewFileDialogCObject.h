// CNewFileDialogCObject: the new-file dialog of object files. Besides the
// location and the name it chooses the class of the new object among the
// classes of the registry that are the options' offered class or derive
// from it and can be made (not abstract), in registry order, each named by
// its short name. The chooser ("Class:") shows only when there are two or
// more and nothing is being duplicated; the chosen class is the first
// eligible one until the chooser picks another.
#pragma once

#include <cstdint>

#include "editors/browsers/NewFileDialog.h"
#include "foundation/lists/TypedDynamicList.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/windows/WindowWeakPointer.h"

class CClassInfo;
class CJStatic;
class CNewFileOptionsCObject;

class CNewFileDialogCObject : public CNewFileDialog {
public:
    CNewFileDialogCObject(CJWindow* parent, CNewFileOptionsCObject* options);
    // Closes an open class list first: it lists this dialog's classes.
    ~CNewFileDialogCObject() override;

    // A change of the chooser chooses its class.
    void OnCommand(CJWindow* sender, uint32_t code) override;

    // Null while there is no choice to make.
    CJComboBox* GetClassChooser() const { return m_pClassChooser.Get(); }
    const CTypedDynamicList<CClassInfo*>& GetClasses() const { return m_Classes; }

private:
    void FillClassList();

    CJStatic* m_pClassLabel = nullptr;
    // The window tree may delete it before the dialog.
    CWeakWindowPointer<CJComboBox> m_pClassChooser;
    CTypedDynamicList<CClassInfo*> m_Classes;
    CNewFileOptionsCObject* m_pObjectOptions;
};
