#include "game/core/GeneralObjectList.h"

#include "foundation/lists/FileListList.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"

CGeneralObjectList::CGeneralObjectList()
    // No cache kind: the objects live in their text files, and caches of
    // the other libraries of "Resources" are not general objects.
    : CObjectArrayTemplate<CObject>({ "Object.txt", "", false })
{
}

CObject* CGeneralObjectList::GetObjectOrFail(const char* name, const CClassInfo* expected)
{
    return GetObjectAtOrFail(uint32_t(FindOrFail(name, -1)), expected);
}

CObject* CGeneralObjectList::GetObjectAtOrFail(uint32_t index, const CClassInfo* expected)
{
    // The first failed access answers null; the second is the strict
    // library's report with the reason.
    CObject* object = GetAt(index);
    if (!object)
        object = GetAt(index);
    if (!object) {
        ReportFatalDataError("Fatal Error", "The general-object library holds no objects");
        EndProcessAfterFatalError();
    }
    if (expected && !object->IsKindOf(expected)) {
        // The callers use each named object as one class; another class in
        // its file is damaged data.
        CJString text;
        text.Format("The general object \"%s\" is a %s where a %s is needed", GetItemName(index),
            object->GetClassInfo()->GetName(), expected->GetName());
        ReportFatalDataError("Fatal Error", text.GetCString());
        EndProcessAfterFatalError();
    }
    return object;
}

CGeneralObjectList& GetGeneralObjectList()
{
    static CGeneralObjectList list;
    return list;
}

CGeneralObjectList& InitialiseGeneralObjectList()
{
    CGeneralObjectList& list = GetGeneralObjectList();
    if (!CFileListList::GetGlobal().FindItemByList(&list))
        list.Initialise("General Objects", "Resources", 0);
    return list;
}
