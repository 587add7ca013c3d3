/*
 * Checks editing a selector's label in place, from the key press to the source that ends up
 * renamed or left alone. A typical test registers a measurement, puts a selector over it, hovers
 * to pick the part to edit, starts the edit, and sends text and keys. The hover comes before
 * StartEditing because the edit opens on the active part; EditMeasurementAndUnits needs no hover
 * and walks from name to units. Results are read in three places: the signals emitted, the
 * source's own names, and the label text. The fixture's mBundle carries a selector's input, so
 * tests that change the input set the data again.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/DataSelectorFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/format/LabelTexts.h"

#include <QGraphicsWidget>
#include <QGuiApplication>
#include <QSignalSpy>

TEST_F(DataSelectorTest, EditingTheNameAndPressingEnterRenamesTheSource)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    // Six pixels in at mid-height falls on the name, which is part 2. The edit that follows opens
    // on whichever part is active, so this check guards the rest of the test.
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    ASSERT_EQ(selector->GetActivePart(), 2);
    QStringList emitted;
    // The signal hands the name over by reference, so the lambda stores a copy of the text as it
    // stood when the signal came.
    QObject::connect(selector, &ZDataSelectorGraphicsItem::DataMeasurementNameChanged,
        [&emitted](
            ZDataSelectorGraphicsItem*, QString& name, ZData::NamingConventionID::Enum) { emitted << name; });
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    EXPECT_EQ(Selected(selector), "Temperature") << "only the name is selected";

    // The whole name is selected when the edit opens, so typing replaces it: "Temperature" becomes
    // "Temp", not "TemperatureTemp".
    Type(QStringLiteral("Temp"));
    Press(Qt::Key_Return);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_EQ(emitted, QStringList { "Temp" });
    EXPECT_EQ(temperature->GetLongName(), "Temp");
    // The label is put together again from the new name and the untouched unit.
    EXPECT_EQ(selector->GetText(), "Temp (m)");
}

TEST_F(DataSelectorTest, EscapeAndEmptyNamesLeaveTheSourceAsItWas)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    // Both spies live through the whole test, so their counts add up over the three edits below.
    QSignalSpy names(selector, &ZDataSelectorGraphicsItem::DataMeasurementNameChanged);
    QSignalSpy units(selector, &ZDataSelectorGraphicsItem::DataMeasurementUnitNameChanged);

    // Escape after typing, in a single-part edit and in the name-and-units flow alike.
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    Type(QStringLiteral("Oops"));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_EQ(selector->GetText(), "Temperature (m)");
    selector->EditMeasurementAndUnits();
    ASSERT_TRUE(selector->IsEditing());
    Type(QStringLiteral("Oops"));
    // Tab leaves the name for the units without committing it. The Escape that follows must
    // therefore drop both the typed name and the typed unit, which the two zero counts confirm.
    Press(Qt::Key_Tab);
    Type(QStringLiteral("km"));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_EQ(selector->GetText(), "Temperature (m)");
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(units.count(), 0);

    // An empty name puts the label back instead of renaming.
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    // The name is still fully selected here, so one Delete empties it and Return commits an empty
    // text.
    Press(Qt::Key_Delete);
    Press(Qt::Key_Return);
    // The signal is still emitted for the empty name, once; it is the source that stays as it was.
    // Listeners to this signal must be ready for an empty name.
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(temperature->GetLongName(), "Temperature");
    EXPECT_EQ(selector->GetText(), "Temperature (m)");
}

TEST_F(DataSelectorTest, TheNameAndUnitsFlowCommitsTheNameThenTheUnits)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    // Both lambdas append to the same list, with a prefix to tell them apart, so one comparison
    // checks the order of the signals as well as their values.
    QStringList emitted;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::DataMeasurementNameChanged,
        [&emitted](ZDataSelectorGraphicsItem*, QString& name, ZData::NamingConventionID::Enum) {
            emitted << "name " + name;
        });
    QObject::connect(selector, &ZDataSelectorGraphicsItem::DataMeasurementUnitNameChanged,
        [&emitted](ZDataSelectorGraphicsItem*, QString& unit) { emitted << "units " + unit; });
    // Return, Tab and Down are interchangeable in this flow: the first press moves from name to
    // units, the second ends the edit.
    for (Qt::Key next : { Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down }) {
        SCOPED_TRACE(next);
        emitted.clear();
        selector->EditMeasurementAndUnits();
        ASSERT_TRUE(selector->IsEditing());
        Type(QStringLiteral("Heat"));
        Press(next);
        EXPECT_TRUE(selector->IsEditing()) << "the first key moves on to the units";
        // This holds on the second and third pass too, after "dm" has been committed: for this
        // measurement the unit commit is announced by the signal while the source stays in metres.
        EXPECT_EQ(Selected(selector), "m");
        Type(QStringLiteral("dm"));
        Press(next);
        EXPECT_FALSE(selector->IsEditing());
        EXPECT_EQ(emitted, (QStringList { "name Heat", "units dm" }));
        // The rename took effect on the source, so its name is put back and the next key starts
        // from the same label.
        temperature->SetLongName(QStringLiteral("Temperature"));
    }
}

TEST_F(DataSelectorTest, TheEditorKeepsToTheEditablePart)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    // Brackets are refused; the cursor stops at the end of the name; Delete there and Backspace at
    // the start of the name do nothing.
    Press(Qt::Key_End);
    // The cursor is at the end of the name, so of the three characters typed just the x is added,
    // in front of the unit.
    Type(QStringLiteral("[x]"));
    EXPECT_EQ(selector->GetTextItem()->GetText(), "Temperaturex (m)");
    Press(Qt::Key_End);
    // "Temperaturex" has 12 characters, so End stops at 12, before the space and "(m)" that are
    // shown in the same text item but are not part of the name.
    EXPECT_EQ(selector->GetTextItem()->GetTextCursor().position(), QStringLiteral("Temperaturex").size());
    // At position 12 a plain text editor would delete the space before the unit; here the label
    // must stay whole.
    Press(Qt::Key_Delete);
    EXPECT_EQ(selector->GetTextItem()->GetText(), "Temperaturex (m)");
    Press(Qt::Key_Home);
    EXPECT_EQ(selector->GetTextItem()->GetTextCursor().position(), 0);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(selector->GetTextItem()->GetText(), "Temperaturex (m)");
    Press(Qt::Key_Return);
    EXPECT_EQ(temperature->GetLongName(), "Temperaturex");
}

TEST_F(DataSelectorTest, CustomNamesAndRunNamesAreEditedInPlace)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    selector->SetCustomName(QStringLiteral("Bath"));
    // The custom name has to be the one on show, since the edit goes to the name the label
    // displays. Without this the typed text would be meant for the source.
    selector->SetShowName(ZData::NamingConventionID::CustomName);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    Type(QStringLiteral("Tank"));
    Press(Qt::Key_Return);
    EXPECT_EQ(selector->GetCustomName(), "Tank");
    EXPECT_EQ(temperature->GetLongName(), "Temperature") << "the source keeps its names";

    // A run selector takes no parentheses or commas, and needs a run to edit.
    ZDataSelectorGraphicsItem* runs = MakeSelector(0);
    runs->SetRunEditMode(true);
    // The bundle already holds the measurement, but no run has been added to it, so the edit must
    // not open.
    runs->SetData(0, mBundle);
    FitToText(runs, 40);
    HoverAt(runs, QPointF(6, runs->size().height() / 2));
    StartEditing(runs);
    EXPECT_FALSE(runs->IsEditing()) << "no run yet";
    ZDataSet* run = AddRunDataSet(*temperature, 1);
    // The input is set again with a token taken after the run was added, and the selector is given
    // the bundle anew. The same hover then finds part 4, the run name.
    mBundle->SetInput(0, temperature->GetDataToken());
    runs->SetData(0, mBundle);
    HoverAt(runs, QPointF(6, runs->size().height() / 2));
    ASSERT_EQ(runs->GetActivePart(), 4);
    StartEditing(runs);
    ASSERT_TRUE(runs->IsEditing());
    // Parentheses, the comma and brackets are dropped while the spaces stay, so "Cold (1), [a]" is
    // committed as "Cold 1 a".
    Type(QStringLiteral("Cold (1), [a]"));
    // Connecting after the typing is early enough, because the name is announced on commit and not
    // while it is being typed.
    QStringList renamed;
    QObject::connect(runs, &ZDataSelectorGraphicsItem::DataSetNameChanged,
        [&renamed](ZDataSelectorGraphicsItem*, QString& name) { renamed << name; });
    Press(Qt::Key_Return);
    // Runs are renamed through their parameters, which this experiment has none of.
    EXPECT_EQ(renamed, QStringList { "Cold 1 a" });
    EXPECT_EQ(run->GetName(), "Run 1");
}

TEST_F(DataSelectorTest, CustomUnitsAreMatchedByTheirNameAndHaveNoUnitMenu)
{
    // Registers a visible measurement with a custom unit given by name. The type defaults to 1007
    // so that a single call can place its source in another group.
    auto userData = [this](const char* name, const char* unit, int32_t genericType, int32_t type = 1007) {
        WatchedMeasurement* source = Register(type, QString::fromLatin1(name));
        source->SetVisible(true);
        source->SetGenericTypeAndCustomUnit(genericType, QString::fromLatin1(unit), false, 0);
        return source;
    };
    WatchedMeasurement* drops = userData("Drops", "drops", 5);
    // Count differs from Drops in generic type, 6 against 5, but shares the unit name and so is
    // offered. Volume is left out because "ml" does not match "drops".
    userData("Count", "drops", 6);
    userData("Volume", "ml", 7);
    // Constants are listed in a group that does not match by unit name.
    userData("Rate", "drops", 6, 100);
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(drops);
    selector->SetAddMeasurementSubmenuEnabled(true);
    selector->PopulateMenu();
    // Called directly because nothing here is connected to AboutToShowMenu. It must follow
    // PopulateMenu, which prepares the main menu it is given.
    selector->AddExtraMenuOptions(selector, selector->GetMainMenu());
    const QStringList offered = Entries(selector->GetAddMeasurementMenu());
    EXPECT_EQ(offered, (QStringList { "Drops (drops)", "Count (drops)" })) << offered.join('|').toStdString();

    HoverAt(selector, selector->GetUnitRect().center());
    ASSERT_EQ(selector->GetActivePart(), 1);
    // With the unit as the active part the same call fills the menu for units instead of
    // measurements, and here leaves it empty.
    selector->PopulateMenu();
    EXPECT_TRUE(selector->GetMainMenu()->actions().isEmpty()) << "a custom unit has no choices";
}

TEST_F(DataSelectorTest, AnEmptyUnitCommitHidesTheUnits)
{
    WatchedMeasurement* drops = Register(1007, QStringLiteral("Drops"));
    drops->SetGenericTypeAndCustomUnit(5, QStringLiteral("drops"), false, 0);
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(drops);
    ASSERT_EQ(selector->GetText(), "Drops (drops)");
    HoverAt(selector, selector->GetUnitRect().center());
    ASSERT_EQ(selector->GetActivePart(), 1);
    StartEditing(selector);
    EXPECT_EQ(Selected(selector), "drops");
    // Deleting the selected unit and committing is accepted, unlike an empty name: the source's
    // unit name becomes empty, the selector stops showing units, and the brackets go from the
    // label.
    Press(Qt::Key_Delete);
    Press(Qt::Key_Return);
    EXPECT_FALSE(selector->GetShowUnits());
    EXPECT_EQ(drops->GetUnitName(), QString());
    EXPECT_EQ(selector->GetText(), "Drops");
}

// A long name or unit is cut to the longest a label takes; a run keeps its name when the edit leaves it
// empty.
TEST_F(DataSelectorTest, LongNamesAndUnitsAreCutAndARunKeepsItsName)
{
    WatchedMeasurement* drops = Register(1007, QStringLiteral("Drops"));
    drops->SetGenericTypeAndCustomUnit(5, QStringLiteral("drops"), false, 0);
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(drops);
    // Forty characters over the limit, so a commit that did not cut the text would differ from the
    // expected left part.
    const QString longText(MaxTypedNameLength + 40, QLatin1Char('x'));
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    ASSERT_EQ(Selected(selector), "Drops");
    Type(longText);
    Press(Qt::Key_Return);
    EXPECT_EQ(drops->GetLongName(), longText.left(MaxTypedNameLength));

    // The unit's rectangle is asked for again, since the much longer name has moved the unit along
    // the label.
    HoverAt(selector, selector->GetUnitRect().center());
    ASSERT_EQ(selector->GetActivePart(), 1);
    StartEditing(selector);
    ASSERT_EQ(Selected(selector), "drops");
    Type(longText);
    Press(Qt::Key_Return);
    EXPECT_EQ(drops->GetUnitName(), longText.left(MaxTypedNameLength));

    ZDataSet* run = AddRunDataSet(*drops, 1);
    ZDataSelectorGraphicsItem* runs = MakeSelector(0);
    runs->SetRunEditMode(true);
    mBundle->SetInput(0, drops->GetDataToken());
    runs->SetData(0, mBundle);
    FitToText(runs, 40);
    QSignalSpy renamed(runs, &ZDataSelectorGraphicsItem::DataSetNameChanged);
    HoverAt(runs, QPointF(6, runs->size().height() / 2));
    ASSERT_EQ(runs->GetActivePart(), 4);
    StartEditing(runs);
    ASSERT_TRUE(runs->IsEditing());
    ASSERT_EQ(Selected(runs), "Run 1");
    Press(Qt::Key_Delete);
    // The capture is set up before Return because the refusal is logged during the commit.
    LogCapture log;
    Press(Qt::Key_Return);
    // For a run the empty name is stopped before the signal, while an empty measurement name is
    // still announced once.
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_EQ(run->GetName(), "Run 1");
    EXPECT_EQ(runs->GetText(), "Run 1");
    EXPECT_TRUE(log.Contains(QStringLiteral("an empty name is refused")));
}

TEST_F(DataSelectorTest, TheEditedPartIsSelectedInEitherLayoutDirection)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        SCOPED_TRACE(direction);
        // The direction is set on the application, not on the selector, so the same selector is
        // edited under both settings.
        QGuiApplication::setLayoutDirection(direction);
        HoverAt(selector, QPointF(6, selector->size().height() / 2));
        StartEditing(selector);
        ASSERT_TRUE(selector->IsEditing());
        EXPECT_EQ(Selected(selector), "Temperature");
        Press(Qt::Key_Escape);
        selector->EditMeasurementAndUnits();
        ASSERT_TRUE(selector->IsEditing());
        // Tab is pressed with nothing typed: the selection moves to the unit, and after Escape the
        // name is unchanged.
        Press(Qt::Key_Tab);
        EXPECT_EQ(Selected(selector), "m");
        Press(Qt::Key_Escape);
        EXPECT_EQ(temperature->GetLongName(), "Temperature");
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(DataSelectorTest, CommittingGivesTheKeysBackToTheWindow)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    // Stands in for the window around a selector. It must be focusable, or it could not take the
    // focus back after the edit. Once added, the scene owns it, and the selector becomes its
    // child.
    auto* frame = new QGraphicsWidget(nullptr, Qt::Window);
    frame->setFlag(QGraphicsItem::ItemIsFocusable);
    mScene->addItem(frame);
    selector->setParentItem(frame);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    ASSERT_NE(mScene->focusItem(), frame) << "the editor has the keys while editing";
    Type(QStringLiteral("Bath"));
    Press(Qt::Key_Return);
    EXPECT_EQ(temperature->GetLongName(), "Bath");
    // Ending the edit has to hand the focus to the enclosing frame; otherwise key presses meant
    // for the window would not reach it.
    EXPECT_EQ(mScene->focusItem(), frame);
}

TEST_F(DataSelectorTest, AWrappedSelectorGrowsWithItsEditorWhileEditing)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    selector->ApplyOrientation(Qt::Horizontal, true);
    selector->setGeometry(QRectF(5, 7, 120, 30));
    QList<QSizeF> reported;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::SizeChanged,
        [&reported](ZDataSelectorGraphicsItem*, QSizeF size) { reported << size; });
    // Reports a new editor size by calling the slot by name, with the width fixed at 60 and the
    // height chosen by the caller. The call runs at once in the same thread, so results can be
    // checked on the next line.
    auto editorGrows = [selector](qreal height) {
        QMetaObject::invokeMethod(selector, "EditorSizeChanged", Q_ARG(QSizeF, QSizeF(60, height)));
    };

    // Without an open edit the report must neither resize the selector nor be passed on.
    editorGrows(90);
    EXPECT_EQ(selector->geometry(), QRectF(5, 7, 120, 30)) << "the label alone changed";
    EXPECT_TRUE(reported.isEmpty());

    HoverAt(selector, QPointF(6, 6));
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    // Drops the sizes reported while the edit was opening, so what follows comes from the call
    // below.
    reported.clear();
    editorGrows(90);
    // Just the height follows the editor, from 30 to 90. Position and width keep their values,
    // although the signal carries the editor's own size of 60 by 90.
    EXPECT_EQ(selector->geometry(), QRectF(5, 7, 120, 90));
    EXPECT_TRUE(reported.contains(QSizeF(60, 90)));
    Press(Qt::Key_Escape);

    // Unwrapped, the layout decides.
    selector->ApplyOrientation(Qt::Horizontal, false);
    selector->setGeometry(QRectF(5, 7, 120, 30));
    HoverAt(selector, QPointF(6, 6));
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    reported.clear();
    editorGrows(90);
    EXPECT_EQ(selector->geometry(), QRectF(5, 7, 120, 30));
    // The size is still announced, exactly once, so a layout can act on it while the selector
    // keeps its 120 by 30.
    EXPECT_EQ(reported, QList<QSizeF> { QSizeF(60, 90) });
}

TEST_F(DataSelectorTest, ARunIsRenamedThroughItsRunParameters)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSet* run = AddRunDataSet(*temperature, 1);
    // Gives run 1 a row among the run parameters. The rename goes through that row; without one
    // the signal is emitted but the run keeps its name.
    ZDataParameterManager* parameters = AddRunRow(1, QStringLiteral("Run 1"));
    ASSERT_NE(parameters, nullptr);
    ZDataSelectorGraphicsItem* runs = EditableSelectorOver(temperature);
    // Name and unit editing are switched off so that the hover finds the run name, part 4, and not
    // the measurement's name.
    runs->SetNameEditMode(false);
    runs->SetUnitEditMode(false);
    runs->SetRunEditMode(true);
    runs->SetShowRunName(true);
    runs->SetData(0, mBundle);
    FitToText(runs, 40);
    HoverAt(runs, QPointF(6, runs->size().height() / 2));
    ASSERT_EQ(runs->GetActivePart(), 4);
    StartEditing(runs);
    ASSERT_TRUE(runs->IsEditing());
    EXPECT_EQ(Selected(runs), "Run 1");
    Type(QStringLiteral("Cold bath"));
    Press(Qt::Key_Return);
    EXPECT_EQ(run->GetName(), "Cold bath");
    QVariant stored;
    // A return value of 0 means success, with the value written to the first argument. Reading it
    // back shows that the parameter and the run's own name agree.
    ASSERT_EQ(parameters->GetRunParameterValue(stored, 1, BuiltInParameterIds[RunNameParameter]), 0);
    EXPECT_EQ(stored.toString(), "Cold bath");
    EXPECT_EQ(runs->GetText(), "Cold bath");
}

TEST_F(DataSelectorTest, RunParameterMeasurementsAreOfferedOnlyToEachOther)
{
    ZSensorMeasurement* position = AddPosition();
    AddPosition(1281, QStringLiteral("Distance"));
    // Registers a visible source of type 1014 in metres, the same unit as the position, so the
    // unit alone cannot tell the two kinds apart.
    auto parameter = [this](const char* name) {
        WatchedMeasurement* source = Register(1014, QString::fromLatin1(name));
        source->SetVisible(true);
        source->SetGenericTypeAndUnit(3, SelectorMetres, true, 0);
        return source;
    };
    WatchedMeasurement* height = parameter("Start height");
    parameter("Ramp length");

    struct Case
    {
        ZData::IDataSource* mInput;
        QStringList mOffered;
    };
    // Position and Distance are offered together although one is in metres and the other in
    // centimetres. The two parameters share the position's metres and are still kept out of its
    // list, and the reverse holds for them.
    const Case cases[] = {
        { position, { "Position (m)", "Distance (cm)" } },
        { height, { "Start height (m)", "Ramp length (m)" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mInput->GetLongName().toStdString());
        // Clears the fixture's bundle so that the next selector is built over its own input and
        // not the previous one's.
        mBundle = nullptr;
        ZDataSelectorGraphicsItem* selector = MenuSelectorOver(c.mInput);
        ASSERT_EQ(selector->GetActivePart(), 2);
        selector->SetAddMeasurementSubmenuEnabled(true);
        selector->PopulateMenu();
        selector->AddExtraMenuOptions(selector, selector->GetMainMenu());
        const QStringList offered = Entries(selector->GetAddMeasurementMenu());
        EXPECT_EQ(offered, c.mOffered) << offered.join('|').toStdString();
    }
}

TEST_F(DataSelectorTest, AChosenUnknownIdRequestsNothingAndAParameterIdRequestsItsMeasurement)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* pressure = AddPosition(SelectorMetres, QStringLiteral("Pressure"));
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    QList<QUuid> requested;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange,
        [&requested](IDataSelector*, ZDataToken& token) { requested << token.GetEUID(); });
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    ASSERT_NE(parameters, nullptr);
    const QUuid custom = QUuid::createUuid();
    ASSERT_EQ(parameters->AddRunParameter(custom, QStringLiteral("Ramp angle"), 0), 0);
    // Calls the slot by name with the id as text, the form in which the menu entries keep it.
    auto choose = [selector](const QUuid& id) {
        QMetaObject::invokeMethod(selector, "SlotChangeMeasurement", Q_ARG(QString, id.toString()));
    };

    // An unknown id is no choice; a parameter's id makes its measurement, whose EUID is the id.
    choose(QUuid::createUuid());
    EXPECT_TRUE(requested.isEmpty());
    for (const QUuid& id : { custom, BuiltInParameterIds[RunNameParameter], pressure->GetEUID() })
        choose(id);
    // The list keeps the order of the choices: a parameter added here, a built-in one, then an
    // ordinary measurement. The unknown id left no trace.
    EXPECT_EQ(
        requested, (QList<QUuid> { custom, BuiltInParameterIds[RunNameParameter], pressure->GetEUID() }));
}
