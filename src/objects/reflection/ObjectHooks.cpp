#include "objects/reflection/ObjectHooks.h"

#include "foundation/files/FileQueries.h"
#include "foundation/lists/FileListList.h"
#include "foundation/text/String.h"
#include "objects/reflection/Object.h"

namespace {

CObjectFileNameHookList& GlobalHooks()
{
    static CObjectFileNameHookList hooks;
    return hooks;
}

} // namespace

uint32_t CObjectFileNameHookList::Add(ObjectFileNameHook hook)
{
    return m_Hooks.Add(hook);
}

bool CObjectFileNameHookList::GetFileName(const CObject* object, CJString* outName) const
{
    for (uint32_t i = 0; i < m_Hooks.GetCount(); ++i) {
        if (m_Hooks[i] && m_Hooks[i](object, outName))
            return true;
    }
    return false;
}

bool CObjectFileNameHookList::SaveObject(CObject* object) const
{
    CJString name;
    if (!object || !GetFileName(object, &name))
        return false;
    return object->SaveToFile(name.GetCString(), 0);
}

bool CObjectFileNameHookList::IsWritable(const CObject* object) const
{
    CJString name;
    if (!GetFileName(object, &name))
        return true;
    return IsFileWritable(name.GetCString(), 0);
}

bool CObjectFileNameHookList::FileExists(const CObject* object) const
{
    CJString name;
    if (!GetFileName(object, &name))
        return true;
    return ::FileExists(name.GetCString(), 0);
}

// The registrar is connected lazily, not at start-up: the registry hands its
// hook to the first registrar it sees once a list exists, and programs that
// never use a library (the foundation tests) must not take that turn.
void ConnectObjectFileNameHooks()
{
    // The list is built before the registrar can call back into it.
    GlobalHooks();
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    SetObjectFileNameHookRegistrar(&AddObjectFileNameHook);
}

uint32_t AddObjectFileNameHook(ObjectFileNameHook hook)
{
    return GlobalHooks().Add(hook);
}

bool GetObjectFileNameFromHooks(const CObject* object, CJString* outName)
{
    ConnectObjectFileNameHooks();
    return GlobalHooks().GetFileName(object, outName);
}

bool SaveObjectToItsFile(CObject* object)
{
    ConnectObjectFileNameHooks();
    return GlobalHooks().SaveObject(object);
}

bool IsObjectFileWritable(const CObject* object)
{
    ConnectObjectFileNameHooks();
    return GlobalHooks().IsWritable(object);
}

bool ObjectFileExists(const CObject* object)
{
    ConnectObjectFileNameHooks();
    return GlobalHooks().FileExists(object);
}
