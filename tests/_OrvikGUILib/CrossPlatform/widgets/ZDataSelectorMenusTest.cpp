/*
 * Checks the menus of the widget selector: what they list for measurements, runs and units, which
 * request a choice emits, and when and where a menu opens. The pointer is moved first, because the
 * hot part under it decides which menu a press builds. A scripted asker answers in place of a
 * user, so a press returns with the choice already made; other tests fill the menu with
 * PopulateMenu and trigger an entry themselves. The selector just emits the request, and the tests
 * read the token or unit that it carries.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/WidgetSelectorFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QGraphicsProxyWidget>
#include <QMenu>

namespace {
// Each entry as "text", with " [x]" when checked.
QStringList WidgetMenuEntries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text() + (action->isChecked() ? " [x]" : "");
    return entries;
}

// Chooses the first entry whose text starts so, noting the entries as the menu showed them.
std::function<QAction*(QMenu&)> ChooseEntry(const QString& start, QStringList& shown)
{
    // The text is copied into the function but the list is held by reference, so it must outlive
    // every use of the answer. The entries are noted before the trigger, since its handlers may
    // change the menu. A null result stands for a menu closed without a choice.
    return [start, &shown](QMenu& menu) -> QAction* {
        shown = WidgetMenuEntries(&menu);
        for (QAction* action : menu.actions()) {
            if (action->text().startsWith(start)) {
                action->trigger();
                return action;
            }
        }
        return nullptr;
    };
}
} // namespace

// Checks the press from start to end: the menu is announced, lists the sources with their units,
// and turns the choice into a request that names the source.
TEST_F(WidgetSelectorTest, TheMeasurementMenuRequestsTheChosenMeasurement)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZSensorMeasurement* pressure = AddPressure();
    AddPosition(SelectorKilopascal, QStringLiteral("A&B"));
    // Units come from outside as well.
    AddPosition(SelectorKilopascal, QStringLiteral("Torque"), true)
        ->SetCustomUnitString(QStringLiteral("N&m"), 0);
    ZDataSelector* selector = BoundSelector(temperature);
    QList<QUuid> requested;
    QObject::connect(selector, &ZDataSelector::UserRequestMeasurementChange,
        [&requested, selector](IDataSelector* from, ZDataToken& token) {
            EXPECT_EQ(from, static_cast<IDataSelector*>(selector));
            requested << token.GetEUID();
        });
    QList<QMenu*> announced;
    QObject::connect(selector, &ZDataSelector::AboutToShowMenu,
        [&announced](ZDataSelector*, QMenu* menu) { announced << menu; });
    ScriptedAsker asker;
    QStringList shown;
    // The answer is set before the press, because the press opens the menu and does not return
    // until it has been answered.
    asker.AnswerMenu(QStringLiteral("ZDataSelectorMenu"), ChooseEntry(QStringLiteral("Pressure"), shown));
    MoveTo(selector, NameAt(selector));
    EXPECT_TRUE(PressAt(selector, NameAt(selector)));
    EXPECT_TRUE(shown.contains("Temperature (°C) [x]")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("Pressure (kPa)")) << shown.join('|').toStdString();
    EXPECT_EQ(requested, QList<QUuid> { pressure->GetEUID() });
    EXPECT_EQ(announced, QList<QMenu*> { selector->GetMenu() });
    // Once the menu has closed, the selector is neither hot nor down, although no release event
    // was sent.
    EXPECT_EQ(selector->GetHotPart(), ZDataSelector::NoPart);
    EXPECT_FALSE(selector->isDown());

    // The checked entry requests too, and an "&" shows as one.
    asker.AnswerMenu(QStringLiteral("ZDataSelectorMenu"), ChooseEntry(QStringLiteral("Temperature"), shown));
    // The first menu cleared the hot part, so the pointer has to move over the name again before a
    // second press can open anything.
    MoveTo(selector, NameAt(selector));
    PressAt(selector, NameAt(selector));
    EXPECT_EQ(requested.last(), temperature->GetEUID());
    QAction* ampersand = nullptr;
    for (QAction* action : selector->GetMenu()->actions())
        if (action->text().startsWith(QStringLiteral("A&&B")))
            ampersand = action;
    ASSERT_NE(ampersand, nullptr) << shown.join('|').toStdString();
    // A single "&" in an action's text marks a shortcut letter, so the selector doubles it: "A&&B
    // (kPa)" is stored and "A&B (kPa)" is seen. The custom unit below needs the same treatment.
    EXPECT_EQ(ampersand->iconText(), "A&B (kPa)");
    EXPECT_TRUE(shown.contains("Torque (N&&m)")) << shown.join('|').toStdString();
}

// Checks that runs of the calibration group are left out, and that a run's entry requests source,
// run and unit together.
TEST_F(WidgetSelectorTest, TheRunMenuOmitsCalibrationRunsAndChecksOnlyTheCurrentRun)
{
    ZSensorMeasurement* temperature = AddTemperature();
    ZDataSet* first = AddRunDataSet(*temperature, 1);
    QUuid calibration;
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    // The storages are made first and handed to the data set, which is created between the two
    // ordinary runs; if it were listed, the exact comparison of the entries would fail.
    temperature->CreateStorages(ZDataSet::IndVarTime, 1, independent, dependent, 0.0, false);
    temperature->CreateDataSet(calibration, ZDataSet::DataGroupCalibrationRun, 1, QUuid::createUuid(),
        QStringLiteral("Calibration"), ZDataSet::IndVarTime, false, independent, dependent, 0.0);
    AddRunDataSet(*temperature, 2);
    ZDataSelector* selector = NewSelector();
    selector->SetDataSetSelectable(true);
    selector->SetDataBundle(0, NewBundle(temperature));
    MoveTo(selector, selector->rect().center());
    ASSERT_EQ(selector->GetHotPart(), ZDataSelector::DataSetPart);
    // Fills the menu for the hot part without showing it, so no asker is needed here.
    selector->PopulateMenu();
    EXPECT_EQ(WidgetMenuEntries(selector->GetMenu()), (QStringList { "Run 1", "Run 2 [x]" }));
    EXPECT_FALSE(selector->GetMenu()->actions().first()->isCheckable());
    EXPECT_FALSE(selector->GetMenu()->actions().first()->icon().isNull()) << "each run wears its symbol";

    QList<ZDataToken> requested;
    // The token arrives by reference, so a copy is kept to be examined after the signal has
    // returned.
    QObject::connect(selector, &ZDataSelector::UserRequestRunChange,
        [&requested](IDataSelector*, ZDataToken& token) { requested << token; });
    selector->GetMenu()->actions().first()->trigger();
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested.first().GetEUID(), temperature->GetEUID());
    EXPECT_EQ(requested.first().GetDataSetID(), first->GetID());
    EXPECT_EQ(requested.first().GetUnitType(), SelectorCelsius);
}

// Checks that the entries follow the unit group of the source, and that a custom unit, which has
// no others to offer, leaves the menu empty.
TEST_F(WidgetSelectorTest, TheUnitMenuOffersTheUnitsOfTheGroupAndNoneForACustomUnit)
{
    ZDataSelector* selector = BoundSelector(AddTemperature());
    MoveTo(selector, UnitsAt(selector));
    ASSERT_EQ(selector->GetHotPart(), ZDataSelector::UnitPart);
    selector->PopulateMenu();
    const QStringList units = WidgetMenuEntries(selector->GetMenu());
    EXPECT_EQ(units.first(), "°C [x]") << units.join('|').toStdString();
    EXPECT_EQ(units.size(), 3) << units.join('|').toStdString();
    QList<int> requested;
    QObject::connect(selector, &ZDataSelector::UserRequestUnitChange,
        [&requested](IDataSelector*, ZData::UnitType::Enum unit) { requested << unit; });
    selector->GetMenu()->actions().at(1)->trigger();
    // The entry at index 1 must request the value after Celsius, so the choice carries the unit
    // itself and not its place in the menu.
    EXPECT_EQ(requested, QList<int> { SelectorCelsius + 1 });

    WatchedMeasurement* drops = Register(1007, QStringLiteral("Drops"));
    drops->SetGenericTypeAndCustomUnit(5, QStringLiteral("drops"), false, 0);
    ZDataSelector* custom = BoundSelector(drops);
    ASSERT_EQ(custom->text(), "Drops (drops)");
    ScriptedAsker asker;
    MoveTo(custom, UnitsAt(custom));
    ASSERT_EQ(custom->GetHotPart(), ZDataSelector::UnitPart);
    PressAt(custom, UnitsAt(custom));
    EXPECT_TRUE(custom->GetMenu()->actions().isEmpty());
    EXPECT_TRUE(asker.Requests().isEmpty()) << "an empty menu is not shown";
    EXPECT_TRUE(custom->isDown()) << "down until the mouse button is released";
    // No menu ran, so nothing has taken the button up again; the release is sent by hand to end
    // the press.
    QMouseEvent release(
        QEvent::MouseButtonRelease, UnitsAt(custom), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(custom, &release);
    EXPECT_FALSE(custom->isDown());
}

// Checks the presses that must do nothing: each has to be refused, ask for no menu and leave the
// menu unfilled.
TEST_F(WidgetSelectorTest, OnlyALeftPressOnAHotPartOpensAMenu)
{
    AddPressure();
    ZDataSelector* selector = BoundSelector(AddTemperature());
    ScriptedAsker asker;
    struct Row
    {
        const char* mCase;
        QPoint mAt;
        Qt::MouseButton mButton;
        bool mEditing;
    };
    // The editing row comes last because nothing in the loop ends the edit, and the rows before it
    // expect a selector that is not being edited.
    const Row rows[] = {
        { "right button", NameAt(selector), Qt::RightButton, false },
        { "no part hot", QPoint(-3, -3), Qt::LeftButton, false },
        { "while editing", NameAt(selector), Qt::LeftButton, true },
    };
    for (const Row& row : rows) {
        MoveTo(selector, row.mAt);
        if (row.mEditing)
            QMetaObject::invokeMethod(selector, "EditTriggered");
        ASSERT_EQ(selector->IsEditing(), row.mEditing) << row.mCase;
        EXPECT_FALSE(PressAt(selector, row.mAt, row.mButton)) << row.mCase;
        EXPECT_TRUE(asker.Requests().isEmpty()) << row.mCase;
        EXPECT_TRUE(selector->GetMenu()->actions().isEmpty()) << row.mCase;
    }
}

// Checks that the position of the menu is worked out through the view when the selector is
// embedded in a scene.
TEST_F(WidgetSelectorTest, InAGraphicsSceneTheMenuOpensWhereTheViewShowsTheSelector)
{
    AddPressure();
    QGraphicsScene scene;
    auto* selector = new ZDataSelector;
    selector->SetDataBundle(0, NewBundle(AddTemperature()));
    // The offset of 30 and 20 sets the widget's coordinates apart from the scene's, so a position
    // worked out without it would not match.
    scene.addWidget(selector)->setPos(30, 20);
    QGraphicsView view(&scene);
    view.resize(300, 200);
    view.show();
    ZViewSceneTransformer transformer(&view);
    ScriptedAsker asker;
    // Closing the menu without a choice is enough, as the asker still records where it was to
    // open.
    asker.AnswerMenu(QStringLiteral("ZDataSelectorMenu"), [](QMenu&) -> QAction* { return nullptr; });
    MoveTo(selector, NameAt(selector));
    PressAt(selector, NameAt(selector));
    const QList<ScriptedAsker::Request> shown = asker.RequestsOf(QStringLiteral("ZDataSelectorMenu"));
    ASSERT_EQ(shown.size(), 1);
    // QRect counts its bottom as the last row inside, QRectF as the edge: a box at 0 with a height
    // of 20 gives 19 and 20. The conversion puts the anchor just below the text.
    const QPoint anchor = QRectF(selector->GetTextRect()).bottomLeft().toPoint();
    EXPECT_EQ(shown.first().mPosition, transformer.MapWidgetPointToGlobal(selector, anchor));
}
