#include "CrossPlatform/properties/ZCommand.h"

int ZCommand::RegisterMetaType()
{
    const int id = qRegisterMetaType<ZCommand>("ZCommand");
    // Qt keeps the first pair of comparators of a type; registering again changes nothing.
    static const bool comparators = QMetaType::registerComparators<ZCommand>();
    Q_UNUSED(comparators)
    return id;
}
