// A received block of rows: byte 0 the kind, bytes 1-4 the start row and 5-8 the row count (signed,
// little-endian), the rest the text. It is written, through a multi-transport, into a data set of
// doubles whose independent values are regularly spaced and into one whose are not, each holding a few
// rows, and both are read whole afterwards. Each input starts from an emptied repository.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZMultiMeasurementDataTransport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IMeasurementDataTransport.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "fuzz/StagedDocumentInput.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
int32_t ReadInt(const uint8_t* bytes)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return int32_t(value);
}

ZDataSet* MakeRows(TestDataMeasurement& sensor, int32_t run, double interval)
{
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    sensor.CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, interval, interval > 0);
    QUuid made;
    sensor.CreateDataSet(made, 1, run, QUuid::createUuid(), QString(), ZDataSet::IndVarTime, false,
        independent, dependent, 0.0);
    ZDataSet* dataSet = sensor.LookupDataSet(made);
    if (!dataSet)
        return nullptr;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    for (int i = 0; i < 4; ++i) {
        xs << ZDataValue::MakeSet(i * (interval > 0 ? interval : 0.3) + (interval > 0 ? 0.0 : 0.01 * i * i));
        ys << ZDataValue::MakeSet(i);
    }
    dataSet->AppendValues(xs, ys, ZDataSet::EditPolicy::Forced);
    return dataSet;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    const StagedInputScope staged;
    ZDataRepository::CreateInstance();
    ZDataRepository* repository = ZDataRepository::Instance();
    repository->Reset();
    auto* sensor = new TestDataMeasurement(1000);
    repository->AddDataSource(sensor);
    ZDataSet* targets[] = { MakeRows(*sensor, 1, 0.5), MakeRows(*sensor, 2, 0.0) };

    const int32_t kind = data[0];
    const int32_t start = ReadInt(data + 1);
    const int32_t count = ReadInt(data + 5);
    // The received text ends at the input's end.
    const QByteArray text(reinterpret_cast<const char*>(data + 9), int(size - 9));
    std::unique_ptr<ZData::IMultiMeasurementDataTransport> received(repository->CreateEmptyDataTransport());
    for (ZDataSet* target : targets) {
        if (target)
            received->AddTransport(
                sensor->GetEUID(), target->GetID(), start, count, kind, text.constData(), 0.0);
    }
    for (int32_t i = 0; i < received->GetTransportCount(); ++i)
        received->GetTransport(i)->WriteToDataSet();
    for (ZDataSet* target : targets) {
        if (!target)
            continue;
        QVector<ZDataValue> values;
        uint32_t rows = target->GetCount();
        target->GetValues(0, rows, values);
    }
    repository->Reset();
    return 0;
}
