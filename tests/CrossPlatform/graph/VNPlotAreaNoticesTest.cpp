#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QGraphicsScene>
#include <gtest/gtest.h>

namespace {

// A display that lists what its pane passes on: "active R 0", "lock R 1", "input added", "taken out R"
// with R the run's letter.
class NoticeOwner : public RecordingPlotAreaOwner
{
public:
    void ActiveRendererChanged(ZPlotArea*, const ZDataToken& token, bool active) override
    {
        mNotices << QStringLiteral("active %1 %2").arg(Name(token)).arg(active);
    }
    void RendererLockChanged(ZPlotArea*, const ZDataToken& token, bool locked) override
    {
        mNotices << QStringLiteral("lock %1 %2").arg(Name(token)).arg(locked);
    }
    void RenderSetInputAdded(ZPlotArea*, ZRenderSet*, const ZDataToken&) override
    {
        mNotices << QStringLiteral("input added");
    }
    void RenderSetInputRemoved(ZPlotArea*, ZRenderSet*, const ZDataToken&) override
    {
        mNotices << QStringLiteral("input removed");
    }
    void RendererTokenReplaced(
        ZPlotArea*, ZRenderSet*, const ZDataToken& before, const ZDataToken& after) override
    {
        mNotices << QStringLiteral("replaced %1 by %2").arg(Name(before), Name(after));
    }
    void RendererTakenOut(ZPlotArea*, ZRenderSet*, ZTwoDimensionDataRender* renderer) override
    {
        mNotices << QStringLiteral("taken out %1").arg(Name(renderer->GetDataToken()));
    }
    void DataSetShownChanged(const ZDataToken& token, bool shown) override
    {
        mNotices << QStringLiteral("shown %1 %2").arg(Name(token)).arg(shown);
    }

    QString Name(const ZDataToken& token) const
    {
        return mNames.value(token.GetDataSetID(), QStringLiteral("?"));
    }

    QHash<QUuid, QString> mNames;
    QStringList mNotices;
};

// A pane with the recorded runs A and B active and C inactive in its one render set.
class PaneNoticesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mPane = new VNPlotArea(nullptr, &mOwner, nullptr, true);
        mScene.addItem(mPane);
        mA = AddRun("A");
        mB = AddRun("B");
        mC = AddRun("C");
        mC->mActive = false;
        mOwner.mNotices.clear();
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        delete mPane;
        ZDataRepository::DestroyInstance();
    }

    ZTwoDimensionDataRender* AddRun(const char* name)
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

    NoticeOwner mOwner;
    QGraphicsScene mScene;
    VNPlotArea* mPane = nullptr;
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

    mOwner.mNotices.clear();
    mB->SetShown(true);
    EXPECT_EQ(mOwner.mNotices, QStringList({ "lock B 0", "shown B 1" }));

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
        QStringList({ "input added", "input added", "input removed", "input removed", "replaced A by C",
            "taken out B" }));
}

} // namespace
