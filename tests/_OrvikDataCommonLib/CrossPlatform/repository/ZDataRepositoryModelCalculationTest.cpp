/*
 * Checks how a calculation holding a model formula builds, keeps and gives up its single data set.
 * Expressions with chosen flags and inputs are bound through SetExpression, and the data set is
 * then looked up under the id of the range's data set. Which storages it got is read from its
 * saved form, since rows and on-demand values differ there. Expressions are locals passed by
 * address, so a calculation that outlives one is given a null expression first. The tests go from
 * the choice of storage through rebinding, undo, chained models and inputs without a range to
 * saving and loading.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/SquareModelExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageAttributeNames.h"

#include <gtest/gtest.h>

#include <QDomDocument>

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/CalculationsFixture.h"

// The one data set of a model formula: computed row by row over a range it can walk, computed when
// asked over an open or endless one, and the source its x values come from.

namespace {
// y = x*x reporting the range flags it is given: either flag asks for values computed when asked.
class FlaggedSquareModel : public SquareModelExpression
{
public:
    // The flags are whatever the test passes, independent of the input, so a finite range can be
    // declared open or endless.
    FlaggedSquareModel(const QUuid& input, bool open, bool infinite)
        : SquareModelExpression(input)
        , mOpen(open)
        , mInfinite(infinite)
    {
    }

    bool GetReferencedModelRangeFlags(bool& open, bool& infinite) override
    {
        open = mOpen;
        infinite = mInfinite;
        return model;
    }

private:
    bool mOpen;
    bool mInfinite;
};

// Reads the sources it is given, a model or not.
class ReadingExpression : public FixedCalculationExpression
{
public:
    // The function given to the base returns false and leaves its result untouched; the tests use
    // this expression for the inputs it names, not for values.
    explicit ReadingExpression(const QList<QUuid>& inputs)
        : FixedCalculationExpression([](double, double&) { return false; })
    {
        for (const QUuid& input : inputs) {
            ZCalcSymbolBinding binding;
            binding.sourceId = input;
            mBindings.append(binding);
        }
    }
    // Replaces whatever the caller's list held instead of appending to it.
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings = mBindings; }

private:
    QList<ZCalcSymbolBinding> mBindings;
};

// Keeps the flag of each notice in order instead of just the latest, so a repeated notice shows: {
// false } differs from { false, false }.
class TrackRunsNotices : public ZEventHandlerHost
{
public:
    void OnChanged(ZData::IDataMeasurement&, ZData::ZDataSetsTrackRunsChangedEventArgs& args)
    {
        mSeen << args.mDataSetsTrackRuns;
    }
    QList<bool> mSeen;
};

// What the saved form of a data set tells of its storages: their kinds and a range's bounds.
struct SavedStorages
{
    // A kind of -1 means that no such storage was found, or that there was no data set at all.
    int mDependentKind = -1;
    int mIndependentKind = -1;
    double mBegin = 0.0;
    double mEnd = 0.0;
};

// Saves the data set into a scratch XML element and reads the storage attributes back from it. A
// null data set gives the defaults, so a caller's check fails on the kinds instead of crashing
// here.
SavedStorages StoragesOf(ZDataSet* dataSet)
{
    SavedStorages saved;
    if (!dataSet)
        return saved;
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSet"));
    document.appendChild(element);
    dataSet->Save(element);
    // With no matching element, item(0) is a null node and the attribute lookup falls back to its
    // default, so a missing storage ends as -1 without a separate check.
    const QDomElement dependent
        = element.elementsByTagName(DataSetElementNames::DependentStorageElement).item(0).toElement();
    const QDomElement independent
        = element.elementsByTagName(DataSetElementNames::IndependentStorageElement).item(0).toElement();
    saved.mDependentKind
        = dependent.attribute(DataSetElementNames::StorageType, QStringLiteral("-1")).toInt();
    saved.mIndependentKind
        = independent.attribute(DataSetElementNames::StorageType, QStringLiteral("-1")).toInt();
    // A missing bound reads as 0.0, so the bounds tell something only when the independent kind is
    // ModelRangeCache.
    saved.mBegin = independent.attribute(ZStorageAttributeNames::ModelRangeCacheBegin).toDouble();
    saved.mEnd = independent.attribute(ZStorageAttributeNames::ModelRangeCacheEnd).toDouble();
    return saved;
}
} // namespace

TEST_F(ZDataRepositoryCalculationsTest, AModelsRangeFlagsChooseRowsComputedOrValuesComputedWhenAsked)
{
    // A range from 4 down to 0: its span runs from the smaller end.
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 4.0, 0.0, 4));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
    // The model's data set is expected under this id, which is how the tests find it without
    // asking the calculation for a list.
    const QUuid rangeSet = range->GetRangeDataSetId();
    struct Case
    {
        // The expected outcome is the logical or of the two flags: only a range neither open nor
        // infinite is computed row by row.
        bool open;
        bool infinite;
        bool onDemand;
    };
    for (const Case& c : { Case { false, false, false }, Case { true, false, true },
             Case { false, true, true }, Case { true, true, true } }) {
        SCOPED_TRACE(QStringLiteral("open %1 infinite %2").arg(c.open).arg(c.infinite).toStdString());
        ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("y"));
        ASSERT_NE(calculation, nullptr);
        TrackRunsNotices notices;
        // Subscribed before the expression is set, so the notice raised by the first binding is
        // counted too.
        calculation->DataSetsTrackRunsChanged.AddHandler(
            ZTwoArgDelegate(&notices, &TrackRunsNotices::OnChanged));
        FlaggedSquareModel model(range->GetEUID(), c.open, c.infinite);
        calculation->SetExpression(&model, true, false);
        EXPECT_EQ(notices.mSeen, QList<bool> { false }) << "told once that it follows no runs";
        EXPECT_EQ(calculation->GetDataGroup(), ZCalculationMeasurement::ModelDataGroup);
        ASSERT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
        ZDataSet* own = calculation->GetDataSet(rangeSet);
        ASSERT_NE(own, nullptr) << "the model's data set takes the range's id";
        EXPECT_EQ(own->GetName(), QStringLiteral("!Model!"));
        EXPECT_EQ(own->GetDataGroup(), ZCalculationMeasurement::ModelDataGroup);
        EXPECT_EQ(own->GetDataGroupNumber(), 1u);
        const SavedStorages storages = StoragesOf(own);
        QUuid natural;
        EXPECT_EQ(calculation->GetNaturalIndependentVariable(natural), 4);
        EXPECT_EQ(natural, range->GetEUID()) << "its x values are the range's";
        if (c.onDemand) {
            EXPECT_EQ(storages.mDependentKind, IDataStorage::EvaluationCache);
            EXPECT_EQ(storages.mIndependentKind, IDataStorage::ModelRangeCache);
            EXPECT_DOUBLE_EQ(storages.mBegin, 0.0);
            EXPECT_DOUBLE_EQ(storages.mEnd, 4.0);
            EXPECT_EQ(own->GetCount(), 0u) << "nothing stored, each value computed when asked";
            EXPECT_EQ(calculation->GetRunRecordCount(), 0);
        } else {
            EXPECT_EQ(storages.mDependentKind, IDataStorage::NumberCache);
            // Rows follow the range's own direction: x runs 4, 3, 2, 1, 0 in four steps, giving
            // five squares from 16 down to 0. The on-demand case instead reports its span in
            // ascending order, 0 to 4.
            EXPECT_EQ(ValuesOf(own), QVector<double>({ 16.0, 9.0, 4.0, 1.0, 0.0 }));
            EXPECT_EQ(calculation->GetRunRecordCount(), 1);
            EXPECT_EQ(calculation->GetDataSetNaturalIndependentVariable(rangeSet, natural), 4);
            EXPECT_EQ(natural, range->GetEUID());
        }
        // Bound again: the same data set, nothing more told.
        calculation->Rebuild();
        EXPECT_EQ(calculation->GetDataSet(rangeSet), own);
        EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
        EXPECT_EQ(notices.mSeen, QList<bool> { false });
        EXPECT_FALSE(calculation->TakesPartInCollection());
        // The model expression lives for one pass of the loop, so the calculation lets go of it
        // before it is destroyed. Deleting the calculation then lets the next case start with a
        // new one and a fresh list of notices.
        calculation->SetExpression(nullptr, true, false);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}

TEST_F(ZDataRepositoryCalculationsTest, TheModelsDataSetKeepsItsIdAcrossBindingsAndComesBackFromUndo)
{
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 0.0, 4.0, 4));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
    const QUuid rangeSet = range->GetRangeDataSetId();
    TestDataMeasurement* runs = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("y"));

    SquareModelExpression computed(range->GetEUID());
    calculation->SetExpression(&computed, true, false);
    ZDataSet* own = calculation->GetDataSet(rangeSet);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->GetCount(), 5u);

    // Computed when asked from now on: the same data set, emptied, over the new storages, no longer
    // marked as being computed.
    own->SetCalculationBusy(true);
    FlaggedSquareModel onDemand(range->GetEUID(), true, false);
    calculation->SetExpression(&onDemand, true, false);
    // Comparing with the pointer taken earlier shows that the object was reused; a replacement
    // under the same id would pass a mere null check.
    EXPECT_EQ(calculation->GetDataSet(rangeSet), own);
    EXPECT_EQ(own->GetCount(), 0u);
    EXPECT_FALSE(own->IsCalculationBusy());
    EXPECT_EQ(StoragesOf(own).mDependentKind, IDataStorage::EvaluationCache);
    EXPECT_EQ(calculation->GetRunRecordCount(), 0) << "the rows' run went with the rows";

    // Runs put the model aside for undo; a model again takes it back under its id.
    DoublingExpression doubling(runs->GetEUID());
    calculation->SetExpression(&doubling, true, false);
    EXPECT_EQ(calculation->GetDataSet(rangeSet), nullptr);
    // The object moves from the live data sets to the deleted ones, where the same id still finds
    // it.
    EXPECT_EQ(calculation->GetDeletedDataSet(rangeSet), own);
    EXPECT_EQ(StoragesOf(own).mDependentKind, IDataStorage::NumberCache)
        << "put aside, it no longer computes through the formula it was bound with";
    // Starts as a random id, so finding it null afterwards proves that the call cleared it, even
    // though its result is not 4.
    QUuid natural = QUuid::createUuid();
    EXPECT_NE(calculation->GetNaturalIndependentVariable(natural), 4);
    EXPECT_TRUE(natural.isNull()) << "runs name no source of their x values";
    // The row-by-row expression is bound this time, so the values are computed afresh from x = 0
    // to 4, and the storage is a number cache and not the evaluation cache it had before the runs.
    calculation->SetExpression(&computed, true, false);
    EXPECT_EQ(calculation->GetDataSet(rangeSet), own);
    EXPECT_EQ(calculation->GetDeletedDataSet(rangeSet), nullptr);
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 0.0, 1.0, 4.0, 9.0, 16.0 }));
    EXPECT_EQ(StoragesOf(own).mDependentKind, IDataStorage::NumberCache);
}

// Binds a model to another calculation instead of to the range itself, and expects the range's id
// and bounds to come through that extra level.
TEST_F(ZDataRepositoryCalculationsTest, AModelComputedWhenAskedSpansTheRangeAtTheRootOfItsInput)
{
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 1.0, 3.0, 2));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
    // A model computed row by row, and one computed when asked, over the range.
    ZCalculationMeasurement* rows = NewCalculation(QStringLiteral("rows"));
    SquareModelExpression square(range->GetEUID());
    rows->SetExpression(&square, true, false);
    ZCalculationMeasurement* asked = NewCalculation(QStringLiteral("asked"));
    // Flagged open, this one stores no rows, so a model reading it cannot take its span from
    // stored x values.
    FlaggedSquareModel open(range->GetEUID(), true, false);
    asked->SetExpression(&open, true, false);
    // Models over each of them span the range: from the x values of the first, through the root of
    // the second, which holds none.
    for (ZCalculationMeasurement* input : { rows, asked }) {
        SCOPED_TRACE(input->GetLongName().toStdString());
        ZCalculationMeasurement* model = NewCalculation(QStringLiteral("model"));
        // Only the infinite flag is set, which is enough to have the values computed when asked.
        FlaggedSquareModel over(input->GetEUID(), false, true);
        model->SetExpression(&over, true, false);
        QList<ZDataSet*> own;
        model->GetDataSets(own, ZData::IDataMeasurement::SelectAll);
        ASSERT_EQ(own.size(), 1);
        EXPECT_EQ(own.first()->GetID(), range->GetRangeDataSetId()) << "the id of the input's data set";
        const SavedStorages storages = StoragesOf(own.first());
        EXPECT_EQ(storages.mIndependentKind, IDataStorage::ModelRangeCache);
        // Neither bound is 0.0, the value StoragesOf gives for a missing attribute, so these two
        // checks also prove that the bounds were saved.
        EXPECT_DOUBLE_EQ(storages.mBegin, 1.0);
        EXPECT_DOUBLE_EQ(storages.mEnd, 3.0);
        QUuid natural;
        EXPECT_EQ(model->GetNaturalIndependentVariable(natural), 4);
        EXPECT_EQ(natural, range->GetEUID());
        // The expression ends with this pass of the loop, so it is unbound first; the input
        // calculations stay bound for the next pass.
        model->SetExpression(nullptr, true, false);
        mRepository->DeleteDataSource(model->GetEUID(), false);
    }
}

// Covers the inputs that offer no span: a measurement of runs, an id no source has, and two inputs
// at once. The calculation stays a model in each single-input case but ends with no data set.
TEST_F(ZDataRepositoryCalculationsTest, AModelComputedWhenAskedWithoutARangeToSpanHasNoData)
{
    TestDataMeasurement* runs = RegisterInput();
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 0.0, 1.0, 1));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("y"));
    // A model over the range first, so that each case has a data set to lose.
    FlaggedSquareModel overRange(range->GetEUID(), true, false);
    FlaggedSquareModel overRuns(runs->GetEUID(), true, false);
    // A freshly created id, which no source in the repository carries.
    FlaggedSquareModel overNothing(QUuid::createUuid(), true, false);
    struct Case
    {
        const char* what;
        ZCalculationSupport::ICalculationExpression* expression;
    };
    for (const Case& c : { Case { "a measurement of runs", &overRuns },
             Case { "a source that is not there", &overNothing } }) {
        SCOPED_TRACE(c.what);
        // Rebinding to the range gives the calculation its data set back, since the case before
        // took it away.
        calculation->SetExpression(&overRange, true, false);
        ASSERT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
        // Created after the range is bound, so that the message looked for belongs to the binding
        // under test.
        LogCapture log;
        calculation->SetExpression(c.expression, true, false);
        EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
        // Unlike a switch to a formula over runs, which puts the model's data set aside for undo,
        // a failed span leaves nothing to bring back.
        EXPECT_EQ(calculation->GetDeletedDataSet(range->GetRangeDataSetId()), nullptr) << "gone for good";
        EXPECT_TRUE(log.Contains(QStringLiteral("the model has no range over its input")));
        EXPECT_EQ(calculation->GetDataGroup(), ZCalculationMeasurement::ModelDataGroup);
        EXPECT_FALSE(calculation->GetDataSetsTrackRuns());
    }
    // Two inputs: no data, and nothing to log.
    struct TwoInputModel : FlaggedSquareModel
    {
        // The base is told of the first input only; the overridden bindings are what make the
        // calculation see two. The flags still come from the base, so the model asks for values
        // computed when asked.
        TwoInputModel(const QUuid& a, const QUuid& b)
            : FlaggedSquareModel(a, true, false)
            , mReading({ a, b })
        {
        }
        void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override
        {
            mReading.GetSymbolBindings(bindings);
        }
        ReadingExpression mReading;
    } both(range->GetEUID(), runs->GetEUID());
    // The range is bound once more, so there is a data set to lose and the count of zero below
    // means something.
    calculation->SetExpression(&overRange, true, false);
    LogCapture log;
    calculation->SetExpression(&both, true, false);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    // A shorter part of the message than in the loop is searched for, so a variant with a
    // different ending would be caught as well.
    EXPECT_FALSE(log.Contains(QStringLiteral("the model has no range")));
    calculation->SetExpression(nullptr, true, false);
}

// Builds a chain and some dead ends, then asks for the root from each starting point. The walk
// goes on through a calculation while it has exactly one input, and otherwise the answer is the
// place where it stopped.
TEST_F(ZDataRepositoryCalculationsTest, TheRootIndependentSourceFollowsCalculationsOfOneInput)
{
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 0.0, 4.0, 4));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
    TestDataMeasurement* runs = RegisterInput();
    ZCalculationMeasurement* model = NewCalculation(QStringLiteral("model"));
    SquareModelExpression square(range->GetEUID());
    model->SetExpression(&square, true, false);
    ZCalculationMeasurement* overModel = NewCalculation(QStringLiteral("over model"));
    ReadingExpression readsModel({ model->GetEUID() });
    overModel->SetExpression(&readsModel, false, false);
    ZCalculationMeasurement* twoInputs = NewCalculation(QStringLiteral("two inputs"));
    // One of the two inputs does lead to the range, yet the walk does not choose between them and
    // stops at this calculation.
    ReadingExpression readsTwo({ overModel->GetEUID(), runs->GetEUID() });
    twoInputs->SetExpression(&readsTwo, false, false);
    ZCalculationMeasurement* itself = NewCalculation(QStringLiteral("itself"));
    // The calculation has to exist before its expression, because the expression needs its id to
    // point back at it.
    ReadingExpression readsItself({ itself->GetEUID() });
    itself->SetExpression(&readsItself, false, false);
    const QUuid missing = QUuid::createUuid();
    struct Case
    {
        QUuid from;
        QUuid root;
    };
    // From "over model" the walk passes "model" and ends at the range. The calculation that reads
    // itself must come back with its own id instead of looping, and an id without a source is
    // returned unchanged.
    for (const Case& c : { Case { overModel->GetEUID(), range->GetEUID() },
             Case { model->GetEUID(), range->GetEUID() }, Case { range->GetEUID(), range->GetEUID() },
             Case { twoInputs->GetEUID(), twoInputs->GetEUID() }, Case { runs->GetEUID(), runs->GetEUID() },
             Case { itself->GetEUID(), itself->GetEUID() }, Case { missing, missing } }) {
        // The starting point is the argument, so the calculation the method is called on makes no
        // difference to the expected roots.
        EXPECT_EQ(model->FindRootIndependentSource(c.from), c.root) << c.from.toString().toStdString();
    }
    // Readers come before what they read: "two inputs" reads "over model", which reads "model". No
    // calculation is left bound to one that has already lost its formula.
    for (ZCalculationMeasurement* calculation : { itself, twoInputs, overModel, model })
        calculation->SetExpression(nullptr, true, false);
}

TEST_F(ZDataRepositoryCalculationsTest, AModelComputedWhenAskedReopensUnderItsIdOverItsRange)
{
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 0.0, 2.0, 4));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
    // The ids are copied out because the repository is reset further down, and from then on
    // objects are found by id and not through these pointers.
    const QUuid rangeId = range->GetEUID();
    const QUuid rangeSet = range->GetRangeDataSetId();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("y"));
    const QUuid euid = calculation->GetEUID();
    {
        FlaggedSquareModel open(rangeId, true, false);
        calculation->SetExpression(&open, true, false);
        ASSERT_NE(calculation->GetDataSet(rangeSet), nullptr);
        // Saved while the expression is still bound, so the section describes the calculation
        // together with its data set.
        QDomDocument saved = SaveRepositorySection(*mRepository);
        // Unbound before the reset and before the block ends, as the expression does not live
        // beyond it.
        calculation->SetExpression(nullptr, true, false);
        mRepository->Reset();
        QDomElement section = saved.documentElement();
        mRepository->Load(section);
    }
    // Looked up again by id: Load builds its objects from the saved section, and the earlier
    // pointer belongs to the time before the reset.
    auto* loaded = dynamic_cast<ZCalculationMeasurement*>(mRepository->GetDataSource(euid));
    ASSERT_NE(loaded, nullptr);
    // A new expression with the same input and flags is bound to the loaded calculation.
    FlaggedSquareModel again(rangeId, true, false);
    loaded->SetExpression(&again, true, false);
    // One data set, not two: binding again must not add another beside the one under the range's
    // id.
    ASSERT_EQ(loaded->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    ZDataSet* own = loaded->GetDataSet(rangeSet);
    ASSERT_NE(own, nullptr);
    const SavedStorages storages = StoragesOf(own);
    EXPECT_EQ(storages.mDependentKind, IDataStorage::EvaluationCache);
    // The span is again that of the loaded range, 0 to 2, whose four steps do not affect the
    // bounds.
    EXPECT_DOUBLE_EQ(storages.mBegin, 0.0);
    EXPECT_DOUBLE_EQ(storages.mEnd, 2.0);
    EXPECT_EQ(loaded->GetDataGroup(), ZCalculationMeasurement::ModelDataGroup);
    EXPECT_FALSE(loaded->GetDataSetsTrackRuns());
    loaded->SetExpression(nullptr, true, false);
}
