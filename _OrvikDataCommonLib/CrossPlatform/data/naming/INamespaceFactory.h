/*
 * Declares what a name factory offers: the text for a numbered identifier, titles and wildcards
 * per namespace, format registration, and the check whether a name is free.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"

#include <QString>

namespace Namespaces {
// Names numbered objects of an experiment. Main thread only.
class INamespaceFactory
{
public:
    virtual ~INamespaceFactory() = default;
    virtual QString GetNamespaceTitle(const QString& nameSpace) = 0;
    virtual QString FormatName(const ZNumberedObjectID& id) = 0;
    virtual QString GetWildcardA(const QString& nameSpace) = 0;
    virtual QString GetWildcardB(const QString& nameSpace) = 0;
    virtual bool RegisterNamespace(const QString& nameSpace, const QString& format, bool force) = 0;
    // ZNamespaceFactory::CreateUniqueName goes on taking new numbers while this returns false.
    virtual bool IsNameAvailable(const QString& name) = 0;
};
} // namespace Namespaces
