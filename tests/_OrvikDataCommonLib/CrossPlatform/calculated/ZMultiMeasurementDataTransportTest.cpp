/*
 * Checks how data set rows travel as blocks of text and come back as the same rows. The fixture
 * gives each test a new repository with one sensor, and AddRun builds the data sets that the
 * blocks are cut from. Blocks are made by the repository, by AddFromDataSet, or by hand from a
 * kind, a start row, a count and a text; WriteToDataSet then puts such a block into a target data
 * set found by its id. The tests cover how many rows a block takes, the round trip, and the
 * refusal of blocks that do not fit, which must leave the target as it was.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZMeasurementDataTransport.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZMultiMeasurementDataTransport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QMap>

#include <cstring>
#include <memory>

namespace {
class ZMultiMeasurementDataTransportTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        // The sensor is handed to the repository and not deleted by the fixture, so the pointer
        // may be used only until TearDown destroys the instance.
        mSensor = new TestDataMeasurement(1000);
        mRepository->AddDataSource(mSensor);
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    // A run data set of doubles; a positive interval spaces its independent values regularly.
    ZDataSet* AddRun(TestDataMeasurement& sensor, int32_t run, double interval, int rows, double firstX = 0.0)
    {
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        // The last argument tells the sensor whether the independent storage is regularly spaced;
        // an interval of 0 asks for stored independent values.
        sensor.CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, interval, interval > 0);
        QUuid made;
        sensor.CreateDataSet(made, 1, run, QUuid::createUuid(), QStringLiteral("Run %1").arg(run),
            ZDataSet::IndVarTime, false, independent, dependent, 0.0);
        // CreateDataSet hands back the id rather than the data set, so it is looked up; callers
        // assert that the result is not null.
        ZDataSet* dataSet = sensor.LookupDataSet(made);
        QVector<ZDataValue> xs;
        QVector<ZDataValue> ys;
        const double step = interval > 0 ? interval : 0.25;
        for (int i = 0; i < rows; ++i) {
            // The quadratic term makes the steps uneven when there is no interval: from 0.0 the
            // rows lie at 0, 0.251 and 0.504, so they cannot pass for a regular series.
            xs << ZDataValue::MakeSet(firstX + i * step + (interval > 0 ? 0.0 : 0.001 * i * i));
            ys << ZDataValue::MakeSet(100.0 + i);
        }
        // With rows at 0 the data set stays empty, which is how the round-trip test gets its
        // target.
        if (dataSet && rows > 0)
            EXPECT_EQ(dataSet->AppendValues(xs, ys, ZDataSet::EditPolicy::Forced), ZData::NoError);
        return dataSet;
    }
    // Reads one column in row order, so that two data sets can be compared as plain vectors.
    static QVector<double> Values(ZDataSet& dataSet, bool independent)
    {
        QVector<double> values;
        for (uint32_t i = 0; i < dataSet.GetCount(); ++i) {
            ZDataValue value;
            if (independent)
                dataSet.GetIndependentValue(i, value);
            else
                dataSet.GetValue(i, value);
            values << value.GetValue();
        }
        return values;
    }

    ZDataRepository* mRepository = nullptr;
    TestDataMeasurement* mSensor = nullptr;
};
} // namespace

TEST_F(ZMultiMeasurementDataTransportTest, ARunsBlocksHoldTheDefaultCountOrEveryRow)
{
    // 2000 rows are more than the 512 of a default block, so a limited and a complete transport
    // give different counts.
    ZDataSet* regular = AddRun(*mSensor, 1, 0.5, 2000);
    ASSERT_NE(regular, nullptr);
    std::unique_ptr<ZData::IMultiMeasurementDataTransport> limited(
        mRepository->CreateRunDataTransport(1, false, 0));
    ASSERT_EQ(limited->GetTransportCount(), 1);
    ZData::IMeasurementDataTransport* block = limited->GetTransport(0);
    EXPECT_TRUE(limited->HasRows());
    EXPECT_EQ(block->GetKind(), ZMeasurementDataTransport::DependentOnly);
    EXPECT_EQ(block->GetCount(), 512);
    // A dependent value takes 16 characters, so 512 rows make a text of 8192.
    EXPECT_EQ(std::strlen(block->GetExportedText()), 512u * 16);
    EXPECT_EQ(block->GetMeasurement(), mSensor->GetDataSourceInterface());
    // An index outside the list gives null instead of failing; with one block, -1 and 1 lie just
    // outside on either side.
    EXPECT_EQ(limited->GetTransport(-1), nullptr);
    EXPECT_EQ(limited->GetTransport(1), nullptr);

    std::unique_ptr<ZData::IMultiMeasurementDataTransport> all(
        mRepository->CreateRunDataTransport(1, true, 0));
    EXPECT_EQ(all->GetTransport(0)->GetCount(), 2000);

    // Continued from the next row the map gives.
    std::unique_ptr<ZData::IMultiMeasurementDataTransport> rest(
        mRepository->CreateTargetDataTransport(1, true, { { mSensor->GetEUID(), 1990 } }));
    ASSERT_EQ(rest->GetTransportCount(), 1);
    EXPECT_EQ(rest->GetTransport(0)->GetStartIndex(), 1990);
    // Rows 1990 to 1999 remain, which makes 10.
    EXPECT_EQ(rest->GetTransport(0)->GetCount(), 10);
    // Row 1990 lies at 995.0, yet a block that does not start at row 0 reports 0.0 as its first
    // independent value.
    EXPECT_EQ(rest->GetTransport(0)->GetFirstIndependentValue(), 0.0);

    // Window mode without rows past the filled position: the rows up to it from the start row.
    ZMultiMeasurementDataTransport window(true);
    window.AddFromDataSet(mSensor->GetEUID(), *regular, 1995, 3);
    // 2000 filled rows less the start row 1995 leave 5; the 3 passed above does not cap the count.
    EXPECT_EQ(window.GetTransport(0)->GetCount(), 5);

    // A start at or past the end gives an empty block.
    ZMultiMeasurementDataTransport empty(false);
    empty.AddFromDataSet(mSensor->GetEUID(), *regular, 2000, 0);
    empty.AddFromDataSet(mSensor->GetEUID(), *regular, -3, 0);
    EXPECT_EQ(empty.GetTransport(0)->GetCount(), 0);
    EXPECT_STREQ(empty.GetTransport(0)->GetExportedText(), "");
    // Both calls added a block although neither had rows to give, so blocks 0 and 1 exist and
    // HasRows is what tells that they are empty.
    EXPECT_EQ(empty.GetTransport(1)->GetCount(), 0);
    EXPECT_FALSE(empty.HasRows());
}

TEST_F(ZMultiMeasurementDataTransportTest, BlocksTakeSixteenCharactersAValueAndReadBackTheSame)
{
    struct Case
    {
        double mInterval;
        int mRows;
        int32_t mKind;
        size_t mLength;
    };
    // The length is rows times values per row times 16: three regular rows give 3 * 16 = 48, and
    // three uneven rows carry both columns, 3 * 2 * 16 = 96.
    const Case cases[] = {
        { 0.5, 1, ZMeasurementDataTransport::DependentOnly, 16 },
        { 0.5, 3, ZMeasurementDataTransport::DependentOnly, 48 },
        { 0.0, 1, ZMeasurementDataTransport::WithIndependent, 32 },
        { 0.0, 3, ZMeasurementDataTransport::WithIndependent, 96 },
    };
    int32_t run = 1;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mLength);
        auto* sensor = new TestDataMeasurement(1000);
        mRepository->AddDataSource(sensor);
        ZDataSet* source = AddRun(*sensor, run, test.mInterval, test.mRows, 5.0);
        ZDataSet* target = AddRun(*sensor, run + 1, test.mInterval, 0);
        // Source and target take two run numbers, so the next case starts two further on.
        run += 2;
        ASSERT_TRUE(source && target);
        ZMultiMeasurementDataTransport sent(true);
        sent.AddFromDataSet(sensor->GetEUID(), *source, 0, 0);
        ZData::IMeasurementDataTransport* block = sent.GetTransport(0);
        EXPECT_EQ(block->GetKind(), test.mKind);
        // QByteArray copies the characters, so the text used below does not depend on the sending
        // block.
        const QByteArray text(block->GetExportedText());
        EXPECT_EQ(size_t(text.size()), test.mLength);
        // Regularly spaced rows carry their first independent value, which lands on row 0 again.
        EXPECT_EQ(block->GetFirstIndependentValue(),
            test.mKind == ZMeasurementDataTransport::DependentOnly ? 5.0 : 0.0);

        ZMultiMeasurementDataTransport received(false);
        received.AddTransport(sensor->GetEUID(), target->GetID(), 0, block->GetCount(), block->GetKind(),
            text.constData(), block->GetFirstIndependentValue());
        // The random id belongs to no measurement, so this call adds nothing and the count below
        // stays at 1.
        received.AddTransport(QUuid::createUuid(), target->GetID(), 0, 1, 1, text.constData(), 0.0);
        ASSERT_EQ(received.GetTransportCount(), 1);
        EXPECT_EQ(received.GetTransport(0)->WriteToDataSet(), ZData::NoError);
        EXPECT_EQ(Values(*target, false), Values(*source, false));
        // For regular rows this shows that the 5.0 sent beside the text was applied, since the
        // text itself holds dependent values alone.
        EXPECT_EQ(Values(*target, true), Values(*source, true));
    }
}

TEST_F(ZMultiMeasurementDataTransportTest, BlocksThatDoNotFitAreRefusedWithNothingWritten)
{
    ZDataSet* source = AddRun(*mSensor, 1, 0.0, 2);
    ZDataSet* target = AddRun(*mSensor, 2, 0.0, 3);
    ASSERT_TRUE(source && target);
    ZMultiMeasurementDataTransport sent(true);
    sent.AddFromDataSet(mSensor->GetEUID(), *source, 0, 0);
    const QByteArray good(sent.GetTransport(0)->GetExportedText());
    // Two uneven rows with two values each give 2 * 2 * 16 = 64 characters; the altered texts
    // below rely on that length.
    ASSERT_EQ(good.size(), 64);
    // The case table keeps bare pointers into these arrays, so they must stay alive and unchanged
    // until the loop is done.
    QByteArray malformed = good;
    malformed[5] = '*';
    QByteArray paddedValues = good;
    paddedValues[62] = '=';
    paddedValues[63] = '=';
    const QByteArray shorter = good.left(63);
    const QByteArray longer = good + "AAAA";
    struct Case
    {
        const char* mWhat;
        int32_t mKind;
        int32_t mStart;
        int32_t mCount;
        const char* mText;
    };
    // Each case spoils one thing. In the last one the length does fit, 4 * 16 = 64, so the refusal
    // has to come from the kind: dependent values alone cannot fill a target whose independent
    // values are stored.
    const Case cases[] = {
        { "malformed", 2, 0, 2, malformed.constData() },
        { "padding inside the values", 2, 0, 2, paddedValues.constData() },
        { "short", 2, 0, 2, shorter.constData() },
        { "long", 2, 0, 2, longer.constData() },
        { "no text", 2, 0, 2, nullptr },
        { "negative start", 2, -1, 2, good.constData() },
        { "negative count", 2, 0, -2, good.constData() },
        { "far start", 2, 3 + 1000001, 2, good.constData() },
        { "oversized", 2, 0, 1000001, good.constData() },
        { "unknown kind", 3, 0, 2, good.constData() },
        { "kind 1 over numbers", 1, 0, 4, good.constData() },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mWhat);
        ZMeasurementDataTransport block(
            test.mKind, mSensor->GetEUID(), target->GetID(), test.mStart, test.mCount, test.mText, 0.0);
        EXPECT_NE(block.WriteToDataSet(), ZData::NoError);
        // The same target serves the whole table, so a case that wrote something would also upset
        // those after it.
        EXPECT_EQ(target->GetCount(), 3u);
        EXPECT_EQ(Values(*target, false), QVector<double>({ 100, 101, 102 }));
    }
    // A start a little past the end is taken, the rows between staying unset.
    ZMeasurementDataTransport near(2, mSensor->GetEUID(), target->GetID(), 5, 2, good.constData(), 0.0);
    EXPECT_EQ(near.WriteToDataSet(), ZData::NoError);
    // The target had 3 rows, so a start at 5 leaves rows 3 and 4 unset and the two written rows
    // end at 7.
    EXPECT_EQ(target->GetCount(), 7u);
    // The data set refuses a far gap itself, whoever asks.
    EXPECT_NE(target->WriteEncodedBlock(7 + ZDataSet::MaxEncodedBlockRows + 1, 2, true, good.constData()),
        ZData::NoError);
    EXPECT_EQ(target->GetCount(), 7u);
}
