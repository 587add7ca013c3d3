/*
 * Writes a block program into one file together with what its blocks refer to, and reads the
 * version back from such a file. ExportProgram scans the block text into the tables and calls
 * ExportToFile, which joins the opening tag, the block text, HardwareDescriptor and up to two
 * CodeOutputs lists as bytes. The tables hold plain pointers from earlier scans, so they pass
 * through Live before an entry is followed. The import looks for the same element names, so both
 * sides have to change together. IsFileVersionNewer relies on CompareVersions to tell whether a
 * file has a later format.
 */
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/XmlAttributeNames.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>

// The block file: the opening tag, the program's block text, the hardware descriptor and the code
// outputs (each a document of its own, present only when it has something to say), the closing tag.

namespace {

constexpr int DescriptorIndent = 1;

// The braced form QUuid writes, 38 characters long, is also how the import looks identifiers up in
// the block text.
QString Id(const QUuid& euid)
{
    return euid.toString();
}

// The entries whose object is still the one the hardware manager or the repository has under that
// EUID: what went since the scan is never followed.
template <typename T, typename Find> QMap<QUuid, T*> Live(const QMap<QUuid, T*>& table, Find find, int& stale)
{
    // Only addresses are compared, so a pointer whose object is gone is not dereferenced. A null
    // entry, a failed lookup and a different object now registered under the EUID all count as
    // stale. The count adds to the caller's, so one number covers several tables.
    QMap<QUuid, T*> live;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() && find(it.key()) == it.value())
            live.insert(it.key(), it.value());
        else
            ++stale;
    }
    return live;
}

} // namespace

// Describes the objects in the mapper's tables that Live still finds. Without a hardware hub the
// lookups give null, so just the InvalidMeas entries remain: those are bare EUIDs with no object
// behind them.
QByteArray BlocklyXMLExportImportHelper::HardwareDescriptor() const
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("hardware-descriptor"));
    document.appendChild(root);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const QVector<Korvel::ISensor*> unconnected
        = hub ? hub->GetUnconnectedSensors() : QVector<Korvel::ISensor*>();
    // A QDomElement is a handle on a shared node, so attributes set on the returned copy after
    // appendChild still land in the document.
    const auto add = [&](const QString& name) {
        QDomElement element = document.createElement(name);
        root.appendChild(element);
        return element;
    };
    int stale = 0;
    const auto iface = [hub](const QUuid& euid) { return hub ? hub->GetInterfaceByEUID(euid) : nullptr; };
    const QMap<QUuid, Korvel::IInterface*> interfaces = Live(mMapper.GetInterfaces(), iface, stale);
    // Accessories are IInterface objects as well and are looked up by the same call; they differ
    // in the element name and the extra AccessoryDeviceType.
    const QMap<QUuid, Korvel::IInterface*> accessories = Live(mMapper.GetAccessories(), iface, stale);
    const QMap<QUuid, Korvel::ISensor*> sensors = Live(
        mMapper.GetSensors(),
        [hub](const QUuid& euid) { return hub ? hub->FindSensorByEuid(euid) : nullptr; }, stale);
    const QMap<QUuid, Korvel::IMeasurement*> measurements = Live(
        mMapper.GetMeasurements(),
        [hub](const QUuid& euid) { return hub ? hub->FindMeasurementByEuid(euid) : nullptr; }, stale);
    const QMap<QUuid, Korvel::IOutput*> outputs = Live(
        mMapper.GetOutputs(),
        [hub](const QUuid& euid) { return hub ? hub->FindOutputByEuid(euid) : nullptr; }, stale);
    if (stale > 0)
        qDebug().noquote() << QStringLiteral(
            "BlocklyXMLExportImportHelper : %1 objects gone since the scan are not "
            "described")
                                  .arg(stale);
    for (auto it = interfaces.cbegin(); it != interfaces.cend(); ++it) {
        QDomElement element = add(QStringLiteral("Interface"));
        element.setAttribute(QStringLiteral("EUID"), Id(it.key()));
        element.setAttribute(QStringLiteral("Type"), it.value()->GetType());
        element.setAttribute(QStringLiteral("SubType"), it.value()->GetSubType());
    }
    for (auto it = accessories.cbegin(); it != accessories.cend(); ++it) {
        QDomElement element = add(QStringLiteral("HWAccessory"));
        element.setAttribute(QStringLiteral("EUID"), Id(it.key()));
        element.setAttribute(QStringLiteral("Type"), it.value()->GetType());
        element.setAttribute(QStringLiteral("SubType"), it.value()->GetSubType());
        element.setAttribute(QStringLiteral("AccessoryDeviceType"), it.value()->GetAccessoryType());
    }
    bool placeholderWritten = false;
    for (auto it = sensors.cbegin(); it != sensors.cend(); ++it) {
        Korvel::ISensor* sensor = it.value();
        Korvel::IInterface* iface = sensor->GetInterface();
        // Having no interface is not enough: the hub must also list the sensor as unconnected. A
        // sensor that has no interface and is not in that list gets no IEUID at all, while a loose
        // one points to the null interface.
        const bool loose = !iface && unconnected.contains(sensor);
        // A loose sensor names the null interface, which the descriptor lists once before it.
        if (loose && !placeholderWritten) {
            QDomElement element = add(QStringLiteral("Interface"));
            element.setAttribute(QStringLiteral("EUID"), Id(QUuid()));
            element.setAttribute(QStringLiteral("Type"), 0);
            element.setAttribute(QStringLiteral("SubType"), 0);
            placeholderWritten = true;
        }
        QDomElement element = add(QStringLiteral("Sensor"));
        element.setAttribute(QStringLiteral("EUID"), Id(it.key()));
        element.setAttribute(QStringLiteral("ID"), sensor->GetSensorID());
        if (iface)
            element.setAttribute(QStringLiteral("IEUID"), Id(iface->GetEUID()));
        else if (loose)
            element.setAttribute(QStringLiteral("IEUID"), Id(QUuid()));
        const QVector<Korvel::IInterfaceChannel*> channels
            = hub ? hub->GetSensorChannels(sensor) : QVector<Korvel::IInterfaceChannel*>();
        // A sensor on several channels is described by the first in the list alone: channels 2 and
        // 3 give Channel 2.
        if (!channels.isEmpty() && channels.first())
            element.setAttribute(QStringLiteral("Channel"), channels.first()->GetChannelNumber());
    }
    for (auto it = measurements.cbegin(); it != measurements.cend(); ++it) {
        QDomElement element = add(QStringLiteral("Measurement"));
        element.setAttribute(QStringLiteral("EUID"), Id(it.key()));
        element.setAttribute(QStringLiteral("ID"), it.value()->GetID());
        if (Korvel::ISensor* sensor = it.value()->GetSensor())
            element.setAttribute(QStringLiteral("SEUID"), Id(sensor->GetEUID()));
    }
    for (auto it = outputs.cbegin(); it != outputs.cend(); ++it) {
        QDomElement element = add(QStringLiteral("Output"));
        element.setAttribute(QStringLiteral("EUID"), Id(it.key()));
        element.setAttribute(QStringLiteral("ID"), it.value()->GetOutputID());
        Korvel::IInterface* iface = it.value()->GetInterface();
        Korvel::IInterfaceChannel* channel = hub ? hub->FindChannelOfOutput(it.value()) : nullptr;
        // Interface and channel go in as a pair; when either is unknown the output is written with
        // just its EUID and ID.
        if (iface && channel) {
            element.setAttribute(QStringLiteral("IEUID"), Id(iface->GetEUID()));
            element.setAttribute(QStringLiteral("Channel"), channel->GetChannelNumber());
        }
    }
    for (const QUuid& euid : mInvalidMeasurementIds)
        add(QStringLiteral("InvalidMeas")).setAttribute(QStringLiteral("EUID"), Id(euid));
    return document.toByteArray(DescriptorIndent);
}

// The table must have gone through Live, as its pointers are followed here without a null check.
// An empty table still gives the root element, which ReadCodeOutputs skips because it has no
// CodeOutput child.
QByteArray BlocklyXMLExportImportHelper::CodeOutputs(
    const char* root, const QMap<QUuid, ZData::IDataSource*>& table)
{
    QDomDocument document;
    QDomElement top = document.createElement(QLatin1String(root));
    document.appendChild(top);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        QDomElement output = document.createElement(QStringLiteral("CodeOutput"));
        output.setAttribute(QStringLiteral("EUID"), Id(it.key()));
        top.appendChild(output);
        QDomElement source = document.createElement(QStringLiteral("DataSource"));
        // ReadCodeOutputs takes a set back only if this number is CodeMeasurementType (1013).
        source.setAttribute(QStringLiteral("DataMeasSourceType"), it.value()->GetSourceType());
        source.setAttribute(QStringLiteral("MeasurementIsVirtual"), XmlFalseText);
        output.appendChild(source);
        // A data source that is no ZDataSource is saved with just the two attributes above.
        if (auto* own = dynamic_cast<ZDataSource*>(it.value()))
            own->SaveSourceSettings(source);
    }
    return document.toByteArray(DescriptorIndent);
}

// Joins the parts as bytes instead of building one DOM document, so the block text reaches the
// file exactly as passed in. It must be a plain element: XML allows a declaration only at the very
// start of a document, and one inside the root would make the whole file unparsable on import.
bool BlocklyXMLExportImportHelper::ExportToFile(const QString& path, const QString& blockXml)
{
    QByteArray bytes = QStringLiteral("<%1 version=\"%2\">")
                           .arg(QLatin1String(FileElement), QLatin1String(FileVersion))
                           .toUtf8();
    bytes += blockXml.toUtf8();
    if (mMapper.HasAnyMapping() || mHasInvalidMeasurements)
        bytes += HardwareDescriptor();
    ZDataRepository* repository = ZDataRepository::Instance();
    const auto source
        = [repository](const QUuid& euid) { return repository ? repository->GetDataSource(euid) : nullptr; };
    int stale = 0;
    // The test looks at the unfiltered table: when all its sets have gone, an empty list element
    // is still written.
    if (!mTextCodeOutputs.isEmpty())
        bytes += CodeOutputs("text-code-outputs", Live(mTextCodeOutputs, source, stale));
    if (!mNumericCodeOutputs.isEmpty())
        bytes += CodeOutputs("numeric-code-outputs", Live(mNumericCodeOutputs, source, stale));
    if (stale > 0)
        qDebug().noquote() << QStringLiteral(
            "BlocklyXMLExportImportHelper : %1 data sets gone since the scan are not "
            "written")
                                  .arg(stale);
    bytes += QStringLiteral("</%1>").arg(QLatin1String(FileElement)).toUtf8();
    // Written aside and put in place whole: a failure leaves a file that was there untouched.
    QSaveFile file(path);
    // The order of the tests matters: commit runs only after a complete write, so a short write
    // ends here and QSaveFile drops its temporary file when it goes out of scope.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning().noquote() << QStringLiteral(
            "BlocklyXMLExportImportHelper::ExportToFile : %1 not written: %2")
                                    .arg(path, file.errorString());
        return false;
    }
    return true;
}

// The scan adds to the tables, so what an earlier scan found is exported too unless Reset ran in
// between.
bool BlocklyXMLExportImportHelper::ExportProgram(const QString& path, const QString& blockXml)
{
    CollectReferencedHardware(blockXml);
    return ExportToFile(path, blockXml);
}

// Status starts at 1 and drops to 0 once the root element is recognised, so the early returns
// before that need not set it. The version text is filled whenever the attribute exists, even when
// the answer is false; a file without the attribute counts as not newer.
bool BlocklyXMLExportImportHelper::IsFileVersionNewer(const QString& path, int& status, QString& version)
{
    status = 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document;
    // The whole file is parsed for the sake of one attribute, so a truncated file is reported with
    // status 1 and not judged by its version.
    if (!document.setContent(QString::fromUtf8(file.readAll())))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String(FileElement))
        return false;
    status = 0;
    const QString attribute = QStringLiteral("version");
    if (!root.hasAttribute(attribute))
        return false;
    version = root.attribute(attribute);
    return CompareVersions(version, QLatin1String(FileVersion)) > 0;
}

// Parts compare as numbers, not as text: "1.10" against "1.9" finds 1 equal to 1, then 10 above 9,
// and gives 1. The first differing part decides, whatever follows it.
int BlocklyXMLExportImportHelper::CompareVersions(const QString& first, const QString& second)
{
    const QStringList a = first.split(QLatin1Char('.'));
    const QStringList b = second.split(QLatin1Char('.'));
    const int common = std::min(a.size(), b.size());
    for (int i = 0; i < common; ++i) {
        // A part that is no number reads as 0.
        const int left = a.at(i).toInt();
        const int right = b.at(i).toInt();
        if (left != right)
            return left > right ? 1 : -1;
    }
    if (a.size() == b.size())
        return 0;
    // The common parts were all equal, so the longer text wins even if it just adds zeros: "1.1.0"
    // against "1.1" gives 1.
    return a.size() > b.size() ? 1 : -1;
}
