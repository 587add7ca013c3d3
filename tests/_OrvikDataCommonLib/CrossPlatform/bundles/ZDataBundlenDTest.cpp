/*
 * Tests that drive a data bundle through its interface and check the effect mostly in the data
 * sets beneath it. The fixtures register measurements, bind their data sets as columns of one
 * bundle, and turn rows, exclusion marks and unset cells into short strings that a test compares
 * whole. Within a test the steps build on each other: an expected string holds the result of the
 * edits before it, so steps can't be reordered alone. Change events and statistics arrive through
 * the event loop, so those tests pump it up to a deadline instead of checking at once.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {
// Two measurements of five rows each (a: 0..4, b: 10..14) and a bundle whose columns are a, b and a
// again, index-aligned so that rows are the values.
class ZDataBundlenDTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        // The loop runs over the addresses of the two members, so assigning through the pointer
        // fills mA and mB, and comparing it with &mA picks the name and the offset: row 3 holds 3
        // in a and 13 in b.
        for (WatchedMeasurement** made : { &mA, &mB }) {
            *made = Register(1007, made == &mA ? "a" : "b");
            ZDataSet* dataSet = (*made)->Add(1);
            for (int row = 0; row < 5; ++row)
                dataSet->AppendValue(
                    ZDataValue::MakeSet(row), ZDataValue::MakeSet(row + (made == &mA ? 0 : 10)));
        }
        mBundle = dynamic_cast<ZData::IDataBundlenD*>(mRepository->CreateBundlenD(nullptr));
        ASSERT_NE(mBundle, nullptr);
        mBundle->SetAlignmentMode(1);
        // Binding order fixes the column numbers the tests use: 0 and 2 read a, 1 reads b. With a
        // bound twice, an edit through either of its columns shows in both, which the tests on
        // duplicate rows rely on. Number 3 is the first without a column here.
        for (WatchedMeasurement* source : { mA, mB, mA })
            ASSERT_GE(mBundle->AddColumn(source->FindDataSet(1, 1)->GetToken()), 0);
    }
    void TearDown() override
    {
        // The bundle goes back to the repository that made it before the base fixture is torn
        // down.
        mRepository->DeleteBundle(mBundle);
        RepositoryTest::TearDown();
    }
    // The values of a measurement's data set, "x" for an excluded row and "-" for an unset one.
    static QString Values(WatchedMeasurement* source)
    {
        // Reads the data set itself and not the bundle's cells, so a test sees what an edit did to
        // the stored data. A value 13 in an excluded row prints as "13x".
        ZDataSet* dataSet = source->FindDataSet(1, 1);
        QStringList values;
        for (uint32_t row = 0; row < dataSet->GetCount(); ++row) {
            ZDataValue value;
            dataSet->GetValue(row, value);
            // The conditional needs its parentheses: + binds tighter than ?:, so without them the
            // "x" would be joined to the number branch only.
            values << (!value.IsSet() ? QStringLiteral("-") : QString::number(value.GetValue()))
                    + (dataSet->HasExclusionsIn(row, row) ? QStringLiteral("x") : QString());
        }
        return values.join(QLatin1Char(' '));
    }

    WatchedMeasurement* mA = nullptr;
    WatchedMeasurement* mB = nullptr;
    ZData::IDataBundlenD* mBundle = nullptr;
};
} // namespace

TEST_F(ZDataBundlenDTest, ExclusionsKeepOneRecordPerCallAndUndoNewestFirst)
{
    // Each triple is a column, a first row and a last row, both included. Column 7 does not exist,
    // which decides the result, yet the good range before it is applied and recorded: rows 1 and 2
    // stay excluded until the undo.
    EXPECT_EQ(mBundle->ExcludeDataRanges({ { 0, 1, 2 }, { 7, 0, 0 } }), ZData::InputIndexInvalid);
    EXPECT_EQ(Values(mA), "0 1x 2x 3 4");
    EXPECT_EQ(mBundle->UndoExcludeData(), ZData::NoError);
    EXPECT_EQ(Values(mA), "0 1 2 3 4");
    // The call above left a single record, so a second undo finds none and says so with an error
    // code.
    EXPECT_EQ(mBundle->UndoExcludeData(), ZData::TransactionIDNotFound);

    // One call over two columns marks row 0 of a and rows 3 and 4 of b.
    ASSERT_EQ(mBundle->ExcludeDataRanges({ { 0, 0, 0 }, { 1, 3, 4 } }), ZData::NoError);
    EXPECT_EQ(mBundle->ExcludeDataRanges({ { 1, 3, 2 } }), ZData::InvalidIndex);
    ASSERT_EQ(mBundle->IncludeAllData(), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0 1 2 3 4 | 10 11 12 13 14");
    // Including everything cleared three marks in two data sets under one record, so this one undo
    // brings all three back.
    EXPECT_EQ(mBundle->UndoIncludeData(), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0x 1 2 3 4 | 10 11 12 13x 14x");
    ASSERT_EQ(mBundle->IncludeDataRanges({ { 1, 4, 4 } }), ZData::NoError);
    EXPECT_EQ(Values(mB), "10 11 12 13x 14");
}

TEST_F(ZDataBundlenDTest, DeletedRowsComeBackOnceAndUnrecordedDeletionsStay)
{
    // Columns 0 and 2 read the same data set: its row goes once.
    EXPECT_EQ(mBundle->DeleteRows({ { 0, 1, 1 }, { 2, 1, 1 }, { 1, 0, 0 } }), ZData::NoError);
    // Had the row of a been deleted once per column, the second pass would have taken the value 2,
    // which moves up to row 1, and left "0 3 4".
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0 2 3 4 | 11 12 13 14");
    EXPECT_EQ(mBundle->UndoDeleteData(), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0 1 2 3 4 | 10 11 12 13 14");
    // With no record left this still answers NoError, unlike UndoExcludeData, so the result alone
    // does not tell whether rows came back; the values have to be compared.
    EXPECT_EQ(mBundle->UndoDeleteData(), ZData::NoError);

    // This way of deleting keeps no record: the undo after it succeeds without restoring 10 and
    // 11.
    EXPECT_EQ(mBundle->DeleteInputDataRange(1, 0, 1), ZData::NoError);
    EXPECT_EQ(mBundle->UndoDeleteData(), ZData::NoError);
    EXPECT_EQ(Values(mB), "12 13 14");
    // A refused deletion leaves nothing to undo either, so b still reads as before.
    EXPECT_EQ(mBundle->DeleteRows({ { 5, 0, 0 } }), ZData::InputIndexInvalid);
    EXPECT_EQ(mBundle->UndoDeleteData(), ZData::NoError);
    EXPECT_EQ(Values(mB), "12 13 14");
}

TEST_F(ZDataBundlenDTest, ExclusionQueriesReadTheColumnsRows)
{
    EXPECT_FALSE(mBundle->HasAnyExcludedData());
    EXPECT_TRUE(mBundle->HasIncludedDataInRange(0, 0, 4));
    // Leaves rows 0 and 3 of b included and rows 1, 2 and 4 excluded, the pattern the cases below
    // are read against.
    ASSERT_EQ(mBundle->ExcludeDataRanges({ { 1, 1, 2 }, { 1, 4, 4 } }), ZData::NoError);
    EXPECT_TRUE(mBundle->HasAnyExcludedData());
    EXPECT_FALSE(mBundle->HasExcludedData(0));
    EXPECT_TRUE(mBundle->HasExcludedData(1));
    // A column that does not exist gives false, not an error.
    EXPECT_FALSE(mBundle->HasExcludedData(7));
    // The two queries are not opposites. Rows 2 to 3 hold one row of each kind, so both are true;
    // a range with no rows of the column gives false twice. An end past the last row is cut, so 4
    // to 90 means row 4, but a negative start is not cut to 0: row 0 is included, and -1 to 0
    // would then report it.
    const struct
    {
        int mColumn, mFirst, mLast;
        bool mExcluded, mIncluded;
    } cases[] = {
        { 1, 0, 0, false, true },
        { 1, 1, 2, true, false },
        { 1, 2, 3, true, true },
        { 1, 4, 4, true, false },
        // Cut to the column's rows.
        { 1, 4, 90, true, false },
        { 1, 5, 9, false, false },
        { 0, 0, 4, false, true },
        { 1, 3, 2, false, false },
        { 1, -1, 0, false, false },
        { 7, 0, 4, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "column " << c.mColumn << ", rows " << c.mFirst << " to " << c.mLast);
        EXPECT_EQ(mBundle->HasExcludedDataInRange(c.mColumn, c.mFirst, c.mLast), c.mExcluded);
        EXPECT_EQ(mBundle->HasIncludedDataInRange(c.mColumn, c.mFirst, c.mLast), c.mIncluded);
    }
}

TEST_F(ZDataBundlenDTest, ExcludedRowsAreDeletedUnderOneRecord)
{
    // Nothing excluded: nothing deleted and no record.
    EXPECT_EQ(mBundle->DeleteExcludedData({ 0, 1 }), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0 1 2 3 4 | 10 11 12 13 14");

    // Leaves a as "0x 1 2x 3x 4" and b with 14 excluded. Deleting from the back matters for a:
    // taking row 0 first would move the excluded rows 2 and 3 to 1 and 2.
    ASSERT_EQ(mBundle->ExcludeDataRanges({ { 0, 0, 0 }, { 0, 2, 3 }, { 1, 4, 4 } }), ZData::NoError);
    // Columns 0 and 2 read one data set: its excluded rows go once, the later ones first.
    EXPECT_EQ(mBundle->DeleteExcludedData({ 0, 2, 1 }), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "1 4 | 10 11 12 13");
    EXPECT_FALSE(mBundle->HasAnyExcludedData());
    // One undo restores the rows of both data sets, with their exclusion marks and in their old
    // places.
    EXPECT_EQ(mBundle->UndoDeleteData(), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0x 1 2x 3x 4 | 10 11 12 13 14x");
    // Nothing more is undone, which also shows that the first call of the test, with no row to
    // delete, left no record.
    EXPECT_EQ(mBundle->UndoDeleteData(), ZData::NoError);
    EXPECT_EQ(Values(mA), "0x 1 2x 3x 4");

    // Column 1 is handled although column 7 makes the call fail: the excluded 14 is gone
    // afterwards.
    EXPECT_EQ(mBundle->DeleteExcludedData({ 1, 7 }), ZData::InputIndexInvalid);
    EXPECT_EQ(Values(mB), "10 11 12 13");
}

TEST_F(ZDataBundlenDTest, CellEditsGoToTheColumnsDataSet)
{
    // The cases run in this order on one bundle, and the last string is data set a after all cases
    // so far. The refused edits therefore repeat the string before them, which shows that they
    // changed nothing. A cleared cell becomes unset, "-", while its row stays.
    const struct
    {
        const char* name;
        std::function<int(ZData::IDataBundlenD&)> edit;
        int result;
        const char* a;
    } cases[] = {
        { "a value",
            [](ZData::IDataBundlenD& b) { return b.SetInputDataAtIndex(0, 2, ZDataValue::MakeSet(9.5), 2); },
            ZData::NoError, "0 1 9.5 3 4" },
        // A number column takes no text: the data set's answer.
        { "a text in a number column",
            [](ZData::IDataBundlenD& b) { return b.SetInputStringAtIndex(2, 3, QStringLiteral("seven"), 3); },
            ZData::InvalidValue, "0 1 9.5 3 4" },
        { "a cleared range", [](ZData::IDataBundlenD& b) { return b.ClearInputDataRange(0, 0, 1); },
            ZData::NoError, "- - 9.5 3 4" },
        { "a bad column",
            [](ZData::IDataBundlenD& b) { return b.SetInputDataAtIndex(3, 0, ZDataValue::MakeSet(1), 0); },
            ZData::InputIndexInvalid, "- - 9.5 3 4" },
        { "a negative row", [](ZData::IDataBundlenD& b) { return b.SetInputStringAtIndex(0, -1, "1", 0); },
            ZData::InvalidIndex, "- - 9.5 3 4" },
        { "a reversed range", [](ZData::IDataBundlenD& b) { return b.ClearInputDataRange(0, 3, 2); },
            ZData::InvalidIndex, "- - 9.5 3 4" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.edit(*mBundle), c.result) << c.name;
        EXPECT_EQ(Values(mA), c.a) << c.name;
    }
}

TEST_F(ZDataBundlenDTest, InsertsGoBeforeTheRowInOrderUpToTheFirstRefusal)
{
    // Each case starts from the rows the one before left, and its row numbers depend on that.
    // After the first case a has seven rows, so row 7 appends; then it has eight, so row 9 is
    // refused, where row 8 would have been the end.
    const struct
    {
        const char* name;
        std::function<int(ZData::IDataBundlenD&)> edit;
        int result;
        const char* a;
    } cases[] = {
        { "values before a row",
            [](ZData::IDataBundlenD& b) {
                // Both values go in before row 1 and keep their order, giving 7 then 8.
                return b.InsertInputDataAtIndex(0, 1, { ZDataValue::MakeSet(7), ZDataValue::MakeSet(8) }, 1);
            },
            ZData::NoError, "0 7 8 1 2 3 4" },
        { "a row at the count appends",
            [](ZData::IDataBundlenD& b) {
                return b.InsertInputDataAtIndex(0, 7, { ZDataValue::MakeSet(9) }, 5);
            },
            ZData::NoError, "0 7 8 1 2 3 4 9" },
        { "a row past the count",
            [](ZData::IDataBundlenD& b) {
                return b.InsertInputDataAtIndex(0, 9, { ZDataValue::MakeSet(1) }, 6);
            },
            ZData::InvalidIndex, "0 7 8 1 2 3 4 9" },
        // A number column takes number texts only: "6" goes in, "seven" stops the rest.
        { "texts up to the refused one",
            [](ZData::IDataBundlenD& b) {
                // Refusal does not take back what went in before it: 6 stays at row 0, while 5,
                // listed after the refused text, is not inserted. Column 2 writes to a just as
                // column 0 does.
                return b.InsertInputStringAtIndex(
                    2, 0, { QStringLiteral("6"), QStringLiteral("seven"), "5" }, 0);
            },
            ZData::InvalidValue, "6 0 7 8 1 2 3 4 9" },
        { "a bad column",
            [](ZData::IDataBundlenD& b) { return b.InsertInputStringAtIndex(3, 0, { "1" }, 0); },
            ZData::InputIndexInvalid, "6 0 7 8 1 2 3 4 9" },
        { "a negative row",
            [](ZData::IDataBundlenD& b) {
                return b.InsertInputDataAtIndex(0, -1, { ZDataValue::MakeSet(1) }, 0);
            },
            ZData::InvalidIndex, "6 0 7 8 1 2 3 4 9" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.edit(*mBundle), c.result) << c.name;
        EXPECT_EQ(Values(mA), c.a) << c.name;
    }
    // An insert moves the rows of its own data set only; b keeps its five rows although the bundle
    // shows the columns side by side.
    EXPECT_EQ(Values(mB), "10 11 12 13 14");
}

namespace {
// "reason:rebuilt" per data-changed event, the flag read while the event is raised.
class RebuiltLog : public ZEventHandlerHost
{
public:
    explicit RebuiltLog(ZData::IDataBundlenD& bundle)
        : mBundle(bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &RebuiltLog::OnChanged));
    }
    ~RebuiltLog() override
    {
        // Removal takes a new delegate built from the same object and method as the one added. It
        // has to happen here, since the bundle outlives the log and would otherwise keep a handler
        // to a destroyed object.
        mBundle.BundleDataChanged.RemoveHandler(ZTwoArgDelegate(this, &RebuiltLog::OnChanged));
    }
    // The events of one step, once the bundle has reported one (bounded).
    QStringList Take()
    {
        // Waits for the first event at most five seconds and returns an empty list if none comes,
        // so a caller expecting events must check for that. Events that arrive after the return
        // are left for the next call.
        const QDeadlineTimer deadline(5000);
        while (mLines.isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Hands the lines over and empties the log in one step, so each call starts a new count.
        return std::exchange(mLines, QStringList());
    }

private:
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        // The flag has to be read inside the handler: it is down again once the event has been
        // delivered.
        mLines << QStringLiteral("%1:%2").arg(args.mReason).arg(mBundle.IsRebuilt() ? "rebuilt" : "-");
    }
    ZData::IDataBundlenD& mBundle;
    QStringList mLines;
};
} // namespace

TEST_F(ZDataBundlenDTest, RowsAreRebuiltOnlyWhileARealignmentDeliversThem)
{
    RebuiltLog log(*mBundle);
    mBundle->FillRows(0xFFFFFFFFu, false);
    // Discards the events of the first fill, so that what is taken later comes from the appended
    // rows.
    log.Take();
    mA->FindDataSet(1, 1)->AppendValue(ZDataValue::MakeSet(5), ZDataValue::MakeSet(5));
    mB->FindDataSet(1, 1)->AppendValue(ZDataValue::MakeSet(5), ZDataValue::MakeSet(15));
    const QStringList appended = log.Take();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(appended.isEmpty());
    for (const QString& line : appended)
        EXPECT_EQ(line, "1:-") << "appended rows";
    // Nothing changes between the two calls, yet closing the update alone raises one event, with
    // the flag set while it is delivered.
    mBundle->BeginUpdate();
    mBundle->EndUpdate();
    EXPECT_EQ(log.Take(), QStringList { "8:rebuilt" }) << "a refresh";
    EXPECT_FALSE(mBundle->IsRebuilt());
}

TEST_F(ZDataBundlenDTest, ACalculationSetUpStartsFromNothingAndKeysOnTheMasterTime)
{
    mBundle->SetUserDataSwitches(true, true, 1);
    mBundle->SetCalculationSwitches();
    EXPECT_TRUE(mBundle->IsCalculationBundle());
    EXPECT_EQ(mBundle->GetAllInputTrackingMode(), 0) << "columns locked on their data sets";

    mBundle->ResetForCalculation();
    // The three variables start at values other than those expected, so the checks fail if the
    // call leaves one unwritten.
    bool userData = true;
    bool followEdits = true;
    int count = -1;
    mBundle->GetUserDataSwitches(userData, followEdits, count);
    EXPECT_EQ(mBundle->GetNumberOfInputs(), 0);
    EXPECT_FALSE(mBundle->IsCalculationBundle());
    EXPECT_FALSE(userData || followEdits);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(mBundle->GetKeyColumn(), -1);

    // The run's id serves twice: it picks the run whose master time becomes a column, and it must
    // be the data set id in that column's token.
    const QUuid run = mA->FindDataSet(1, 1)->GetID();
    mBundle->BeginInputChanges();
    ASSERT_EQ(mBundle->AddColumn(mA->FindDataSet(1, 1)->GetToken()), 0);
    // The time is added second, as column 1, and becomes the key column although column 0 was
    // there first.
    const int key = mBundle->AddMasterTimeColumn(run);
    mBundle->EndInputChanges(true);
    EXPECT_EQ(key, 1);
    EXPECT_EQ(mBundle->GetKeyColumn(), 1);
    const ZDataToken token = mBundle->GetInputToken(1);
    // The bundle reads the master time through a private copy of its own.
    ASSERT_NE(mBundle->GetColumnSource(1), nullptr);
    // 1002 is also the type the other tests here register "Time" measurements with.
    EXPECT_EQ(mBundle->GetColumnSource(1)->GetSourceType(), 1002);
    EXPECT_EQ(token.GetDataSetID(), run);
}

namespace {
const QUuid TableScope(QStringLiteral("{a8000000-0000-4000-8000-000000000001}"));

// The columns a, b, a of the fixture and a time column (3) over 0..4, in the selection scope of the
// table that shows them.
class ZDataBundlenDSelectionTest : public ZDataBundlenDTest
{
protected:
    void SetUp() override
    {
        // The base set-up must come first: its three columns make the time column number 3, as
        // asserted below.
        ZDataBundlenDTest::SetUp();
        mTime = Register(1002, "Time");
        ZDataSet* times = mTime->Add(1);
        for (int row = 0; row < 5; ++row)
            times->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row));
        ASSERT_EQ(mBundle->AddColumn(times->GetToken()), 3);
        // The time column reads the bundle's own time source.
        mTimeSet = mBundle->GetColumnDataSet(3);
        ASSERT_NE(mTimeSet, nullptr);
        mBundle->SetSelectionSetId(TableScope);
    }
    QString TimeValues() const
    {
        QStringList values;
        for (uint32_t row = 0; row < mTimeSet->GetCount(); ++row)
            values << QString::number(row) + (mTimeSet->HasExclusionsIn(row, row) ? "x" : "");
        return values.join(QLatin1Char(' '));
    }
    // The rows a table selected in each column: its selection in the column's set, and further ranges
    // as the sub-selections the system adds beside it.
    void Select(int column, const QVector<QPair<int, int>>& ranges)
    {
        // The list must not be empty, since its first range becomes the column's own selection;
        // the loop below adds the others to the set that selection is in.
        const ZSelection own = mBundle->SelectIndexRange(column, ranges.first().first, ranges.first().second);
        // A failed ASSERT in a helper returns from the helper only: the test is marked as failed,
        // but its body goes on.
        ASSERT_FALSE(own.mSelectionID.isNull());
        ZSelectionSet* set = ZSelectionManager::Instance().FindSet(own.mSelectionID);
        ASSERT_NE(set, nullptr);
        for (int i = 1; i < ranges.size(); ++i) {
            // A further range gets an id of its own but shares the data token, and the parent id
            // ties it to the column's selection.
            ZSelection more(QUuid::createUuid(), own.mDataToken);
            more.mInternal = true;
            more.mParentID = own.mSelectionID;
            more.SetIndexRange(uint32_t(ranges.at(i).first), uint32_t(ranges.at(i).second));
            set->AddSelection(more, false);
        }
    }
    // Every column's selections gone.
    void Unselect()
    {
        for (int column = 0; column < mBundle->GetNumberOfInputs(); ++column)
            mBundle->DeleteSelection(mBundle->SelectAll(column).mSelectionID);
    }

    WatchedMeasurement* mTime = nullptr;
    ZDataSet* mTimeSet = nullptr;
};
} // namespace

TEST_F(ZDataBundlenDSelectionTest, SelectedRangesAreExcludedAndIncludedUnderOneRecordButNotOnTime)
{
    // Column 0 gets rows 3 and 4 as its own selection and row 1 beside it; the exclusion has to
    // take both.
    Select(0, { { 3, 4 }, { 1, 1 } });
    Select(1, { { 0, 1 } });
    Select(3, { { 0, 4 } });
    // The time column in the middle of the list is passed over without an error, and column 1
    // after it is still handled.
    EXPECT_EQ(mBundle->ExcludeSelectedData({ 0, 3, 1 }), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0 1x 2 3x 4x | 10x 11x 12 13 14");
    EXPECT_EQ(TimeValues(), "0 1 2 3 4");
    EXPECT_EQ(mBundle->UndoExcludeData(), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0 1 2 3 4 | 10 11 12 13 14");
    // The call on three columns left one record, already undone above.
    EXPECT_EQ(mBundle->UndoExcludeData(), ZData::TransactionIDNotFound);

    ASSERT_EQ(mBundle->ExcludeDataRanges({ { 0, 0, 4 } }), ZData::NoError);
    // Of the five excluded rows only the selected ones, 1, 3 and 4, are included again.
    EXPECT_EQ(mBundle->IncludeSelectedData({ 0 }), ZData::NoError);
    EXPECT_EQ(Values(mA), "0x 1 2x 3 4");
    EXPECT_EQ(mBundle->UndoIncludeData(), ZData::NoError);
    EXPECT_EQ(Values(mA), "0x 1x 2x 3x 4x");

    // A bad column answers for itself; nothing selected changes nothing and keeps no record.
    EXPECT_EQ(mBundle->IncludeSelectedData({ 0, 9 }), ZData::InputIndexInvalid);
    EXPECT_EQ(Values(mA), "0x 1 2x 3 4");
    Unselect();
    EXPECT_EQ(mBundle->ExcludeSelectedData({ 0, 1 }), ZData::NoError);
    // Since the call above kept no record, the newest one is the inclusion of rows 1, 3 and 4.
    // UndoExcludeData takes that back, so the rows end up excluded again: the undo goes by the
    // newest record, not by its kind.
    EXPECT_EQ(mBundle->UndoExcludeData(), ZData::NoError);
    EXPECT_EQ(Values(mA), "0x 1x 2x 3x 4x");
}

TEST_F(ZDataBundlenDSelectionTest, SelectedRowsAreDeletedOnceAndComeBackTogether)
{
    // Overlapping ranges of one column are one range; the time column keeps its rows.
    Select(0, { { 2, 3 }, { 1, 2 } });
    Select(1, { { 0, 0 }, { 3, 4 } });
    Select(3, { { 0, 1 } });
    EXPECT_EQ(mBundle->DeleteSelectedData({ 0, 1, 3 }), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0 4 | 11 12");
    EXPECT_EQ(mTimeSet->GetCount(), 5u);
    // The selections went with their rows.
    EXPECT_TRUE(mBundle->GetInputSelectedRanges(0).isEmpty());
    EXPECT_EQ(mBundle->UndoDeleteData(), ZData::NoError);
    EXPECT_EQ(Values(mA) + " | " + Values(mB), "0 1 2 3 4 | 10 11 12 13 14");
    // And came back with them.
    QVector<QPair<int, int>> back = mBundle->GetInputSelectedRanges(0);
    // Sorted so that the check does not depend on the order of the ranges. They come back as the
    // two that were selected, not merged into 1 to 3.
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, (QVector<QPair<int, int>> { { 1, 2 }, { 2, 3 } }));

    // Only the excluded rows inside the selection go; columns 0 and 2 share their data set.
    ASSERT_EQ(mBundle->ExcludeDataRanges({ { 0, 0, 0 }, { 0, 2, 2 }, { 0, 4, 4 } }), ZData::NoError);
    Select(0, { { 1, 4 } });
    Select(2, { { 1, 4 } });
    EXPECT_EQ(mBundle->DeleteExcludedSelectedData({ 0, 2 }), ZData::NoError);
    EXPECT_EQ(Values(mA), "0x 1 3");
    // Both columns' selections lost the rows, each cut where the first deleted row was.
    EXPECT_EQ(mBundle->GetInputSelectedRanges(0), (QVector<QPair<int, int>> { { 1, 1 } }));
    EXPECT_EQ(mBundle->GetInputSelectedRanges(2), (QVector<QPair<int, int>> { { 1, 1 } }));
    EXPECT_EQ(mBundle->UndoDeleteData(), ZData::NoError);
    EXPECT_EQ(Values(mA), "0x 1 2x 3 4x");
    // The undo restores the selection's full length as well as the rows, also for column 2.
    EXPECT_EQ(mBundle->GetInputSelectedRanges(2), (QVector<QPair<int, int>> { { 1, 4 } }));

    EXPECT_EQ(mBundle->DeleteSelectedData({ 8 }), ZData::InputIndexInvalid);
    Unselect();
    // With nothing selected both calls succeed and delete nothing, even though rows 0, 2 and 4 are
    // excluded.
    EXPECT_EQ(mBundle->DeleteSelectedData({ 0, 1 }), ZData::NoError);
    EXPECT_EQ(mBundle->DeleteExcludedSelectedData({ 0 }), ZData::NoError);
    EXPECT_EQ(Values(mA), "0x 1 2x 3 4x");
}

TEST_F(ZDataBundlenDSelectionTest, AGivenSelectionIsAppliedAsTheBundlesOwn)
{
    const ZSelection own = mBundle->SelectAll(1);
    // This selection has no index range, and applying it to column 0 must not give the column any
    // selected rows.
    ZSelection empty(QUuid::createUuid(), mA->FindDataSet(1, 1)->GetToken());
    mBundle->SetInputSelection(0, empty);
    ZSelection rows = own;
    // Makes the copy look like a selection that belongs to no bundle, as one given from outside
    // would.
    rows.mBundle = nullptr;
    rows.SetIndexRange(1, 3);
    mBundle->SetInputSelection(7, rows);
    // Column 1 was selected as a whole and reports no row ranges; the call for the missing column
    // 7 has not given it any.
    EXPECT_TRUE(mBundle->GetInputSelectedRanges(1).isEmpty());

    mBundle->SetInputSelection(1, rows);
    EXPECT_EQ(mBundle->GetInputSelectedRanges(1), (QVector<QPair<int, int>> { { 1, 3 } }));
    // Applying a selection leaves the caller's object as it was: its bundle pointer is still null.
    EXPECT_EQ(rows.mBundle, nullptr);
    EXPECT_TRUE(mBundle->GetInputSelectedRanges(0).isEmpty());
}

TEST_F(ZDataBundlenDSelectionTest, ASelectionEventGoesOutForEachColumnOfItsData)
{
    QStringList heard;
    struct Listener : ZEventHandlerHost
    {
        QStringList* mHeard = nullptr;
        void OnAdded(ZData::IDataBundle&, ZData::ZSelectionEventArgs&) { *mHeard << "added"; }
    } listener;
    listener.mHeard = &heard;
    mBundle->SelectionApplied1.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnAdded));
    // Columns 0 and 2 show a; each queues the addition and each raises it once per column.
    mBundle->SelectIndexRange(0, 1, 2);
    const QDeadlineTimer deadline(2000);
    // The events are queued, so they need the event loop to run. Two columns each queue one and
    // each of those is raised for two columns, which makes four; the wait ends there or after two
    // seconds.
    while (heard.size() < 4 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(heard, (QStringList { "added", "added", "added", "added" }));
}

TEST_F(ZDataBundlenDTest, ALockedColumnStaysOnItsRunAndAnUnlockedOneFollowsTheLatest)
{
    mBundle->LockInput(1);
    // Mode 0 is the locked state and mode 3 the one unlocking sets, which counts as tracking.
    EXPECT_EQ(mBundle->GetInputTrackingMode(1), 0);
    EXPECT_FALSE(mBundle->IsInputTracking(1));
    EXPECT_TRUE(mBundle->IsInputTracking(0)) << "the others keep the bundle's mode";
    mBundle->UnlockInput(1);
    EXPECT_EQ(mBundle->GetInputTrackingMode(1), 3);
    EXPECT_TRUE(mBundle->IsInputTracking(1));
    // Locking a column that does not exist has no effect, and asking about it gives false.
    mBundle->LockInput(7);
    EXPECT_FALSE(mBundle->IsInputTracking(7));

    // Seen from a new run: the locked column stays, the unlocked one moves there.
    mBundle->LockInput(0);
    const QUuid first = mBundle->GetInputToken(0).GetDataSetID();
    ZDataSet* second = mA->Add(2);
    second->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(100));
    EXPECT_EQ(mBundle->GetInputToken(0).GetDataSetID(), first);
    EXPECT_EQ(mBundle->GetInputToken(2).GetDataSetID(), second->GetID());
}

TEST_F(ZDataBundlenDTest, ATrackingModeSetWhileTheColumnsSourceChangesIsKept)
{
    // As a table's header does for a time column: the automatic run, kept.
    struct Listener : ZEventHandlerHost
    {
        ZData::IDataBundlenD* mBundle = nullptr;
        void OnChanged(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
        {
            // Runs while SetInput or AddColumn is still at work, so the lock survives only if the
            // bundle does not set the tracking mode again after raising the event. The three steps
            // below reach it by different ways.
            mBundle->SetInputDataSet(args.mInput, DataModelIdentifiers::AutoRunDataSetId);
            mBundle->LockInput(args.mInput);
        }
    } listener;
    listener.mBundle = mBundle;
    mBundle->InputDataSourceChanged.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnChanged));
    WatchedMeasurement* time = Register(1002, "Time");
    ZDataSet* times = time->Add(1);
    times->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(0));
    const int added = mBundle->AddInput(ZDataToken());
    mBundle->SetInput(added, times->GetToken());
    EXPECT_FALSE(mBundle->IsInputTracking(added)) << "an empty column bound";
    mBundle->SetInput(1, times->GetToken());
    EXPECT_FALSE(mBundle->IsInputTracking(1)) << "a column's source replaced";
    const int appended = mBundle->AddColumn(times->GetToken());
    EXPECT_FALSE(mBundle->IsInputTracking(appended)) << "a column added with its source";
    // The listener is local to the test while the bundle lives until TearDown, so the handler must
    // go first.
    mBundle->InputDataSourceChanged.RemoveHandler(ZTwoArgDelegate(&listener, &Listener::OnChanged));
}

TEST_F(ZDataBundlenDTest, AColumnMadeEmptyAndBoundLaterHasItsStatistics)
{
    // The statistics' results come back through this thread's queue.
    WinThreadWithMessageQueue mainQueue;
    // The queue is attached before the statistics are started, so that it is there when their
    // results come back.
    mainQueue.Attach(QThread::currentThread());
    const int column = mBundle->AddInput(ZDataToken());
    mBundle->SetInput(column, mB->FindDataSet(1, 1)->GetToken());
    mBundle->RestartInputStatistics(column);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const ZStatisticsRecord record = mBundle->GetInputStatistics(column);
            // The size is checked before Mean is used as an index, because the wait may look at a
            // record that is not filled yet. The values 10 to 14 give a count of 5 and a mean of
            // 60 / 5 = 12.
            return record.mComplete && record.mStatistics.size() > ZDataStatistics::Mean
                && record.mStatistics[ZDataStatistics::Count].GetValue() == 5
                && record.mStatistics[ZDataStatistics::Mean].GetValue() == 12;
        },
        5000));
}

// Half a million squares of a tone sampled at 11 025 Hz, from below 10⁻⁵ near its crossings of zero to
// 0.25 at its peaks, taken by a table's bundle: before their statistics come from their worker, every
// cell is written in one form, found in a moment from rows spread over the run, and the statistics keep
// it when they come.
TEST_F(ZDataBundlenDTest, AColumnWhoseStatisticsAreNotThereYetIsWrittenInOneForm)
{
    // The statistics' results come back through this thread's queue, only while it hands them out.
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    WatchedMeasurement* square = Register(1007, "square");
    ZDataSet* dataSet = square->Add(1);
    constexpr int Rows = 500000;
    double smallest = 1.0;
    for (int row = 0; row < Rows; ++row) {
        const double time = row / 11025.0;
        const double sound = 0.5 * std::sin(2 * M_PI * 440 * time + 0.3);
        dataSet->AppendValue(ZDataValue::MakeSet(time), ZDataValue::MakeSet(sound * sound));
        smallest = std::min(smallest, sound * sound);
    }
    // Makes sure the data holds numbers small enough to tempt a formatter into powers of ten
    // beside the plain decimals of the peaks.
    ASSERT_LT(smallest, 1e-5);
    auto* bundle = dynamic_cast<ZData::IDataBundlenD*>(mRepository->CreateBundlenD(nullptr));
    ASSERT_NE(bundle, nullptr);
    const int column = bundle->AddColumn(dataSet->GetToken());
    ASSERT_GE(column, 0);
    bundle->RestartInputStatistics(column);
    ZDataValue low;
    ZDataValue high;
    bool pending = false;
    // Nothing has run the event loop since the start, so the result must still be pending; the
    // first half of the test is only meaningful in that state.
    bundle->GetInputStatisticsRange(column, low, high, pending);
    ASSERT_TRUE(pending) << "the statistics came without the queue";

    // The forms of the first rows, where the tone crosses zero 22 times, and of rows at the run's end.
    const auto forms = [&] {
        // Collects one entry per distinct form over 1000 cells: the first 500 rows and the last
        // 500.
        QStringList found;
        for (int row : { 0, Rows - 500 }) {
            for (int i = 0; i < 500; ++i) {
                ZTextValue text;
                EXPECT_EQ(bundle->GetCellText(column, row + i, text), 0);
                // The number's mantissa and whether a power of ten follows it, with its decimals.
                const QString cell = text.GetText();
                // Finds where the plain number ends. For "2.5E-5" it stops after three characters;
                // the rest means a power of ten, and the decimals are 3 - 1 - 1 = 1. "0.125" is
                // used up entirely and counts as fixed with three decimals.
                int end = 0;
                while (end < cell.size()
                    && (cell[end].isDigit() || cell[end] == QLatin1Char('.') || cell[end] == QLatin1Char(',')
                        || cell[end] == QLatin1Char('-')))
                    ++end;
                // Either sign may be the decimal separator. Without one the index is -1 and the
                // decimals count as 0.
                const int point = int(cell.left(end).indexOf(QRegularExpression(QStringLiteral("[.,]"))));
                found << (end < cell.size() ? QStringLiteral("power of ten ") : QStringLiteral("fixed "))
                        + QString::number(point < 0 ? 0 : end - point - 1);
            }
        }
        found.removeDuplicates();
        return found;
    };
    QElapsedTimer first;
    first.start();
    const QStringList before = forms();
    RecordProperty("first_rows_ms", int(first.elapsed()));
    EXPECT_EQ(before.size(), 1) << qPrintable(before.join(QStringLiteral(", ")));
    // A generous bound for a sanitized build on a busy machine: the rows are not read whole.
    EXPECT_LT(first.elapsed(), 2000);
    // Kept to compare with the same number formatted after the statistics have come.
    const QString shown = bundle->GetColumnShownFormatter(column).FormatValue(0.125);

    // Waiting here runs the event loop, which lets the results in at last. The variables are
    // captured by reference, so the range is filled in when the wait ends.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bundle->GetInputStatisticsRange(column, low, high, pending) == 0 && !pending; }, 20000));
    // The squares peak at 0.25, so a high end above 0.24 shows that the range comes from the whole
    // tone.
    EXPECT_GT(high.GetValue(), 0.24);
    EXPECT_EQ(forms(), before);
    EXPECT_EQ(bundle->GetColumnShownFormatter(column).FormatValue(0.125), shown);
    // TearDown deletes the fixture's bundle only; this one was made by the test.
    mRepository->DeleteBundle(bundle);
}

TEST_F(ZDataBundlenDTest, ValuesAppendedToUserEnteredDataAreReported)
{
    auto* user = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
    mRepository->AddDataSource(user);
    QUuid id;
    user->CreateDataSet(id, QStringLiteral("Set"));
    ZDataSet* entered = user->GetDataSet(id);
    ASSERT_NE(entered, nullptr);
    // One value is there before the column is bound, so the append further down brings the count
    // to 2.
    entered->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1));
    const int column = mBundle->AddInput(ZDataToken());
    mBundle->SetInput(column, entered->GetToken());
    RebuiltLog log(*mBundle);
    mBundle->FillRows(0xFFFFFFFFu, false);
    // Clears what the first fill reported; the check below must see an event caused by the append
    // alone.
    log.Take();
    entered->AppendValue(ZDataValue::MakeSet(1), ZDataValue::MakeSet(2));
    EXPECT_FALSE(log.Take().isEmpty());
    EXPECT_EQ(mBundle->GetInputNumberOfValues(column), 2);
}

// A table's columns as the table sets its bundle up: aligned on time, interleaved.
TEST_F(ZDataBundlenDTest, ColumnsOfOneRunAlignOnItsTimesAndColumnsOfRunsOrParametersStandByRowNumber)
{
    // Run 1 starts late (its sound came a second after the start) and is shorter; the voltage of run 2
    // comes at half the sound's rate; a parameter of the runs lists one row per run.
    WatchedMeasurement* sound = Register(1000, "Sound");
    WatchedMeasurement* voltage = Register(1000, "Voltage");
    ZDataSet* late = sound->Add(1);
    ZDataSet* run = sound->Add(2);
    // The run's id ties the voltage to the sound's run 2, which is what lets the two share times.
    ZDataSet* volts = voltage->Add(2, 1, run->GetID());
    // A run parameter holds a row per run (its number and value), not per time.
    WatchedMeasurement* parameter = Register(1014, "Name");
    ZDataSet* perRun = parameter->Add(2, 1, run->GetID());
    for (int number = 1; number <= 2; ++number)
        perRun->AppendValue(ZDataValue::MakeSet(number), ZDataValue::MakeSet(400 + number));
    // The sound of run 2 has times 0 to 2.0 in steps of 0.5; the voltage takes rows 0, 2 and 4, so
    // times 0, 1.0 and 2.0. The late run has three rows at 1.0, 1.5 and 2.0.
    for (int row = 0; row < 5; ++row) {
        if (row < 3)
            late->AppendValue(ZDataValue::MakeSet(1.0 + row * 0.5), ZDataValue::MakeSet(100 + row));
        run->AppendValue(ZDataValue::MakeSet(row * 0.5), ZDataValue::MakeSet(200 + row));
        if (row % 2 == 0)
            volts->AppendValue(ZDataValue::MakeSet(row * 0.5), ZDataValue::MakeSet(300 + row));
    }
    auto* table = dynamic_cast<ZData::IDataBundlenD*>(mRepository->CreateBundlenD(nullptr));
    ASSERT_NE(table, nullptr);
    table->SetAlignmentMode(2);
    table->SetAlignmentVariant(2);
    // Two columns without a source are made first, so that SetInput below has columns to bind and
    // the second can be bound anew for each case.
    table->AddInput(ZDataToken());
    table->AddInput(ZDataToken());
    // Reads the bundle's cells and not the data set, because the gaps that alignment puts in exist
    // only there.
    const auto cells = [table](int column) {
        QStringList texts;
        for (int row = 0; row < table->GetColumnRowCount(column); ++row) {
            ZDataValue value;
            table->GetCellValue(column, row, value);
            texts << (value.IsSet() ? QString::number(value.GetValue()) : QStringLiteral("-"));
        }
        return texts.join(QLatin1Char(' '));
    };
    struct Case
    {
        const char* name;
        ZDataSet* second;
        const char* secondColumn;
    };
    // On shared times the voltage leaves gaps at 0.5 and 1.5, hence "300 - 302 - 304". The late
    // run is not placed by time: its 100 belongs to 1.0 but stands in row 0 beside 200, and the
    // column ends after three rows.
    const Case cases[] = {
        { "a second measurement of the run, on its times", volts, "300 - 302 - 304" },
        { "the same run twice", run, "200 201 202 203 204" },
        { "another run, by row number", late, "100 101 102" },
        { "a run parameter of the run, by row number", perRun, "401 402" },
    };
    table->SetInput(0, run->GetToken());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->SetInput(1, c.second->GetToken());
        table->FillRows(0xFFFFFFFFu, false);
        // Column 0 is bound once, before the loop, and must keep its five rows whatever stands
        // beside it.
        EXPECT_EQ(cells(0), QStringLiteral("200 201 202 203 204"));
        EXPECT_EQ(cells(1), QString::fromLatin1(c.secondColumn));
    }
    mRepository->DeleteBundle(table);
}
