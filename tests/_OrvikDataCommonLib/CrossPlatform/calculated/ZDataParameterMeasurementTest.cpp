/*
 * Drives parameter measurements against a live repository and parameter manager. Values are
 * written through the manager or through a measurement's data sets, and the tests then ask the
 * measurement for its data sets, records, value kind, decimals, adapters and notices. The
 * measurement follows the manager's changes, so many tests set a value first and look at the
 * measurement afterwards. KindNotices collects events as text lines and pointers, in order of
 * arrival. Measurements from Make are registered in the repository and not deleted by the tests,
 * while directly built ones end within the test.
 */
#include "tests/support/data/DeletionNoticeListener.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZTrialParameterTrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterBaseAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {
// Notes the kind changes of a parameter measurement.
class KindNotices : public ZEventHandlerHost
{
public:
    void OnDataTypeChanged(
        ZData::IDataParameterReferenceMeasurementAccess&, ZData::ZDataTypeChangedEventArgs& args)
    {
        mLines << QStringLiteral("%1 -> %2").arg(args.mPreviousKind).arg(args.mNewKind);
        // The flag sticks: once a notice arrives while this thread holds a write lock it stays
        // true, so one check at the end covers the notices before it.
        mHeardUnderAWrite = mHeardUnderAWrite || ZRecursiveReadWriteLock::IsAnyWriteLockedByCurrentThread();
    }
    // Keeps the pointer as it was passed, so a test can compare addresses and see whether two
    // notices speak of the same record. The handler is attached to several trial events, whose
    // order the list then shows.
    void OnTrial(ZData::ITrialMeasurement&, ZData::TrialEventArgs& args) { mTrialRecords << args.mTrialInfo; }
    void OnAdded(ZData::IDataMeasurement&, ZData::ZDataSetAddedEventArgs& args) { mAdded << args.mDataSet; }
    void OnFormat(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs& args)
    {
        // Goes into the same list as the kind changes, so a test can check the order between the
        // two sorts of notice.
        mLines << QStringLiteral("decimals %1 -> %2")
                      .arg(args.mOldFormat.GetFixedDecimals())
                      .arg(args.mNewFormat.GetFixedDecimals());
        mHeardUnderAWrite = mHeardUnderAWrite || ZRecursiveReadWriteLock::IsAnyWriteLockedByCurrentThread();
    }
    QStringList mLines;
    QList<ZData::ITrialInfo*> mTrialRecords;
    QList<ZData::IDataInfo*> mAdded;
    bool mHeardUnderAWrite = false;
};

// Two trials of two runs each (1, 2 in trial 1; 3, 4 in trial 2), a user run parameter "Mass" and a
// user trial parameter "Angle".
class ParameterMeasurement : public ::testing::Test
{
protected:
    ParameterMeasurement()
    {
        TemporaryStaging();
        // The tests type numbers with a decimal point, so the number texts are set to English
        // before the first value is written.
        UseEnglishNumberTexts();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        for (uint32_t trial = 1; trial <= 2; ++trial) {
            mRepository->CreateTrial(trial, QStringLiteral("Trial %1").arg(trial));
            mRepository->SetCurrentTrial(trial);
            // Run numbers go on across the trials: trial 1 gives 2 - 1 = 1 up to 2, trial 2 gives
            // 4 - 1 = 3 up to 4. The trial has to be made current before this loop, since new runs
            // join the current trial. Trial 2 stays current afterwards, which later tests build
            // on.
            for (int32_t run = int32_t(trial) * 2 - 1; run <= int32_t(trial) * 2; ++run)
                mRepository->CreateParameterRun(0, run, QStringLiteral("Run %1").arg(run));
        }
        mManager->AddRunParameter(mMassId, QStringLiteral("Mass"), 1);
        mManager->AddTrialParameter(mAngleId, QStringLiteral("Angle"), 1);
    }
    ~ParameterMeasurement() override { ZDataRepository::DestroyInstance(); }

    // Creates the measurement through the repository and looks it up again by the id in the token.
    // The result is null if the source is missing or of another type.
    ZDataParameterMeasurement* Make(const QUuid& parameterId)
    {
        const ZDataToken token = mRepository->CreateDataParameterMeasurement(parameterId);
        return dynamic_cast<ZDataParameterMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
    }

    // A null data set counts as 0 rows, so a failed lookup shows up as a wrong count and not as a
    // crash.
    static uint32_t Count(ZDataSet* dataSet) { return dataSet ? dataSet->GetCount() : 0u; }

    // Reads the attributes stored by the manager and not the measurement's own kind, so a test can
    // check that the two agree.
    bool HasNumberFlag(const QUuid& id)
    {
        int32_t attributes = 0;
        mManager->GetParameterAttributes(id, attributes);
        return (attributes & ZDataParameterMeasurement::NumberAttribute) != 0;
    }

    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
    // Member initializers run before the constructor's body, so both ids are ready when the
    // parameters are registered there.
    const QUuid mMassId = QUuid::createUuid();
    const QUuid mAngleId = QUuid::createUuid();
};
} // namespace

TEST_F(ParameterMeasurement, ARunParameterHasADataSetPerTrialAndTheAllRunsDataSet)
{
    // The values are set before the measurement exists, so it has to find them in the manager when
    // it is made.
    mManager->SetRunParameterValue(1, mMassId, 1.5);
    mManager->SetRunParameterValue(3, mMassId, 2.5);
    ZDataParameterMeasurement* mass = Make(mMassId);
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->GetLongName(), "Mass");
    EXPECT_EQ(mass->GetDataSourceType(), 1014);
    // Rows stand for runs with or without a value: 4 runs give 4 rows here and 2 in the data set
    // of either trial. Records are fewer, as runs 2 and 4 have no value.
    EXPECT_EQ(Count(mass->GetAllRunsDataSet()), 4u);
    EXPECT_EQ(mass->GetAllTrialsDataSet(), nullptr);
    for (uint32_t trial = 1; trial <= 2; ++trial)
        EXPECT_EQ(Count(mass->GetDataSet(mManager->GetTrialRowId(trial))), 2u) << "trial " << trial;
    EXPECT_EQ(mass->GetRunInfos().Count(), 2) << "runs 1 and 3 have a value";

    ZDataValue value;
    EXPECT_EQ(mass->GetRunValue(3, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 2.5);
    // Run 2 exists but has no value. The variable still holds the 2.5 of run 3, so IsUnset shows
    // that the failed call cleared it.
    EXPECT_EQ(mass->GetRunValue(2, value), uint32_t(ZData::NoDataConnection));
    EXPECT_TRUE(value.IsUnset());
    EXPECT_EQ(mass->GetTrialValue(1, value), uint32_t(ZData::NoDataConnection)) << "a run parameter";

    // A new trial without runs: an empty trial data set, a placeholder in the all-runs data set.
    mRepository->CreateTrial(3, QStringLiteral("Trial 3"));
    EXPECT_EQ(Count(mass->GetDataSet(mManager->GetTrialRowId(3))), 0u);
    EXPECT_EQ(Count(mass->GetAllRunsDataSet()), 5u);
}

TEST_F(ParameterMeasurement, TheValueKindFollowsTextValuesAndIsMirroredInTheNumberFlag)
{
    mManager->SetRunParameterValue(1, mMassId, QStringLiteral("1.5"));
    ZDataParameterMeasurement* mass = Make(mMassId);
    KindNotices notices;
    // The handler is attached after the measurement was made, so the lines begin with changes from
    // here on.
    mass->DataTypeChanged.AddHandler(ZTwoArgDelegate(&notices, &KindNotices::OnDataTypeChanged));
    // Worked out on the first change.
    mManager->SetRunParameterValue(2, mMassId, QStringLiteral("2"));
    EXPECT_EQ(mass->GetValueKind(), 1);
    EXPECT_TRUE(HasNumberFlag(mMassId));
    // Drops the notice of the kind being worked out for the first time, which leaves the two later
    // switches for the comparison.
    notices.mLines.clear();

    // The same object seen through its interface: both ways of asking have to give one answer
    // after a switch.
    const ZData::IDataSource& source = *mass;
    EXPECT_EQ(source.GetDataValueType(), 1);
    mManager->SetRunParameterValue(2, mMassId, QStringLiteral("heavy"));
    EXPECT_EQ(mass->GetValueKind(), 2);
    EXPECT_EQ(source.GetDataValueType(), 2) << "tables and graphs ask the source";
    // Names the run whose text makes the parameter a text one, here run 2 with "heavy".
    EXPECT_EQ(mass->GetTextValueNumber(), 2);
    EXPECT_FALSE(HasNumberFlag(mMassId));
    ZDataValue value;
    // Read as a number, a text answers InvalidValue, unlike a run without a value, which answers
    // NoDataConnection. The text itself can still be read with GetRunValueText.
    EXPECT_EQ(mass->GetRunValue(2, value), uint32_t(ZData::InvalidValue));
    QVariant text;
    EXPECT_EQ(mass->GetRunValueText(2, text), uint32_t(ZData::NoError));
    EXPECT_EQ(text.toString(), "heavy");

    mManager->SetRunParameterValue(2, mMassId, QStringLiteral("3"));
    EXPECT_EQ(mass->GetValueKind(), 1);
    EXPECT_EQ(source.GetDataValueType(), 1);
    EXPECT_TRUE(HasNumberFlag(mMassId));
    EXPECT_EQ(notices.mLines, QStringList({ "1 -> 2", "2 -> 1" }));

    // Another text value keeps it text, at that row.
    mManager->SetRunParameterValue(3, mMassId, QStringLiteral("light"));
    mManager->SetRunParameterValue(4, mMassId, QStringLiteral("dense"));
    // Run 3 is a number again, but run 4 still holds "dense". The kind therefore stays 2, and the
    // text value now has to be reported at run 4.
    mManager->SetRunParameterValue(3, mMassId, QStringLiteral("4"));
    EXPECT_EQ(mass->GetValueKind(), 2);
    EXPECT_EQ(mass->GetTextValueNumber(), 4);
}

TEST_F(ParameterMeasurement, DecimalsRiseWithAValueAndARecountLowersThem)
{
    mManager->SetRunParameterValue(1, mMassId, QStringLiteral("1.25"));
    ZDataParameterMeasurement* mass = Make(mMassId);
    // The value with the most decimals counts: 1.25 needs two and 1.5 one, so the format shows
    // two. Writing 1.125 next raises it to three.
    mManager->SetRunParameterValue(2, mMassId, QStringLiteral("1.5"));
    ASSERT_EQ(mass->GetNumberFormatter().GetFixedDecimals(), 2);
    mManager->SetRunParameterValue(2, mMassId, QStringLiteral("1.125"));
    EXPECT_EQ(mass->GetNumberFormatter().GetFixedDecimals(), 3);
    // A value with fewer decimals recounts: run 1 still has two.
    mManager->SetRunParameterValue(2, mMassId, QStringLiteral("1.5"));
    EXPECT_EQ(mass->GetNumberFormatter().GetFixedDecimals(), 2);
    // An explicit format ends the automatic decimals.
    ZNumberFormatter format = mass->GetNumberFormatter();
    format.SetFixedDecimals(5);
    mass->SetNumberFormatter(format);
    // With automatic decimals this write would recount and give 2, because of the 1.25 of run 1.
    // The 5 set by hand has to survive it.
    mManager->SetRunParameterValue(2, mMassId, QStringLiteral("1.5"));
    EXPECT_FALSE(mass->GetAutoDetectNumberFormat());
    EXPECT_EQ(mass->GetNumberFormatter().GetFixedDecimals(), 5);
}

// A value typed into the all-runs data set is written under the data set's write lock: the kind, the
// decimals and the number flag follow at once, and the listeners hear of them by the time the edit
// returns, but never while the thread still writes under a lock. A measurement gone by then says nothing.
TEST_F(ParameterMeasurement, AnEditThroughItsDataSetIsHeardOfOnceItsWriteHasEnded)
{
    mManager->SetRunParameterValue(1, mMassId, QStringLiteral("1.5"));
    ZDataParameterMeasurement* mass = Make(mMassId);
    // Two decimals are in force before the first edit, although 1.5 has just one. The notice
    // "decimals 2 -> 3" further down starts from this value.
    ASSERT_EQ(mass->GetNumberFormatter().GetFixedDecimals(), 2);
    KindNotices notices;
    mass->DataTypeChanged.AddHandler(ZTwoArgDelegate(&notices, &KindNotices::OnDataTypeChanged));
    mass->NumberFormatterChanged.AddHandler(ZTwoArgDelegate(&notices, &KindNotices::OnFormat));
    ZDataSet* allRuns = mass->GetAllRunsDataSet();
    ASSERT_NE(allRuns, nullptr);
    // The setters take the run number along with the row, so it is read from the row first and
    // passed back unchanged. Strings go in as variants and may become text values, other values as
    // doubles. EXPECT is used because ASSERT needs a function that returns void.
    const auto edit = [](ZDataSet& dataSet, uint32_t row, const QVariant& value) {
        ZDataValue run;
        EXPECT_EQ(dataSet.GetIndependentValue(row, run), uint32_t(ZData::NoError));
        return value.type() == QVariant::String
            ? dataSet.SetVariantAt(row, run, value)
            : dataSet.SetValueAt(row, run, ZDataValue::MakeSet(value.toDouble()));
    };

    // Run 2's mass with three decimals, then run 3's a text: the kind worked out, then a text.
    ASSERT_EQ(edit(*allRuns, 1, 2.125), uint32_t(ZData::NoError));
    // Rows count from 0 and runs from 1, so row 1 was run 2. The edit of 2.125 first settles the
    // kind as a number and then raises the decimals, and the notices keep that order.
    EXPECT_EQ(mass->GetNumberFormatter().GetFixedDecimals(), 3);
    EXPECT_EQ(notices.mLines, QStringList({ "0 -> 1", "decimals 2 -> 3" }));
    ASSERT_EQ(edit(*allRuns, 2, QStringLiteral("heavy")), uint32_t(ZData::NoError));
    EXPECT_EQ(mass->GetValueKind(), 2);
    EXPECT_FALSE(HasNumberFlag(mMassId));
    EXPECT_EQ(notices.mLines, QStringList({ "0 -> 1", "decimals 2 -> 3", "1 -> 2" }));
    EXPECT_FALSE(notices.mHeardUnderAWrite);

    // Written straight to the parameter while the thread writes under a lock of its own: heard once
    // that write ends, and not by a measurement deleted before.
    auto* gone = new ZDataParameterMeasurement(1, mMassId);
    // A listener of its own, so that a notice from the doomed measurement cannot be mistaken for
    // one from mass.
    KindNotices goneNotices;
    gone->DataTypeChanged.AddHandler(ZTwoArgDelegate(&goneNotices, &KindNotices::OnDataTypeChanged));
    notices.mLines.clear();
    {
        // This lock has nothing to do with the parameter's data. What holds the notices back is
        // that the thread is writing under some lock, whichever it is.
        ZRecursiveReadWriteLock other;
        const ZRecursiveReadWriteLock::WriteLocker writing(other);
        mManager->SetRunParameterValue(3, mMassId, QStringLiteral("4"));
        EXPECT_TRUE(notices.mLines.isEmpty()) << qPrintable(notices.mLines.join(", "));
        // Deleted after the value changed but before the write ends. A notice sent for it
        // afterwards would come from a destroyed object, so what is pending for it has to be
        // dropped.
        delete gone;
    }
    // The manager holds the value's notice back until the write ends; the kind follows it then.
    EXPECT_EQ(mass->GetValueKind(), 1);
    // Run 3 went from "heavy" to 4 and no other run holds a text, hence one single change back to
    // numbers.
    EXPECT_EQ(notices.mLines, QStringList({ "2 -> 1" }));
    EXPECT_FALSE(notices.mHeardUnderAWrite);
    EXPECT_TRUE(goneNotices.mLines.isEmpty()) << qPrintable(goneNotices.mLines.join(", "));
    // Outside any write, at once.
    mManager->SetRunParameterValue(3, mMassId, QStringLiteral("light"));
    EXPECT_EQ(notices.mLines, QStringList({ "2 -> 1", "1 -> 2" }));
}

TEST_F(ParameterMeasurement, RatesModeCommentAndNamesAlwaysReportText)
{
    for (const BuiltInParameter parameter : { SamplingRatesParameter, RecordingModeParameter,
             RunCommentParameter, RunNameParameter, TrialNameParameter }) {
        // The kind is 2 straight after construction, whereas the kind of a user parameter such as
        // Mass is worked out from its values.
        ZDataParameterMeasurement measurement(1, BuiltInParameterIds[parameter]);
        EXPECT_EQ(measurement.GetValueKind(), 2) << parameter;
        EXPECT_EQ(static_cast<ZData::IDataSource&>(measurement).GetDataValueType(), 2) << parameter;
    }
}

// A run's comment is shown as it was typed, numbers or not; read as numbers (by a graph), the comments
// that are numbers in the program's language count and the others are no value.
TEST_F(ParameterMeasurement, ACommentShowsAsTypedAndReadsAsANumberInTheProgramsLanguage)
{
    // The language is switched before the comments are written and the measurement is made, so
    // both work under the same number rules.
    UseProgramLanguage(QStringLiteral("dex"));
    const QUuid comment = BuiltInParameterIds[RunCommentParameter];
    const QStringList typed = { "40", "55,5", "50 cm", "55.5" };
    // Runs count from 1 and the list from 0, so run 1 takes the entry at 0.
    for (uint32_t run = 1; run <= 4; ++run)
        mManager->SetRunParameterValue(run, comment, typed[int(run) - 1]);
    ZDataParameterMeasurement* made = Make(comment);
    ASSERT_NE(made, nullptr);
    ZDataSet* runs = made->GetAllRunsDataSet();
    ASSERT_EQ(Count(runs), 4u);
    QVector<ZTextValue> texts;
    uint32_t count = 4;
    ASSERT_EQ(runs->GetDisplayValues(0, count, texts), uint32_t(ZData::NoError));
    QVector<ZDataValue> numbers;
    // Set again because the count is passed as a variable that the first read may have changed.
    count = 4;
    ASSERT_EQ(runs->GetValues(0, count, numbers), uint32_t(ZData::NoError));
    ASSERT_EQ(numbers.size(), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(typed[row].toStdString());
        // The text of a single row and the one from the block read above have to agree with what
        // was typed.
        ZTextValue shown;
        ASSERT_EQ(runs->GetDisplayValue(uint32_t(row), shown), uint32_t(ZData::NoError));
        EXPECT_EQ(shown.GetText(), typed[row]);
        EXPECT_EQ(texts[row].GetText(), typed[row]);
    }
    EXPECT_EQ(numbers[0].GetValue(), 40.0);
    EXPECT_EQ(numbers[1].GetValue(), 55.5);
    EXPECT_TRUE(numbers[2].IsUnset()) << "a text counts as no number";
    EXPECT_TRUE(numbers[3].IsUnset()) << "a point is no decimal sign in German";
    // Puts back the number texts that the fixture's constructor had set.
    UseEnglishNumberTexts();
}

TEST_F(ParameterMeasurement, AnUndoneTrialDeletionReturnsTheSameRecord)
{
    mManager->SetTrialParameterValue(1, mAngleId, 30);
    mManager->SetTrialParameterValue(2, mAngleId, 45);
    ZDataParameterMeasurement* angle = Make(mAngleId);
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->GetDataSourceType(), 1015);
    // A trial parameter has a row per run as well as a row per trial: 4 in the all-runs data set
    // and 2 in the all-trials one.
    EXPECT_EQ(Count(angle->GetAllRunsDataSet()), 4u);
    EXPECT_EQ(Count(angle->GetAllTrialsDataSet()), 2u);
    // The address is kept over the deletion and compared afterwards. Equality shows that the old
    // record was put back, so pointers that others hold stay valid after an undo.
    ZData::ITrialInfo* before = angle->GetTrialInfo(mManager->GetTrialRowId(2));
    ASSERT_NE(before, nullptr);
    KindNotices notices;
    angle->TrialDeleted.AddHandler(ZTwoArgDelegate(&notices, &KindNotices::OnTrial));
    angle->TrialUndeleted.AddHandler(ZTwoArgDelegate(&notices, &KindNotices::OnTrial));
    // Taken before the deletion, because UndeleteTrial and the lookups below work with the row id
    // and not with the trial number.
    const QUuid trialId = mManager->GetTrialRowId(2);
    mRepository->DeleteTrial(2, true);
    EXPECT_EQ(angle->GetTrialInfo(trialId), nullptr);
    mRepository->UndeleteTrial(trialId);
    EXPECT_EQ(angle->GetTrialInfo(trialId), before);
    // One handler serves both events, so the first entry is the deletion and the second the
    // return, with the same record in both.
    EXPECT_EQ(notices.mTrialRecords, QList<ZData::ITrialInfo*>({ before, before }));
    ZDataValue value;
    // Run 3 belongs to the restored trial 2, whose angle is 45.
    EXPECT_EQ(angle->GetRunValue(3, value), uint32_t(ZData::NoError)) << "a run reads its trial's value";
    EXPECT_EQ(value.GetValue(), 45.0);
    QList<ZData::ITrialInfo*> infos;
    angle->GetTrialInfos(infos);
    EXPECT_EQ(infos.size(), 2);
}

TEST_F(ParameterMeasurement, ABuiltInParameterTakesTheManagersNameAfterLoading)
{
    struct Case
    {
        const char* name;
        QUuid parameter;
        QString expected;
    };
    // An empty expected name means that the manager's name has to win over the saved one. The user
    // parameter keeps the name from the document.
    const QVector<Case> cases = {
        { "built-in", BuiltInParameterIds[RunNameParameter], QString() },
        { "user", mMassId, QStringLiteral("Saved name") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("DataSource"));
        document.appendChild(element);
        {
            ZDataParameterMeasurement saved(1, c.parameter);
            // The qualified call goes straight to the base class. A plain SetLongName on the
            // measurement would also rename the parameter in the manager, and the two names could
            // no longer be told apart.
            saved.ZDataSource::SetLongName(QStringLiteral("Saved name"));
            saved.SaveSourceSettings(element);
        }
        EXPECT_EQ(element.attribute(QStringLiteral("DataMeasSourceType")), "1014");
        EXPECT_EQ(element.attribute(QStringLiteral("AutoDetectNumberFormat")), "TRUE");
        // Removed so that the loader has to fall back on its default instead of reading the saved
        // TRUE.
        element.removeAttribute(QStringLiteral("AutoDetectNumberFormat"));
        ZDataParameterMeasurement loaded;
        loaded.LoadSourceSettings(element);
        QString managerName;
        mManager->GetParameterName(c.parameter, managerName);
        EXPECT_EQ(loaded.GetLongName(), c.expected.isEmpty() ? managerName : c.expected);
        EXPECT_TRUE(loaded.GetAutoDetectNumberFormat()) << "missing reads as on";
        EXPECT_NE(loaded.GetAllRunsDataSet(), nullptr);
    }
}

TEST_F(ParameterMeasurement, AggregateOperationsAnswerTheirCodes)
{
    ZDataParameterMeasurement* mass = Make(mMassId);
    ZDataToken token;
    ASSERT_EQ(mass->CreateAggregateDataSet(token, QUuid(), false), uint32_t(ZData::NoError));
    const QUuid aggregate = token.GetDataSetID();
    ASSERT_FALSE(aggregate.isNull());
    const QUuid unknown = QUuid::createUuid();
    const QUuid trialSet = mManager->GetTrialRowId(1);
    struct Case
    {
        const char* name;
        // The calls are stored here and run later, in table order. That order matters: the trial
        // data set has to be added before it can be found, and found before it is removed.
        std::function<uint32_t()> call;
        uint32_t expected;
    };
    // The codes tell the causes apart. An unknown aggregate answers 16, also when the id belongs
    // to a trial's data set. An empty list is fine for adding but answers 17 for removing, and
    // adding from a group without data sets answers 15.
    const QVector<Case> cases = {
        { "add members, empty list", [&] { return mass->AddMembers(aggregate, {}); }, 0 },
        { "remove members, empty list", [&] { return mass->RemoveMembers(aggregate, {}, false); }, 17 },
        { "add all of a group with none", [&] { return mass->AddAllMembers(aggregate, 77); }, 15 },
        { "add a trial data set", [&] { return mass->AddMember(aggregate, trialSet); }, 0 },
        { "contains it", [&] { return mass->ContainsMember(aggregate, trialSet); }, 0 },
        { "remove members that all go", [&] { return mass->RemoveMembers(aggregate, { trialSet }, true); },
            0 },
        { "no such aggregate: add", [&] { return mass->AddMember(unknown, trialSet); }, 16 },
        { "no such aggregate: a trial data set", [&] { return mass->ClearMembers(trialSet); }, 16 },
        { "no such aggregate: flag", [&] { return mass->SetAggregateFlag(unknown, true); }, 16 },
        { "no such aggregate: delete", [&] { return mass->DeleteAggregateDataSet(unknown); }, 16 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.name;
    // One aggregate was created, and neither the member changes nor the refused calls moved the
    // counter.
    EXPECT_EQ(mass->GetLastAggregateNumber(), 1);
    // The measurement has several base classes, so its address may differ from one face to
    // another. Both sides are therefore compared as pointers to the same interface.
    ZData::IDataMeasurement& face = *mass;
    EXPECT_EQ(face.GetAggregateDataSetOwner(), static_cast<ZData::IAggregateDataSetOwner*>(mass))
        << "reached through the data-measurement face";
}

TEST_F(ParameterMeasurement, AnAggregateNumberAtTheTopOfTheRangeStopsTheNextCreation)
{
    ZDataParameterMeasurement* mass = Make(mMassId);
    ZDataToken token;
    ASSERT_EQ(mass->CreateAggregateDataSet(token, QUuid(), false), uint32_t(ZData::NoError));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(element);
    mass->SaveSourceSettings(element);
    QDomElement aggregate = element.firstChildElement(QStringLiteral("DataSet"));
    ASSERT_FALSE(aggregate.isNull());
    // 2147483647 is the largest int32_t, so there is no next number to give out; adding 1 would
    // overflow. Writing it into the document spares the test from creating that many aggregates.
    aggregate.setAttribute(QStringLiteral("DataGroupNumber"), std::numeric_limits<int32_t>::max());

    ZDataParameterMeasurement loaded;
    loaded.LoadSourceSettings(element);
    EXPECT_EQ(loaded.GetLastAggregateNumber(), std::numeric_limits<int32_t>::max());
    EXPECT_NE(loaded.CreateAggregateDataSet(token, QUuid(), false), uint32_t(ZData::NoError));
    // The token still held the aggregate created on mass, so equality with an empty one shows that
    // the refused call cleared it.
    EXPECT_EQ(token, ZDataToken());
    EXPECT_EQ(loaded.GetLastAggregateNumber(), std::numeric_limits<int32_t>::max());
}

TEST_F(ParameterMeasurement, ListingsNameTheRecordsAndTrialsAndTheRecordsReadTheValues)
{
    mManager->SetRunParameterValue(1, mMassId, 1.5);
    mManager->SetRunParameterValue(3, mMassId, 2.5);
    mManager->SetTrialParameterValue(2, mAngleId, 45);
    ZDataParameterMeasurement* mass = Make(mMassId);
    ZDataParameterMeasurement* angle = Make(mAngleId);
    const QUuid run1 = mManager->GetRunRowId(1);
    const QUuid run3 = mManager->GetRunRowId(3);
    const QUuid trial1 = mManager->GetTrialRowId(1);
    const QUuid trial2 = mManager->GetTrialRowId(2);
    struct Case
    {
        const char* name;
        ZDataParameterMeasurement* measurement;
        int32_t flags;
        QList<QUuid> ids;
    };
    // With flag 1 the listing holds the runs or trials that have a value: runs 1 and 3 for mass,
    // trial 2 for angle. With 0x10000 both measurements list the two trials, whether they have a
    // value or not.
    const QVector<Case> cases = {
        { "run records", mass, 1, { run1, run3 } },
        { "trials with a data set", mass, 0x10000, { trial1, trial2 } },
        { "trial records", angle, 1, { trial2 } },
        { "every trial", angle, 0x10000, { trial1, trial2 } },
    };
    for (const Case& c : cases) {
        QList<QUuid> ids;
        c.measurement->GetDataSetIds(ids, c.flags);
        EXPECT_EQ(ids, c.ids) << c.name;
        // A trial parameter counts its trials as any measurement counts its data sets.
        if (c.measurement != angle || c.flags != 0x10000)
            EXPECT_EQ(c.measurement->CountDataSets(c.flags), int32_t(c.ids.size())) << c.name;
    }
    // The last record is the one of run 3, since run 4 has no value. Group 2049 answers with the
    // shared all-runs id, and group 2048 with the last trial of a trial parameter.
    EXPECT_EQ(mass->GetLastDataSetId(1), run3);
    EXPECT_EQ(mass->GetLastDataSetId(2049), ZDataMeasurement::DataParameterDataSetId());
    EXPECT_EQ(angle->GetLastDataSetId(2048), trial2);
    ZDataValue value;
    ASSERT_NE(mass->GetDataRead(run3), nullptr);
    // A record reads like a data set of one row, so the value of run 3 is at row 0.
    EXPECT_EQ(mass->GetDataRead(run3)->GetValue(0, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 2.5);
    ASSERT_NE(angle->GetLastDataRead(2048), nullptr);
    EXPECT_EQ(angle->GetLastDataRead(2048)->GetValue(0, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 45.0);
    EXPECT_EQ(mass->GetDataRead(QUuid::createUuid()), nullptr);
}

TEST_F(ParameterMeasurement, RunAndTrialIdsNameTheirRecordsAndReadersBesideTheOwnDataSets)
{
    mManager->SetRunParameterValue(1, mMassId, 1.5);
    mManager->SetRunParameterValue(3, mMassId, 2.5);
    mManager->SetTrialParameterValue(2, mAngleId, 45);
    ZDataParameterMeasurement* mass = Make(mMassId);
    ZDataParameterMeasurement* angle = Make(mAngleId);
    const QUuid run1 = mManager->GetRunRowId(1);
    const QUuid run2 = mManager->GetRunRowId(2);
    const QUuid trial1 = mManager->GetTrialRowId(1);
    const QUuid trial2 = mManager->GetTrialRowId(2);
    const QUuid allRuns = ZDataMeasurement::DataParameterDataSetId();
    const QUuid allTrials = ZDataMeasurement::AllTrialsParameterDataSetId();
    ZData::IDataInfo* none = nullptr;

    struct InfoCase
    {
        const char* name;
        ZData::IDataInfo* found;
        ZData::IDataInfo* expected;
    };
    // The expected object is reached through another accessor than the one tested. Both pointers
    // are converted to IDataInfo before they are compared, so a record and a data set can share
    // the table.
    const QVector<InfoCase> infos = {
        { "a run with a value: its record", mass->GetDataInfoById(run1), mass->GetRunInfo(1) },
        { "a run without one: nothing", mass->GetDataInfoById(run2), none },
        { "a trial: its data set", mass->GetDataInfoById(trial1), mass->GetDataSet(trial1) },
        { "the all-runs id: its data set", mass->GetDataInfoById(allRuns), mass->GetAllRunsDataSet() },
        { "a trial of a trial parameter", angle->GetDataInfoById(trial2), angle->GetTrialInfo(2) },
        { "a run of a trial parameter", angle->GetDataInfoById(run1), none },
        { "the all-trials id", angle->GetDataInfoById(allTrials), angle->GetAllTrialsDataSet() },
        { "run group and number", mass->GetDataInfoByGroup(1, 3), mass->GetRunInfo(3) },
        { "a run without a record", mass->GetDataInfoByGroup(1, 2), none },
        { "trial group and number", angle->GetDataInfoByGroup(2048, 2), angle->GetTrialInfo(2) },
        { "a trial without a value", angle->GetDataInfoByGroup(2048, 1), none },
    };
    for (const InfoCase& c : infos)
        EXPECT_EQ(c.found, c.expected) << c.name;
    // Rules out that rows of the table above passed because both sides were null.
    EXPECT_NE(mass->GetRunInfo(3), nullptr);
    EXPECT_NE(angle->GetTrialInfo(2), nullptr);

    struct AdapterCase
    {
        const char* name;
        ZDataParameterMeasurement* measurement;
        QUuid id;
        // 0: none; 1: a reader of the run's or trial's value; 2: a reader of an own data set.
        int kind;
        uint32_t code;
        double value;
    };
    // A run without a value still gets a reader, which answers NoDataConnection. An id foreign to
    // the measurement gets none, so its code and value go unread. Row 0 of trial 1's data set is
    // run 1 with 1.5. The all-trials data set leaves out trial 1, which has no value, so its row 0
    // gives the 45 of trial 2.
    const QVector<AdapterCase> adapters = {
        { "a run with a value", mass, mManager->GetRunRowId(3), 1, ZData::NoError, 2.5 },
        { "a run without one", mass, run2, 1, ZData::NoDataConnection, 0 },
        { "a trial's data set", mass, trial1, 2, ZData::NoError, 1.5 },
        { "an unknown id", mass, QUuid::createUuid(), 0, 0, 0 },
        { "a trial", angle, trial2, 1, ZData::NoError, 45 },
        { "a run of a trial parameter", angle, run1, 0, 0, 0 },
        { "the all-trials data set: the trials with a value", angle, allTrials, 2, ZData::NoError, 45 },
    };
    for (const AdapterCase& c : adapters) {
        SCOPED_TRACE(c.name);
        // The caller owns the adapter, so it is released at the end of this turn, well before the
        // fixture destroys the repository.
        std::unique_ptr<ZDataAdapter> adapter(c.measurement->CreateDataSetAdapter(c.id));
        ASSERT_EQ(adapter != nullptr, c.kind != 0);
        if (!adapter)
            continue;
        // The cast separates the two sorts of reader: one for a single run or trial derives from
        // ZDataParameterBaseAdapter, one for an own data set does not.
        EXPECT_EQ(dynamic_cast<ZDataParameterBaseAdapter*>(adapter.get()) != nullptr, c.kind == 1);
        ZDataValue value;
        EXPECT_EQ(adapter->GetValue(0, value), c.code);
        if (c.code == ZData::NoError)
            EXPECT_EQ(value.GetValue(), c.value);
    }
    std::unique_ptr<ZDataAdapter> run3(mass->CreateDataSetAdapter(mManager->GetRunRowId(3)));
    EXPECT_EQ(run3->GetDataInfo(), mass->GetRunInfo(3)) << "the reader names the run's record";
}

TEST_F(ParameterMeasurement, AnUndoneRunDeletionReturnsTheSameRecordAndNewRunsGetOne)
{
    mManager->SetRunParameterValue(2, mMassId, 1.5);
    ZDataParameterMeasurement* mass = Make(mMassId);
    // Kept for the address comparison after the undo, which has to bring back this record and not
    // a new one.
    ZDataParameterDataInfo* record = mass->GetRunInfos().Find(2);
    ASSERT_NE(record, nullptr);
    const QUuid run2 = mManager->GetRunRowId(2);
    mass->DeleteDataSet(run2, true);
    EXPECT_FALSE(mass->GetRunInfos().Contains(2));
    mass->DeleteDataSet(QUuid::createUuid(), true);
    // Deleting by a run's id takes away its record but not its row, and the unknown id changes
    // nothing, so the 4 runs still have 4 rows.
    EXPECT_EQ(mass->GetAllRunsDataSet()->GetCount(), 4u) << "its own data sets are not deleted this way";
    mass->UndeleteDataSet(run2);
    EXPECT_EQ(mass->GetRunInfos().Find(2), record);

    // A run recorded now gets its record, and its trial's data set its row.
    mRepository->CreateParameterRun(0, 5, QStringLiteral("Run 5"));
    // Run 5 has no value yet. A run recorded while the measurement exists gets its record at once,
    // unlike runs without a value that were there when the measurement was made.
    EXPECT_TRUE(mass->GetRunInfos().Contains(5));
    // Trial 2 has been current since the fixture was built, so run 5 joins runs 3 and 4 there and
    // makes 3 rows.
    EXPECT_EQ(mass->GetDataSet(mManager->GetTrialRowId(2))->GetCount(), 3u);
    EXPECT_EQ(mass->GetAllRunsDataSet()->GetCount(), 5u);
}

TEST_F(ParameterMeasurement, ARunRecordedWhileNoticesAreHeldBackIsTakenInWhenTheyFlow)
{
    ZDataParameterMeasurement* mass = Make(mMassId);
    KindNotices notices;
    mass->TrialRunAdded.AddHandler(ZTwoArgDelegate(&notices, &KindNotices::OnTrial));
    mass->DataSetAdded.AddHandler(ZTwoArgDelegate(&notices, &KindNotices::OnAdded));
    // A reference and not a copy, so it also shows the notices that arrive later.
    const QList<ZData::IDataInfo*>& added = notices.mAdded;
    ZDataSet* trial2 = mass->GetDataSet(mManager->GetTrialRowId(2));
    ASSERT_NE(trial2, nullptr);

    // Run 5 joins the current trial 2 while the measurement holds its notices back.
    mass->BeginDeferredEvents();
    const QUuid run5 = QUuid::createUuid();
    mRepository->AddRun(run5, 5, QStringLiteral("Run 5"));
    QUuid id = run5;
    // Tells the measurement about the new run directly, with group 1 and run number 5. The record
    // is made immediately, while the rows and the notices wait until the deferral ends.
    mass->CreateDataParameterDataSet(1, 5, id);
    EXPECT_TRUE(mass->GetRunInfos().Contains(5));
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(notices.mTrialRecords.isEmpty());
    EXPECT_EQ(Count(mass->GetAllRunsDataSet()), 4u) << "the rows follow with the notice";

    // Lets go of what was held back: the added record is announced, the trial is told, and the
    // rows grow from 4 to 5 for all runs and from 2 to 3 for trial 2.
    mass->EndDeferredEvents();
    EXPECT_EQ(added, QList<ZData::IDataInfo*>({ mass->GetRunInfo(5) }));
    EXPECT_EQ(notices.mTrialRecords.size(), 1) << "the trial hears that it gained a run";
    EXPECT_EQ(Count(mass->GetAllRunsDataSet()), 5u);
    EXPECT_EQ(Count(trial2), 3u);

    // Not held back: announced and taken in at once, without the trial's notice.
    mRepository->AddRun(QUuid::createUuid(), 6, QStringLiteral("Run 6"));
    id = mManager->GetRunRowId(6);
    mass->CreateDataParameterDataSet(1, 6, id);
    // One more than after the deferral, while the trial notices below stay at the one from before.
    EXPECT_EQ(added.size(), 2);
    EXPECT_EQ(notices.mTrialRecords.size(), 1);
    EXPECT_EQ(Count(mass->GetAllRunsDataSet()), 6u);
    EXPECT_EQ(Count(trial2), 4u);
}

TEST_F(ParameterMeasurement, OwnDataSetsAreEditedAndNamedAsTheyAreAndRecordsAreNot)
{
    mManager->SetRunParameterValue(1, mMassId, 1.5);
    ZDataParameterMeasurement* mass = Make(mMassId);
    ZDataParameterMeasurement* angle = Make(mAngleId);
    const QUuid allRuns = ZDataMeasurement::DataParameterDataSetId();
    const QUuid allTrials = ZDataMeasurement::AllTrialsParameterDataSetId();
    const QUuid trial1 = mManager->GetTrialRowId(1);
    const QUuid run1 = mManager->GetRunRowId(1);
    struct Case
    {
        const char* name;
        ZDataParameterMeasurement* measurement;
        QUuid id;
        int32_t natural;
        bool edited;
    };
    // The numbers are the kinds of independent variable: 7 for all runs, 8 for all trials, 2 for a
    // trial's data set and also for a run's record. The record has such a kind but no editor,
    // because it is not one of the measurement's own data sets.
    const QVector<Case> cases = {
        { "all runs", mass, allRuns, 7, true },
        { "a trial's data set", mass, trial1, 2, true },
        { "all trials", angle, allTrials, 8, true },
        { "a run record", mass, run1, 2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZData::IDataMeasurement& face = *c.measurement;
        // Starts as a valid id, so the null below shows that the call cleared it.
        QUuid source = QUuid::createUuid();
        EXPECT_EQ(face.GetDataSetNaturalIndependentVariable(c.id, source), c.natural);
        EXPECT_TRUE(source.isNull());
        // The editor has to be the data set itself and not a wrapper around it; for a record it
        // has to be null.
        ZData::IDataEdit* expected = c.edited ? c.measurement->GetDataSet(c.id) : nullptr;
        EXPECT_EQ(face.GetDataEdit(c.id), expected);
    }
    // Renaming the measurement renames the parameter, and the measurement is named by it.
    mass->SetLongName(QStringLiteral("Weight"));
    QString name;
    mManager->GetParameterName(mMassId, name);
    EXPECT_EQ(name, "Weight");
    EXPECT_EQ(static_cast<ZData::IDataSource*>(mass)->GetMeasurementName(), "Weight");
}

TEST_F(ParameterMeasurement, ListenersHearTheDeletionOnceWhileTheWholeMeasurementStands)
{
    mManager->SetTrialParameterValue(1, mAngleId, 30);
    mManager->SetTrialParameterValue(2, mAngleId, 45);
    struct Case
    {
        const char* name;
        QUuid parameter;
        int32_t dataGroup;
        int32_t type;
        int trialRecords;
    };
    // Group 1 goes with a run parameter and source type 1014, group 2048 with a trial parameter
    // and 1015. Both trials have an angle, hence 2 trial records for the second case.
    const QVector<Case> cases = {
        { "run parameter", mMassId, 1, 1014, 0 },
        { "trial parameter", mAngleId, 2048, 1015, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built with new and not through Make, so that the test itself decides when the destructor
        // runs.
        auto* measurement = new ZDataParameterMeasurement(c.dataGroup, c.parameter);
        DeletionNoticeListener dropping;
        DeletionNoticeListener staying;
        // The other listener keeps the default of this setting. Both are attached to the same
        // measurement and have to report the same, whichever way they are set.
        staying.mDropsSource = false;
        dropping.Watch(*measurement);
        staying.Watch(*measurement);
        // The checks come after the delete, so they read what the listeners noted during the
        // notice and do not touch the measurement.
        delete measurement;
        for (const DeletionNoticeListener* listener : { &dropping, &staying }) {
            // A destructor chain that announced the deletion at more than one level would give 2
            // here.
            EXPECT_EQ(listener->mNotices, 1);
            EXPECT_FALSE(listener->mKeptForUndo);
            EXPECT_EQ(listener->mSourceType, c.type);
            EXPECT_TRUE(listener->mSameTrialFace) << "the trial face is reached";
            EXPECT_EQ(listener->mTrialRecords, c.trialRecords);
            EXPECT_EQ(listener->mDataSetsLeft, 0) << "its data sets go first";
        }
    }
}
