#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/TestPlotArea.h"
#include "tests/support/renderers/CurveFitTestRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/constants/HardwareNames.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// An owner that logs what its renderer tells it and says whether the renderer takes part.
class RendererOwnerLog : public ITwoDimensionDataRendererOwner
{
public:
    // Logs while a renderer is being made, so a test that compares the whole log clears mLines
    // after making its renderer.
    void OnRendererCreated(ZTwoDimensionDataRender*) override { mLines << QStringLiteral("register"); }
    void OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken) override
    {
        // The renderer has forgotten its owner when its data set went for good.
        if (!renderer->GetOwner())
            mLines << QStringLiteral("released");
    }
    int GetRenderSetNumber() const override { return 1; }
    bool HoldsRenderer(ZTwoDimensionDataRender*) const override { return mTakesPart; }
    void OnRendererDataSetDeleted(ZTwoDimensionDataRender*) override { mLines << QStringLiteral("park"); }
    void OnRendererDataSetRestored(ZTwoDimensionDataRender*) override
    {
        mLines << QStringLiteral("take back");
    }
    void OnRendererDataChanged(ZTwoDimensionDataRender*, int kind) override
    {
        // The kind goes into the text as a plain number, so a test tells notices apart by it, as
        // in "notice 5" against "notice 6".
        mLines << QStringLiteral("notice %1").arg(kind);
    }
    void OnRendererSelected(ZTwoDimensionDataRender*, bool, bool, bool) override { }
    void OnRendererVisibilityChanged(ZTwoDimensionDataRender*, ZDataToken, bool shown) override
    {
        mLines << (shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }
    void OnRendererSourceTypeChanging(ZTwoDimensionDataRender*, int, ZDataToken, int, ZDataToken) override { }
    void OnRendererDataSetRenamed(ZTwoDimensionDataRender*, ZDataToken) override
    {
        mLines << QStringLiteral("data set name");
    }
    void OnRendererLockChanged(ZTwoDimensionDataRender*, ZDataToken, bool locked) override
    {
        mLines << QStringLiteral("lock %1").arg(locked);
    }
    void OnRendererActiveChanged(ZTwoDimensionDataRender*, bool active) override
    {
        mLines << QStringLiteral("active %1").arg(active);
    }
    void OnStatisticsSelectionChanged(bool, bool, bool, bool, bool, bool) override { }
    QVector<ZGraphSelectionTool*> GetSelectionTools(ZTwoDimensionDataRender*) override { return {}; }
    void OnRendererStatisticsItemsChanged(ZTwoDimensionDataRender*, bool, bool) override { }
    // Null unless a test sets mShared, in which case a new renderer finds a kept appearance to
    // start from.
    ZDataRenderBasicProperties* GetSharedAppearance(const QUuid&) const override { return mShared; }
    QVector<ZGraphTool*> GetAttachedItems(ZTwoDimensionDataRender*) const override { return mAttached; }

    // The answer given by HoldsRenderer. With false, a renderer hidden by the deletion of its
    // source stays hidden when the source is restored.
    bool mTakesPart = true;
    // Not owned. A test that points it at a local object must set it back to null, because the
    // owner lives longer than the test body.
    ZDataRenderBasicProperties* mShared = nullptr;
    // Not owned either, and handed out afresh on each call, so a tool on a test's stack has to be
    // taken out before the test body ends.
    QVector<ZGraphTool*> mAttached;
    // Holds the calls in the order they came, so comparing the whole list also proves that nothing
    // else was reported.
    QStringList mLines;
};

// A tool attached to a renderer, which keeps the adapter changes it hears of.
class AdapterListeningTool : public ZGraphTool
{
public:
    AdapterListeningTool()
        : ZGraphTool(nullptr, nullptr, 8)
    {
    }
    // Keeps each token in order of arrival, including one that takes an adapter away, so a test
    // can check the full sequence.
    void ApplyAdapterToken(const ZAdapterToken& token) override { mTokens.append(token); }
    QVector<ZAdapterToken> mTokens;
};

// A renderer that notes the statistics and number-format hooks, with a curve fit that notes units.
class NoticingRenderer : public CurveFitTestRenderer
{
public:
    // A curve fit that writes into the renderer's own list, which puts its notices in one sequence
    // with those of the renderer.
    class UnitNoticingItem : public ZCurveFitDisplayItem
    {
    public:
        UnitNoticingItem(QStringList& notices)
            : ZCurveFitDisplayItem(1)
            , mNotices(notices)
        {
        }
        void InputUnitChanged(const ZData::ZInputUnitChangedEventArgs& args) override
        {
            mNotices << QStringLiteral("fit unit %1 of input %2").arg(args.mNewUnit).arg(args.mInput);
        }
        // A reference to the list of the renderer that made the item, so the item must not be told
        // of a unit once that renderer is gone.
        QStringList& mNotices;
    };

    using CurveFitTestRenderer::CurveFitTestRenderer;
    // Appends straight to the renderer's list of fits, so the item is reached by the same path as
    // a fit made in the usual way.
    void AddUnitNoticingFit() { mCurveFitItems.append(new UnitNoticingItem(mNotices)); }
    // Replaces the inherited handling without calling it: only the fact that the hook ran is
    // recorded.
    void StatisticsArrived(const ZData::ZDataStatsEventArgs&) override
    {
        mNotices << QStringLiteral("statistics");
    }
    // Notes the input index from the event, so a call made for the independent input would show up
    // as "input 0" and fail the comparison.
    void DependentNumberFormatChanged(const ZData::ZInputNumberFormatterChangedEventArgs& args) override
    {
        mNotices << QStringLiteral("dependent format of input %1").arg(args.mInputIndex);
    }
    QStringList mNotices;
};

// Shared ground for the tests: one repository per test, with helpers that build its content and
// own the renderers made from it.
class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        // A fatal failure here makes googletest skip the test body, so the helpers can use
        // mRepository without checking it.
        ASSERT_NE(mRepository, nullptr);
    }
    void TearDown() override
    {
        // Renderers go first, while the bundles they point to still exist; the repository deletes
        // its bundles in the next step.
        mRenderers.clear();
        ZDataRepository::DestroyInstance();
    }

    // Makes a measurement and hands it to the repository. The returned pointer is for use only: no
    // test deletes it. An empty name leaves the long name the measurement was made with.
    TestDataMeasurement* Register(const QString& name = QString())
    {
        auto* measurement = new TestDataMeasurement(1007);
        if (!name.isEmpty())
            measurement->SetLongName(name);
        mRepository->AddDataSource(measurement);
        return measurement;
    }

    // A bundle of x against y, each a run of its own measurement with three rows.
    ZData::IDataBundle2D* MakeBundle(
        TestDataMeasurement* x, TestDataMeasurement* y, ZDataSet** yRun = nullptr)
    {
        // The cast yields null if the repository returns nothing or an object without this
        // interface, which is why callers assert on the result before using it.
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        if (!bundle)
            return nullptr;
        bundle->SetAlignmentMode(1);
        // Adds run 1 to each measurement, so a test that wants another run of the same measurement
        // starts at number 2.
        ZDataSet* runs[2] = { x->Add(1), y->Add(1) };
        // Both runs get the same values: rows 0, 1 and 2 hold 0.0, 2.0 and 4.0. The adapter token
        // test relies on the 4.0 in row 2.
        for (ZDataSet* run : runs) {
            for (int row = 0; row < 3; ++row)
                run->AppendValue(
                    ZDataValue::MakeSet(row), ZDataValue::MakeSet(row * 2.0), ZDataSet::EditPolicy::Forced);
        }
        // The order fixes the roles used throughout: x becomes input 0 and y becomes input 1.
        bundle->SetInput(0, runs[0]->GetToken());
        bundle->SetInput(1, runs[1]->GetToken());
        // Hands out the dependent run for tests that change its colour or name; the others leave
        // the argument null.
        if (yRun)
            *yRun = runs[1];
        return bundle;
    }

    // Makes a renderer of the wanted class on the fixture's plot area and keeps it in mRenderers.
    // The returned pointer stays valid until TearDown, beyond the end of the test body. A null
    // bundle is allowed and gives a renderer without data.
    template <class Renderer = ZTwoDimensionDataRender>
    Renderer* Make(ZData::IDataBundle2D* bundle, ITwoDimensionDataRendererOwner* owner = nullptr)
    {
        Renderer* renderer;
        // The choice is made at compile time because the constructors take different arguments.
        // The branch not taken is not instantiated, so a test subclass needs only the
        // three-argument constructor.
        if constexpr (std::is_same_v<Renderer, ZTwoDimensionDataRender>)
            renderer = new ZTwoDimensionDataRender(&mPlotArea.mDataArea, bundle, owner, nullptr, nullptr,
                nullptr, nullptr, nullptr, false, true);
        else
            renderer = new Renderer(&mPlotArea.mDataArea, bundle, owner);
        mRenderers.emplace_back(renderer);
        return renderer;
    }

    ZDataRepository* mRepository = nullptr;
    TestPlotArea mPlotArea;
    RendererOwnerLog mOwner;
    // Owns what Make returns. It is declared after the plot area and the owner, so the members the
    // renderers point to are destroyed later than this list.
    std::vector<std::unique_ptr<ZTwoDimensionDataRender>> mRenderers;
};

// Checks the starting look of two neighbouring serial numbers. Only the remainder by 11 is relied
// on, so the result does not depend on how many renderers were made before.
TEST_F(RendererTest, StartColourAndLineStyleFollowTheProcessWideCounter)
{
    // Other tests of this program made renderers too: walk the counter to the eleventh slot.
    ZTwoDimensionDataRender* renderer = nullptr;
    // Stops at remainder 10. With serial numbers rising by one, a first renderer numbered 3 would
    // lead to seven more, up to 10.
    do {
        renderer = Make(nullptr);
    } while (renderer->GetSerialNumber() % 11 != 10);
    EXPECT_EQ(renderer->mBaseColor, QColor(QStringLiteral("forestgreen")));
    EXPECT_EQ(renderer->mBaseColor.alpha(), 255);
    EXPECT_EQ(renderer->mLineStyle, 3);

    // The next serial number has remainder 0, for example 11 after 10. The colour moves on while
    // the line style stays at 3.
    ZTwoDimensionDataRender* twelfth = Make(nullptr);
    EXPECT_EQ(twelfth->GetSerialNumber(), renderer->GetSerialNumber() + 1);
    EXPECT_EQ(twelfth->mBaseColor, QColor(QStringLiteral("mediumseagreen")));
    EXPECT_EQ(twelfth->mLineStyle, 3);
}

// Shows that the two parts of the starting look have separate sources: the colour comes from the
// data set in input 1, the line style from the serial number.
TEST_F(RendererTest, DependentDataSetColourWinsWhileTheStyleComesFromTheCounter)
{
    ZDataSet* run = nullptr;
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), Register(), &run);
    ASSERT_NE(bundle, nullptr);
    ZDataSymbol symbol = run->GetSymbol();
    symbol.SetColor(0x123456);
    // The changed symbol has to be set back on the run before the renderer is made, since the
    // colour is checked without any later event.
    run->SetSymbol(symbol);

    ZTwoDimensionDataRender* renderer = Make(bundle);

    EXPECT_EQ(renderer->mBaseColor, QColor(0x12, 0x34, 0x56));
    // Compared with the function of the serial number and not with a fixed style, because this
    // test does not walk the counter to a known place.
    EXPECT_EQ(renderer->mLineStyle, ZTwoDimensionDataRender::GetStartLineStyle(renderer->GetSerialNumber()));
    EXPECT_EQ(renderer->GetDependentDataSetId(), run->GetID());
}

// One row of the deletion test: which input loses its source, how renderer and owner are set up,
// and the state expected after the deletion and after the restore.
struct SourceDeletionCase
{
    const char* mName;
    int mInput;
    // When set, the restore does not bring the renderer back into view, although the owner still
    // holds it.
    bool mKeepVisibilityMemory;
    bool mOwnerTakesPart;
    bool mShownAfterDeletion;
    bool mShownAfterRestore;
    // The test sets Active to false between the two events, so true here means that the restore
    // put the earlier value back.
    bool mActiveAfterRestore;
};

class SourceDeletionTest : public RendererTest, public ::testing::WithParamInterface<SourceDeletionCase>
{
};

// Runs one renderer through a deletion and a restore of a source. The fixed starting point is
// shown and active, which the assertions secure before the first event.
TEST_P(SourceDeletionTest, DeletingTheDependentSourceHidesUntilItComesBack)
{
    const SourceDeletionCase& c = GetParam();
    TestDataMeasurement* y = Register();
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), y);
    ASSERT_NE(bundle, nullptr);
    // Set before the renderer is made, so the owner gives the same answer during construction and
    // during both events.
    mOwner.mTakesPart = c.mOwnerTakesPart;
    ZTwoDimensionDataRender* renderer = Make(bundle, &mOwner);
    renderer->SetKeepVisibilityMemory(c.mKeepVisibilityMemory);
    ASSERT_TRUE(renderer->mShowRenderer);
    ASSERT_TRUE(renderer->mActive);

    ZData::ZInputDataSourceDeletedEventArgs deleted(c.mInput, y, true);
    // Only the event is raised; the measurement itself stays in the repository. What is tested is
    // the renderer's handler, not the deletion.
    bundle->InputDataSourceDeleted.Raise(*bundle, deleted);
    EXPECT_EQ(renderer->mShowRenderer, c.mShownAfterDeletion);
    // The renderer's own flag and the visibility of the graphics item must change together, so
    // both are compared with the same expectation.
    EXPECT_EQ(renderer->isVisible(), c.mShownAfterDeletion);

    // Whatever happened meanwhile to Active, the restore puts back what the deletion found.
    renderer->mActive = false;
    ZData::ZInputDataSourceChangedEventArgs restored(c.mInput, y, nullptr);
    bundle->InputDataSourceRestored.Raise(*bundle, restored);
    EXPECT_EQ(renderer->mShowRenderer, c.mShownAfterRestore);
    EXPECT_EQ(renderer->isVisible(), c.mShownAfterRestore);
    EXPECT_EQ(renderer->mActive, c.mActiveAfterRestore);
}

// In the last row input 0 is hit, so the renderer stays shown through both events. Its Active
// still ends as false, because the test cleared it and the ignored restore puts nothing back. In
// the two middle rows the renderer is hidden by the deletion and stays so.
INSTANTIATE_TEST_SUITE_P(Cases, SourceDeletionTest,
    ::testing::Values(SourceDeletionCase { "Restored", 1, false, true, false, true, true },
        SourceDeletionCase { "KeepVisibilityMemory", 1, true, true, false, false, false },
        SourceDeletionCase { "OwnerLetItGo", 1, false, false, false, false, false },
        SourceDeletionCase { "IndependentSourceIgnored", 0, false, true, true, true, false }),
    [](const auto& info) { return std::string(info.param.mName); });

// Separates three things that are easy to mix up: the stored mShowCurveFits, the visibility of
// each curve, and the list of fit types that count as shown.
TEST_F(RendererTest, SetShowCurveFitsReachesTheCurvesButKeepsTheStoredValue)
{
    auto* renderer = Make<CurveFitTestRenderer>(nullptr);
    ZCurveFitDisplayItem* linear = renderer->AddCurveFit(1, true);
    ZCurveFitDisplayItem* power = renderer->AddCurveFit(5, false);
    ASSERT_FALSE(renderer->GetShowCurveFits());

    renderer->SetShowCurveFits(true);
    // The setter passes the value on to the curves but does not store it, so the getter still
    // reports the old false.
    EXPECT_FALSE(renderer->GetShowCurveFits());
    EXPECT_TRUE(linear->IsCurveVisible());

    // Written directly because the setter would not store it. With true in place, the following
    // call with false can show that the stored value is left alone.
    renderer->mShowCurveFits = true;
    renderer->SetShowCurveFits(false);
    EXPECT_TRUE(renderer->GetShowCurveFits());
    EXPECT_FALSE(linear->IsCurveVisible());
    EXPECT_FALSE(power->IsCurveVisible());

    QVector<int32_t> shown;
    // Type 1 is listed although its curve was just hidden, and type 5 is not. The list therefore
    // does not follow IsCurveVisible.
    renderer->GetShownCurveFitTypes(shown);
    EXPECT_EQ(shown, QVector<int32_t> { 1 });
    // The pointer linear is not used after this call; the test looks the item up by type instead.
    // The other fit must remain the same object.
    renderer->RemoveCurveFitItem(1, false);
    EXPECT_EQ(renderer->GetCurveFitItem(1), nullptr);
    EXPECT_EQ(renderer->GetCurveFitItem(5), power);
}

TEST_F(RendererTest, PointsPerPaintNeverFallBelowTheLeastBatch)
{
    ZTwoDimensionDataRender* renderer = Make(nullptr);
    // Covers a value below the limit, zero, the limit itself and a value above it: 500 and 0 are
    // raised to 1200, while 1200 and 5000 pass unchanged.
    const std::pair<uint32_t, uint32_t> cases[]
        = { { 500, 1200 }, { 0, 1200 }, { 1200, 1200 }, { 5000, 5000 } };
    for (const auto& [requested, expected] : cases) {
        SCOPED_TRACE(requested);
        renderer->SetPointsPerPaint(requested);
        EXPECT_EQ(renderer->GetPointsPerPaint(), expected);
    }
}

// Takes the bundle away under a living renderer, then calls the methods that would otherwise go
// through it. The expected answers are the values given when there is no bundle.
TEST_F(RendererTest, DeletedBundleIsDroppedAndNeverCalledAgain)
{
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), Register());
    ASSERT_NE(bundle, nullptr);
    // Held here and not in mRenderers, so that the test can destroy the renderer itself while no
    // repository exists.
    auto renderer = std::make_unique<ZTwoDimensionDataRender>(
        &mPlotArea.mDataArea, bundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, true);
    ASSERT_EQ(renderer->GetBundle(), bundle);

    // The repository deletes every bundle it holds when it goes.
    ZDataRepository::DestroyInstance();
    EXPECT_EQ(renderer->GetBundle(), nullptr);

    // Everything that used to reach the bundle now does nothing (AddressSanitizer watches).
    EXPECT_TRUE(renderer->GetDataToken().GetEUID().isNull());
    EXPECT_EQ(renderer->GetDescription(1), QStringLiteral("No Description"));
    renderer->mDependentOffset = 2.0;
    renderer->DependentOffsetChanged();
    // Without a bundle there is nowhere to keep the amount: the 4.0 is dropped and the getter
    // answers 0.0.
    renderer->SetMaxPercentDependentErrorUncertainty(4.0);
    EXPECT_EQ(renderer->GetMaxPercentDependentErrorUncertainty(), 0.0);
    EXPECT_FALSE(renderer->IsShowingLatestRun());
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Renderer"));
    // Saving and loading use the same element, so the load reads what a renderer without a bundle
    // has just written.
    renderer->SaveBasicProperties(element);
    renderer->LoadBasicProperties(element);
    QImage image(40, 30, QImage::Format_ARGB32);
    QPainter painter(&image);
    renderer->paint(&painter, nullptr, nullptr);
    // The painter must finish before the image it draws on goes out of scope.
    painter.end();
    // Destruction is part of the check: the destructor also has to cope with the missing bundle.
    renderer.reset();

    // Gives TearDown a repository to destroy, and replaces the pointer that the earlier
    // destruction left behind.
    ZDataRepository::CreateInstance();
    mRepository = ZDataRepository::Instance();
}

// Both inputs get a new source, but the renderer treats their name events differently. For input 0
// it listens to the new source, for input 1 it goes on listening to the first one.
TEST_F(RendererTest, IndependentNameSubscriptionFollowsTheNewSourceTheDependentOneStays)
{
    TestDataMeasurement* x = Register(QStringLiteral("x"));
    TestDataMeasurement* y = Register(QStringLiteral("y"));
    TestDataMeasurement* otherX = Register(QStringLiteral("x2"));
    TestDataMeasurement* otherY = Register(QStringLiteral("y2"));
    ZData::IDataBundle2D* bundle = MakeBundle(x, y);
    ASSERT_NE(bundle, nullptr);
    auto* renderer = Make<CurveFitTestRenderer>(bundle);

    ZData::ZInputDataSourceChangedEventArgs independent(0, otherX, x);
    bundle->InputDataSourceConnected.Raise(*bundle, independent);
    ZData::ZInputDataSourceChangedEventArgs dependent(1, otherY, y);
    bundle->InputDataSourceConnected.Raise(*bundle, dependent);
    EXPECT_EQ(renderer->GetIndependentSourceName(), QStringLiteral("x2"));
    // The label does take the new dependent source, even though the name events are still heard
    // from the old one.
    EXPECT_EQ(renderer->GetDependentLabel(), QStringLiteral("y2"));

    // Raises a rename on all four sources. Only x2 and y may answer; a notice from x would mean
    // the old subscription was kept, one from y2 that the dependent one had moved.
    for (TestDataMeasurement* source : { x, otherX, y, otherY }) {
        // The names are carried by the event alone and the source keeps its name, so the texts in
        // the notices come from the event arguments.
        ZData::ZNameChangedEventArgs renamed(source->GetLongName(), source->GetLongName() + "'", 1);
        static_cast<ZData::IDataSource*>(source)->NameChanged.Raise(*source, renamed);
    }
    EXPECT_EQ(renderer->mNameNotices, (QStringList { "independent x2->x2'", "dependent y->y'" }));
}

// Describes one input by pointers to members, so a single test body can serve both the independent
// and the dependent offset.
struct OffsetCase
{
    const char* mName;
    int mInput;
    double ZDataRenderBasicProperties::*mOffset;
    // The method to call after writing the offset field; it is what carries the new value to the
    // bundle.
    void (ZDataRenderBasicProperties::*mHook)();
};

class OffsetAdapterTest : public RendererTest, public ::testing::WithParamInterface<OffsetCase>
{
};

// Writes an offset, calls its hook and looks in the bundle for the adapter, then does the same
// with zero.
TEST_P(OffsetAdapterTest, OffsetSetsAndRemovesTheInputsOffsetAdapter)
{
    const OffsetCase& c = GetParam();
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), Register());
    ASSERT_NE(bundle, nullptr);
    ZTwoDimensionDataRender* renderer = Make(bundle);
    ZDataRenderBasicProperties& properties = *renderer;

    // The dot binds tighter than the pointer-to-member operator, so c.mOffset is evaluated first
    // and then applied to the properties.
    properties.*c.mOffset = 2.5;
    (properties.*c.mHook)();
    ZAdapterSetting setting;
    ASSERT_TRUE(bundle->GetInputAdapter(c.mInput, 1007, setting));
    EXPECT_DOUBLE_EQ(setting.mParameter1.toDouble(), 2.5);
    // 1 - c.mInput is the other input: 1 for input 0 and 0 for input 1. It must stay without an
    // adapter.
    EXPECT_FALSE(bundle->GetInputAdapter(1 - c.mInput, 1007, setting));

    // An offset of zero removes the adapter altogether instead of leaving one that adds nothing.
    properties.*c.mOffset = 0.0;
    (properties.*c.mHook)();
    EXPECT_FALSE(bundle->GetInputAdapter(c.mInput, 1007, setting));
}

INSTANTIATE_TEST_SUITE_P(Inputs, OffsetAdapterTest,
    ::testing::Values(OffsetCase { "Independent", 0, &ZDataRenderBasicProperties::mIndependentOffset,
                          &ZDataRenderBasicProperties::IndependentOffsetChanged },
        OffsetCase { "Dependent", 1, &ZDataRenderBasicProperties::mDependentOffset,
            &ZDataRenderBasicProperties::DependentOffsetChanged }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(RendererTest, SmoothingSpanSetsAndRemovesTheDependentSmoothingAdapter)
{
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), Register());
    ASSERT_NE(bundle, nullptr);
    ZTwoDimensionDataRender* renderer = Make(bundle);
    ZAdapterSetting setting;

    // As with the offsets, the field is written first and the hook then brings the bundle into
    // line. Only input 1 gets the adapter.
    renderer->mDataSmoothingSpan = 5;
    renderer->DataSmoothingSpanChanged();
    EXPECT_TRUE(bundle->GetInputAdapter(1, 1010, setting));
    EXPECT_EQ(bundle->GetInputSmoothing(1), 5);
    EXPECT_FALSE(bundle->GetInputAdapter(0, 1010, setting));

    // A span of one row smooths nothing: the adapter goes.
    renderer->mDataSmoothingSpan = 1;
    renderer->DataSmoothingSpanChanged();
    EXPECT_FALSE(bundle->GetInputAdapter(1, 1010, setting));
    // After the removal the bundle reports 0, not the span of 1 that was asked for.
    EXPECT_EQ(bundle->GetInputSmoothing(1), 0);
}

// One call has two receivers: the bundle, which changes its values, and the tools the owner lists
// for the renderer, which get the same token.
TEST_F(RendererTest, DependentAdapterTokenReachesTheAttachedToolsAndTheBundle)
{
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), Register());
    ASSERT_NE(bundle, nullptr);
    AdapterListeningTool tool;
    mOwner.mAttached = { &tool };
    ZTwoDimensionDataRender* renderer = Make(bundle, &mOwner);

    renderer->ApplyDependentAdapterToken(ZAdapterToken::MakeOffset(2.5));
    ZAdapterSetting setting;
    ASSERT_TRUE(bundle->GetInputAdapter(1, 1007, setting));
    EXPECT_DOUBLE_EQ(setting.mParameter1.toDouble(), 2.5);
    ZDataValue y;
    // A return value of 0 means the row was read. Row 2 of y holds 4.0, so with the offset in
    // place the bundle gives 6.5.
    ASSERT_EQ(bundle->GetInputRawValueAtIndex(1, 2, y), 0);
    EXPECT_DOUBLE_EQ(y.GetValue(), 4.0 + 2.5);
    EXPECT_FALSE(bundle->GetInputAdapter(0, 1007, setting));

    // A token that names the category but carries no value takes the adapter away, and the tools
    // are told of that too.
    renderer->ApplyDependentAdapterToken(ZAdapterToken(ZAdapterToken::CategoryOffset));
    EXPECT_FALSE(bundle->GetInputAdapter(1, 1007, setting));
    EXPECT_EQ(tool.mTokens,
        (QVector<ZAdapterToken> {
            ZAdapterToken::MakeOffset(2.5), ZAdapterToken(ZAdapterToken::CategoryOffset) }));
    // The tool is destroyed at the end of this body, while the renderer lives on until TearDown
    // and could still ask the owner for its tools.
    mOwner.mAttached.clear();
}

// Checks that a flag taken over from a kept appearance reaches the bundle during construction,
// without any call to the setter.
TEST_F(RendererTest, ErrorBarFlagsOfTheKeptAppearanceReachTheBundle)
{
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), Register());
    ASSERT_NE(bundle, nullptr);
    ZDataRenderBasicProperties kept;
    kept.mShowDependentUncertainty = true;
    // Has to be set before the renderer is made, since the assertions expect the flag to have been
    // applied by then.
    mOwner.mShared = &kept;
    ZTwoDimensionDataRender* renderer = Make(bundle, &mOwner);
    // The appearance is a local object, so the owner must not go on handing out its address after
    // this body ends.
    mOwner.mShared = nullptr;

    EXPECT_TRUE(bundle->IsInputErrorBarsVisible(1));
    EXPECT_FALSE(bundle->IsInputErrorBarsVisible(0));
    EXPECT_TRUE(renderer->GetShowDependentUncertainty());
    renderer->SetShowDependentUncertainty(false);
    EXPECT_FALSE(bundle->IsInputErrorBarsVisible(1));
}

// Follows the bundle's events to the overridable hooks and to the curve fits, first while
// subscribed and then after unsubscribing.
TEST_F(RendererTest, StatisticsUnitAndNumberFormatEventsReachTheirHooksUntilUnsubscribed)
{
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), Register());
    ASSERT_NE(bundle, nullptr);
    auto* renderer = Make<NoticingRenderer>(bundle);
    renderer->AddUnitNoticingFit();
    auto raiseAll = [bundle] {
        ZData::ZDataStatsEventArgs statistics;
        bundle->DataStatsChanged.Raise(*bundle, statistics);
        // Raised for both inputs on purpose: the expected list has an entry for input 1 only, so
        // the event for input 0 must be filtered out.
        for (int input : { 0, 1 }) {
            ZData::ZInputNumberFormatterChangedEventArgs format(
                input, ZNumberFormatter(), ZNumberFormatter(), false);
            bundle->InputNumberFormatterChanged.Raise(*bundle, format);
        }
        ZData::ZInputUnitChangedEventArgs unit(1, 0, 7);
        bundle->InputUnitChanged.Raise(*bundle, unit);
    };
    // Drops whatever was noted while the renderer was made, so that only the raised events are
    // compared.
    renderer->mNotices.clear();
    raiseAll();
    EXPECT_EQ(renderer->mNotices,
        (QStringList { "statistics", "dependent format of input 1", "fit unit 7 of input 1" }));

    // Unsubscribed, the renderer hears nothing more.
    renderer->UnsubscribeFromBundle();
    renderer->mNotices.clear();
    raiseAll();
    EXPECT_TRUE(renderer->mNotices.isEmpty());
    // Leaves the renderer subscribed again, the state in which the fixture destroys the others.
    renderer->SubscribeToBundle();
}

// Checks that the renderer keeps no error amounts of its own: each setter writes to a slot in the
// bundle given by input and side, with the maximum at side 0 and the minimum at side 1.
TEST_F(RendererTest, ErrorAmountsLiveInTheBundleMaxAtSideZero)
{
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), Register());
    ASSERT_NE(bundle, nullptr);
    ZTwoDimensionDataRender* renderer = Make(bundle);
    ZTwoDimensionDataRender* bundleless = Make(nullptr);
    using Setter = void (ZTwoDimensionDataRender::*)(double);
    using Getter = double (ZTwoDimensionDataRender::*)() const;
    struct Case
    {
        const char* mName;
        Setter mSet;
        Getter mGet;
        // The getter of the other kind, percent against specific, for the same slot. It must
        // return the same number, because both kinds read one amount.
        Getter mSharing;
        int mInput;
        int mSide;
    };
    const Case cases[] = {
        { "MaxPercentDependent", &ZTwoDimensionDataRender::SetMaxPercentDependentErrorUncertainty,
            &ZTwoDimensionDataRender::GetMaxPercentDependentErrorUncertainty,
            &ZTwoDimensionDataRender::GetMaxSpecificDependentErrorUncertainty, 1, 0 },
        { "MinSpecificDependent", &ZTwoDimensionDataRender::SetMinSpecificDependentErrorUncertainty,
            &ZTwoDimensionDataRender::GetMinSpecificDependentErrorUncertainty,
            &ZTwoDimensionDataRender::GetMinPercentDependentErrorUncertainty, 1, 1 },
        { "MaxSpecificIndependent", &ZTwoDimensionDataRender::SetMaxSpecificIndependentErrorUncertainty,
            &ZTwoDimensionDataRender::GetMaxSpecificIndependentErrorUncertainty,
            &ZTwoDimensionDataRender::GetMaxPercentIndependentErrorUncertainty, 0, 0 },
        { "MinPercentIndependent", &ZTwoDimensionDataRender::SetMinPercentIndependentErrorUncertainty,
            &ZTwoDimensionDataRender::GetMinPercentIndependentErrorUncertainty,
            &ZTwoDimensionDataRender::GetMinSpecificIndependentErrorUncertainty, 0, 1 },
    };
    // Amounts are kept for the error type in use: percent here.
    renderer->SetDependentErrorUncertaintyType(1);
    renderer->SetIndependentErrorUncertaintyType(1);
    ASSERT_EQ(renderer->GetDependentErrorUncertaintyType(), 1);
    ASSERT_EQ(bundle->GetInputAccuracyType(0), 1);
    double value = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Gives each case its own amount, 2.5, 4.0, 5.5 and 7.0, so a value left by an earlier
        // case cannot satisfy a later one.
        value += 1.5;
        (renderer->*c.mSet)(value);
        EXPECT_DOUBLE_EQ(bundle->GetInputErrorAmount(c.mInput, c.mSide), value);
        EXPECT_DOUBLE_EQ((renderer->*c.mGet)(), value);
        EXPECT_DOUBLE_EQ((renderer->*c.mSharing)(), value);
        (bundleless->*c.mSet)(value);
        // Without a bundle the setter has no effect and the getter answers 0.0.
        EXPECT_EQ((bundleless->*c.mGet)(), 0.0);
    }
    // The default amounts are read from side 0, the same slots as the maximum.
    EXPECT_DOUBLE_EQ(renderer->GetDefaultDependentErrorUncertainty(), bundle->GetInputErrorAmount(1, 0));
    EXPECT_DOUBLE_EQ(renderer->GetDefaultIndependentErrorUncertainty(), bundle->GetInputErrorAmount(0, 0));
}

// When input 1 moves to another data set, the renderer has to drop the events of the old one and
// take up those of the new one. Colour and name changes on both runs show which one it hears.
TEST_F(RendererTest, DependentDataSetEventsFollowTheInputToItsNewDataSet)
{
    TestDataMeasurement* y = Register();
    ZDataSet* first = nullptr;
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), y, &first);
    ASSERT_NE(bundle, nullptr);
    // The bundle stays on the first run until the test moves it.
    bundle->SetAllInputLocked(true);
    ZDataSet* second = y->Add(2);
    ZTwoDimensionDataRender* renderer = Make(bundle, &mOwner);
    auto recolour = [](ZDataSet* run, uint32_t rgb) {
        ZDataSymbol symbol = run->GetSymbol();
        symbol.SetColor(rgb);
        run->SetSymbol(symbol);
    };

    // Changes the colour after the renderer was made, so it can arrive only through the data set's
    // event.
    recolour(first, 0x102030);
    EXPECT_EQ(renderer->mBaseColor, QColor(0x10, 0x20, 0x30));

    ZData::ZInputDataSetChangedEventArgs moved(1, second->GetID(), second, first);
    bundle->InputDataSetChanged.Raise(*bundle, moved);
    EXPECT_EQ(renderer->GetDependentDataSetId(), second->GetID());
    // The old run is no longer heard, so the base colour stays at the value it had before the
    // move.
    recolour(first, 0x405060);
    EXPECT_EQ(renderer->mBaseColor, QColor(0x10, 0x20, 0x30));
    recolour(second, 0x708090);
    EXPECT_EQ(renderer->mBaseColor, QColor(0x70, 0x80, 0x90));

    mOwner.mLines.clear();
    first->SetNameDirect(QStringLiteral("old"));
    second->SetNameDirect(QStringLiteral("new"));
    // Two renames but one line: only the one from the second run is passed on to the owner.
    EXPECT_EQ(mOwner.mLines, QStringList { "data set name" });
}

// Runs a series of changes on one renderer and compares what the owner was told after each. State
// carries over from case to case, so the order matters: "ShownAgain" has something to do only
// because "Hidden" came before it.
TEST_F(RendererTest, AppearanceAndSelectionChangesReachTheOwner)
{
    ZData::IDataBundle2D* bundle = MakeBundle(Register(), Register());
    ASSERT_NE(bundle, nullptr);
    ZTwoDimensionDataRender* renderer = Make(bundle, &mOwner);
    struct Case
    {
        const char* mName;
        // The lambdas capture by reference and run only in the loop below, within the lifetime of
        // the renderer and bundle pointers.
        std::function<void()> mChange;
        QStringList mExpected;
    };
    const Case cases[] = {
        { "Hidden", [&] { renderer->SetShown(false); }, { "hidden" } },
        { "ShownAgain", [&] { renderer->SetShown(true); }, { "shown" } },
        { "Locked",
            [&] {
                renderer->mLockRenderer = true;
                renderer->LockRendererChanged();
            },
            { "lock 1" } },
        { "Deactivated",
            [&] {
                renderer->mActive = false;
                renderer->ActiveChanged();
            },
            { "active 0" } },
        { "SelectionApplied",
            [&] {
                ZData::ZSelectionEventArgs args;
                bundle->SelectionApplied1.Raise(*bundle, args);
            },
            { "notice 5" } },
        { "ExclusionChanged",
            [&] {
                renderer->ApplyDataChange(
                    ZData::ZBundleDataChangedEventArgs(
                        0, 0, 0, ZData::ChangeAttributeExclusion, ZData::ReasonMeasurementDataChanged),
                    false);
            },
            { "notice 6" } },
        // A display whose axes follow the rows hears of them.
        { "RowsModified",
            [&] {
                renderer->ApplyDataChange(ZData::ZBundleDataChangedEventArgs(0, 0, 0, ZData::ChangeModified,
                                              ZData::ReasonMeasurementDataChanged),
                    false);
            },
            { "notice 7" } },
        { "ModeStatisticIsSilent",
            [&] {
                // The statistic is switched on and its hook is called, yet the owner must hear
                // nothing: the expected list is empty.
                renderer->mShowModeStatistic = true;
                renderer->ShowModeStatisticChanged();
            },
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Cleared before each change, so the comparison covers exactly one step and leaves out
        // what making the renderer logged.
        mOwner.mLines.clear();
        c.mChange();
        EXPECT_EQ(mOwner.mLines, c.mExpected);
    }
}

TEST_F(RendererTest, ShownRendererListensToItsAxesAndForgetsADeletedOne)
{
    // A new axis holds its notices back until its measurement selector exists.
    auto* xAxis = new ZLinearAxis(nullptr, nullptr, nullptr, true, true);
    auto* yAxis = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
    // Made directly because Make passes no axes, and held here so that it can be destroyed before
    // the axis that remains.
    auto renderer = std::make_unique<ZTwoDimensionDataRender>(
        &mPlotArea.mDataArea, nullptr, nullptr, nullptr, xAxis, yAxis, nullptr, nullptr, false, true);
    ASSERT_EQ(renderer->GetDependentAxis(), yAxis);

    // Deleted while the renderer is shown and attached to it. The renderer has to null its pointer
    // itself, as nothing else in the test tells it.
    delete yAxis;
    EXPECT_EQ(renderer->GetDependentAxis(), nullptr);
    EXPECT_EQ(renderer->GetIndependentAxis(), xAxis);
    // Leaving and joining the axes again touches only the one that is left (AddressSanitizer watches).
    renderer->SetShown(false);
    renderer->SetShown(true);
    // The renderer goes before the x axis, so its destructor still finds that axis alive.
    renderer.reset();
    delete xAxis;
}

// Renderers made by a render set, with its plot area, for the owner's part of the story.
class RenderSetRendererTest : public RendererTest
{
protected:
    // The repository comes first, then an empty number book, so that run numbers loaded by earlier
    // tests cannot decide which run counts as the latest. The set is made last and uses both.
    void SetUp() override
    {
        RendererTest::SetUp();
        ZNumberedObjectID::ResetNumberBook();
        mRenderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
    }
    void TearDown() override
    {
        // The set is destroyed before the repository, and the number book is emptied again for the
        // next test.
        mRenderSet.reset();
        ZExperimentControl::Instance()->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        RendererTest::TearDown();
    }

    // A measurement with runs 1 and 2, both shown.
    TestDataMeasurement* AddTwoRuns()
    {
        // Chosen before the input is added; with it the set makes one renderer for each run, which
        // the tests confirm by counting two.
        mPlotArea.mBehavior = 2;
        TestDataMeasurement* measurement = Register();
        measurement->Add(1);
        measurement->Add(2);
        // The token names the measurement and its type but no run, so both runs come in with a
        // single call.
        ZDataToken wide;
        wide.SetEUID(measurement->GetEUID());
        wide.SetDataSourceType(1007);
        mRenderSet->AddInput(wide, true, false);
        return measurement;
    }

    // Reset by hand in TearDown, because its own destructor would run only after TearDown had
    // destroyed the repository.
    std::unique_ptr<ZRenderSet> mRenderSet;
};

// A change of line style spreads only from the renderer of the latest run. From there it reaches
// the plot area's defaults, the appearance kept for the measurement and the renderer of the older
// run.
TEST_F(RenderSetRendererTest, LatestRunCarriesItsLineStyleToThePlotAreaAndTheKeptAppearance)
{
    const QUuid euid = AddTwoRuns()->GetEUID();
    // Enters both run numbers in the book before the renderers are asked whether they show the
    // latest run; the assertions below then find the second one to be the latest.
    ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, 1);
    ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, 2);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    ZTwoDimensionDataRender* older = mRenderSet->GetRenderers()[0];
    ZTwoDimensionDataRender* latest = mRenderSet->GetRenderers()[1];
    ZDataRenderBasicProperties* kept = mRenderSet->GetRendererAppearance(euid);
    ASSERT_NE(kept, nullptr);
    // The two appearances must be separate objects, otherwise the checks on one would say nothing
    // about the other.
    ASSERT_NE(kept, &mPlotArea.mBasicProperties);
    ASSERT_FALSE(older->IsShowingLatestRun());
    ASSERT_TRUE(latest->IsShowingLatestRun());
    const int32_t before = mPlotArea.mBasicProperties.mConnectingLineStyle;

    // The older run takes before + 2 for itself alone; the three other places must still read the
    // value from before.
    older->mConnectingLineStyle = before + 2;
    older->ConnectingLineStyleChanged();
    EXPECT_EQ(mPlotArea.mBasicProperties.mConnectingLineStyle, before);
    EXPECT_EQ(kept->mConnectingLineStyle, before);
    EXPECT_EQ(latest->mConnectingLineStyle, before);

    // The kept appearance is the measurement's: the older run takes it too.
    latest->mConnectingLineStyle = before + 3;
    latest->ConnectingLineStyleChanged();
    EXPECT_EQ(mPlotArea.mBasicProperties.mConnectingLineStyle, before + 3);
    EXPECT_EQ(kept->mConnectingLineStyle, before + 3);
    // The older run loses its own before + 2 and takes before + 3 from the latest run.
    EXPECT_EQ(older->mConnectingLineStyle, before + 3);
}

// A look changed through the newest run's renderer reaches every renderer of the measurement, also
// one parked meanwhile; another measurement's renderer keeps its own.
TEST_F(RenderSetRendererTest, OpacityAndPointSizeOfTheLatestRunReachEveryRunOfItsMeasurement)
{
    AddTwoRuns();
    ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, 1);
    ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, 2);
    TestDataMeasurement* other = Register();
    other->Add(1);
    ZDataToken otherToken;
    otherToken.SetEUID(other->GetEUID());
    otherToken.SetDataSourceType(1007);
    mRenderSet->AddInput(otherToken, true, false);
    // A list of its own, so the indexes stay put when the older renderer is parked: 0 and 1 are
    // the two runs, 2 is the other measurement.
    const QList<ZTwoDimensionDataRender*> renderers = mRenderSet->GetRenderers();
    ASSERT_EQ(renderers.size(), 3);
    ZTwoDimensionDataRender* older = renderers.at(0);
    ZTwoDimensionDataRender* latest = renderers.at(1);
    ASSERT_TRUE(latest->IsShowingLatestRun());
    // Calls the owner's method directly to park the renderer, without a deletion event from the
    // bundle.
    mRenderSet->OnRendererDataSetDeleted(older);
    ASSERT_EQ(mRenderSet->GetParkedRenderers(), QList<ZTwoDimensionDataRender*> { older });
    // Read before the change, to show afterwards that the other measurement's renderer was left
    // alone.
    const double otherOpacity = renderers.at(2)->mMasterOpacity;
    const int otherSize = renderers.at(2)->mDataPointSize;

    latest->mMasterOpacity = 80.0;
    latest->MasterOpacityChanged();
    // Derived from the other renderer's size, so the new value is sure to differ from the one that
    // must stay.
    latest->mDataPointSize = otherSize + 5;
    latest->DataPointSizeChanged();

    for (ZTwoDimensionDataRender* run : { older, latest }) {
        EXPECT_EQ(run->mMasterOpacity, 80.0);
        EXPECT_EQ(run->mDataPointSize, otherSize + 5);
    }
    EXPECT_EQ(renderers.at(2)->mMasterOpacity, otherOpacity);
    EXPECT_EQ(renderers.at(2)->mDataPointSize, otherSize);
}

// Contrasts the two kinds of data set deletion. A recoverable one hides the renderer and parks it
// with its owner kept, so a restore can bring it back; a final one cuts the tie to the set.
TEST_F(RenderSetRendererTest, RecoverableDataSetDeletionParksTheRendererAFinalOneLetsItGo)
{
    TestDataMeasurement* measurement = AddTwoRuns();
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    // Both pointers are taken before any event, because parking changes the list they are read
    // from.
    ZTwoDimensionDataRender* parked = mRenderSet->GetRenderers()[0];
    ZTwoDimensionDataRender* dropped = mRenderSet->GetRenderers()[1];

    ZData::IDataBundle2D* bundle = parked->GetBundle();
    // The last argument makes the difference: true marks the deletion as recoverable, false
    // further down marks it as final.
    ZData::ZInputDataSetDeletedEventArgs recoverable(1, parked->GetDependentDataSetId(), nullptr, true);
    bundle->InputDataSetDeleted.Raise(*bundle, recoverable);
    EXPECT_FALSE(parked->mShowRenderer);
    EXPECT_EQ(parked->GetOwner(), mRenderSet.get());
    EXPECT_TRUE(mRenderSet->GetParkedRenderers().contains(parked));
    // A renderer is in one list at a time: parking takes it out of the active list, and the
    // restore moves it back.
    EXPECT_FALSE(mRenderSet->GetRenderers().contains(parked));

    ZData::ZInputDataSetChangedEventArgs undeleted(1, parked->GetDependentDataSetId(), nullptr, nullptr);
    bundle->InputDataSetRestored.Raise(*bundle, undeleted);
    EXPECT_TRUE(parked->mShowRenderer);
    EXPECT_TRUE(mRenderSet->GetRenderers().contains(parked));
    EXPECT_FALSE(mRenderSet->GetParkedRenderers().contains(parked));

    bundle = dropped->GetBundle();
    ZData::ZInputDataSetDeletedEventArgs final(1, dropped->GetDependentDataSetId(), nullptr, false);
    bundle->InputDataSetDeleted.Raise(*bundle, final);
    EXPECT_FALSE(dropped->mShowRenderer);
    EXPECT_EQ(dropped->GetOwner(), nullptr);
    EXPECT_EQ(dropped->GetAggregator(), nullptr);
    // The set lists the renderer as detached although the renderer no longer knows an owner, so
    // the pointer can still be examined here.
    EXPECT_TRUE(mRenderSet->GetDetachedRenderers().contains(dropped));
    Q_UNUSED(measurement);
}

TEST_F(RenderSetRendererTest, RendererDeletedByOthersLeavesNoTraceInItsSet)
{
    AddTwoRuns();
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    // Deleted from outside the set. The renderer must take itself off the set's list, or the set
    // would be left with a pointer to a destroyed object when TearDown destroys it.
    delete mRenderSet->GetRenderers()[0];
    EXPECT_EQ(mRenderSet->GetRenderers().size(), 1);
}

} // namespace
