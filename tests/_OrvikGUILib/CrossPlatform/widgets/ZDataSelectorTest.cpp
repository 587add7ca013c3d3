/*
 * Tests ZDataSelector, the widget that shows a measurement or data set as text and lets its name
 * and units be picked. A typical test makes a source through the fixture, wraps it in a bundle,
 * hands that bundle to a selector and reads back the text, flags or parts that result. The
 * fixture's mRepository is the shared state: whether it still holds a bundle tells who owns it,
 * and bundles given back to it die only when deferred deletions are run. Those tests therefore
 * check ownership first and run the deletions afterwards.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/WidgetSelectorFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"

#include <QKeySequence>
#include <QRegularExpressionValidator>

TEST_F(WidgetSelectorTest, TheLabelFollowsConventionUnitsAndLines)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZSensorMeasurement* unitless = AddPosition(0, QStringLiteral("Count"));
    struct Row
    {
        const char* mCase;
        ZData::IDataSource* mSource;
        int mConvention;
        bool mShowUnits;
        bool mMultiLine;
        QString mExpected;
    };
    // Conventions are passed as plain numbers: 1 is the short name, 2 the long name, 3 the symbol
    // and 5 the custom name. With convention 2, units on and two lines, "Temperature" and "(°C)"
    // are split by a line break, while the symbol under the same settings stays "T (°C)".
    const Row rows[] = {
        { "long name", temperature, 2, true, false, "Temperature (°C)" },
        { "short name", temperature, 1, true, false, "Temp (°C)" },
        { "symbol", temperature, 3, true, false, "T (°C)" },
        { "custom name", temperature, 5, true, false, "Bath (°C)" },
        { "units off", temperature, 2, false, false, "Temperature" },
        { "two lines", temperature, 2, true, true, "Temperature\n(°C)" },
        { "a symbol keeps its units on its line", temperature, 3, true, true, "T (°C)" },
        { "no parentheses around no unit", unitless, 2, true, false, "Count" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mCase);
        ZDataSelector* selector = NewSelector();
        // The custom name is set for every row but must show only under convention 5. A label that
        // preferred it whenever it exists would give "Bath (°C)" in the first row.
        selector->SetCustomName(QStringLiteral("Bath"));
        selector->SetShowName(row.mConvention);
        selector->SetLayout(Qt::Horizontal, row.mMultiLine);
        selector->SetShowUnits(row.mShowUnits);
        // The bundle comes last, so the label has to be built from settings made before there was
        // a source.
        selector->SetDataBundle(0, NewBundle(row.mSource));
        EXPECT_EQ(selector->text(), row.mExpected);
    }
}

TEST_F(WidgetSelectorTest, PromptsShowWhatTheInputLacks)
{
    ZDataSelector* empty = BoundSelector(nullptr);
    EXPECT_EQ(empty->text(), "No measurement");

    ZDataSelector* runs = NewSelector();
    // Being data set selectable changes the prompt: the same empty input that reads "No
    // measurement" above now reads "No data set".
    runs->SetDataSetSelectable(true);
    runs->SetDataBundle(0, NewBundle(nullptr));
    EXPECT_EQ(runs->text(), "No data set");

    // Unbound, a selector shows its custom name whatever the convention.
    ZDataSelector* unbound = NewSelector();
    unbound->SetCustomName(QStringLiteral("Bath"));
    EXPECT_EQ(unbound->BuildLabel(AddTemperature(), true), "Bath");
}

TEST_F(WidgetSelectorTest, TheSameConventionAgainEmitsNothing)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSelector* selector = BoundSelector(temperature);
    // Collects the convention carried by each signal, so the list shows both how often the signal
    // came and with what value.
    QList<int> changed;
    QObject::connect(selector, &ZDataSelector::NamingConventionChanged,
        [&changed](IDataSelector*, ZData::NamingConventionID::Enum convention) { changed << convention; });
    // The selector is already on the long name here, so the setter has nothing to announce. Of the
    // two ShortName calls below only the first is a change, which leaves exactly one entry in the
    // list.
    selector->SetShowName(ZData::NamingConventionID::LongName);
    EXPECT_TRUE(changed.isEmpty());
    selector->SetShowName(ZData::NamingConventionID::ShortName);
    selector->SetShowName(ZData::NamingConventionID::ShortName);
    EXPECT_EQ(changed, QList<int> { ZData::NamingConventionID::ShortName });
    EXPECT_EQ(selector->text(), "Temp (°C)");
}

TEST_F(WidgetSelectorTest, TheSelectorOwnsItsBundleUntilItTakesAnother)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSelector* selector = NewSelector();
    BundleDeletionWatch watch;
    ZData::IDataBundle* first = NewBundle(temperature);
    // The watch has to be attached while the bundle is surely alive, before the selector takes it
    // over.
    watch.Watch(*first);
    selector->SetDataBundle(0, first);

    // A second bundle: the first goes to the repository, once.
    ZData::IDataBundle* second = NewBundle(AddPressure());
    selector->SetDataBundle(0, second);
    EXPECT_FALSE(mRepository->HoldsBundle(first));
    EXPECT_EQ(selector->text(), "Pressure (kPa)");
    // Giving a bundle up does not delete it at once. The count is read after the deferred
    // deletions have run, and 1 rules out both a leak and a second handover of the same bundle.
    RunDeferredDeletions();
    EXPECT_EQ(watch.mDeleted, 1);

    // No bundle after a real one: the real one goes and the text stays.
    selector->SetDataBundle(0, nullptr);
    EXPECT_FALSE(mRepository->HoldsBundle(second));
    EXPECT_EQ(selector->GetDataBundle(), nullptr);
    EXPECT_EQ(selector->text(), "Pressure (kPa)");
}

// The second argument is the bundle and the first the input read from it. Changing only the input
// must not be taken for a change of bundle, or the selector would give away the bundle it is still
// using.
TEST_F(WidgetSelectorTest, RebindingTheSameBundleToAnotherInputKeepsIt)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZData::IDataBundle* bundle = NewBundle(temperature);
    ZDataSelector* selector = NewSelector();
    selector->SetDataBundle(0, bundle);
    // The bundle has a source at input 0 only, so input 1 gives the prompt. Going back to 0 must
    // find the temperature again.
    selector->SetDataBundle(1, bundle);
    EXPECT_EQ(selector->text(), "No measurement");
    selector->SetDataBundle(0, bundle);
    EXPECT_TRUE(mRepository->HoldsBundle(bundle));

    // Handed over, it would be deleted on the repository's timer under the selector.
    RunDeferredDeletions();
    ASSERT_EQ(selector->GetDataBundle(), bundle);
    EXPECT_TRUE(mRepository->HoldsBundle(bundle));
    // Renaming after the deletions have run proves more than an equal pointer: the selector still
    // hears of changes in the source and rebuilds its text.
    temperature->SetLongName(QStringLiteral("Bath temperature"));
    EXPECT_EQ(selector->text(), "Bath temperature (°C)");
    EXPECT_EQ(selector->GetUnitText(), "°C");
}

TEST_F(WidgetSelectorTest, ADyingSelectorHandsItsBundleOver)
{
    ZData::IDataBundle* bundle = NewBundle(AddTemperature());
    {
        // A local object rather than one from NewSelector, so that its destructor runs at the
        // closing brace, before the repository is asked.
        ZDataSelector selector;
        selector.SetDataBundle(0, bundle);
    }
    EXPECT_FALSE(mRepository->HoldsBundle(bundle));
}

TEST_F(WidgetSelectorTest, TheRolesExcludeEachOther)
{
    ZDataSelector* selector = NewSelector();
    // qt_metacast looks a class up by its name as a string, so an interface the meta-object does
    // not know shows up as null at run time and not as a compile error.
    for (const char* face :
        { "ZDataSelector", "ISavable", "ISaveRestoreState", "IDataSelector", "ZEventHandlerHost" })
        EXPECT_NE(selector->qt_metacast(face), nullptr) << face;
    EXPECT_EQ(selector->GetObject(), selector);
    EXPECT_TRUE(selector->IsMeasurementSelectable());
    EXPECT_TRUE(selector->IsUnitSelectable());
    EXPECT_FALSE(selector->IsDataSetSelectable());
    // The editor is made when an edit first needs it, with the characters chosen before.
    EXPECT_TRUE(selector->findChildren<ZTextEdit*>().isEmpty());
    // GetEditor makes the editor on its first call, so this lambda must not run before the check
    // above that no ZTextEdit exists.
    auto pattern
        = [selector] { return selector->GetEditor()->GetValidator()->regularExpression().pattern(); };

    // Turned off so that the GetShowUnits check at the end means something: the flag has to be
    // switched on again by the change of role, not merely left on.
    selector->SetShowUnits(false);
    selector->SetDataSetSelectable(true);
    EXPECT_FALSE(selector->IsMeasurementSelectable());
    EXPECT_FALSE(selector->IsUnitSelectable());
    EXPECT_TRUE(selector->GetShowRunName());
    EXPECT_TRUE(selector->GetShowRunSymbol());
    // For data sets the pattern accepts one character that is no square bracket, parenthesis or
    // comma. For measurements only the square brackets are barred. The second reading comes from
    // an editor that already exists, so a change of role must reach it too.
    EXPECT_EQ(pattern(), "[^\\[\\]\\)\\(,]");

    selector->SetMeasurementSelectable(true);
    EXPECT_FALSE(selector->IsDataSetSelectable());
    EXPECT_TRUE(selector->GetShowUnits());
    EXPECT_EQ(pattern(), "[^\\[\\]]");
}

TEST_F(WidgetSelectorTest, AVerticalSelectorIsNeverMultiLine)
{
    ZDataSelector* selector = BoundSelector(AddTemperature());
    EXPECT_EQ(selector->objectName(), "ZDataSelector");
    selector->SetLayout(Qt::Horizontal, true);
    EXPECT_TRUE(selector->IsMultiLine());
    EXPECT_EQ(selector->GetAlignment(), int(Qt::AlignHCenter));
    EXPECT_EQ(selector->GetTextFlags(), int(Qt::TextWordWrap));

    // Multi-line is asked for together with vertical and must be dropped: the text flags go to
    // single line. The object name follows the orientation in both directions.
    selector->SetLayout(Qt::Vertical, true);
    EXPECT_FALSE(selector->IsMultiLine());
    EXPECT_EQ(selector->objectName(), "ZDataSelectorVertical");
    EXPECT_EQ(selector->GetTextFlags(), int(Qt::TextSingleLine));
    selector->SetLayout(Qt::Horizontal, false);
    EXPECT_EQ(selector->objectName(), "ZDataSelector");
}

// The pages' settings: text format 0 is the plain, unturned layout (with or without wrapping), the name
// edit mode makes the measurement name a hot part or not, and only a part of the text can be made the
// edited one.
TEST_F(WidgetSelectorTest, ThePagesSettersChooseLayoutNamePartAndEditPart)
{
    ZDataSelector* selector = BoundSelector(AddTemperature());
    selector->SetTextFormat(0, true);
    EXPECT_EQ(selector->GetOrientation(), int(Qt::Horizontal));
    EXPECT_EQ(selector->objectName(), "ZDataSelector");
    EXPECT_TRUE(selector->IsMultiLine());
    EXPECT_EQ(selector->GetTextFlags(), int(Qt::TextWordWrap));
    selector->SetTextFormat(0, false);
    EXPECT_FALSE(selector->IsMultiLine());
    // Format 0 stands for horizontal although Qt::Horizontal is 1, so the orientation enum cannot
    // be passed for the plain layout. Qt::Vertical is accepted as it is.
    selector->SetTextFormat(Qt::Vertical, false);
    EXPECT_EQ(selector->objectName(), "ZDataSelectorVertical");

    // Off, the name is no part under the pointer, but the selector still names its measurement and the
    // units stay hot.
    selector->SetTextFormat(0, false);
    // The widget needs a real size before its part rectangles are of use. Both points are taken
    // before the mode changes, so the same spots are tried with the name part off and on.
    selector->resize(selector->sizeHint());
    const QPoint name = selector->GetMeasurementRect().center();
    const QPoint units = selector->GetUnitRect().center();
    selector->SetNameEditMode(false);
    EXPECT_FALSE(selector->GetNameEditMode());
    EXPECT_TRUE(selector->IsMeasurementSelectable());
    MoveTo(selector, name);
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::NoPart);
    MoveTo(selector, units);
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::UnitPart);
    selector->SetNameEditMode(true);
    MoveTo(selector, name);
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::MeasurementPart);

    // The part under the pointer is the edited one.
    EXPECT_EQ(selector->GetEditPart(), ZDataSelector::MeasurementPart);
    // The pointer still rests on the name, so the edited part can be set apart from the hot one.
    selector->SetEditPart(ZDataSelector::UnitPart);
    EXPECT_EQ(selector->GetEditPart(), ZDataSelector::UnitPart);
    // Values that stand for no part leave the edited part as it was and write to the log. The
    // capture is made anew for each value, so an earlier message cannot satisfy a later check.
    // NoPart itself is valid and clears the edited part.
    for (const int wrong : { 3, 8, -1 }) {
        LogCapture log;
        selector->SetEditPart(wrong);
        EXPECT_EQ(selector->GetEditPart(), ZDataSelector::UnitPart) << wrong;
        EXPECT_TRUE(log.Contains(QStringLiteral("no part"))) << wrong;
    }
    selector->SetEditPart(ZDataSelector::NoPart);
    EXPECT_EQ(selector->GetEditPart(), ZDataSelector::NoPart);
}

TEST_F(WidgetSelectorTest, NamesFromOutsideShowAsTheyAre)
{
    // Qt reads "&" in a button's text as a mnemonic and may take tags for rich text. A
    // measurement's name can hold either, so it must come through unchanged and set no shortcut.
    const QString names[] = { "A&B", "<b>bold</b>", "&&&", QString(300, QLatin1Char('W')) };
    for (const QString& name : names) {
        SCOPED_TRACE(name.left(20).toStdString());
        ZDataSelector* selector = BoundSelector(AddTemperature(name));
        EXPECT_EQ(selector->text(), name + " (°C)");
        EXPECT_TRUE(selector->shortcut().isEmpty()) << "an \"&\" is no mnemonic";
    }
    // Elided in the middle to the room between the margins.
    ZDataSelector* elided = BoundSelector(AddTemperature(QString(300, QLatin1Char('W'))));
    elided->mElide = true;
    elided->resize(120, elided->height());
    // The two margins take 8 pixels together, which leaves 112 of the 120 for the text.
    EXPECT_LE(elided->GetTextBounds().width(), 120 - 8);
    EXPECT_TRUE(elided->GetMeasurementRect().right() < 120);
}

TEST_F(WidgetSelectorTest, RunDataFollowsTheSourceKind)
{
    const QUuid following = QUuid::createUuid();
    const QUuid own = QUuid::createUuid();
    // The two entries differ in the argument before the id: with 1 the data follows the runs, with
    // 0 it stands by itself. Only the first counts as run data below.
    mRepository->CreateUserEnteredDataWithId(QStringLiteral("Typed"), 0, 1, following);
    mRepository->CreateUserEnteredDataWithId(QStringLiteral("Kept"), 0, 0, own);
    struct Row
    {
        const char* mCase;
        ZData::IDataSource* mSource;
        bool mExpected;
    };
    const Row rows[] = {
        { "sensor", AddTemperature(), true },
        { "user data that follows the runs", mRepository->GetDataSource(following), true },
        { "user data of its own", mRepository->GetDataSource(own), false },
        { "index", Register(1006, QStringLiteral("Index")), false },
        { "none", nullptr, false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(BoundSelector(row.mSource)->InputHasRunData(), row.mExpected) << row.mCase;
    // A selector that was never given a bundle must answer as well, and the answer is no.
    EXPECT_FALSE(NewSelector()->InputHasRunData());
}
