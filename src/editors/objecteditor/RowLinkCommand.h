// A command another window owns (a browser, a picker) that calls into a
// property row until the row disarms it: the window may outlive the row,
// and the row may go while the command runs.
#pragma once

#include "objects/messages/Command.h"

template <class Row> class CRowLinkCommand : public CCommand {
public:
    using Operation = void (Row::*)();
    CRowLinkCommand(Row* row, Operation operation)
        : m_pRow(row)
        , m_Operation(operation)
    {
    }
    void Execute() override
    {
        if (m_pRow)
            (m_pRow->*m_Operation)();
    }
    void Disarm() { m_pRow = nullptr; }

private:
    Row* m_pRow;
    Operation m_Operation;
};
