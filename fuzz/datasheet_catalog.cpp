// Feeds arbitrary bytes to the datasheet catalog reader, the datasheet string reader and the binary
// datasheet parser, then asks the queries whose answers depend on what was read.
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QBuffer>
#include <QDomDocument>

#include <cstddef>
#include <cstdint>

// Loads the same bytes as a catalog and as a string table, each into objects made afresh for the
// input, and goes on to the queries whether or not the loads succeeded. The ids, unit codes and
// timers that the catalog reports become the arguments of the later queries on the catalog and on
// the info object built over it. Last, the bytes are parsed as a binary datasheet into an empty
// element, using the catalog already filled.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ZDatasheetCatalog catalog;
    ZHWResourceInfo info(catalog);
    QBuffer catalogInput;
    catalogInput.setData(bytes);
    catalog.LoadFrom(catalogInput);
    QBuffer stringInput;
    stringInput.setData(bytes);
    info.LoadStrings(stringInput);

    // Group numbers are tried blindly, so groups that the input never defined are queried as well.
    for (int group = 0; group < 32; ++group) {
        QList<QPair<QString, int>> entries;
        catalog.GetSensorGroupEntries(group, entries);
        for (const auto& entry : entries) {
            QDomElement element;
            catalog.GetSensorElement(entry.second, element);
            int metric = 0;
            int us = 0;
            catalog.GetMeasurementDefaultUnits(entry.second, 1, metric, us);
            info.GetIconPath(entry.second);
            info.GetSensorListName(entry.second);
        }
        QVector<QPair<QString, int>> interfaces;
        catalog.GetGroupInterfaces(group, interfaces);
        for (const auto& entry : interfaces) {
            ZInterfaceChannelImage image;
            info.GetInterfaceChannelImage(entry.second, image);
        }
        catalog.OutputGroupContains(group, group);
    }
    for (int code : catalog.GetUnitCodes()) {
        double factor = 0;
        double offset = 0;
        // The mask clears the low byte, so 0x0312 is converted to 0x0300, a code with the same
        // high byte.
        catalog.ConvertUnit(code, code & 0xFF00, factor, offset);
        info.GetUnitName(code);
        QVector<int> units;
        int defaultUnit = 0;
        // The high byte selects the group, 3 for 0x0312. The lookup can give null, and then an
        // empty name is passed.
        catalog.ParseUnitGroups(QString(),
            catalog.FindUnitGroup(code >> 8) ? catalog.FindUnitGroup(code >> 8)->mName : QString(), units,
            defaultUnit);
    }
    info.GetUnitTextMap();
    QList<int> timers;
    catalog.GetTimersForDevices({ 22128 }, timers);
    // Repeats a device in the request, with the list already used by the first call.
    catalog.GetTimersForDevices({ 22128, 22128 }, timers);
    for (int timer : timers) {
        QString name;
        QStringList names, constants;
        QList<bool> visible;
        QList<double> values;
        catalog.GetUKTimerDefinition(timer, 3, 7, name, names, visible, constants, values);
    }

    QDomDocument document;
    QDomElement sensor = document.createElement(QStringLiteral("Sensor"));
    document.appendChild(sensor);
    catalog.ParseBinaryDatasheet(QStringLiteral("fuzz"), bytes, sensor);
    return 0;
}
