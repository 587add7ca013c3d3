/*
 * Drives the header of a data table on a real scene and checks what its menus, drops, name entry
 * and saved state do to the undo stack and the data bundle. The fixture builds a two-column table
 * on top of a shared table fixture; the tests then call header slots by name or emit the
 * selectors' signals, as user input would. Where it matters which command is requested, a
 * recording factory is installed for the length of one test, notes each request and hands back
 * commands without effect. Other tests let the real commands run, look at the bundle's inputs and
 * undo them.
 */
#include "tests/CrossPlatform/tables/TableDisplayFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/tables/IDataTableCommandFactory.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QSignalSpy>

namespace {

// Records which of the table's own commands were asked for, in order, and makes each a plain command
// named after the request.
class RecordingCommandFactory : public IDataTableCommandFactory
{
public:
    // Installing here and clearing in the destructor ties the factory to the scope of a test's
    // local variable. The destructor installs null and not the factory that was there before, so
    // the installed pointer does not outlive this object.
    RecordingCommandFactory() { Install(this); }
    ~RecordingCommandFactory() override { Install(nullptr); }

    // The order of entries is part of what is tested: a save command is requested before the
    // command that takes it over, so one menu choice leaves "save 1 1 0" ahead of "user-entered 1
    // 1 1".
    QStringList mCalls;

    QUndoCommand* SaveColumn(
        VNDataHeaderTable*, ZDataContentTable*, int column, bool forInsert, bool nameEntry) override
    {
        // QString formats a bool as an integer, so flags read 1 or 0: column 1 with forInsert set
        // and nameEntry clear becomes "save 1 1 0".
        return Made(QStringLiteral("save %1 %2 %3").arg(column).arg(forInsert).arg(nameEntry));
    }
    QUndoCommand* SaveSelectedColumns(VNDataHeaderTable*, ZDataContentTable*) override
    {
        return Made(QStringLiteral("save selected"));
    }
    QUndoCommand* InsertColumn(VNDataHeaderTable*, ZDataContentTable*, bool trial) override
    {
        return Made(QStringLiteral("insert column %1").arg(trial));
    }
    QUndoCommand* InsertCalculationColumn(VNDataTable*, VNDataHeaderTable*, ZDataContentTable*) override
    {
        return Made(QStringLiteral("insert calculation column"));
    }
    QUndoCommand* ChangeColumnMeasurement(
        ZDataContentTable*, int column, const ZDataToken&, QUndoCommand* save) override
    {
        // The save command comes in as a raw pointer that this method takes over. The plain
        // command returned below does not hold it, so it is deleted here or it would leak.
        // InsertUserEnteredData and InsertCalculation follow the same rule.
        delete save;
        return Made(QStringLiteral("measurement %1").arg(column));
    }
    QUndoCommand* InsertUserEnteredData(
        VNDataHeaderTable*, int column, bool realTime, QUndoCommand* save, bool nameEntry) override
    {
        delete save;
        return Made(QStringLiteral("user-entered %1 %2 %3").arg(column).arg(realTime).arg(nameEntry));
    }
    QUndoCommand* InsertCalculation(
        VNDataHeaderTable*, int column, QUndoCommand* save, bool nameEntry) override
    {
        delete save;
        return Made(QStringLiteral("calculation %1 %2").arg(column).arg(nameEntry));
    }
    QUndoCommand* ClearDataHighlight(ZDataContentTable*, ZData::IDataBundlenD*) override
    {
        return Made(QStringLiteral("clear highlights"));
    }
    QUndoCommand* ChangeDataAlignment(ZData::IDataBundlenD*, int mode) override
    {
        return Made(QStringLiteral("alignment %1").arg(mode));
    }
    QUndoCommand* SetColumnAlignment(ZDataContentTable*, int alignment) override
    {
        return Made(QStringLiteral("column alignment %1").arg(alignment));
    }
    QUndoCommand* CreateUserEnteredDataSet(VNDataHeaderTable*, int column) override
    {
        return Made(QStringLiteral("new run %1").arg(column));
    }

private:
    // The caller owns the returned command. A bare QUndoCommand without children does nothing on
    // redo or undo, so recorded requests leave the table's columns and data as they were; its text
    // is the request, which lets the stack be read like mCalls.
    QUndoCommand* Made(const QString& call)
    {
        mCalls << call;
        return new QUndoCommand(call);
    }
};

// A table on a scene with "Mass" (user-entered) in column 0 and "Double" (a calculation) in column 1.
class VNDataHeaderTableTest : public TableDisplayTest
{
protected:
    // The base set-up goes first because NewTable and the two measurements' data are inherited
    // from it. A fatal failure in here keeps the test body from running, so the tests use mTable
    // and mHeader without checking them again.
    void SetUp() override
    {
        TableDisplayTest::SetUp();
        // The bracket template is a static shared by the whole program. Its old value is kept so
        // that TearDown can put it back and later tests see the labels they expect.
        mUnitBracket = ZDataSelectorGraphicsItem::UnitBracketTemplate;
        ZDataSelectorGraphicsItem::UnitBracketTemplate = QStringLiteral("(%1)");
        mTable = NewTable();
        ASSERT_NE(mTable, nullptr);
        mScene.addItem(mTable);
        mBundle = mTable->GetDataBundle();
        // The bundle addresses inputs by its own index and not by column number, hence the way
        // through InputOf. The layout is updated only once both inputs are set, so that the
        // selectors are laid out with their contents.
        mBundle->SetInput(InputOf(0), mUserData->GetToken());
        mBundle->SetInput(InputOf(1), mCalculatedData->GetToken());
        mHeader = mTable->GetDataHeader();
        ASSERT_NE(mHeader, nullptr);
        mTable->UpdateLayout();
    }
    void TearDown() override
    {
        // A scene deletes the items it still holds when it is destroyed, and mScene lives until
        // after TearDown. Taking the table out first hands it back, so that the scene does not
        // delete it.
        mScene.removeItem(mTable);
        ZDataSelectorGraphicsItem::UnitBracketTemplate = mUnitBracket;
        TableDisplayTest::TearDown();
    }

    // Looked up afresh on each call, because a test may insert or replace columns between two uses
    // and a stored index could then be out of date.
    int InputOf(int column) const { return mTable->GetContentTable()->GetColumnInfo(column).inputIndex; }

    // The pointer over the selector's name, as the scene moves it.
    void HoverOverName(ZDataSelectorGraphicsItem* selector)
    {
        // With no button down and no item grabbing the mouse, QGraphicsScene turns a move into
        // hover events for the items under it. That is how the selector learns which of its parts
        // is active; a pressed button would suppress the hover. The name's centre is mapped to
        // scene coordinates because the scene looks items up there.
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setScenePos(selector->mapToScene(selector->GetNameRect().center()));
        move.setButtons(Qt::NoButton);
        QCoreApplication::sendEvent(&mScene, &move);
    }

    static QStringList Texts(const QMenu* menu)
    {
        // QMenu::actions lists direct entries only, so a submenu shows up as its title. Its own
        // entries need a second call on the submenu.
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
        return texts;
    }

    // The selectors' label templates, which their name entry needs.
    LabelTemplateScope mTemplates;
    QString mUnitBracket;
    QGraphicsScene mScene;
    VNDataTable* mTable = nullptr;
    ZData::IDataBundlenD* mBundle = nullptr;
    VNDataHeaderTable* mHeader = nullptr;
};

} // namespace

TEST_F(VNDataHeaderTableTest, TheMeasurementMenuOffersNewColumnsFirstAndTheTablePushesTheChoice)
{
    RecordingCommandFactory factory;
    ZDataSelectorGraphicsItem* selector = mHeader->GetMeasurementSelector(1);
    ASSERT_NE(selector, nullptr);
    QSignalSpy popups(mHeader, &ZDataHeaderTable::AboutToPopupDataSelector);
    // One menu serves both calls. The first must leave it with its single entry, so whatever
    // stands before "Existing" after the second call came from that call alone.
    QMenu menu;
    menu.addAction(QStringLiteral("Existing"));

    // Outside the name part nothing is added; the table hears of the menu all the same.
    QMetaObject::invokeMethod(mHeader, "SlotPopulateMeasurementSelectorMenu",
        Q_ARG(ZDataSelectorGraphicsItem*, selector), Q_ARG(QMenu*, &menu));
    EXPECT_EQ(Texts(&menu), QStringList { "Existing" });
    EXPECT_EQ(popups.count(), 1);

    // The slot looks at the selector's active part, so the hover has to come before the second
    // call. The two assertions make sure that it landed on something other than the unit before
    // the menu is judged.
    HoverOverName(selector);
    ASSERT_NE(selector->GetActivePart(), ZDataSelectorGraphicsItem::NoPart);
    ASSERT_NE(selector->GetActivePart(), ZDataSelectorGraphicsItem::UnitPart);
    // Cleared so that the count of one below belongs to the second call and is not the sum of
    // both.
    popups.clear();
    QMetaObject::invokeMethod(mHeader, "SlotPopulateMeasurementSelectorMenu",
        Q_ARG(ZDataSelectorGraphicsItem*, selector), Q_ARG(QMenu*, &menu));
    EXPECT_EQ(popups.count(), 1);
    const QStringList expected { ZResourceManager::GetString(VNDataHeaderTable::NewColumnMenuText), "|",
        "Existing" };
    ASSERT_EQ(Texts(&menu), expected);
    QMenu* submenu = menu.actions().first()->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(Texts(submenu),
        (QStringList { ZResourceManager::GetString(11617), ZResourceManager::GetString(11618),
            ZResourceManager::GetString(11619) }));

    // Triggered out of menu order so that each entry is matched to its own request. The middle
    // entry gives realTime 1, the first gives realTime 0 and the last gives the calculation; all
    // three name column 1, the selector's column, and ask for name entry.
    submenu->actions().at(1)->trigger();
    submenu->actions().at(0)->trigger();
    submenu->actions().at(2)->trigger();
    EXPECT_EQ(factory.mCalls,
        (QStringList { "save 1 1 0", "user-entered 1 1 1", "save 1 1 0", "user-entered 1 0 1", "save 1 1 0",
            "calculation 1 1" }));
    // Six requests end as three commands on the stack: each save command was passed to the factory
    // along with the column command and is not pushed by itself.
    EXPECT_EQ(Stack()->count(), 3);
}

TEST_F(VNDataHeaderTableTest, OnlyAUserEnteredColumnOffersANewRun)
{
    RecordingCommandFactory factory;
    ZDataSelectorGraphicsItem* userRun = mHeader->GetRunSelector(0);
    ZDataSelectorGraphicsItem* calculatedRun = mHeader->GetRunSelector(1);
    ASSERT_NE(userRun, nullptr);
    ASSERT_NE(calculatedRun, nullptr);
    QMenu user;
    QMenu calculated;
    QMetaObject::invokeMethod(mHeader, "SlotPopulateRunSelectorMenu",
        Q_ARG(ZDataSelectorGraphicsItem*, userRun), Q_ARG(QMenu*, &user));
    QMetaObject::invokeMethod(mHeader, "SlotPopulateRunSelectorMenu",
        Q_ARG(ZDataSelectorGraphicsItem*, calculatedRun), Q_ARG(QMenu*, &calculated));
    // The separator is added even though the menu was empty before, so the new entry stands last.
    // That is why it is fetched with last() further down.
    EXPECT_EQ(
        Texts(&user), (QStringList { "|", ZResourceManager::GetString(VNDataHeaderTable::NewDataSetText) }));
    EXPECT_TRUE(calculated.actions().isEmpty());
    // The column number in the recorded request comes from the selector the menu was filled for:
    // mHeader's run selector 0 gives "new run 0".
    user.actions().last()->trigger();
    EXPECT_EQ(factory.mCalls, QStringList { "new run 0" });

    // A selector of somebody else's is no column of this header.
    ZDataSelectorGraphicsItem stranger(nullptr, 0);
    QMenu strangers;
    QMetaObject::invokeMethod(mHeader, "SlotPopulateRunSelectorMenu",
        Q_ARG(ZDataSelectorGraphicsItem*, &stranger), Q_ARG(QMenu*, &strangers));
    EXPECT_TRUE(strangers.actions().isEmpty());
}

TEST_F(VNDataHeaderTableTest, RunAndUnitChoicesAreUndoableOnTheColumnsInput)
{
    ZDataSelectorGraphicsItem* measurement = mHeader->GetMeasurementSelector(0);
    ASSERT_NE(measurement, nullptr);
    // Counts are taken relative to this value. Stack indexes start at zero, so the command pushed
    // next is found at index "before" while the count becomes before + 1.
    const int before = Stack()->count();
    emit measurement->UserRequestUnitChange(measurement, ZData::UnitType::Enum(0));
    ASSERT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(Stack()->text(before), ZResourceManager::GetString(VNDataHeaderTable::UnitChangeText));

    ZDataSelectorGraphicsItem* run = mHeader->GetRunSelector(1);
    ASSERT_NE(run, nullptr);
    // Adding a run may itself move an input that follows the newest run. The new run is therefore
    // made first, and the input is set back to the first run before the choice is emitted;
    // otherwise the choice might change nothing.
    ZDataToken second = mCalculated->Add(2)->GetToken();
    const QUuid id = second.GetDataSetID();
    // The column stays on its first run, which a newer run would otherwise take over.
    mBundle->SetInputTrackingMode(InputOf(1), 0);
    mBundle->SetInput(InputOf(1), mCalculatedData->GetToken());
    emit run->UserRequestRunChange(run, second);
    EXPECT_EQ(Stack()->count(), before + 2);
    EXPECT_EQ(mBundle->GetInputToken(InputOf(1)).GetDataSetID(), id);
    // Only the run change is undone. The unit change beneath it stays on the stack and touches
    // another column.
    Stack()->undo();
    EXPECT_EQ(mBundle->GetInputToken(InputOf(1)).GetDataSetID(), mCalculatedData->GetToken().GetDataSetID());
}

TEST_F(VNDataHeaderTableTest, DropsReplaceThroughTheTableOrInsertAColumn)
{
    QSignalSpy changes(mHeader, &VNDataHeaderTable::UserChangedColumnMeasurement);
    // The last argument picks the kind of drop: true replaces the measurement of the column named,
    // false inserts a new column. Replacing is announced with the column number, and the input of
    // column 0 then carries the calculation's identifier.
    mHeader->OnDataTokenDropped(mCalculatedData->GetToken(), 0, true);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().at(0).toInt(), 0);
    EXPECT_EQ(mBundle->GetInputToken(InputOf(0)).GetEUID(), mCalculated->GetEUID());

    const int columns = mTable->GetContentTable()->GetColumnCount();
    const int before = Stack()->count();
    mHeader->OnDataTokenDropped(mUserData->GetToken(), 1, false);
    ASSERT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(Stack()->text(before), ZResourceManager::GetString(VNDataHeaderTable::InsertDataColumnText));
    EXPECT_EQ(mTable->GetContentTable()->GetColumnCount(), columns + 1);
    // Still one: inserting a column goes to the stack as its own command and is not announced as a
    // change of measurement.
    EXPECT_EQ(changes.count(), 1);
}

// Over a column's name the selector's menu offers measurements by identifier (the connected sensors'
// among the data parameters): a choice there changes the column's measurement.
TEST_F(VNDataHeaderTableTest, AMeasurementChosenByIdentifierInTheNameMenuChangesTheColumn)
{
    // Keeps copies of the tokens with their type, so that each one can be questioned after the
    // signal has returned.
    QList<QPair<int, ZDataToken>> changes;
    QObject::connect(mHeader, &VNDataHeaderTable::UserChangedColumnMeasurement,
        [&changes](int column, const ZDataToken& token) {
            changes.append({ column, token });
        });
    ZDataSelectorGraphicsItem* selector = mHeader->GetMeasurementSelector(0);
    ASSERT_NE(selector, nullptr);
    const int before = Stack()->count();
    emit selector->UserRequestParameterChange(selector, mCalculated->GetEUID().toString());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first, 0);
    const ZDataToken chosen = changes.first().second;
    EXPECT_EQ(chosen.GetEUID(), mCalculated->GetEUID());
    // Every run of the measurement, so that the column follows new ones.
    EXPECT_TRUE(chosen.IsMeasurementWide());
    EXPECT_EQ(mBundle->GetInputToken(InputOf(0)).GetEUID(), mCalculated->GetEUID());
    ASSERT_EQ(Stack()->count(), before + 1);
    Stack()->undo();
    EXPECT_EQ(mBundle->GetInputToken(InputOf(0)).GetEUID(), mUserData->GetToken().GetEUID());

    // An identifier that names nothing changes nothing, and says so.
    LogCapture log;
    // A freshly made identifier belongs to no measurement, so the lookup fails. The check on the
    // count shows that the header announces nothing in that case, and the log has to carry the
    // reason.
    emit selector->UserRequestParameterChange(selector, QUuid::createUuid().toString());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("names no measurement or data parameter")));
}

TEST_F(VNDataHeaderTableTest, NamingANewCalculatedColumnIsAnnouncedOnce)
{
    QSignalSpy entered(mHeader, &VNDataHeaderTable::NewCalculationEntered);
    ZDataSelectorGraphicsItem* calculation = mHeader->GetMeasurementSelector(1);
    ZDataSelectorGraphicsItem* user = mHeader->GetMeasurementSelector(0);
    QString name = QStringLiteral("Twice");

    // Starts the wait that the selector's reports end. Three reports follow for one entry, yet the
    // signal may come only once and has to name column 1.
    mHeader->BeginCalculationNameEntry(1);
    EXPECT_TRUE(mHeader->IsAwaitingCalculationName());
    // The selector ends its name and unit entry with both reports; a second entry reports again.
    QMetaObject::invokeMethod(calculation, "EditingFinished");
    emit calculation->DataMeasurementNameChanged(calculation, name, ZData::NamingConventionID::Enum(0));
    emit calculation->DataMeasurementUnitNameChanged(calculation, name);
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.first().at(0).toInt(), 1);
    EXPECT_FALSE(mHeader->IsAwaitingCalculationName());

    // A name given to a column without a calculation ends the wait without a word.
    mHeader->BeginCalculationNameEntry(0);
    QMetaObject::invokeMethod(user, "EditingFinished");
    EXPECT_EQ(entered.count(), 1);
    EXPECT_FALSE(mHeader->IsAwaitingCalculationName());
}

TEST_F(VNDataHeaderTableTest, TheRunRowKeepsItsVisibilityInTheFile)
{
    struct Case
    {
        const char* name;
        bool hide;
        bool removeAttribute;
        bool shown;
    };
    // The third case hides the row before saving and then drops the attribute. Since the row comes
    // back shown, a file without the attribute means "visible", whatever the state was when it was
    // saved.
    const Case cases[] = {
        { "hidden", true, false, false },
        { "shown", false, false, true },
        { "no attribute", true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mHeader->ShowDataSetRow(!c.hide);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Header"));
        mHeader->Save(element);
        EXPECT_EQ(element.elementsByTagName(QStringLiteral("Column")).count(), 2);
        if (c.removeAttribute)
            element.removeAttribute(QStringLiteral("DataSetRowVisible"));
        // Each case loads into a table of its own, so the result comes from the element and not
        // from the state an earlier case left.
        VNDataTable* other = NewTable();
        other->GetDataHeader()->Load(element);
        EXPECT_EQ(other->GetDataHeader()->IsDataSetRowShown(), c.shown);
        mHeader->ShowDataSetRow(true);
    }
}

TEST_F(VNDataHeaderTableTest, TableCommandsGoThroughTheInstalledFactory)
{
    // Without a factory nothing is pushed (the displays install the table's own one).
    IDataTableCommandFactory::Install(nullptr);
    emit mTable->SignalInsertColumn();
    EXPECT_EQ(Stack()->count(), 0);

    RecordingCommandFactory factory;
    emit mTable->SignalInsertColumn();
    emit mTable->SignalInsertCalculationColumn();
    // The removal at the end works on the selected columns, so column 0 has to be selected before
    // it is asked for.
    mTable->GetContentTable()->SelectColumn(0, false);
    emit mTable->SignalClearDataHighlights();
    // Two modes are set but only index 3 shows up in the recorded calls, as "alignment 3"; setting
    // index 2 asks the factory for nothing.
    ZListType alignment = mTable->GetDataAlignmentMode();
    alignment.SetIndex(2);
    mTable->SetDataAlignmentMode(alignment);
    alignment.SetIndex(3);
    mTable->SetDataAlignmentMode(alignment);
    emit mTable->SignalRemoveColumn();
    EXPECT_EQ(factory.mCalls,
        (QStringList { "insert column 0", "insert calculation column", "clear highlights", "alignment 3",
            "save selected" }));
    // The removal is one step: the saved column and the removal in one macro.
    EXPECT_EQ(Stack()->text(Stack()->count() - 1), ZResourceManager::GetString(11629));
    // The recorded insert commands did nothing, so the table still had its two columns and the
    // removal leaves one. The recorded save command has no effect either, so it is the removal in
    // the macro that brings the column back on undo.
    EXPECT_EQ(mTable->GetContentTable()->GetColumnCount(), 1);
    Stack()->undo();
    EXPECT_EQ(mTable->GetContentTable()->GetColumnCount(), 2);
}
