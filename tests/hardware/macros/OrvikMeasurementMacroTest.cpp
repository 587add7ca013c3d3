// The macro kinds chosen by datasheet "Type", their raw decoding, the chain every value passes, and
// the measurement list that orders and runs them.
#include "tests/hardware/measurements/MeasurementFixtures.h"
#include "tests/support/LogCapture.h"

#include "hardware/macros/OrvikLinearConversion.h"
#include "hardware/macros/OrvikMacroConstant.h"
#include "hardware/macros/OrvikMacroLinearConv.h"
#include "hardware/macros/OrvikMacroNone.h"

namespace {

using Attributes = QVector<QPair<QString, QString>>;

std::unique_ptr<OrvikMeasurementMacro> MakeMacro(const Attributes& attributes)
{
    return std::unique_ptr<OrvikMeasurementMacro>(
        OrvikMeasurementMacro::Create(MeasurementElement(attributes), nullptr));
}

// Runs one macro alone over one row and answers its value.
double Decode(OrvikMeasurementMacro& macro, const QByteArray& row)
{
    OrvikMeasurementMacro::Block& block = OrvikMeasurementMacro::CurrentBlock();
    block.mCursor = Bytes(row);
    block.mTime = 0.0;
    macro.Compute();
    EXPECT_EQ(block.mCursor - Bytes(row), macro.GetDataSize()) << "a raw kind reads exactly its size";
    return macro.GetValue();
}

struct RawCase
{
    const char* mType;
    const char* mDataSize;
    const char* mTwosComp;
    const char* mHex;
    int32_t mConsumed;
    int32_t mInputClass;
    double mValue;
};

} // namespace

TEST(OrvikMeasurementMacroTest, RawKindsDecodeTheirBytesLittleEndian)
{
    const RawCase cases[] = {
        { "Direct", "", "", "00000100", 4, 0, 1.0 },
        { "Direct", "", "", "0000ffff", 4, 0, -1.0 },
        { "RawAnalog", "1", "", "ff", 1, 1, 4.98046875 },
        { "RawAnalog", "2", "", "0080", 2, 1, 10.0 },
        { "RawAnalog", "4", "", "00000040", 4, 1, 10.0 },
        { "RawDigital", "0", "", "", 0, 2, 0.0 },
        { "RawDigital", "1", "", "fe", 1, 2, 254.0 },
        { "RawDigital", "2", "", "0080", 2, 2, 32768.0 },
        { "RawDigital", "2", "1", "0080", 2, 2, -32768.0 },
        { "RawDigital", "4", "", "feffffff", 4, 2, -2.0 },
        { "RawDigital", "5", "", "0000c03f", 4, 2, 1.5 },
        { "RawDigital", "8", "", "000000000000f8bf", 8, 2, -1.5 },
    };
    for (const RawCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.mType, c.mDataSize, c.mHex).toStdString());
        auto macro
            = MakeMacro({ { "Type", c.mType }, { "DataSize", c.mDataSize }, { "TwosComp", c.mTwosComp } });
        EXPECT_EQ(macro->GetDataSize(), c.mConsumed);
        EXPECT_EQ(macro->GetInputClass(), c.mInputClass);
        EXPECT_DOUBLE_EQ(Decode(*macro, QByteArray::fromHex(c.mHex)), c.mValue);
        EXPECT_TRUE(macro->HasValue());
    }
}

TEST(OrvikMeasurementMacroTest, EntriesNoKindReadsYieldMacrosThatProduceNothing)
{
    struct Case
    {
        Attributes mAttributes;
        int32_t mDataSize;
        int32_t mInputClass;
        const char* mLog;
    };
    const Case cases[] = {
        { { { "Type", "Sideways" } }, 0, 4, "Unrecognized measurement type 'Sideways'" },
        { { { "Type", "RawAnalog" }, { "DataSize", "3" } }, 3, 1, "" },
        { { { "Type", "RawDigital" }, { "DataSize", "16" } }, 16, 2, "" },
        { { { "Type", "RawDigital" }, { "DataSize", "-7" } }, 0, 2, "out of range" },
        { { { "Type", "RawDigital" }, { "DataSize", "2000000000" } }, 4096, 2, "out of range" },
        { { { "Type", "Direct" }, { "Equation", "[1]*" } }, 0, -1, "Failed to parse macro equation '[1]*'" },
        { { { "Type", "Direct" }, { "Equation", "[1]*2" } }, 0, -1, "" },
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto macro = MakeMacro(c.mAttributes);
        EXPECT_EQ(macro->GetDataSize(), c.mDataSize);
        EXPECT_EQ(macro->GetInputClass(), c.mInputClass);
        if (*c.mLog) {
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLog))) << c.mLog;
        }
        macro->SetBuffer(0, true);
        const QByteArray row(8192, '\x01');
        OrvikMeasurementMacro::CurrentBlock().mCursor = Bytes(row);
        macro->Step();
        EXPECT_FALSE(macro->HasValue());
        EXPECT_EQ(OrvikMeasurementMacro::CurrentBlock().mCursor - Bytes(row), c.mDataSize);
    }
}

TEST(OrvikMeasurementMacroTest, CommonAttributesReadLocaleFreeAndBadNumbersAsZero)
{
    LogCapture log;
    auto macro = MakeMacro({ { "Type", "LinearConv" }, { "Inputs", "3,,x,4" },
        { "Params", "1.5,abc,,2e3,1,2,3,4,5,6,7,8,9,10,11,12,13,14" }, { "Limits", "5" } });
    EXPECT_EQ(macro->GetInputIds(), (QVector<int32_t> { 3, 0, 4 }));
    EXPECT_EQ(macro->GetParam(0), 1.5);
    EXPECT_EQ(macro->GetParam(1), 0.0);
    EXPECT_EQ(macro->GetParam(2), 2000.0);
    EXPECT_EQ(macro->GetParam(15), 13.0) << "empty parts do not count";
    EXPECT_TRUE(log.Contains(QStringLiteral("Params beyond 16 ignored")));
    EXPECT_FALSE(macro->AreLimitsOn()) << "one limit is no limit";
    auto constant = MakeMacro({ { "Type", "Constant" }, { "Value", "2,5" } });
    EXPECT_NE(dynamic_cast<OrvikMacroConstant*>(constant.get()), nullptr);
    EXPECT_EQ(constant->GetValue(), 0.0) << "a decimal comma is not a number";
    EXPECT_TRUE(
        constant->ReloadConstant(MeasurementElement({ { "Type", "Constant" }, { "Value", "9.25" } })));
    EXPECT_EQ(constant->GetValue(), 9.25);
    EXPECT_FALSE(constant->ReloadConstant(MeasurementElement({ { "Type", "Direct" }, { "Value", "1" } })));
}

TEST(OrvikMeasurementMacroTest, EveryValuePassesSignConversionOffsetAveragingAndLimits)
{
    struct Case
    {
        const char* mName;
        bool mInvert;
        double mZeroOffset;
        bool mConversion;
        const char* mLimits;
        QVector<double> mInputs;
        QVector<double> mPushed;
    };
    const Case cases[] = {
        { "inverted with offset", true, 2.0, false, "", { 5 }, { -3 } },
        { "linear conversion first", false, 1.0, true, "", { 5 }, { 10 } },
        { "clamped high", false, 0.0, false, "0,100", { 120 }, { 100 } },
        { "clamped low", false, 0.0, false, "0,100", { -4 }, { 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        auto macro = MakeMacro({ { "Type", "Constant" }, { "Limits", c.mLimits } });
        macro->SetInverted(c.mInvert);
        macro->SetZeroOffset(c.mZeroOffset);
        if (c.mConversion) {
            auto conversion = std::make_unique<OrvikLinearConversion>();
            conversion->SetScaleOffset(2.0, 1.0);
            macro->SetLinearConversion(std::move(conversion));
        }
        for (double input : c.mInputs) {
            macro->SetValue(input);
            macro->Step();
            EXPECT_EQ(macro->GetValue(), c.mPushed.first());
            // The next step starts from the macro's own value again.
            macro->SetValue(input);
        }
    }
}

TEST(OrvikMeasurementMacroTest, AveragingWindowMeansTheLastSamplesAndSkipsTheFirst)
{
    LoadMeasurementTestCatalog();
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9001);
    OrvikMeasurement* raw = sensor->FindMeasurementById(1);
    raw->GetMacro()->SetBuffer(16, true);
    raw->SetAveragingCount(3);
    PublishedPairs published(raw);
    const QByteArray rows = DirectRows({ 3, 6, 9, 12 });
    sensor->DeliverRawSamples(Bytes(rows), rows.size(), false);
    EXPECT_EQ(published.mPairs, (QVector<double> { 0.5, 6, 1.0, 9 }));
    // A single reading neither averages nor records.
    sensor->DeliverRawSamples(Bytes(rows), 4, true);
    EXPECT_EQ(published.mPairs.size(), 4);
    EXPECT_EQ(raw->GetMacro()->GetValue(), 3.0);
}

TEST(OrvikMeasurementMacroTest, BuildMacrosOrdersInputsFirstAndRefusesCircles)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(
        QStringLiteral("<Sensor ID=\"9200\">"
                       "<Measurement ID=\"5\" Type=\"LinearConv\" Inputs=\"6\" Params=\"1,1\"/>"
                       "<Measurement ID=\"6\" Type=\"LinearConv\" Inputs=\"7\" Params=\"2,0\"/>"
                       "<Measurement ID=\"7\" Type=\"RawDigital\" DataSize=\"1\"/>"
                       "<Measurement ID=\"8\" Type=\"LinearConv\" Inputs=\"9\"/>"
                       "<Measurement ID=\"9\" Type=\"LinearConv\" Inputs=\"8\"/>"
                       "</Sensor>")));
    OrvikSensor sensor;
    sensor.BuildFromDatasheet(document.documentElement());
    QVector<int32_t> order;
    for (OrvikMeasurementMacro* macro : sensor.GetMeasurementList().GetMacros())
        order.append(macro->GetMeasurementId());
    EXPECT_EQ(order, (QVector<int32_t> { 7, 6, 5 })) << "the circle of 8 and 9 stays out";
    OrvikMeasurement* looped = sensor.FindMeasurementById(8);
    EXPECT_FALSE(looped->MacroIsPeriodic()) << "asking round a circle ends";
    double scale = 0.0;
    double offset = 0.0;
    EXPECT_EQ(sensor.FindMeasurementById(5)->GetMacro()->TraceLinearChain(scale, offset),
        sensor.FindMeasurementById(7));
    // value = (2 raw) + 1, so raw = 0.5 value - 0.5.
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_DOUBLE_EQ(offset, -0.5);
    EXPECT_EQ(looped->GetMacro()->TraceLinearChain(scale, offset), nullptr);
}

TEST(OrvikMeasurementMacroTest, UnresolvedInputsFailTheBuildButKeepTheMacros)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral("<Sensor ID=\"9201\">"
                                                   "<Measurement ID=\"1\" Type=\"Direct\"/>"
                                                   "<Measurement ID=\"2\" Type=\"LinearConv\" Inputs=\"42\"/>"
                                                   "</Sensor>")));
    OrvikSensor sensor;
    LogCapture log;
    sensor.BuildFromDatasheet(document.documentElement());
    EXPECT_TRUE(log.Contains(QStringLiteral("do not resolve")));
    EXPECT_EQ(sensor.GetMeasurementList().GetMacros().size(), 2);
    EXPECT_EQ(sensor.GetFrameSize(), 4);
    const QByteArray rows = DirectRows({ 1, 2 });
    EXPECT_TRUE(sensor.DeliverRawSamples(Bytes(rows), rows.size(), false));
    EXPECT_FALSE(sensor.FindMeasurementById(2)->GetMacro()->HasValue());
}

TEST(OrvikMeasurementMacroTest, RawRecordSizeIsTheSumAndEachEntryReadsItsOwnBytes)
{
    LoadMeasurementTestCatalog();
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9003);
    EXPECT_EQ(sensor->GetMeasurementList().RawRecordSize(), 12);
    const QByteArray row = DirectRows({ 1, 2, 3 });
    sensor->DeliverRawSamples(Bytes(row), row.size(), true);
    EXPECT_EQ(sensor->FindMeasurementById(1)->GetMacro()->GetValue(), 1.0);
    EXPECT_EQ(sensor->FindMeasurementById(2)->GetMacro()->GetValue(), 2.0);
    EXPECT_EQ(sensor->FindMeasurementById(3)->GetMacro()->GetValue(), 3.0);
    QVector<OrvikMeasurement*> off;
    sensor->GetMeasurementList().CollectUnavailable(0b101, off);
    EXPECT_EQ(
        off, (QVector<OrvikMeasurement*> { sensor->FindMeasurementById(1), sensor->FindMeasurementById(3) }));
}

TEST(OrvikMeasurementMacroTest, LinearConversionThroughTwoPoints)
{
    OrvikLinearConversion conversion;
    EXPECT_EQ(conversion.SetTwoPoint(1.0, 3.0, 10.0, 30.0), 2.0);
    EXPECT_EQ(conversion.mScale, 10.0);
    EXPECT_EQ(conversion.mOffset, 0.0);
    EXPECT_EQ(conversion.Apply(2.0), 20.0);
}
