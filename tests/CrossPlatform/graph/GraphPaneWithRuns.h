#pragma once
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QGraphicsScene>
#include <QHash>
#include <QKeyEvent>
#include <gtest/gtest.h>

// A display that offers the listed tool kinds and records the tools asked for ("tool 3").
class ToolOwner : public RecordingPlotAreaOwner
{
public:
    void GetAllowedToolKinds(QVector<int>& kinds) const override { kinds = mAllowedKinds; }
    void CreateTool(int kind, const ZData::ZFindNearestPointEventArgs&) override
    {
        mLog << QStringLiteral("tool %1").arg(kind);
    }
    bool IsHoverBlocked() const override { return mHoverBlocked; }
    bool GetModeFlag() const override { return mModeFlag; }
    void DataSetShownChanged(const ZDataToken&, bool shown) override
    {
        mLog << QStringLiteral("shown %1").arg(shown);
    }
    // The render-set notices the pane passes on: "active R 0", "lock R 1", "input added", "taken out R",
    // with R the name given to the run's data set (mNames), "?" for others.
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
    void TokenStateChanged(const ZDataToken& token) override
    {
        mNotices << QStringLiteral("token %1").arg(Name(token));
    }
    void InheritRendererLock(ZTwoDimensionDataRender* renderer) override
    {
        mNotices << QStringLiteral("inherit %1").arg(Name(renderer->GetDataToken()));
    }
    QString Name(const ZDataToken& token) const
    {
        return mNames.value(token.GetDataSetID(), QStringLiteral("?"));
    }

    QVector<int> mAllowedKinds;
    bool mHoverBlocked = false;
    bool mModeFlag = false;
    QHash<QUuid, QString> mNames;
    QStringList mNotices;
};

// A graph pane in a scene with two runs, the second inactive, and a recording undo stack.
class GraphPaneWithRuns : public ::testing::Test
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
        mActive = AddRun();
        mInactive = AddRun();
        mInactive->GetBasicProperties().mActive = false;
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        delete mPane;
        ZDataRepository::DestroyInstance();
    }

    ZTwoDimensionDataRender* AddRun()
    {
        auto* bundle = new ScriptedBundle2D;
        ZDataRepository::Instance()->AddBundle(bundle);
        ZRenderSet* renderSet = mPane->GetRenderSet(0);
        // The renderer reports itself and the render set adopts it.
        auto* renderer = new ZTwoDimensionDataRender(mPane->GetDataArea(), bundle, renderSet, nullptr,
            mPane->GetIndependentAxis(), renderSet->GetDependentAxis(), mPane,
            renderSet->GetRendererAggregator(), false, true);
        mBundles.insert(renderer, bundle);
        return renderer;
    }
    // The mouse rests at the pane position and the search finds a row of the run there (touched) or
    // a row far from it, as the renderer's own hit test then sees it.
    void HoverOverRow(ZTwoDimensionDataRender* renderer, const QPointF& panePosition, bool touched = true)
    {
        const QPointF scene = mPane->mapToScene(panePosition);
        const QPointF local = renderer->mapFromScene(scene) + (touched ? QPointF() : QPointF(200, 0));
        const int row = 4;
        mBundles.value(renderer)->SetRow(row, mPane->GetIndependentAxis()->PixelToValue(local.x()),
            mPane->GetRenderSet(0)->GetDependentAxis()->PixelToValue(local.y()));
        mPane->SearchNearestToHover(scene, 0);
        ZData::ZFindNearestPointEventArgs point;
        point.mRow = row;
        point.mFound = true;
        mPane->NearestPointFound(renderer, point, touched ? 0 : 1000);
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        mScene.sendEvent(mPane, &press);
    }

    ToolOwner mOwner;
    QGraphicsScene mScene;
    VNPlotArea* mPane = nullptr;
    ZTwoDimensionDataRender* mActive = nullptr;
    ZTwoDimensionDataRender* mInactive = nullptr;
    QHash<ZTwoDimensionDataRender*, ScriptedBundle2D*> mBundles;
};
