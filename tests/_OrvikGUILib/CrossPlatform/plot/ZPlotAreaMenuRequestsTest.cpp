#include "tests/support/plot/PlotAreaFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaAdapterChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"

#include <QAction>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// A render set that keeps the fits asked of its renderers as "renderer index:type", as the product
// render sets make fit items.
class FitListRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::ZRenderSet;
    void AddCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int fitKind, bool) override
    {
        for (ZTwoDimensionDataRender* renderer : renderers)
            mFits.insert(Key(renderer, fitKind));
    }
    void RemoveCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int fitKind, bool) override
    {
        for (ZTwoDimensionDataRender* renderer : renderers)
            mFits.remove(Key(renderer, fitKind));
    }
    QString Key(ZTwoDimensionDataRender* renderer, int fitKind) const
    {
        return QStringLiteral("%1:%2").arg(GetRenderers().indexOf(renderer)).arg(fitKind);
    }

    QSet<QString> mFits;
};

class FitListPlotArea : public ConcretePlotArea
{
public:
    using ConcretePlotArea::ConcretePlotArea;
    ZRenderSet* CreateRenderSet() override
    {
        auto* renderSet = new FitListRenderSet(this, GetRenderSetAggregator());
        renderSet->SetRenderSetAggregator(nullptr);
        return renderSet;
    }
};

// A display that keeps the adapters it is asked to pass on, and passes them to its one plot area.
class AdapterOwner : public RecordingPlotAreaOwner
{
public:
    void ApplyIndependentAdapter(const ZAdapterToken& adapter) override { mAdapters << adapter; }
    QList<ZAdapterToken> mAdapters;
};

class PlotAreaMenuRequestsTest : public PlotAreaTest
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ZUndoStack::Initialize(true);
        mStack = ZUndoStack::Instance();
    }
    void TearDown() override
    {
        mPlotArea.reset();
        ZDataRepository::DestroyInstance();
        // The runs made here took automatic colours; later tests expect the sequence from its start.
        ZDataSymbol::ResetAutomaticSequence();
        PlotAreaTest::TearDown();
    }

    FitListPlotArea* MakeFitListPane(int renderSets)
    {
        mPlotArea = std::make_unique<FitListPlotArea>(nullptr, &mOwner);
        mScene.addItem(mPlotArea.get());
        mPlotArea->setGeometry(QRectF(0, 0, 600, 400));
        mPlotArea->SetBehaviorWhenNewDataSetAdded(2);
        for (int index = 0; index < renderSets; ++index)
            mPlotArea->AddAxisWithRenderSet(index % 2 ? ZPlotArea::RightAxis : ZPlotArea::LeftAxis);
        return static_cast<FitListPlotArea*>(mPlotArea.get());
    }
    // A measurement with runs "2/1" and "2/2", shown by the render set.
    TestDataMeasurement* ShowMeasurement(ZRenderSet* renderSet)
    {
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        measurement->Add(1, 2);
        measurement->Add(2, 2);
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        token.SetDataSourceType(1007);
        renderSet->AddInput(token, true, false);
        return measurement;
    }
    QString UndoText() const
    {
        QObject parent;
        return mStack->CreateUndoAction(&parent, QString())->text().section(QLatin1Char(' '), 1);
    }
    // The renderers of every render set named "run" with "!" for locked ones.
    QStringList Locks() const
    {
        QStringList locks;
        for (ZRenderSet* renderSet : mPlotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                ZDataSet* run = mRepository->GetDataSetOfToken(renderer->GetDataToken());
                locks << (run ? run->GetName() : QStringLiteral("?"))
                        + (renderer->GetBasicProperties().mLockRenderer ? QStringLiteral("!") : QString());
            }
        }
        return locks;
    }
    static ZAvailableDataSetListItem Item(int kind, const QString& name)
    {
        ZAvailableDataSetListItem item;
        item.mKind = kind;
        item.mName = name;
        return item;
    }

    ZDataRepository* mRepository = nullptr;
    ZUndoStack* mStack = nullptr;
    std::unique_ptr<ConcretePlotArea> mPlotArea;
};

// Each request is one undo step named after the item's kind, even over an empty render-set list.
TEST_F(PlotAreaMenuRequestsTest, DataSetRequestsAreOneStepNamedByTheItemsKind)
{
    MakeFitListPane(0);
    struct Case
    {
        int mKind;
        bool mLock;
        bool mOn;
        const char* mText;
    };
    const Case cases[] = {
        { 1, false, true, "ZPA Show this run of data: Run 3" },
        { 1, false, false, "ZPA Hide this run of data: Run 3" },
        { 4095, false, false, "ZPA Hide this user entered data set: Run 3" },
        { 4095, false, true, "ZPA Show this user entered data set: Run 3" },
        { 7, false, true, "ZPA Show data stream: Run 3" },
        { 0, false, false, "ZPA Hide data stream: Run 3" },
        { 1, true, true, "ZPA Lock this run of data: Run 3" },
        { 1, true, false, "ZPA Unlock this run of data: Run 3" },
        { 4095, true, true, "ZPA Lock this user entered data set: Run 3" },
        { 4095, true, false, "ZPA Unlock this user entered data set: Run 3" },
        { 12, true, true, "ZPA Lock data stream: Run 3" },
        { 12, true, false, "ZPA Unlock data stream: Run 3" },
    };
    int steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        const ZAvailableDataSetListItem item = Item(c.mKind, QStringLiteral("Run 3"));
        if (c.mLock)
            mPlotArea->LockOrUnlockDataSet(item, c.mOn);
        else
            mPlotArea->UserShowOrHideDataSet(item, c.mOn, true);
        EXPECT_EQ(mStack->ActiveIndex(), ++steps);
        EXPECT_EQ(UndoText(), QString::fromLatin1(c.mText));
    }
}

// A run shown by two render sets is locked in both by one step; undo unlocks both, and unlocking
// from the plot area is one step again.
TEST_F(PlotAreaMenuRequestsTest, LockingARunLocksItInEveryRenderSetThatShowsIt)
{
    FitListPlotArea* pane = MakeFitListPane(2);
    ShowMeasurement(pane->GetRenderSets().at(0));
    ShowMeasurement(pane->GetRenderSets().at(1));
    ASSERT_EQ(Locks(), QStringList({ "2/1", "2/2", "2/1", "2/2" }));
    const int before = mStack->ActiveIndex();

    pane->LockOrUnlockDataSet(Item(1, QStringLiteral("2/2")), true);
    EXPECT_EQ(Locks(), QStringList({ "2/1", "2/2!", "2/1", "2/2!" }));
    EXPECT_EQ(mStack->ActiveIndex(), before + 1);
    mStack->Undo();
    EXPECT_EQ(Locks(), QStringList({ "2/1", "2/2", "2/1", "2/2" }));
    mStack->Redo();
    EXPECT_EQ(Locks(), QStringList({ "2/1", "2/2!", "2/1", "2/2!" }));

    pane->LockOrUnlockDataSet(Item(1, QStringLiteral("2/2")), false);
    EXPECT_EQ(Locks(), QStringList({ "2/1", "2/2", "2/1", "2/2" }));
    EXPECT_EQ(mStack->ActiveIndex(), before + 2);
    EXPECT_EQ(UndoText(), QStringLiteral("ZPA Unlock this run of data: 2/2"));
}

// Adding a fit from the menu ticks it, switches the pane's fits on and reaches every active renderer
// of every render set, as one named step; undo gives back the old menu and takes the fits away.
TEST_F(PlotAreaMenuRequestsTest, ACurveFitFromTheMenuIsOneStepOverEveryRenderSet)
{
    FitListPlotArea* pane = MakeFitListPane(2);
    ShowMeasurement(pane->GetRenderSets().at(0));
    ShowMeasurement(pane->GetRenderSets().at(1));
    ZCheckListWithStateType menu;
    menu.mNames = QStringList { "Proportional", "Linear", "Quadratic" };
    pane->SetCurveFitSelections(menu);
    const auto fits = [&] {
        QStringList all;
        for (ZRenderSet* renderSet : pane->GetRenderSets()) {
            QStringList own = static_cast<FitListRenderSet*>(renderSet)->mFits.values();
            own.sort();
            all << own.join(QLatin1Char(','));
        }
        return all;
    };
    const int before = mStack->ActiveIndex();

    ZCheckListWithStateType ticked = menu;
    ticked.mChecks[1] = true;
    ticked.mState = true;
    pane->UserSetCurveFit(1, true, ticked);
    EXPECT_EQ(mStack->ActiveIndex(), before + 1);
    EXPECT_EQ(UndoText(), QStringLiteral("ZPA Add Curve Fit: ZPA CurvefitLinearFit "));
    EXPECT_EQ(pane->GetCurveFitSelections(), ticked);
    EXPECT_TRUE(pane->GetShowCurveFits());
    EXPECT_EQ(fits(), QStringList({ "0:1,1:1", "0:1,1:1" }));

    mStack->Undo();
    EXPECT_EQ(pane->GetCurveFitSelections(), menu);
    EXPECT_FALSE(pane->GetShowCurveFits());
    EXPECT_EQ(fits(), QStringList({ "", "" }));
    mStack->Redo();
    EXPECT_EQ(pane->GetCurveFitSelections(), ticked);
    EXPECT_EQ(fits(), QStringList({ "0:1,1:1", "0:1,1:1" }));

    pane->UserSetCurveFit(1, false, menu);
    EXPECT_EQ(UndoText(), QStringLiteral("ZPA Remove Curve Fit: ZPA CurvefitLinearFit "));
    EXPECT_EQ(fits(), QStringList({ "", "" }));

    pane->ShowOrHideCurveFits(ticked);
    EXPECT_EQ(UndoText(), QStringLiteral("ZPA Show Curvefits for active data"));
    pane->ShowOrHideCurveFits(menu);
    EXPECT_EQ(UndoText(), QStringLiteral("ZPA Hide Curvefits for active data"));
}

// Without an undo stack the menu's change is made for good.
TEST_F(PlotAreaMenuRequestsTest, ACurveFitWithoutUndoStackIsMadeForGood)
{
    FitListPlotArea* pane = MakeFitListPane(1);
    ShowMeasurement(pane->GetRenderSets().first());
    ZUndoStack::DestroyInstance();
    ZCheckListWithStateType ticked;
    ticked.mChecks[5] = true;
    ticked.mState = true;
    pane->UserSetCurveFit(5, true, ticked);
    EXPECT_EQ(pane->GetCurveFitSelections(), ticked);
    EXPECT_TRUE(static_cast<FitListRenderSet*>(pane->GetRenderSets().first())->mFits.contains("0:5"));
}

// The offset macro's name by operation and axis choice; a set value is written as QString::arg's 'g'.
TEST_F(PlotAreaMenuRequestsTest, OffsetMacroTexts)
{
    MakeFitListPane(0);
    struct Case
    {
        int mChoice;
        int mOperation;
        double mValue;
        const char* mText;
    };
    const Case cases[] = {
        { 0, 0, 0, "ZPA Remove Both Dependent and Independent Offsets" },
        { 2, 0, 0, "ZPA Remove Independent Offset" },
        { 5, 0, 0, "ZPA Unexpected Axis for Offset" },
        { 1, 1, 0.5, "ZPA Set Dependent Offset to 0.5" },
        { 1, 1, 1e-7, "ZPA Set Dependent Offset to 1e-07" },
        { 0, 1, 1234567.0, "ZPA Set Both Offsets to 1.23457e+06" },
        { 2, 1, -3.0, "ZPA Set Independent Offset to -3" },
        { 3, 1, 1.0, "" },
        { 0, 2, 1.0, "ZPA Increment Both Dependent and Independent Offsets" },
        { 1, 2, 1.0, "ZPA Increment Dependent Offset" },
        { 0, 3, 1.0, "ZPA Increment Both Offsets" },
        { 2, 3, 1.0, "ZPA Increment Independent Offset" },
        { 3, 3, 1.0, "" },
        { 0, 4, 1.0, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            mPlotArea->OffsetsMacroText(c.mChoice, c.mOperation, c.mValue), QString::fromLatin1(c.mText))
            << c.mChoice << " " << c.mOperation;
}

// Offsets of the active renderers are set and undone as one step; inactive ones keep theirs.
TEST_F(PlotAreaMenuRequestsTest, OffsetsOfTheActiveRenderersAreOneStep)
{
    FitListPlotArea* pane = MakeFitListPane(2);
    ShowMeasurement(pane->GetRenderSets().at(0));
    ShowMeasurement(pane->GetRenderSets().at(1));
    ZTwoDimensionDataRender* inactive = pane->GetRenderSets().at(1)->GetRenderers().first();
    inactive->GetBasicProperties().mActive = false;
    const auto offsets = [&] {
        QList<double> all;
        for (ZRenderSet* renderSet : pane->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers())
                all << renderer->GetBasicProperties().mDependentOffset;
        }
        return all;
    };
    const int before = mStack->ActiveIndex();

    pane->UserChangeOffsets(1, 1, 0.5);
    EXPECT_EQ(offsets(), (QList<double> { 0.5, 0.5, 0.0, 0.5 }));
    EXPECT_EQ(mStack->ActiveIndex(), before + 1);
    EXPECT_EQ(UndoText(), QStringLiteral("ZPA Set Dependent Offset to 0.5"));
    mStack->Undo();
    EXPECT_EQ(offsets(), (QList<double> { 0.0, 0.0, 0.0, 0.0 }));
    mStack->Redo();
    pane->UserChangeOffsets(1, 0, 0.0);
    EXPECT_EQ(offsets(), (QList<double> { 0.0, 0.0, 0.0, 0.0 }));
    EXPECT_EQ(mStack->ActiveIndex(), before + 2);
}

// The smoothing span reaches every active renderer, held to what the properties allow, and undo
// puts the old spans back.
TEST_F(PlotAreaMenuRequestsTest, SmoothingSpanReachesTheActiveRenderersAsUndoSteps)
{
    FitListPlotArea* pane = MakeFitListPane(1);
    ShowMeasurement(pane->GetRenderSets().first());
    const QList<ZTwoDimensionDataRender*> renderers = pane->GetRenderSets().first()->GetRenderers();
    ASSERT_EQ(renderers.size(), 2);
    renderers.at(1)->GetBasicProperties().mActive = false;

    pane->SetSmoothingSpanOfActiveRenderers(7);
    EXPECT_EQ(renderers.at(0)->GetBasicProperties().mDataSmoothingSpan, 7);
    EXPECT_EQ(renderers.at(1)->GetBasicProperties().mDataSmoothingSpan, 0);
    ASSERT_TRUE(mStack->CanUndo());
    mStack->Undo();
    EXPECT_EQ(renderers.at(0)->GetBasicProperties().mDataSmoothingSpan, 0);
}

// The independent axis's adapter change is one step whose undo passes on exactly what puts the
// axis's input back; another axis's request is refused.
TEST_F(PlotAreaMenuRequestsTest, TheIndependentAdapterChangeIsOneStepThatRestoresTheOldAdapter)
{
    AdapterOwner owner;
    ConcretePlotArea pane(nullptr, &owner);
    ZLinearAxis* axis = pane.GetIndependentAxis();
    ASSERT_NE(axis, nullptr);
    const int before = mStack->ActiveIndex();

    const ZAdapterToken quickCalc = ZAdapterToken::MakeQuickCalc(2);
    pane.RequestAdapterChange(axis, quickCalc);
    EXPECT_EQ(mStack->ActiveIndex(), before + 1);
    ASSERT_EQ(owner.mAdapters.size(), 1);
    EXPECT_EQ(owner.mAdapters.last(), quickCalc);
    EXPECT_TRUE(UndoText().startsWith(QStringLiteral("ZRS Change Independent QuickCalc from '")));

    mStack->Undo();
    ASSERT_EQ(owner.mAdapters.size(), 2);
    // Nothing was on the input: undo takes the quick calculation away again.
    EXPECT_EQ(owner.mAdapters.last(), ZAdapterToken::MakeUndo(quickCalc, ZAdapterToken()));
    mStack->Redo();
    EXPECT_EQ(owner.mAdapters.last(), quickCalc);

    ZLinearAxis* dependent = pane.AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    pane.RequestAdapterChange(dependent, quickCalc);
    EXPECT_EQ(mStack->ActiveIndex(), before + 1);

    // A command whose plot area went does nothing.
    std::unique_ptr<ConcretePlotArea> gone = std::make_unique<ConcretePlotArea>(nullptr, &owner);
    ZRedoUndoPlotAreaAdapterChange command(gone.get(), quickCalc);
    gone.reset();
    const int heard = owner.mAdapters.size();
    command.redo();
    command.undo();
    EXPECT_EQ(owner.mAdapters.size(), heard);
}

// A new independent measurement chosen on the axis reaches every render set in the same step, so the
// runs are drawn over it; undo gives every render set the old one back.
TEST_F(PlotAreaMenuRequestsTest, TheIndependentMeasurementReachesEveryRenderSetInOneStep)
{
    FitListPlotArea* pane = MakeFitListPane(2);
    ShowMeasurement(pane->GetRenderSets().at(0));
    ShowMeasurement(pane->GetRenderSets().at(1));
    auto* time = new TestDataMeasurement(1007);
    mRepository->AddDataSource(time);
    ZDataToken newToken;
    newToken.SetEUID(time->GetEUID());
    newToken.SetDataSourceType(1007);
    const ZDataToken oldToken = pane->GetIndependentToken();
    const int before = mStack->ActiveIndex();

    pane->UserRequestMeasurementChange(pane->GetIndependentAxis(), newToken, oldToken);
    EXPECT_EQ(mStack->ActiveIndex(), before + 1);
    EXPECT_EQ(pane->GetIndependentToken(), newToken);
    for (ZRenderSet* renderSet : pane->GetRenderSets())
        EXPECT_EQ(renderSet->GetOwnIndependentToken().GetEUID(), time->GetEUID());

    mStack->Undo();
    EXPECT_EQ(pane->GetIndependentToken(), oldToken);
    for (ZRenderSet* renderSet : pane->GetRenderSets())
        EXPECT_EQ(renderSet->GetOwnIndependentToken().GetEUID(), oldToken.GetEUID());

    // A dependent axis's request is its render set's business.
    pane->UserRequestMeasurementChange(pane->GetAxis(ZPlotArea::LeftAxis, 0), newToken, oldToken);
    EXPECT_EQ(mStack->ActiveIndex(), before);
}

} // namespace
