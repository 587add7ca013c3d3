// A sensor's macros stepped through a whole block give exactly what they give row by row: every pair
// each measurement publishes and each macro's last (time, value, has-value), bit for bit, for every
// macro kind and the chain's options, with blocks cut at and around the parts the macros are handed;
// and the same for timing events.
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/macros/OrvikLinearConversion.h"
#include "hardware/macros/OrvikMacroSelect.h"
#include "hardware/macros/OrvikMeasurementList.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomDocument>
#include <QVector>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int Part = OrvikMeasurementMacro::BlockRows;
constexpr int StreamRows = 3 * Part + 37;

// The raw row: two doubles, then one field of each other raw kind, one of a size no kind reads.
const char RawEntries[] = R"xml(
<Measurement ID="1" Type="RawDigital" DataSize="8" Visible="1"/>
<Measurement ID="2" Type="RawDigital" DataSize="8" Visible="1"/>
<Measurement ID="3" Type="RawAnalog" DataSize="2" Visible="1"/>
<Measurement ID="4" Type="RawDigital" DataSize="3" Visible="1"/>
<Measurement ID="5" Type="RawDigital" DataSize="2" TwosComp="1" Visible="1"/>
<Measurement ID="6" Type="RawAnalog" DataSize="1" Visible="1"/>
<Measurement ID="7" Type="Direct" Visible="1"/>
<Measurement ID="8" Type="RawDigital" DataSize="4" Visible="1"/>
<Measurement ID="9" Type="RawAnalog" DataSize="4" Visible="1"/>
<Measurement ID="10" Type="RawDigital" DataSize="1" Visible="1"/>
<Measurement ID="11" Type="RawDigital" DataSize="2" Visible="1"/>
<Measurement ID="12" Type="RawAnalog" DataSize="4" Visible="1"/>
)xml";
constexpr int RowBytes = 8 + 8 + 2 + 3 + 2 + 1 + 4 + 4 + 4 + 1 + 2 + 4;

// Every other kind over those, and equations of both forms.
const char ComputedEntries[] = R"xml(
<Measurement ID="20" Type="LinearConv" Inputs="1" Params="2,1" Visible="1"/>
<Measurement ID="21" Type="LinearConv" Inputs="20" Params="0.5,-3" Limits="-2,2" Visible="1"/>
<Measurement ID="22" Type="Temperature" Inputs="2" Params="10000" Visible="1"/>
<Measurement ID="23" Type="CITemperature" Inputs="3" Params="0" Visible="1"/>
<Measurement ID="24" Type="Absorbance" Inputs="9" Visible="1"/>
<Measurement ID="25" Type="TwoInputCombo" Inputs="1,2" Params="1,2,3,1" Visible="1"/>
<Measurement ID="26" Type="TwoInputVector" Inputs="1,5" Visible="1"/>
<Measurement ID="27" Type="ThreeInputVector" Inputs="1,2,3" Visible="1"/>
<Measurement ID="28" Type="Period" Inputs="1" Params="10,10,1.005,1" Visible="1"/>
<Measurement ID="29" Type="Rate" Inputs="10" Params="0.1,1" Visible="1"/>
<Measurement ID="30" Type="RotaryPos" Inputs="10" Params="1,4" Visible="1"/>
<Measurement ID="31" Type="USoundPos" Inputs="11" Params="343" Visible="1"/>
<Measurement ID="32" Type="Derivative" Inputs="1" Visible="1"/>
<Measurement ID="33" Type="UserCal" Inputs="1" Params="0,0,1,2" Visible="1"/>
<Measurement ID="34" Type="Select" Inputs="1,2" Visible="1"/>
<Measurement ID="35" Type="Constant" Value="5" Visible="1"/>
<Measurement ID="36" Equation="([1]*2+1)/3" Visible="1"/>
<Measurement ID="37" Equation="smooth([1],11)" Visible="1"/>
<Measurement ID="38" Equation="[1]*[2]-[35]" Visible="1"/>
<Measurement ID="39" Equation="[1]+[39]*0.5" Visible="1"/>
<Measurement ID="40" Equation="sqrt([12])+[28]" Visible="1"/>
<Measurement ID="41" Equation="sum([34])" Visible="1"/>
<Measurement ID="42" Type="LinearConv" Inputs="36" Params="3,0" Visible="1"/>
<Measurement ID="43" Type="UserCal" Inputs="2" Params="0,0,1,2" UserCalType="Polynomial:1" Visible="1"/>
<Measurement ID="44" Type="LinearConv" Inputs="28" Params="2,1" Visible="1"/>
<Measurement ID="45" Equation="[28]*2-[1]" Visible="1"/>
)xml";

// Every pair a measurement publishes, as the bits of its doubles.
class PublishedBits : public ZEventHandlerHost
{
public:
    explicit PublishedBits(OrvikMeasurement* measurement)
    {
        measurement->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &PublishedBits::OnNewData));
    }
    void OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& arguments)
    {
        for (int32_t i = 0; i < arguments.mCount; ++i) {
            mBits.append(Bits(arguments.TimeAt(i)));
            mBits.append(Bits(arguments.ValueAt(i)));
        }
    }
    static quint64 Bits(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    QVector<quint64> mBits;
};

// A sensor of the entries, each macro's buffer of the capacity, the chain's options set on some of
// them, reset for a run; it records what its measurements publish.
class BlockSensor
{
public:
    BlockSensor(const QString& entries, int sensorId = 9300)
    {
        QDomDocument document;
        EXPECT_TRUE(document.setContent(QStringLiteral("<Sensor ID=\"%1\" DefaultRate=\"100Hz\">%2</Sensor>")
                                            .arg(sensorId)
                                            .arg(entries)));
        mSensor.BuildFromDatasheet(document.documentElement());
        for (OrvikMeasurement* measurement : mSensor.GetMeasurements(true)) {
            measurement->GetMacro()->SetBuffer(100, true);
            mPublished.emplace_back(std::make_unique<PublishedBits>(measurement));
        }
        if (OrvikMeasurementMacro* scaled = Macro(20)) {
            scaled->SetInverted(true);
            scaled->SetZeroOffset(0.25);
        }
        if (OrvikMeasurementMacro* temperature = Macro(22))
            temperature->SetAveragingCount(3);
        if (OrvikMeasurementMacro* vector = Macro(27)) {
            auto line = std::make_unique<OrvikLinearConversion>();
            line->SetScaleOffset(1.5, -0.5);
            vector->SetLinearConversion(std::move(line));
        }
        if (OrvikMeasurementMacro* equation = Macro(36))
            equation->SetZeroOffset(-0.0);
        if (auto* select = dynamic_cast<OrvikMacroSelect*>(Macro(34)))
            select->SelectInput(1);
        mSensor.ResetForSampling();
    }

    OrvikMeasurementMacro* Macro(int id) const
    {
        OrvikMeasurement* measurement = mSensor.FindMeasurementById(id);
        return measurement ? measurement->GetMacro() : nullptr;
    }
    void Deliver(const QByteArray& bytes)
    {
        mSensor.DeliverRawSamples(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size(), false);
    }
    // What each measurement published and where each macro stands, in measurement order.
    QVector<QVector<quint64>> Outcome() const
    {
        QVector<QVector<quint64>> outcome;
        const QVector<OrvikMeasurement*> measurements = mSensor.GetMeasurements(true);
        for (int i = 0; i < measurements.size(); ++i) {
            const OrvikMeasurementMacro* macro = measurements[i]->GetMacro();
            QVector<quint64> state = mPublished[size_t(i)]->mBits;
            state << PublishedBits::Bits(macro->GetTime()) << PublishedBits::Bits(macro->GetValue())
                  << quint64(macro->HasValue());
            outcome.append(state);
        }
        return outcome;
    }

    OrvikSensor mSensor;
    std::vector<std::unique_ptr<PublishedBits>> mPublished;
};

template <typename T> void Put(QByteArray& row, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    row.append(bytes, sizeof bytes);
}

// A recorded stream: a sine with noise, a ramp, counts that stop now and then, and a NaN and an
// infinity among the doubles.
QByteArray RecordedRows(int rows)
{
    QByteArray stream;
    for (int i = 0; i < rows; ++i) {
        double wave = std::sin(i * 0.3) * 3.0 + (i % 7) * 0.01;
        if (i == 101)
            wave = std::nan("");
        if (i == 333)
            wave = HUGE_VAL;
        Put<double>(stream, wave);
        Put<double>(stream, 100.0 + 9700.0 * i / rows);
        Put<quint16>(stream, quint16(i * 97));
        stream.append(3, char(i));
        Put<qint16>(stream, qint16(i * 131 - 30000));
        Put<quint8>(stream, quint8(i * 7));
        Put<qint32>(stream, qint32(i * 65536 / 3));
        Put<qint32>(stream, i % 50 < 10 ? 0 : i % 13);
        Put<qint32>(stream, qint32(int64_t(i) * 1000003 % 2000000000));
        Put<quint8>(stream, quint8(i % 40 < 5 ? 0 : 1 + i % 3));
        Put<quint16>(stream, quint16(500 + (i * 37) % 3000));
        Put<qint32>(stream, qint32(int64_t(i) * 5000000 % 2000000000));
    }
    return stream;
}

// Two macros of which one looks into the other's equation: a list that holds them steps every row
// through all its macros before the next, as every list did before blocks.
const char RowByRowPair[] = R"xml(
<Measurement ID="90" Equation="bloodpressure([1]*20+100)" Visible="1"/>
<Measurement ID="91" Equation="bppulse([90])" Visible="1"/>
)xml";

// The whole stream in one block and in pieces cut at, before and after the parts the macros are
// handed, each against the same pieces stepped row by row.
TEST(MacroBlockSteps, EveryKindGivesInABlockWhatItGivesRowByRow)
{
    const QString entries = QString::fromLatin1(RawEntries) + QString::fromLatin1(ComputedEntries);
    const QByteArray stream = RecordedRows(StreamRows);
    ASSERT_EQ(stream.size(), StreamRows * RowBytes);
    const QVector<QVector<int>> cuts = {
        { StreamRows },
        { Part, StreamRows - Part },
        { Part - 1, 1, Part, Part + 1, StreamRows - 3 * Part - 1 },
        { 1, 2 * Part - 1, 2, StreamRows - 2 * Part - 2 },
        QVector<int>(StreamRows, 1),
    };
    for (const QVector<int>& pieces : cuts) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(pieces.begin(), pieces.end())));
        BlockSensor inBlocks(entries);
        BlockSensor byRow(entries + QString::fromLatin1(RowByRowPair));
        ASSERT_FALSE(inBlocks.mSensor.GetMeasurementList().StepsRowByRow());
        ASSERT_TRUE(byRow.mSensor.GetMeasurementList().StepsRowByRow());
        int row = 0;
        for (int rows : pieces) {
            inBlocks.Deliver(stream.mid(row * RowBytes, rows * RowBytes));
            byRow.Deliver(stream.mid(row * RowBytes, rows * RowBytes));
            row += rows;
        }
        ASSERT_EQ(row, StreamRows);
        const QVector<QVector<quint64>> outcome = inBlocks.Outcome();
        const QVector<QVector<quint64>> expected = byRow.Outcome().mid(0, outcome.size());
        ASSERT_EQ(outcome.size(), 38);
        const QVector<OrvikMeasurement*> measurements = inBlocks.mSensor.GetMeasurements(true);
        for (int i = 0; i < outcome.size(); ++i)
            EXPECT_EQ(outcome[i], expected[i]) << "measurement " << measurements[i]->GetID();
        for (int id : { 1, 3, 20, 22, 28, 29, 30, 32, 36, 37, 41, 43, 44, 45 })
            EXPECT_GT(expected[measurements.indexOf(inBlocks.mSensor.FindMeasurementById(id))].size(), 40)
                << "measurement " << id << " publishes";
    }
}

// A sensor whose timer test and the macros over it take a block of timing events at once.
TEST(MacroBlockSteps, TimingEventsGiveInABlockWhatTheyGiveOneByOne)
{
    // A single test, and lists of up to eight tests and longer.
    const QStringList tests = { "B0U0", "B0B0K1", "B0U0S2", "B0U0A3", "B0I1", "C0", "Z0", "B0U0G1T2Y5", "B0",
        "B0U0B0U0B0U0B0U0", "B0U0B0U0B0U0B0U0B0U0" };
    // Edges, counts and one event of no kind this program knows, at rising times.
    QVector<OrvikTimerEvent> events;
    for (int i = 0; i < 2 * Part + 77; ++i) {
        OrvikTimerEvent event;
        event.mTime = 0.001 * i + (i % 5) * 1e-5;
        event.mKind = uint8_t(i % 11 == 10 ? 0
                : i % 9 == 8               ? OrvikTimerEvent::Count
                                           : 1 + (i / 2 + i / 7) % 2);
        event.mCount = i % 13;
        events.append(event);
    }
    for (const QString& test : tests) {
        SCOPED_TRACE(test.toStdString());
        const QString entries = QStringLiteral(
            "<Measurement ID=\"0\" TimerTest=\"%1\" Visible=\"1\"/>"
            "<Measurement ID=\"1\" Type=\"RawDigital\" DataSize=\"1\" Visible=\"1\"/>"
            "<Measurement ID=\"2\" Type=\"Constant\" Value=\"5\" Visible=\"1\"/>"
            "<Measurement ID=\"3\" Equation=\"[0]*2+[2]\" Visible=\"1\"/>"
            "<Measurement ID=\"4\" Type=\"LinearConv\" Inputs=\"0\" Params=\"2,1\" Visible=\"1\"/>"
            "<Measurement ID=\"5\" Equation=\"sum([0])\" Visible=\"1\"/>")
                                    .arg(test);
        BlockSensor oneByOne(entries, 9400);
        for (const OrvikTimerEvent& event : qAsConst(events))
            oneByOne.mSensor.ProcessDigitalEvent(event);
        BlockSensor inBlocks(entries, 9400);
        inBlocks.mSensor.ProcessDigitalEvents(events.constData(), Part + 3);
        inBlocks.mSensor.ProcessDigitalEvents(events.constData() + Part + 3, events.size() - Part - 3);
        EXPECT_EQ(inBlocks.Outcome(), oneByOne.Outcome());
    }
}

} // namespace
