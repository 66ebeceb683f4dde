/*
 * Makes a list of owned commands act as one command by forwarding each call to the entries. The
 * walks that run or query the list skip null entries, because AddCommand stores whatever pointer
 * it is given.
 */
#include "objects/messages/MultipleCommands.h"

CMultipleCommands::CMultipleCommands(CCommand* first)
{
    if (first)
        AddCommand(first);
}

CMultipleCommands::~CMultipleCommands()
{
    while (uint32_t count = m_Commands.GetCount()) {
        CCommand* command = m_Commands[count - 1];
        // Out of the list before it goes, so a destructor that reaches back
        // into this list never meets a deleted command.
        m_Commands.RemoveAt(count - 1);
        delete command;
    }
    m_Commands.FreeMemory();
}

void CMultipleCommands::AddCommand(CCommand* command)
{
    m_Commands.Add(command);
}

void CMultipleCommands::Execute()
{
    // GetCount() is asked again on each pass, which is what lets a command added during the run
    // take its turn.
    for (uint32_t i = 0; i < m_Commands.GetCount(); ++i) {
        if (CCommand* command = m_Commands[i])
            command->Execute();
    }
}

bool CMultipleCommands::CanExecute()
{
    for (uint32_t i = 0; i < m_Commands.GetCount(); ++i) {
        CCommand* command = m_Commands[i];
        // A null entry has no say, so a list of nulls may run.
        if (command && !command->CanExecute())
            return false;
    }
    return true;
}

bool CMultipleCommands::HasCanExecuteQuery()
{
    for (uint32_t i = 0; i < m_Commands.GetCount(); ++i) {
        CCommand* command = m_Commands[i];
        if (command && command->HasCanExecuteQuery())
            return true;
    }
    return false;
}
