/*
 * Exercises the FFT pane from its defaults through sample sizes, axis range, keys, undo steps and
 * saved attributes. ShowRuns puts a measurement into the repository and its token on render set 0,
 * which gives the pane one FFT bundle per run; the tests then change the pane and read the effect
 * back from those bundles. The repository, number book, settings and undo stack are shared by the
 * whole program, so the fixture resets them around each test and makes the pane only once they
 * exist. Where a test sets the largest sample size before ShowRuns, the new bundles start out with
 * that limit.
 */
#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/graph/VNRedoUndoRenderSetDependentMeasurementChangeFFT.h"
#include "CrossPlatform/graph/VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize.h"
#include "CrossPlatform/graph/VNRenderSetFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSensorSamplingRateEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetDependentMeasurementChange.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QDomDocument>
#include <QKeyEvent>
#include <QUndoGroup>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The pane's key handlers, reachable from the test.
class KeyedFFTPane : public VNPlotAreaFFT
{
public:
    using VNPlotAreaFFT::VNPlotAreaFFT;
    // A key event is accepted from the moment it is built, so it is set to ignored first. True
    // then means that the handler accepted the key itself.
    bool Press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        event.ignore();
        keyPressEvent(&event);
        return event.isAccepted();
    }
    // The reverse of Press: the event starts out accepted, so false means that the handler passed
    // the release on by ignoring it.
    bool Release(int key)
    {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
        event.accept();
        keyReleaseEvent(&event);
        return event.isAccepted();
    }
};

class FFTDisplay : public RecordingPlotAreaOwner
{
public:
    // The id is drawn once per display and stays the same for the whole test, so it can be
    // compared with the one the bundles report.
    void GetSelectionSetId(QUuid& id) override { id = mSelection; }
    QUuid mSelection = QUuid::createUuid();
};

// An FFT pane over one measurement whose runs each make one FFT bundle.
class VNPlotAreaFFTTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        // The tests compare English texts such as "Increase Sample Size" and "Frequency", so the
        // language is set after the settings are cleared and before the pane builds its labels.
        UseProgramLanguage(QStringLiteral("enu"));
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZNumberedObjectID::ResetNumberBook();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mPane = MakePane();
        mPane->SetBehaviorWhenNewDataSetAdded(2);
    }
    void TearDown() override
    {
        // The pane goes first, while the repository and the undo stack it was built on still
        // exist.
        mPane.reset();
        ZUndoStack::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
        ZDataRepository::DestroyInstance();
        ZSettings().clear();
    }
    // Each pane made here has the same display as owner, so a test can load a second pane next to
    // mPane. There is no parent, and the returned pointer is the pane's owner.
    std::unique_ptr<KeyedFFTPane> MakePane(bool manual = false)
    {
        return std::make_unique<KeyedFFTPane>(nullptr, &mDisplay, nullptr, true, nullptr, manual, false);
    }
    // A measurement with that many runs on the pane's first render set: one FFT bundle per run.
    QList<ZDataBundleFFT*> ShowRuns(int runs)
    {
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        for (int run = 1; run <= runs; ++run) {
            measurement->Add(run, 12);
            // The run number is entered in the number book too, as for a run read from a file.
            ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, run);
        }
        ZDataToken token;
        // The token finds the measurement by its EUID and the type 1007, the same number the
        // measurement was built with.
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        mPane->GetRenderSet(0)->AddInput(token, true, false);
        // The list holds pointers to the pane's own bundles, so a test can keep it and see later
        // changes of size or normalization through it.
        return mPane->GetFFTBundles();
    }
    // The main stack behind the program's undo stack.
    static QUndoStack* MainStack()
    {
        // The group is looked up among the undo stack's child objects. The result is null when
        // there is no group or the group has no stack, so callers assert on it before use.
        auto* group = ZUndoStack::Instance()->findChild<QUndoGroup*>();
        return group ? group->stacks().value(0) : nullptr;
    }
    // Keeps the order of the bundles, so the expected lists in the tests read as first run, second
    // run and so on.
    static QList<unsigned> Sizes(const QList<ZDataBundleFFT*>& bundles)
    {
        QList<unsigned> sizes;
        for (ZDataBundleFFT* bundle : bundles)
            sizes << bundle->GetIdealSampleRequired();
        return sizes;
    }

    FFTDisplay mDisplay;
    std::unique_ptr<KeyedFFTPane> mPane;
};

TEST_F(VNPlotAreaFFTTest, ANewPaneDrawsSpectraOverAFrequencyAxisWithItsOwnFrameTrigger)
{
    ASSERT_NE(dynamic_cast<VNRenderSetFFT*>(mPane->GetRenderSet(0)), nullptr);
    EXPECT_FALSE(mPane->mShowDataPoints);
    EXPECT_FALSE(mPane->mShowDataSymbol);
    EXPECT_EQ(mPane->mConnectingLineStyle, 4);
    EXPECT_EQ(mPane->mLineThicknessSetting, 1);
    EXPECT_TRUE(mPane->mUseBlackForConnectingLine);
    EXPECT_TRUE(mPane->mFillDescenderOrRectangle);
    EXPECT_EQ(mPane->mColorChoiceStrategy, 2);
    // The same number is what a loaded pane falls back to when its file names no usable unit.
    EXPECT_EQ(mPane->GetFrequencyUnit(), 7936);
    EXPECT_EQ(mPane->GetSampleSize(), 512);
    // A size of 512 is reported although it does not yet count as known; the doubling test shows
    // that a change of size makes it known.
    EXPECT_FALSE(mPane->IsSampleSizeKnown());

    ZLinearAxis* frequency = mPane->GetIndependentAxis();
    ASSERT_NE(frequency, nullptr);
    EXPECT_TRUE(frequency->HasLowerLimit());
    EXPECT_DOUBLE_EQ(frequency->GetLowerLimit(), 0.0);
    EXPECT_DOUBLE_EQ(frequency->GetUpperLimit(), 1e8);
    ZDataSelectorGraphicsItem* selector = frequency->GetDataSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetShowName(), int(ZData::NamingConventionID::CustomName));
    EXPECT_TRUE(selector->GetCustomName().contains(QStringLiteral("Frequency")))
        << selector->GetCustomName().toStdString();

    ZTriggerManager* trigger = mPane->GetTriggerManager();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetKind(), ZTriggerManager::FrameTrigger);
    // The list is searched by address alone, so the same question can be asked after the pane has
    // deleted the trigger, without touching the trigger again.
    EXPECT_TRUE(ZTriggerManager::GetLiveTriggers().contains(trigger));
    mPane.reset();
    EXPECT_FALSE(ZTriggerManager::GetLiveTriggers().contains(trigger)) << "the pane's trigger goes with it";
}

TEST_F(VNPlotAreaFFTTest, RunsAreFFTBundlesDrawnByActiveShownMeasurementRenderers)
{
    // Both settings are made before a run exists, so the checks on the bundles show that new
    // bundles take them over from the pane.
    mPane->SetLargestSampleSize(2048);
    mPane->SetNormalization(true);
    const QList<ZDataBundleFFT*> bundles = ShowRuns(2);
    ASSERT_EQ(bundles.size(), 2);
    for (ZTwoDimensionDataRender* renderer : mPane->GetRenderSet(0)->GetRenderers()) {
        EXPECT_NE(dynamic_cast<VNMeasurementDataRenderer*>(renderer), nullptr);
        EXPECT_TRUE(renderer->GetBasicProperties().mActive);
        EXPECT_TRUE(renderer->GetBasicProperties().mShowRenderer);
    }
    for (ZDataBundleFFT* bundle : bundles) {
        EXPECT_EQ(bundle->GetMaximumSampleSize(), 2048u);
        EXPECT_TRUE(bundle->GetNormalization());
        EXPECT_EQ(bundle->GetSelectionSetId(), mDisplay.mSelection);
    }
    const ZData::IDataBundleOwner& owner = *static_cast<VNRenderSetFFT*>(mPane->GetRenderSet(0));
    EXPECT_EQ(owner.GetOwnerName(), QStringLiteral("VNRenderSetFFT"));
    // A random id is accepted as well, so the answer does not hang on a source the render set
    // knows.
    EXPECT_TRUE(owner.AcceptsSourceReplacement(QUuid::createUuid()));
    EXPECT_FALSE(owner.WantsSnapshotTimeOffset());
}

TEST_F(VNPlotAreaFFTTest, DoublingAndHalvingStopAtTheBundlesLimitsAndTheSizeIsTakenOver)
{
    mPane->SetLargestSampleSize(1024);
    const QList<ZDataBundleFFT*> bundles = ShowRuns(2);
    // Both bundles start at 512, one doubling below the limit of 1024, so the first increase moves
    // them and the second must not.
    ASSERT_EQ(Sizes(bundles), QList<unsigned>({ 512, 512 }));
    mPane->IncreaseSampleSize();
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 1024, 1024 }));
    EXPECT_EQ(mPane->GetSampleSize(), 1024);
    EXPECT_TRUE(mPane->IsSampleSizeKnown());
    mPane->IncreaseSampleSize();
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 1024, 1024 })) << "the largest size holds";
    // Six halvings lead from 1024 to 16 (512, 256, 128, 64, 32, 16); the other four run against
    // the lower bound.
    for (int step = 0; step < 10; ++step)
        mPane->DecreaseSampleSize();
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 16, 16 })) << "the smallest size holds";

    // Sizes from the display or a file are held to powers of two within the bounds.
    mPane->SetSampleSize(300);
    // 300 lies between 256 and 512 and ends on 256, the power of two below it.
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 256, 256 }));
    mPane->SetSampleSize(100000);
    // 100000 is far above the largest size set at the top of the test, so that limit of 1024 wins.
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 1024, 1024 }));
    mPane->SetLargestSampleSize(0);
    // The limit itself is bounded too: 0 is raised to 16, the size at which halving stops.
    EXPECT_EQ(mPane->GetLargestSampleSize(), 16u);
    // The value fits an unsigned 32-bit number but not a signed one, where it would turn negative
    // and end at the lower bound instead of 8192.
    mPane->SetLargestSampleSize(4000000000u);
    EXPECT_EQ(mPane->GetLargestSampleSize(), 8192u);
}

// A saved run opened without its sensor: the spectrum's resolution still follows a zoom of the
// frequency axis, at the rate the run's own times give (1 kHz here), and comes back on the way out.
TEST_F(VNPlotAreaFFTTest, ARunWithoutItsSensorTakesAFinerSampleSizeWhenTheFrequencyAxisIsZoomed)
{
    constexpr int Samples = 8192;
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    for (int sample = 0; sample < Samples; ++sample) {
        // A step of 0.001 s between samples is what makes the rate 1000 Hz; the run covers about
        // 8.19 s of a 50 Hz sine.
        times.append(ZDataValue::MakeSet(sample / 1000.0));
        values.append(ZDataValue::MakeSet(std::sin(2.0 * M_PI * 50.0 * sample / 1000.0)));
    }
    ZDataRepository::Instance()->GetMasterTime()->AddAssociation(measurement->GetDataToken());
    measurement->Add(1, 12)->AppendValues(times, values);
    ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, 1);
    // With the limit at the class's own maximum, no lower limit of the pane cuts off the finer
    // size that the zoom asks for.
    mPane->SetLargestSampleSize(ZDataBundleFFT::LargestSampleSize);
    ZDataToken token;
    token.SetEUID(measurement->GetEUID());
    token.SetDataSourceType(1007);
    mPane->GetRenderSet(0)->AddInput(token, true, false);
    ZLinearAxis* axis = mPane->GetIndependentAxis();
    // 500 Hz is half of the 1000 Hz rate, so this range shows the whole spectrum.
    axis->SetRange(0, 500);
    const QList<ZDataBundleFFT*> bundles = mPane->GetFFTBundles();
    ASSERT_EQ(bundles.size(), 1);
    // The time series is aligned and the spectrum computed by direct calls, so that there are rows
    // and a sampling frequency to read before the zoom is tried.
    bundles.first()->GetTimeSeriesBundle()->CompleteAlignment(Samples, false);
    bundles.first()->Recompute();
    ASSERT_GT(bundles.first()->GetNumberOfRows(), 0);
    EXPECT_NEAR(bundles.first()->GetSamplingFrequency(), 1000.0, 1e-6);

    // The size for the full range is kept instead of being fixed as a number: the test is about
    // how it changes and that it returns.
    const unsigned wide = bundles.first()->GetIdealSampleRequired();
    // The new span is 125 Hz out of 500, a quarter. Equally many bins across it need at most four
    // times the samples, so a wide size of 512 could grow to 2048 and no further.
    axis->SetRange(375, 500);
    const unsigned zoomed = bundles.first()->GetIdealSampleRequired();
    EXPECT_GT(zoomed, wide) << "a quarter of the span shows finer bins";
    EXPECT_LE(zoomed, 4 * wide);
    axis->SetRange(0, 500);
    EXPECT_EQ(bundles.first()->GetIdealSampleRequired(), wide);
}

TEST_F(VNPlotAreaFFTTest, SampleSizeInfoSaysDifferOnlyForNeighboursOfDifferentSizes)
{
    // The variables start with values that are wrong for an empty pane, so the zeros and the false
    // below must have been written by the call.
    unsigned largest = 1;
    int count = 1;
    bool differ = true;
    mPane->GetSampleSizeInfo(largest, count, differ);
    EXPECT_EQ(largest, 0u);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(differ);

    const QList<ZDataBundleFFT*> bundles = ShowRuns(3);
    ASSERT_EQ(bundles.size(), 3);
    const QList<ZTwoDimensionDataRender*> renderers = mPane->GetRenderSet(0)->GetRenderers();
    // One row sets size and active flag for the three runs, followed by the three answers expected
    // from GetSampleSizeInfo.
    struct Case
    {
        const char* name;
        unsigned sizes[3];
        bool active[3];
        unsigned largest;
        int count;
        bool differ;
    };
    // Inactive runs drop out of all three answers. In "the odd one hidden" the 2048 is skipped,
    // the remaining 512 and 512 become neighbours, and the result is 512, 2 and false. In "last
    // smaller" the pair 256 and 64 differs while the largest stays 256.
    const Case cases[] = {
        { "all alike", { 512, 512, 512 }, { true, true, true }, 512, 3, false },
        { "middle larger", { 512, 1024, 512 }, { true, true, true }, 1024, 3, true },
        { "last smaller", { 256, 256, 64 }, { true, true, true }, 256, 3, true },
        { "the odd one hidden", { 512, 2048, 512 }, { true, false, true }, 512, 2, false },
        { "one shown", { 128, 512, 512 }, { true, false, false }, 128, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            // Size and flag are set by the same index, which relies on bundles and renderers being
            // listed in the same run order.
            bundles[i]->SetIdealSampleRequired(c.sizes[i]);
            renderers[i]->GetBasicProperties().mActive = c.active[i];
        }
        mPane->GetSampleSizeInfo(largest, count, differ);
        EXPECT_EQ(largest, c.largest);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(differ, c.differ);
    }
}

TEST_F(VNPlotAreaFFTTest, TheSampleSizeStepIsUndoneOnTheBundlesItCaptured)
{
    mPane->SetLargestSampleSize(1024);
    const QList<ZDataBundleFFT*> bundles = ShowRuns(2);
    ZUndoStack* stack = ZUndoStack::Instance();
    // Pushing the step also carries it out, so the sizes have doubled before any call to Redo.
    mPane->PushIncreaseSampleSize();
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 1024, 1024 }));
    ASSERT_NE(MainStack(), nullptr);
    EXPECT_EQ(MainStack()->undoText(), QStringLiteral("Increase Sample Size"));
    stack->Undo();
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 512, 512 }));
    stack->Redo();
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 1024, 1024 }));
    stack->Undo();

    // A bundle already at its largest size stays there through redo and undo.
    bundles[1]->SetIdealSampleRequired(1024);
    // The sizes go from 512 and 1024 to 1024 and 1024. Undo has to bring back 512 and 1024; simply
    // halving both would leave the second bundle at 512.
    mPane->PushIncreaseSampleSize();
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 1024, 1024 }));
    stack->Undo();
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 512, 1024 }));

    // Halving, and a bundle that came later is not the step's.
    mPane->PushDecreaseSampleSize();
    // From 512 and 1024 both bundles can be halved, so this time the two sizes move.
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 256, 512 }));
    stack->Undo();
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 512, 1024 }));

    // Without a pane the step still counts as done after redo but leaves the bundles it was given
    // at their sizes.
    VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize orphan(nullptr, 1, bundles);
    orphan.redo();
    EXPECT_TRUE(orphan.IsDone());
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 512, 1024 }));
}

TEST_F(VNPlotAreaFFTTest, ANewSamplingRateMovesTheAxisTopToHalfOfItUnlessTheMoveIsTiny)
{
    ZTriggerManager* trigger = mPane->GetTriggerManager();
    ASSERT_NE(trigger, nullptr);
    ZLinearAxis* axis = mPane->GetIndependentAxis();
    // Raises the pane trigger's own event with the same rate in both arguments, so the pane hears
    // of a new sampling rate without a sensor.
    const auto announce = [&](double hertz) {
        Conditions::ZSensorSamplingRateEventArgs args(QUuid(),
            SamplingRate(hertz, int32_t(SamplingRate::Hertz)),
            SamplingRate(hertz, int32_t(SamplingRate::Hertz)), nullptr);
        trigger->SensorSamplingRateChanged.Raise(*ZExperimentControl::Instance(), args);
    };
    // The rate is what gets announced in hertz, and top is the axis maximum expected afterwards.
    struct Case
    {
        const char* name;
        bool manual;
        double rate;
        double top;
    };
    // The axis starts at 0 .. 500 Hz each time; 0.1 % of its span is 0.5 Hz.
    const Case cases[] = {
        { "half the rate 0.25 Hz off", false, 1000.5, 500.0 },
        { "half the rate 0.4 Hz below", false, 999.2, 500.0 },
        { "half the rate 1 Hz off", false, 1002.0, 501.0 },
        { "a rate twice as high", false, 2000.0, 1000.0 },
        { "manual mode", true, 2000.0, 500.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Manual mode is off while the range is put back, and the mode of the case is set only
        // after that, so it affects nothing but the announced rate.
        mPane->SetManualMode(false);
        axis->SetRange(0, 500);
        mPane->SetManualMode(c.manual);
        announce(c.rate);
        // The lower end stays at 0 in every case, whether the top moves or not.
        EXPECT_DOUBLE_EQ(axis->GetMinimum(), 0.0);
        EXPECT_DOUBLE_EQ(axis->GetMaximum(), c.top);
    }
}

TEST_F(VNPlotAreaFFTTest, KeysActOnTheLastBundleOfTheFirstRenderSet)
{
    mPane->SetLargestSampleSize(4096);
    const QList<ZDataBundleFFT*> bundles = ShowRuns(2);
    ASSERT_EQ(mPane->GetKeyBundle(), bundles.last());
    // The left bracket doubles the last bundle from 512 to 1024; the two right brackets halve it
    // to 512 and then 256. The first bundle keeps its 512 throughout.
    EXPECT_TRUE(mPane->Press(Qt::Key_BracketLeft));
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 512, 1024 }));
    EXPECT_TRUE(mPane->Press(Qt::Key_BracketRight));
    EXPECT_TRUE(mPane->Press(Qt::Key_BracketRight));
    EXPECT_EQ(Sizes(bundles), QList<unsigned>({ 512, 256 }));
    const int mode = bundles.last()->GetUpdateMode();
    EXPECT_TRUE(mPane->Press(Qt::Key_F));
    EXPECT_NE(bundles.last()->GetUpdateMode(), mode);
    // The first bundle still has the mode read from the last one, which shows both that they began
    // alike and that the key reached only one of them.
    EXPECT_EQ(bundles.first()->GetUpdateMode(), mode);

    // Unlike the brackets and F, comma and period work on the whole pane: comma turns
    // normalization on for both bundles and period turns it off again.
    EXPECT_TRUE(mPane->Press(Qt::Key_Comma));
    EXPECT_TRUE(mPane->GetNormalization());
    EXPECT_TRUE(bundles.first()->GetNormalization() && bundles.last()->GetNormalization());
    EXPECT_TRUE(mPane->Press(Qt::Key_Period));
    EXPECT_FALSE(bundles.first()->GetNormalization() || bundles.last()->GetNormalization());

    EXPECT_FALSE(mPane->Release(Qt::Key_BracketLeft)) << "releases are left to others";
    // The index is read just before the key, so the difference of one is the single undo step that
    // S adds.
    const int index = ZUndoStack::Instance()->ActiveIndex();
    EXPECT_TRUE(mPane->Press(Qt::Key_S)) << "the graph pane's keys stay";
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), index + 1);
}

TEST_F(VNPlotAreaFFTTest, SavedAttributesComeBackAndHostileOnesGiveDefaults)
{
    // A run whose axis bundle names no frequency unit leaves the pane's.
    const QList<ZDataBundleFFT*> bundles = ShowRuns(1);
    ASSERT_EQ(bundles.size(), 1);
    EXPECT_EQ(mPane->GetFrequencyUnit(), 7936);
    mPane->SetNormalization(true);
    mPane->SetManualMode(true);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("FFT"));
    // Save puts a ZPlotArea element below the given root, and Load is later handed that same root,
    // not the ZPlotArea element.
    mPane->Save(root);
    const QDomElement element = root.firstChildElement(QStringLiteral("ZPlotArea"));
    EXPECT_EQ(element.attribute(QStringLiteral("SpectralAnalyzerNormalization")), "1");
    EXPECT_EQ(element.attribute(QStringLiteral("IndependentAxisUnitType")), "7936");
    EXPECT_EQ(element.attribute(QStringLiteral("SpectralAnalyzerManualMode")), "TRUE");

    // A second pane does the loading. It starts with its own defaults, so normalization and manual
    // mode can only have come from the document.
    auto loaded = MakePane();
    loaded->Load(root);
    EXPECT_TRUE(loaded->GetNormalization());
    EXPECT_TRUE(loaded->IsManualMode());
    EXPECT_EQ(loaded->GetFrequencyUnit(), 7936);
    EXPECT_TRUE(loaded->GetIndependentAxis()->HasUpperLimit());

    // The attributes are pasted as they stand into a ZPlotArea element; the last three fields are
    // what the pane should hold after loading it.
    struct Case
    {
        const char* name;
        const char* attributes;
        bool normalisation;
        bool manual;
        int unit;
    };
    // Text that is no number and numbers too large for an int give the defaults. 4294967296 is 2
    // to the power of 32 and would become 0 if it were cut to 32 bits. 256 is a readable number
    // but is not taken as a frequency unit, so 7936 stays. Manual mode is read from "true" as well
    // as from the "TRUE" that Save writes.
    const Case cases[] = {
        { "kHz", R"(SpectralAnalyzerNormalization="0" IndependentAxisUnitType="7937")", false, false, 7937 },
        { "nothing saved", "", false, false, 7936 },
        { "not numbers", R"(SpectralAnalyzerNormalization="yes" IndependentAxisUnitType="Hz")", false, false,
            7936 },
        { "huge",
            R"(SpectralAnalyzerNormalization="99999999999999999999" IndependentAxisUnitType="4294967296")",
            false, false, 7936 },
        { "no unit of frequency", R"(IndependentAxisUnitType="256" SpectralAnalyzerManualMode="true")", false,
            true, 7936 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument file;
        // The assertion keeps a typing mistake in a row from passing as "nothing saved", since XML
        // that cannot be parsed would leave an empty document.
        ASSERT_TRUE(
            file.setContent(QStringLiteral("<FFT><ZPlotArea %1/></FFT>").arg(QLatin1String(c.attributes))));
        // Every row gets its own pane, so nothing loaded by one row can show up in the next.
        auto pane = MakePane();
        pane->Load(file.documentElement());
        EXPECT_EQ(pane->GetNormalization(), c.normalisation);
        EXPECT_EQ(pane->IsManualMode(), c.manual);
        EXPECT_EQ(pane->GetFrequencyUnit(), c.unit);
        // Without saved render properties a loaded pane draws plain lines.
        EXPECT_FALSE(pane->mUseBlackForConnectingLine);
        EXPECT_FALSE(pane->mFillDescenderOrRectangle);
    }
}

TEST_F(VNPlotAreaFFTTest, PanePropertiesOfAnotherAxisOrTheRunsLookAreHidden)
{
    // The visible flag is read out of the XML that GetMetaData returns. An absent flag would give
    // an empty text and fail, so each name must be marked "false" expressly.
    for (const char* name :
        { "LockOrigin", "LockScales", "ShowRunSymbols", "ShowDataPoints", "ShowConnectingLines" }) {
        QDomDocument document;
        document.setContent(mPane->GetMetaData(QString::fromLatin1(name)));
        EXPECT_EQ(document.documentElement().firstChildElement(QStringLiteral("visible")).text(), "false")
            << name;
    }
    // One property that stays visible shows that the pane does not simply hide everything it is
    // asked about.
    QDomDocument grid;
    grid.setContent(mPane->GetMetaData(QStringLiteral("ShowMajorGridLines")));
    EXPECT_EQ(grid.documentElement().firstChildElement(QStringLiteral("visible")).text(), "true");
}

TEST_F(VNPlotAreaFFTTest, AMeasurementChangeIsOneMacroOfTheFrameworkStepThenTheRelabelling)
{
    ShowRuns(1);
    // The second measurement has the same type as the first, so only the EUID tells which of them
    // the renderer draws.
    auto* other = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(other);
    other->Add(1, 12);
    ZDataToken token;
    token.SetEUID(other->GetEUID());
    token.SetDataSourceType(1007);
    auto* renderSet = static_cast<VNRenderSetFFT*>(mPane->GetRenderSet(0));
    ZUndoStack* stack = ZUndoStack::Instance();
    QUndoStack* main = MainStack();
    ASSERT_NE(main, nullptr);
    // The count is taken after the setup, so the one command added is the macro with both steps in
    // it.
    const int before = main->count();
    renderSet->RequestMeasurementChange(renderSet->GetDependentAxis(), token, ZDataToken());
    ASSERT_EQ(main->count(), before + 1);
    const QUndoCommand* macro = main->command(main->count() - 1);
    ASSERT_EQ(macro->childCount(), 2);
    // The order of the children matters: redo runs them first to last and undo last to first, so
    // the relabelling always finds the new measurement already in place.
    EXPECT_NE(dynamic_cast<const ZRedoUndoRenderSetDependentMeasurementChange*>(macro->child(0)), nullptr);
    EXPECT_NE(
        dynamic_cast<const VNRedoUndoRenderSetDependentMeasurementChangeFFT*>(macro->child(1)), nullptr);
    EXPECT_EQ(renderSet->GetRenderers().first()->GetDataToken().GetEUID(), other->GetEUID());
    stack->Undo();
    EXPECT_NE(renderSet->GetRenderers().first()->GetDataToken().GetEUID(), other->GetEUID());

    // With normalisation the renamed axis says so.
    mPane->SetNormalization(true);
    // Normalization is switched on while the step stands undone. The name after redo therefore has
    // to follow the pane's present state, not the one at the time of the request.
    stack->Redo();
    ZDataSelectorGraphicsItem* selector = renderSet->GetDependentAxis()->GetDataSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetShowName(), int(ZData::NamingConventionID::CustomName));
    EXPECT_TRUE(selector->GetCustomName().endsWith(QStringLiteral("(normalized)")))
        << selector->GetCustomName().toStdString();
}

TEST_F(VNPlotAreaFFTTest, ALoadedRenderSetReadsTheFrameworkContentAndNoAppearanceRecords)
{
    auto* renderSet = static_cast<VNRenderSetFFT*>(mPane->GetRenderSet(0));
    QDomDocument document;
    // The document carries one well-formed appearance record with a random EUID, so the empty list
    // below means that the record was passed over, not that there was none to read.
    ASSERT_TRUE(document.setContent(
        QStringLiteral("<Set><ZRenderSet ZRSInstanceIdentifier=\"41\"><ZRSRendererAppearance "
                       "EUID=\"%1\"/></ZRenderSet></Set>")
            .arg(QUuid::createUuid().toString())));
    renderSet->Load(document.documentElement());
    EXPECT_TRUE(renderSet->GetRendererAppearances().isEmpty());
}

} // namespace
