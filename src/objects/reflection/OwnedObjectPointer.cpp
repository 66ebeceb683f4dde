/*
 * Deletes an owned object once the property panes have dropped it.
 */
#include "objects/reflection/OwnedObjectPointer.h"

#include "objects/reflection/PropertyPaneHooks.h"

void DeleteOwnedObject(CObject* object)
{
    if (!object)
        return;
    ForgetObjectInPropertyPanes(object);
    delete object;
}
