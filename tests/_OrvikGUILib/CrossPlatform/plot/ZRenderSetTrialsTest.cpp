/*
 * Runs a render set against trial data-parameter sources, ordinary measurements and an independent
 * measurement, and checks what it binds, what it passes on and what its renderers read afterwards.
 * The tests change inputs or tokens on the render set, raise events or add runs on the sources,
 * and then compare the traces left behind: call strings in the calculation, lines in the plot
 * area's log, and tokens, units or rows in the renderers' bundles. These traces accumulate, so a
 * test empties them between its setup and the step under check. Where a test makes an axis or an
 * undo stack itself, it ends the render set before that object goes.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/association/TestMeasurement.h"
#include "tests/support/PrintQString.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/RecordingParameterCalculation.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingRenderSetCollector.h"
#include "tests/support/plot/SelectorAxis.h"
#include "tests/support/plot/TestPlotArea.h"
#include "tests/support/renderers/CurveFitTestRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ISnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/TrialEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetDependentMeasurementChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QGraphicsScene>
#include <QHash>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

#include "tests/_OrvikGUILib/CrossPlatform/plot/RenderSetFixture.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Render sets over data-parameter sources: their trials, the calculations behind them and the
// independent measurement.

namespace {

// A trial data-parameter measurement that is its own calculation, as those of types 1016 and 1017 are.
class CalculatingTrialSource : public TrialSource, public RecordingParameterCalculation
{
public:
    // Type 1015 serves the tests as a source of trials; 1016 is passed where a data-parameter
    // measurement of runs is needed.
    explicit CalculatingTrialSource(int32_t type = 1015)
        : TrialSource(type)
    {
    }
};

// A trial source is bound through its six trial events and an ordinary measurement through its
// three data set events; both also get Deleted and Undeleted. The zeros matter as much as the
// ones, since they show that neither kind is bound through the other's events.
TEST_F(RenderSetTest, DataParameterSourcesAreFollowedThroughTheirTrialsOnly)
{
    auto* trials = new CalculatingTrialSource;
    mRepository->AddDataSource(trials);
    auto* plain = new TestMeasurement(1007);
    mRepository->AddDataSource(plain);
    // Positions carry the meaning here: 0 to 5 are the trial events, 6 to 8 the data set events, 9
    // and 10 the source's own Deleted and Undeleted. Inserting an event shifts both expected
    // vectors below.
    auto counts = [](TestMeasurement& source) {
        const ZData::ITrialMeasurement& face = source;
        const ZData::IDataMeasurement& measurement = source;
        return QVector<int> { face.TrialAdded.HandlerCount(), face.TrialDeleting.HandlerCount(),
            face.TrialDeleted.HandlerCount(), face.TrialUndeleted.HandlerCount(),
            face.TrialRunAdded.HandlerCount(), face.TrialRunDeleted.HandlerCount(),
            measurement.DataSetAdded.HandlerCount(), measurement.DataSetDeleted.HandlerCount(),
            measurement.DataSetUndeleted.HandlerCount(), measurement.Deleted.HandlerCount(),
            measurement.Undeleted.HandlerCount() };
    };

    // Others listen to the sources too: only the render set's own bindings are counted.
    const QVector<int> trialsBefore = counts(*trials);
    const QVector<int> plainBefore = counts(*plain);
    auto added = [](const QVector<int>& now, const QVector<int>& before) {
        QVector<int> difference;
        for (int index = 0; index < now.size(); ++index)
            difference << now[index] - before[index];
        return difference;
    };

    mRenderSet->AddInput(trials->GetDataToken(), false, false);
    mRenderSet->AddInput(plain->GetDataToken(), false, false);

    EXPECT_EQ(added(counts(*trials), trialsBefore), QVector<int>({ 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1 }));
    EXPECT_EQ(added(counts(*plain), plainBefore), QVector<int>({ 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 }));
    // Removing the inputs must bring each count back to its starting value, otherwise a source
    // would keep calling a render set that no longer shows it.
    mRenderSet->RemoveInput(trials->GetDataToken());
    mRenderSet->RemoveInput(plain->GetDataToken());
    EXPECT_EQ(counts(*trials), trialsBefore);
    EXPECT_EQ(counts(*plain), plainBefore);
}

struct TrialEventCase
{
    const char* mName;
    // Must stay within 1 to 6, because Raise subtracts one and indexes its array with the result:
    // 1 is TrialAdded, 6 is TrialRunDeleted.
    int mEvent;
    // Templates of the calls expected from the calculation, in order. The IDs exist only at run
    // time, so %1 is filled with the renderer's dependent data set and %2 with the trial.
    QStringList mCalls;
    // Compared as written; the 7 in these lines is the number the test puts into its event
    // arguments.
    QStringList mLog;
};

class TrialEventTest : public RenderSetTest, public ::testing::WithParamInterface<TrialEventCase>
{
protected:
    // The six events share one signature, which lets a case choose its event by number and one
    // test body serve them all.
    static void Raise(ZData::ITrialMeasurement& source, int event, ZData::TrialEventArgs& args)
    {
        ZEvent<ZData::ITrialMeasurement&, ZData::TrialEventArgs&>* events[]
            = { &source.TrialAdded, &source.TrialDeleting, &source.TrialDeleted, &source.TrialUndeleted,
                  &source.TrialRunAdded, &source.TrialRunDeleted };
        events[event - 1]->Raise(source, args);
    }
};

TEST_P(TrialEventTest, EachTrialEventReachesTheCalculationsAndThePlotAreaAsItsOwn)
{
    const TrialEventCase& c = GetParam();
    auto* trials = new CalculatingTrialSource;
    mRepository->AddDataSource(trials);
    mRenderSet->AddInputWithRunList(trials->GetDataToken(), true, true, {}, false);
    // Fatal on failure, since renderer 0 is read straight afterwards.
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    // What the renderer's bundle names as its dependent data set.
    const QString dataSet
        = mRenderSet->GetRenderers()[0]->GetBundle()->GetInputToken(1).GetDataSetID().toString();
    const QUuid trial = QUuid::createUuid();
    // Only the plot area's log is emptied. The calculation's calls are not, so the comparison
    // below also requires that adding the input made no recorded call.
    mPlotArea.mLog.clear();

    ZData::TrialEventArgs args(trial, 7, nullptr, true);
    Raise(*trials, c.mEvent, args);

    QStringList expected;
    // For the Added case "1 %1 %2" turns into "1", the data set ID and the trial ID, separated by
    // spaces. Both values go in with one call, so text inside the first is not taken for a
    // placeholder of the second.
    for (const QString& call : c.mCalls)
        expected << call.arg(dataSet, trial.toString());
    EXPECT_EQ(trials->mCalls, expected);
    EXPECT_EQ(mPlotArea.mLog, c.mLog);
}

// A deletion arrives in two halves: Deleting goes to the calculation alone, Deleted to the plot
// area alone. The two run events give the same call, 5, and leave no line in the plot area's log.
INSTANTIATE_TEST_SUITE_P(Events, TrialEventTest,
    ::testing::Values(TrialEventCase { "Added", 1, { "1 %1 %2" }, { "trial added 7" } },
        TrialEventCase { "Deleting", 2, { "2 %1 %2 1" }, {} },
        TrialEventCase { "Deleted", 3, {}, { "trial event 7" } },
        TrialEventCase { "Undeleted", 4, { "4 %1 %2" }, { "trial event 7" } },
        TrialEventCase { "RunAdded", 5, { "5 %1 %2" }, {} },
        TrialEventCase { "RunDeleted", 6, { "5 %1 %2" }, {} }),
    [](const auto& info) { return std::string(info.param.mName); });

// Two conditions are switched off one at a time. A plot area that does not follow trials is still
// told of the new one, but the calculation is not; an inactive render set tells neither.
TEST_F(RenderSetTest, NewTrialIsPassedOnOnlyWhenThePlotAreaFollowsItAndTheRenderSetIsActive)
{
    auto* trials = new CalculatingTrialSource;
    mRepository->AddDataSource(trials);
    mRenderSet->AddInputWithRunList(trials->GetDataToken(), true, true, {}, false);
    ZData::TrialEventArgs args(QUuid::createUuid(), 3, nullptr, false);
    mPlotArea.mLog.clear();

    mPlotArea.mFollowTrials = false;
    trials->TrialAdded.Raise(*trials, args);
    EXPECT_TRUE(trials->mCalls.isEmpty());
    EXPECT_EQ(mPlotArea.mLog, QStringList { "trial added 3" });

    // Following is switched on again first, so that the inactive state alone accounts for the
    // silence.
    mPlotArea.mFollowTrials = true;
    mRenderSet->SetActive(false);
    trials->TrialAdded.Raise(*trials, args);
    EXPECT_TRUE(trials->mCalls.isEmpty());
    // Still the single line from the first raise; the second one added nothing.
    EXPECT_EQ(mPlotArea.mLog.size(), 1);
}

// The axis bundle shows one input at a time: the first added stays until it is removed, then the
// next remaining one takes its place.
TEST_F(RenderSetTest, DependentAxisShowsTheFirstInputAndNewRunsTakeItsUnitWhereItConverts)
{
    auto axis = std::make_unique<ZLinearAxis>(nullptr, nullptr, nullptr, false, true);
    ASSERT_NE(axis->GetBundle(), nullptr);
    mRenderSet->SetDependentAxis(axis.get());
    // Each test here that expects two renderers sets this value before adding its inputs.
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* length = Register();
    length->SetDefaultUnit(1280);
    TestDataMeasurement* time = Register();
    time->SetDefaultUnit(256);
    ZData::IDataBundle* axisBundle = axis->GetBundle();

    mRenderSet->AddInput(length->GetDataToken(), true, false);
    EXPECT_EQ(axisBundle->GetInputToken(1).GetEUID(), length->GetEUID());
    // Moves the axis away from the measurement's default unit, 1280, before the runs are added. A
    // renderer that later reads 1281 must therefore have taken its unit from the axis and not from
    // its source.
    ASSERT_EQ(axisBundle->SetInputUnit(1, 1281), int32_t(ZData::NoError));
    mRenderSet->AddInput(time->GetDataToken(), true, false);
    EXPECT_EQ(axisBundle->GetInputToken(1).GetEUID(), length->GetEUID());

    // The order of these two adds fixes the indexes below: renderer 0 reads the length run,
    // renderer 1 the time run.
    length->Add(1, 1);
    time->Add(1, 1);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    EXPECT_EQ(mRenderSet->GetRenderers()[0]->GetBundle()->GetInputUnit(1), 1281);
    // Seconds do not convert into centimetres: that run stays in its own unit.
    EXPECT_EQ(mRenderSet->GetRenderers()[1]->GetBundle()->GetInputUnit(1), 256);

    // Losing the shown input passes the axis to the time measurement; losing that one too leaves
    // the axis bundle without a source.
    mRenderSet->RemoveInputAndTell(length->GetDataToken());
    EXPECT_EQ(axisBundle->GetInputToken(1).GetEUID(), time->GetEUID());
    mRenderSet->RemoveInputAndTell(time->GetDataToken());
    EXPECT_FALSE(axisBundle->HasInputDataSource(1));
    // The render set was given a plain pointer to the local axis, which is destroyed when this
    // body ends, earlier than the fixture's members. Resetting here ends the render set while the
    // axis still exists.
    mRenderSet.reset();
}

// A trial measurement that names itself as its data-parameter object, as the calculated ones do, and
// whose data sets are read as they are.
class SelfNamingTrialSource : public CalculatingTrialSource
{
public:
    // The flag is read on each call, so a test can switch it after the source has been registered.
    // Null means that the source names no object.
    ZData::IDataSource* GetDataParameterSource() override { return mNamesItself ? this : nullptr; }
    // An ID without a data set gives null, not an adapter around a null pointer.
    ZDataAdapter* CreateDataSetAdapter(const QUuid& id) override
    {
        ZDataSet* dataSet = GetDataSet(id);
        return dataSet ? new ZDataSetAdapter(dataSet) : nullptr;
    }

    bool mNamesItself = true;
};

struct DeletedTrialCase
{
    const char* mName;
    // Group given to the data set on show: 13 for the collection of trials, 1 for a single run.
    int32_t mShownGroup;
    // Whether the calculation still holds an entry when the deletion is announced.
    bool mHoldsTrials;
    bool mNamesObject;
    // Travels in the event arguments and decides whether the hiding is put on the undo stack.
    bool mUndoable;
    // Expected outcome. The expected undo step is not stored but derived: it exists when this and
    // mUndoable are both true.
    bool mHidden;
};

class DeletedTrialTest : public RenderSetTest, public ::testing::WithParamInterface<DeletedTrialCase>
{
};

// The renderer is hidden, not removed, so the pointer taken before the event stays usable for the
// checks and for the undo.
TEST_P(DeletedTrialTest, RenderersOfAnObjectWithoutTrialsLeftAreHidden)
{
    const DeletedTrialCase& c = GetParam();
    // The undo stack is one shared instance. Making it here and destroying it at the end keeps a
    // step of one case from being seen by CanUndo in the next.
    ZUndoStack::Initialize(true);
    auto* trials = new SelfNamingTrialSource;
    mRepository->AddDataSource(trials);
    trials->mNamesItself = c.mNamesObject;
    // A single entry is enough to count as trials left. The event below carries a different, fresh
    // ID.
    if (c.mHoldsTrials)
        trials->mHeldEntries << QUuid::createUuid();
    ZDataToken shown = trials->GetDataToken();
    shown.SetDataSetID(trials->AddDataSet(2, c.mShownGroup)->GetID());
    mRenderSet->AddInputWithRunList(shown, true, true, {}, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* renderer = mRenderSet->GetRenderers()[0];
    mPlotArea.mLog.clear();

    ZData::TrialEventArgs args(QUuid::createUuid(), 4, nullptr, c.mUndoable);
    trials->TrialDeleted.Raise(*trials, args);

    EXPECT_EQ(mPlotArea.mLog, QStringList { "trial event 4" });
    EXPECT_EQ(renderer->GetBasicProperties().mShowRenderer, !c.mHidden);
    ZUndoStack* stack = ZUndoStack::Instance();
    // NoTrialLeft hides the renderer but expects no step, true && false; NoTrialLeftAsAnUndoStep
    // expects one, true && true, and undoing it shows the renderer again.
    EXPECT_EQ(stack->CanUndo(), c.mHidden && c.mUndoable);
    if (stack->CanUndo()) {
        stack->Undo();
        EXPECT_TRUE(renderer->GetBasicProperties().mShowRenderer);
    }
    // The render set goes first, while the undo stack still exists; the fixture would drop it only
    // after the stack is gone.
    mRenderSet.reset();
    ZUndoStack::DestroyInstance();
}

// The last three cases each change one value of the second: an entry is held, the group is 1, or
// no object is named. Each change alone keeps the renderer visible, so hiding needs all three
// conditions together.
INSTANTIATE_TEST_SUITE_P(Cases, DeletedTrialTest,
    ::testing::Values(DeletedTrialCase { "NoTrialLeft", 13, false, true, false, true },
        DeletedTrialCase { "NoTrialLeftAsAnUndoStep", 13, false, true, true, true },
        DeletedTrialCase { "TrialsLeft", 13, true, true, true, false },
        DeletedTrialCase { "OneRunNotTheTrialCollection", 1, false, true, true, false },
        DeletedTrialCase { "NoObjectNamed", 13, false, false, true, false }),
    [](const auto& info) { return std::string(info.param.mName); });

// A lookup succeeds for a valid renderer index whose input is a data-parameter source. Otherwise
// it returns null and leaves the caller's ID as it was.
TEST_F(RenderSetTest, TrialInterfaceOfARendererIsThatOfItsDataParameterInputOnly)
{
    auto* trials = new CalculatingTrialSource;
    mRepository->AddDataSource(trials);
    mRenderSet->AddInputWithRunList(trials->GetDataToken(), true, true, {}, false);
    TestDataMeasurement* plain = Register({ 1 });
    mPlotArea.mBehavior = 2;
    mRenderSet->AddInput(WideToken(plain), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);

    QUuid euid;
    EXPECT_EQ(mRenderSet->GetTrialInterfaceOfRenderer(0, 1, euid), trials);
    EXPECT_EQ(euid, trials->GetEUID());
    const QUuid untouched = QUuid::createUuid();
    // In turn: the trial renderer's independent input, the ordinary measurement's dependent input,
    // an index one past the last renderer, and a negative index.
    for (const auto& where :
        { std::make_pair(0, 0), std::make_pair(1, 1), std::make_pair(2, 1), std::make_pair(-1, 1) }) {
        // Set anew on each pass, so a write during one lookup cannot affect the check of the next.
        euid = untouched;
        EXPECT_EQ(mRenderSet->GetTrialInterfaceOfRenderer(where.first, where.second, euid), nullptr)
            << where.first << " " << where.second;
        EXPECT_EQ(euid, untouched);
    }
}

// Writes which measurement's runs reach the independent handlers ("added clock"), then handles them.
class IndependentLoggingRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::ZRenderSet;
    // The entry is written before the base class acts, so the log keeps the order of arrival even
    // when handling the run ends the binding.
    void OnIndependentDataSetAdded(
        ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args) override
    {
        Log(QStringLiteral("added"), measurement);
        ZRenderSet::OnIndependentDataSetAdded(measurement, args);
    }
    void OnIndependentDataSetDeleted(
        ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args) override
    {
        Log(QStringLiteral("deleted"), measurement);
        ZRenderSet::OnIndependentDataSetDeleted(measurement, args);
    }
    void OnIndependentDataSetUndeleted(
        ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs& args) override
    {
        Log(QStringLiteral("undeleted"), measurement);
        ZRenderSet::OnIndependentDataSetUndeleted(measurement, args);
    }
    // Returns the entries and leaves the log empty, so each check covers just what happened since
    // the previous one. Entries that are not taken turn up in the next check.
    QStringList Take() { return std::exchange(mLog, {}); }

    // Keyed by the measurement's EUID. A measurement missing here is still logged, but with an
    // empty name after the space.
    QHash<QUuid, QString> mNames;

private:
    void Log(const QString& what, ZData::IDataMeasurement& measurement)
    {
        mLog << what + QLatin1Char(' ') + mNames.value(measurement.GetDataToken().GetEUID());
    }

    QStringList mLog;
};

class IndependentMeasurementTest : public RenderSetTest
{
protected:
    // The base set-up makes a render set of its own. It is dropped before the logging one is
    // created, so that two render sets never share the plot area.
    void SetUp() override
    {
        RenderSetTest::SetUp();
        mRenderSet.reset();
        mLogging = new IndependentLoggingRenderSet(&mPlotArea, nullptr);
        mRenderSet.reset(mLogging);
        mPlotArea.mBehavior = 2;
    }
    // Each entry of groups stands for one run: { 1, 1 } leads to the two renderers asserted in the
    // first test. The name is entered here so that log lines read "added clock" instead of showing
    // an ID.
    TestDataMeasurement* Named(const QString& name, const std::vector<int32_t>& groups = {})
    {
        TestDataMeasurement* measurement = Register(groups);
        mLogging->mNames.insert(measurement->GetEUID(), name);
        return measurement;
    }
    // What the plot area does before it hands its render sets a new independent measurement.
    void SetIndependent(TestDataMeasurement* measurement)
    {
        // The plot area names the new measurement before the render set hears of it, so at that
        // moment it can no longer tell which one is being left.
        mPlotArea.mIndependentToken = WideToken(measurement);
        mRenderSet->SetIndependentToken(WideToken(measurement), false);
    }
    // Input 0 of a bundle is the independent one, input 1 the dependent one.
    QUuid IndependentRun(int renderer) const
    {
        return mRenderSet->GetRenderers()[renderer]->GetBundle()->GetInputToken(0).GetDataSetID();
    }

    // Borrowed: mRenderSet owns the object, so this pointer must not be used once a test has reset
    // mRenderSet.
    IndependentLoggingRenderSet* mLogging = nullptr;
};

// Following is a one-shot state: a new independent token or a deleted run arms it, a new or
// restored run ends it. The test walks through these changes and reads the log after each.
TEST_F(IndependentMeasurementTest, RenderersTakeTheFirstNewRunOnceAndUnsubscribingEndsIt)
{
    TestDataMeasurement* shown = Named("shown", { 1, 1 });
    TestDataMeasurement* clock = Named("clock");
    mRenderSet->AddInput(WideToken(shown), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);

    SetIndependent(clock);
    EXPECT_EQ(mRenderSet->GetOwnIndependentToken(), WideToken(clock));
    for (ZTwoDimensionDataRender* renderer : mRenderSet->GetRenderers())
        EXPECT_EQ(renderer->GetBundle()->GetInputToken(0).GetEUID(), clock->GetEUID());

    // The first new run binds every renderer and ends the following; the second is not heard.
    const QUuid first = clock->Add(1)->GetID();
    EXPECT_EQ(mLogging->Take(), QStringList { "added clock" });
    EXPECT_EQ(IndependentRun(0), first);
    EXPECT_EQ(IndependentRun(1), first);
    // This run goes unheard, yet its ID is needed for the deletion that arms the following again.
    const QUuid second = clock->Add(2)->GetID();
    EXPECT_TRUE(mLogging->Take().isEmpty());

    // A deleted run of the measurement the renderers read re-arms it; a restored run disarms it.
    clock->DeleteDataSet(second, true);
    EXPECT_EQ(mLogging->Take(), QStringList { "deleted clock" });
    const QUuid third = clock->Add(3)->GetID();
    EXPECT_EQ(mLogging->Take(), QStringList { "added clock" });
    EXPECT_EQ(IndependentRun(0), first) << "a renderer that reads a run keeps it";
    // Deleting arms and restoring disarms, so the run added next must leave no "added" entry
    // behind the two expected ones.
    clock->DeleteDataSet(third, true);
    clock->UndeleteDataSet(third);
    clock->Add(4);
    EXPECT_EQ(mLogging->Take(), QStringList({ "deleted clock", "undeleted clock" }));

    // Unsubscribing any source ends all three; only a new independent token binds them again.
    mRenderSet->RemoveInput(WideToken(shown));
    // The third run was restored above, so it can be deleted a second time; without bindings
    // neither this nor the add is logged.
    clock->DeleteDataSet(third, true);
    clock->Add(5);
    EXPECT_TRUE(mLogging->Take().isEmpty());
    SetIndependent(clock);
    clock->Add(6);
    EXPECT_EQ(mLogging->Take(), QStringList { "added clock" });

    // A render set that goes leaves nothing bound (AddressSanitizer).
    SetIndependent(clock);
    mRenderSet.reset();
    clock->Add(7);
}

// Checks that the render set unbinds by what it bound itself, whether the plot area names the new
// measurement, none at all, or the one being shown.
TEST_F(IndependentMeasurementTest, AnotherIndependentMeasurementMovesTheBindings)
{
    TestDataMeasurement* shown = Named("shown", { 1 });
    TestDataMeasurement* first = Named("first");
    TestDataMeasurement* second = Named("second");
    mRenderSet->AddInput(WideToken(shown), true, false);

    SetIndependent(first);
    SetIndependent(second);
    // The measurement that was left gets its run first; a binding still on it would put "added
    // first" into the log.
    first->Add(1);
    second->Add(1);
    EXPECT_EQ(mLogging->Take(), QStringList { "added second" });
    EXPECT_EQ(mRenderSet->GetRenderers()[0]->GetBundle()->GetInputToken(0).GetEUID(), second->GetEUID());

    // A plot area that no longer names the old measurement: the render set lets go of the one it bound.
    SetIndependent(first);
    mPlotArea.mIndependentToken = ZDataToken::Null();
    mRenderSet->SetIndependentToken(WideToken(second), false);
    first->Add(2);
    EXPECT_TRUE(mLogging->Take().isEmpty());

    // A render set that shows the independent measurement itself does not follow its runs.
    SetIndependent(shown);
    // Adds and deletes a run of the measurement that is both shown and independent, with an add on
    // the one just left between them. None of the three may reach the independent handlers.
    const QUuid run = shown->Add(2)->GetID();
    second->Add(2);
    shown->DeleteDataSet(run, true);
    EXPECT_TRUE(mLogging->Take().isEmpty());
    EXPECT_EQ(mRenderSet->GetRenderers()[0]->GetBundle()->GetInputToken(0).GetEUID(), shown->GetEUID());
}

TEST_F(RenderSetTest, DataParameterRenderersHearOfANewIndependentMeasurement)
{
    auto* trials = new CalculatingTrialSource(1015);
    mRepository->AddDataSource(trials);
    auto* runs = new CalculatingTrialSource(1016);
    mRepository->AddDataSource(runs);
    TestDataMeasurement* clock = Register();
    mRenderSet->AddInputWithRunList(trials->GetDataToken(), true, true, {}, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);

    // Over an ordinary measurement a trial renderer's calculation is told that its source is of trials.
    mRenderSet->SetIndependentToken(WideToken(clock), false);
    EXPECT_EQ(trials->mCalls, QStringList { "not trial type 0" });

    // Over a data-parameter measurement of runs: the entries move unless it has some, and its change
    // ends in the calculation behind the renderer's new independent input.
    trials->mCalls.clear();
    // Here the plot area names the measurement being left. An ordinary one has no calculation to
    // warn, so only the closing "input change 0" is expected.
    mPlotArea.mIndependentToken = WideToken(clock);
    mRenderSet->SetIndependentToken(runs->GetDataToken(), false);
    EXPECT_EQ(trials->mCalls, QStringList { "hand entries" });
    EXPECT_EQ(runs->mCalls, QStringList { "input change 0" });

    // Leaving it begins the change there first; the new calculation holds entries already.
    trials->mCalls.clear();
    runs->mCalls.clear();
    // One held entry is enough to suppress the "hand entries" call seen in the previous step.
    runs->mHeldEntries << QUuid::createUuid();
    // The same source is now both the one left and the one taken up, so its log shows the whole
    // change: 1 begins it, 0 ends it.
    mPlotArea.mIndependentToken = runs->GetDataToken();
    mRenderSet->SetIndependentToken(runs->GetDataToken(), false);
    EXPECT_TRUE(trials->mCalls.isEmpty());
    EXPECT_EQ(runs->mCalls, QStringList({ "input change 1", "input change 0" }));
}

struct HandedDataSetCase
{
    const char* mName;
    // Zero leaves the plot area's independent token untouched.
    int32_t mIndependentType;
    // Whether redo passes the handed-out data set on to the calculation with a "receive" call.
    bool mReceives;
};

class HandedDataSetTest : public RenderSetTest, public ::testing::WithParamInterface<HandedDataSetCase>
{
};

// A data-parameter measurement is shown through the data set its calculation hands out: a trial one
// over an independent measurement of runs keeps it to itself; the step gives it back when it goes.
TEST_P(HandedDataSetTest, ChangingToADataParameterMeasurementShowsTheDataSetItsCalculationHandsOut)
{
    const HandedDataSetCase& c = GetParam();
    auto* trials = new CalculatingTrialSource;
    mRepository->AddDataSource(trials);
    const QUuid handedId = trials->AddDataSet(2)->GetID();
    // The recording calculation is given its answer in advance: its own token, narrowed to one
    // data set.
    trials->mHandedOut = trials->GetDataToken();
    trials->mHandedOut.SetDataSetID(handedId);
    if (c.mIndependentType != 0) {
        // This ID belongs to no registered source, so the type set next is what distinguishes the
        // cases.
        mPlotArea.mIndependentToken.SetEUID(QUuid::createUuid());
        mPlotArea.mIndependentToken.SetDataSourceType(c.mIndependentType);
    }
    ZDataToken requested = trials->GetDataToken();
    requested.SetDataSourceType(1015);

    // Creating the step already asks the calculation for its data set and replaces the requested
    // token, before any redo.
    auto step = std::make_unique<ZRedoUndoRenderSetDependentMeasurementChange>(
        mRenderSet.get(), requested, ZDataToken(), QStringLiteral("T"), false);
    EXPECT_EQ(step->GetNewToken(), trials->mHandedOut);
    EXPECT_EQ(trials->mDataSetCalls, QStringList { "hand out" });

    step->redo();
    const QString received = QStringLiteral("receive %1 0").arg(handedId.toString());
    EXPECT_EQ(trials->mDataSetCalls.contains(received), c.mReceives);
    ASSERT_FALSE(mPlotArea.mFirstInputTokens.isEmpty());
    EXPECT_EQ(mPlotArea.mFirstInputTokens.last(), trials->mHandedOut);
    step->undo();
    // Emptied after the undo, so the single "release" expected below has to come from destroying
    // the step.
    trials->mDataSetCalls.clear();
    step.reset();
    EXPECT_EQ(trials->mDataSetCalls, QStringList { QStringLiteral("release %1").arg(handedId.toString()) });
}

// A user's run parameter drawn against the runs' numbers: both inputs read the parameters' one row per
// run, whichever axis was chosen first.
TEST_F(RenderSetTest, ARunParameterAgainstTheRunNumbersReadsARowPerRunWhicheverAxisComesFirst)
{
    // The parameters keep their values as the program's number texts write them.
    UseEnglishNumberTexts();
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    ASSERT_NE(manager, nullptr);
    mRepository->CreateTrial(1, QStringLiteral("Trial 1"));
    mRepository->SetCurrentTrial(1);
    const QUuid distance = QUuid::createUuid();
    ASSERT_EQ(manager->AddRunParameter(distance, QStringLiteral("Distance"), 1), 0);
    // Run numbers 1, 2, 3 go with distances 1.5, 3 and 4.5. No pair is equal, so swapped axes or
    // shifted rows give a wrong number.
    for (int32_t run = 1; run <= 3; ++run) {
        mRepository->CreateParameterRun(0, run, QStringLiteral("Run %1").arg(run));
        ASSERT_EQ(manager->SetRunParameterValue(uint32_t(run), distance, QVariant(1.5 * run)), 0);
    }
    const ZDataToken numbers
        = mRepository->CreateDataParameterMeasurement(BuiltInParameterIds[RunNumberParameter]);
    const ZDataToken distances = mRepository->CreateDataParameterMeasurement(distance);
    ASSERT_FALSE(numbers.GetEUID().isNull());
    ASSERT_FALSE(distances.GetEUID().isNull());
    for (bool independentFirst : { true, false }) {
        SCOPED_TRACE(independentFirst ? "run numbers first" : "distances first");
        // The axes' choices as their menus ask for them.
        mRenderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
        // Without this the second pass would start with the run numbers of the first still named
        // as independent.
        mPlotArea.mIndependentToken = ZDataToken();
        const auto chooseNumbers = [&] {
            // The request takes the previous token, so it has to come before the plot area's token
            // is overwritten.
            mRenderSet->RequestIndependentMeasurementChange(numbers, mPlotArea.mIndependentToken);
            mPlotArea.mIndependentToken = numbers;
        };
        if (independentFirst)
            chooseNumbers();
        mRenderSet->RequestMeasurementChange(nullptr, distances, ZDataToken());
        if (!independentFirst)
            chooseNumbers();
        ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
        ZData::IDataBundle2D* bundle = mRenderSet->GetRenderers().first()->GetBundle();
        ASSERT_NE(bundle, nullptr);
        // One row for each of the three runs; a different count means that the two inputs were not
        // matched run by run.
        ASSERT_EQ(bundle->GetNumberOfValidRows(), 3);
        for (int row = 0; row < 3; ++row) {
            QVariant x;
            QVariant y;
            bundle->GetDataAtIndex2D(row, x, y);
            EXPECT_EQ(x.toDouble(), row + 1.0) << "row " << row;
            // Row 0 must read 1 and 1.5, row 2 must read 3 and 4.5. Multiples of 1.5 are exact in
            // binary, so plain equality holds.
            EXPECT_EQ(y.toDouble(), 1.5 * (row + 1)) << "row " << row;
        }
    }
}

// Only the "receive" call differs between the cases; the token handed out, the plot area's input
// and the final release are the same in both.
INSTANTIATE_TEST_SUITE_P(Independent, HandedDataSetTest,
    ::testing::Values(HandedDataSetCase { "NoIndependentMeasurement", 0, true },
        HandedDataSetCase { "RunParameter", 1016, false }),
    [](const ::testing::TestParamInfo<HandedDataSetCase>& info) { return std::string(info.param.mName); });

} // namespace
