/*
 * Checks the calculator's insert menus by what their actions show, carry as properties and emit
 * when triggered. Most measurement tests raise aboutToShow through OpenMeasurements, since that
 * signal fills the menu, and compare the text lines that Dump makes of the result. Function and
 * letter items are triggered directly and watched with signal spies, while run and unit menus
 * report to a ChoiceReceiver. Names with ampersands or markup recur throughout, because the shown
 * text, the inserted name and the header text each treat them differently.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"
#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include <QFile>
#include <QLabel>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {

using namespace CalculatorMenuNames;

// The menu as an indented tree: submenus with their titles and object names, headers with their
// texts, actions with their texts, icons and dynamic properties.
void DumpMenu(const QMenu& menu, int depth, QStringList& lines)
{
    // Two spaces for each level, so an entry inside a submenu of a submenu (depth 2) starts with
    // four.
    const QString indent(2 * depth, QLatin1Char(' '));
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("----");
            continue;
        }
        // A header is a widget action whose words sit in its widget, not in the action's text, so
        // it has to be caught before the plain-text case below. The default widget is used
        // unchecked: a dumped menu must give one to each of its widget actions.
        if (auto* widgetAction = qobject_cast<QWidgetAction*>(action)) {
            QWidget* header = widgetAction->defaultWidget();
            QStringList texts;
            auto labels = header->findChildren<QLabel*>();
            // findChildren looks at descendants only, so a header that is itself a label is added
            // by hand, in front of its children.
            if (auto* label = qobject_cast<QLabel*>(header))
                labels.prepend(label);
            for (QLabel* label : qAsConst(labels)) {
                if (!label->text().isEmpty())
                    texts << label->text();
            }
            // Both values go into one arg call, which replaces the markers in a single pass. A
            // label text that happens to contain "%1" or "%2" therefore stays as it is.
            lines << indent
                    + QStringLiteral("[%1] %2").arg(header->objectName(), texts.join(QLatin1Char(' ')));
            continue;
        }
        if (QMenu* submenu = action->menu()) {
            QString line = indent + submenu->title() + QStringLiteral(" >");
            // The braces appear only for a named submenu, so a name that is gained or lost changes
            // the dump.
            if (!submenu->objectName().isEmpty())
                line += QStringLiteral(" {%1}").arg(submenu->objectName());
            lines << line;
            // The submenu's entries follow its title line directly, one level deeper. Its own
            // aboutToShow is not raised, so what it holds must already be there.
            DumpMenu(*submenu, depth + 1, lines);
            continue;
        }
        QString line = indent + action->text();
        if (!action->icon().isNull())
            line += QStringLiteral(" <icon>");
        // The order of this list is the order in the line, and the expected strings in the tests
        // depend on it, as in "Speed MeasurementName=Speed IsMeasurement=true".
        for (const char* property : { MeasurementNameProperty, IsMeasurementProperty, UseAllRunsProperty }) {
            // A property that was never set comes back as an invalid QVariant and is left out,
            // while one set to false still prints "=false". The dump thus tells a missing property
            // from a false one.
            const QVariant value = action->property(property);
            if (value.isValid())
                line += QStringLiteral(" %1=%2").arg(QLatin1String(property), value.toString());
        }
        lines << line;
    }
}

QStringList Dump(const QMenu& menu)
{
    QStringList lines;
    DumpMenu(menu, 0, lines);
    return lines;
}

// The measurement submenu as it opens.
QStringList OpenMeasurements(CalculatorMenu& menu)
{
    // A missing menu gives a list of one telling line, so a comparison fails with a readable text
    // and no null pointer is followed. An existing but empty menu gives an empty list instead.
    QMenu* measurements = menu.FindInsertMeasurementMenu();
    if (!measurements)
        return { QStringLiteral("no measurement menu") };
    // Emitting the signal runs the filling as a real opening would, without a popup on the screen.
    emit measurements->aboutToShow();
    return Dump(*measurements);
}

// Hears the run and unit menus.
class ChoiceReceiver : public QObject
{
    Q_OBJECT

public:
    // The actions belong to their menu. Filling the menu again may delete them, so after a refill
    // only the count and the newest entry are fit to use.
    QList<QAction*> mChosen;

public slots:
    // The tests connect this slot through the string "OnChosen(QAction*)", which is matched at run
    // time. Renaming it or changing its parameter still compiles, but the connection then fails.
    void OnChosen(QAction* action) { mChosen << action; }
};

class CalculatorMenuTest : public CalculatorUiTest
{
protected:
    // Makes the calculation and then adds it to the repository as a data source. The pointer is
    // returned so that a test can rename or hide the calculation later.
    ZData::IDataMeasurement* AddCalculation(const QString& name)
    {
        ZData::IDataMeasurement* calculation = mRepository->NewCalculation(name);
        mRepository->AddDataSource(calculation);
        return calculation;
    }

    // Two interfaces' sensors, user data, two calculations and a constant.
    void MakeFixtureExperiment()
    {
        // The expected tree in MeasurementMenu.txt is compared with exactly this data, so a
        // changed name, sensor or source here needs the same change there.
        AddConnectedSensor(
            1001, QStringLiteral("Temperature Sensor"), { QStringLiteral("Temperature") }, 5, 0x0200);
        AddConnectedSensor(235, QStringLiteral("Dual Voltage Sensor"),
            { QStringLiteral("Voltage A"), QStringLiteral("Voltage B") }, 4, 0x0400, false);
        mRepository->CreateUserEnteredData(QStringLiteral("Mass"), 0, 0, 0);
        AddCalculation(QStringLiteral("Power"));
        // The ampersand is deliberate: menu text uses a single one to mark a mnemonic, so this
        // name shows whether the menu doubles it.
        AddCalculation(QStringLiteral("R&D"));
        mRepository->CreateConstantWithUnitText(
            QStringLiteral("g"), ZDataValue::MakeSet(9.81), true, QString::fromUtf8("m/s\xC2\xB2"));
    }
};

TEST_F(CalculatorMenuTest, TheFunctionMenuHoldsFiveCategoriesAndTheModelRange)
{
    CalculatorMenu menu(nullptr, false);
    QSignalSpy inserted(&menu, &CalculatorMenu::MenuItemPressed);
    QSignalSpy modelRange(&menu, &CalculatorMenu::InvokeModelRangeDialog);
    QMenu* functions = menu.FindInsertFunctionMenu();
    ASSERT_NE(functions, nullptr);
    EXPECT_EQ(functions->title(), ZResourceManager::GetString(15007));
    const QList<QAction*> entries = functions->actions();
    // Stops the test on a wrong count, because the fixed indices below would otherwise reach past
    // the end of the list.
    ASSERT_EQ(entries.size(), 6);
    const struct
    {
        int mTitle;
        // Counts actions, separators included. The 17 of the first category contain the separator
        // at index 6, so it has at most 16 functions.
        int mCount;
        const char* mFirst;
        const char* mLast;
    } categories[] = {
        { 15021, 17, "sin", "abs" },
        { 15022, 12, "min", "singleSum" },
        { 15023, 12, "integral", "diff" },
        { 15024, 7, "filter", "inrange" },
        { 15025, 13, "and", "==" },
    };
    for (int i = 0; i < 5; ++i) {
        // Adds the category's index to each failure message of this pass, since all five passes
        // share the same checks.
        SCOPED_TRACE(i);
        QMenu* category = entries.at(i)->menu();
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->title(), ZResourceManager::GetString(categories[i].mTitle));
        const QList<QAction*> items = category->actions();
        ASSERT_EQ(items.size(), categories[i].mCount);
        EXPECT_EQ(items.first()->text(), QString::fromUtf8(categories[i].mFirst));
        EXPECT_EQ(items.last()->text(), QString::fromUtf8(categories[i].mLast));
        for (QAction* item : items)
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
    }
    EXPECT_TRUE(entries.at(0)->menu()->actions().at(6)->isSeparator());
    EXPECT_TRUE(entries.at(4)->menu()->actions().at(6)->isSeparator());

    // A function delivers its call; the model-range action asks for its dialog.
    QAction* smooth = entries.at(3)->menu()->actions().at(2);
    // Pins the item behind the index before it is triggered, so a reordered category fails here
    // and not with a puzzling inserted text.
    ASSERT_EQ(smooth->text(), QStringLiteral("smooth"));
    smooth->trigger();
    ASSERT_EQ(inserted.count(), 1);
    // The signal carries text ready for the editor: a call with its parentheses and a first
    // argument filled in, not the bare name "smooth".
    EXPECT_EQ(inserted.at(0).at(0).toString(), QStringLiteral("smooth(7,)"));
    // Index 7 is the item just after the separator at index 6. An operator is inserted as its bare
    // sign, without parentheses.
    entries.at(4)->menu()->actions().at(7)->trigger();
    EXPECT_EQ(inserted.at(1).at(0).toString(), QStringLiteral("<"));
    ASSERT_EQ(entries.at(5), menu.FindInsertModelRangeAction());
    EXPECT_EQ(entries.at(5)->objectName(), QString::fromLatin1(ModelRangeAction));
    // The model range uses a signal of its own. The count of inserted texts must stay at the 2
    // reached by "smooth" and "<".
    entries.at(5)->trigger();
    EXPECT_EQ(modelRange.count(), 1);
    EXPECT_EQ(inserted.count(), 2);

    // Without letters there are two submenus and nothing to find of the letters.
    EXPECT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions().at(0)->menu(), menu.FindInsertMeasurementMenu());
    EXPECT_EQ(menu.FindInsertGreekMenu(), nullptr);
    EXPECT_EQ(menu.FindInsertSuperscriptMenu(), nullptr);
}

TEST_F(CalculatorMenuTest, LettersAndScriptsInsertTheirOwnCharacter)
{
    CalculatorMenu menu(nullptr, true);
    QSignalSpy inserted(&menu, &CalculatorMenu::MenuItemPressed);
    // The letters add three submenus at indices 2 to 4, behind the two entries that a menu without
    // letters has.
    ASSERT_EQ(menu.actions().size(), 5);
    EXPECT_EQ(menu.actions().at(2)->menu(), menu.FindInsertSuperscriptMenu());
    EXPECT_EQ(menu.actions().at(3)->menu(), menu.FindInsertSubscriptMenu());
    EXPECT_EQ(menu.actions().at(4)->menu(), menu.FindInsertGreekMenu());
    // Joins the item texts without a gap. The length of the result equals the number of items as
    // long as each text is a single UTF-16 unit, which holds for these characters.
    const auto characters = [](QMenu* submenu) {
        QString text;
        for (QAction* action : submenu->actions())
            text += action->text();
        return text;
    };
    QMenu* lower = menu.FindInsertLowerGreekMenu();
    QMenu* upper = menu.FindInsertUpperGreekMenu();
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(menu.FindInsertGreekMenu()->actions().at(0)->menu(), lower);
    // U+03B1 to U+03C9 are 25 code points, and the final sigma U+03C2 is one of them. The capitals
    // U+0391 to U+03A9 span 25 as well, but U+03A2 is unassigned and must be skipped. That leaves
    // 24, with omega at index 23.
    EXPECT_EQ(characters(lower).size(), 25);
    EXPECT_TRUE(characters(lower).contains(QChar(0x03C2)));
    EXPECT_EQ(characters(upper).size(), 24);
    EXPECT_FALSE(characters(upper).contains(QChar(0x03A2)));
    EXPECT_EQ(characters(upper).at(0), QChar(0x0391));
    EXPECT_EQ(characters(upper).at(23), QChar(0x03A9));
    // The superscripts one, two and three lie in Latin-1, apart from the other digits at U+2070
    // onwards, so adding the digit to one base would give wrong characters. The subscript digits
    // do run on from U+2080.
    EXPECT_EQ(characters(menu.FindInsertSuperscriptMenu()), QString::fromUtf8("⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻"));
    EXPECT_EQ(characters(menu.FindInsertSubscriptMenu()), QString::fromUtf8("₀₁₂₃₄₅₆₇₈₉"));
    lower->actions().at(0)->trigger();
    // Item 2 is the digit two, U+2080 + 2 = U+2082.
    menu.FindInsertSubscriptMenu()->actions().at(2)->trigger();
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(0).at(0).toString(), QString(QChar(0x03B1)));
    EXPECT_EQ(inserted.at(1).at(0).toString(), QString(QChar(0x2082)));
}

TEST_F(CalculatorMenuTest, TheMeasurementMenuListsTheExperimentByCategory)
{
    MakeFixtureExperiment();
    CalculatorMenu menu(nullptr, true);
    EXPECT_TRUE(menu.FindInsertMeasurementMenu()->actions().isEmpty()) << "empty until it opens";
    const QStringList shown = OpenMeasurements(menu);
    // The folder comes from the environment. If the variable is unset, the path is just
    // "/MeasurementMenu.txt", and the assertion below prints it when it can't be opened.
    QFile expected(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QStringLiteral("/MeasurementMenu.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
    // join puts line breaks only between the lines, so one more is added to match a text file that
    // ends with a line break.
    EXPECT_EQ(shown.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString::fromUtf8(expected.readAll()));
    // Opened again: the same tree, and no submenu of an earlier filling is left over.
    QMenu* measurements = menu.FindInsertMeasurementMenu();
    // findChildren also finds nested submenus, so one left behind at any depth would raise this
    // number after the second opening.
    const int submenus = measurements->findChildren<QMenu*>().size();
    EXPECT_EQ(OpenMeasurements(menu), shown);
    EXPECT_EQ(measurements->findChildren<QMenu*>().size(), submenus);
    // Headers show names as they are.
    for (QLabel* label : measurements->findChildren<QLabel*>()) {
        // A label left on Qt's automatic format could take a name such as "<b>bold</b>" for rich
        // text and hide its tags.
        if (!label->text().isEmpty())
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
}

// An opening that would list the same keeps the menu's actions; a change in the experiment, or a menu
// emptied by someone else, makes it again.
TEST_F(CalculatorMenuTest, TheMeasurementMenuIsMadeAgainOnlyWhenItWouldDiffer)
{
    MakeFixtureExperiment();
    CalculatorMenu menu(nullptr, false);
    QMenu* measurements = menu.FindInsertMeasurementMenu();
    const QStringList shown = OpenMeasurements(menu);
    const QList<QAction*> actions = measurements->actions();
    EXPECT_EQ(OpenMeasurements(menu), shown);
    // Compares action pointers, not texts: a menu filled again with equal entries would pass the
    // check above but fail this one.
    EXPECT_EQ(measurements->actions(), actions);

    ZData::IDataMeasurement* speed = AddCalculation(QStringLiteral("Speed"));
    QStringList withSpeed = OpenMeasurements(menu);
    EXPECT_TRUE(withSpeed.contains(QStringLiteral("Speed MeasurementName=Speed IsMeasurement=true")))
        << withSpeed.join(QLatin1Char('\n')).toStdString();
    // A rename leaves the number of sources unchanged, so comparing counts alone would miss it.
    // Both the shown text and the inserted name must follow.
    speed->SetLongName(QStringLiteral("Velocity"));
    withSpeed = OpenMeasurements(menu);
    EXPECT_TRUE(withSpeed.contains(QStringLiteral("Velocity MeasurementName=Velocity IsMeasurement=true")))
        << withSpeed.join(QLatin1Char('\n')).toStdString();

    // The experiment is unchanged here but the entries are gone. An equal listing is therefore not
    // enough to skip the filling; the menu must still hold its actions.
    measurements->clear();
    EXPECT_EQ(OpenMeasurements(menu), withSpeed);
}

TEST_F(CalculatorMenuTest, AnEmptyExperimentGivesAnEmptyMenu)
{
    mRepository->RemoveAllSources();
    CalculatorMenu menu(nullptr, false);
    EXPECT_EQ(OpenMeasurements(menu), QStringList());
    // Categories that list nothing have no header.
    AddCalculation(QStringLiteral("Speed"))->SetHidden(true);
    // The hidden calculation is the sole source, so a header shown for it would stand over
    // nothing.
    EXPECT_EQ(OpenMeasurements(menu), QStringList());
}

TEST_F(CalculatorMenuTest, ParametersComeBeforeTheClockOrAlone)
{
    mRepository->CreateTrial(1, QStringLiteral("Trial 1"));
    mRepository->SetCurrentTrial(1);
    mRepository->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    const QUuid mass = QUuid::createUuid();
    const QUuid angle = QUuid::createUuid();
    ASSERT_EQ(parameters->AddRunParameter(mass, QStringLiteral("Mass"), 1), 0);
    ASSERT_EQ(parameters->AddTrialParameter(angle, QStringLiteral("Angle"), 1), 0);
    // The same id goes to the parameter manager and to the repository, which ties each measurement
    // to its parameter.
    mRepository->CreateDataParameterMeasurement(mass);
    mRepository->CreateDataParameterMeasurement(angle);
    AddCalculation(QStringLiteral("Speed"));
    CalculatorMenu menu(nullptr, false);
    // Headers are looked up by resource id, so the comparison follows the text the program shows.
    const QString trials = ZResourceManager::GetString(13368);
    const QString runs = ZResourceManager::GetString(13367);
    const QStringList all = OpenMeasurements(menu);
    // indexOf matches the whole line and gives -1 when it is absent. Testing only the trial header
    // for >= 0 is enough, since the strict order that follows forces the other two above it.
    const int trialHeader = all.indexOf(QStringLiteral("[MenuDataCategory] ") + trials);
    const int runHeader = all.indexOf(QStringLiteral("[MenuDataCategory] ") + runs);
    const int clockHeader
        = all.indexOf(QStringLiteral("[MenuDataCategory] ") + ZResourceManager::GetString(10490));
    EXPECT_TRUE(trialHeader >= 0 && trialHeader < runHeader && runHeader < clockHeader)
        << all.join('\n').toStdString();

    // No data changes here, only the switch, and the next opening must still list anew: the
    // calculation and the clock go, while the parameter categories stay in the same order.
    menu.SetParametersOnly(true);
    EXPECT_TRUE(menu.IsParametersOnly());
    EXPECT_EQ(OpenMeasurements(menu),
        QStringList({ QStringLiteral("[MenuDataCategory] ") + trials,
            QStringLiteral("Angle MeasurementName=Angle IsMeasurement=true"),
            QStringLiteral("[MenuDataCategory] ") + runs,
            QStringLiteral("Mass MeasurementName=Mass IsMeasurement=true") }));

    // A context menu's measurement menu has no parameter categories.
    QMenu context;
    QMenu* measurements = AddInsertMeasurementMenu(&context);
    ASSERT_NE(measurements, nullptr);
    EXPECT_EQ(measurements->objectName(), QString::fromLatin1(MeasurementMenu));
    // Dumped without raising aboutToShow: this menu is filled by the call that adds it.
    const QStringList listed = Dump(*measurements);
    EXPECT_FALSE(listed.contains(QStringLiteral("[MenuDataCategory] ") + trials));
    EXPECT_FALSE(listed.contains(QStringLiteral("[MenuDataCategory] ") + runs));
    EXPECT_TRUE(listed.contains(QStringLiteral("Speed MeasurementName=Speed IsMeasurement=true")));
}

TEST_F(CalculatorMenuTest, NamesShowAndInsertAsTheyRead)
{
    const char* const names[] = { "a<b & <img src=x>", "Tom & Jerry", "&&", "<b>bold</b>", "\"quoted\"",
        "x [1]", "\xE2\x80\x8Fmarked" };
    // Each name becomes a source of its own, so one that is handled wrongly can't hide behind
    // another.
    for (const char* name : names)
        Register(1007, QString::fromUtf8(name));
    AddConnectedSensor(1001, QStringLiteral("<i>Probe</i> & Co"), { QStringLiteral("T&P") }, 5, 0x0200);
    CalculatorMenu menu(nullptr, false);
    OpenMeasurements(menu);
    QMenu* measurements = menu.FindInsertMeasurementMenu();
    QStringList inserted;
    QStringList shown;
    for (QAction* action : measurements->actions()) {
        // Headers and separators carry no name property and drop out here. Submenus are not
        // entered, so the names looked for below must stand at the top level.
        if (action->property(MeasurementNameProperty).isValid()) {
            inserted << action->property(MeasurementNameProperty).toString();
            shown << action->text();
        }
    }
    for (const char* name : names) {
        const QString text = QString::fromUtf8(name);
        EXPECT_TRUE(inserted.contains(text)) << name;
        // Only the shown text doubles the ampersand: "Tom & Jerry" shows as "Tom && Jerry" and
        // "&&" as four, while the property keeps the name itself for inserting.
        EXPECT_TRUE(shown.contains(QString(text).replace(QStringLiteral("&"), QStringLiteral("&&")))) << name;
    }
    // A sensor's entry inserts its name with the unit in parentheses, again with a single
    // ampersand.
    EXPECT_TRUE(inserted.contains(QStringLiteral("T&P (\u00b0C)")));
    QStringList headers;
    for (QLabel* label : measurements->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        headers << label->text();
    }
    // A header is plain text in a label, so it keeps both the tags and the single ampersand.
    EXPECT_TRUE(headers.contains(QStringLiteral("<i>Probe</i> & Co"))) << headers.join('|').toStdString();
}

TEST_F(CalculatorMenuTest, RunMenusListTheRunsAndAllRuns)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    QMenu menu;
    ChoiceReceiver receiver;
    ChoiceReceiver earlier;
    // Connected before the first fill, to show that filling drops earlier receivers of the menu's
    // triggered signal.
    QObject::connect(&menu, SIGNAL(triggered(QAction*)), &earlier, SLOT(OnChosen(QAction*)));
    ASSERT_TRUE(FillDataSetMenu(voltage->GetEUID(), &menu, &receiver, SLOT(OnChosen(QAction*))));
    // Without runs the all-runs entry stands alone, with no separator above it.
    EXPECT_EQ(Dump(menu),
        QStringList({ ZResourceManager::GetString(15000) + QStringLiteral(" UseAllRunsToken=true") }));
    menu.actions().first()->trigger();
    EXPECT_EQ(receiver.mChosen.size(), 1);
    EXPECT_TRUE(earlier.mChosen.isEmpty()) << "the earlier connection went";

    voltage->Add(1)->SetNameDirect(QStringLiteral("Run 1"));
    voltage->Add(2)->SetNameDirect(QStringLiteral("R&D"));
    ASSERT_TRUE(FillDataSetMenu(voltage->GetEUID(), &menu, &receiver, SLOT(OnChosen(QAction*))));
    EXPECT_EQ(Dump(menu),
        QStringList({ QStringLiteral("Run 1 MeasurementName=Run 1"),
            QStringLiteral("R&&D MeasurementName=R&D"), QStringLiteral("----"),
            ZResourceManager::GetString(15000) + QStringLiteral(" UseAllRunsToken=true") }));
    menu.actions().at(1)->trigger();
    // One choice came from the first trigger and one from this. Had the second fill added a
    // connection to the first, this trigger would have counted twice and made 3.
    ASSERT_EQ(receiver.mChosen.size(), 2) << "one connection, not two";
    EXPECT_EQ(receiver.mChosen.last()->text(), QStringLiteral("R&&D"));

    // An unknown source and a null menu are both refused with false. The refusal comes before the
    // menu is cleared, so its two runs, separator and all-runs entry remain.
    EXPECT_FALSE(FillDataSetMenu(QUuid::createUuid(), &menu, &receiver, SLOT(OnChosen(QAction*))));
    EXPECT_FALSE(FillDataSetMenu(voltage->GetEUID(), nullptr, &receiver, SLOT(OnChosen(QAction*))));
    EXPECT_EQ(menu.actions().size(), 4) << "a refused fill leaves the menu";
}

TEST_F(CalculatorMenuTest, UnitMenusListTheUnitsOfTheSource)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    voltage->SetGenericTypeAndUnit(4, 0x0400, true, 0);
    QList<ZUnitChoice> units;
    voltage->GetUnitList(units);
    // With an empty list the loop below would check nothing and first() would have no action to
    // return.
    ASSERT_FALSE(units.isEmpty());
    QMenu menu;
    ChoiceReceiver receiver;
    ASSERT_TRUE(FillUnitMenu(voltage->GetEUID(), &menu, &receiver, SLOT(OnChosen(QAction*))));
    ASSERT_EQ(menu.actions().size(), units.size());
    // Entries keep the order of the source's unit list, and the property holds the unit's name as
    // the list gives it.
    for (int i = 0; i < units.size(); ++i)
        EXPECT_EQ(menu.actions().at(i)->property(MeasurementNameProperty).toString(), units.at(i).mName);
    menu.actions().first()->trigger();
    EXPECT_EQ(receiver.mChosen.size(), 1);
    EXPECT_FALSE(FillUnitMenu(QUuid::createUuid(), &menu, &receiver, SLOT(OnChosen(QAction*))));
}

TEST_F(CalculatorMenuTest, ContextMenusTakeTheCalculatorsMenus)
{
    // Declared before the context menu and so destroyed after it: the context menu shows this
    // object's own submenus and action, not copies.
    CalculatorMenu source(nullptr, false);
    QMenu context;
    QAction* copy = context.addAction(QStringLiteral("Copy"));
    InsertCalculatorMenusInto(&context, &source, true, true);
    const QList<QAction*> entries = context.actions();
    // The calculator's three entries and a separator go in front of what was there: 3 + 1 + "Copy"
    // makes 5.
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries.at(0)->menu(), source.FindInsertMeasurementMenu());
    EXPECT_EQ(entries.at(1)->menu(), source.FindInsertFunctionMenu());
    EXPECT_EQ(entries.at(2), source.FindInsertModelRangeAction());
    EXPECT_TRUE(entries.at(3)->isSeparator());
    EXPECT_EQ(entries.at(4), copy);
    QMenu plain;
    plain.addAction(QStringLiteral("Paste"));
    InsertCalculatorMenusInto(&plain, &source, false, false);
    // With both options off, the measurement menu and the model range are left out, so the
    // function menu, a separator and "Paste" remain.
    ASSERT_EQ(plain.actions().size(), 3);
    EXPECT_EQ(plain.actions().at(0)->menu(), source.FindInsertFunctionMenu());

    // The free function menu maps through the caller's mapper and has no model range.
    QMenu editorMenu;
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, &QSignalMapper::mappedString);
    QMenu* functions = AddInsertFunctionMenu(&editorMenu, &mapper);
    ASSERT_NE(functions, nullptr);
    EXPECT_EQ(functions->objectName(), QString::fromLatin1(FunctionMenu));
    ASSERT_EQ(functions->actions().size(), 5);
    // Category 2, item 0 is "integral", as in the table of the first test. The text arrives
    // through the mapper given by the caller, not through a CalculatorMenu signal.
    functions->actions().at(2)->menu()->actions().at(0)->trigger();
    ASSERT_EQ(mapped.count(), 1);
    EXPECT_EQ(mapped.at(0).at(0).toString(), GetFunctionInsertText(ZCalcParserLib::FuncIntegral));
}

} // namespace

#include "CalculatorMenuTest.moc"
