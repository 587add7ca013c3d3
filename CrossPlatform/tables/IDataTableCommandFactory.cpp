/*
 * Keeps one process-wide pointer to the installed factory, and hands finished undo commands on to
 * the undo stack without needing any factory to be installed.
 */
#include "CrossPlatform/tables/IDataTableCommandFactory.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QUndoCommand>

namespace {
IDataTableCommandFactory* gDataTableCommandFactory = nullptr;
}

IDataTableCommandFactory* IDataTableCommandFactory::Instance()
{
    return gDataTableCommandFactory;
}

void IDataTableCommandFactory::Install(IDataTableCommandFactory* factory)
{
    gDataTableCommandFactory = factory;
}

void IDataTableCommandFactory::Push(QUndoCommand* command)
{
    if (!command)
        return;
    ZUndoStack::PushOrRun(command);
}
