// What a library tells the editors' new-file dialog, and what the dialog
// hands back: the folder and file type of the new file, the class of its
// object and, optionally, an object to copy.
//
// A caller (an editor command that creates an asset) gets a record from the
// library (GetNewFileOptions), sets the location, title, template and done
// command, makes the dialog with CreateDialog and opens it; the dialog
// writes the accepted location, name and path back and runs the done
// command, in which the caller asks the library to create the file
// (AddNewFile). The dialog belongs to the editors, above this layer, so it
// is made through a maker the editors install at start-up.
#pragma once

#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"

class CClassInfo;
class CCommand;
class CJWindow;
class CNewFileOptions;
class CObject;

class CNewFileOptions : public CPooledClassBase {
public:
    CNewFileOptions() = default;
    // Deletes the done command; the template is the caller's.
    virtual ~CNewFileOptions();
    CNewFileOptions(const CNewFileOptions&) = delete;
    CNewFileOptions& operator=(const CNewFileOptions&) = delete;

    // The class of the object to make when there is no template; null here.
    virtual CClassInfo* GetClassToCreate() const { return nullptr; }
    // The dialog on these options, not yet in a window tree (the caller
    // opens it modal); null while the editors have installed no maker. The
    // record must outlive the dialog.
    virtual CJWindow* CreateDialog(CJWindow* parent);

    // Takes command (deleting the one held before); null clears it.
    void SetDoneCommand(CCommand* command);
    CCommand* GetDoneCommand() const { return m_pDoneCommand; }
    // object is copied into the new file; it is not owned and must outlive
    // the creation.
    void SetTemplateObject(CObject* object) { m_pTemplate = object; }

    CJString m_DialogText; // the dialog's title
    CJString m_Folder; // the library's folder, which the location is below
    CJString m_Location; // folder of the new file below m_Folder; "" for m_Folder
    CJString m_Name; // file name without its type
    CJString m_FileType; // the library's first file type, with its '.'
    CJString m_ClassDisplayName; // the short name of the library's class
    CJString m_FileName; // the new file below m_Folder: location/name + type
    CObject* m_pTemplate = nullptr; // copied when set; not owned

private:
    CCommand* m_pDoneCommand = nullptr; // owned
};

// Options whose object is made from a class record.
class CNewFileOptionsCObject : public CNewFileOptions {
public:
    CClassInfo* GetClassToCreate() const override { return m_pCreateClass; }
    CJWindow* CreateDialog(CJWindow* parent) override;

    CClassInfo* m_pOfferedClass = nullptr; // the base of the classes offered
    CClassInfo* m_pCreateClass = nullptr; // the class chosen
};

// The editors' dialog makers: one for plain options, one for object options
// (which adds the choice of the class). Each returns the maker it replaces;
// null removes it.
using NewFileDialogMaker = CJWindow* (*)(CJWindow* parent, CNewFileOptions* options);
using NewFileObjectDialogMaker = CJWindow* (*)(CJWindow* parent, CNewFileOptionsCObject* options);
NewFileDialogMaker SetNewFileDialogMaker(NewFileDialogMaker maker);
NewFileObjectDialogMaker SetNewFileObjectDialogMaker(NewFileObjectDialogMaker maker);
