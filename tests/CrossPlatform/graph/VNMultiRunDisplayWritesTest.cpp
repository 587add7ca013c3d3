#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/ui/ZAskButton.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Stands for the trial filter dialog: the test gives the trial numbers it answers with.
class RunTrialFilterDialog : public QDialog
{
    Q_OBJECT

public:
    RunTrialFilterDialog() { setObjectName(QStringLiteral("TrialFilterDialog")); }
    // Being invokable, it can be called by name through the meta-object, so a caller that holds
    // only a QDialog can still fetch the choice.
    Q_INVOKABLE QVector<int> GetSelectedTrialNumbers() const { return sChosen; }

    // Static because the registry's creator makes the dialog and the test never holds it
    // beforehand. A test sets the choice before the dialog opens, and it stays until the next
    // assignment.
    static QVector<int> sChosen;
};

QVector<int> RunTrialFilterDialog::sChosen;

// More than one test calls this against the same registry instance, so the creator is registered
// only while the name is still free.
void RegisterTrialFilterDialog()
{
    NamedCreatorRegistry& registry = NamedCreatorRegistry::Instance();
    if (!registry.IsRegistered(QStringLiteral("TrialFilterDialog")))
        registry.Register(QStringLiteral("TrialFilterDialog"), [] { return new RunTrialFilterDialog; });
}

// Each call draws a new identifier, so calling it twice with the same number gives two different
// trials. A test that must address one later keeps the item or reads the identifier back from the
// graph.
ZAvailableDataSetListItem Trial(int number)
{
    ZAvailableDataSetListItem item;
    item.mKind = 2048;
    item.mNumber = number;
    item.mIdentifier = QUuid::createUuid();
    item.mName = QStringLiteral("Trial %1").arg(number);
    return item;
}

// Builds the value a list setter receives. Starting from the current list keeps the names and
// replaces the three parts a user can change: the entry clicked (0 is the entry for all, -1 none),
// the checks and the state.
ZCheckListWithStateType Written(
    const ZCheckListWithStateType& base, int index, const QMap<int, bool>& checks, bool state)
{
    ZCheckListWithStateType value = base;
    value.mIndex = index;
    value.mChecks = checks;
    value.mState = state;
    return value;
}

// A graph whose first plot area draws two runs of one measurement.
class RunListsTest : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        // The runs are shown by hand: a pane that follows new runs would draw the second by itself.
        PlotArea(0)->SetBehaviorWhenNewDataSetAdded(0);
        mMeasurement = AddMeasurement();
        for (int number : { 1, 2 }) {
            ZDataSet* run = mMeasurement->Add(number);
            // One point is enough, as these tests ask whether a run is shown and not what it looks
            // like.
            run->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1), ZDataSet::EditPolicy::Forced);
            mRuns[number - 1] = AddInputRun(PlotArea(0), run);
            // A fatal failure during set-up keeps the test body from running, so no test goes on
            // with a null run.
            ASSERT_NE(mRuns[number - 1], nullptr);
            // The data set's identifier is kept beside the renderer because Shown() compares data
            // sets: the renderer that shows a run again need not be the one stored in mRuns.
            mRunIds[number - 1] = run->GetID();
        }
    }
    // Behaviour 1 (only the newest run in view) would hide a run whenever another is shown, so the
    // plot area starts on 0.
    void ShowRuns(bool shown)
    {
        PlotArea(0)->SetBehaviorWhenNewDataSetAdded(0);
        for (ZTwoDimensionDataRender* run : PlotArea(0)->GetRenderSet(0)->GetRenderers())
            run->GetBasicProperties().SetShowRenderer(shown);
        // The flags above are set straight on the properties, so the list is rebuilt to bring its
        // checks in line before a test reads or writes it.
        mGraph->RebuildAvailableLists();
    }
    // Whether a shown renderer draws the run: its own, or one made for it when it was shown again.
    bool Shown(int run) const
    {
        const QUuid dataSet = mRunIds[run];
        for (ZTwoDimensionDataRender* renderer : PlotArea(0)->GetRenderSet(0)->GetRenderers()) {
            if (renderer->GetBasicProperties().mShowRenderer
                && renderer->GetDataToken().GetDataSetID() == dataSet)
                return true;
        }
        return false;
    }
    // The position in the undo stack, not the number of steps it holds: an undo lowers it by one
    // and a redo raises it again.
    static int Steps() { return ZUndoStack::Instance()->ActiveIndex(); }

    TestDataMeasurement* mMeasurement = nullptr;
    ZTwoDimensionDataRender* mRuns[2] = {};
    QUuid mRunIds[2];
};

TEST_F(RunListsTest, TheRebuildListsTheMeasurementsDataSetsAndChecksThoseAShownRendererDraws)
{
    // Two further data sets of the same measurement, added with an explicit second argument, must
    // not become entries: the list is expected to stay at three names.
    mMeasurement->Add(1, 2048);
    mMeasurement->Add(1, 1536);
    mRuns[0]->GetBasicProperties().SetShowRenderer(false);
    // A trial added by hand does not outlive the rebuild, which is why the trial list is expected
    // to be empty at the end of this block.
    mGraph->AddTrialItem(Trial(1), true);
    mGraph->RebuildAvailableLists();
    // The last expectation reads this after another rebuild without fetching it again, so it has
    // to refer to the graph's own list and not to a copy.
    const ZCheckListWithStateType& list = mGraph->GetAvailableDataSets();
    ASSERT_EQ(list.mNames.size(), 3) << "the entry for all and the two runs, no trial data";
    ZDataSet* first = ZDataRepository::Instance()->FindDataSetByToken(mRuns[0]->GetDataToken());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.mNames.at(1), first->GetName());
    // Entry numbers are one higher than the index into mRuns, because entry 0 stands for all. With
    // mRuns[0] hidden only entry 2 is left in the map.
    EXPECT_EQ(mGraph->CheckedMapWithoutAll(), (QMap<int, bool> { { 2, true } }));
    EXPECT_FALSE(list.mChecks.value(0, false));
    EXPECT_TRUE(mGraph->GetTrials().mNames.isEmpty());

    mRuns[0]->GetBasicProperties().SetShowRenderer(true);
    mGraph->RebuildAvailableLists();
    EXPECT_TRUE(list.mChecks.value(0, false)) << "every run checked checks the entry for all";
}

TEST_F(RunListsTest, WritesOfTheDataSetListShowAndHideRunsAsOneStepEach)
{
    struct Write
    {
        int index;
        QMap<int, bool> checks;
        bool state;
    };
    struct Case
    {
        const char* what;
        bool shownAtStart;
        QVector<Write> writes;
        // -1: either, as a plot area's notices may rebuild the list meanwhile.
        int checks[3];
        bool state;
        // Adding is compared apart from the list's state because the two can differ: after
        // deselecting all, the state is on while adding stays off.
        bool adds;
        int steps;
        bool shown[2];
    };
    // In "switch and entry click" a single write both turns the state on and unchecks entry 2,
    // which gives one step, run 0 shown and run 1 hidden. "Every entry one by one" takes two
    // writes and so two steps, and the second write also checks entry 0, since every run is then
    // checked.
    const Case cases[] = {
        // The value's own checks are not stored: the operation decides them.
        { "deselect all", true, { { 0, { { 0, false }, { 1, true }, { 2, true } }, false } },
            { -1, false, false }, true, false, 1, { false, false } },
        { "select all turns adding on", false, { { 0, { { 0, true } }, false } }, { -1, true, true }, true,
            true, 1, { true, true } },
        { "switch and entry click", true, { { 2, { { 0, true }, { 1, true }, { 2, false } }, true } },
            { -1, true, false }, true, true, 1, { true, false } },
        { "every entry one by one", false,
            { { 1, { { 1, true } }, false }, { 2, { { 1, true }, { 2, true } }, false } },
            { true, true, true }, false, false, 2, { true, true } },
        { "one unchecked afterwards", true, { { 1, { { 0, true }, { 1, false }, { 2, true } }, false } },
            { -1, false, true }, false, false, 1, { false, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mGraph->SetAddNewDataSets(false);
        ShowRuns(c.shownAtStart);
        // Taken after the preparation, so that steps pushed by the preparation itself would not be
        // counted.
        const int steps = Steps();
        // The base value is fetched anew for each write, so the second write of a case starts from
        // the list the first one left.
        for (const Write& write : c.writes)
            mGraph->SetAvailableDataSets(
                Written(mGraph->GetAvailableDataSets(), write.index, write.checks, write.state));
        const ZCheckListWithStateType& list = mGraph->GetAvailableDataSets();
        for (int entry = 0; entry < 3; ++entry) {
            if (c.checks[entry] >= 0)
                EXPECT_EQ(list.mChecks.value(entry, false), c.checks[entry] != 0) << entry;
        }
        EXPECT_EQ(list.mState, c.state);
        EXPECT_EQ(mGraph->GetAddsNewDataSets(), c.adds);
        EXPECT_EQ(Steps() - steps, c.steps);
        EXPECT_EQ(Shown(0), c.shown[0]);
        EXPECT_EQ(Shown(1), c.shown[1]);
        // Adding switched on by a list write goes with behaviour 2 on the plot area. The next
        // round's ShowRuns() sets it back to 0.
        if (c.adds)
            EXPECT_EQ(PlotArea(0)->GetBehaviorWhenNewDataSetAdded(), 2);
    }

    // The switch and the click are undone together.
    ShowRuns(true);
    mGraph->SetAvailableDataSets(
        Written(mGraph->GetAvailableDataSets(), 2, { { 1, true }, { 2, false } }, true));
    ASSERT_FALSE(Shown(1));
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(Shown(1));
    // ShowRuns() had set 0 and the write moved it along with the switch. Had the switch and the
    // click been two steps, the one undo would have left either the run or the behaviour changed.
    EXPECT_EQ(PlotArea(0)->GetBehaviorWhenNewDataSetAdded(), 0);
}

TEST_F(RunListsTest, UndoOfSelectingOrDeselectingAllPutsBackEveryCheckAndTheAdding)
{
    struct Case
    {
        const char* what;
        bool selectAll;
        bool addsAtStart;
        // With adding already on, selecting all has nothing to switch and the plot area keeps the
        // 0 from ShowRuns(). Only the change from off to on ends in 2.
        int behaviorAfter;
    };
    const Case cases[] = {
        // Selecting all with adding off switches it on, and its undo off again.
        { "select all, adding off", true, false, 2 },
        { "select all, adding on", true, true, 0 },
        { "deselect all", false, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowRuns(true);
        // A mixed start, first run shown and second hidden, tells a restored snapshot from a plain
        // reversal: reversing "select all" would hide both runs, while the undo must bring back
        // exactly { 1 }.
        mRuns[1]->GetBasicProperties().SetShowRenderer(false);
        mGraph->RebuildAvailableLists();
        mGraph->SetAddNewDataSets(c.addsAtStart);
        ASSERT_EQ(mGraph->CheckedMapWithoutAll(), (QMap<int, bool> { { 1, true } }));
        const int steps = Steps();
        // The state written equals the one already in the list, so the write carries nothing but
        // the click on entry 0.
        mGraph->SetAvailableDataSets(
            Written(mGraph->GetAvailableDataSets(), 0, { { 0, c.selectAll } }, c.addsAtStart));
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(Shown(0), c.selectAll);
        EXPECT_EQ(Shown(1), c.selectAll);
        EXPECT_EQ(mGraph->GetAddsNewDataSets(), c.selectAll || c.addsAtStart);
        EXPECT_EQ(PlotArea(0)->GetBehaviorWhenNewDataSetAdded(), c.behaviorAfter);

        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(mGraph->CheckedMapWithoutAll(), (QMap<int, bool> { { 1, true } }));
        EXPECT_TRUE(Shown(0));
        EXPECT_FALSE(Shown(1));
        EXPECT_EQ(mGraph->GetAddsNewDataSets(), c.addsAtStart);
        // Undoing a switched-on adding leaves the plot area on 1, not on the 0 set at the start. A
        // round that needs 0 has to set it again, as ShowRuns() does.
        if (!c.addsAtStart && c.selectAll)
            EXPECT_EQ(PlotArea(0)->GetBehaviorWhenNewDataSetAdded(), 1);

        // The redo must repeat the whole write, and the undo after it brings the index back to
        // where this case began before the next one prepares its runs.
        ZUndoStack::Instance()->Redo();
        EXPECT_EQ(Shown(1), c.selectAll);
        ZUndoStack::Instance()->Undo();
    }
}

// A graph that keeps the newest run in view: its page hidden and shown again, or opened from a file
// whose switch for new data sets says on over a plot area that keeps the newest run. Select All shows
// both runs, and its undo the one shown before.
TEST_F(RunListsTest, SelectAllShowsEveryRunOfAGraphThatKeptTheNewestRunInView)
{
    for (const bool switchOn : { false, true }) {
        SCOPED_TRACE(switchOn ? "the switch says on" : "the page hidden and shown again");
        ShowRuns(true);
        mRuns[0]->GetBasicProperties().SetShowRenderer(false);
        mGraph->RebuildAvailableLists();
        mGraph->SetAddNewDataSets(switchOn);
        // Set after the switch, so that the second round has the two disagree: the switch says on
        // while the plot area is on 1.
        PlotArea(0)->SetBehaviorWhenNewDataSetAdded(1);
        mGraph->SetRespondToNewDataSets(false);
        mGraph->SetRespondToNewDataSets(true);
        EXPECT_EQ(mGraph->GetAvailableDataSets().mState, switchOn) << "the page changed the list's switch";
        mGraph->SetAvailableDataSets(Written(mGraph->GetAvailableDataSets(), 0, { { 0, true } }, switchOn));
        EXPECT_TRUE(Shown(0));
        EXPECT_TRUE(Shown(1));
        // The plot area moves from 1 to 2 even in the round where the switch was already on.
        // Compare the undo test above, where a plot area on 0 with adding on stays on 0.
        EXPECT_EQ(PlotArea(0)->GetBehaviorWhenNewDataSetAdded(), 2);
        ZUndoStack::Instance()->Undo();
        EXPECT_FALSE(Shown(0));
        EXPECT_TRUE(Shown(1));
        EXPECT_EQ(PlotArea(0)->GetBehaviorWhenNewDataSetAdded(), 1);
    }
}

TEST_F(RunListsTest, TheSwitchForNewDataSetsIsItsOwnStepInsideTheOuterOne)
{
    ShowRuns(true);
    QStringList read;
    QObject::connect(mGraph, &VNLineGraph::UpdateProperty,
        [&read](QObject*, const char* name, bool) { read << QString::fromLatin1(name); });
    const int steps = Steps();
    // Index -1 with no checks names no entry, so the state is the only thing this write changes
    // and the single step belongs to the switch alone.
    mGraph->SetAvailableDataSets(Written(mGraph->GetAvailableDataSets(), -1, {}, true));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(mGraph->GetAddsNewDataSets());
    EXPECT_TRUE(read.contains(QStringLiteral("AvailableDataSets")));
    // Emptied so that the last expectation can be met only by what the undo itself announces.
    read.clear();
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(mGraph->GetAddsNewDataSets());
    EXPECT_FALSE(mGraph->GetAvailableDataSets().mState);
    EXPECT_TRUE(read.contains(QStringLiteral("AvailableDataSets"))) << "the panel reads the list again";
}

TEST_F(RunListsTest, SelectingOrDeselectingAllSwitchesTheListOnButNotTheAdding)
{
    for (bool shown : { true, false }) {
        SCOPED_TRACE(shown);
        // Starting from the opposite visibility gives the call below something to change in both
        // rounds.
        ShowRuns(!shown);
        const int steps = Steps();
        // Called directly, this changes the runs and the list's state without a step and leaves
        // adding off. Writing entry 0 through SetAvailableDataSets() is what pushes a step and,
        // when selecting all, turns adding on.
        mGraph->SetAllDataSetsShown(shown);
        EXPECT_TRUE(mGraph->GetAvailableDataSets().mState);
        EXPECT_FALSE(mGraph->GetAddsNewDataSets());
        EXPECT_EQ(Shown(0), shown);
        EXPECT_EQ(Steps(), steps) << "no undo step";
        // Back to a snapshot: the first run as it was.
        mGraph->RestoreDataSetChecks({ { 1, !shown } });
        EXPECT_EQ(Shown(0), !shown);
        // The second run is absent from the snapshot and ends up hidden in both rounds, so an
        // absent entry counts as unchecked. With shown true, both runs are visible before the
        // restore, and { 1, false } leaves neither.
        EXPECT_EQ(Shown(1), false);
    }
}

TEST_F(RunListsTest, ARequestToShowATokenShowsItsRunOnEveryPlotAreaAsOneStep)
{
    ShowRuns(true);
    mRuns[1]->GetBasicProperties().SetShowRenderer(false);
    const int steps = Steps();
    mGraph->RequestConnectionToDataToken(mRuns[1]->GetDataToken());
    // Shown() accepts any shown renderer of the data set, so this holds whether the hidden
    // renderer is shown again or a new one is made for the run.
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(Steps(), steps + 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(Shown(1));
}

// The undo step of a run hidden or shown from the list names the run, in each shipped language.
TEST_F(RunListsTest, ARunHiddenOrShownFromTheListIsAnUndoStepNamedAfterIt)
{
    for (const char* language : { "enu", "dex" }) {
        SCOPED_TRACE(language);
        // The string table comes from the source tree named by the environment variable. If that
        // is unset, the path begins at /resources and the assertion on opening the file stops the
        // test.
        QFile table(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/resources/Strings/Velmarin_") + QLatin1String(language)
            + QStringLiteral(".txt"));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZResourceManager::LoadStrings(table));
        // Created without a parent, so the unique_ptr is its only owner. Its text is read again
        // after each write because it follows the step on top of the stack.
        std::unique_ptr<QAction> undo(ZUndoStack::Instance()->CreateUndoAction(nullptr, QString()));
        ASSERT_NE(undo, nullptr);
        for (bool shown : { false, true }) {
            SCOPED_TRACE(shown);
            ShowRuns(!shown);
            const QString run = mGraph->GetAvailableDataSets().mNames.value(1);
            ASSERT_FALSE(run.isEmpty());
            LogCapture log;
            // Entry 2 is written as it already stands, so only entry 1 changes. For shown false,
            // both runs start visible, entry 1 is unchecked and entry 2 stays checked, which gives
            // a step about a single run that can bear its name.
            mGraph->SetAvailableDataSets(Written(
                mGraph->GetAvailableDataSets(), 1, { { 0, false }, { 1, shown }, { 2, !shown } }, false));
            EXPECT_EQ(Shown(0), shown);
            const QString text = undo->text();
            EXPECT_TRUE(text.endsWith(run)) << qPrintable(text);
            // A text longer than the run's name proves that words from the string table come
            // before it. The name alone would also pass the expectation on the ending.
            EXPECT_GT(text.size(), run.size()) << qPrintable(text);
            // QString::arg logs this warning when a text has no place marker left for its
            // argument, so a language whose entry lacks the marker is noticed here.
            EXPECT_EQ(log.Count(QStringLiteral("Argument missing")), 0);
        }
    }
    // The strings are loaded through a static function and would outlast this test, so an empty
    // table is loaded after the last language.
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    ZResourceManager::LoadStrings(empty);
}

TEST_F(LineGraphOnPage, ATrialUncheckedLosesItsKeyAndUnknownTrialsChangeNothing)
{
    const ZAvailableDataSetListItem one = Trial(1);
    const ZAvailableDataSetListItem two = Trial(2);
    mGraph->AddTrialItem(one, false);
    mGraph->AddTrialItem(two, false);
    mGraph->SetTrialShown(one.mIdentifier, true);
    mGraph->SetTrialShown(two.mIdentifier, true);
    EXPECT_EQ(mGraph->TrialCheckedMapWithoutAll(), (QMap<int, bool> { { 1, true }, { 2, true } }));
    // Unchecking removes the key and does not store false under it, so the map must equal { 2 }
    // alone.
    mGraph->SetTrialShown(one.mIdentifier, false);
    EXPECT_EQ(mGraph->TrialCheckedMapWithoutAll(), (QMap<int, bool> { { 2, true } }));
    // Neither a fresh identifier nor a null one belongs to a trial in the list, so both calls must
    // pass without adding a key.
    mGraph->SetTrialShown(QUuid::createUuid(), false);
    mGraph->SetTrialShown(QUuid(), true);
    // The raw checks are compared here, entry 0 included: a false kept for trial 1 or any key for
    // the entry for all would break the equality.
    EXPECT_EQ(mGraph->GetTrials().mChecks, (QMap<int, bool> { { 2, true } }));
}

TEST_F(LineGraphOnPage, TheTrialFilterDialogChangesOnlyTrialsWhoseChoiceChanged)
{
    RegisterTrialFilterDialog();
    struct Case
    {
        const char* what;
        QVector<int> chosen;
        bool rebuildMeanwhile;
        int accepted;
        bool applied;
    };
    // Trial 1 is the checked one at the start of each case. Choosing { 1 } therefore changes
    // nothing and pushes no step, while { 2 } unchecks one trial and checks another, still as one
    // step and one state update.
    const Case cases[] = {
        { "the same choice", { 1 }, false, QDialog::Accepted, false },
        { "another choice", { 2 }, false, QDialog::Accepted, true },
        { "cancelled", { 2 }, false, QDialog::Rejected, false },
        // The dialog's loop lets data changes rebuild the list: the entries are read again afterwards.
        { "rebuilt meanwhile", { 2 }, true, QDialog::Accepted, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mGraph->ClearTrialList();
        mGraph->AddTrialItem(Trial(1), false);
        mGraph->AddTrialItem(Trial(2), false);
        // Item 0 is the entry for all, so at(1) is Trial 1.
        mGraph->SetTrialShown(mGraph->GetTrialItems().at(1).mIdentifier, true);
        RunTrialFilterDialog::sChosen = c.chosen;
        ScriptedAsker asker;
        asker.AnswerDialog(QStringLiteral("TrialFilterDialog"), [&](QDialog&) {
            // This runs while the dialog is open. The rebuild drops trials added by hand, so the
            // chosen number 2 finds no entry afterwards and nothing is applied.
            if (c.rebuildMeanwhile)
                mGraph->RebuildAvailableLists();
            return c.accepted;
        });
        const int updates = mGraph->GetStateUpdateCount();
        const int steps = ZUndoStack::Instance()->ActiveIndex();
        ZCheckListWithStateType press = mGraph->GetTrials();
        // In the trial list a true state is a press of the filter button, not a lasting switch. It
        // opens the dialog, and the state reads false again afterwards, even when the dialog was
        // cancelled.
        press.mState = true;
        mGraph->SetTrialFilterChecklist(press);
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("TrialFilterDialog")).size(), 1);
        // An applied choice ends in the state update that rebuilds the lists.
        EXPECT_EQ(mGraph->GetStateUpdateCount() - updates, c.applied ? 1 : 0);
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex() - steps, c.applied ? 1 : 0);
        EXPECT_FALSE(mGraph->GetTrials().mState);
    }
}

// A display over no plot areas whose lists stay as the test builds them.
class ListsOnlyDisplay : public VNMultiRunDisplay
{
public:
    QList<VNPlotArea*> RunPlotAreas() const override { return {}; }
    // Only counts. On the graph an applied choice ends in a rebuild of the lists, which would drop
    // the trials added by hand and leave undo and redo no entries to act on.
    void TrialSelectionChanged() override { ++mTrialChanges; }

    int mTrialChanges = 0;
};

TEST_F(LineGraphOnPage, TrialChoicesAreOneUndoStepEachAndUndoPutsTheChecksBack)
{
    RegisterTrialFilterDialog();
    struct Case
    {
        const char* what;
        // -1: the filter button with trials 2 and 3 chosen; otherwise the entry clicked.
        int clicked;
        bool checked;
        QMap<int, bool> after;
    };
    // Trial 1 is checked before each case. Clicking 2 on adds to it, clicking 1 off empties the
    // map, and the dialog's choice of 2 and 3 replaces it, so trial 1 goes out as well.
    const Case cases[] = {
        { "include one", 2, true, { { 1, true }, { 2, true } } },
        { "exclude one", 1, false, {} },
        { "the filter dialog", -1, false, { { 2, true }, { 3, true } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListsOnlyDisplay display;
        for (int number : { 1, 2, 3 })
            display.AddTrialItem(Trial(number), false);
        display.SetTrialShown(display.GetTrialItems().at(1).mIdentifier, true);
        const QMap<int, bool> before = display.TrialCheckedMapWithoutAll();
        RunTrialFilterDialog::sChosen = { 2, 3 };
        ScriptedAsker asker;
        ZCheckListWithStateType value = display.GetTrials();
        if (c.clicked < 0) {
            asker.AnswerDialog(
                QStringLiteral("TrialFilterDialog"), [](QDialog&) { return int(QDialog::Accepted); });
            value.mState = true;
        } else {
            value.mIndex = c.clicked;
            value.mChecks[c.clicked] = c.checked;
        }
        const int steps = ZUndoStack::Instance()->ActiveIndex();
        display.SetTrialFilterChecklist(value);
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
        EXPECT_EQ(display.TrialCheckedMapWithoutAll(), c.after);
        // One notice per choice, even where the dialog changes three trials at once. The undo adds
        // exactly one more.
        EXPECT_EQ(display.mTrialChanges, 1);
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(display.TrialCheckedMapWithoutAll(), before);
        EXPECT_EQ(display.mTrialChanges, 2);
        ZUndoStack::Instance()->Redo();
        EXPECT_EQ(display.TrialCheckedMapWithoutAll(), c.after);
        // The display is destroyed at the end of the round, so its steps are dropped from the
        // shared stack first.
        ZUndoStack::Instance()->Clear();
    }
}

TEST_F(LineGraphOnPage, ListStepsOfADisplayThatIsGoneDoNothing)
{
    auto display = std::make_unique<ListsOnlyDisplay>();
    display->AddTrialItem(Trial(1), false);
    ZCheckListWithStateType value = display->GetTrials();
    value.mIndex = 1;
    value.mChecks[1] = true;
    display->SetTrialFilterChecklist(value);
    // Besides the click on one trial, the stack gets a step for all data sets here and one for all
    // trials below, so different kinds of list step are tried after the display is gone.
    ZCheckListWithStateType all = display->GetAvailableDataSets();
    all.mIndex = 0;
    all.mChecks[0] = true;
    display->SetAvailableDataSets(all);
    // Entry 0 was not checked in this value, so the write deselects all trials. Trial 1 was
    // checked by the first write, which gives the step something to change.
    value.mIndex = 0;
    display->SetTrialFilterChecklist(value);
    // An absolute index: the stack has to be empty when this test begins.
    ASSERT_EQ(ZUndoStack::Instance()->ActiveIndex(), 3);
    display.reset();
    // Under the address checker a step that used the display would fail here.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    // The stack still moves although the steps have no display to act on: three undos lead from 3
    // to 0 and the redo to 1.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
}

TEST_F(LineGraphOnPage, TheColourStrategyIndexPicksEachPlotAreasStrategy)
{
    GrowTo(2);
    // The list index is not the strategy stored on the plot area: 0 gives 1, 1 gives 2 and 2 gives
    // 0. With none chosen, -1 gives 2 just as index 1 does, while the list goes on reporting -1.
    const int expected[][2] = { { 0, 1 }, { 1, 2 }, { 2, 0 }, { -1, 2 } };
    for (const auto& [index, strategy] : expected) {
        SCOPED_TRACE(index);
        ZListType value = mGraph->ColorStrategyList();
        value.SetIndex(index);
        // setProperty() returns false for a name the class does not declare as a property, so this
        // also guards the name that the value is written through.
        EXPECT_TRUE(mGraph->setProperty("PropColorStrategy", QVariant::fromValue(value)));
        EXPECT_EQ(mGraph->ColorStrategyList().GetIndex(), index);
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
            EXPECT_EQ(plotArea->GetBasicProperties()->mColorChoiceStrategy, strategy);
    }
}

// Two runs drawn flat at 8 (the older) and 2 (the newest) on a graph whose axes run from 0 to 10.
class ColourStrategyPicture : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        mQueue.Attach(QThread::currentThread());
        TestDataMeasurement* times = AddMeasurement();
        TestDataMeasurement* values = AddMeasurement();
        for (int run = 0; run < 2; ++run) {
            ZDataSet* time = times->Add(run + 1);
            ZDataSet* value = values->Add(run + 1);
            for (int row = 0; row <= 10; ++row) {
                time->AppendValue(
                    ZDataValue::MakeSet(row), ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
                value->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(run == 0 ? 8 : 2),
                    ZDataSet::EditPolicy::Forced);
            }
            mRuns[run] = AddRenderer(PlotArea(0), time, value);
            ZDataRenderBasicProperties& properties = mRuns[run]->GetBasicProperties();
            properties.mBaseColor = run == 0 ? QColor(200, 0, 100) : QColor(0, 60, 220);
            // Without master opacity and antialiasing a pixel on the line carries the run's exact
            // colour, so the pictures can be compared for equality and not within a tolerance.
            properties.mApplyMasterOpacity = false;
            properties.mAntialiasedDrawing = false;
            // Only the second run is active. It is expected to keep its own colour under each
            // strategy tried, while the first takes the strategy's.
            properties.mActive = run == 1;
            auto* bundle = dynamic_cast<ZDataBundle*>(mRuns[run]->GetBundle());
            mRuns[run]->GetBundle()->CompleteAlignment(100, false);
            // The alignment may finish after the call that starts it, so the set-up waits and
            // hands out events meanwhile. A picture taken too early could lack the line.
            EXPECT_TRUE(WaitHandingOutEvents([&] { return bundle->IsAlignmentComplete(); }));
        }
        // Fixed ranges place the data: PixelOf(5, 8) and PixelOf(5, 2) fall on the two lines and
        // PixelOf(5, 5) on the empty space midway between them.
        PlotArea(0)->GetLeftAxes().first()->SetRange(0, 10);
        PlotArea(0)->GetIndependentAxis()->SetRange(0, 10);
    }
    void TearDown() override
    {
        // The base goes first, and events it leaves behind are handed out afterwards while mQueue,
        // a member, still exists.
        LineGraphOnPage::TearDown();
        HandOutPostedEvents();
    }
    // Goes from a value to the axis's own pixel and on to the scene. Scene coordinates are then
    // used directly as image coordinates, which fits only as long as Picture() maps the scene one
    // to one.
    QPoint PixelOf(double x, double y) const
    {
        ZLinearAxis* horizontal = PlotArea(0)->GetIndependentAxis();
        ZLinearAxis* vertical = PlotArea(0)->GetLeftAxes().first();
        return QPoint(int(horizontal->mapToScene(horizontal->ValueToPixel(x), 0).x()),
            int(vertical->mapToScene(0, vertical->ValueToPixel(y)).y()));
    }
    QImage Picture()
    {
        // Earlier drawings are discarded so that the picture shows the strategy set last.
        for (ZTwoDimensionDataRender* run : mRuns)
            run->ResetDrawing();
        return ScenePicture(mScene, QSize(600, 600));
    }

    WinThreadWithMessageQueue mQueue;
    ZTwoDimensionDataRender* mRuns[2] = {};
};

TEST_F(ColourStrategyPicture, TheOlderRunIsDrawnInTheStrategysColourAndTheNewestInItsOwn)
{
    const QColor older = mRuns[0]->GetBasicProperties().mBaseColor;
    const QColor newest = mRuns[1]->GetBasicProperties().mBaseColor;
    const QColor background = Picture().pixelColor(PixelOf(5, 5));
    // Index 0 grey, 2 the base colour.
    const std::pair<int, QColor> cases[] = { { 0, QColor(235, 235, 235) }, { 2, older } };
    for (const auto& [index, colour] : cases) {
        SCOPED_TRACE(index);
        mGraph->SetColorStrategy(ZListType(index, mGraph->ColorStrategyList().GetNames()));
        const QImage image = Picture();
        EXPECT_EQ(image.pixelColor(PixelOf(5, 8)), colour);
        EXPECT_EQ(image.pixelColor(PixelOf(5, 2)), newest);
    }
    // None chosen: the base colour let through over the background, every channel between the two.
    mGraph->SetColorStrategy(ZListType(-1, mGraph->ColorStrategyList().GetNames()));
    const QImage image = Picture();
    const QColor drawn = image.pixelColor(PixelOf(5, 8));
    EXPECT_NE(drawn, older);
    EXPECT_NE(drawn, background);
    // Taking the smaller and larger end makes this work whether the background is lighter or
    // darker than the run in a channel. The ends count as inside because a channel may be equal in
    // both colours; the two inequalities above already rule out a fully opaque and an invisible
    // line.
    const auto between
        = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
    EXPECT_TRUE(between(drawn.red(), older.red(), background.red())) << drawn.red();
    EXPECT_TRUE(between(drawn.green(), older.green(), background.green())) << drawn.green();
    EXPECT_TRUE(between(drawn.blue(), older.blue(), background.blue())) << drawn.blue();
    EXPECT_EQ(image.pixelColor(PixelOf(5, 2)), newest);
}

} // namespace

#include "VNMultiRunDisplayWritesTest.moc"
