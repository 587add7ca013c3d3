/*
 * Keeps one process-wide map from class name to creator function; refused registrations and failed
 * lookups log a warning and report failure through the return value.
 */
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QDebug>

NamedCreatorRegistry& NamedCreatorRegistry::Instance()
{
    // Built on the first call, so initialisers in other source files can register before main in
    // whatever order they run.
    static NamedCreatorRegistry registry;
    return registry;
}

bool NamedCreatorRegistry::Register(const QString& className, const Creator& creator)
{
    if (className.isEmpty() || !creator) {
        qWarning().noquote() << "NamedCreatorRegistry::Register : refused an empty name or creator for"
                             << className;
        return false;
    }
    // Checked first because QMap's insert would replace the creator already stored.
    if (mCreators.contains(className)) {
        qWarning().noquote() << "NamedCreatorRegistry::Register : ignored second registration of"
                             << className;
        return false;
    }
    mCreators.insert(className, creator);
    return true;
}

QObject* NamedCreatorRegistry::Create(const QString& className) const
{
    const auto found = mCreators.constFind(className);
    if (found == mCreators.constEnd()) {
        qWarning().noquote() << "NamedCreatorRegistry::Create : no class registered as" << className;
        return nullptr;
    }
    return found.value()();
}

bool NamedCreatorRegistry::IsRegistered(const QString& className) const
{
    return mCreators.contains(className);
}
