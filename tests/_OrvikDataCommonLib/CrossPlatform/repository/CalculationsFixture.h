/*
 * Builds the data that calculation tests work on and registers it with the repository of the base
 * fixture. Inputs, tables and calculations are created here, added through AddDataSource and
 * returned as plain pointers for the test to use. Values are small and follow from run and row, so
 * expected results can be worked out by hand. The second sensor can share run ids with the input,
 * which requires the input to be registered with its runs first. An expression adding two bound
 * columns, with a data set id given for each, completes the set.
 */
#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/data/DoublingExpression.h"
#include "tests/support/data/FixedCalculationExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "tests/support/data/DataSetValues.h"

#include <QList>
#include <QVector>

#include <utility>

// The repository fixture of the calculation tests: an input with two runs, tables of data sets and
// calculations made through the repository.
namespace {

// Has no Listen of its own; the handler is public so that a test can bind it to the event it wants
// to count.
class ExpressionSetCounter : public ZEventHandlerHost
{
public:
    void OnSet(ZData::ICommonCalculationSource&) { ++mCount; }
    int mCount = 0;
};

class ZDataRepositoryCalculationsTest : public RepositoryTest
{
protected:
    // An input measurement with runs 1 (1, 2, 3) and 2 (10, an unset row, 30).
    TestDataMeasurement* RegisterInput()
    {
        auto* input = new TestDataMeasurement(1000);
        input->SetLongName(QStringLiteral("Input"));
        mRepository->AddDataSource(input);
        ZDataSet* first = input->Add(1);
        ZDataSet* second = input->Add(2);
        // Both runs get three rows with x = 0, 1, 2. At i = 1 the first run receives 2 while the
        // second receives an unset value, so row 1 is the place to see how a calculation treats a
        // gap.
        for (int i = 0; i < 3; ++i) {
            first->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(i + 1.0));
            second->AppendValue(
                ZDataValue::MakeSet(i), i == 1 ? ZDataValue() : ZDataValue::MakeSet(10.0 * (i + 1)));
        }
        return input;
    }
    // A second sensor, "Other", recording the input's two runs under their ids: 100 and 200 in every row.
    TestDataMeasurement* RegisterOtherWithTheInputsRuns(TestDataMeasurement& input)
    {
        return RegisterOther(&input);
    }

    // The same second sensor with runs 1 and 2 under ids of their own.
    TestDataMeasurement* RegisterOtherWithRunsOfItsOwn() { return RegisterOther(nullptr); }

    // A table keeping no data set per run, data set k holding base_k + i for rows i = 0..2.
    std::pair<ZUserEnteredDataMeasurement*, QList<QUuid>> NewTable(const QList<double>& bases)
    {
        auto* table = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
        mRepository->AddDataSource(table);
        QList<QUuid> ids;
        // Bases { 10, 20 } give the sets 10, 11, 12 and 20, 21, 22, with the ids in the order of
        // the bases.
        for (double base : bases) {
            QUuid id;
            table->CreateDataSet(id, QStringLiteral("Set %1"));
            ZDataSet* made = table->GetDataSet(id);
            // Without a data set the rows are skipped, but the id is still appended, so position k
            // in the list keeps belonging to base k.
            for (int i = 0; made && i < 3; ++i)
                made->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(base + i));
            ids << id;
        }
        return std::make_pair(table, ids);
    }

    // Returns null, and registers nothing, when the repository does not give a
    // ZCalculationMeasurement for the type. Callers passing another type should check the result.
    ZCalculationMeasurement* NewCalculation(const QString& name, int32_t type = 1007)
    {
        auto* made
            = dynamic_cast<ZCalculationMeasurement*>(mRepository->NewCalculationOfType(name, type, QUuid()));
        if (made)
            mRepository->AddDataSource(made);
        return made;
    }

private:
    // A null sharingIds gives the runs new ids. Otherwise each run takes the id of the input's run
    // with the same number; that lookup is used unchecked, so the input must already hold runs 1
    // and 2.
    TestDataMeasurement* RegisterOther(TestDataMeasurement* sharingIds)
    {
        TestDataMeasurement* other = Register(1000, QStringLiteral("Other"));
        for (int run = 1; run <= 2; ++run) {
            ZDataSet* dataSet
                = sharingIds ? other->Add(run, 1, sharingIds->FindDataSet(1, run)->GetID()) : other->Add(run);
            for (int i = 0; i < 3; ++i)
                dataSet->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(100.0 * run));
        }
        return other;
    }
};
} // namespace

namespace {
// [A] + [B], either of them pinned to a data set.
class PinnedSumExpression : public FixedCalculationExpression
{
public:
    // The order of the bindings counts: EvaluateAtIndex reads column 0 as a and column 1 as b, and
    // ReplaceDataSetId addresses them by the same positions. The lambda goes to the base class;
    // EvaluateAtIndex does not call it.
    PinnedSumExpression(const QUuid& a, const QUuid& pinnedA, const QUuid& b, const QUuid& pinnedB)
        : FixedCalculationExpression([](double, double&) { return false; })
    {
        mBindings.append({ a, -1, pinnedA, 0, false });
        mBindings.append({ b, -1, pinnedB, 1, false });
    }
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings = mBindings; }
    void ReplaceDataSetId(int pos, const QUuid& sourceId, const QUuid& oldId, const QUuid& newId) override
    {
        // Position, source and old id must all match, or the binding stays as it is without any
        // report. The range test has to come first because at() requires a valid index.
        if (pos >= 0 && pos < mBindings.size() && mBindings.at(pos).sourceId == sourceId
            && mBindings.at(pos).dataSetId == oldId)
            mBindings[pos].dataSetId = newId;
    }
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool, ZDataValue result[2]) override
    {
        ZDataValue a;
        ZDataValue b;
        // A failed read or an unusable value on either side returns 1 and leaves result unwritten.
        // For run 1 of "Input" and "Other", row 0 gives x = 0 and 1 + 100 = 101, row 2 gives x = 2
        // and 3 + 100 = 103.
        if (reader->ReadColumnValue(0, index, a) != 0 || reader->ReadColumnValue(1, index, b) != 0
            || !a.IsUsable() || !b.IsUsable())
            return 1;
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(a.GetValue() + b.GetValue());
        return 0;
    }

private:
    QList<ZCalcSymbolBinding> mBindings;
};
} // namespace
