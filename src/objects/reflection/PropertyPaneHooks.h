// What the object layer tells the editors. The editors live above this
// layer, so they install their handlers at start-up; until then every call
// does nothing.
#pragma once

class CObject;

// Called before an object-pointer property deletes its object: when the
// property panes show that object they drop everything they show, so no
// pane keeps a dangling object. Null is ignored.
void ForgetObjectInPropertyPanes(CObject* object);

using ForgetObjectInPropertyPanesHook = void (*)(CObject* object);
// Returns the hook it replaces; null removes it.
ForgetObjectInPropertyPanesHook SetForgetObjectInPropertyPanesHook(ForgetObjectInPropertyPanesHook hook);
