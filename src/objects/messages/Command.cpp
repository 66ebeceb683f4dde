/*
 * Supplies the commands' default answers and the variant that calls plain functions, either of
 * which may be null.
 */
#include "objects/messages/Command.h"

CCommand::~CCommand() = default;

bool CCommand::CanExecute()
{
    return true;
}

bool CCommand::HasCanExecuteQuery()
{
    return false;
}

uint32_t CCommand::GetReservedValue()
{
    return 0;
}

void CNullCommand::Execute()
{
}

void CFunctionCommand::Execute()
{
    if (m_pExecute)
        m_pExecute();
}

bool CFunctionCommand::CanExecute()
{
    return m_pCanExecute ? m_pCanExecute() : true;
}

bool CFunctionCommand::HasCanExecuteQuery()
{
    // Without a function CanExecute has a constant answer, so polling gains nothing.
    return m_pCanExecute != nullptr;
}
