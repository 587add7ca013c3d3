/*
 * Checks the calculations that the preset buttons create, from the single formula up to the signal
 * the pad raises. A press builds a list of records, inputs first and the result last, and
 * remembers the result's name so that a later preset can refer to it. Press() plays the window's
 * part by registering the new names in the repository, which is what makes the next press number
 * its names. Most tests compare whole records or formula texts, so separators, quoting and units
 * are covered with them.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"
#include "CrossPlatform/calculatorui/window/CalculatorPresets.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A record as one line: always-insert and insert flags, name, expression, unit text, unit, type.
QString Describe(const CustomCalcInfo& info)
{
    // The flags come first, so "AI" is a new calculation to insert, "A-" lacks the insert flag and
    // "-I" lacks the always-insert one. The three texts go in through a single arg() call, so a
    // placeholder in one is not filled by the next.
    return QStringLiteral("%1%2 %3 = %4 | %5 | %6 %7")
        .arg(info.mAlwaysInsert ? QLatin1Char('A') : QLatin1Char('-'))
        .arg(info.mInsertFlag ? QLatin1Char('I') : QLatin1Char('-'))
        .arg(info.mName, info.mExpression, info.mUnitText)
        .arg(info.mUnitId)
        .arg(info.mGenericType);
}

QStringList Describe(const CustomCalcInfoList& list)
{
    QStringList lines;
    for (const CustomCalcInfo& info : list)
        lines << Describe(info);
    return lines;
}

class CalculatorPresetsTest : public CalculatorUiTest
{
protected:
    // A connected sensor measuring the generic type in the unit.
    void AddSensorMeasurement(const QString& name, int32_t genericType, int32_t unit)
    {
        AddConnectedSensor(1001, name, { name }, genericType, unit);
    }

    // The calculations as the window adds them: each name that is new becomes a data source.
    CustomCalcInfoList Press(int preset)
    {
        // mNames is passed along and extended by the builder, so the order of presses within a
        // test matters.
        const CustomCalcInfoList list = BuildPresetCalculations(preset, mNames);
        for (const CustomCalcInfo& info : list) {
            // A result that is defined again keeps its name, and registering it twice would add a
            // second source.
            if (!mRepository->IsNameInUse(info.mName, 2))
                Register(1007, info.mName);
        }
        return list;
    }

    CustomCalcNames mNames;
};

TEST_F(CalculatorPresetsTest, TheFirstPresetCorrectsTheFlowAndIsRedefinedWhenPressedAgain)
{
    // The type 72 and unit 4096 are those of the preset's flow input; a sensor with others would
    // leave its expression empty.
    AddSensorMeasurement(QStringLiteral("Flow"), 72, 4096);
    EXPECT_EQ(Describe(Press(1)),
        QStringList({ "AI Flow Rate = [Flow (L/s)] | L/s | 4096 72", "A- Delay Factor = 0.058 |  | 0 0",
            "AI Corrected Flow Rate = \"Flow Rate\"+((timeof(\"Flow Rate\")+30)/(330/\"Delay Factor\"))+0.01 "
            "| L/s "
            "| 4096 72" }));
    // Both inputs get a 2 because their first names are now registered. The result's name is among
    // the two newest remembered, so it is kept, its always-insert flag is off, and its formula
    // refers to the new inputs.
    EXPECT_EQ(Describe(Press(1)),
        QStringList({ "AI Flow Rate2 = [Flow (L/s)] | L/s | 4096 72", "A- Delay Factor2 = 0.058 |  | 0 0",
            "-I Corrected Flow Rate = \"Flow Rate2\"+((timeof(\"Flow Rate2\")+30)/(330/\"Delay "
            "Factor2\"))+0.01 | "
            "L/s | 4096 72" }));
}

TEST_F(CalculatorPresetsTest, TheSecondPresetFirstAddsTheFlowItNeeds)
{
    // There is an oxygen sensor but no earlier press of the first preset, so the corrected flow is
    // added with an empty expression for the second preset to refer to.
    AddSensorMeasurement(QStringLiteral("Oxygen"), 77, 5376);
    EXPECT_EQ(Describe(Press(2)),
        QStringList(
            { "AI Oxygen Level = [Oxygen (%)] | % | 5376 77", "AI Corrected Flow Rate =  | L/s | 4096 72",
                "AI Oxygen Uptake = integral( (0.209-(\"Oxygen Level\"*0.01))*(\"Corrected Flow Rate\"), "
                "[Time]) | L | "
                "3840 33" }));
    // The flow it added is among the two newest names: the first preset redefines it.
    const CustomCalcInfoList flow = Press(1);
    ASSERT_EQ(flow.size(), 3);
    EXPECT_EQ(flow.last().mName, QStringLiteral("Corrected Flow Rate"));
    EXPECT_FALSE(flow.last().mAlwaysInsert);
    // Without a sensor of its type the input is still added, empty, for the user to define.
    EXPECT_EQ(flow.first().mExpression, QString());
    EXPECT_EQ(flow.first().mUnitText, QString());
}

TEST_F(CalculatorPresetsTest, PresetsChainThroughTheTwoNewestNames)
{
    Press(1);
    const CustomCalcInfoList second = Press(2);
    // Just the oxygen level and the uptake; compare the three records when no flow is remembered.
    ASSERT_EQ(second.size(), 2) << "the flow is remembered: no empty calculation for it";
    EXPECT_TRUE(second.last().mExpression.contains(QStringLiteral("\"Corrected Flow Rate\"")));
    EXPECT_EQ(Describe(Press(3)),
        QStringList({ "A- Body Mass =  |  | 10496 60",
            "AI Oxygen Uptake per Mass = smooth(7,(\"Oxygen Uptake\"/timeof(\"Oxygen Uptake\")*3600)/\"Body "
            "Mass\") | "
            "L/h/kg | 32768 1000" }));
    // The first preset's name is no longer among the two newest: a new, numbered result.
    const CustomCalcInfoList again = Press(1);
    // The names remembered by now are those of presets 1, 2 and 3. The two newest belong to 2 and
    // 3, so the flow is not found, and as its name is taken in the repository the new one gets a
    // 2.
    EXPECT_EQ(again.last().mName, QStringLiteral("Corrected Flow Rate2"));
    EXPECT_TRUE(again.last().mAlwaysInsert);
    // One entry for each press, with the newest at the back.
    ASSERT_EQ(mNames.size(), 4u);
    EXPECT_EQ(mNames.back().mPresetType, 1);
}

TEST_F(CalculatorPresetsTest, ASemicolonLocaleSeparatesThePresetsArguments)
{
    // The decimal sign is now a comma and arguments are separated by a semicolon, so 0.209 must
    // become 0,209 while the separator in front of [Time] changes to a semicolon.
    CalculatorLanguage semicolon({ QStringLiteral("xsc"), QStringLiteral(","), QStringLiteral(";") });
    EXPECT_EQ(BuildPresetFormula(2, QStringLiteral("X"), QStringLiteral("R"), false),
        QStringLiteral("integral( (0,209-(X*0,01))*(R); [Time])"));
    EXPECT_EQ(BuildPresetFormula(3, QStringLiteral("R"), QStringLiteral("M"), false),
        QStringLiteral("smooth(7;(R/timeof(R)*3600)/M)"));
    EXPECT_EQ(BuildPresetFormula(1, QStringLiteral("X"), QStringLiteral("K"), false),
        QStringLiteral("X+((timeof(X)+30)/(330/K))+0,01"));
    // Replaces the hint's template by one with commas between its placeholders.
    QByteArray table("STR_A\t15485\t%1, %2, %3, %4, %5, %6: %7\n");
    QBuffer buffer(&table);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZResourceManager::LoadStrings(buffer));
    EXPECT_TRUE(BuildPresetHint(3).contains(QStringLiteral("smooth(7;"))) << BuildPresetHint(3).toStdString();
    // The third preset's formula has no decimal fraction, so a comma left over could come only
    // from the template or from an unconverted separator.
    EXPECT_EQ(BuildPresetHint(3).count(QLatin1Char(',')), 0) << "the template's commas are separators";
}

TEST_F(CalculatorPresetsTest, NamesAreQuotedAndNumberedAsNeeded)
{
    // Quotes are added when they are allowed, the name has a space and it does not already begin
    // with a quote. The fourth row shows that an opening quote alone is enough to leave the name
    // as it is.
    const struct
    {
        const char* mName;
        bool mAllowed;
        const char* mQuoted;
    } rows[] = {
        { "Flow Rate", true, "\"Flow Rate\"" },
        { "Flow", true, "Flow" },
        { "\"Flow Rate\"", true, "\"Flow Rate\"" },
        { "\"Flow Rate", true, "\"Flow Rate" },
        { "Flow Rate", false, "Flow Rate" },
        { "a<b c", true, "\"a<b c\"" },
        { "", true, "" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(QuoteIfNeeded(QString::fromUtf8(row.mName), row.mAllowed), QString::fromUtf8(row.mQuoted))
            << row.mName;
    // A name holding a placeholder is inserted as it is.
    EXPECT_EQ(BuildPresetFormula(1, QStringLiteral("%2"), QStringLiteral("%1"), true),
        QStringLiteral("%2+((timeof(%2)+30)/(330/%1))+0.01"));

    EXPECT_EQ(MakeUniqueNameFromText(15452), QStringLiteral("Flow Rate"));
    Register(1007, QStringLiteral("Flow Rate"));
    Register(1007, QStringLiteral("Flow Rate2"));
    // The name itself is tried first and numbering starts at 2; with both of those taken, 3 is the
    // first one free.
    EXPECT_EQ(MakeUniqueNameFromText(15452), QStringLiteral("Flow Rate3"));

    // Only the two newest names are looked at.
    CustomCalcNames names { { 1, QStringLiteral("One") }, { 2, QStringLiteral("Two") },
        { 3, QStringLiteral("Three") } };
    bool found = false;
    EXPECT_EQ(FindRecentName(names, 2, 15456, found), QStringLiteral("Two"));
    EXPECT_TRUE(found);
    // The first preset's entry is third from the end, so the default text 15450 is returned and
    // found is set to false.
    EXPECT_EQ(FindRecentName(names, 1, 15450, found), QStringLiteral("Corrected Flow Rate"));
    EXPECT_FALSE(found);
    // The new name joins at the newest end, which brings the first preset back within reach.
    RememberName(names, 1, QStringLiteral("Four"));
    EXPECT_EQ(FindRecentName(names, 1, 15450, found), QStringLiteral("Four"));
}

TEST_F(CalculatorPresetsTest, TheSensorIsReferencedInTheWantedUnitOnly)
{
    AddSensorMeasurement(QStringLiteral("Mass Flow"), 72, 4096);
    QString unitText;
    EXPECT_EQ(FindSensorReference(4096, 72, unitText), QStringLiteral("[Mass Flow (L/s)]"));
    EXPECT_EQ(unitText, QStringLiteral("L/s"));
    // The reference names the unit asked for, not the sensor's own: 4097 gives L/min from a sensor
    // that measures in L/s.
    EXPECT_EQ(FindSensorReference(4096 + 1, 72, unitText), QStringLiteral("[Mass Flow (L/min)]"));
    // Filled beforehand, to show that a failed search empties the unit text instead of leaving an
    // old one.
    unitText = QStringLiteral("kept?");
    EXPECT_EQ(FindSensorReference(0x0400, 72, unitText), QString())
        << "a unit the measurement does not offer";
    EXPECT_EQ(unitText, QString());
    EXPECT_EQ(FindSensorReference(4096, 77, unitText), QString());
    // Calculations of the type are no sensors.
    Register(1007, QStringLiteral("Calculated"))->SetGenericTypeAndUnit(77, 5376, true, 0);
    // Type and unit match here, so the source is passed over because it is a calculation.
    EXPECT_EQ(FindSensorReference(5376, 77, unitText), QString());
}

TEST_F(CalculatorPresetsTest, SensorNamesReachTheFormulasAsTheyRead)
{
    const char* const names[] = { "Flow Rate", "\"Flow\" <b>1</b>", "a & b", "%1 flow", "  spaced  " };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Sources and remembered names are both cleared, so each round is a first press and finds
        // its own sensor instead of the previous one.
        mRepository->RemoveAllSources();
        mNames.clear();
        AddSensorMeasurement(QString::fromUtf8(name), 72, 4096);
        const CustomCalcInfoList list = BuildPresetCalculations(1, mNames);
        ASSERT_EQ(list.size(), 3);
        // A single arg() does not scan the inserted text again, so the name "%1 flow" stays whole
        // in the expected value too.
        EXPECT_EQ(list.first().mExpression, QStringLiteral("[%1 (L/s)]").arg(QString::fromUtf8(name)));
    }
}

TEST_F(CalculatorPresetsTest, HintsDescribeThePresetWithItsFormulaEscaped)
{
    const QString hint = BuildPresetHint(2);
    EXPECT_TRUE(hint.startsWith(QStringLiteral("<b>Oxygen Uptake</b>"))) << hint.toStdString();
    EXPECT_TRUE(
        hint.contains(QStringLiteral("integral( (0.209-(Oxygen Level*0.01))*(Corrected Flow Rate), [Time])")))
        << hint.toStdString();
    // Presets run from 1 to 3, and the numbers on either side give an empty hint.
    EXPECT_EQ(BuildPresetHint(0), QString());
    EXPECT_EQ(BuildPresetHint(4), QString());
    // The time measurement's name reaches the hint, which is rich text.
    const QUuid time = mRepository->GetMasterTimeToken().GetEUID();
    // The [Time] in the formula is the master time source's current name, so renaming the source
    // changes the hint. Its markup has to arrive escaped, or the label would interpret it.
    mRepository->GetDataSource(time)->SetLongName(QStringLiteral("<img src=x> & t"));
    EXPECT_TRUE(BuildPresetHint(2).contains(QStringLiteral("[&lt;img src=x&gt; &amp; t]")))
        << BuildPresetHint(2).toStdString();
}

TEST_F(CalculatorPresetsTest, ThePadEmitsEachPressOnceAndForgetsOnRequest)
{
    // The type must be known to the meta-type system for the spy to record the list and for
    // value() to give it back.
    qRegisterMetaType<CustomCalcInfoList>();
    CalculatorButtons pad(nullptr);
    QSignalSpy added(&pad, &CalculatorButtons::AddCustomCalculations);
    pad.OnCustomButtonPressed(1);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.last().at(0).value<CustomCalcInfoList>().size(), 3);
    EXPECT_TRUE(added.last().at(1).toBool());
    EXPECT_EQ(pad.GetCustomNames().size(), 1u);
    pad.OnCustomButtonPressed(0);
    pad.OnCustomButtonPressed(4);
    // Numbers outside 1 to 3 raise no signal, not even one with an empty list.
    EXPECT_EQ(added.count(), 1);
    pad.ClearCustomNames();
    EXPECT_TRUE(pad.GetCustomNames().empty());
}

} // namespace
