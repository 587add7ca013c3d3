/*
 * Saves a calculated run with two excluded rows, deletes the calculation and loads the settings
 * into a new one over a shorter input. The loaded edits are counted as waiting while the run has
 * three rows and become the data set's own once it has five. WaitFor drives the events and the
 * clock while the calculation's thread works, and SavedRecords checks that saving again keeps the
 * edits in both states. The expressions are locals of the test, so Retire has to run before they
 * go.
 */
#include "tests/support/Waiting.h"
#include "tests/support/data/DataSetValues.h"
#include "tests/support/data/DoublingExpression.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QStringList>

#include <functional>
#include <string>

// The edits of a calculated run, saved and reopened, come back once the run's thread has computed
// every row they touch, and not before.
namespace {
std::string LoadedRowsText(ZDataSet* dataSet)
{
    QStringList texts;
    for (double value : ValuesOf(dataSet))
        texts << QString::number(value);
    return texts.join(QStringLiteral(", ")).toStdString();
}

class CalculationLoadedEdits : public ::testing::Test
{
protected:
    CalculationLoadedEdits()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
    }
    ~CalculationLoadedEdits() override { ZDataRepository::DestroyInstance(); }

    // The condition is read after events were handed out and the clock moved, so it sees what that
    // turn brought about.
    bool WaitFor(const std::function<bool()>& condition)
    {
        return WaitWithoutEvents(
            [&] {
                HandOutPostedEvents();
                mClock.AdvanceMs(50);
                return condition();
            },
            10000);
    }

    // A measurement with run 1 of those values.
    TestDataMeasurement* AddInput(std::initializer_list<double> values)
    {
        auto* input = new TestDataMeasurement(1000);
        mRepository->AddDataSource(input);
        ZDataSet* run = input->Add(1);
        int row = 0;
        for (double value : values)
            run->AppendValue(ZDataValue::MakeSet(row++), ZDataValue::MakeSet(value));
        return input;
    }

    // Stops first, then removes the expression: in the other order the worker could still be
    // evaluating the expression being taken away.
    static void Retire(ZCalculationMeasurement& calculation)
    {
        EXPECT_TRUE(calculation.StopCalculations());
        calculation.SetExpression(nullptr, false, true);
    }

    // Saves into a fresh document and counts the transaction records of one data set. -1 means the
    // data set was not saved at all, while 0 means it was saved without any record.
    static int SavedRecords(ZCalculationMeasurement& calculation, const QUuid& dataSetId)
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("DataSource"));
        document.appendChild(element);
        calculation.SaveSourceSettings(element);
        for (QDomElement child = element.firstChildElement(QStringLiteral("DataSetAttributes"));
             !child.isNull(); child = child.nextSiblingElement(QStringLiteral("DataSetAttributes"))) {
            if (QUuid(child.attribute(QStringLiteral("DataSetID"))) == dataSetId)
                return child.firstChildElement(QStringLiteral("DataSetTransactions")).childNodes().count();
        }
        return -1;
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    ZDataRepository* mRepository = nullptr;
};
} // namespace

TEST_F(CalculationLoadedEdits, EditsOfARunReopenedComeBackOnceItsThreadHasComputedTheRowsTheyTouch)
{
    // Run 1 of five rows, its last two excluded, saved.
    TestDataMeasurement* longer = AddInput({ 1, 2, 3, 4, 5 });
    auto* calculation = new ZCalculationMeasurement(QUuid::createUuid());
    mRepository->AddDataSource(calculation);
    const QUuid euid = calculation->GetEUID();
    DoublingExpression overLonger(longer->GetEUID());
    calculation->SetExpression(&overLonger, true, false);
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        return ValuesOf(own) == QVector<double>({ 2, 4, 6, 8, 10 });
    })) << LoadedRowsText(own);
    const QUuid editedId = own->GetID();
    QUuid transaction;
    // Rows count from 0 and both ends belong to the range, so 3 to 4 are the last two of the five.
    ASSERT_EQ(own->ExcludeRange(transaction, 3, 4), ZData::NoError);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(saved);
    calculation->SaveSourceSettings(saved);
    Retire(*calculation);
    // The reopened calculation takes over this identifier from the saved settings, so the first
    // one leaves the repository before the other is added.
    mRepository->DeleteDataSource(euid, false);

    // Reopened over a run of three rows so far: the edits wait.
    TestDataMeasurement* growing = AddInput({ 10, 20, 30 });
    auto* reopened = new ZCalculationMeasurement();
    reopened->LoadSourceSettings(saved);
    ASSERT_EQ(reopened->GetEUID(), euid);
    mRepository->AddDataSource(reopened);
    ASSERT_EQ(reopened->GetWaitingTransactionCount(), 1);
    DoublingExpression overGrowing(growing->GetEUID());
    reopened->SetExpression(&overGrowing, true, false);
    // The run is found under the identifier it was saved with, although its input is now a
    // different measurement.
    ZDataSet* run = reopened->GetDataSet(editedId);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        return ValuesOf(run) == QVector<double>({ 20, 40, 60 });
    })) << LoadedRowsText(run);
    // The three rows are computed by now. These turns let another 250 ms of test time pass, in
    // which edits applied too early would show up.
    for (int poll = 0; poll < 5; ++poll) {
        HandOutPostedEvents();
        mClock.AdvanceMs(50);
    }
    EXPECT_FALSE(run->HasExclusions()) << "never applied to a shorter run";
    EXPECT_EQ(reopened->GetWaitingTransactionCount(), 1);
    EXPECT_EQ(SavedRecords(*reopened, editedId), 1) << "waiting, they are saved still";

    // The run reaches five rows: the edits are back, and the data set's own from then on.
    ZDataSet* input = growing->FindDataSet(1, 1);
    // These two appends create rows 3 and 4, the very rows the waiting edits exclude.
    input->AppendValue(ZDataValue::MakeSet(3), ZDataValue::MakeSet(40.0));
    input->AppendValue(ZDataValue::MakeSet(4), ZDataValue::MakeSet(50.0));
    EXPECT_TRUE(WaitFor([&] { return reopened->GetWaitingTransactionCount() == 0; }));
    // Checked without a further wait: edits that have come back imply that the rows they touch are
    // computed. Excluding a row keeps its value, so 80 and 100 are still listed.
    EXPECT_EQ(ValuesOf(run), QVector<double>({ 20, 40, 60, 80, 100 })) << LoadedRowsText(run);
    EXPECT_TRUE(run->HasExclusionsIn(3, 4));
    EXPECT_FALSE(run->HasExclusionsIn(0, 2));
    EXPECT_EQ(reopened->GetCalcDataType(editedId), ZCalculationMeasurement::CalcComputedWithEdits);
    // One record as before: the edit has moved from the waiting ones to the data set and is not
    // saved twice.
    EXPECT_EQ(SavedRecords(*reopened, editedId), 1);
    Retire(*reopened);
}
