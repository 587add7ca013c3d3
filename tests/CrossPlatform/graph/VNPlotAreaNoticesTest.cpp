#include "tests/CrossPlatform/graph/GraphPaneWithRuns.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "tests/support/measurements/TestDataMeasurement.h"

namespace {

// The pane with the recorded runs A and B active and C inactive in its one render set.
class PaneNoticesTest : public GraphPaneWithRuns
{
protected:
    void SetUp() override
    {
        GraphPaneWithRuns::SetUp();
        mPane->GetRenderSet(0)->RemoveAllRenderers();
        mActive = mInactive = nullptr;
        mA = AddRecordedRun("A");
        mB = AddRecordedRun("B");
        mC = AddRecordedRun("C");
        mC->mActive = false;
        mOwner.mNotices.clear();
        mOwner.mLog.clear();
    }

    ZTwoDimensionDataRender* AddRecordedRun(const char* name)
    {
        auto* times = new TestDataMeasurement(1007);
        auto* values = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(times);
        ZDataRepository::Instance()->AddDataSource(values);
        ZDataSet* x = times->Add(1);
        ZDataSet* y = values->Add(1);
        for (int row = 0; row < 3; ++row) {
            x->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
            y->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
        }
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        bundle->SetInput(0, x->GetToken());
        bundle->SetInput(1, y->GetToken());
        mOwner.mNames.insert(y->GetToken().GetDataSetID(), QString::fromLatin1(name));
        ZRenderSet* renderSet = mPane->GetRenderSet(0);
        return new ZTwoDimensionDataRender(mPane->GetDataArea(), bundle, renderSet, nullptr,
            mPane->GetIndependentAxis(), renderSet->GetDependentAxis(), mPane,
            renderSet->GetRendererAggregator(), false, true);
    }
    QString Active() const
    {
        QString active;
        for (const auto& [renderer, name] : { std::pair(mA, "A"), std::pair(mB, "B"), std::pair(mC, "C") }) {
            if (renderer->mActive)
                active += QString::fromLatin1(name);
        }
        return active;
    }
    using Item = VNDataLegend::VNDataSetActivationItem;
    int Key() const { return mPane->GetRenderSet(0)->GetRenderSetNumber(); }

    ZTwoDimensionDataRender* mA = nullptr;
    ZTwoDimensionDataRender* mB = nullptr;
    ZTwoDimensionDataRender* mC = nullptr;
};

// The legend's choice decides the active runs; the runs it turns off are told to the display once, and
// only when the choice is empty.
TEST_F(PaneNoticesTest, TheLegendsChoiceOfRunsMakesThemTheActiveOnes)
{
    struct Case
    {
        const char* name;
        QVector<Item> items;
        QString activeAfter;
        QStringList notices;
    };
    const ZDataToken c = mC->GetDataToken();
    const Case cases[] = {
        { "empty", {}, "", { "active B 0" } },
        { "run C", { Item(c, Key()) }, "C", { "active C 1" } },
        { "run C of another render set", { Item(c, Key() + 1) }, "", {} },
        { "run A and run C", { Item(mA->GetDataToken(), Key()), Item(c, Key()) }, "AC",
            { "active A 1", "active C 1" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (ZTwoDimensionDataRender* renderer : { mA, mB, mC })
            renderer->mActive = renderer != mC;
        mOwner.mNotices.clear();
        mPane->OnDataSetsActivated(test.items);
        EXPECT_EQ(Active(), test.activeAfter);
        EXPECT_EQ(mOwner.mNotices, test.notices);
        EXPECT_FALSE(mPane->AreRendererNotificationsSuppressed());
    }

    // Nothing left to turn off: no notice.
    mOwner.mNotices.clear();
    mA->mActive = mB->mActive = mC->mActive = false;
    mPane->OnDataSetsActivated({});
    EXPECT_TRUE(mOwner.mNotices.isEmpty());

    // While the render sets suppress notices the choice is ignored.
    mA->mActive = true;
    mPane->SetSuppressRendererNotifications(true);
    mPane->OnDataSetsActivated({ Item(c, Key()) });
    EXPECT_EQ(Active(), "A");
    mPane->SetSuppressRendererNotifications(false);
}

// What the render sets report reaches the display with the pane in front; active runs only while the
// notices are not suppressed, a shown run's lock always.
TEST_F(PaneNoticesTest, RenderSetNoticesReachTheDisplay)
{
    mA->SetLockRenderer(true);
    mC->mActive = true;
    mC->ActiveChanged();
    mPane->SetSuppressRendererNotifications(true);
    mB->mActive = false;
    mB->ActiveChanged();
    mB->SetShown(false);
    mPane->SetSuppressRendererNotifications(false);
    EXPECT_EQ(mOwner.mNotices, QStringList({ "lock A 1", "active C 1" }));

    EXPECT_TRUE(mOwner.mLog.filter("shown").isEmpty());

    mOwner.mNotices.clear();
    mB->SetShown(true);
    EXPECT_EQ(mOwner.mNotices, QStringList({ "lock B 0" }));
    EXPECT_EQ(mOwner.mLog.filter("shown"), QStringList({ "shown 1" }));

    mOwner.mNotices.clear();
    ZRenderSet* renderSet = mPane->GetRenderSet(0);
    IRenderSetOwner* pane = mPane;
    pane->InputAdded(renderSet, mA->GetDataToken());
    pane->InputSourceUndeleted(renderSet, nullptr, mA->GetDataToken());
    pane->InputRemoved(renderSet, mA->GetDataToken());
    pane->InputSourceDeleted(renderSet, nullptr, mA->GetDataToken());
    pane->OnRendererSourceTypeChanging(
        renderSet, mA->GetDataToken(), 1007, mA->GetDataToken(), 1007, mC->GetDataToken());
    pane->RendererRemoved(renderSet, mB, true);
    EXPECT_EQ(mOwner.mNotices,
        QStringList({ "input added", "input added", "token A", "input removed", "input removed", "token A",
            "replaced A by C", "taken out B" }));

    // A new run asks the display whether it comes locked.
    mOwner.mNotices.clear();
    ZTwoDimensionDataRender* d = AddRecordedRun("D");
    EXPECT_EQ(mOwner.mNotices.filter(QStringLiteral("inherit")), QStringList({ "inherit D" }));
    (void)d;
}

// Recording a new run while the pane shows the latest run alone: the render set hides the older run
// inside one batch; the display hears of the hidden run once the batch is over, so that the tools of
// that run hide with it, and a run hidden and shown again meanwhile is told once, in its last state.
// A batch over the pane's render sets puts their renderers in a batch and leaves the notices alone.
TEST_F(PaneNoticesTest, RunsHiddenInARenderSetsBatchAreToldToTheDisplayOnceAtItsEnd)
{
    ZRenderSet* renderSet = mPane->GetRenderSet(0);
    renderSet->RemoveAllRenderers();
    mPane->SetBehaviorWhenNewDataSetAdded(1);
    auto* values = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(values);
    values->Add(1);
    ZDataToken wide;
    wide.SetEUID(values->GetEUID());
    wide.SetDataSourceType(1007);
    renderSet->AddInput(wide, true, false);
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* first = renderSet->GetRenderers().first();
    ASSERT_TRUE(first->GetBasicProperties().mShowRenderer);
    mOwner.mLog.clear();

    values->Add(2);

    ASSERT_EQ(renderSet->GetRenderers().size(), 2);
    EXPECT_FALSE(first->GetBasicProperties().mShowRenderer);
    EXPECT_TRUE(renderSet->GetRenderers().last()->GetBasicProperties().mShowRenderer);
    EXPECT_EQ(mOwner.mLog.filter(QStringLiteral("shown 0")), QStringList({ "shown 0" }));
    EXPECT_FALSE(mPane->AreRendererNotificationsSuppressed());

    IRenderSetOwner* pane = mPane;
    mOwner.mLog.clear();
    pane->SetRendererBatch(renderSet, true);
    EXPECT_TRUE(mPane->AreRendererNotificationsSuppressed());
    first->SetShown(true);
    first->SetShown(false);
    first->SetShown(true);
    EXPECT_TRUE(mOwner.mLog.filter(QStringLiteral("shown")).isEmpty());
    pane->SetRendererBatch(renderSet, false);
    EXPECT_FALSE(mPane->AreRendererNotificationsSuppressed());
    EXPECT_EQ(mOwner.mLog.filter(QStringLiteral("shown")), QStringList({ "shown 1" }));
    // After the batch each change is told at once again.
    first->SetShown(false);
    EXPECT_EQ(mOwner.mLog.filter(QStringLiteral("shown")), QStringList({ "shown 1", "shown 0" }));

    EXPECT_EQ(mPane->BeginRendererBatch(), 1);
    for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers())
        EXPECT_TRUE(renderer->IsInBatch());
    EXPECT_FALSE(mPane->AreRendererNotificationsSuppressed());
    mPane->EndRendererBatch();
    for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers())
        EXPECT_FALSE(renderer->IsInBatch());
}

} // namespace
