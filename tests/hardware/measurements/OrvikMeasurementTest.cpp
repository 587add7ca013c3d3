// A hardware measurement built from its datasheet entry: texts, ranges, colours and flags as the
// entry states them, what NewData publishes, constants, and the keys it saves.
#include "tests/hardware/measurements/MeasurementFixtures.h"

#include "framework/core/platform/IModifierSource.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/macros/OrvikLinearConversion.h"

namespace {

using Attributes = QVector<QPair<QString, QString>>;

class ScriptedModifiers : public IModifierSource
{
public:
    bool IsShiftDown() const override { return mShift; }
    bool IsControlDown() const override { return mControl; }
    bool mShift = false;
    bool mControl = false;
};

class OrvikMeasurementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadMeasurementTestCatalog();
        mSensor = MakeTestSensor(9001);
    }

    // A measurement of the test sensor built from the entry.
    OrvikMeasurement& Build(const Attributes& attributes)
    {
        mBuilt.push_back(std::make_unique<OrvikMeasurement>());
        OrvikMeasurement& measurement = *mBuilt.back();
        measurement.SetSensor(mSensor.get());
        measurement.BuildFromDatasheet(MeasurementElement(attributes));
        measurement.GetMacro()->SetBuffer(0, true);
        return measurement;
    }

    std::unique_ptr<OrvikSensor> mSensor;
    std::vector<std::unique_ptr<OrvikMeasurement>> mBuilt;
};

// Counts the blocks a measurement publishes and the colour and digit events it raises.
class MeasurementEvents : public ZEventHandlerHost
{
public:
    explicit MeasurementEvents(OrvikMeasurement& measurement)
    {
        measurement.PreferredColorChangedEvent.AddHandler(
            ZTwoArgDelegate(this, &MeasurementEvents::OnColour));
        measurement.NumFmtDigitsCountChangedEvent.AddHandler(
            ZTwoArgDelegate(this, &MeasurementEvents::OnDigits));
    }
    void OnColour(Korvel::IMeasurement&, Korvel::MeasurementPreferredColorChangedEventArgs& args)
    {
        mColours.append({ args.mOldHasColor, args.mNewHasColor, args.mOldColor, args.mNewColor });
    }
    void OnDigits(Korvel::IMeasurement&, Korvel::MeasurementNumFmtDigitsCountChangedEventArgs& args)
    {
        mDigits.append(args.mDigitsCount);
    }

    QVector<std::array<int32_t, 4>> mColours;
    QVector<int32_t> mDigits;
};

// Whether the interface itself can watch a measurement for a start condition: never without a
// sensor on an interface, and on the wireless interface below 0.1 s a sample, where it has to at
// 0.01 s and below.
TEST(OrvikMeasurementTrigger, TheSensorsInterfaceAnswersWhetherItTriggersOnTheMeasurement)
{
    OrvikMeasurement loose;
    bool mustUse = true;
    EXPECT_FALSE(loose.SupportsHardwareTrigger(&mustUse));
    EXPECT_FALSE(mustUse);

    BLEInterface wireless(1031, 0);
    OrvikSensor sensor;
    OrvikMeasurement measurement;
    measurement.SetSensor(&sensor);
    EXPECT_FALSE(measurement.SupportsHardwareTrigger(nullptr));
    sensor.AttachToInterface(&wireless);
    const struct
    {
        double mPeriod;
        bool mSupported;
        bool mMustUse;
    } rows[] = { { 1.0, false, false }, { 0.1, false, false }, { 0.05, true, false }, { 0.01, true, true },
        { 0.001, true, true } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mPeriod);
        sensor.SetSamplePeriods(row.mPeriod);
        mustUse = !row.mMustUse;
        EXPECT_EQ(measurement.SupportsHardwareTrigger(&mustUse), row.mSupported);
        EXPECT_EQ(mustUse, row.mMustUse);
    }
    sensor.AttachToInterface(nullptr);
}

} // namespace

TEST_F(OrvikMeasurementTest, EntriesBuildTheirRangesTextsAndColours)
{
    OrvikMeasurement& bare = Build({ { "ID", "3" }, { "Type", "Constant" } });
    EXPECT_EQ(bare.GetMinimum(), 0.0);
    EXPECT_EQ(bare.GetMaximum(), 0.0);
    EXPECT_EQ(bare.GetAccuracy(), 0.0);
    EXPECT_EQ(bare.GetPrecision(), 2.0);
    EXPECT_FALSE(bare.HasPreferredColor());

    OrvikMeasurement& full = Build({ { "ID", "4" }, { "Type", "Constant" }, { "NameTag", "Probe %1" },
        { "SymbolTag", "P%1" }, { "Ordinal", "2" }, { "Values", "Low:1:High:10" },
        { "RangeSettingsDigitsCounts", "5|1:2:3" }, { "PreferredColor", "0xFF0000" }, { "Precision", "3" },
        { "ConstType", "Salinity" }, { "MeasType", "Voltage" }, { "UnitType", "V" }, { "Minimum", "-1.5" },
        { "Maximum", "1e1" }, { "TypicalMax", "4" } });
    EXPECT_EQ(full.GetName(), QStringLiteral("Probe 2"));
    EXPECT_EQ(full.GetShortName(), QStringLiteral("Probe 2"));
    EXPECT_EQ(full.GetSymbol(), QStringLiteral("P2"));
    QStringList names;
    QVector<double> values;
    bool custom = true;
    EXPECT_TRUE(full.GetRangeValues(names, values, custom));
    EXPECT_EQ(names, (QStringList { "Low", "High" }));
    EXPECT_EQ(values, (QVector<double> { 1, 10 }));
    EXPECT_FALSE(custom);
    EXPECT_EQ(full.GetPreferredColor(), 16711680);
    EXPECT_EQ(full.GetPrecision(), 3.0);
    EXPECT_EQ(full.GetConstType(), OrvikMeasurement::Salinity);
    EXPECT_EQ(full.GetMeasType(), 4);
    EXPECT_EQ(full.GetUnitType(), ZDatasheetCatalog::Instance().FindUnit(QStringLiteral("V")));
    EXPECT_EQ(full.GetDefaultUnit(), full.GetUnitType()) << "the unit group's default";
    EXPECT_EQ(full.GetTypicalMin(), -1.5);
    EXPECT_EQ(full.GetTypicalMax(), 4.0);
    EXPECT_EQ(full.GetIndUnitType(), ZDatasheetCatalog::Instance().FindUnit(QStringLiteral("s")));

    const struct
    {
        const char* mColour;
        bool mHas;
        int32_t mValue;
    } colours[] = { { "16711680", true, 16711680 }, { "0377", true, 255 }, { "red", true, -1 } };
    for (const auto& c : colours) {
        OrvikMeasurement& coloured = Build({ { "Type", "Constant" }, { "PreferredColor", c.mColour } });
        EXPECT_EQ(coloured.HasPreferredColor(), c.mHas) << c.mColour;
        EXPECT_EQ(coloured.GetPreferredColor(), c.mValue) << c.mColour;
    }
    OrvikMeasurement& partial = Build(
        { { "Type", "Constant" }, { "Values", "A:1:B" }, { "RangeSettingsDigitsCounts", "5|1:2|3" } });
    EXPECT_TRUE(partial.GetRangeValues(names, values, custom));
    EXPECT_EQ(names, (QStringList { "A", "B" }));
    EXPECT_EQ(values, QVector<double> { 1 });
    MeasurementEvents events(partial);
    partial.UpdateDigitsForRange(&full, 0);
    EXPECT_TRUE(events.mDigits.isEmpty()) << "three parts set no range measurement";
}

TEST_F(OrvikMeasurementTest, ARangeMeasurementGivesItsFollowersTheirDigits)
{
    OrvikMeasurement& range = Build({ { "ID", "5" }, { "Type", "Constant" }, { "IsRange", "1" },
        { "Values", "Low:1:High:10" }, { "Minimum", "0" }, { "Maximum", "100" } });
    OrvikMeasurement& follower = Build({ { "ID", "6" }, { "Type", "Constant" },
        { "RangeSettingsDigitsCounts", "5|1:2:3" }, { "OutputFormatMode", "4" } });
    MeasurementEvents events(follower);
    range.SetConstantValue(10.0);
    EXPECT_EQ(range.FindRangeIndex(), 1);
    follower.UpdateDigitsForRange(&range, range.FindRangeIndex());
    EXPECT_EQ(follower.GetPrecision(), 2.0);
    EXPECT_EQ(events.mDigits, QVector<int32_t> { 2 });
    follower.UpdateDigitsForRange(&range, 3);
    EXPECT_EQ(events.mDigits.size(), 1) << "an index past the counts changes nothing";
}

TEST_F(OrvikMeasurementTest, ConstantsAreClampedToTheirRangeOnlyWhenThereIsOne)
{
    OrvikMeasurement& open = Build({ { "Type", "Constant" } });
    open.SetConstantValue(1234.0);
    EXPECT_EQ(open.GetConstantValue(), 1234.0);
    OrvikMeasurement& bounded = Build({ { "Type", "Constant" }, { "Minimum", "-10" }, { "Maximum", "10" } });
    bounded.SetConstantValue(12.0);
    EXPECT_EQ(bounded.GetConstantValue(), 10.0);
    bounded.SetConstantValue(-11.0);
    EXPECT_EQ(bounded.GetConstantValue(), -10.0);
}

TEST_F(OrvikMeasurementTest, NewDataReportsLimitsOnceAndPublishesOnlyWhatIsOpen)
{
    OrvikMeasurement& limited
        = Build({ { "Type", "Constant" }, { "WarningLimitMin", "-1" }, { "WarningLimitMax", "5" } });
    PublishedPairs published(&limited);
    const double inside[] = { 0.0, 5.0, 1.0, std::nan("") };
    limited.NewData(inside, 2);
    EXPECT_FALSE(mSensor->IsErrorReported()) << "the limit itself and NaN are inside";
    EXPECT_EQ(published.mBlocks, QVector<int32_t> { 2 });
    const double outside[] = { 0.0, 5.5 };
    limited.NewData(outside, 1);
    EXPECT_TRUE(mSensor->IsErrorReported());
    EXPECT_EQ(published.mBlocks.size(), 2) << "the block is still published";
    limited.NewData(outside, 0);
    EXPECT_EQ(published.mBlocks.last(), 0) << "an empty block is published too";

    OrvikMeasurement& internal
        = Build({ { "Type", "Constant" }, { "Internal", "1" }, { "WarningLimitMax", "1" } });
    mSensor->ResetForSampling();
    PublishedPairs hidden(&internal);
    internal.NewData(outside, 1);
    EXPECT_TRUE(mSensor->IsErrorReported()) << "an internal measurement still reports";
    EXPECT_TRUE(hidden.mBlocks.isEmpty());
    EXPECT_FALSE(internal.HasReceivedData());

    for (auto close : { std::function<void()>([&] { limited.SetSuppressed(true); }),
             std::function<void()>([&] { limited.SetSuppressed(false), limited.SetActive(false); }),
             std::function<void()>([&] {
                 limited.SetActive(true);
                 OrvikMeasurement::SetDataSuppressed(true);
             }) }) {
        close();
        const int before = published.mBlocks.size();
        limited.NewData(inside, 1);
        EXPECT_EQ(published.mBlocks.size(), before);
    }
    OrvikMeasurement::SetDataSuppressed(false);
}

TEST_F(OrvikMeasurementTest, ColourSettersAlwaysAnnounce)
{
    OrvikMeasurement& measurement = Build({ { "Type", "Constant" } });
    MeasurementEvents events(measurement);
    measurement.SetHasPreferredColor(true);
    measurement.SetPreferredColor(0x00FF00);
    measurement.SetPreferredColor(0x00FF00);
    measurement.SetPreferredColor(false, 7);
    EXPECT_EQ(events.mColours,
        (QVector<std::array<int32_t, 4>> {
            { 0, 1, -1, -1 }, { 1, 1, -1, 0x00FF00 }, { 1, 1, 0x00FF00, 0x00FF00 }, { 1, 0, 0x00FF00, 7 } }));
}

TEST_F(OrvikMeasurementTest, ShiftAndControlShowInternalMeasurements)
{
    ScriptedModifiers keys;
    IModifierSource::Register(&keys);
    keys.mShift = true;
    EXPECT_TRUE(Build({ { "Type", "Constant" }, { "Internal", "1" } }).IsInternal()) << "Shift alone";
    keys.mControl = true;
    OrvikMeasurement& shown = Build({ { "Type", "Constant" }, { "Internal", "1" } });
    EXPECT_FALSE(shown.IsInternal());
    EXPECT_TRUE(shown.IsVisible());
    IModifierSource::Register(nullptr);
    EXPECT_TRUE(Build({ { "Type", "Constant" }, { "InternalUnit", "1" } }).IsInternal());
}

TEST_F(OrvikMeasurementTest, ZeroOffsetAndTheLinearConversionOfZeroableMeasurements)
{
    OrvikMeasurement& zeroable = Build({ { "Type", "Constant" }, { "OffsetZero", "1" } });
    ASSERT_NE(zeroable.GetMacro()->GetLinearConversion(), nullptr);
    EXPECT_FALSE(zeroable.SetZeroOffset(0.5)) << "answers false even when it stores";
    EXPECT_EQ(zeroable.GetZeroOffset(), 0.5);
    OrvikMeasurement& plain = Build({ { "Type", "Constant" } });
    plain.SetZeroOffset(0.5);
    EXPECT_EQ(plain.GetZeroOffset(), 0.0);
}

TEST_F(OrvikMeasurementTest, SavedKeysReadBack)
{
    struct Case
    {
        bool mInternal;
        bool mSuppressed;
        int mState;
    };
    for (const Case& c : { Case { true, true, 0 }, Case { false, false, 3 }, Case { false, true, 1 } }) {
        OrvikMeasurement& ise = Build({ { "ID", "7" }, { "Type", "Constant" }, { "IsISE", "1" },
            { "CanChangeSign", "1" }, { "Value", "2.5" } });
        ise.SetInternal(c.mInternal);
        ise.SetSuppressed(c.mSuppressed);
        ise.GetMacro()->SetInverted(true);
        ise.SetConstantValue(3.25);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Measurement"));
        ASSERT_TRUE(ise.Save(element));
        EXPECT_EQ(element.attribute(QStringLiteral("ConfiguredISEState")).toInt(), c.mState);
        EXPECT_EQ(element.attribute(QStringLiteral("ChangeSign")), QStringLiteral("TRUE"));
        EXPECT_EQ(element.attribute(QStringLiteral("ID")), QStringLiteral("7"));

        OrvikMeasurement& loaded
            = Build({ { "ID", "7" }, { "Type", "Constant" }, { "IsISE", "1" }, { "CanChangeSign", "1" } });
        ASSERT_TRUE(loaded.Load(element));
        EXPECT_EQ(loaded.GetEUID(), ise.GetEUID());
        EXPECT_EQ(loaded.IsInternal(), c.mInternal);
        EXPECT_EQ(loaded.IsNotSuppressed(), !c.mSuppressed);
        EXPECT_EQ(loaded.GetConstantValue(), 3.25);
        EXPECT_TRUE(loaded.GetMacro()->IsInverted());
    }
}

TEST_F(OrvikMeasurementTest, SensorBuildChoosesDefaultAndPreferredAndReadsRates)
{
    struct Case
    {
        const char* mText;
        double mPeriod;
    };
    for (const Case& c : { Case { "10Hz", 0.1 }, Case { "2s", 2.0 }, Case { "0Hz", 0.0 }, Case { "", 0.1 },
             Case { "0.5s", 0.0 }, Case { "xHz", 0.0 }, Case { "s", 0.1 }, Case { "-4Hz", 0.0 } }) {
        EXPECT_DOUBLE_EQ(OrvikSensor::PeriodFromRateText(QString::fromLatin1(c.mText)), c.mPeriod) << c.mText;
    }
    EXPECT_DOUBLE_EQ(mSensor->GetShortestBurstPeriod(), 0.01) << "no burst rate: the shortest period";
    EXPECT_DOUBLE_EQ(mSensor->GetLongestPeriodSetting(), 3600.0);
    EXPECT_TRUE(mSensor->FindMeasurementById(1)->IsDefaultMeas());
    EXPECT_FALSE(mSensor->FindMeasurementById(2)->IsDefaultMeas());
    EXPECT_TRUE(mSensor->FindMeasurementById(1)->IsPreferredMeas());
    EXPECT_EQ(mSensor->GetName(), QStringLiteral("Spine"));
    EXPECT_EQ(mSensor->GetModel(), QStringLiteral("SP-1"));
}
