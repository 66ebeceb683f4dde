/*
 * Keeps the one done command that an options record owns, and makes the dialogs through two
 * process-wide maker pointers installed from outside, so this layer needs no knowledge of the
 * dialog classes.
 */
#include "objects/libraries/NewFileOptions.h"

#include "objects/messages/Command.h"

namespace {

NewFileDialogMaker g_PlainDialogMaker = nullptr;
NewFileObjectDialogMaker g_ObjectDialogMaker = nullptr;

} // namespace

CNewFileOptions::~CNewFileOptions()
{
    delete m_pDoneCommand;
}

CJWindow* CNewFileOptions::CreateDialog(CJWindow* parent)
{
    return g_PlainDialogMaker ? g_PlainDialogMaker(parent, this) : nullptr;
}

void CNewFileOptions::SetDoneCommand(CCommand* command)
{
    // Setting the command already held must stop here; the delete below would otherwise leave the
    // record pointing at freed memory.
    if (command == m_pDoneCommand)
        return;
    delete m_pDoneCommand;
    m_pDoneCommand = command;
}

CJWindow* CNewFileOptionsCObject::CreateDialog(CJWindow* parent)
{
    return g_ObjectDialogMaker ? g_ObjectDialogMaker(parent, this) : nullptr;
}

NewFileDialogMaker SetNewFileDialogMaker(NewFileDialogMaker maker)
{
    const NewFileDialogMaker previous = g_PlainDialogMaker;
    g_PlainDialogMaker = maker;
    return previous;
}

NewFileObjectDialogMaker SetNewFileObjectDialogMaker(NewFileObjectDialogMaker maker)
{
    const NewFileObjectDialogMaker previous = g_ObjectDialogMaker;
    g_ObjectDialogMaker = maker;
    return previous;
}
