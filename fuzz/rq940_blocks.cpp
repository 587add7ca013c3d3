// Arbitrary block streams through the universal interface's block decoder: the first byte picks the
// model and which of its analog inputs and digital channels hold sensors, the rest is the stream, fed in
// two cuts. The decoder reads only what it is given and ends the run on what it refuses.
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QHash>
#include <QPair>

#include <cstddef>
#include <cstdint>

namespace {

bool LoadCatalog()
{
    SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
    return ZDatasheetCatalog::Instance().Load();
}

// The datasheet of a sensor on a channel of that kind, read from the catalog and adapted to the channel
// once: only the sensor built from it is the input's own. Null when the catalog lacks the sensor.
QDomElement Datasheet(int channelKind, int sensorId)
{
    static QHash<QPair<int, int>, QDomDocument> datasheets;
    const QPair<int, int> key(channelKind, sensorId);
    auto it = datasheets.constFind(key);
    if (it == datasheets.constEnd()) {
        QDomDocument document;
        QDomElement datasheet = document.createElement(QStringLiteral("Sensor"));
        document.appendChild(datasheet);
        if (ZDatasheetCatalog::Instance().GetSensorElement(sensorId, datasheet))
            OrvikInterface::AdaptDatasheet(channelKind, sensorId, datasheet);
        else
            document = QDomDocument();
        it = datasheets.insert(key, document);
    }
    return it->documentElement();
}

// Without a hardware manager the sensor is built and bound here; the interface deletes it.
void Place(RQ940Interface& universal, int index, int sensorId)
{
    const QVector<OrvikInterfaceChannel*>& channels = universal.GetOrvikChannels();
    if (index >= channels.size())
        return;
    OrvikInterfaceChannel* channel = channels[index];
    const QDomElement datasheet = Datasheet(channel->GetKind(), sensorId);
    if (datasheet.isNull())
        return;
    auto* sensor = new OrvikSensor;
    sensor->BuildFromDatasheet(datasheet);
    sensor->AttachToInterface(&universal);
    channel->SetSensor(sensor);
    sensor->SetChannels({ channel });
    sensor->SetSamplePeriods(0.001);
    sensor->ResetForSampling();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool loaded = LoadCatalog();
    if (!loaded || size < 1)
        return 0;

    const uint8_t choice = data[0];
    RQ940Interface universal((choice & 1) ? RQ940Interface::RQ940Type : RQ940Interface::RQ620Type);
    const RQ940Interface::ChannelMap& map = universal.Map();
    for (int bit = 0; bit < 4; ++bit) {
        if (choice & (2 << bit))
            Place(universal, map.firstAnalog + bit, 3006);
    }
    if (choice & 0x20)
        Place(universal, map.lastAnalog, 3006);
    if (choice & 0x40)
        Place(universal, map.firstDigital, 1131);
    if (choice & 0x80)
        Place(universal, map.firstDigital + 1, 1130);
    universal.UpdateScanList(0, 0);

    const int length = static_cast<int>(size - 1);
    const int cut = length / 2;
    universal.DecodeStream(data + 1, cut);
    universal.DecodeStream(data + 1 + cut, length - cut);
    return 0;
}
