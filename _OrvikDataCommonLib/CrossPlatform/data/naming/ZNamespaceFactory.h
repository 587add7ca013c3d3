#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/INamespaceFactory.h"
#include "framework/core/subsystems/IMajorSubsystem.h"

#include <QMap>

#include <memory>

class QDomElement;

namespace Namespaces {
// The process-wide name factory: name formats per namespace, unique names, and the "NameFactory"
// section of the experiment document. The application installs its own subclass at start-up.
// Main thread only; no lock.
class ZNamespaceFactory : public INamespaceFactory, public IMajorSubsystem
{
public:
    static const QString SectionElement;
    static const QString NamespaceElement;
    static const QString NameAttribute;
    static const QString NumberElement;
    static const QString ValueAttribute;

    ZNamespaceFactory() = default;
    ~ZNamespaceFactory() override = default;

    void Initialize() override { }
    void Reset() override;
    void Cleanup() override { }

    QString GetNamespaceTitle(const QString& nameSpace) override;
    QString FormatName(const ZNumberedObjectID& id) override;
    QString GetWildcardA(const QString& nameSpace) override;
    QString GetWildcardB(const QString& nameSpace) override;
    bool RegisterNamespace(const QString& nameSpace, const QString& format, bool force) override;
    bool IsNameAvailable(const QString& name) override;

    // The installed factory; a base factory is installed when none is.
    static ZNamespaceFactory& Instance();
    // Replaces (and deletes) the factory installed before.
    static void Install(std::unique_ptr<ZNamespaceFactory> factory);
    // Whether a factory is installed, the base one made on first use included.
    static bool IsInstalled();

    QString CreateUniqueName(const QString& nameSpace, ZNumberedObjectID& id);
    QString MakeUniqueName(const QString& nameSpace);

    void SaveNameFactory(QDomElement& element);
    void LoadNameFactory(const QDomElement& element);

protected:
    QString FormatOf(const QString& nameSpace) const { return mFormats.value(nameSpace); }

private:
    QMap<QString, QString> mFormats;
};
} // namespace Namespaces
