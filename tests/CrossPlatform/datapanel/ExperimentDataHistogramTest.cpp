#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/SnapshotDataSetCreation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QUndoStack>

namespace {

// The snapshots page beside the hub, the repository and the controller; snapshots are made the way a
// display makes them, over user-entered data.
class SnapshotPageTest : public SensorsPageFixture
{
protected:
    void SetUp() override
    {
        SensorsPageFixture::SetUp();
        if (HasFatalFailure())
            return;
        mSnapshots = std::make_unique<ExperimentDataHistogram>(nullptr);
        mSnapshots->resize(300, 600);
    }
    void TearDown() override
    {
        mSnapshots.reset();
        SensorsPageFixture::TearDown();
    }

    ZData::IDataSource* UserData(const QString& name)
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        return repository->GetDataSource(repository->CreateUserEnteredData(name, 3, 0, 0).GetEUID());
    }
    // A snapshot measurement of the kind over the base, with one data set.
    ZSnapshotMeasurement* Snapshot(ZData::IDataSource* base, int kind, const QString& name, QUuid& dataSetId)
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        const ZDataToken token = repository->CreateSnapshotMeasurement(6, name, base->GetEUID(), kind);
        auto* snapshot = dynamic_cast<ZSnapshotMeasurement*>(repository->GetDataSource(token.GetEUID()));
        if (snapshot)
            snapshot->CreateSnapshotDataSet(QStringLiteral("Snapshot 1"), dataSetId, 1);
        return snapshot;
    }
    ZSnapshotMeasurement* Snapshot(ZData::IDataSource* base, int kind, const QString& name)
    {
        QUuid id;
        return Snapshot(base, kind, name, id);
    }

    // Top-level rows and their children in tree order: type, then the text of groups and sources;
    // hidden rows as "-type".
    QString Rows() const
    {
        QStringList rows;
        for (int i = 0; i < mSnapshots->topLevelItemCount(); ++i)
            Row(mSnapshots->topLevelItem(i), rows);
        return rows.join(QStringLiteral(" | "));
    }
    void Row(QTreeWidgetItem* row, QStringList& rows) const
    {
        if (row->isHidden()) {
            rows << QStringLiteral("-%1").arg(row->type());
            return;
        }
        const bool named = row->type() == ExperimentDataHistogram::GroupItemType
            || row->type() == ExperimentDataHistogram::SourceItemType;
        rows << (named ? QStringLiteral("%1 \"%2\"").arg(row->type()).arg(row->text(0))
                       : QString::number(row->type()));
        for (int i = 0; i < row->childCount(); ++i)
            Row(row->child(i), rows);
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // Two clicks: the first only remembers the row.
    void ClickTwice(QTreeWidgetItem* row, int column)
    {
        mSnapshots->SlotItemClicked(row, column);
        mSnapshots->SlotItemClicked(row, column);
    }
    QToolButton* GroupButton(int kind) const
    {
        QTreeWidgetItem* group = mSnapshots->GetGroupRow(kind);
        return group ? qobject_cast<QToolButton*>(mSnapshots->itemWidget(group, 3)) : nullptr;
    }

    std::unique_ptr<ExperimentDataHistogram> mSnapshots;
};

} // namespace

TEST_F(SnapshotPageTest, EachSnapshotKindGetsItsOwnGroupBetweenSpacers)
{
    EXPECT_EQ(Rows(), QStringLiteral("1022"));
    // The empty page says that it holds no snapshots, not that there are no calculations.
    EXPECT_EQ(Text(ExperimentDataTreeWidget::MessageTextId(mSnapshots->GetEmptyPageRow()->type())),
        QStringLiteral("There are no histogram or FFT snapshots in this experiment yet."));
    EXPECT_EQ(mSnapshots->objectName(), QStringLiteral("experimentDataHistogram"));
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    ZSnapshotMeasurement* counts = Snapshot(mass, 1, QStringLiteral("Counts"));
    ASSERT_NE(counts, nullptr);
    const QString histogram = QStringLiteral("1010 | 1012 \"%1\" | 1013 \"%2\" | 1014 | 1011")
                                  .arg(Text(12239), mSnapshots->GetSourceRow(counts)->text(0));
    EXPECT_EQ(Rows(), QStringLiteral("-1022 | ") + histogram);
    EXPECT_TRUE(mSnapshots->GetSourceRow(counts)->text(0).startsWith(QStringLiteral("Counts")));
    EXPECT_EQ(mSnapshots->GetSourceRow(counts)->sizeHint(0).height(), 25);
    EXPECT_EQ(mSnapshots->topLevelItem(1)->sizeHint(0).height(), 10);
    EXPECT_EQ(mSnapshots->GetSourceRow(counts)->flags(),
        Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);

    ZSnapshotMeasurement* fft = Snapshot(mass, 2, QStringLiteral("FFT"));
    ASSERT_NE(fft, nullptr);
    EXPECT_EQ(Rows(),
        QStringLiteral("-1022 | ") + histogram
            + QStringLiteral(" | 1010 | 1012 \"%1\" | 1013 \"%2\" | 1014 | 1011")
                  .arg(Text(12830), mSnapshots->GetSourceRow(fft)->text(0)));
    QToolButton* histogramButton = GroupButton(1);
    QToolButton* fftButton = GroupButton(2);
    ASSERT_TRUE(histogramButton && fftButton);
    EXPECT_NE(histogramButton, fftButton);
    EXPECT_EQ(histogramButton->property("UserId").toInt(), 1);
    EXPECT_EQ(fftButton->property("UserId").toInt(), 0);
    EXPECT_EQ(mSnapshots->GetRowSource(mSnapshots->GetSourceRow(fft)), fft);
    EXPECT_FALSE(mSnapshots->IsSourceRow(mSnapshots->GetGroupRow(2)));
}

// The page is found as the owner of its bundles through Qt, and a source row's bundle stands for the
// source as a whole: it reads none of its data sets and follows no new one.
TEST_F(SnapshotPageTest, ASourceRowsBundleStandsForTheWholeSource)
{
    QObject* page = mSnapshots.get();
    EXPECT_EQ(qobject_cast<ZData::IDataBundleOwner*>(page),
        static_cast<ZData::IDataBundleOwner*>(mSnapshots.get()));
    EXPECT_EQ(page->qt_metacast("ZData::IDataBundleOwner"),
        static_cast<ZData::IDataBundleOwner*>(mSnapshots.get()));

    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    QUuid first;
    ZSnapshotMeasurement* counts = Snapshot(mass, 1, QStringLiteral("Counts"), first);
    ASSERT_NE(counts, nullptr);
    ZDataSelector* selector = mSnapshots->FindTreeItemEntry(mSnapshots->GetSourceRow(counts));
    ASSERT_NE(selector, nullptr);
    ZData::IDataBundle* bundle = selector->GetDataBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetInputDataSource(0), counts);
    EXPECT_TRUE(bundle->IsDataDisconnected());
    EXPECT_FALSE(bundle->GetTrackNewDataSets());
    EXPECT_EQ(bundle->GetInputNumberOfValues(0), 0);
}

// Snapshots of an unknown kind get no row; data-set rows follow their data sets.
TEST_F(SnapshotPageTest, OnlyKnownSnapshotKindsGetRowsAndDataSetRowsFollowTheirDataSets)
{
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    {
        LogCapture log;
        ZSnapshotMeasurement* odd = Snapshot(mass, 3, QStringLiteral("Odd"));
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(mSnapshots->GetSourceRow(odd), nullptr);
        // This page's line and that of the data tool's histogram page, held by the shown page's palette.
        EXPECT_EQ(log.Count(QStringLiteral("ExperimentDataHistogram::AddDataSource")), 2);
    }
    EXPECT_EQ(Rows(), QStringLiteral("1022"));

    QUuid id;
    ZSnapshotMeasurement* counts = Snapshot(mass, 1, QStringLiteral("Counts"), id);
    QTreeWidgetItem* row = mSnapshots->GetSourceRow(counts);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->childCount(), 1);

    // A data set deleted for undo only hides its row; undeleted it shows again.
    ZDataSet* first = counts->GetDataSet(id);
    ASSERT_NE(first, nullptr);
    QTreeWidgetItem* dataRow = mSnapshots->GetDataSetItem(first);
    ASSERT_NE(dataRow, nullptr);
    counts->DeleteDataSet(id, true);
    EXPECT_TRUE(dataRow->isHidden());
    counts->UndeleteDataSet(id);
    EXPECT_FALSE(dataRow->isHidden());
    counts->DeleteDataSet(id, false);
    EXPECT_EQ(mSnapshots->GetDataSetItem(first), nullptr);
}

// A snapshot data set deleted for undo, then the page listed without it (a new page told of the source,
// as the repository announces one, then reset): its undeletion brings its row back under its source,
// between its neighbours, following its name.
TEST_F(SnapshotPageTest, ADataSetUndeletedAfterTheListingGetsItsRowBack)
{
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    QUuid id;
    ZSnapshotMeasurement* counts = Snapshot(mass, 1, QStringLiteral("Counts"), id);
    ASSERT_NE(counts, nullptr);
    QUuid second;
    QUuid third;
    counts->CreateSnapshotDataSet(QStringLiteral("Snapshot 2"), second, 2);
    counts->CreateSnapshotDataSet(QStringLiteral("Snapshot 3"), third, 3);
    ZDataSet* run = counts->GetDataSet(second);
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(mSnapshots->GetSourceRow(counts)->childCount(), 3);
    const QString listed = Rows();
    const QString firstName = mSnapshots->GetSourceRow(counts)->child(0)->text(0);

    counts->DeleteDataSet(second, true);
    mSnapshots = std::make_unique<ExperimentDataHistogram>(nullptr);
    mSnapshots->AddDataSource(counts);
    mSnapshots->ResetPage();
    EXPECT_EQ(mSnapshots->GetDataSetItem(run), nullptr);
    counts->UndeleteDataSet(second);
    EXPECT_EQ(Rows(), listed);
    QTreeWidgetItem* row = mSnapshots->GetDataSetItem(run);
    ASSERT_NE(row, nullptr);
    QTreeWidgetItem* source = mSnapshots->GetSourceRow(counts);
    ASSERT_EQ(row->parent(), source);
    EXPECT_EQ(source->indexOfChild(row), 1);
    EXPECT_EQ(source->child(0)->text(0), firstName);
    run->SetName(QStringLiteral("Back"));
    EXPECT_EQ(row->text(0), QStringLiteral("Back"));
}

// The question names the source as plain text; Yes deletes it in one undo step, which hides the group
// and shows the empty-page row; undo brings everything back.
TEST_F(SnapshotPageTest, DeletingTheOnlySnapshotOfAGroupIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(LoadShippedTexts());
    for (int id : { 10038, 10147, 10526, 11827 })
        ASSERT_TRUE(ZResourceManager::HasString(id)) << id;
    ASSERT_TRUE(Text(11827).contains(QStringLiteral("%1")));
    ScriptedAsker asker;
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    const QString markup = QStringLiteral("<a href=x>y</a>");
    QUuid id;
    ZSnapshotMeasurement* counts = Snapshot(mass, 1, markup, id);
    ASSERT_NE(counts, nullptr);
    QTreeWidgetItem* row = mSnapshots->GetSourceRow(counts);
    ASSERT_NE(row, nullptr);
    const QString before = Rows();

    // A first click on a row not pressed before only remembers it.
    mSnapshots->SlotItemClicked(row, 3);
    EXPECT_TRUE(asker.Requests().isEmpty());

    asker.Answer(QStringLiteral("DeleteSnapshot"), ZAskButton::No);
    mSnapshots->SlotItemClicked(row, 3);
    ASSERT_EQ(asker.Requests().size(), 1);
    EXPECT_EQ(asker.Requests().at(0).mText, Text(11827).arg(markup));
    EXPECT_TRUE(asker.Requests().at(0).mText.contains(markup));
    EXPECT_EQ(asker.Requests().at(0).mTitle, Text(10526));
    EXPECT_EQ(asker.Requests().at(0).mQuestion.mEscapeButton, ZAskButton::No);
    EXPECT_EQ(Rows(), before);
    const int steps = Stack()->count();

    asker.Answer(QStringLiteral("DeleteSnapshot"), ZAskButton::Yes);
    mSnapshots->SlotItemClicked(row, 3);
    EXPECT_EQ(Stack()->count(), steps + 1);
    EXPECT_EQ(Stack()->text(Stack()->index() - 1), Text(10147));
    EXPECT_EQ(Rows(), QStringLiteral("1022 | 1010 | -1012 | -1011"));

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(mSnapshots->GetSourceRow(counts), row);
    ASSERT_NE(counts->GetDataSet(id), nullptr);
    EXPECT_EQ(mSnapshots->GetDataSetItem(counts->GetDataSet(id))->parent(), row);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(Rows(), QStringLiteral("1022 | 1010 | -1012 | -1011"));
}

// The last source removed for good takes its group with it; the next snapshot makes a new group whose
// button lists the group's sources and shows or hides them as undo steps.
TEST_F(SnapshotPageTest, AGroupMadeAgainHasAWorkingVisibilityMenu)
{
    ScriptedAsker asker;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    ZSnapshotMeasurement* fft = Snapshot(mass, 2, QStringLiteral("Spectrum"));
    ASSERT_NE(fft, nullptr);
    QToolButton* oldButton = GroupButton(2);
    ASSERT_NE(oldButton, nullptr);
    ASSERT_TRUE(repository->DeleteDataSource(fft->GetEUID(), false));
    EXPECT_EQ(Rows(), QStringLiteral("1022"));
    EXPECT_EQ(mSnapshots->GetGroupRow(2), nullptr);

    ZSnapshotMeasurement* second = Snapshot(mass, 2, QStringLiteral("Second"));
    ZSnapshotMeasurement* third = Snapshot(mass, 2, QStringLiteral("<b>Third</b>"));
    ASSERT_TRUE(second && third);
    QToolButton* button = GroupButton(2);
    ASSERT_NE(button, nullptr);
    QMenu* menu = mSnapshots->GetGroupMenu(2);
    ASSERT_NE(menu, nullptr);
    menu->setObjectName(QStringLiteral("SnapshotVisibility"));
    asker.AnswerMenu(QStringLiteral("SnapshotVisibility"), [](QMenu&) { return nullptr; });
    emit button->pressed();
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("SnapshotVisibility")).size(), 1);
    ZMenu* popup = mSnapshots->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetKeepOpen());
    const QList<QAction*> entries = popup->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->text(), QStringLiteral("Second"));
    EXPECT_EQ(entries.at(1)->text(), QStringLiteral("<b>Third</b>"));
    // Row tool tips show the name as text, never as markup.
    const QString tip = mSnapshots->GetSourceRow(third)->toolTip(0);
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;Third&lt;/b&gt;"))) << tip.toStdString();
    EXPECT_TRUE(entries.at(0)->isChecked());

    // Hiding both hides the group; undo shows it again.
    entries.at(0)->trigger();
    entries.at(1)->trigger();
    EXPECT_EQ(Rows(), QStringLiteral("1022 | 1010 | -1012 | -1011"));
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(mSnapshots->GetSourceRow(third)->isHidden());
    EXPECT_TRUE(mSnapshots->GetSourceRow(second)->isHidden());
    EXPECT_FALSE(mSnapshots->GetGroupRow(2)->isHidden());

    // Opened again the menu is built afresh, with the visibility of now.
    asker.AnswerMenu(QStringLiteral("SnapshotVisibility"), [](QMenu&) { return nullptr; });
    emit button->pressed();
    ASSERT_EQ(mSnapshots->GetPopupMenu()->actions().size(), 2);
    EXPECT_FALSE(mSnapshots->GetPopupMenu()->actions().at(0)->isChecked());
    EXPECT_TRUE(mSnapshots->GetPopupMenu()->actions().at(1)->isChecked());
}

TEST_F(SnapshotPageTest, RowLabelsFollowRenamesAndTheUnitSetting)
{
    ZSensorMeasurement* volts = VoltsOf(Plug(1, QStringLiteral("S1")));
    ASSERT_NE(volts, nullptr);
    ZSnapshotMeasurement* counts = Snapshot(volts, 1, QStringLiteral("Counts"));
    ASSERT_NE(counts, nullptr);
    counts->ApplyGenericTypeAndUnit(volts->GetGenericType(), volts->GetDefaultUnit(), true, false, 0);
    QTreeWidgetItem* row = mSnapshots->GetSourceRow(counts);
    ASSERT_NE(row, nullptr);
    counts->SetShowUnits(true);
    const QString unit = counts->GetUnitName();
    ASSERT_FALSE(unit.isEmpty());
    mSnapshots->SetShowMeasurementUnits(true);
    EXPECT_TRUE(row->text(0).contains(unit));
    mSnapshots->SetShowMeasurementUnits(false);
    EXPECT_FALSE(row->text(0).contains(unit));
    EXPECT_EQ(row->text(0), QStringLiteral("Counts"));

    ZUndoStack::Instance()->Push(new ZDataUndoRenameIDataMeasurement(
        Text(10084), QStringLiteral("Tally"), counts, counts->GetNamingConvention()));
    EXPECT_EQ(row->text(0), QStringLiteral("Tally"));
    EXPECT_EQ(row->toolTip(0), QStringLiteral("Tally"));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(row->text(0), QStringLiteral("Counts"));
}

// The current row shows its options and delete icons; the row of the data set being recorded has no
// delete icon.
TEST_F(SnapshotPageTest, TheCurrentRowShowsItsIcons)
{
    ZData::IDataSource* mass = UserData(QStringLiteral("Mass"));
    QUuid id;
    ZSnapshotMeasurement* counts = Snapshot(mass, 1, QStringLiteral("Counts"), id);
    ASSERT_NE(counts, nullptr);
    QTreeWidgetItem* row = mSnapshots->GetSourceRow(counts);
    QTreeWidgetItem* dataRow = mSnapshots->GetDataSetItem(counts->GetDataSet(id));
    ASSERT_TRUE(row && dataRow);
    mSnapshots->SlotCurrentItemChanged(row, nullptr);
    EXPECT_FALSE(row->icon(2).isNull());
    EXPECT_FALSE(row->icon(3).isNull());
    EXPECT_EQ(row->toolTip(3), Text(10147));
    mSnapshots->SlotCurrentItemChanged(dataRow, row);
    EXPECT_TRUE(row->icon(2).isNull());
    EXPECT_TRUE(row->icon(3).isNull());
    EXPECT_FALSE(dataRow->icon(3).isNull());
    EXPECT_EQ(dataRow->toolTip(3), Text(10038));
}

// A histogram of a recorded run, snapshot as a display takes one, shows on the page while it is shown;
// its counts add up to the run's samples, and the creation step undoes and redoes the same data set.
TEST_F(SnapshotPageTest, AHistogramSnapshotOfARecordedRunAddsItsRows)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    ZSensorMeasurement* volts = VoltsOf(sensor);
    ASSERT_NE(volts, nullptr);
    mSnapshots->show();
    const int number = Record(2000);
    const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(number));
    ZDataSet* run = volts->LookupDataSet(runId);
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->GetCount(), 20u);

    ZDataRepository* repository = ZDataRepository::Instance();
    auto* histogram = dynamic_cast<ZDataBundleHistogram*>(repository->CreateBundleHistogram(nullptr));
    ASSERT_NE(histogram, nullptr);
    ZDataToken token = volts->GetDataToken();
    token.SetDataSetID(run->GetID());
    histogram->SetInput(0, token);
    QUuid snapshotId;
    ASSERT_EQ(histogram->CreateSnapshot(snapshotId, 1, QStringLiteral("Snapshot %1")), int(ZData::NoError));
    ZUndoStack::Instance()->Push(new SnapshotDataSetCreation(
        QStringLiteral("Snapshot"), SnapshotDataSetCreation::HistogramSnapshot, { snapshotId }));
    repository->DeleteBundle(histogram);

    // The bins and their counts, each a source row with the snapshot's data set.
    ASSERT_EQ(mSnapshots->GetSources().size(), 2);
    EXPECT_EQ(mSnapshots->GetGroupRow(1)->childCount(), 2);
    double counted = 0.0;
    ZDataSet* counts = nullptr;
    for (ZData::IDataSource* source : mSnapshots->GetSources()) {
        auto* snapshot = dynamic_cast<ZSnapshotMeasurement*>(source);
        ASSERT_NE(snapshot, nullptr);
        ZDataSet* data = snapshot->GetDataSet(snapshotId);
        ASSERT_NE(data, nullptr);
        EXPECT_NE(mSnapshots->GetDataSetItem(data), nullptr);
        if (snapshot->GetNaturalIndependentSourceId().isNull())
            continue;
        counts = data;
        for (uint32_t row = 0; row < data->GetCount(); ++row) {
            ZDataValue value;
            data->GetValue(row, value);
            counted += value.GetValue();
        }
    }
    ASSERT_NE(counts, nullptr);
    EXPECT_DOUBLE_EQ(counted, 20.0);

    QTreeWidgetItem* countsRow = mSnapshots->GetDataSetItem(counts);
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(countsRow->isHidden());
    ZUndoStack::Instance()->Redo();
    EXPECT_FALSE(countsRow->isHidden());
    EXPECT_EQ(counts->GetID(), snapshotId);
}
