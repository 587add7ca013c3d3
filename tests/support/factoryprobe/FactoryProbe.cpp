// Nothing refers to this file: its class can only be made through the registration below.
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QObject>

class FactoryProbe : public QObject
{
    Q_OBJECT
public:
    static QObject* Create() { return new FactoryProbe; }
};

namespace {
const bool registered
    = NamedCreatorRegistry::Instance().Register(QStringLiteral("FactoryProbe"), &FactoryProbe::Create);
}

#include "FactoryProbe.moc"
