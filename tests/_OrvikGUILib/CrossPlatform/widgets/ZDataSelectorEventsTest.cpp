/*
 * Changes the bundle, the source or the data set behind a selector and checks that its label
 * follows what it is bound to and nothing else. Some changes go through the objects themselves,
 * such as a rename or SetInput. Others are event arguments built by hand and raised on the bundle,
 * which lets a test pick the input index, units and data sets it needs. The text is read right
 * after such a change, so the selector has to update within the call. The deletion of a bundle is
 * waited for instead.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/WidgetSelectorFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceReplacedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"

#include <QDomDocument>

TEST_F(WidgetSelectorTest, ADeletedBundleLeavesTheSelectorUnbound)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSelector* selector = BoundSelector(temperature);
    ZData::IDataBundle* bundle = selector->GetDataBundle();
    mRepository->DeleteBundle(bundle);
    // The wait runs the event loop, so the unbinding may come later than the call, but within two
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([selector] { return selector->GetDataBundle() == nullptr; }, 2000));
    EXPECT_EQ(selector->GetInputIndex(), -1);
    // Losing the bundle clears the binding but not the label, which keeps its last text.
    EXPECT_EQ(selector->text(), "Temperature (°C)");
    temperature->SetLongName(QStringLiteral("Bath"));
    EXPECT_EQ(selector->text(), "Temperature (°C)") << "nothing is heard of the old input";

    // The next binding hands nothing dead to the repository.
    selector->SetDataBundle(0, NewBundle(AddPressure()));
    EXPECT_EQ(selector->text(), "Pressure (kPa)");
    // Deletions still pending from the old bundle run now, after the new binding, and must not
    // clear it.
    RunDeferredDeletions();
    EXPECT_NE(selector->GetDataBundle(), nullptr);
}

TEST_F(WidgetSelectorTest, OnlyRenamesOfTheConventionsNameRelabel)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSelector* selector = BoundSelector(temperature);
    // The label shows the long name, so a new short name must leave it alone.
    temperature->SetShortName(QStringLiteral("Tp"));
    EXPECT_EQ(selector->text(), "Temperature (°C)");
    temperature->SetLongName(QStringLiteral("Bath"));
    EXPECT_EQ(selector->text(), "Bath (°C)");
    // The symbol name is now the one followed, so this rename reaches the label.
    selector->SetShowName(ZData::NamingConventionID::SymbolName);
    temperature->SetSymbolName(QStringLiteral("θ"));
    EXPECT_EQ(selector->text(), "θ (°C)");
}

TEST_F(WidgetSelectorTest, ASensorSourceBringsItsDisplaySettingsUnlessTheyAreIgnored)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZSensorMeasurement* pressure = AddPressure();
    pressure->SetShortName(QStringLiteral("P"));
    // The convention belongs to the source. A selector that takes it over shows "P" instead of
    // "Pressure".
    pressure->SetNamingConvention(ZData::NamingConventionID::ShortName);
    struct Row
    {
        const char* mCase;
        bool mIgnore;
        int mConvention;
        int mExpectedConvention;
        QString mExpected;
    };
    // Here 1 shows the short name, 2 the long name and 5 the custom name. The first row goes from
    // 2 to 1 and so reads "P (kPa)".
    const Row rows[] = {
        { "taken over", false, 2, 1, "P (kPa)" },
        { "ignored", true, 2, 2, "Pressure (kPa)" },
        { "custom name kept", false, 5, 5, "Bath (kPa)" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mCase);
        ZDataSelector* selector = BoundSelector(temperature);
        // Set in every row, but shown just where the convention is 5; the other rows prove that it
        // does not leak into the text.
        selector->SetCustomName(QStringLiteral("Bath"));
        selector->SetShowName(row.mConvention);
        selector->SetUserModified(row.mIgnore);
        QList<int> changes;
        // Connected after SetShowName, so the list counts what the new input causes and not the
        // setup.
        QObject::connect(selector, &ZDataSelector::NamingConventionChanged,
            [&changes](
                IDataSelector*, ZData::NamingConventionID::Enum convention) { changes << convention; });
        selector->GetDataBundle()->SetInput(0, pressure->GetDataToken());
        EXPECT_EQ(selector->GetShowName(), row.mExpectedConvention);
        // A convention that stays the same must send no signal: one change for the first row, none
        // for the other two.
        EXPECT_EQ(changes.size(), row.mExpectedConvention == row.mConvention ? 0 : 1);
        EXPECT_EQ(selector->text(), row.mExpected);
        // The new source is followed, the old one no longer.
        temperature->SetLongName(QStringLiteral("Old"));
        EXPECT_EQ(selector->text(), row.mExpected);
        // The rows share this source. With its name put back, the rename to "Old" is a real change
        // in the next row too.
        temperature->SetLongName(QStringLiteral("Temperature"));
    }
}

TEST_F(WidgetSelectorTest, EventsOfAnotherInputChangeNothing)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSelector* selector = BoundSelector(temperature);
    ZData::IDataBundle& bundle = *selector->GetDataBundle();
    // The arguments name input 1, while the selector is bound to input 0. Taken by mistake, they
    // would bring the pressure's name.
    ZData::ZInputDataSourceReplacedEventArgs replaced(1, AddPressure(), temperature, false);
    bundle.InputDataSourceReplaced.Raise(bundle, replaced);
    ZData::ZInputUnitChangedEventArgs unit(1, SelectorCelsius, 0);
    // The new unit is 0, which would hide the units if the selector took the event for its own.
    bundle.InputUnitChanged.Raise(bundle, unit);
    EXPECT_EQ(selector->text(), "Temperature (°C)");
    EXPECT_TRUE(selector->GetShowUnits());
}

TEST_F(WidgetSelectorTest, AnIndexMeasurementShowsNoUnitsAfterAUnitChange)
{
    struct Row
    {
        const char* mCase;
        int32_t mType;
        int32_t mNewUnit;
        bool mExpected;
    };
    // The first two rows get the same new unit and differ in type, so the type alone hides the
    // units of an index. The last row hides them because the unit is 0.
    const Row rows[] = {
        { "index", 1006, 0x0500, false },
        { "calculation in metres", 1007, 0x0500, true },
        { "calculation without unit", 1007, 0, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mCase);
        WatchedMeasurement* source = Register(row.mType, QStringLiteral("Rows"));
        source->SetGenericTypeAndUnit(6, 0x0500, true, 0);
        ZDataSelector* selector = BoundSelector(source);
        ZData::IDataBundle& bundle = *selector->GetDataBundle();
        ZData::ZInputUnitChangedEventArgs unit(0, 0x0500, row.mNewUnit);
        // Raised by hand, so the source keeps its unit and the selector has to decide from the
        // event and the source's type.
        bundle.InputUnitChanged.Raise(bundle, unit);
        EXPECT_EQ(selector->GetShowUnits(), row.mExpected);
        EXPECT_EQ(selector->text(), row.mExpected ? "Rows (m)" : "Rows");
    }
}

TEST_F(WidgetSelectorTest, ADataSetSelectorFollowsItsInputsDataSet)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSet* first = AddRunDataSet(*temperature, 1);
    ZDataSelector* selector = NewSelector();
    selector->SetDataSetSelectable(true);
    selector->SetDataBundle(0, NewBundle(temperature));
    ASSERT_EQ(selector->text(), "Run 1");
    ZDataSet* second = AddRunDataSet(*temperature, 2);
    ZData::IDataBundle& bundle = *selector->GetDataBundle();
    // The arguments carry the input index, the new set's id, the new set and then the old one.
    // Swapping the last two would make the selector follow the wrong set.
    ZData::ZInputDataSetChangedEventArgs changed(0, second->GetID(), second, first);
    bundle.InputDataSetChanged.Raise(bundle, changed);
    EXPECT_EQ(selector->text(), "Run 2");
    // Run data sets take their names from their runs' parameters; the names change alike.
    first->SetNameDirect(QStringLiteral("Morning"));
    EXPECT_EQ(selector->text(), "Run 2") << "the old data set is no longer heard";
    second->SetNameDirect(QStringLiteral("Evening"));
    EXPECT_EQ(selector->text(), "Evening");
}

TEST_F(WidgetSelectorTest, ASelectorSavesNothingOfItsOwn)
{
    ZDataSelector* selector = BoundSelector(AddTemperature());
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Selector"));
    selector->Save(element);
    selector->SaveState(element);
    EXPECT_TRUE(element.attributes().isEmpty());
    EXPECT_FALSE(element.hasChildNodes());
    // Loading is tried with a convention other than the long name, so a selector that read it
    // would show up in the checks below.
    element.setAttribute(QStringLiteral("NamingConvention"), 1);
    selector->Load(element);
    selector->RestoreState(element);
    EXPECT_EQ(selector->GetShowName(), ZData::NamingConventionID::LongName);
    EXPECT_EQ(selector->text(), "Temperature (°C)");
}
