// CCommand: one action held by a button, a menu item or a typed code instead
// of a callback. Controls ask CanExecute to enable or disable themselves and
// run Execute when used. Whoever holds a command pointer owns the command and
// deletes it when replacing it or when the holder dies.
#pragma once

#include <cstdint>

#include "foundation/memory/PooledClassBase.h"

class CCommand : public CPooledClassBase {
public:
    CCommand() = default;
    virtual ~CCommand();

    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    virtual void Execute() = 0;
    // Whether the action may run now; true unless a command says otherwise.
    virtual bool CanExecute();
    // Whether CanExecute asks anything at all, so a control knows whether it
    // must poll it; false by default.
    virtual bool HasCanExecuteQuery();
    // Reserved query; every command answers 0.
    virtual uint32_t GetReservedValue();
};

// A command that does nothing.
class CNullCommand : public CCommand {
public:
    void Execute() override;
};

// Runs a plain function; an optional second function answers CanExecute.
class CFunctionCommand : public CCommand {
public:
    using ExecuteFunction = void (*)();
    using CanExecuteFunction = bool (*)();

    explicit CFunctionCommand(ExecuteFunction execute, CanExecuteFunction canExecute = nullptr)
        : m_pExecute(execute)
        , m_pCanExecute(canExecute)
    {
    }

    void Execute() override;
    // The can-execute function's answer; true when there is none.
    bool CanExecute() override;
    bool HasCanExecuteQuery() override;

private:
    ExecuteFunction m_pExecute;
    CanExecuteFunction m_pCanExecute;
};
