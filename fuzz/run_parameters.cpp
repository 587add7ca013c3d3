// The run and trial parameters of an experiment: the bytes are the "RunParameters" element, read through
// the bounded document reader into a fresh manager, then read back in every form, saved, loaded again
// from the save and thinned out by deleting each user parameter.
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace {
// Every id names a connected sensor, so that the rates' text is built for each entry.
class EverySensorConnected : public ZData::IConnectedSensors
{
public:
    QVector<Sensor> GetSensors() override { return {}; }
    bool FindSensor(const QUuid& id, Sensor& sensor) override
    {
        sensor = { id, id.toString(), 0.0, false };
        return true;
    }
    bool AcceptsFilter(const Sensor&, int32_t, int32_t) override { return true; }
    bool GetLoggingStartMs(Korvel::ISensor&, qint64&) override { return false; }
};

void ReadEveryValue(ZDataParameterManager& manager)
{
    QList<QUuid> ids;
    manager.GetParameterIds(4095, ids);
    ids << BuiltInParameterIds[RunTrialParameter];
    for (uint32_t run : manager.GetRunNumbers()) {
        for (const QUuid& id : qAsConst(ids)) {
            QVariant text;
            manager.GetValue(id, run, text);
            QVariant stored(QStringLiteral("NoFormat"));
            manager.GetValue(id, run, stored);
        }
        uint32_t previous = 0;
        manager.GetPreviousRunInTrial(run, manager.GetTrialRowId(manager.GetTrialOfRun(run)), previous);
    }
    for (uint32_t trial : manager.GetTrialNumbers()) {
        manager.GetRunsOfTrial(trial);
        for (const QUuid& id : qAsConst(ids)) {
            QVariant value;
            manager.GetTrialParameterValue(value, trial, id);
        }
    }
    for (const QUuid& id : qAsConst(ids)) {
        int32_t number = 0;
        manager.FindNonNumericValue(id, number);
        manager.GetMaxDecimalPlaces(id);
    }
}

QByteArray SavedBytes(ZDataParameterManager& manager)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("RunParameters"));
    document.appendChild(root);
    manager.Save(root);
    return document.toByteArray();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static EverySensorConnected sensors;
    static const bool registered = (ZData::IConnectedSensors::Register(&sensors), true);
    Q_UNUSED(registered);

    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ZDataParameterManager manager;
    manager.Reset();
    if (!manager.LoadRunParameters(bytes))
        return 0;
    ReadEveryValue(manager);

    ZDataParameterManager reloaded;
    reloaded.Reset();
    reloaded.LoadRunParameters(SavedBytes(manager));
    ReadEveryValue(reloaded);

    QList<QUuid> ids;
    manager.GetParameterIds(4095, ids);
    for (const QUuid& id : qAsConst(ids)) {
        manager.DeleteParameter(id, true);
        manager.UndeleteParameter(id);
        manager.DeleteParameter(id, false);
    }
    for (uint32_t run : manager.GetRunNumbers())
        manager.DeleteRunRow(manager.GetRunRowId(run), true);
    return 0;
}
