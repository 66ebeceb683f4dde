// CMultipleCommands: runs a list of commands in the order they were added.
// A menu button uses it to run the caller's command and then close the menu.
// The list owns its commands.
#pragma once

#include "foundation/memory/ArrayPOD.h"
#include "objects/messages/Command.h"

class CMultipleCommands : public CCommand {
public:
    // Empty; a non-null first command is added.
    explicit CMultipleCommands(CCommand* first = nullptr);
    // Deletes the commands from the last added to the first.
    ~CMultipleCommands() override;

    // Takes ownership of command.
    void AddCommand(CCommand* command);
    uint32_t GetCount() const { return m_Commands.GetCount(); }

    // Every command in order; one added while the list runs also runs.
    void Execute() override;
    // True when every command may run, asked in order up to the first that
    // may not; true for an empty list.
    bool CanExecute() override;
    // True when any command has a query, asked in order up to the first
    // that has; false for an empty list.
    bool HasCanExecuteQuery() override;

private:
    CArrayPOD<CCommand*> m_Commands;
};
