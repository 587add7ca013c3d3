// What a calculation keeps of its data sets in its saved form, and around a change of its formula:
// edits waiting for their rows, stored data sets, the kinds read from a file.
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAggregateDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDeletionTransaction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZStorageCopy.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

#include <gtest/gtest.h>

#include <QDomDocument>

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/CalculationsFixture.h"

#include <initializer_list>
#include <vector>

namespace {
// These names have to match what SaveSourceSettings writes. If they drift apart, ChildIds finds
// nothing and a check that a list is empty passes without having looked at anything.
const QString AttributesElement = QStringLiteral("DataSetAttributes");
const QString TransactionsElement = QStringLiteral("DataSetTransactions");
const QString StoredElement = QStringLiteral("DataSet");
const QString IdKey = QStringLiteral("DataSetID");

// Adds two things to the calculations fixture: a way to put finished values into a calculation
// without a formula, and a way to save one calculation to XML without saving the whole repository.
// The tests compare what is in that XML with what a fresh calculation makes of it.
class ZDataRepositoryCalculationStoredDataTest : public ZDataRepositoryCalculationsTest
{
protected:
    // A data set of the calculation in that group holding the values, as a snapshot tool makes one.
    static QUuid AddDataSet(ZCalculationMeasurement& calculation, int32_t group, int32_t number,
        std::initializer_list<double> values)
    {
        // Passed in null and used afterwards to find the new data set, so CreateDataSet has to
        // fill it in.
        QUuid id;
        IDataStorage* times = nullptr;
        IDataStorage* storage = nullptr;
        calculation.CreateStorages(1, 1, times, storage, 0.0, false);
        calculation.CreateDataSet(
            id, group, number, QUuid(), QStringLiteral("Kept"), 1, false, times, storage, 0.0);
        // Times simply count up from 0, so { 1.0, 2.0 } becomes the rows (0, 1.0) and (1, 2.0).
        double time = 0.0;
        for (double value : values)
            calculation.GetDataSet(id)->AppendValue(ZDataValue::MakeSet(time++), ZDataValue::MakeSet(value));
        return id;
    }

    // The calculation's saved element, in a document of its own.
    QDomElement Save(ZCalculationMeasurement& calculation)
    {
        // The document is held by the fixture so that it outlives this call along with the element
        // returned. The reference is used only within this call, because the next Save may move
        // the vector's contents.
        QDomDocument& document = mDocuments.emplace_back();
        QDomElement element = document.createElement(QStringLiteral("DataSource"));
        document.appendChild(element);
        calculation.SaveSourceSettings(element);
        return element;
    }

    // The ids come in document order and as the text found in the attribute, so a caller compares
    // them with QUuid::toString().
    static QStringList ChildIds(const QDomElement& element, const QString& name)
    {
        QStringList ids;
        for (QDomElement child = element.firstChildElement(name); !child.isNull();
             child = child.nextSiblingElement(name))
            ids << child.attribute(IdKey);
        return ids;
    }

    // Ids are compared as QUuid values, not as text, so their spelling in the attribute does not
    // matter.
    static QDomElement AttributesOf(const QDomElement& element, const QUuid& id)
    {
        for (QDomElement child = element.firstChildElement(AttributesElement); !child.isNull();
             child = child.nextSiblingElement(AttributesElement)) {
            if (QUuid(child.attribute(IdKey)) == id)
                return child;
        }
        // A null element rather than a failure: firstChildElement on it gives null again, so
        // callers can chain and check once at the end.
        return QDomElement();
    }

    // Keeps each saved document alive until the test ends, since tests hold elements of several
    // saves side by side.
    std::vector<QDomDocument> mDocuments;
};
} // namespace

// Follows one exclusion through three saves: made on a computed run, carried by a calculation that
// cannot compute that run, then applied by one that can. Losing it at any step, or writing it
// twice, fails a check.
TEST_F(
    ZDataRepositoryCalculationStoredDataTest, LoadedEditsNotYetReappliedOutlastAFormulaChangeAndTheNextSave)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    const QUuid editedId = calculation->FindDataSet(1, 1)->GetID();
    QUuid transaction;
    // Excluding marks rows 1 and 2 but keeps their values, which is why all three values 2, 4, 6
    // are still expected at the end.
    ASSERT_EQ(calculation->GetDataSet(editedId)->ExcludeRange(transaction, 1, 2), ZData::NoError);

    // Reopened, bound to a formula that computes none of its runs, and saved again before the run is
    // computed: the edits are still in the file.
    ZCalculationMeasurement reopened;
    // Kept until the end as well, where its number of transaction records is the measure for the
    // last save.
    QDomElement first = Save(*calculation);
    reopened.LoadSourceSettings(first);
    // Loading gives the data set no rows to edit yet, so the exclusion is held back and counted as
    // waiting.
    ASSERT_EQ(reopened.GetWaitingTransactionCount(), 1);
    // A fresh id names no registered input, so this formula can compute nothing. The edited data
    // set has to survive the change all the same, or its edits would have nothing to belong to.
    DoublingExpression elsewhere(QUuid::createUuid());
    reopened.SetExpression(&elsewhere, true, false);
    ASSERT_NE(reopened.GetDataSet(editedId), nullptr);
    EXPECT_EQ(reopened.GetWaitingTransactionCount(), 1) << "the edits wait through the formula change";
    EXPECT_EQ(reopened.GetCalcDataType(editedId), ZCalculationMeasurement::CalcComputedWithEdits);
    const QDomElement second = Save(reopened);
    // Saving while the edits still wait must write them out again, although they were never
    // applied in this calculation.
    EXPECT_FALSE(AttributesOf(second, editedId).firstChildElement(TransactionsElement).isNull());

    ZCalculationMeasurement again;
    // Copying a QDomElement copies a handle to the same node, not the tree. It gives the load a
    // handle that is not const.
    QDomElement secondCopy = second;
    again.LoadSourceSettings(secondCopy);
    EXPECT_EQ(again.GetWaitingTransactionCount(), 1);
    // With the real input named, the run is computed again under its old id, and that is the
    // moment the waiting exclusion is applied.
    again.SetExpression(&expression, true, false);
    ASSERT_NE(again.GetDataSet(editedId), nullptr);
    EXPECT_EQ(ValuesOf(again.GetDataSet(editedId)), QVector<double>({ 2.0, 4.0, 6.0 }));
    EXPECT_TRUE(again.GetDataSet(editedId)->HasExclusionsIn(1, 2));
    // Row 0 was never excluded, so this shows the range came back exactly and did not grow to the
    // whole run.
    EXPECT_FALSE(again.GetDataSet(editedId)->HasExclusionsIn(0, 0));
    EXPECT_EQ(again.GetWaitingTransactionCount(), 0);
    // Applied, they are the data set's own: saved once, not twice.
    const QDomElement third = Save(again);
    // An applied edit that also stayed in the waiting list would be written from both places, and
    // this count would exceed that of the first save.
    const QDomElement records = AttributesOf(third, editedId).firstChildElement(TransactionsElement);
    EXPECT_EQ(records.childNodes().count(),
        AttributesOf(first, editedId).firstChildElement(TransactionsElement).childNodes().count());
}

// Unlike an exclusion, a deletion changes the values read: the run is computed as 2, 4, 6 and must
// shrink to 2 again after reopening.
TEST_F(
    ZDataRepositoryCalculationStoredDataTest, TheLastRowsOfARunDeletedStayDeletedWhenItIsReopenedAndComputed)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ZDataSet* run = calculation->FindDataSet(1, 1);
    ASSERT_NE(run, nullptr);
    const QUuid runId = run->GetID();
    QUuid transaction;
    // Rows 1 and 2 are the last two of three, so only the value of row 0 is left.
    ASSERT_EQ(run->DeleteData(transaction, 1, 2, true), ZData::NoError);
    ASSERT_EQ(ValuesOf(run), QVector<double>({ 2.0 }));

    // Saved before the transactions are taken out of the run below, so that the deletion record is
    // in the element.
    QDomElement saved = Save(*calculation);
    // The rows kept to give back travel in their value files, which the saved experiment keeps; this
    // calculation lets go of them as a closed experiment would.
    {
        // The holder takes over the run's records and is destroyed at the end of this block, so
        // the files must be disowned before the block ends.
        ZDataTransactionHolder holder;
        run->TakeTransactions(holder);
        ASSERT_EQ(holder.GetRecords().size(), 1u);
        const ZDeletionTransaction* kept = holder.GetRecords().front()->GetDeletion();
        ASSERT_NE(kept, nullptr);
        for (const ZStorageCopy* copy : { kept->GetIndependentCopy(), kept->GetDependentCopy() }) {
            // A missing copy, or a storage of another type, gives null here and is skipped.
            if (auto* cache = copy ? dynamic_cast<ZStorageCacheBase*>(copy->GetStorage()) : nullptr)
                cache->SetOwnsFile(false);
        }
    }

    ZCalculationMeasurement reopened;
    reopened.LoadSourceSettings(saved);
    ASSERT_EQ(reopened.GetWaitingTransactionCount(), 1);
    reopened.SetExpression(&expression, true, false);
    // Computing yields three values first; a single one shows that the waiting deletion was
    // applied to them.
    EXPECT_EQ(ValuesOf(reopened.GetDataSet(runId)), QVector<double>({ 2.0 }));
    EXPECT_EQ(reopened.GetWaitingTransactionCount(), 0);
}

// Group and number do not identify a stored data set, only its id does. Two of the three made here
// share group 9, number 1, and a save that walked the measurement by group and number would lose
// one of them.
TEST_F(
    ZDataRepositoryCalculationStoredDataTest, StoredDataSetsSharingAGroupAndNumberAreEachSavedWithTheirValues)
{
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Snapshots"));
    const QUuid first = AddDataSet(*calculation, 9, 1, { 1.0, 2.0 });
    const QUuid second = AddDataSet(*calculation, 9, 1, { 3.0 });
    const QUuid fft = AddDataSet(*calculation, 8, 1, { 4.0 });
    const QUuid euid = calculation->GetEUID();
    // The section is written before the repository is reset, while the calculation and its data
    // sets still exist.
    QDomDocument section = SaveRepositorySection(*mRepository);
    // Listed by group and number, the measurement would show one of the pair.
    for (const QUuid& id : { first, second, fft })
        KeepValueFiles(*calculation->GetDataSet(id));
    // From here on the calculation is reached by its EUID and the data sets by their ids, since
    // loading builds the objects anew.
    mRepository->Reset();
    QDomElement root = section.documentElement();
    mRepository->Load(root);
    auto* reopened = dynamic_cast<ZCalculationMeasurement*>(mRepository->GetDataSource(euid));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(ValuesOf(reopened->GetDataSet(first)), QVector<double>({ 1.0, 2.0 }));
    EXPECT_EQ(ValuesOf(reopened->GetDataSet(second)), QVector<double>({ 3.0 }));
    EXPECT_EQ(ValuesOf(reopened->GetDataSet(fft)), QVector<double>({ 4.0 }));
    for (const QUuid& id : { first, second, fft })
        EXPECT_EQ(reopened->GetCalcDataType(id), ZCalculationMeasurement::CalcStored);

    // Its formula cleared, neither of the pair is left behind.
    reopened->SetExpression(nullptr, true, false);
    for (const QUuid& id : { first, second, fft })
        EXPECT_EQ(reopened->GetDataSet(id), nullptr);
}

// No formula is set, so the group is the one thing that differs between the cases: 8, 9 and 11
// give stored data sets, 1 and 10 computed ones.
TEST_F(ZDataRepositoryCalculationStoredDataTest,
    TheGroupOfADataSetMadeThroughTheCalculationDecidesWhetherItsValuesAreStored)
{
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Kinds"));
    const struct
    {
        int32_t group;
        int32_t kind;
    } cases[] = {
        { 8, ZCalculationMeasurement::CalcStored },
        { 9, ZCalculationMeasurement::CalcStored },
        { 11, ZCalculationMeasurement::CalcStored },
        { 1, ZCalculationMeasurement::CalcComputed },
        { 10, ZCalculationMeasurement::CalcComputed },
    };
    // The data sets gather in one calculation, but each case has a group of its own, so reusing
    // number 1 causes no clash.
    for (const auto& one : cases)
        EXPECT_EQ(calculation->GetCalcDataType(AddDataSet(*calculation, one.group, 1, { 1.0 })), one.kind)
            << one.group;
}

TEST_F(ZDataRepositoryCalculationStoredDataTest, ADataSetThatIsNotSavableIsLeftOutOfTheSave)
{
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Aggregate"));
    const QUuid stored = AddDataSet(*calculation, 9, 1, { 1.0 });
    ZAggregateDataSet* hidden = calculation->CreateAggregateDataSet(QUuid(), 1, true);
    ASSERT_NE(hidden, nullptr);
    // A precondition of the test: were the aggregate savable, its absence from the save would be
    // the wrong thing to expect.
    ASSERT_FALSE(hidden->IsSavable());
    const QUuid hiddenId = hidden->GetID();
    calculation->AddDataSet(hidden);
    // Shows that the aggregate really belongs to the calculation, so it is missing from the save
    // because it was skipped and not because it was never added.
    ASSERT_EQ(calculation->GetDataSet(hiddenId), hidden);
    const QDomElement saved = Save(*calculation);
    EXPECT_EQ(ChildIds(saved, StoredElement), QStringList { stored.toString() });
    // The stored data set is written as a DataSet element and needs no attributes element; the
    // hidden one must not turn up under either name.
    EXPECT_TRUE(ChildIds(saved, AttributesElement).isEmpty());
}

// A damaged or incomplete file still loads: the data set is there in each case, and just the
// number that cannot be read falls back.
TEST_F(ZDataRepositoryCalculationStoredDataTest, NumbersOfTheSavedFormThatDoNotParseReadAsZero)
{
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Numbers"));
    const QUuid stored = AddDataSet(*calculation, 9, 1, { 1.0 });
    const QDomElement saved = Save(*calculation);
    // Null: the attribute is missing.
    const struct
    {
        const char* group;
        const char* indVarType;
        const char* kind;
        // In the last case 99999999999 exceeds the int32_t maximum of 2147483647 and reads as 0
        // instead of being cut to some other number. A missing kind reads as
        // CalcComputedWithEdits, while an unreadable one such as "two" reads as CalcComputed, the
        // zero value.
        int32_t wantGroup;
        int32_t wantIndVarType;
        int32_t wantKind;
    } cases[] = {
        { "5", "2", "2", 5, 2, ZCalculationMeasurement::CalcStored },
        { nullptr, nullptr, nullptr, 0, 0, ZCalculationMeasurement::CalcComputedWithEdits },
        { "x", "1.5", "two", 0, 0, ZCalculationMeasurement::CalcComputed },
        { "", "-", "", 0, 0, ZCalculationMeasurement::CalcComputed },
        { "99999999999", "7", "3", 0, 7, ZCalculationMeasurement::CalcNotSaved },
    };
    // The element is taken by value, which is enough to change the tree because a copy refers to
    // the same node.
    const auto set = [](QDomElement element, const QString& name, const char* value) {
        if (value)
            element.setAttribute(name, QString::fromLatin1(value));
        else
            element.removeAttribute(name);
    };
    for (const auto& one : cases) {
        // cloneNode copies the subtree by default, so what one case changes or removes does not
        // reach the next.
        QDomElement element = saved.cloneNode().toElement();
        set(element, QStringLiteral("DataGroup"), one.group);
        set(element, QStringLiteral("MeasurementIndVarType"), one.indVarType);
        set(element.firstChildElement(StoredElement), QStringLiteral("CalcDataType"), one.kind);
        ZCalculationMeasurement reopened;
        reopened.LoadSourceSettings(element);
        const QString label
            = QStringLiteral("%1 %2 %3")
                  .arg(QLatin1String(one.group), QLatin1String(one.indVarType), QLatin1String(one.kind));
        EXPECT_EQ(reopened.GetDataGroup(), one.wantGroup) << label.toStdString();
        EXPECT_EQ(reopened.GetMeasurementIndVarType(), one.wantIndVarType) << label.toStdString();
        EXPECT_NE(reopened.GetDataSet(stored), nullptr) << label.toStdString();
        EXPECT_EQ(reopened.GetCalcDataType(stored), one.wantKind) << label.toStdString();
    }
}

// The snapshots form a stack. A call pushes one record, even an empty one, and a restore takes off
// the newest and tells whether it brought anything back.
TEST_F(ZDataRepositoryCalculationStoredDataTest, SnapshotsAroundFormulaChangesNestAndComeBackLastFirst)
{
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Stack"));
    EXPECT_FALSE(calculation->RestoreStoredDataSets()) << "an empty stack";
    const QUuid outer = AddDataSet(*calculation, 9, 1, { 1.0 });
    // With true, the data sets put aside are also listed as deleted, so they can be undeleted on
    // their own.
    EXPECT_TRUE(calculation->SnapshotStoredDataSets(true));
    EXPECT_EQ(calculation->GetDataSet(outer), nullptr);
    ASSERT_NE(calculation->GetDeletedDataSet(outer), nullptr) << "kept for undelete";
    const QUuid inner = AddDataSet(*calculation, 11, 1, { 2.0 });
    EXPECT_TRUE(calculation->SnapshotStoredDataSets(true));
    // Nothing stored is left to put aside: an empty record, which restores as nothing.
    EXPECT_FALSE(calculation->SnapshotStoredDataSets(true));
    // The stack now holds outer, inner and an empty record. This call uses up the empty one, which
    // is why the next restore returns inner.
    EXPECT_FALSE(calculation->RestoreStoredDataSets());

    EXPECT_TRUE(calculation->RestoreStoredDataSets());
    EXPECT_EQ(ValuesOf(calculation->GetDataSet(inner)), QVector<double>({ 2.0 }));
    // One restore undoes one snapshot: the outer record stays on the stack until the next call.
    EXPECT_EQ(calculation->GetDataSet(outer), nullptr);
    EXPECT_TRUE(calculation->RestoreStoredDataSets());
    EXPECT_EQ(ValuesOf(calculation->GetDataSet(outer)), QVector<double>({ 1.0 }));
    EXPECT_EQ(calculation->GetCalcDataType(outer), ZCalculationMeasurement::CalcStored);
    EXPECT_FALSE(calculation->RestoreStoredDataSets());

    // Without keep the stored data sets go for good and nothing is listed to come back.
    const int kept = calculation->CountDeletedDataSets();
    // Both restored data sets are present at this point, and both must go, though true is still
    // returned because there was something to remove.
    EXPECT_TRUE(calculation->SnapshotStoredDataSets(false));
    EXPECT_EQ(calculation->GetDataSet(outer), nullptr);
    EXPECT_EQ(calculation->CountDeletedDataSets(), kept);
    // A snapshot taken without keeping leaves no record to restore from.
    EXPECT_FALSE(calculation->RestoreStoredDataSets());
    EXPECT_EQ(calculation->GetDataSet(inner), nullptr);
}
