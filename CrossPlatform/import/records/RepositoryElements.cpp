#include "CrossPlatform/import/records/RepositoryElements.h"

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

namespace ImportHelper {

namespace {
constexpr int TimeUnit = 256;

QUuid& Kept(int which)
{
    static QUuid ids[2];
    QUuid& id = ids[which];
    if (id.isNull())
        id = ZExperimentUIDManager::Instance().CreateUID();
    return id;
}

QDomElement Append(QDomNode& parent, const QString& name)
{
    QDomElement element = parent.ownerDocument().createElement(name);
    parent.appendChild(element);
    return element;
}

void WriteCommonTail(QDomElement& element, const QUuid& euid, bool visible)
{
    XmlWriteIntAttribute(element, QStringLiteral("ShowUnits"), 1);
    element.setAttribute(QStringLiteral("EUID"), euid.toString());
    XmlWriteIntAttribute(element, QStringLiteral("GenericType"), 1);
    XmlWriteBoolAttribute(element, QStringLiteral("Visible"), visible);
    XmlWriteIntAttribute(element, QStringLiteral("NamingConvention"), 2);
    XmlWriteIntAttribute(element, QStringLiteral("DefaultPrecision"), 2);
    XmlWriteIntAttribute(element, QStringLiteral("DefaultMinimumDisplayValue"), 0);
    XmlWriteIntAttribute(element, QStringLiteral("DefaultMaximumDisplayValue"), 10);
}
} // namespace

QUuid MasterTimeEuid()
{
    return Kept(0);
}

QUuid DataTimerEuid()
{
    return Kept(1);
}

void WriteSelectionManager(QDomNode& parent)
{
    Append(parent, QStringLiteral("SelectionManager"));
}

void WriteMasterTimeMeasurement(QDomNode& parent, const ZNumberFormatter* format)
{
    const QUuid euid = MasterTimeEuid();
    ZDataRepository* repository = ZDataRepository::Instance();
    const ZTimeMeasurement* time = repository ? repository->GetMasterTime() : nullptr;
    QDomElement element = Append(parent, QStringLiteral("MasterTimeMeasurement"));
    if (time) {
        element.setAttribute(QStringLiteral("MeasurementName"), time->GetMeasurementName());
        element.setAttribute(QStringLiteral("LongName"), time->GetLongName());
        element.setAttribute(QStringLiteral("ShortName"), time->GetShortName());
        element.setAttribute(QStringLiteral("SymbolName"), time->GetSymbolName());
        XmlWriteIntAttribute(element, QStringLiteral("DefaultUnit"), time->GetDefaultUnit());
    } else {
        const QString name = ZHWResourceInfo::Instance().GetGenericMeasurementName(1);
        element.setAttribute(QStringLiteral("MeasurementName"), name);
        element.setAttribute(QStringLiteral("LongName"), name);
        element.setAttribute(QStringLiteral("ShortName"), name);
        element.setAttribute(QStringLiteral("SymbolName"), QStringLiteral("t"));
        XmlWriteIntAttribute(element, QStringLiteral("DefaultUnit"), TimeUnit);
    }
    WriteCommonTail(element, euid, true);
    if (format)
        XmlWriteNumberFormatter(element, QStringLiteral("DataSourceNumberFormatter"), *format);
}

void WriteDataTimerMeasurement(QDomNode& parent)
{
    const QUuid euid = DataTimerEuid();
    QDomElement element = Append(parent, QStringLiteral("DataTimerMeasurement"));
    for (const char* name : { "MeasurementName", "LongName", "ShortName", "SymbolName" })
        element.setAttribute(QLatin1String(name), QString());
    XmlWriteIntAttribute(element, QStringLiteral("DefaultUnit"), TimeUnit);
    WriteCommonTail(element, euid, false);
    XmlWriteIntAttribute(element, QStringLiteral("Period"), 1);
    XmlWriteIntAttribute(element, QStringLiteral("DataGroup"), 0);
}

void WriteCalculationManager(QDomNode& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("CalculationManager"));
    if (ZCalcManager* manager = ZCalcManager::Instance())
        manager->Save(element);
    else
        qWarning().noquote() << "ImportHelper::WriteCalculationManager : no calculation manager to save";
    parent.appendChild(element);
}

} // namespace ImportHelper
