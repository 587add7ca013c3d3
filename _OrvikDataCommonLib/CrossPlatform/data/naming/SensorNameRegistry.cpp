/*
 * Keeps one list for the whole process; Add skips a name already there, so a single Remove frees
 * it however often it was added, and removing an unknown name does nothing.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/SensorNameRegistry.h"

SensorNameRegistry& SensorNameRegistry::Instance()
{
    static SensorNameRegistry* registry = new SensorNameRegistry(); // never destroyed: used until exit
    return *registry;
}

void SensorNameRegistry::Add(const QString& name)
{
    if (!mNames.contains(name, Qt::CaseSensitive))
        mNames.append(name);
}

void SensorNameRegistry::Remove(const QString& name)
{
    mNames.removeOne(name);
}

bool SensorNameRegistry::Contains(const QString& name) const
{
    return mNames.contains(name, Qt::CaseSensitive);
}

void SensorNameRegistry::Clear()
{
    mNames.clear();
}
