// CObjectFunctionCanExecuteLParamCommand<T, A>: a command that calls one
// member operation of an object with a stored argument: one value to run
// it, another to ask whether it could run. The edit box's context menu asks
// its clipboard operations this way (kClipboardCarryOut to run,
// kClipboardQuery to ask).
#pragma once

#include "objects/messages/Command.h"

template <class T, class A> class CObjectFunctionCanExecuteLParamCommand : public CCommand {
public:
    using Operation = bool (T::*)(A);

    CObjectFunctionCanExecuteLParamCommand(T* object, Operation operation, A executeValue, A canExecuteValue)
        : m_pObject(object)
        , m_Operation(operation)
        , m_ExecuteValue(executeValue)
        , m_CanExecuteValue(canExecuteValue)
    {
    }

    void Execute() override { (m_pObject->*m_Operation)(m_ExecuteValue); }
    bool CanExecute() override { return (m_pObject->*m_Operation)(m_CanExecuteValue); }
    bool HasCanExecuteQuery() override { return true; }

private:
    T* m_pObject;
    Operation m_Operation;
    A m_ExecuteValue;
    A m_CanExecuteValue;
};
