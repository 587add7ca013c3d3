/*
 * Checks how calculated measurements turn the runs of their inputs into data sets of their own,
 * and what becomes of those data sets when the formula, the input or the repository changes. The
 * tests mostly follow one path: an input with runs 1 and 2 is registered, an expression is bound
 * with SetExpression, and the computed rows can be read as soon as that call returns. The
 * calculation works with the bound expression object itself, so a test can alter its fields and
 * see the effect at the next computation. Data sets fall into kinds (computed, computed with
 * edits, stored, not saved), and the kind decides what a formula change, a save and a load keep.
 * Ids are noted before a deletion, a reset or a rebinding, because returning under the same id is
 * part of what is checked.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/calculator/CountingCalculation.h"
#include "tests/support/data/WeightedSumExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/KeptSourceEntries.h"

#include "framework/core/events/ZOneArgDelegate.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/CalculationsFixture.h"
#include <memory>

TEST_F(ZDataRepositoryCalculationsTest, MakesTheCalculatedKindsAndNoOther)
{
    for (int32_t type : { 1007, 1016, 1017 }) {
        // The measurement is not added to the repository here, so the unique_ptr owns it and frees
        // it at the end of each pass.
        std::unique_ptr<ZData::IDataMeasurement> made(
            mRepository->NewCalculationOfType(QStringLiteral("c"), type, QUuid()));
        // The cast gives null both for a type the repository refuses and for an object of another
        // class, so the one assertion below covers both.
        auto* calculation = dynamic_cast<ZCalculationMeasurement*>(made.get());
        ASSERT_NE(calculation, nullptr) << type;
        EXPECT_EQ(calculation->GetDataSourceType(), type);
        EXPECT_TRUE(calculation->IsCalculated());
        // For 1007 both sides are false, for 1016 and 1017 both are true: the parameter class must
        // appear for exactly those two types.
        EXPECT_EQ(dynamic_cast<ZDataParameterCalculationMeasurement*>(calculation) != nullptr, type != 1007);
    }
    const QUuid given = QUuid::createUuid();
    std::unique_ptr<ZData::IDataMeasurement> withId(
        mRepository->NewCalculationWithId(QStringLiteral("d"), given));
    EXPECT_EQ(dynamic_cast<ZDataSource*>(withId.get())->GetEUID(), given);
    // A type that is not a calculated kind yields null, so there is no object to free.
    EXPECT_EQ(mRepository->NewCalculationOfType(QStringLiteral("e"), 1005, QUuid()), nullptr);
}

TEST_F(ZDataRepositoryCalculationsTest, ComputesEachRunOfItsInputRowByRow)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    ASSERT_NE(calculation, nullptr);
    DoublingExpression expression(input->GetEUID());
    ExpressionSetCounter expressionSet;
    // The handler is added before the formula is bound, so the count of 1 below belongs to that
    // single SetExpression call.
    calculation->ExpressionSet.AddHandler(ZOneArgDelegate(&expressionSet, &ExpressionSetCounter::OnSet));

    calculation->SetExpression(&expression, true, false);
    EXPECT_EQ(expressionSet.mCount, 1);
    // Run 1 of the input holds 1, 2, 3, and doubling gives 2, 4, 6.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
    // A row the formula gives no value for stays open, unset, so every other row keeps its index.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 20.0, 0.0, 60.0 }));
    // ValuesOf shows the open row as 0.0, which looks like a computed zero. Reading row 1 through
    // GetValue tells the two apart.
    ZDataValue open;
    calculation->FindDataSet(1, 2)->GetValue(1, open);
    EXPECT_TRUE(open.IsUnset());
    EXPECT_EQ(calculation->FindDataSet(1, 1)->GetName(), input->FindDataSet(1, 1)->GetName());

    // Status 2: each row's value replaces the one value the run keeps.
    expression.rowStatus = 2;
    // Changing a field of the expression notifies nobody, so the source change is raised by hand
    // to make the calculation run again with the new status.
    calculation->RaiseCalculationSourceChanged();
    // The rows give 2, 4 and 6 in turn and each overwrites the last, leaving 6. In run 2 the open
    // middle row contributes nothing, so 60 from the last row remains.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 6.0 }));
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 60.0 }));

    // A run the input no longer has goes; an update batch computes once, at its end.
    expression.rowStatus = 0;
    input->DeleteDataSet(input->FindDataSet(1, 2)->GetID(), false);
    // Update batches nest, and EndUpdate returns the depth still open: 1 after the first call, 0
    // after the second. Work waits for the outermost end.
    calculation->BeginUpdate();
    calculation->BeginUpdate();
    // Reset inside the batch, so evaluations caused by the earlier steps are not counted.
    expression.rowEvaluations = 0;
    calculation->Recalculate(false);
    calculation->Recalculate(false);
    EXPECT_EQ(calculation->EndUpdate(), 1);
    EXPECT_EQ(expression.rowEvaluations, 0);
    EXPECT_EQ(calculation->EndUpdate(), 0);
    // One pass over the three rows of run 1. Had each of the two Recalculate calls computed for
    // itself, the count would be 6.
    EXPECT_EQ(expression.rowEvaluations, 3);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
    EXPECT_EQ(calculation->FindDataSet(1, 2), nullptr);

    // Keeping the data keeps the rows; without a formula there is nothing to compute.
    calculation->SetExpression(nullptr, false, true);
    // The one data set is run 1, since run 2 went with the input's run.
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    calculation->SetExpression(nullptr, true, false);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);

    // Collecting runs of the experiment makes no data set of its own.
    EXPECT_EQ(calculation->StartCollection(QUuid::createUuid(), 1, 3, 1, 0.0, false, 0.0, false), 0);
    calculation->StopCollection(1.0);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    EXPECT_TRUE(calculation->StopCalculations());
}

TEST_F(ZDataRepositoryCalculationsTest, CollectsTheTokensOfItsInputs)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* first = NewCalculation(QStringLiteral("First"));
    ZCalculationMeasurement* second = NewCalculation(QStringLiteral("Second"));
    DoublingExpression overInput(input->GetEUID());
    DoublingExpression overFirst(first->GetEUID());
    // The order matters for the values checked below: first gets its rows before second is bound
    // to them.
    first->SetExpression(&overInput, true, false);
    second->SetExpression(&overFirst, true, false);
    // A calculation over a calculation computes from its rows.
    EXPECT_EQ(ValuesOf(second->FindDataSet(1, 1)), QVector<double>({ 4.0, 8.0, 12.0 }));

    QList<ZDataToken> tokens;
    // Without recursion the token is that of the direct input, even though that input is itself a
    // calculation.
    second->CollectInputTokens(false, false, tokens);
    EXPECT_EQ(tokens, QList<ZDataToken>({ first->GetDataToken() }));
    // Cleared between calls so that each check sees the tokens of its own call.
    tokens.clear();
    // Recursively a calculation stands for what it reads.
    second->CollectInputTokens(true, false, tokens);
    EXPECT_EQ(tokens, QList<ZDataToken>({ input->GetDataToken() }));
    tokens.clear();
    // The last flag makes no difference for this chain: the result is the same token as before.
    second->CollectInputTokens(true, true, tokens);
    EXPECT_EQ(tokens, QList<ZDataToken>({ input->GetDataToken() }));

    // Pinned inputs give their data set's token; a data set gone gives none.
    ZCalculationMeasurement* pinned = NewCalculation(QStringLiteral("Pinned"));
    ZDataSet* run = input->FindDataSet(1, 2);
    // The first pin names an existing run of the input. The second names a random id that belongs
    // to no data set of first, so one token is expected in all and not two.
    PinnedSumExpression pinning(input->GetEUID(), run->GetID(), first->GetEUID(), QUuid::createUuid());
    pinned->SetExpression(&pinning, true, false);
    tokens.clear();
    pinned->CollectInputTokens(false, false, tokens);
    EXPECT_EQ(tokens, QList<ZDataToken>({ run->GetToken() }));
}

TEST_F(ZDataRepositoryCalculationsTest, CalculationsSaveAndReopenWithTheirIdsTypesAndNames)
{
    // What has to survive a save and load, held as plain values because Reset comes between making
    // the calculations and checking them.
    struct Made
    {
        QUuid euid;
        int32_t type;
        QString name;
    };
    QVector<Made> made;
    for (int32_t type : { 1007, 1016, 1017 }) {
        const QString name = QStringLiteral("Calc %1").arg(type);
        ZCalculationMeasurement* calculation = NewCalculation(name, type);
        ASSERT_NE(calculation, nullptr);
        made.append({ calculation->GetEUID(), type, name });
    }
    // Saving has to come before Reset, since the document is what Load rebuilds the repository
    // from.
    QDomDocument saved = SaveRepositorySection(*mRepository);
    mRepository->Reset();
    QDomElement section = saved.documentElement();
    mRepository->Load(section);
    for (const Made& one : qAsConst(made)) {
        auto* loaded = dynamic_cast<ZCalculationMeasurement*>(mRepository->GetDataSource(one.euid));
        ASSERT_NE(loaded, nullptr) << one.type;
        EXPECT_EQ(loaded->GetDataSourceType(), one.type);
        EXPECT_EQ(loaded->GetLongName(), one.name);
    }
    EXPECT_EQ(mRepository->GetKeptEntries().CountEntries(), 0);
}

TEST_F(ZDataRepositoryCalculationsTest, ComputedRunsSaveAsAttributesAndTheirEditsReturnOnceRecomputed)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ZDataSet* edited = calculation->FindDataSet(1, 1);
    ASSERT_NE(edited, nullptr);
    // The ids serve as keys into a second calculation object later on, where the pointers of this
    // one are of no use.
    const QUuid editedId = edited->GetID();
    QUuid transaction;
    // Excluding rows 1 and 2 is an edit, and it alone moves the run from CalcComputed to
    // CalcComputedWithEdits. Run 2 below is left untouched for comparison.
    ASSERT_EQ(edited->ExcludeRange(transaction, 1, 2), ZData::NoError);
    EXPECT_EQ(calculation->GetCalcDataType(editedId), ZCalculationMeasurement::CalcComputedWithEdits);
    const QUuid plainId = calculation->FindDataSet(1, 2)->GetID();
    EXPECT_EQ(calculation->GetCalcDataType(plainId), ZCalculationMeasurement::CalcComputed);
    // A snapshot keeps its values; a data set the user made through the measurement is not saved.
    QUuid snapshotId;
    // CreateStorages fills these two pointers and CreateDataSet then takes them, so the calls must
    // stay in this order.
    IDataStorage* times = nullptr;
    IDataStorage* values = nullptr;
    calculation->CreateStorages(1, 1, times, values, 0.0, false);
    calculation->CreateDataSet(
        snapshotId, 9, 1, QUuid(), QStringLiteral("Snap"), 1, false, times, values, 0.0);
    // The id starts out null and is filled in by CreateDataSet, so a null id here means that no
    // data set was made.
    ASSERT_FALSE(snapshotId.isNull());
    calculation->GetDataSet(snapshotId)->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(42.0));
    EXPECT_EQ(calculation->GetCalcDataType(snapshotId), ZCalculationMeasurement::CalcStored);
    QUuid userId;
    calculation->CreateNumberedDataSet(userId, QStringLiteral("Mine %1"), 1, 1);
    EXPECT_EQ(calculation->GetCalcDataType(userId), ZCalculationMeasurement::CalcNotSaved);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(element);
    calculation->SaveSourceSettings(element);
    // Describes each direct child of the given name as one string: its id, then " edited" if it
    // carries transactions, then its CalcDataType if it has one. An edited run reads as its id
    // plus " edited", the snapshot as its id plus "2".
    const auto children = [&](const QString& name) {
        QStringList ids;
        for (QDomElement child = element.firstChildElement(name); !child.isNull();
             child = child.nextSiblingElement(name))
            ids << child.attribute(QStringLiteral("DataSetID"))
                    + (child.firstChildElement(QStringLiteral("DataSetTransactions")).isNull() ? ""
                                                                                               : " edited")
                    + child.attribute(QStringLiteral("CalcDataType"));
        return ids;
    };
    // Two entries for the two computed runs, of which the edited one carries transactions.
    EXPECT_EQ(children(QStringLiteral("DataSetAttributes")).size(), 2);
    EXPECT_TRUE(children(QStringLiteral("DataSetAttributes")).contains(editedId.toString() + " edited"));
    // Comparing the whole list also shows that the user's data set was not written, as it would be
    // a second entry.
    EXPECT_EQ(children(QStringLiteral("DataSet")), QStringList { snapshotId.toString() + "2" });

    // Bad entries of another writer: attributes without or with a repeated id, a stored data set
    // without its kind.
    QDomElement noId = document.createElement(QStringLiteral("DataSetAttributes"));
    element.appendChild(noId);
    // cloneNode copies deeply by default, so this entry repeats the id of the first one together
    // with its children.
    QDomElement repeated
        = element.firstChildElement(QStringLiteral("DataSetAttributes")).cloneNode().toElement();
    element.appendChild(repeated);
    QDomElement untyped = element.firstChildElement(QStringLiteral("DataSet")).cloneNode().toElement();
    const QUuid untypedId = QUuid::createUuid();
    // The copy gets an id of its own, so it is loaded as a further data set and not taken for a
    // repeat of the snapshot. What remains unusual about it is the absent kind.
    untyped.setAttribute(QStringLiteral("DataSetID"), untypedId.toString());
    untyped.removeAttribute(QStringLiteral("CalcDataType"));
    element.appendChild(untyped);

    ZCalculationMeasurement loaded;
    {
        // The inner scope limits the capture to messages logged while loading.
        LogCapture log;
        loaded.LoadSourceSettings(element);
        // One message for the entry without an id and one for the repeated entry.
        EXPECT_EQ(log.Count(QStringLiteral("missing or repeated id")), 2);
    }
    // Run 1, run 2, the snapshot and the untyped copy. The two bad attribute entries add no data
    // set.
    EXPECT_EQ(loaded.CountDataSets(ZData::IDataMeasurement::SelectAll), 4);
    ASSERT_NE(loaded.GetDataSet(editedId), nullptr);
    EXPECT_EQ(loaded.GetDataSet(editedId)->GetCount(), 0u) << "computed values are not saved";
    EXPECT_EQ(loaded.GetCalcDataType(snapshotId), ZCalculationMeasurement::CalcStored);
    // A stored data set that does not state its kind is taken as computed with edits.
    EXPECT_EQ(loaded.GetCalcDataType(untypedId), ZCalculationMeasurement::CalcComputedWithEdits);
    EXPECT_EQ(loaded.GetDataSet(userId), nullptr);
    // The exclusion on run 1 has no rows to apply to yet, so its transaction waits until the run
    // is computed.
    EXPECT_EQ(loaded.GetWaitingTransactionCount(), 1);

    // Binding the formula fills the loaded runs under their saved ids. Once run 1 has its three
    // rows, the waiting exclusion of rows 1 and 2 is applied and the waiting count falls to 0.
    loaded.SetExpression(&expression, true, false);
    EXPECT_EQ(ValuesOf(loaded.GetDataSet(editedId)), QVector<double>({ 2.0, 4.0, 6.0 }));
    EXPECT_EQ(loaded.GetWaitingTransactionCount(), 0);
    EXPECT_TRUE(loaded.GetDataSet(editedId)->HasExclusionsIn(1, 2));
    EXPECT_FALSE(loaded.GetDataSet(plainId)->HasExclusions());
    EXPECT_EQ(loaded.GetCalcDataType(editedId), ZCalculationMeasurement::CalcComputedWithEdits);
}

TEST_F(ZDataRepositoryCalculationsTest, ASnapshotOfACalculationReopensWithItsValues)
{
    // No formula is bound in this test, so the values read back at the end cannot come from a
    // computation.
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    const QUuid euid = calculation->GetEUID();
    QUuid snapshotId;
    IDataStorage* times = nullptr;
    IDataStorage* values = nullptr;
    calculation->CreateStorages(1, 1, times, values, 0.0, false);
    calculation->CreateDataSet(
        snapshotId, 9, 1, QUuid(), QStringLiteral("Snap"), 1, false, times, values, 0.0);
    ASSERT_FALSE(snapshotId.isNull());
    calculation->GetDataSet(snapshotId)->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(42.0));
    calculation->GetDataSet(snapshotId)->AppendValue(ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(43.0));
    QDomDocument saved = SaveRepositorySection(*mRepository);
    // Placed after saving and before Reset, so that the value files are still there when Load
    // needs the rows.
    KeepEveryValueFile(*mRepository);
    mRepository->Reset();
    QDomElement section = saved.documentElement();
    mRepository->Load(section);
    auto* loaded = dynamic_cast<ZCalculationMeasurement*>(mRepository->GetDataSource(euid));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ValuesOf(loaded->GetDataSet(snapshotId)), QVector<double>({ 42.0, 43.0 }));
    EXPECT_EQ(loaded->GetCalcDataType(snapshotId), ZCalculationMeasurement::CalcStored);
}

TEST_F(ZDataRepositoryCalculationsTest, CalculatedRunsFollowTheRunsOfTheirInput)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    const QUuid computedSecond = calculation->FindDataSet(1, 2)->GetID();
    const QUuid inputSecond = input->FindDataSet(1, 2)->GetID();

    // The second argument true allows the deletion to be undone. With false, as used further down,
    // the run is gone for good.
    input->DeleteDataSet(inputSecond, true);
    EXPECT_EQ(calculation->FindDataSet(1, 2), nullptr);
    // The bookkeeping per run has to shrink together with the data sets, not just the list of
    // runs.
    EXPECT_EQ(calculation->GetRunRecordCount(), 1);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));

    // Undoing the deletion brings the calculated run back under its id, computed again.
    input->UndeleteDataSet(inputSecond);
    ASSERT_NE(calculation->FindDataSet(1, 2), nullptr);
    EXPECT_EQ(calculation->FindDataSet(1, 2)->GetID(), computedSecond);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 20.0, 0.0, 60.0 }));
    EXPECT_EQ(calculation->GetRunRecordCount(), 2);

    // A new run of the input gets a calculated run of the same group and number.
    input->Add(3);
    // No row was appended to run 3 of the input, so an empty run is enough to get a calculated
    // one.
    ASSERT_NE(calculation->FindDataSet(1, 3), nullptr);
    EXPECT_EQ(calculation->GetRunRecordCount(), 3);
    // A run deleted for good takes its calculated run with it for good.
    input->DeleteDataSet(input->FindDataSet(1, 3)->GetID(), false);
    EXPECT_EQ(calculation->FindDataSet(1, 3), nullptr);
    // Nothing is kept for undelete, unlike after the deletion of run 2 above, which could be taken
    // back.
    EXPECT_EQ(calculation->CountDeletedDataSets(), 0);
}

TEST_F(ZDataRepositoryCalculationsTest, AFormulaChangeDropsOnlyPlainComputedRuns)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    const QUuid plain = calculation->FindDataSet(1, 2)->GetID();
    ZDataSet* edited = calculation->FindDataSet(1, 1);
    QUuid transaction;
    // Makes run 1 an edited run, while run 2 stays plain. The snapshot and the user's data set
    // below complete the set of kinds that a formula change has to tell apart.
    ASSERT_EQ(edited->ExcludeRange(transaction, 0, 0), ZData::NoError);
    QUuid snapshot;
    IDataStorage* times = nullptr;
    IDataStorage* values = nullptr;
    calculation->CreateStorages(1, 1, times, values, 0.0, false);
    calculation->CreateDataSet(snapshot, 9, 1, QUuid(), QStringLiteral("Snap"), 1, false, times, values, 0.0);
    QUuid mine;
    calculation->CreateNumberedDataSet(mine, QStringLiteral("Mine %1"), 1, 1);

    // A formula without runs to compute.
    DoublingExpression elsewhere(QUuid::createUuid());
    // The random id names no registered source, so the new formula has no run to match and what
    // remains is there because of its kind.
    calculation->SetExpression(&elsewhere, true, false);
    EXPECT_EQ(calculation->GetDataSet(plain), nullptr);
    EXPECT_NE(calculation->GetDataSet(edited->GetID()), nullptr);
    EXPECT_NE(calculation->GetDataSet(snapshot), nullptr);
    EXPECT_NE(calculation->GetDataSet(mine), nullptr);
}

TEST_F(ZDataRepositoryCalculationsTest, ARunNoLongerComputedIsKeptForUndeleteAndReturnsUnderItsId)
{
    TestDataMeasurement* input = RegisterInput();
    auto* other = new TestDataMeasurement(1000);
    mRepository->AddDataSource(other);
    // A single row of 5.0 in run 1, which doubles to the 10.0 expected below.
    other->Add(1)->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(5.0));
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    const QUuid first = calculation->FindDataSet(1, 1)->GetID();
    const QUuid second = calculation->FindDataSet(1, 2)->GetID();
    DataSetNoticeLog log;
    // Listening starts after the first binding, so the creation of the two runs does not appear in
    // the log.
    log.Listen(*calculation);
    log.Name(first, QStringLiteral("run 1"));
    log.Name(second, QStringLiteral("run 2"));

    // A formula over an input with run 1 alone: run 1 is matched by its number, run 2 put aside.
    DoublingExpression overOther(other->GetEUID());
    calculation->SetExpression(&overOther, true, false);
    // The whole list is compared: run 1 must cause no delete notice, because it is reused in
    // place. Take also empties the log, so the next check sees later notices alone.
    EXPECT_EQ(log.Take(), QStringList({ "deleted run 2 kept" }));
    ASSERT_NE(calculation->FindDataSet(1, 1), nullptr);
    EXPECT_EQ(calculation->FindDataSet(1, 1)->GetID(), first);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 10.0 }));
    // The run has left the live data sets but can still be reached by id among the deleted ones,
    // which is how it can come back later under that id.
    ASSERT_NE(calculation->GetDeletedDataSet(second), nullptr);
    EXPECT_EQ(calculation->GetDeletedDataSet(second)->GetCount(), 0u) << "cleared while put aside";
    EXPECT_EQ(calculation->GetRunRecordCount(), 1);

    // The formula back (an undo, say): run 2 returns under its id, computed again.
    calculation->SetExpression(&expression, true, false);
    EXPECT_EQ(log.Take(), QStringList({ "undeleted run 2" }));
    ASSERT_NE(calculation->FindDataSet(1, 2), nullptr);
    EXPECT_EQ(calculation->FindDataSet(1, 2)->GetID(), second);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 20.0, 0.0, 60.0 }));
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
    // Returning moves the run out of the deleted data sets; it does not leave a second copy there.
    EXPECT_EQ(calculation->CountDeletedDataSets(), 0);
    EXPECT_EQ(calculation->GetRunRecordCount(), 2);
}

namespace {
// factor times column 0, as a setting of the formula (its angle unit, say) scales it.
class ScaledExpression : public DoublingExpression
{
public:
    ScaledExpression(const QUuid& input, double scale)
        : DoublingExpression(input)
        , factor(scale)
    {
    }
    // Public and changeable, so a test can alter it after binding. The next evaluation uses the
    // new value, but rows already computed stay as they are.
    double factor;
    // Returns 0 with both results filled, 1 for a row whose input is unusable, and 3 if there is
    // no reader or the column cannot be read. With factor 3, index 2 and input 3, the results are
    // 2 and 9.
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool, ZDataValue result[2]) override
    {
        ZDataValue value;
        // The null check comes first and short-circuits, so the read is not attempted without a
        // reader.
        if (!reader || reader->ReadColumnValue(0, index, value) != 0)
            return 3;
        // The result pair is left untouched here, so a caller must look at the status before using
        // it.
        if (!value.IsUsable())
            return 1;
        // The row index goes into the first slot and the scaled value into the second.
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(factor * value.GetValue());
        return 0;
    }
};
} // namespace

TEST_F(ZDataRepositoryCalculationsTest, AFormulaChangeKeepsStoredDataSetsAndReappliesEditsToTheNewValues)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Scaled"));
    DoublingExpression doubling(input->GetEUID());
    calculation->SetExpression(&doubling, true, false);
    ZDataSet* edited = calculation->FindDataSet(1, 1);
    ASSERT_NE(edited, nullptr);
    QUuid transaction;
    // Row 1 alone is excluded, so the checks on rows 0 and 2 further down can show that the edit
    // returns to the same place and does not spread.
    ASSERT_EQ(edited->ExcludeRange(transaction, 1, 1), ZData::NoError);
    QUuid snapshot;
    IDataStorage* times = nullptr;
    IDataStorage* values = nullptr;
    calculation->CreateStorages(1, 1, times, values, 0.0, false);
    calculation->CreateDataSet(snapshot, 9, 1, QUuid(), QStringLiteral("Snap"), 1, false, times, values, 0.0);
    calculation->GetDataSet(snapshot)->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(42.0));

    ScaledExpression tripling(input->GetEUID(), 3.0);
    calculation->SetExpression(&tripling, true, false);
    // The pointer itself is compared, and the test stops if it differs, because the lines below go
    // on using it.
    ASSERT_EQ(calculation->FindDataSet(1, 1), edited) << "the edited run keeps its data set";
    EXPECT_EQ(ValuesOf(edited), QVector<double>({ 3.0, 6.0, 9.0 }));
    EXPECT_TRUE(edited->HasExclusionsIn(1, 1)) << "the edit is applied to the new values";
    EXPECT_FALSE(edited->HasExclusionsIn(0, 0));
    EXPECT_FALSE(edited->HasExclusionsIn(2, 2));
    EXPECT_EQ(calculation->GetCalcDataType(edited->GetID()), ZCalculationMeasurement::CalcComputedWithEdits);
    // The edit was applied during the recomputation, so no transaction is left waiting for rows.
    EXPECT_EQ(calculation->GetWaitingTransactionCount(), 0);
    ASSERT_NE(calculation->GetDataSet(snapshot), nullptr);
    EXPECT_EQ(ValuesOf(calculation->GetDataSet(snapshot)), QVector<double>({ 42.0 }));
    EXPECT_EQ(calculation->GetCalcDataType(snapshot), ZCalculationMeasurement::CalcStored);
    EXPECT_FALSE(calculation->RestoreStoredDataSets()) << "nothing is left on the stack";
}

TEST_F(ZDataRepositoryCalculationsTest, SettingsOfTheFormulaThatChangeItsValuesComputeItAgain)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Scaled"));
    ScaledExpression expression(input->GetEUID(), 2.0);
    calculation->SetExpression(&expression, true, false);
    ZDataSet* run = calculation->FindDataSet(1, 1);
    ASSERT_NE(run, nullptr);
    // The cases build on one another. The factor is 5 from the first case on, yet the values stay
    // at 2, 4, 6 until the third. Neither kind 4 without a value change nor kind 1 with one
    // triggers a computation; kind 4 with a value change does.
    const struct
    {
        const char* change;
        int kind;
        bool valueChanged;
        double factor;
        QVector<double> values;
    } changes[] = {
        { "settings that keep the values", 4, false, 5.0, { 2.0, 4.0, 6.0 } },
        { "a text change", 1, true, 5.0, { 2.0, 4.0, 6.0 } },
        { "settings that change the values", 4, true, 5.0, { 5.0, 10.0, 15.0 } },
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        expression.factor = change.factor;
        // Raised by hand, because assigning the factor sends no notice.
        ZExpressionChangedEventArgs args(change.kind, change.valueChanged, true);
        expression.ExpressionChanged.Raise(expression, args);
        EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), change.values);
    }
    // Once another formula is bound, the one before changes nothing.
    ScaledExpression other(input->GetEUID(), 1.0);
    calculation->SetExpression(&other, true, false);
    expression.factor = 7.0;
    ZExpressionChangedEventArgs args(4, true, true);
    expression.ExpressionChanged.Raise(expression, args);
    // If the earlier formula still had a say, its factor of 7 would give 7, 14, 21.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 1.0, 2.0, 3.0 }));
}

TEST_F(ZDataRepositoryCalculationsTest, StoppingACalculationStopsTheHiddenCalculationsItReads)
{
    auto* hidden = new CountingCalculation();
    hidden->SetHidden(true);
    mRepository->AddDataSource(hidden);
    auto* shown = new CountingCalculation();
    mRepository->AddDataSource(shown);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    // The formula reads both calculations, so being hidden is the difference between them that
    // decides which one is stopped along with it.
    WeightedSumExpression expression(hidden->GetEUID(), shown->GetEUID());
    calculation->SetExpression(&expression, true, false);
    // Both logs are cleared after binding, so they show what StopCalculations does and nothing
    // from the setup.
    hidden->mLog.clear();
    shown->mLog.clear();
    EXPECT_TRUE(calculation->StopCalculations());
    EXPECT_EQ(hidden->mLog, QStringList { "stop" });
    EXPECT_TRUE(shown->mLog.isEmpty()) << "a calculation of its own stops by itself";
    // From here on a stop request leaves a row of the hidden calculation running, and the outer
    // call has to report that by returning false.
    hidden->parkOnStop = true;
    EXPECT_FALSE(calculation->StopCalculations()) << "a row of the hidden one still runs";
    // Parking is switched off before the row is ended, so no row is left running when the test
    // finishes.
    hidden->parkOnStop = false;
    hidden->EndRunningRow();
}

TEST_F(ZDataRepositoryCalculationsTest, RebuildingACalculationLeavesTheUseCountOfItsSensorAlone)
{
    TestDataMeasurement* input = RegisterInput();
    input->IncrementUseCount();
    ZCalculationMeasurement* first = NewCalculation(QStringLiteral("First"));
    ZCalculationMeasurement* second = NewCalculation(QStringLiteral("Second"));
    DoublingExpression expression(input->GetEUID());
    first->SetExpression(&expression, true, false);
    second->SetExpression(&expression, true, false);
    // Taken once both calculations are bound, so whatever they add to the count is already part of
    // the baseline.
    const int32_t before = input->GetUseCount();
    // Ten rounds make a small drift add up: one use lost or gained per rebuild would move the
    // count by 10. The second calculation is not rebuilt and shares the input, so its use must
    // remain counted too.
    for (int rebuild = 0; rebuild < 10; ++rebuild)
        first->Rebuild();
    EXPECT_EQ(input->GetUseCount(), before);
    EXPECT_EQ(ValuesOf(first->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
}

// A rebuild lets go of every run bundle before it makes the new ones. An emptied bundle's private time
// source used to fall back on the master and copy every run of it as it went, one value file per run
// and bundle that outlived the bundle: thirty calculations of a hundred runs went past the open-file
// limit.
TEST_F(ZDataRepositoryCalculationsTest, RebuildingACalculationOverManyRunsKeepsItsValueFilesLinearInTheRuns)
{
    constexpr int Runs = 16;
    auto* input = new TestDataMeasurement(1000);
    for (int run = 1; run <= Runs; ++run) {
        ZDataSet* dataSet = input->Add(run);
        // The times are 0, 1 and 4, so they are unevenly spaced, and the values are run, run + 1
        // and run + 2. Run 16 holds 16, 17, 18, which doubles to the 32, 34, 36 checked at the
        // end.
        for (int i = 0; i < 3; ++i)
            dataSet->AppendValue(ZDataValue::MakeSet(i * i), ZDataValue::MakeSet(run + i));
    }
    // Registered with its runs: the master time keeps the times of each.
    mRepository->AddDataSource(input);
    // A precondition for the test: without the runs in the master time there would be nothing for
    // a bundle to copy, and the file count would prove little.
    ASSERT_NE(mRepository->GetMasterTime()->FindDataSet(1, Runs), nullptr);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ASSERT_EQ(calculation->GetAlignmentMode(), 3) << "the rows are aligned on the bundles' own times";
    ASSERT_EQ(calculation->GetRunRecordCount(), Runs);
    // Lists the folder anew on each call, so the same lambda serves for the baseline, the check
    // after the rebuild and the polling at the end.
    const auto valueFiles = [this] { return QDir(DataFolder()).entryList(QDir::Files).size(); };
    const int before = valueFiles();

    // With 16 runs the limit below allows 64 extra files. One file per run and bundle would be 16
    // * 16 = 256, well past it, while a few per run stay under.
    calculation->Rebuild();
    // The new bundles' files, and the old ones' until their deletion: a few per run, not one per run
    // and run.
    EXPECT_LE(valueFiles(), before + 4 * Runs);
    EXPECT_EQ(calculation->GetRunRecordCount(), Runs);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, Runs)), QVector<double>({ 32.0, 34.0, 36.0 }));
    // Once the old bundles are gone, no file of theirs is left behind.
    EXPECT_TRUE(QTest::qWaitFor([&] { return valueFiles() <= before; }, 5000))
        << valueFiles() << " files, " << before << " before";
}
