// What a library tells the editors' new-file dialog, and what the dialog
// hands back: the folder and file type of the new file, the class of its
// object and, optionally, an object to copy. The dialog itself belongs to
// the editors, which fill in the texts this layer leaves alone.
#pragma once

#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"

class CClassInfo;
class CObject;

class CNewFileOptions : public CPooledClassBase {
public:
    CNewFileOptions() = default;
    virtual ~CNewFileOptions() = default;
    CNewFileOptions(const CNewFileOptions&) = delete;
    CNewFileOptions& operator=(const CNewFileOptions&) = delete;

    // The class of the object to make when there is no template; null here.
    virtual CClassInfo* GetClassToCreate() const { return nullptr; }

    CJString m_DialogText; // the editors' own
    CJString m_Folder; // where the file is made
    CJString m_EditorText1; // the editors' own
    CJString m_EditorText2; // the editors' own
    CJString m_FileType; // the library's first file type, with its '.'
    CJString m_ClassDisplayName;
    CJString m_FileName; // the name the user chose
    uint32_t m_EditorWord = 0; // the editors' own
    CObject* m_pTemplate = nullptr; // copied when set; not owned
};

// Options whose object is made from a class record.
class CNewFileOptionsCObject : public CNewFileOptions {
public:
    CClassInfo* GetClassToCreate() const override { return m_pCreateClass; }

    CClassInfo* m_pOfferedClass = nullptr; // the base of the classes offered
    CClassInfo* m_pCreateClass = nullptr; // the class chosen
};
