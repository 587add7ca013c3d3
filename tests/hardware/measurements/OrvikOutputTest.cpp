#include "hardware/measurements/OrvikOutput.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/AccessoryQueryEventArgs.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "hardware/measurements/AccessoryMap.h"
#include "hardware/measurements/HardwareAccessory.h"
#include "hardware/measurements/VoltageLimitChangedEventArgs.h"
#include "tests/support/hardware/HardwareFixture.h"

#include <QBuffer>
#include <QDomDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Outputs of the test catalog: 40 a DC supply limited to 5 V, 41 a sine generator limited to 10 V
// with ranged settings, 42 a generator whose default wave is its second, 7 and 12 the cart's fan and
// motor.
const QByteArray& OutputTestCatalog()
{
    static const QByteArray catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Outputs>
    <Output ID="40" NameTag="Supply">
      <Waveform Waveforms="DC" Default="DC"/>
      <DCVoltage Min="-5" Max="5" Step="0.01" Default="2.5"/>
      <VoltageLimit Min="0" Max="5"/>
    </Output>
    <Output ID="41" NameTag="Generator %1" Ordinal="2">
      <Waveform Waveforms="Sine,Triangle,Bogus" />
      <Frequency Min="0.1" Max="100000" Step="0.001" Default="440"/>
      <Amplitude Min="0" Max="10"/>
      <Offset Min="-10" Max="10" Step="0.1"/>
      <VoltageLimit Min="0" Max="10"/>
      <DutyCycle Min="0" Max="100"/>
      <CurrentLimit Min="0" Max="2"/>
    </Output>
    <Output ID="42" NameTag="Pair">
      <Waveform Waveforms="Sine,Square" Default="Square"/>
    </Output>
    <Output ID="7" NameTag="Fan"/>
    <Output ID="12" NameTag="Motor"/>
  </Outputs>
</Datasheets>
)";
    return catalog;
}

// An interface that writes each output operation it is asked for and answers as told.
class OutputTestInterface : public OrvikInterface
{
public:
    bool ApplyOutputState(OrvikOutput*) override { return Note("State"); }
    bool UpdateOutputWaveType(OrvikOutput*) override { return Note("WaveType"); }
    bool UpdateOutputFrequency(OrvikOutput*) override { return Note("Frequency"); }
    bool UpdateOutputDcVoltage(OrvikOutput* output) override
    {
        return Note(QStringLiteral("DCVoltage %1").arg(output->GetDCVoltage()));
    }
    bool UpdateOutputDcOffset(OrvikOutput* output) override
    {
        return Note(QStringLiteral("DCOffset %1").arg(output->GetDCOffset()));
    }

    QStringList mCalls;
    bool mAnswer = true;

private:
    bool Note(const QString& call)
    {
        mCalls << call;
        return mAnswer;
    }
};

class OrvikOutputTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        QBuffer buffer;
        buffer.setData(OutputTestCatalog());
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
    }
    std::unique_ptr<OrvikOutput> Make(int id)
    {
        auto output = std::make_unique<OrvikOutput>(id);
        output->SetInterface(&mInterface);
        return output;
    }

    OutputTestInterface mInterface;
};

TEST_F(OrvikOutputTest, TheCatalogGivesNameWavesRangesAndDefaults)
{
    const auto generator = Make(41);
    // The ordinal fills the name's placeholder (the test catalog has no translations).
    EXPECT_TRUE(generator->GetName().startsWith(QStringLiteral("Generator 2")))
        << generator->GetName().toStdString();
    QVector<int> waves;
    int defaultIndex = -1;
    generator->GetWaveTypes(waves, defaultIndex);
    EXPECT_EQ(waves, (QVector<int> { 1, 3 }));
    EXPECT_EQ(defaultIndex, 0);
    EXPECT_EQ(generator->GetWaveType(), 1);
    EXPECT_EQ(generator->GetFrequency(), 440.0);
    EXPECT_EQ(generator->GetVoltageLimit(), 10.0);
    EXPECT_EQ(generator->GetCurrentLimitType(), 2);
    double value = 0.0;
    // An amplitude range makes the amplitude 1 V; it is read as the DC voltage.
    EXPECT_TRUE(generator->GetParameter(OrvikOutput::AmplitudeParameter, value));
    EXPECT_EQ(value, 1.0);
    EXPECT_FALSE(generator->GetParameter(OrvikOutput::PhaseParameter, value));
    EXPECT_EQ(value, 1.0);
    double minimum = 0, maximum = 0;
    int exponent = 0, digits = 0;
    const struct
    {
        int mId;
        int mExponent;
    } exponents[] = { { OrvikOutput::FrequencyParameter, -3 }, { OrvikOutput::OffsetParameter, -1 },
        { OrvikOutput::AmplitudeParameter, -3 } };
    for (const auto& expected : exponents) {
        SCOPED_TRACE(expected.mId);
        ASSERT_TRUE(generator->GetParameterRange(expected.mId, minimum, maximum, exponent, digits));
        EXPECT_EQ(exponent, expected.mExponent);
        EXPECT_EQ(digits, 5);
    }

    const auto pair = Make(42);
    pair->GetWaveTypes(waves, defaultIndex);
    EXPECT_EQ(waves, (QVector<int> { 1, 2 }));
    EXPECT_EQ(defaultIndex, 1);
    EXPECT_EQ(pair->GetWaveType(), 2);
    EXPECT_EQ(Make(7)->GetAccessoryId(), 1);
    EXPECT_EQ(Make(12)->GetAccessoryId(), 4);
    EXPECT_EQ(Make(40)->GetAccessoryId(), 0);
    EXPECT_EQ(Make(40)->GetDCVoltage(), 2.5);
}

// The voltage settings stay inside the limit; an output that is off keeps the device out of it.
TEST_F(OrvikOutputTest, VoltagesStayInsideTheLimitAndReachTheDeviceOnlyWhileOn)
{
    const auto supply = Make(40);
    supply->SetVoltageLimit(5.0);
    EXPECT_TRUE(supply->SetDCVoltage(7.0));
    EXPECT_EQ(supply->GetDCVoltage(), 5.0);
    EXPECT_TRUE(supply->SetDCVoltage(-7.0));
    EXPECT_EQ(supply->GetDCVoltage(), -5.0);
    EXPECT_TRUE(mInterface.mCalls.isEmpty());

    const auto sine = Make(41);
    ASSERT_TRUE(sine->SetEnabled(true));
    sine->SetDCVoltage(4.0);
    sine->SetDCOffset(8.0);
    EXPECT_EQ(sine->GetDCOffset(), 6.0);
    sine->SetDCVoltage(12.0);
    EXPECT_EQ(sine->GetDCOffset(), 0.0);
    EXPECT_EQ(sine->GetDCVoltage(), 10.0);
    EXPECT_EQ(mInterface.mCalls, (QStringList { "State", "DCVoltage 4", "DCOffset 6", "DCVoltage 10" }));

    // A refused switch leaves the output off; a setting of an output without an interface is kept but
    // answered false.
    mInterface.mAnswer = false;
    EXPECT_FALSE(sine->SetEnabled(true));
    EXPECT_FALSE(sine->IsEnabled());
    mInterface.mCalls.clear();
    EXPECT_TRUE(sine->SetFrequency(50.0));
    EXPECT_TRUE(mInterface.mCalls.isEmpty());
    OrvikOutput loose(41);
    EXPECT_FALSE(loose.SetFrequency(60.0));
    EXPECT_EQ(loose.GetFrequency(), 60.0);
    EXPECT_TRUE(sine->SetMode(OrvikOutput::On) == false);
    mInterface.mAnswer = true;
    EXPECT_TRUE(sine->SetMode(OrvikOutput::On));
    EXPECT_TRUE(sine->SetMode(OrvikOutput::Auto));
    EXPECT_FALSE(sine->IsEnabled());
    EXPECT_FALSE(sine->SetMode(OrvikOutput::Auto));
    EXPECT_FALSE(sine->SetMode(3));
}

TEST_F(OrvikOutputTest, SettingsRoundTripAndAFileIsHeldToTheRangesAndLimit)
{
    CreateHardware();
    const auto sine = Make(41);
    sine->SetEnabled(true);
    sine->SetFrequency(1234.5);
    sine->SetPhase(30.0);
    sine->SetDCVoltage(3.0);
    sine->SetSweepType(2);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Output"));
    ASSERT_TRUE(sine->SaveSettings(saved));
    EXPECT_EQ(saved.attribute(QStringLiteral("Enabled")), QStringLiteral("1"));

    const auto loaded = Make(41);
    ASSERT_TRUE(loaded->LoadSettings(saved));
    EXPECT_EQ(loaded->GetEUID(), sine->GetEUID());
    EXPECT_EQ(loaded->GetFrequency(), 1234.5);
    EXPECT_EQ(loaded->GetPhase(), 30.0);
    EXPECT_EQ(loaded->GetDCVoltage(), 3.0);
    EXPECT_EQ(loaded->GetSweepType(), 2);
    // Only the digital output keeps its state.
    EXPECT_FALSE(loaded->IsEnabled());

    const struct
    {
        const char* mName;
        const char* mAttributes;
        double mFrequency;
        double mVoltage;
        double mOffset;
    } files[] = {
        { "no frequency", "", 1.0, 0.0, 0.0 },
        { "beyond the ranges", "Frequency='1e9' DCVoltage='50' DCOffset='-40'", 100000.0, 10.0, 0.0 },
        { "over the limit together", "DCLimit='8' DCVoltage='6' DCOffset='5'", 1.0, 6.0, 2.0 },
        { "not a number", "Frequency='nan' DCVoltage='inf'", 0.1, 0.0, 0.0 },
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.mName);
        QDomDocument source;
        ASSERT_TRUE(source.setContent(QStringLiteral("<Output %1/>").arg(QLatin1String(file.mAttributes))));
        const auto output = Make(41);
        ASSERT_TRUE(output->LoadSettings(source.documentElement()));
        EXPECT_EQ(output->GetFrequency(), file.mFrequency);
        EXPECT_EQ(output->GetDCVoltage(), file.mVoltage);
        EXPECT_EQ(output->GetDCOffset(), file.mOffset);
    }
}

TEST_F(OrvikOutputTest, TheVoltageLimitMaximumIsAnnounced)
{
    const auto sine = Make(41);
    QVector<double> maxima;
    struct Listener : ZEventHandlerHost
    {
        QVector<double>* mMaxima;
        void On(Korvel::IOutput&, Korvel::VoltageLimitChangedEventArgs& arguments)
        {
            mMaxima->append(arguments.mMaximum);
        }
    } listener;
    listener.mMaxima = &maxima;
    sine->VoltageLimitChanged.AddHandler(ZTwoArgDelegate(&listener, &Listener::On));
    EXPECT_TRUE(sine->SetVoltageLimitMaximum(5.0, true));
    EXPECT_TRUE(sine->SetVoltageLimitMaximum(6.0, false));
    EXPECT_FALSE(Make(42)->SetVoltageLimitMaximum(5.0, true));
    EXPECT_EQ(maxima, QVector<double> { 5.0 });
    EXPECT_EQ(sine->GetVoltageLimit(), 10.0);
}

// The accessory map: in-use tests, the remove queries in id order, and outputs taken out whole.
TEST_F(OrvikOutputTest, TheAccessoryMapAsksEachEntryUntilOneRefuses)
{
    OrvikHardware& hub = CreateHardware();
    QStringList asked;
    bool refuseAccessory3 = false;
    struct Listener : ZEventHandlerHost
    {
        std::function<void(Korvel::OutputQueryEventArgs&)> mOutput;
        std::function<void(Korvel::AccessoryQueryEventArgs&)> mAccessory;
        void OnOutput(Korvel::IKorvel&, Korvel::OutputQueryEventArgs& arguments) { mOutput(arguments); }
        void OnAccessory(Korvel::IKorvel&, Korvel::AccessoryQueryEventArgs& arguments)
        {
            mAccessory(arguments);
        }
    } listener;
    listener.mOutput = [&](Korvel::OutputQueryEventArgs& arguments) {
        asked << QStringLiteral("output %1").arg(arguments.mOutput->GetOutputID());
    };
    listener.mAccessory = [&](Korvel::AccessoryQueryEventArgs& arguments) {
        asked << QStringLiteral("accessory %1").arg(arguments.mAccessory);
        if (arguments.mAccessory == 3 && refuseAccessory3)
            arguments.mAllowed = false;
    };
    hub.OnOutputRemoveQuery.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnOutput));
    hub.OnAccessoryRemoveQuery.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnAccessory));

    AccessoryMap map;
    auto* fan = new OrvikOutput(7);
    auto* motor = new OrvikOutput(12);
    auto* plain = new HardwareAccessory(&mInterface, 3);
    map.Insert(1, fan);
    map.Insert(3, plain);
    map.Insert(4, motor);
    map.Insert(5, new HardwareAccessory(&mInterface, 5));
    EXPECT_TRUE(map.CanChangeAll(&mInterface, motor));
    EXPECT_EQ(asked, (QStringList { "output 7", "accessory 3", "accessory 5" }));
    asked.clear();
    refuseAccessory3 = true;
    EXPECT_FALSE(map.CanChangeAll(&mInterface, nullptr));
    EXPECT_EQ(asked, (QStringList { "output 7", "accessory 3" }));
    asked.clear();
    plain->AddUse();
    EXPECT_TRUE(map.IsInUse(3));
    EXPECT_FALSE(map.IsInUse(5));
    EXPECT_FALSE(map.IsInUse(2));
    // An entry in use refuses before anything is asked.
    EXPECT_FALSE(map.CanChangeAll(&mInterface, fan));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(plain->ReleaseUse(), 0);
    EXPECT_EQ(plain->ReleaseUse(), 0);

    EXPECT_EQ(map.GetOutput(1), fan);
    EXPECT_EQ(map.GetOutput(3), nullptr);
    EXPECT_EQ(map.GetOutput(2), nullptr);
    std::unique_ptr<Korvel::IHardwareAccessory> taken(map.TakeOutput(fan));
    EXPECT_EQ(taken.get(), fan);
    EXPECT_FALSE(map.Contains(1));
    EXPECT_EQ(map.TakeOutput(fan), nullptr);
    OrvikOutput other(40);
    EXPECT_EQ(map.TakeOutput(&other), nullptr);
    EXPECT_EQ(plain->GetInterface(), &mInterface);
    EXPECT_EQ(plain->GetOutput(), nullptr);
    EXPECT_FALSE(plain->IsAttached());
    plain->SetAttached(true);
    EXPECT_TRUE(plain->IsAttached());
}

} // namespace
