#pragma once
#include <QVector>

namespace Korvel {
class IInterfaceChannel;

// The channels a set-up view names together, such as those a selected sensor occupies. Not owned.
using InterfaceChannelCollection = QVector<IInterfaceChannel*>;
} // namespace Korvel
