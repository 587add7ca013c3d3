// User-entered data and the data transports against the plain work they stand on:
// - UserDataRescan: the edit that shrinks the largest decimals of a 100,000-row automatic column (a
//   rescan of every row), against one ParseNumberText pass over the same texts;
// - UserDataOpen: loading 100,000 rows saved under "," (every row converted), against the same rows
//   saved under ".";
// - TransportRoundTrip: a million rows exported as a multi-transport and written back into a data
//   set, against QByteArray::toBase64 and fromBase64 of the same bytes.
#include "tests/support/data/KeepValueFiles.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZMultiMeasurementDataTransport.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IMeasurementDataTransport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <benchmark/benchmark.h>

#include <QDomDocument>

#include <memory>

namespace {
constexpr int Rows = 100000;
constexpr int TransportRows = 1000000;

void Prepare()
{
    static const bool ready = [] {
        BenchApplication();
        TemporaryStaging();
        ZLocaleSettings::SetDecimalPoint(QStringLiteral("."));
        ZNumberFormatter::RefreshLocaleTexts();
        ZDataRepository::CreateInstance();
        return true;
    }();
    (void)ready;
}

QVector<ZTextValue> Texts(const QString& separator)
{
    QVector<ZTextValue> texts;
    texts.reserve(Rows);
    for (int row = 0; row < Rows; ++row)
        texts << ZTextValue(QString::number(row) + separator + QString::number(row % 10));
    return texts;
}

void UserDataRescan(benchmark::State& state)
{
    Prepare();
    ZUserEnteredDataMeasurement measurement(QUuid::createUuid(), -1, 2, false, true);
    measurement.SetUserDataType(ZUserEnteredDataMeasurement::AutomaticType);
    QUuid id;
    measurement.CreateDataSet(id, QString());
    ZDataSet* dataSet = measurement.GetDataSet(id);
    dataSet->AppendTextValues(Texts(QStringLiteral(".")), ZDataSet::EditPolicy::Forced);
    const ZDataValue x = ZDataValue::MakeSet(Rows / 2);
    for (auto _ : state) {
        state.PauseTiming();
        dataSet->SetVariantAt(Rows / 2, x, QStringLiteral("1.125"), ZDataSet::EditPolicy::Forced);
        state.ResumeTiming();
        // Fewer decimals than shown: every row is read again.
        dataSet->SetVariantAt(Rows / 2, x, QStringLiteral("1.5"), ZDataSet::EditPolicy::Forced);
    }
    if (measurement.GetNumberFormatter().GetFixedDecimals() != 1)
        state.SkipWithError("the decimals did not shrink");
}
BENCHMARK(UserDataRescan)->Unit(benchmark::kMillisecond);

void UserDataRescan_Baseline(benchmark::State& state)
{
    Prepare();
    QStringList texts;
    for (const ZTextValue& text : Texts(QStringLiteral(".")))
        texts << text.GetText();
    for (auto _ : state) {
        int decimals = 0;
        for (const QString& text : qAsConst(texts)) {
            bool error = false;
            int places = 0;
            ZNumberFormatter::ParseNumberText(text, &error, &places);
            decimals = std::max(decimals, places);
        }
        benchmark::DoNotOptimize(decimals);
    }
}
BENCHMARK(UserDataRescan_Baseline)->Unit(benchmark::kMillisecond);

// A saved user-entered measurement of numbers whose rows use that separator.
QDomElement SavedRows(QDomDocument& document, const QString& separator)
{
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(element);
    ZUserEnteredDataMeasurement saved(QUuid::createUuid(), -1, 2, false, true);
    QUuid id;
    saved.CreateDataSet(id, QString());
    ZDataSet* dataSet = saved.GetDataSet(id);
    dataSet->AppendTextValues(Texts(separator), ZDataSet::EditPolicy::Forced);
    saved.SaveSourceSettings(element);
    element.setAttribute(QStringLiteral("UserDataEvaluatedType"), 1);
    element.setAttribute(QStringLiteral("UEDDecimalSeparator"), separator);
    KeepValueFiles(*dataSet);
    return element;
}

void Open(benchmark::State& state, const QString& separator)
{
    Prepare();
    for (auto _ : state) {
        state.PauseTiming();
        QDomDocument document;
        QDomElement element = SavedRows(document, separator);
        state.ResumeTiming();
        {
            ZUserEnteredDataMeasurement loaded;
            loaded.LoadSourceSettings(element);
            benchmark::DoNotOptimize(loaded.GetNumberFormatter().GetFixedDecimals());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void UserDataOpen(benchmark::State& state)
{
    Open(state, QStringLiteral(","));
}
BENCHMARK(UserDataOpen)->Unit(benchmark::kMillisecond);

void UserDataOpen_Baseline(benchmark::State& state)
{
    Open(state, QStringLiteral("."));
}
BENCHMARK(UserDataOpen_Baseline)->Unit(benchmark::kMillisecond);

struct TransportFixture
{
    TestDataMeasurement* mSensor = nullptr;
    ZDataSet* mSource = nullptr;
    ZDataSet* mTarget = nullptr;
};

ZDataSet* AddRun(TestDataMeasurement& sensor, int32_t run, int rows)
{
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    sensor.CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, 0.0, false);
    QUuid made;
    sensor.CreateDataSet(made, 1, run, QUuid::createUuid(), QString(), ZDataSet::IndVarTime, false,
        independent, dependent, 0.0);
    ZDataSet* dataSet = sensor.LookupDataSet(made);
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    xs.reserve(rows);
    ys.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        xs << ZDataValue::MakeSet(0.001 * i + 1e-9 * i * i);
        ys << ZDataValue::MakeSet(i * 0.5);
    }
    if (rows > 0)
        dataSet->AppendValues(xs, ys, ZDataSet::EditPolicy::Forced);
    return dataSet;
}

const TransportFixture& Transported()
{
    static const TransportFixture rows = [] {
        Prepare();
        TransportFixture made;
        made.mSensor = new TestDataMeasurement(1000);
        ZDataRepository::Instance()->AddDataSource(made.mSensor);
        made.mSource = AddRun(*made.mSensor, 1, TransportRows);
        made.mTarget = AddRun(*made.mSensor, 2, 0);
        return made;
    }();
    return rows;
}

void TransportRoundTrip(benchmark::State& state)
{
    const TransportFixture& rows = Transported();
    for (auto _ : state) {
        // Received rows go into a data set that does not hold them yet.
        state.PauseTiming();
        rows.mTarget->Clear();
        state.ResumeTiming();
        ZMultiMeasurementDataTransport sent(true);
        sent.AddFromDataSet(rows.mSensor->GetEUID(), *rows.mSource, 0, 0);
        ZData::IMeasurementDataTransport* block = sent.GetTransport(0);
        ZMultiMeasurementDataTransport received(false);
        received.AddTransport(rows.mSensor->GetEUID(), rows.mTarget->GetID(), 0, block->GetCount(),
            block->GetKind(), block->GetExportedText(), block->GetFirstIndependentValue());
        if (received.GetTransport(0)->WriteToDataSet() != 0)
            state.SkipWithError("the block was refused");
    }
}
BENCHMARK(TransportRoundTrip)->Unit(benchmark::kMillisecond);

void TransportRoundTrip_Baseline(benchmark::State& state)
{
    // Both sides' stored records, as the block carries them.
    const QByteArray bytes(TransportRows * ZDataValue::StoredSize * 2, '\x2a');
    for (auto _ : state) {
        const QByteArray text = bytes.toBase64(QByteArray::OmitTrailingEquals);
        const QByteArray back = QByteArray::fromBase64(text);
        benchmark::DoNotOptimize(back.size());
    }
}
BENCHMARK(TransportRoundTrip_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
