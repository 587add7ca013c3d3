/*
 * Runs Lua programs that read measurements and data sets from a test repository and checks what
 * they read. A program hands its results back through numeric or text writes, which arrive as
 * signals on the test's thread while the program waits, so they can be gathered without a lock and
 * stand in the order of the writes. The fixture's data serves the list and last-value tests, while
 * the unit and waiting tests add measurements of their own.
 */
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "tests/CrossPlatform/codetool/runner/ProgramRun.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int Metre = 1280;
constexpr int Kilometre = 1286;
constexpr int CustomUnit = 0x8000;

// A calculated measurement that keeps its runs in a unit of its own.
class MeasurementInUnit : public TestDataMeasurement
{
public:
    explicit MeasurementInUnit(int unit)
        : mUnit(unit)
    {
    }
    int32_t GetBaseUnit() const override { return mUnit; }

private:
    const int mUnit;
};

// A repository with numeric user-entered data of 1500 values (1, 2, ... 1500) and a program that
// hands its numbers back through numeric writes.
class LuaBridgeDataTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mData = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
        mRepository->AddDataSource(mData);
        mData->CreateDataSet(mSetId, QStringLiteral("Set"));
        mSet = mData->GetDataSet(mSetId);
        // A fatal failure here also keeps the test body from running, so the tests may use mSet
        // unchecked.
        ASSERT_NE(mSet, nullptr);
        for (int row = 0; row < 1500; ++row)
            mSet->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row + 1));
        // Blocking delivery needs the program to run on a thread other than the receiver's; on the
        // same thread it would deadlock.
        QObject::connect(
            &mRunner, &LuaThread::WriteNumericValueToUED, &mReceiver,
            [this](const QString&, double value, double) { mNumbers.push_back(value); },
            Qt::BlockingQueuedConnection);
    }

    // The program with M and S standing for the ids of the measurement and its data set.
    QString Program(const QString& text) const
    {
        return QStringLiteral("local M, S = '%1', '%2'\n").arg(mData->GetEUID().toString(), mSetId.toString())
            + text;
    }

    ZUserEnteredDataMeasurement* mData = nullptr;
    QUuid mSetId;
    ZDataSet* mSet = nullptr;
    LuaThread mRunner;
    QObject mReceiver;
    std::vector<double> mNumbers;
};

TEST_F(LuaBridgeDataTest, AListHoldsAtMostTheFirst1024Values)
{
    EXPECT_TRUE(RunProgram(mRunner,
        Program("local t = LuaBridgeCreateListFromUEDDataSet(M, S) "
                "LuaBridgeWriteNumericUED('n', #t) LuaBridgeWriteNumericUED('n', t[1]) "
                "LuaBridgeWriteNumericUED('n', t[1024]) "
                "local e = LuaBridgeCreateListFromUEDDataSet(M, 'no id') "
                "LuaBridgeWriteNumericUED('n', #e) "
                "LuaBridgeWriteNumericUED('n', #LuaBridgeCreateListFromUEDDataSet(S, S))"))
                    .mFinished)
        << mRunner.mErrorMessage.toStdString();
    // Of the 1500 values the list keeps 1 to 1024, so its length and its last entry are both 1024.
    // An unknown data set or measurement gives an empty table rather than nil, since taking the
    // length of nil would end the program with an error.
    EXPECT_EQ(mNumbers, std::vector<double>({ 1024, 1, 1024, 0, 0 }));
}

TEST_F(LuaBridgeDataTest, ReadsGiveTheLastValue)
{
    ZTextValue last;
    // The expected text comes from the data set itself, so the test does not depend on how numbers
    // are formatted.
    ASSERT_EQ(mSet->GetLastDisplayValue(last), 0u);
    QStringList texts;
    QObject::connect(
        &mRunner, &LuaThread::WriteTextValueToUED, &mReceiver,
        [&texts](const QString&, const QString& value) { texts << value; }, Qt::BlockingQueuedConnection);
    EXPECT_TRUE(RunProgram(mRunner,
        Program("LuaBridgeWriteNumericUED('n', LuaBridgeReadMeasurement(M, 0)) "
                "LuaBridgeWriteNumericUED('n', LuaBridgeReadMeasurement('none', 0)) "
                "LuaBridgeWriteTextUED('t', LuaBridgeGetLastValueFromUEDDataSet(M, S)) "
                "LuaBridgeWriteTextUED('t', LuaBridgeGetLastValueFromUEDDataSet(S, S))"))
                    .mFinished)
        << mRunner.mErrorMessage.toStdString();
    EXPECT_EQ(mNumbers, std::vector<double>({ 1500, 0 }));
    EXPECT_EQ(texts, QStringList({ last.GetText(), QString() }));
}

TEST_F(LuaBridgeDataTest, ReadsConvertToTheUnitAskedForUnlessTheUnitIsTheMeasurementsOwn)
{
    auto* metres = new MeasurementInUnit(Metre);
    auto* custom = new MeasurementInUnit(CustomUnit);
    for (MeasurementInUnit* measurement : { metres, custom }) {
        mRepository->AddDataSource(measurement);
        measurement->Add(1)->AppendValue(
            ZDataValue::MakeSet(0), ZDataValue::MakeSet(1500), ZDataSet::EditPolicy::Forced);
    }
    // The first arg() call fills %1 and %2 together; each later one fills the lowest number left,
    // so Metre goes to %3 and Kilometre to both places of %4.
    EXPECT_TRUE(RunProgram(mRunner,
        QStringLiteral("local m, c = '%1', '%2' "
                       "LuaBridgeWriteNumericUED('n', LuaBridgeReadMeasurement(m, %3)) "
                       "LuaBridgeWriteNumericUED('n', LuaBridgeReadMeasurement(m, %4)) "
                       "LuaBridgeWriteNumericUED('n', LuaBridgeReadMeasurement(c, %4))")
            .arg(metres->GetEUID().toString(), custom->GetEUID().toString())
            .arg(Metre)
            .arg(Kilometre))
                    .mFinished)
        << mRunner.mErrorMessage.toStdString();
    ASSERT_EQ(mNumbers.size(), 3u);
    EXPECT_EQ(mNumbers[0], 1500.0);
    // 1500 metres are 1.5 kilometres, with a tolerance for rounding in the conversion. The other
    // two reads must give the stored number exactly.
    EXPECT_NEAR(mNumbers[1], 1.5, 1e-12);
    EXPECT_EQ(mNumbers[2], 1500.0);
}

TEST_F(LuaBridgeDataTest, AnEarlyReadOfAnEmptyDataSetWaitsAtMostTwoSeconds)
{
    ZUserEnteredDataMeasurement* empty
        = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
    mRepository->AddDataSource(empty);
    QUuid id;
    empty->CreateDataSet(id, QStringLiteral("Empty"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(RunProgram(mRunner,
        QStringLiteral("LuaBridgeWriteNumericUED('n', LuaBridgeReadMeasurement('%1', 0))")
            .arg(empty->GetEUID().toString()))
                    .mFinished);
    // The clock also covers the start of the program, so the upper bound is wide; the lower one
    // shows that the read did wait for a value before it gave 0.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(mNumbers, std::vector<double>({ 0 }));
}

} // namespace
