/*
 * Exercises the trial table through its public methods, signals, menus and property objects, on
 * top of a real repository and undo stack. Most tests start from three trials with two, no and
 * three runs, which give six rows: 0 and 1 for trial 1, row 2 for the empty trial 2, and 3 to 5
 * for trial 3. They change the columns, order or trials and then compare row counts, trial order,
 * merged blocks and undo steps. Small doubles stand in for the page's tool relay, the question
 * dialogs, the workspace and the calculation editor.
 */
#include "tests/CrossPlatform/tables/trial/TrialTableFixture.h"
#include "tests/support/tables/CalculationEditorDouble.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/controlbar/TrialSelectionWidget.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "CrossPlatform/propertyadapters/PropertyDataBundleAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "CrossPlatform/propertyadapters/VNTableColumnPropertyAdapters.h"
#include "CrossPlatform/tables/ExperimentTrialMenuManager.h"
#include "CrossPlatform/tables/VNTrialIndexTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IToolListenerService.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QDialog>
#include <QDomDocument>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTreeWidgetItem>

namespace {

// A workbook item whose workbook relays the page tools' values to its listeners.
struct ToolRelayItem : IWorkbookItemContent, IToolListenerService
{
    void RefreshItem(bool) override { }
    void ActivateItem() override { }
    void SetItemEnabled(bool) override { }
    void SetTitleVisible(bool) override { }
    void SetBorderVisible(bool) override { }
    bool HasDisplayBounds() const override { return false; }
    int DisplayBounds() const override { return 0; }
    // The item is its own listener service. The cast is needed because the method is const while
    // the service it returns has to be changeable.
    IToolListenerService* ToolListenerService() const override { return const_cast<ToolRelayItem*>(this); }
    bool SetToolValue(const QString& value) override
    {
        bool taken = false;
        // The listener is called on the left of the ||, so each one gets the value even after an
        // earlier one has taken it. Swapping the operands would stop the relay at the first taker.
        for (IToolListener* listener : mListeners)
            taken = listener->SetToolValue(value) || taken;
        return taken;
    }
    bool SetToolValue(const ZDataValue& value) override
    {
        bool taken = false;
        for (IToolListener* listener : mListeners)
            taken = listener->SetToolValue(value) || taken;
        return taken;
    }
    void AddToolListener(IToolListener* listener) override { mListeners.append(listener); }
    // Removing a listener that was never added changes nothing.
    void RemoveToolListener(IToolListener* listener) override { mListeners.removeAll(listener); }
    // Borrowed pointers: a listener has to remove itself before it is destroyed.
    QList<IToolListener*> mListeners;
};

// Calls GetMetaData by name through the meta-object, so the adapter's type needn't be known. If
// the call can't be made, the XML stays empty.
QString MetaDataAttribute(QObject& object, const char* name, const char* attribute)
{
    QString xml;
    QMetaObject::invokeMethod(
        &object, "GetMetaData", Q_RETURN_ARG(QString, xml), Q_ARG(QString, QString::fromLatin1(name)));
    return ZMetaDataAttributes::Read(QString::fromLatin1(name), xml).Value(attribute);
}

// Goes from the column's token to its source in the repository; a column without a known source
// gives an empty string.
QString SourceName(VNTrialTable* table, int column)
{
    const ZDataToken token = VNTableCommandSteps::TokenOf(table->GetContentTable(), column);
    ZData::IDataSource* source = ZDataRepository::Instance()->FindDataSource(token.GetEUID());
    return source ? source->GetLongName() : QString();
}

// Trials 1 (2 runs), 2 (none) and 3 (3 runs), the trial parameter "Angle" of values 5, 2 and 5 in
// column 1; trial 3 stays current.
class TrialTableRowsTest : public TrialTableTest
{
protected:
    void SetUp() override
    {
        TrialTableTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(MakeTrials({ 2, 0, 3 }));
        // Trials 1 and 3 share the value 5 on purpose: the sort test needs a tie and the filter
        // test needs one value that covers two trials.
        mAngle = AddTrialParameter(
            QStringLiteral("Angle"), { QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("5") });
        mTable = NewTable();
        ASSERT_NE(mTable, nullptr);
        Show(mTable, 1, mAngle);
    }

    QUuid mAngle;
    VNTrialTable* mTable = nullptr;
};

} // namespace

TEST_F(TrialTableTest, ANewTableShowsRunNumberATrialParameterAndARunParameterInRunsAndTrials)
{
    ASSERT_NO_FATAL_FAILURE(MakeTrials({ 1 }));
    VNTrialTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetContentTable()->GetColumnCount(), VNTrialTable::ColumnCount);
    EXPECT_EQ(VNTableCommandSteps::TokenOf(table->GetContentTable(), 0).GetEUID(),
        BuiltInParameterIds[RunNumberParameter]);
    // Only the run number is shown so far, a run-level column, so the layout is Runs until the
    // default parameters arrive.
    EXPECT_EQ(table->GetAlignment(), TrialTableAlignment::Runs);

    table->OnCreatedByUser(QUuid());
    EXPECT_EQ(SourceName(table, 1), QStringLiteral("TrialParameter1"));
    EXPECT_EQ(SourceName(table, 2), QStringLiteral("RunParameter1"));
    // 1014 appears for both the run number and the run parameter, and 1015 for the trial parameter
    // between them. Having both levels is what gives the combined layout below.
    EXPECT_EQ(table->GetTrialHeader()->GetColumnKinds(), (QVector<int32_t> { 1014, 1015, 1014 }));
    EXPECT_EQ(table->GetAlignment(), TrialTableAlignment::RunsAndTrials);
    EXPECT_TRUE(VNTrialTable::DefaultColumnsMade());

    // While the flag is set, the next table gets no default parameters of its own.
    VNTrialTable* second = NewTable();
    second->OnCreatedByUser(QUuid());
    EXPECT_TRUE(SourceName(second, 2).isEmpty());
}

TEST_F(TrialTableRowsTest, RowsFollowTrialsAndTheTrialCellsMergeOverEachTrialsRuns)
{
    EXPECT_EQ(mTable->GetAlignment(), TrialTableAlignment::RunsAndTrials);
    // 2 + 1 + 3 rows: the trial without runs still takes one, at index 2 with run number 0.
    EXPECT_EQ(RowCount(mTable), 6);
    EXPECT_EQ(mTable->GetRows().RowRuns().value(2), 0);
    // Trial 2's single row needs no merge, so there are only two blocks.
    EXPECT_EQ(MergedRowsOfColumn(mTable, 1), (QVector<QPair<int, int>> { { 0, 1 }, { 3, 5 } }));
    // The run-number column is run-level and never merges.
    EXPECT_TRUE(MergedRowsOfColumn(mTable, 0).isEmpty());

    // Removing the trial column leaves the run layout without merges.
    VNTableCommandSteps::Clear(mTable->GetContentTable(), 1);
    // With Angle gone only the run number is left. The six rows stay, since the run layout also
    // keeps a row for the empty trial.
    EXPECT_EQ(mTable->GetAlignment(), TrialTableAlignment::Runs);
    EXPECT_TRUE(mTable->GetContentTable()->GetMergedBlocks().isEmpty());
    EXPECT_EQ(RowCount(mTable), 6);
}

TEST_F(TrialTableRowsTest, AClickMakesItsTrialCurrentAndTheFrameFollows)
{
    ZDataContentTable* content = mTable->GetContentTable();
    // Trial 3 is current at the start, so choosing a cell in row 0 must really change the current
    // trial.
    content->SelectCell(0, 1, false);
    EXPECT_EQ(mTrials->GetCurrentTrialNumber(), 1u);
    content->SelectCell(4, 0, false);
    EXPECT_EQ(mTrials->GetCurrentTrialNumber(), 3u);
    EXPECT_EQ(mTable->GetCurrentTrial(), 3);
    int first = 0;
    int last = 0;
    ASSERT_TRUE(mTable->GetCurrentTrialRows(first, last));
    // Row 4 was clicked, but the range covers all the rows of trial 3.
    EXPECT_EQ(qMakePair(first, last), qMakePair(3, 5));
    EXPECT_EQ(mTable->GetSelectedTrialBorderColor(), QColor(0, 112, 192));

    // The frame is drawn in that colour along the rows of trial 3 and nowhere near trial 1.
    auto* trialContent = mTable->GetTrialContent();
    QRectF frame;
    ASSERT_TRUE(trialContent->GetFrameRect(frame));
    const QRectF row3 = content->GetCellRect(ZTableSupport::Cell(3, 0));
    const QRectF row5 = content->GetCellRect(ZTableSupport::Cell(5, 0));
    EXPECT_DOUBLE_EQ(frame.top(), row3.top());
    EXPECT_DOUBLE_EQ(frame.bottom(), row5.bottom());
    // The image has the size of the content item, so the item's own coordinates can be used as
    // pixel positions below.
    QImage image(content->size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    content->paint(&painter, nullptr, nullptr);
    painter.end();
    const int x = int(frame.center().x());
    // Samples the middle of the frame's lower edge, away from its corners.
    EXPECT_EQ(image.pixelColor(x, int(frame.bottom())), QColor(0, 112, 192));
    // The lower edge of row 1 is where trial 1's frame would end, so finding the colour there
    // would mean that the wrong trial is framed.
    EXPECT_NE(image.pixelColor(x, int(content->GetCellRect(ZTableSupport::Cell(1, 0)).bottom())),
        QColor(0, 112, 192));

    // A trial made current elsewhere moves the current cell into its rows.
    mTrials->SetCurrentTrial(2);
    // Row 2 is the only row of trial 2. The current cell was in row 4 and has to follow, so the
    // link works in both directions.
    EXPECT_EQ(content->GetCurrentCell().row, 2);
    ASSERT_TRUE(mTable->GetCurrentTrialRows(first, last));
    EXPECT_EQ(qMakePair(first, last), qMakePair(2, 2));
}

TEST_F(TrialTableRowsTest, TheFrameAtTheFirstRowStaysInsideTheSection)
{
    // Selecting row 1 makes trial 1 current, whose rows begin at the very top of the section.
    mTable->GetContentTable()->SelectCell(1, 0, false);
    QRectF frame;
    ASSERT_TRUE(mTable->GetTrialContent()->GetFrameRect(frame));
    // For trial 3 the frame's top equals its row's top. Here it lies 1 lower, so that the line
    // isn't drawn on the section's edge.
    EXPECT_DOUBLE_EQ(
        frame.top(), mTable->GetContentTable()->GetCellRect(ZTableSupport::Cell(0, 0)).top() + 1);
}

TEST_F(TrialTableRowsTest, SortingATrialColumnOrdersTrialsStablyAndLosesNone)
{
    ZDataContentTable* content = mTable->GetContentTable();
    // Without a selection of one trial-level column nothing changes.
    content->SelectCell(0, 0, false);
    // Column 0 is run-level and only one of its cells is selected, so the sort must leave the
    // flags and the order alone.
    mTable->SlotSortCurrentColumn();
    EXPECT_EQ(mTable->GetOrderFlags(), 0);
    EXPECT_EQ(TrialsOfRows(mTable), (QVector<int> { 1, 2, 3 }));

    content->SelectColumn(1, false);
    mTable->SlotSortCurrentColumn();
    EXPECT_EQ(mTable->GetOrderFlags(), VNTrialTable::SortedFlag);
    // The values are 5, 2 and 5. Trial 2 comes first, and trials 1 and 3 tie and keep their
    // earlier order.
    EXPECT_EQ(TrialsOfRows(mTable), (QVector<int> { 2, 1, 3 }));
    EXPECT_EQ(RowCount(mTable), 6);
    // Trial 2 now takes row 0, trial 1 rows 1 and 2 and trial 3 rows 3 to 5, so the merges have
    // moved with their trials.
    EXPECT_EQ(MergedRowsOfColumn(mTable, 1), (QVector<QPair<int, int>> { { 1, 2 }, { 3, 5 } }));
    // A sorted table has a run set of its own; a freshly loaded one has a null id here, as the
    // reload test shows.
    EXPECT_FALSE(mTable->GetRunSetId().isNull());
}

TEST_F(TrialTableRowsTest, TrialsWithoutAValueFollowInTheirOrder)
{
    const QUuid label
        = AddTrialParameter(QStringLiteral("Label"), { QStringLiteral("b"), QString(), QStringLiteral("a") });
    Show(mTable, 2, label);
    mTable->GetContentTable()->SelectColumn(2, false);
    mTable->SlotSortCurrentColumn();
    // The labels are b, none and a. Trial 3 sorts before trial 1, and trial 2 goes last for want
    // of a value.
    EXPECT_EQ(TrialsOfRows(mTable), (QVector<int> { 3, 1, 2 }));
}

TEST_F(TrialTableRowsTest, FilteringShowsTheChosenTrialsInThisTableOnly)
{
    // A second table on the same parameter shows whether the filter leaks out of the table it was
    // set in.
    VNTrialTable* other = NewTable();
    Show(other, 1, mAngle);
    ScriptedAsker asker;
    // The answer is registered before the dialog opens, as the slot shows the dialog and returns
    // only after this function has closed it.
    asker.AnswerDialog(QStringLiteral("TrialFilterDialog"), [](QDialog& shown) {
        auto* tree = shown.findChild<TrialSelectionWidget*>();
        auto find = [tree](const QString& text) {
            return tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).first();
        };
        find(QStringLiteral("Angle"))->setCheckState(0, Qt::Checked);
        // Ticking Angle and then clearing the value 2 leaves the value 5, which trials 1 and 3
        // have.
        find(QStringLiteral("2"))->setCheckState(0, Qt::Unchecked);
        shown.accept();
        return int(shown.result());
    });
    mTable->SlotShowTrialFilterDialog();
    EXPECT_EQ(mTable->GetOrderFlags(), VNTrialTable::FilteredFlag);
    EXPECT_EQ(TrialsOfRows(mTable), (QVector<int> { 1, 3 }));
    // Trial 1 gives two rows and trial 3 three. The other table still has all six.
    EXPECT_EQ(RowCount(mTable), 5);
    EXPECT_EQ(RowCount(other), 6);
    // Other displays keep the shared data set; this table shows its own.
    EXPECT_NE(VNTableCommandSteps::TokenOf(mTable->GetContentTable(), 1).GetDataSetID(),
        VNTableCommandSteps::TokenOf(other->GetContentTable(), 1).GetDataSetID());

    // All trials chosen (nothing ticked) brings the natural order back.
    asker.AnswerDialog(QStringLiteral("TrialFilterDialog"), [](QDialog& shown) {
        shown.accept();
        return int(shown.result());
    });
    mTable->SlotShowTrialFilterDialog();
    EXPECT_EQ(mTable->GetOrderFlags(), 0);
    EXPECT_EQ(RowCount(mTable), 6);

    // A dialog that is cancelled changes nothing.
    asker.AnswerDialog(QStringLiteral("TrialFilterDialog"), [](QDialog& shown) {
        shown.reject();
        return int(shown.result());
    });
    mTable->SlotShowTrialFilterDialog();
    EXPECT_EQ(RowCount(mTable), 6);
}

TEST_F(TrialTableRowsTest, MovingARunFromTheContextMenuIsOneUndoStep)
{
    ZDataContentTable* content = mTable->GetContentTable();
    // The cell's centre is in the content's coordinates, while the event expects the table's, so
    // it is mapped first.
    const QPointF position
        = mTable->mapFromItem(content, content->GetCellRect(ZTableSupport::Cell(1, 0)).center());
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setPos(position);
    QList<QObject*> objects;
    mTable->AddContextMenuEntries(&event, objects);
    QMenu* menu = mTable->GetMoveRunMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(objects.contains(menu));
    // Row 1 is the second run of trial 1.
    EXPECT_EQ(mTable->GetContextMenuRun(), 2);
    QStringList offered;
    for (QAction* action : menu->actions())
        offered << action->text();
    // The run's own trial isn't offered as a target.
    EXPECT_EQ(offered, (QStringList { QStringLiteral("Trial 2"), QStringLiteral("Trial 3") }));

    const int before = MainStack()->count();
    // Index 1 is Trial 3, the second of the two entries offered.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(MainStack()->count(), before + 1);
    EXPECT_EQ(mManager->GetTrialOfRun(2), 3u);
    EXPECT_EQ(TrialsOfRows(mTable), (QVector<int> { 1, 2, 3 }));
    // Trial 1 is down to row 0, the empty trial 2 moves up to row 1 and trial 3 now has four runs
    // in rows 2 to 5. Only trial 3 has more than one row to merge.
    EXPECT_EQ(MergedRowsOfColumn(mTable, 1), (QVector<QPair<int, int>> { { 2, 5 } }));
    MainStack()->undo();
    EXPECT_EQ(mManager->GetTrialOfRun(2), 1u);
    EXPECT_EQ(MergedRowsOfColumn(mTable, 1), (QVector<QPair<int, int>> { { 0, 1 }, { 3, 5 } }));

    // A cell of a trial column offers no move.
    objects.clear();
    event.setPos(mTable->mapFromItem(content, content->GetCellRect(ZTableSupport::Cell(1, 1)).center()));
    mTable->AddContextMenuEntries(&event, objects);
    // The submenu of the first call must not linger; the second call has to reset it to null.
    EXPECT_EQ(mTable->GetMoveRunMenu(), nullptr);
}

TEST_F(TrialTableRowsTest, RemovingATrialAsksWithItsPlainNameAndIsOneMacro)
{
    // Markup in the name lets the check below prove that the question shows it exactly as typed.
    ASSERT_EQ(mManager->SetTrialParameterValue(
                  2, BuiltInParameterIds[TrialNameParameter], QStringLiteral("<b>Cold</b>")),
        0);
    ScriptedAsker asker;
    // The answers are used up in order, so the first removal is refused and the second confirmed.
    asker.Answer(QStringLiteral("RemoveTrial"), ZAskButton::No);
    asker.Answer(QStringLiteral("RemoveTrial"), ZAskButton::Yes);
    ZCheckListWithStateType choice = mTable->GetRemoveTrial();
    ASSERT_EQ(choice.mNames.size(), 3);
    // The list counts from 0, so index 1 is trial 2.
    choice.mIndex = 1;
    mTable->SetRemoveTrial(choice);
    // After the No all three trials are still there. The step count is taken only afterwards, so
    // it measures the confirmed removal alone.
    EXPECT_EQ(mManager->GetTrialNumbers().size(), 3);
    const int before = MainStack()->count();
    mTable->SetRemoveTrial(choice);
    EXPECT_EQ(mManager->GetTrialNumbers(), (QVector<uint32_t> { 1, 3 }));
    EXPECT_EQ(MainStack()->count(), before + 1);
    // Trial 2 had just its placeholder row, so six rows become five.
    EXPECT_EQ(RowCount(mTable), 5);
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("RemoveTrial")).size(), 2);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("RemoveTrial")).first().mText,
        ZResourceManager::GetString(VNTrialTable::RemoveTrialQuestion).arg(QStringLiteral("<b>Cold</b>")));
    MainStack()->undo();
    EXPECT_EQ(mManager->GetTrialNumbers().size(), 3);
    EXPECT_EQ(RowCount(mTable), 6);

    // A negative index asks nothing.
    choice.mIndex = -1;
    mTable->SetRemoveTrial(choice);
    // Still two requests in total, so the call with -1 returned without asking.
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("RemoveTrial")).size(), 2);
}

TEST_F(TrialTableTest, RemovingTheOnlyTrialLeavesATrialOne)
{
    ASSERT_NO_FATAL_FAILURE(MakeTrials({ 1 }));
    VNTrialTable* table = NewTable();
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("RemoveTrial"), ZAskButton::Yes);
    ZCheckListWithStateType choice = table->GetRemoveTrial();
    choice.mIndex = 0;
    table->SetRemoveTrial(choice);
    // The table never ends up without a trial: after the removal there is a trial 1 again, but
    // without the old run.
    EXPECT_EQ(mManager->GetTrialNumbers(), (QVector<uint32_t> { 1 }));
    EXPECT_TRUE(mManager->GetRunsOfTrial(1).isEmpty());
    // The one row is the placeholder of the empty trial.
    EXPECT_EQ(RowCount(table), 1);
}

TEST_F(TrialTableTest, AddingATrialFromTheTableTakesTheNextNumberAndUndoesAsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(MakeTrials({ 1, 1 }));
    VNTrialTable* table = NewTable();
    // Emitting the table's signal by hand starts the whole chain down to the installed trial
    // actions, without any menu.
    emit table->SignalAddTrial();
    EXPECT_EQ(mManager->GetTrialNumbers(), (QVector<uint32_t> { 1, 2, 3 }));
    EXPECT_EQ(table->GetCurrentTrial(), 3);
    // Two rows for the existing runs and a placeholder for the new, still empty trial.
    EXPECT_EQ(RowCount(table), 3);
    MainStack()->undo();
    EXPECT_EQ(RowCount(table), 2);
    // The undo must also bring back the trial that was current before, not merely remove the new
    // one.
    EXPECT_EQ(table->GetCurrentTrial(), 2);
}

TEST_F(TrialTableRowsTest, ARunParameterCellOfAnEmptyTrialIsReadOnlyWithoutAttributes)
{
    const QUuid plain = AddRunParameter(QStringLiteral("Plain"), 0);
    const QUuid user = AddRunParameter(QStringLiteral("User"), 1);
    Show(mTable, 2, plain);
    // Row 2 is the empty trial's placeholder, with no run that could hold a value. Row 1 belongs
    // to a run, so there the same parameter can be edited.
    EXPECT_FALSE(mTable->IsTrialCellEditable(2, 2));
    EXPECT_TRUE(mTable->IsTrialCellEditable(1, 2));
    // Rows past the table's rows are no cells of the table.
    EXPECT_FALSE(mTable->IsTrialCellEditable(6, 2));
    Show(mTable, 2, user);
    // The same cell becomes editable with attributes of 1, so it is the parameter's attributes and
    // not the row alone that decide.
    EXPECT_TRUE(mTable->IsTrialCellEditable(2, 2));
}

TEST_F(TrialTableRowsTest, TwoToolValuesInOneCellAreOneUndoStepBackToTheEarlierValue)
{
    // Typed values: the cells the framework lets the user write.
    auto* typed = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
    typed->SetLongName(QStringLiteral("Slope"));
    ZDataRepository::Instance()->AddDataSource(typed);
    QUuid setId;
    typed->CreateDataSet(setId, QStringLiteral("Set"));
    typed->GetDataSet(setId)->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(0.5));
    VNTableCommandSteps::Bind(
        mTable->GetContentTable(), 2, ZDataRepository::Instance()->GetDataSetToken(typed->GetEUID(), setId));
    ZDataContentTable* content = mTable->GetContentTable();
    content->SelectCell(0, 2, false);
    const QString before = content->GetCellText(0, 2);
    // An empty text here would make the comparison after the undo meaningless.
    ASSERT_FALSE(before.isEmpty());

    // Not listening before the table has a container; then registered with the container's relay.
    mTable->SetListenForToolValue(true);
    EXPECT_FALSE(mTable->GetListenForToolValue());
    ToolRelayItem item;
    // The table finds the relay through its item content, so this must come before listening is
    // switched on.
    mTable->SetItemContent(&item);
    mTable->SetListenForToolValue(true);
    ASSERT_EQ(item.mListeners.size(), 1);

    const int steps = MainStack()->count();
    // The result is true only if a listener took the value, which shows that it reached the table
    // through the relay.
    EXPECT_TRUE(item.SetToolValue(ZDataValue::MakeSet(1.25)));
    EXPECT_TRUE(item.SetToolValue(ZDataValue::MakeSet(1.5)));
    // The cell goes from 0.5 to 1.25 to 1.5 in one step, so the undo returns to the text of 0.5
    // and not to 1.25.
    EXPECT_EQ(MainStack()->count(), steps + 1);
    ZDataValue written;
    ASSERT_EQ(mTable->GetDataBundle()->GetCellValue(content->GetColumnInfo(2).inputIndex, 0, written), 0);
    EXPECT_DOUBLE_EQ(written.GetValue(), 1.5);
    MainStack()->undo();
    EXPECT_EQ(content->GetCellText(0, 2), before);

    mTable->SetListenForToolValue(false);
    EXPECT_TRUE(item.mListeners.isEmpty());
    // The relay is a local that goes out of scope before TearDown destroys the table, so the table
    // has to let go of it here.
    mTable->SetItemContent(nullptr);
}

TEST_F(TrialTableRowsTest, AReloadStartsInNaturalOrderWithTheSavedFrameColour)
{
    mTable->GetContentTable()->SelectColumn(1, false);
    mTable->SlotSortCurrentColumn();
    // The table is saved while sorted; otherwise the natural order after loading would prove
    // nothing.
    ASSERT_EQ(TrialsOfRows(mTable), (QVector<int> { 2, 1, 3 }));
    QDomDocument document;
    QDomElement page = document.createElement(QStringLiteral("Page"));
    document.appendChild(page);
    mTable->Save(page);
    QDomElement element = page.firstChildElement(VNTrialTable::ClassName);
    ASSERT_FALSE(element.isNull());
    const QDomElement colour = element.firstChildElement(QStringLiteral("SelectedTrialBorderColor"));
    EXPECT_EQ(colour.attribute(QStringLiteral("R")), QStringLiteral("0"));
    EXPECT_EQ(colour.attribute(QStringLiteral("G")), QStringLiteral("112"));
    EXPECT_EQ(colour.attribute(QStringLiteral("B")), QStringLiteral("192"));

    VNTrialTable* loaded = NewTable();
    loaded->Load(page);
    EXPECT_EQ(loaded->GetOrderFlags(), 0);
    // A null id shows that the set made for sorting wasn't carried over with the file.
    EXPECT_TRUE(loaded->GetRunSetId().isNull());
    EXPECT_EQ(TrialsOfRows(loaded), (QVector<int> { 1, 2, 3 }));
    EXPECT_EQ(loaded->GetSelectedTrialBorderColor(), QColor(0, 112, 192));
    EXPECT_EQ(loaded->GetAlignment(), TrialTableAlignment::RunsAndTrials);
    EXPECT_EQ(MergedRowsOfColumn(loaded, 1), (QVector<QPair<int, int>> { { 0, 1 }, { 3, 5 } }));
    // No table was created by the user in this test, so it is the load that set the flag. A later
    // new table then adds no default parameters to a loaded experiment.
    EXPECT_TRUE(VNTrialTable::DefaultColumnsMade());

    // Another colour comes back; a malformed one keeps the default.
    mTable->SetSelectedTrialBorderColor(QColor(10, 20, 30));
    QDomDocument second;
    QDomElement secondPage = second.createElement(QStringLiteral("Page"));
    second.appendChild(secondPage);
    mTable->Save(secondPage);
    VNTrialTable* recoloured = NewTable();
    recoloured->Load(secondPage);
    EXPECT_EQ(recoloured->GetSelectedTrialBorderColor(), QColor(10, 20, 30));
    // QDom elements are handles onto a shared tree, so setting the attribute on this temporary
    // changes secondPage itself.
    secondPage.firstChildElement(VNTrialTable::ClassName)
        .firstChildElement(QStringLiteral("SelectedTrialBorderColor"))
        .setAttribute(QStringLiteral("G"), QStringLiteral("<b>"));
    VNTrialTable* damaged = NewTable();
    damaged->Load(secondPage);
    // One unreadable component drops the whole colour. The result is the full default and not a
    // mix with the readable 10 and 30.
    EXPECT_EQ(damaged->GetSelectedTrialBorderColor(), QColor(0, 112, 192));
}

TEST_F(TrialTableTest, TheLayoutFollowsTheColumnKinds)
{
    ASSERT_NO_FATAL_FAILURE(MakeTrials({ 2, 1 }));
    VNTrialTable* table = NewTable();
    VNTrialHeaderTable* header = table->GetTrialHeader();
    ZDataContentTable* content = table->GetContentTable();
    const QUuid trialParameter
        = AddTrialParameter(QStringLiteral("Angle"), { QStringLiteral("1"), QStringLiteral("2") });
    VNTableCommandSteps::Clear(content, 0);
    EXPECT_EQ(header->GetAlignment(), TrialTableAlignment::None);
    // Rows of runs grouped by trial even without kinds.
    EXPECT_EQ(RowCount(table), 3);
    Show(table, 1, trialParameter);
    EXPECT_EQ(header->GetAlignment(), TrialTableAlignment::Trials);
    // With trial columns alone there is one row per trial, and so nothing to merge.
    EXPECT_EQ(RowCount(table), 2);
    EXPECT_TRUE(content->GetMergedBlocks().isEmpty());
    // The column moved onto the trials' data set.
    EXPECT_EQ(VNTableCommandSteps::TokenOf(content, 1).GetDataSetID(), TrialParameterGroup);

    QSignalSpy announced(header, &VNTrialHeaderTable::SignalTrialTableAlignmentChanged);
    Show(table, 0, BuiltInParameterIds[RunNumberParameter]);
    // Adding a run-level column brings back a row per run: trial 1 merges over rows 0 and 1, and
    // trial 2 keeps row 2 to itself.
    EXPECT_EQ(header->GetAlignment(), TrialTableAlignment::RunsAndTrials);
    EXPECT_EQ(RowCount(table), 3);
    EXPECT_EQ(MergedRowsOfColumn(table, 1), (QVector<QPair<int, int>> { { 0, 1 } }));
    // The column's data set follows the layout: the trials' set with a row per trial, the runs'
    // set once rows stand for runs. Were it to stay on the old set, its values would no longer
    // line up with the rows.
    EXPECT_EQ(VNTableCommandSteps::TokenOf(content, 1).GetDataSetID(), RunParameterGroup);
    ASSERT_FALSE(announced.isEmpty());

    // A column move in this layout announces it again and keeps the trial merges on their column.
    announced.clear();
    // Moves one column, from position 1 to position 0, so the trial parameter ends up on the left.
    header->OnColumnsDropped(1, 1, 0);
    EXPECT_EQ(header->GetColumnKinds().value(0), 1015);
    EXPECT_EQ(MergedRowsOfColumn(table, 0), (QVector<QPair<int, int>> { { 0, 1 } }));
    MainStack()->undo();
    // Undoing the move must put the merges back on column 1 too, not just the column.
    EXPECT_EQ(MergedRowsOfColumn(table, 1), (QVector<QPair<int, int>> { { 0, 1 } }));
}

TEST_F(TrialTableTest, TheCalculationChoicesFollowTheCurrentColumn)
{
    ASSERT_NO_FATAL_FAILURE(MakeTrials({ 1 }));
    VNTrialTable* table = NewTable();
    const QUuid trialParameter = AddTrialParameter(QStringLiteral("Angle"), { QStringLiteral("1") });
    Show(table, 1, trialParameter);
    ZDataContentTable* content = table->GetContentTable();
    content->SelectCell(0, 0, false);
    // Column 0 shows the run number, a run-level column, which allows every choice but the sixth.
    EXPECT_EQ(table->GetInsertTrialCalcColumn().GetFlags(),
        (QList<bool> { true, true, true, true, true, false, true }));
    content->SelectCell(0, 1, false);
    // For the trial parameter it is the reverse, with just the sixth choice left.
    EXPECT_EQ(table->GetInsertTrialCalcColumn().GetFlags(),
        (QList<bool> { false, false, false, false, false, true, false }));
    content->SelectCell(0, 2, false);
    // Column 2 is empty, where the last two choices are open.
    EXPECT_EQ(table->GetInsertTrialCalcColumn().GetFlags(),
        (QList<bool> { false, false, false, false, false, true, true }));
    // The number of names has to match the seven flags, since the two lists belong together by
    // position.
    EXPECT_EQ(table->GetInsertTrialCalcColumn().GetNames().size(), 7);
}

TEST_F(TrialTableRowsTest, TheSelectorMenuOffersNewParametersOnlyUnderTheParameterNaming)
{
    VNTrialHeaderTable* header = mTable->GetTrialHeader();
    ZDataSelectorGraphicsItem* selector = header->GetMeasurementSelector(2);
    ASSERT_NE(selector, nullptr);
    QMenu plain;
    // Emitting the signal by hand lets the header fill the menu without showing it.
    emit selector->AboutToShowMenu(selector, &plain);
    // Under the default naming the header leaves the menu untouched.
    EXPECT_TRUE(plain.actions().isEmpty());

    selector->SetShowName(VNTrialHeaderTable::ParameterNamingConvention);
    QMenu menu;
    // An entry that is already there shows that the new ones are put in front of it, with a
    // separator between.
    QAction* existing = menu.addAction(QStringLiteral("Existing"));
    emit selector->AboutToShowMenu(selector, &menu);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 5);
    const QString newKind = ZResourceManager::GetString(13360);
    // The label comes from a template whose placeholder is filled with the name of the kind, so
    // the test holds for whatever texts are loaded.
    EXPECT_EQ(actions[0]->text(), newKind.arg(ZResourceManager::GetString(13364)));
    EXPECT_EQ(actions[1]->text(), newKind.arg(ZResourceManager::GetString(13363)));
    ASSERT_NE(actions[2]->menu(), nullptr);
    EXPECT_EQ(actions[2]->menu()->actions().size(), 8);
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[4], existing);

    // Choosing the new trial parameter makes one in the column, one undo step.
    const int steps = MainStack()->count();
    actions[0]->trigger();
    EXPECT_EQ(MainStack()->count(), steps + 1);
    EXPECT_EQ(header->GetColumnKind(2), 1015);
    EXPECT_TRUE(SourceName(mTable, 2).startsWith(QStringLiteral("TrialParameter")));
    MainStack()->undo();
    // Kind 0 means that the column is empty again.
    EXPECT_EQ(header->GetColumnKind(2), 0);
    // The run number and Angle in columns 0 and 1 were never touched, so the combined layout
    // stays.
    EXPECT_EQ(mTable->GetAlignment(), TrialTableAlignment::RunsAndTrials);
}

TEST_F(TrialTableRowsTest, ANewTrialParameterOfARunLayoutShowsPerRunAndAClearedColumnLeavesTheLayout)
{
    const QUuid runParameter = AddRunParameter(QStringLiteral("Mass"), 1);
    VNTrialHeaderTable* header = mTable->GetTrialHeader();
    VNTableCommandSteps::Clear(mTable->GetContentTable(), 1);
    EXPECT_EQ(header->GetAlignment(), TrialTableAlignment::Runs);
    Show(mTable, 2, runParameter);
    // The cleared column reports 0, and the run parameter has the same kind as the run number.
    EXPECT_EQ(header->GetColumnKinds(), (QVector<int32_t> { 1014, 0, 1014 }));
    // The column asked about is left out of the answer. Column 0 makes it true here; once that is
    // cleared only column 2 itself is run-level, and the answer turns false.
    EXPECT_TRUE(header->OtherColumnShowsRunLevel(2));
    VNTableCommandSteps::Clear(mTable->GetContentTable(), 0);
    EXPECT_FALSE(header->OtherColumnShowsRunLevel(2));
}

TEST_F(TrialTableRowsTest, ADropIsTakenOnlyWhenItsTokenWasApplied)
{
    QMimeData empty;
    empty.setText(QStringLiteral("<b>not a token</b>"));
    EXPECT_FALSE(mTable->ApplyDroppedData(&empty));
    EXPECT_FALSE(mTable->ApplyDroppedData(nullptr));

    QMimeData unknown;
    ZDataToken missing;
    // A new id that no source in the repository has: the token can be read but not applied, so the
    // drop must be refused.
    missing.SetEUID(QUuid::createUuid());
    missing.WriteToMimeData(unknown);
    EXPECT_FALSE(mTable->ApplyDroppedData(&unknown));

    QMimeData angle;
    ZDataToken token;
    // The token names the parameter but no data set. The table chooses the set itself, as the
    // check on the shown token below proves.
    token.SetEUID(mAngle);
    token.WriteToMimeData(angle);
    EXPECT_TRUE(mTable->ApplyDroppedData(&angle));
    // With the run number gone only trial columns are left: one row per trial, on the trials' set.
    const ZDataToken shown = VNTableCommandSteps::TokenOf(mTable->GetContentTable(), 0);
    EXPECT_EQ(shown.GetEUID(), mAngle);
    EXPECT_EQ(mTable->GetAlignment(), TrialTableAlignment::Trials);
    EXPECT_EQ(shown.GetDataSetID(), TrialParameterGroup);
    // One row for each of the three trials, the empty one included.
    EXPECT_EQ(RowCount(mTable), 3);
}

TEST_F(TrialTableTest, TheTableAnswersTheCastsOfItsTwoInterfaces)
{
    VNTrialTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    // Going through a plain QObject pointer makes the casts rely on the meta-object instead of the
    // static type.
    QObject* object = table;
    EXPECT_EQ(qobject_cast<IToolListener*>(object), static_cast<IToolListener*>(table));
    EXPECT_EQ(
        qobject_cast<IExperimentTrialMenuAdvise*>(object), static_cast<IExperimentTrialMenuAdvise*>(table));
    // With several base classes each interface lies at its own address inside the table, so the
    // void pointer must already be adjusted to that interface.
    EXPECT_EQ(object->qt_metacast("IToolListener"), static_cast<IToolListener*>(table));
    EXPECT_EQ(
        object->qt_metacast("IExperimentTrialMenuAdvise"), static_cast<IExperimentTrialMenuAdvise*>(table));
    QObject plain;
    // An object without the interface must give null, or else the checks above could pass for any
    // object.
    EXPECT_EQ(qobject_cast<IToolListener*>(&plain), nullptr);
}

// The trial table's calculation editor hands its edit commands no keep flag; an ordinary table's does.
TEST_F(TrialTableTest, TheCalculationEditorOfATrialTableDropsTheKeepFlag)
{
    // The creator is static and is used when a table is built, so it is set before both tables are
    // made and cleared straight after them, to keep other tests from getting the double.
    VNDataTable::SetCalculationEditorCreator(&CalculationEditorDouble::Create);
    VNTrialTable* table = NewTable();
    std::unique_ptr<QObject> ordinary(
        NamedCreatorRegistry::Instance().Create(DisplayClassNames::DataTableClass));
    VNDataTable::SetCalculationEditorCreator(nullptr);
    ASSERT_NE(table, nullptr);
    auto* trialEditor = qobject_cast<CalculationEditorDouble*>(table->GetCalculationEditor());
    ASSERT_NE(trialEditor, nullptr);
    EXPECT_FALSE(trialEditor->mEditCommandKeepFlag);
    auto* ordinaryTable = qobject_cast<VNDataTable*>(ordinary.get());
    ASSERT_NE(ordinaryTable, nullptr);
    auto* ordinaryEditor = qobject_cast<CalculationEditorDouble*>(ordinaryTable->GetCalculationEditor());
    ASSERT_NE(ordinaryEditor, nullptr);
    // The ordinary table is the counter-check: without it a double whose flag was false by default
    // would pass the test.
    EXPECT_TRUE(ordinaryEditor->mEditCommandKeepFlag);
}

TEST_F(TrialTableRowsTest, EachColumnHasAdaptersOfItsMeasurementSelectorOnly)
{
    VNTrialHeaderTable* header = mTable->GetTrialHeader();
    ZDataContentTable* content = mTable->GetContentTable();
    for (int column = 0; column < header->GetColumnCount(); ++column) {
        auto* adapters = qobject_cast<VNTableColumnPropertyAdapters*>(header->GetColumnObject(column));
        ASSERT_NE(adapters, nullptr) << column;
        // The data set's name must stay hidden in every column, as the table itself decides which
        // set a column shows.
        EXPECT_EQ(MetaDataAttribute(*adapters->GetDataBundleAdapter(), "DataSetName", "visible"),
            QStringLiteral("false"))
            << column;
    }

    // One selected column gives the panel its three adapters, two columns two adapters each.
    auto* angle = qobject_cast<VNTableColumnPropertyAdapters*>(header->GetColumnObject(1));
    auto* runNumber = qobject_cast<VNTableColumnPropertyAdapters*>(header->GetColumnObject(0));
    content->SelectColumn(1, false);
    QList<QPair<QObject*, bool>> objects;
    mTable->GetPropertyObjects(objects);
    QList<QObject*> shown;
    for (const auto& entry : objects)
        shown << entry.first;
    EXPECT_TRUE(shown.contains(angle->GetDataBundleAdapter()));
    EXPECT_TRUE(shown.contains(angle->GetDataSelectorAdapter()));
    EXPECT_TRUE(shown.contains(angle->GetNumberFormatterAdapter()));
    // The panel gets the inner adapters and not the object that groups them, nor those of a column
    // that isn't selected.
    EXPECT_FALSE(shown.contains(angle));
    EXPECT_FALSE(shown.contains(runNumber->GetDataSelectorAdapter()));

    // The second argument adds column 0 to the selection instead of replacing it.
    content->SelectColumn(0, true);
    objects.clear();
    mTable->GetPropertyObjects(objects);
    shown.clear();
    for (const auto& entry : objects)
        shown << entry.first;
    // With two columns selected the bundle adapter drops out, while the selector and formatter
    // adapters remain.
    EXPECT_FALSE(shown.contains(angle->GetDataBundleAdapter()));
    EXPECT_TRUE(shown.contains(angle->GetNumberFormatterAdapter()));
    EXPECT_TRUE(shown.contains(runNumber->GetDataSelectorAdapter()));

    // The number format reaches the column's own input.
    ZData::IDataBundlenD* bundle = mTable->GetDataBundle();
    const int input = content->GetColumnInfo(1).inputIndex;
    ASSERT_GE(input, 0);
    const int before = bundle->GetInputNumberFormatter(input).GetFixedDecimals();
    // Picks a value that differs from the present one, so that a write with no effect can't pass.
    const int wanted = before == 4 ? 5 : 4;
    angle->GetNumberFormatterAdapter()->SetFixedDecimals(wanted);
    EXPECT_EQ(bundle->GetInputNumberFormatter(input).GetFixedDecimals(), wanted);
}

// The run-move submenu reaches the menu the workspace shows for the table, after a separator, and only
// over a run column of an experiment with more than one trial.
TEST_F(TrialTableRowsTest, TheMoveRunSubmenuShowsInTheTablesContextMenu)
{
    TrackingWorkspace workspace;
    ZDataContentTable* content = mTable->GetContentTable();
    // Opens the menu over a cell and flattens it into strings: "--" for a separator and "text >
    // a|b" for a submenu. Plain actions are left out, so the results show only what these checks
    // need.
    auto openAt = [&](int row, int column) {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        const QPointF position
            = mTable->mapFromItem(content, content->GetCellRect(ZTableSupport::Cell(row, column)).center());
        event.setPos(position);
        // The event carries both item and scene coordinates, and both must point at the same cell.
        event.setScenePos(mTable->mapToScene(position));
        mScene.sendEvent(mTable, &event);
        EXPECT_TRUE(event.isAccepted());
        QStringList entries;
        if (workspace.mContextMenus.isEmpty())
            return entries;
        QList<ObjectEntry> objects;
        // Taking the last recorded menu also removes it, so the next call can't read an old one.
        for (QObject* object : workspace.mContextMenus.takeLast())
            objects.append({ object, true });
        ZPropertyContextMenu menu;
        menu.SetObjects(objects);
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                entries << QStringLiteral("--");
            } else if (action->menu()) {
                QStringList choices;
                for (const QAction* choice : action->menu()->actions())
                    choices << choice->text();
                entries << action->text() + QStringLiteral(" > ") + choices.join(QLatin1Char('|'));
            }
        }
        return entries;
    };
    // Built from the table's own menu text, with the targets expected for a run of trial 1.
    const QString moves
        = ZResourceManager::GetString(VNTrialTable::MoveRunMenuText) + QStringLiteral(" > Trial 2|Trial 3");
    const QStringList overRun = openAt(1, 0);
    ASSERT_GE(overRun.size(), 2);
    EXPECT_EQ(overRun.last(), moves);
    // The separator must stand right before the submenu, which is itself the last entry.
    EXPECT_EQ(overRun.at(overRun.size() - 2), QStringLiteral("--"));

    // Over the trial parameter's column nothing is offered to move.
    EXPECT_FALSE(openAt(1, 1).contains(moves));

    // A single trial offers no move.
    mTrials->DeleteTrial(3, false);
    mTrials->DeleteTrial(2, false);
    // Confirms that one trial is left before the menu is opened, since the loop below would also
    // pass on a list without entries.
    ASSERT_EQ(ExperimentTrialMenuManager::Instance().GetTrialNumbers().size(), 1);
    for (const QString& entry : openAt(0, 0))
        EXPECT_FALSE(entry.startsWith(ZResourceManager::GetString(VNTrialTable::MoveRunMenuText)));
}
