#include "objects/OwnedObjectPointer.h"

#include "objects/PropertyPaneHooks.h"

void DeleteOwnedObject(CObject* object)
{
    if (!object)
        return;
    ForgetObjectInPropertyPanes(object);
    delete object;
}
