// A click command that counts its runs and its deletion, and answers its
// can-execute query as told.
#pragma once

#include "objects/messages/Command.h"

namespace ui_test {

class CountingCommand : public CCommand {
public:
    CountingCommand(int* runs, int* deletions)
        : m_pRuns(runs)
        , m_pDeletions(deletions)
    {
    }
    ~CountingCommand() override { ++*m_pDeletions; }
    void Execute() override { ++*m_pRuns; }
    bool CanExecute() override { return m_bCan; }
    bool HasCanExecuteQuery() override { return true; }

    int* m_pRuns;
    int* m_pDeletions;
    bool m_bCan = true;
};

} // namespace ui_test
