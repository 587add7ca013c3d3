/*
 * Checks measurements whose rows the user types in, and the sense-and-control variant built on
 * them. Rows go in as texts, and the measurement works out from them whether it holds numbers or
 * text and how many decimals it shows. It can also follow the repository's runs: a data set then
 * shares its id with a run row and may be reached through an alias. The fixture keeps one
 * free-standing measurement beside a new repository; tests that need run events or reloading add
 * their own to the repository. Saving and loading goes through a DOM element, with the value files
 * kept between the two.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/KeepValueFiles.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSenseAndControlMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDomDocument>

#include <memory>

namespace {
// The kind changes and decimal changes a measurement announces, as "0>1" and "d2".
class UserDataLog : public ZEventHandlerHost
{
public:
    void Listen(ZUserEnteredDataMeasurement& measurement)
    {
        measurement.DataTypeChanged.AddHandler(ZTwoArgDelegate(this, &UserDataLog::OnKind));
        measurement.NumberFormatterChanged.AddHandler(ZTwoArgDelegate(this, &UserDataLog::OnFormat));
    }
    // Returns what came since the last call and empties the log, so a step is judged by its own
    // events. Several events are joined by spaces, and no events give an empty string.
    QString Take()
    {
        const QString text = mLines.join(' ');
        mLines.clear();
        return text;
    }

private:
    void OnKind(ZData::IUserEnteredDataMeasurement&, ZData::ZDataTypeChangedEventArgs& args)
    {
        mLines << QStringLiteral("%1>%2").arg(args.mPreviousKind).arg(args.mNewKind);
    }
    void OnFormat(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs& args)
    {
        // Records the decimals of the new format, so "d1" can mean growing from 0 as well as
        // shrinking from 3.
        mLines << QStringLiteral("d%1").arg(args.mNewFormat.GetFixedDecimals());
    }
    QStringList mLines;
};

class ZUserEnteredDataMeasurementTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        // The manager is fetched after CreateInstance, as it is reached through the repository
        // class, and is not deleted here.
        mManager = ZDataRepository::GetDataParameterManager();
        UseEnglishNumberTexts();
        // The expected texts and decimal counts rest on a point as separator. A fatal failure here
        // keeps the test body from running with misleading results.
        ASSERT_EQ(ZNumberFormatter::GetDecimalSeparator(), QStringLiteral("."));
        // Text storage with row indices, as the text import makes them.
        mMeasurement = std::make_unique<ZUserEnteredDataMeasurement>(QUuid::createUuid(), -1, 2, false, true);
    }
    void TearDown() override
    {
        // The measurement goes before the repository; in the other order it would outlive the
        // instance it was made under.
        mMeasurement.reset();
        ZDataRepository::DestroyInstance();
    }
    // Adds rows at the end by text alone, without independent values. It returns void because a
    // fatal assertion needs that, so the caller runs on after a failure.
    static void Append(ZDataSet& dataSet, const QStringList& texts)
    {
        QVector<ZTextValue> values;
        for (const QString& text : texts)
            values << ZTextValue(text);
        ASSERT_EQ(dataSet.AppendTextValues(values, ZDataSet::EditPolicy::Forced), ZData::NoError);
    }
    // Returns the rows as they are displayed, in row order, which lets copies and loaded data be
    // compared whatever the storage.
    static QStringList Texts(ZDataSet& dataSet)
    {
        QStringList texts;
        for (uint32_t row = 0; row < dataSet.GetCount(); ++row) {
            ZTextValue text;
            dataSet.GetDisplayValue(row, text);
            texts << text.GetText();
        }
        return texts;
    }
    // The id goes in by reference and comes back filled; the data set is then looked up by it, and
    // null means that none was made.
    static ZDataSet* Create(
        ZUserEnteredDataMeasurement& measurement, QUuid& id, const QString& name = QString())
    {
        measurement.CreateDataSet(id, name);
        return measurement.GetDataSet(id);
    }
    // A sensor's recorded data set for the run, which makes the run a recorded one.
    void Record(TestDataMeasurement& sensor, int32_t run)
    {
        // The run's row id is passed along, so the run must have been created before this is
        // called.
        ZDataSet* dataSet = sensor.Add(run, 1, mManager->GetRunRowId(uint32_t(run)));
        ASSERT_NE(dataSet, nullptr);
        ASSERT_EQ(dataSet->AppendValue(
                      ZDataValue::MakeSet(0), ZDataValue::MakeSet(1), ZDataSet::EditPolicy::Forced),
            ZData::NoError);
    }

    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
    // Owned by the test and not added to the repository, unlike the measurements that some tests
    // create with new and hand over.
    std::unique_ptr<ZUserEnteredDataMeasurement> mMeasurement;
};

// In the loop below Insert goes through WriteVariantAt, which moves later rows down, and Modify
// through SetVariantAt, which replaces the row.
enum class Edit { Append, Insert, Modify, Delete };

// One edit and the state expected after it. The steps build on each other, so a row number refers
// to the rows left by the steps before, and a step cannot be moved or dropped alone.
struct KindStep
{
    const char* mWhat;
    // 'A' picks the first data set, and another letter the second.
    char mDataSet;
    Edit mEdit;
    // Append does not use it for placing the row, and Delete does not use the text.
    uint32_t mRow;
    const char* mText;
    // The joined log of this step; an empty string demands that nothing was announced.
    const char* mEvents;
    int32_t mKind;
    int mDecimals;
};
} // namespace

TEST_F(ZUserEnteredDataMeasurementTest, TheAutomaticKindAndDecimalsFollowEveryEdit)
{
    // Towards the end data set A goes t,7,2.5 then 5,t,7,2.5 then 5,4,7,2.5. With "z" appended in
    // row 4 and row 0 deleted, the text row sits in row 3, which the last step deletes. This
    // checks that the measurement keeps track of a text row as rows above it come and go.
    const KindStep steps[] = {
        { "first numbers", 'A', Edit::Append, 0, "1", "0>1", 1, 0 },
        { "a decimal grows the format", 'A', Edit::Append, 1, "2.5", "d1", 1, 1 },
        { "a text row", 'A', Edit::Append, 2, "abc", "1>2", 2, 1 },
        { "the text row goes", 'A', Edit::Delete, 2, "", "2>1", 1, 1 },
        { "a second text row", 'A', Edit::Append, 2, "x", "1>2", 2, 1 },
        { "a text row elsewhere", 'B', Edit::Append, 0, "y", "", 2, 1 },
        { "the first found goes, the other holds", 'A', Edit::Delete, 2, "", "", 2, 1 },
        { "a number row of another data set", 'A', Edit::Modify, 0, "7", "", 2, 1 },
        { "the last text becomes a number", 'B', Edit::Modify, 0, "3", "2>1", 1, 1 },
        { "three decimals", 'A', Edit::Append, 2, "1.125", "d3", 1, 3 },
        { "shrinking back to one", 'A', Edit::Delete, 2, "", "d1", 1, 1 },
        { "text inserted on top", 'A', Edit::Insert, 0, "t", "1>2", 2, 1 },
        { "rows inserted above the text row", 'A', Edit::Insert, 0, "5", "", 2, 1 },
        { "the moved text row becomes a number", 'A', Edit::Modify, 1, "4", "2>1", 1, 1 },
        { "text deep down", 'A', Edit::Append, 4, "z", "1>2", 2, 1 },
        { "rows deleted above the text row", 'A', Edit::Delete, 0, "", "", 2, 1 },
        { "the moved text row goes", 'A', Edit::Delete, 3, "", "2>1", 1, 1 },
    };
    // The type is set before the log listens, so the first line expected is the one from the first
    // row.
    mMeasurement->SetUserDataType(ZUserEnteredDataMeasurement::AutomaticType);
    UserDataLog log;
    log.Listen(*mMeasurement);
    QUuid idA;
    QUuid idB;
    ZDataSet* a = Create(*mMeasurement, idA);
    ZDataSet* b = Create(*mMeasurement, idB);
    ASSERT_TRUE(a && b);
    // With two empty data sets there is nothing to judge by, and the kind is 0; the first number
    // announces "0>1".
    EXPECT_EQ(mMeasurement->GetValueKind(), 0);
    for (const KindStep& step : steps) {
        SCOPED_TRACE(step.mWhat);
        ZDataSet& dataSet = step.mDataSet == 'A' ? *a : *b;
        const QVariant text(QString::fromUtf8(step.mText));
        // The row number doubles as the independent value for the calls that want one.
        const ZDataValue x = ZDataValue::MakeSet(step.mRow);
        switch (step.mEdit) {
        case Edit::Append:
            Append(dataSet, { text.toString() });
            break;
        case Edit::Insert:
            ASSERT_EQ(
                dataSet.WriteVariantAt(step.mRow, x, text, ZDataSet::EditPolicy::Forced), ZData::NoError);
            break;
        case Edit::Modify:
            ASSERT_EQ(dataSet.SetVariantAt(step.mRow, x, text, ZDataSet::EditPolicy::Forced), ZData::NoError);
            break;
        case Edit::Delete:
            ASSERT_EQ(dataSet.DeleteValueAt(step.mRow, ZDataSet::EditPolicy::Forced), ZData::NoError);
            break;
        }
        EXPECT_EQ(log.Take(), QString::fromUtf8(step.mEvents));
        // The kind covers both data sets together: while "y" stands in B, deleting the text from A
        // leaves the kind at 2 without an event.
        EXPECT_EQ(mMeasurement->GetValueKind(), step.mKind);
        // Decimals follow the numbers and can shrink: 1.125 asks for 3, and once it is deleted 2.5
        // brings the format back to 1. A text row leaves them alone.
        EXPECT_EQ(mMeasurement->GetNumberFormatter().GetFixedDecimals(), step.mDecimals);
    }

    // A format the user sets ends the automatic decimals; a fixed type stops watching the rows.
    ZNumberFormatter format = mMeasurement->GetNumberFormatter();
    format.SetFixedDecimals(4);
    mMeasurement->SetNumberFormatter(format);
    EXPECT_FALSE(mMeasurement->GetAutoDetectNumberFormat());
    Append(*a, { "1.5" });
    // 1.5 would need one decimal, yet the 4 set by hand stays.
    EXPECT_EQ(mMeasurement->GetNumberFormatter().GetFixedDecimals(), 4);
    mMeasurement->SetUserDataType(ZUserEnteredDataMeasurement::NumberType);
    Append(*a, { "xyz" });
    // The log was last emptied in the loop, so this also covers setting the format by hand and
    // changing the type: neither announced anything, and the text row no longer switches the kind.
    EXPECT_EQ(log.Take(), QString());
    EXPECT_EQ(mMeasurement->GetValueKind(), ZUserEnteredDataMeasurement::NumberType);
    EXPECT_DOUBLE_EQ(mMeasurement->GetResolution(), 1e-8);
}

TEST_F(ZUserEnteredDataMeasurementTest, DataSetsAreNumberedAndTheHighestNumberIsGivenOutAgain)
{
    QUuid first;
    QUuid second;
    // The "%1" in the name is filled with the data set's number, so the second one is called "Set
    // 2".
    ASSERT_NE(Create(*mMeasurement, first, QStringLiteral("Set %1")), nullptr);
    ZDataSet* made = Create(*mMeasurement, second, QStringLiteral("Set %1"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDataGroupNumber(), 2u);
    EXPECT_EQ(made->GetName(), "Set 2");
    EXPECT_EQ(made->GetIndVarType(), ZUserEnteredDataMeasurement::RowIndexIndependent);
    // With true the data set can be restored later, which happens below; its number is free in the
    // meantime.
    mMeasurement->DeleteDataSet(second, true);
    QUuid again;
    // Number 2 was the highest and is given out again, though the deleted data set still carries
    // it.
    EXPECT_EQ(Create(*mMeasurement, again)->GetDataGroupNumber(), 2u);
    // Restoring a data set whose number is the next one moves the next number on.
    mMeasurement->DeleteDataSet(again, false);
    mMeasurement->UndeleteDataSet(second);
    // The restored data set takes number 2 back, so the next one is 3 and not 2 once more.
    EXPECT_EQ(mMeasurement->GetNextDataSetNumber(), 3);
    // A number given already makes nothing.
    QUuid forRun;
    mMeasurement->CreateDataSetForRun(forRun, QString(), 2);
    // Number 2 belongs to the restored data set, and the id that stays null is how the caller
    // learns that nothing was made.
    EXPECT_TRUE(forRun.isNull());
}

TEST_F(ZUserEnteredDataMeasurementTest, FollowingRunsMakesRunDataSetsAndAliasesForTheRest)
{
    mRepository->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
    mRepository->CreateParameterRun(0, 2, QStringLiteral("Run 2"));
    auto* sensor = new TestDataMeasurement(1000);
    mRepository->AddDataSource(sensor);
    // One recorded value makes run 1 differ from run 2, and that difference decides below which
    // run gets an alias.
    Record(*sensor, 1);

    // Switching this on makes data sets for the runs that exist already, and they take the run
    // rows' ids as their own.
    mMeasurement->SetDataSetsTrackRuns(true);
    EXPECT_EQ(mMeasurement->GetDataGroup(), ZUserEnteredDataMeasurement::RunDataGroup);
    const QUuid run1 = mManager->GetRunRowId(1);
    const QUuid run2 = mManager->GetRunRowId(2);
    ASSERT_NE(mMeasurement->GetDataSet(run1), nullptr);
    ASSERT_NE(mMeasurement->GetDataSet(run2), nullptr);
    // Aliases are not counted, so two runs make two data sets even though one can be reached by
    // two ids.
    EXPECT_EQ(mMeasurement->CountDataSets(ZData::IDataMeasurement::SelectAll), 2);
    // Run 1 was recorded: no alias. Run 2 was not: an alias stands for it.
    ASSERT_EQ(mMeasurement->GetAliases().size(), 1u);
    EXPECT_EQ(mMeasurement->GetAliases().front().DataSetId, run2);
    // These rows are what the next new data set is expected to copy.
    Append(*mMeasurement->GetDataSet(run2), { "4", "5" });

    QUuid alias;
    mMeasurement->CreateDataSet(alias, QString());
    ZDataSet* third = mMeasurement->GetDataSet(alias);
    ASSERT_NE(third, nullptr);
    // While runs are followed, CreateDataSet hands back an alias. GetDataSet accepts it, but the
    // data set's own id is another one.
    EXPECT_NE(third->GetID(), alias);
    EXPECT_EQ(third->GetDataGroupNumber(), 3u);
    // The new data set brought a run with it: run 3 did not exist before, and its row now has the
    // data set's id.
    EXPECT_EQ(mManager->GetRunRowId(3), third->GetID());
    // Copying the prior data set is on with following runs.
    EXPECT_EQ(Texts(*third), QStringList({ "4", "5" }));

    // The data panel deletes and restores by alias.
    const QUuid thirdId = third->GetID();
    mMeasurement->DeleteDataSet(alias, true);
    EXPECT_EQ(mMeasurement->GetDataSet(alias), nullptr);
    // Deleted data sets are found by their own id, while the alias gives null until the data set
    // is restored.
    EXPECT_NE(mMeasurement->GetDeletedDataSet(thirdId), nullptr);
    mMeasurement->UndeleteDataSet(alias);
    EXPECT_EQ(mMeasurement->GetDataSet(alias), mMeasurement->GetDataSet(thirdId));
    mMeasurement->DeleteDataSet(alias, false);
    // With false nothing is left to restore, and the alias goes as well, which brings the count
    // back to that of run 2.
    EXPECT_EQ(mMeasurement->GetDeletedDataSet(thirdId), nullptr);
    EXPECT_EQ(mMeasurement->GetAliases().size(), 1u);

    // A run's undo brings the data set back, without the replacement made while it was gone.
    const QUuid aliasOf2 = mMeasurement->GetAliases().front().AliasId;
    // This reason makes the measurement put a replacement in place at once, so the alias does not
    // point into nothing while the run is gone.
    mMeasurement->RemoveDataSet(run2, true, ZUserEnteredDataMeasurement::MonitoringUndone);
    ZDataSet* replacement = mMeasurement->GetDataSet(aliasOf2);
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement->GetID(), run2);
    // The replacement starts with the rows of the data set it stands in for.
    EXPECT_EQ(Texts(*replacement), QStringList({ "4", "5" }));
    mMeasurement->UndeleteDataSet(run2);
    EXPECT_EQ(mMeasurement->ResolveAlias(aliasOf2), run2);
    // Runs 1 and 2 are left. The replacement is gone, so its pointer must not be used from here
    // on.
    EXPECT_EQ(mMeasurement->CountDataSets(ZData::IDataMeasurement::SelectAll), 2);
}

TEST_F(ZUserEnteredDataMeasurementTest, FollowingRunsLaterCopiesTheNearestEarlierDataSet)
{
    QUuid first;
    ZDataSet* own = Create(*mMeasurement, first, QStringLiteral("Mine"));
    ASSERT_NE(own, nullptr);
    // The user's data set has to be filled before runs are followed, as the copies are made when
    // following is switched on.
    Append(*own, { "9" });
    for (int32_t run = 1; run <= 2; ++run)
        mRepository->CreateParameterRun(0, run, QStringLiteral("Run %1").arg(run));
    mMeasurement->SetDataSetsTrackRuns(true);
    for (int32_t run = 1; run <= 2; ++run) {
        ZDataSet* copy = mMeasurement->GetDataSet(mManager->GetRunRowId(uint32_t(run)));
        ASSERT_NE(copy, nullptr);
        // Both copies hold "9", so run 2 gets its row whether it copies the user's data set or the
        // copy made for run 1.
        EXPECT_EQ(Texts(*copy), QStringList({ "9" }));
        // A copy keeps the data group of the data set it copies.
        EXPECT_EQ(copy->GetDataGroup(), ZUserEnteredDataMeasurement::UserEnteredDataGroup);
    }
}

TEST_F(ZUserEnteredDataMeasurementTest, ARunStartReplacesTheDataSetOfItsNumber)
{
    mMeasurement->SetDataSetsTrackRuns(true);
    QUuid alias;
    // One alias variable is enough, since the data sets are looked up by group and number
    // afterwards. The four get the numbers 1 to 4.
    for (int i = 0; i < 4; ++i)
        mMeasurement->CreateDataSet(alias, QString());
    ZDataSet* four = mMeasurement->FindDataSet(ZUserEnteredDataMeasurement::RunDataGroup, 4);
    ASSERT_NE(four, nullptr);
    // The old id is taken before the run starts, because the start removes this data set and the
    // pointer ends with it.
    const QUuid oldId = four->GetID();
    const QUuid runId = QUuid::createUuid();
    mMeasurement->StartCollectionShort(runId, ZUserEnteredDataMeasurement::RunDataGroup, 4, 1);
    ZDataSet* made = mMeasurement->FindDataSet(ZUserEnteredDataMeasurement::RunDataGroup, 4);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetID(), runId);
    EXPECT_EQ(mMeasurement->GetCollectionDataSet(), made);
    // The replaced data set is not kept for restoring; the new one takes over its number, so the
    // total below stays at 4.
    EXPECT_EQ(mMeasurement->GetDeletedDataSet(oldId), nullptr);
    EXPECT_EQ(mMeasurement->CountDataSets(ZData::IDataMeasurement::SelectAll), 4);
    mMeasurement->StopCollection(0.0);
    // Stopping lets go of the data set being collected; it does not delete it from the
    // measurement.
    EXPECT_EQ(mMeasurement->GetCollectionDataSet(), nullptr);
}

namespace {
// One saved state and what loading must make of it. The two attributes are set by hand, so states
// that the present save would not write can be tried too.
struct SeparatorCase
{
    const char* mWhat;
    const char* mEvaluated; // null: absent
    const char* mSeparator; // null: absent
    QStringList mRows;
    QStringList mLoaded;
    // Compared for number kinds alone; the 0 of the text case is not looked at.
    int mDecimals;
    int32_t mKind;
};
} // namespace

TEST_F(ZUserEnteredDataMeasurementTest, ASavedSeparatorIsConvertedOnlyWhenItIsOne)
{
    const QString arabic(QChar(0x066B));
    // A separator is applied when it is a single mark that can be one. Taking the digit "1" at its
    // word would turn "12" into ".2", so such rows must stay as they are. With no attributes the
    // separator is found from the rows: "2,5" and "3" become "2.5" and "3", while "abc" makes the
    // kind text and leaves "1,5" alone.
    const SeparatorCase cases[] = {
        { "comma saved", "1", ",", { "1,25", "2,5" }, { "1.25", "2.5" }, 2, 1 },
        { "comma detected", nullptr, nullptr, { "2,5", "3" }, { "2.5", "3" }, 1, 1 },
        { "arabic detected", nullptr, nullptr, { "7" + arabic + "125" }, { "7.125" }, 3, 1 },
        { "separator missing", "1", nullptr, { "1.25", "12" }, { "1.25", "12" }, 2, 1 },
        { "separator empty", "1", "", { "1.25", "12" }, { "1.25", "12" }, 2, 1 },
        { "a digit as separator", "1", "1", { "1.25", "12" }, { "1.25", "12" }, 2, 1 },
        { "two marks", "1", "..", { "1.5" }, { "1.5" }, 1, 1 },
        { "a text row", nullptr, nullptr, { "abc", "1,5" }, { "abc", "1,5" }, 0, 2 },
    };
    for (const SeparatorCase& test : cases) {
        SCOPED_TRACE(test.mWhat);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("DataSource"));
        document.appendChild(element);
        {
            // Numbers as independent values, which a conversion must leave as they are.
            ZUserEnteredDataMeasurement saved(QUuid::createUuid(), -1, 1, false, true);
            // The automatic type lets the rows decide the kind, which the last case needs to end
            // up as text.
            saved.SetUserDataType(ZUserEnteredDataMeasurement::AutomaticType);
            QUuid id;
            ZDataSet* dataSet = Create(saved, id);
            ASSERT_NE(dataSet, nullptr);
            // The independent values run 10, 20 and so on, so a conversion that touched the wrong
            // column would show.
            for (int row = 0; row < test.mRows.size(); ++row)
                ASSERT_EQ(dataSet->AppendTextValue(ZDataValue::MakeSet(10.0 * (row + 1)),
                              ZTextValue(test.mRows[row]), ZDataSet::EditPolicy::Forced),
                    ZData::NoError);
            saved.SaveSourceSettings(element);
            // Must come while the data set exists: the saving measurement ends with this block,
            // and the loaded one reads the rows afterwards.
            KeepValueFiles(*dataSet);
        }
        // What the save wrote is removed first, so that a null in the case means the attribute is
        // really missing.
        element.removeAttribute(QStringLiteral("UserDataEvaluatedType"));
        element.removeAttribute(QStringLiteral("UEDDecimalSeparator"));
        if (test.mEvaluated)
            element.setAttribute(QStringLiteral("UserDataEvaluatedType"), QString::fromUtf8(test.mEvaluated));
        if (test.mSeparator)
            element.setAttribute(QStringLiteral("UEDDecimalSeparator"), QString::fromUtf8(test.mSeparator));
        ZUserEnteredDataMeasurement loaded;
        loaded.LoadSourceSettings(element);
        // Found by group and number, as the id made inside the block is no longer at hand.
        ZDataSet* dataSet = loaded.FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, 1);
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(Texts(*dataSet), test.mLoaded);
        for (int row = 0; row < test.mRows.size(); ++row) {
            ZDataValue x;
            ASSERT_EQ(dataSet->GetIndependentValue(uint32_t(row), x), ZData::NoError);
            EXPECT_DOUBLE_EQ(x.GetValue(), 10.0 * (row + 1));
        }
        EXPECT_EQ(loaded.GetValueKind(), test.mKind);
        // Decimals follow the converted texts: "7.125" gives 3. For the text kind they have no
        // expected value here.
        if (test.mKind == ZUserEnteredDataMeasurement::NumberType)
            EXPECT_EQ(loaded.GetNumberFormatter().GetFixedDecimals(), test.mDecimals);
        KeepValueFiles(*dataSet);
    }
}

TEST_F(ZUserEnteredDataMeasurementTest, TheStorageKindAndTheFollowFlagsSurviveASave)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(element);
    {
        ZUserEnteredDataMeasurement numbers(QUuid::createUuid(), 1, 2, false, true);
        // Just one of the flags is switched on, so the load shows that the flags are kept apart:
        // creation follows runs, deletion does not.
        numbers.SetDataSetCreationFollowsRuns(true);
        numbers.SaveSourceSettings(element);
    }
    ZUserEnteredDataMeasurement loaded;
    loaded.LoadSourceSettings(element);
    EXPECT_EQ(loaded.GetValueStorageKind(0), 1);
    // The type was not set by hand; storage kind 1 by itself makes the measurement a number one.
    EXPECT_EQ(loaded.GetUserDataType(), ZUserEnteredDataMeasurement::NumberType);
    EXPECT_TRUE(loaded.GetDataSetCreationFollowsRuns());
    EXPECT_FALSE(loaded.GetDataSetDeletionFollowsRuns());

    // The older single key wins over the three newer ones.
    element.setAttribute(QStringLiteral("DataSetsTrackRuns"), QStringLiteral("FALSE"));
    ZUserEnteredDataMeasurement older;
    older.LoadSourceSettings(element);
    // The element still holds the newer creation flag as saved, so false can come from the added
    // key alone.
    EXPECT_FALSE(older.GetDataSetCreationFollowsRuns());
    element.removeAttribute(QStringLiteral("UserBuffStorageType"));
    ZUserEnteredDataMeasurement withoutStorage;
    withoutStorage.LoadSourceSettings(element);
    // Without the attribute the storage kind is -1, the same value the fixture passes for its text
    // measurement.
    EXPECT_EQ(withoutStorage.GetValueStorageKind(0), -1);
}

TEST_F(ZUserEnteredDataMeasurementTest, SenseAndControlKeepsTwoDecimalsAndMayLeaveItsDataSetsUnsaved)
{
    mRepository->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
    // The run exists before this is built, and the constructor makes the data set for it; no call
    // to switch on following is needed.
    ZSenseAndControlMeasurement numbers(QUuid::createUuid(), 1, 2, 2);
    EXPECT_EQ(numbers.GetDataSourceType(), 1013);
    EXPECT_EQ(numbers.GetDataGroup(), ZUserEnteredDataMeasurement::RunDataGroup);
    EXPECT_FALSE(numbers.GetNewDataSetCopiesPriorDataSet());
    EXPECT_EQ(numbers.GetGenericType(), 0);
    EXPECT_EQ(numbers.CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    ZDataSet* run1 = numbers.GetDataSet(mManager->GetRunRowId(1));
    ASSERT_NE(run1, nullptr);
    ASSERT_EQ(
        run1->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1.2345), ZDataSet::EditPolicy::Forced),
        ZData::NoError);
    // 1.2345 has four decimals, but the format stays at 2: automatic decimals are not in use here.
    EXPECT_EQ(numbers.GetNumberFormatter().GetFixedDecimals(), 2);
    EXPECT_EQ(numbers.GetValueStorageKind(0), 1);

    // With 3 in place of 1 the kind is worked out from the rows, so the text "on" turns it into a
    // text measurement.
    ZSenseAndControlMeasurement automatic(QUuid::createUuid(), 3, 2, 2);
    ZDataSet* texts = automatic.GetDataSet(mManager->GetRunRowId(1));
    ASSERT_NE(texts, nullptr);
    Append(*texts, { "on" });
    EXPECT_EQ(automatic.GetValueKind(), ZUserEnteredDataMeasurement::TextType);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(element);
    automatic.SetDataSetSavingSuppressed(true);
    automatic.SaveSourceSettings(element);
    // The measurement does hold a row, so the missing elements come from the suppression and not
    // from empty data.
    EXPECT_TRUE(element.elementsByTagName(QStringLiteral("DataSet")).isEmpty());
    ZSenseAndControlMeasurement loaded;
    loaded.LoadSourceSettings(element);
    EXPECT_FALSE(loaded.HasData());
    // The suppression is a setting of the running object; it is not written, so a loaded
    // measurement saves its data sets again.
    EXPECT_FALSE(loaded.IsDataSetSavingSuppressed());
}

TEST_F(ZUserEnteredDataMeasurementTest, TheRepositoryMakesAndReloadsThemWithTheirRunsAndAliases)
{
    mRepository->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
    const QUuid tableId = QUuid::createUuid();
    // The id given by the caller is used as it is, which lets the test find the measurement again
    // after loading.
    EXPECT_EQ(
        mRepository->CreateUserEnteredDataWithId(QStringLiteral("Table"), 3, 1, tableId).GetEUID(), tableId);
    auto* table = dynamic_cast<ZUserEnteredDataMeasurement*>(mRepository->FindMeasurement(tableId));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->TracksRuns());
    EXPECT_EQ(table->GetLongName(), "Table");
    QUuid alias;
    table->CreateDataSet(alias, QString());
    ZDataSet* second = table->GetDataSet(alias);
    ASSERT_NE(second, nullptr);
    // Run 1 already has a data set from the creation, so the new one gets number 2 and brings run
    // 2 with it.
    EXPECT_EQ(second->GetDataGroupNumber(), 2u);
    Append(*second, { "1.5" });
    const QUuid secondRun = second->GetID();
    // A null id asks for a new one, which is read from the returned token.
    const QUuid codeId
        = mRepository->CreateSenseAndControlMeasurement(QStringLiteral("Code"), 1, 2, 2, QUuid()).GetEUID();
    ASSERT_NE(dynamic_cast<ZSenseAndControlMeasurement*>(mRepository->FindMeasurement(codeId)), nullptr);

    const QDomDocument saved = SaveRepositorySection(*mRepository);
    // Must come before Reset, which discards the data sets whose rows Load reads back.
    KeepEveryValueFile(*mRepository);
    // After this the pointers from before are no longer valid; table is looked up again, and just
    // the ids and the saved document carry over.
    mRepository->Reset();
    QDomElement section = saved.documentElement();
    // Without its run rows the runs of the user data sets are made again.
    section.removeChild(section.firstChildElement(QStringLiteral("RunParameters")));
    mRepository->Load(section);
    table = dynamic_cast<ZUserEnteredDataMeasurement*>(mRepository->FindMeasurement(tableId));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(mManager->HasRunRow(secondRun));
    // The run row is rebuilt from the data set, which kept both its number 2 and its id, so the
    // two still match.
    EXPECT_EQ(mManager->GetRunRowId(2), secondRun);
    // No sensor recorded runs 1 and 2: both data sets are reached through aliases again.
    EXPECT_EQ(table->GetAliases().size(), 2u);
    auto* code = dynamic_cast<ZSenseAndControlMeasurement*>(mRepository->FindMeasurement(codeId));
    ASSERT_NE(code, nullptr);
    // Storage kind 1 survives, and the cast above shows that loading chose the sense-and-control
    // type again.
    EXPECT_EQ(code->GetValueStorageKind(0), 1);
    KeepEveryValueFile(*mRepository);
}

TEST_F(ZUserEnteredDataMeasurementTest, ARunsDeletionTakesTheDataSetAlongOnlyWhenDeletionFollowsRuns)
{
    mRepository->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
    const QUuid run1 = mManager->GetRunRowId(1);
    // The fourth argument is true here, in contrast to the fixture, so both follow runs from the
    // start and have a data set for run 1.
    auto* follows = new ZUserEnteredDataMeasurement(QUuid::createUuid(), -1, 2, true, true);
    auto* stays = new ZUserEnteredDataMeasurement(QUuid::createUuid(), -1, 2, true, true);
    // Creation goes on following runs, while deletion no longer does; this one setting is the
    // whole difference between the two measurements.
    stays->SetDataSetDeletionFollowsRuns(false);
    // The deletion is issued through the repository, so both have to be added to it first.
    mRepository->AddDataSource(follows);
    mRepository->AddDataSource(stays);
    ASSERT_NE(follows->GetDataSet(run1), nullptr);
    ASSERT_NE(stays->GetDataSet(run1), nullptr);

    mRepository->DeleteRunByNumber(1, true, 0);
    EXPECT_EQ(follows->GetDataSet(run1), nullptr);
    // The data set went along with its run but can still be restored, which the undeletion of the
    // run makes use of.
    EXPECT_NE(follows->GetDeletedDataSet(run1), nullptr);
    ZDataSet* kept = stays->GetDataSet(run1);
    ASSERT_NE(kept, nullptr);
    // The data set left behind keeps its own name, although the run it was named after is gone.
    EXPECT_EQ(kept->GetName(), "Run 1");
    // The run is named by its row id, which was taken before the deletion.
    mRepository->UndeleteRun(run1);
    EXPECT_NE(follows->GetDataSet(run1), nullptr);

    // A monitoring run starting is not followed.
    const int32_t before = follows->CountDataSets(ZData::IDataMeasurement::SelectAll);
    follows->StartCollectionShort(QUuid::createUuid(), ZUserEnteredDataMeasurement::RunDataGroup, -4, 1);
    // The count is compared with the one just before the start, so a data set made for the run
    // numbered -4 would show.
    EXPECT_EQ(follows->CountDataSets(ZData::IDataMeasurement::SelectAll), before);
}
