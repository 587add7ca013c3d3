/*
 * Keeps one process-wide table from type code to maker, which Register and Clear edit and Make
 * looks up and calls.
 */
#include "hardware/manager/InterfaceMakers.h"

#include <QHash>

namespace {

QHash<int, InterfaceMakers::Maker>& RegisteredMakers()
{
    // Built at first use, so a registration made during static initialisation finds it ready.
    static QHash<int, InterfaceMakers::Maker> makers;
    return makers;
}

} // namespace

void InterfaceMakers::Register(int type, Maker maker)
{
    if (maker)
        RegisteredMakers().insert(type, std::move(maker));
    else
        RegisteredMakers().remove(type);
}

void InterfaceMakers::Clear()
{
    RegisteredMakers().clear();
}

OrvikInterface* InterfaceMakers::Make(int type, int subtype, bool* registered)
{
    const auto found = RegisteredMakers().constFind(type);
    const bool known = found != RegisteredMakers().constEnd();
    if (registered)
        *registered = known;
    return known ? (*found)(type, subtype) : nullptr;
}
