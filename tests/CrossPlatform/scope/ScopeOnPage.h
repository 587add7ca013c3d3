/*
 * Provides a log that turns trigger manager changes into short texts, and a fixture that puts a
 * scope on a page and looks up its trigger control and manager. The log compares each reported
 * state with the one before it, so a test can read which values changed and in what order. The
 * fixture creates the repository and undo stack before the scope and destroys them after it.
 */
#pragma once
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/scope/VNScope.h"
#include "CrossPlatform/scope/VNScopeTriggerControl.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZConditionEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QGraphicsScene>
#include <QStringList>
#include <gtest/gtest.h>

// What a trigger manager holds each time it reports a change.
class TriggerManagerLog : public ZEventHandlerHost
{
public:
    // The state at this moment is the baseline and makes no entry. Use one log for one manager,
    // because the destructor detaches from the last one given.
    void Listen(ZTriggerManager* manager)
    {
        mManager = manager;
        mLast = Describe(*manager);
        manager->ConditionChanged.AddHandler(ZTwoArgDelegate(this, &TriggerManagerLog::OnChanged));
    }
    // The manager may be gone before the log, so its pointer is looked up among the live triggers
    // before it is used.
    ~TriggerManagerLog() override
    {
        if (mManager && ZTriggerManager::GetLiveTriggers().contains(mManager))
            mManager->ConditionChanged.RemoveHandler(ZTwoArgDelegate(this, &TriggerManagerLog::OnChanged));
    }
    // "active", "behavior N", "frame N" and "level V" for each value that differs from the last entry.
    QStringList mEntries;

private:
    // Each text starts with its own word, so equal numbers in two fields, such as "behavior 1" and
    // "frame 1", are never taken for each other.
    static QStringList Describe(Conditions::ICondition& condition)
    {
        return QStringList({ condition.GetActive() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
            QStringLiteral("behavior %1").arg(condition.GetBehavior()),
            QStringLiteral("frame %1").arg(condition.GetFrameMode()),
            QStringLiteral("level %1").arg(condition.GetThreshold().GetValue()) });
    }
    // If only the level goes from 1 to 2, the single new entry is "level 2". A report that changes
    // none of the four values adds nothing.
    void OnChanged(Conditions::ICondition& condition, Conditions::ZConditionEventArgs&)
    {
        const QStringList now = Describe(condition);
        for (const QString& entry : now) {
            if (!mLast.contains(entry))
                mEntries << entry;
        }
        mLast = now;
    }
    ZTriggerManager* mManager = nullptr;
    QStringList mLast;
};

// A scope made by its class name inside a workbook item on a scene, with a recording undo stack.
class ScopeOnPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->resize(600, 400);
        ASSERT_TRUE(mItem->CreateContent(DisplayClassNames::ScopeClass));
        mScope = qobject_cast<VNScope*>(mItem->GetContentWidget());
        ASSERT_NE(mScope, nullptr);
        mControl = mScope->GetTriggerControl();
        ASSERT_NE(mControl, nullptr);
        mManager = mControl->GetTriggerManager();
        ASSERT_NE(mManager, nullptr);
    }
    // GoogleTest also calls this when SetUp stopped at a failed ASSERT, so it relies only on
    // mItem, which is null or valid.
    void TearDown() override
    {
        delete mItem;
        mItem = nullptr;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }

    // The index must be below the number of plot areas, since at() does not accept one out of
    // range.
    VNPlotArea* PlotArea(int index = 0) const { return mScope->GetPlotAreas().at(index); }
    TestDataMeasurement* AddMeasurement(int type)
    {
        auto* measurement = new TestDataMeasurement(type);
        ZDataRepository::Instance()->AddDataSource(measurement);
        return measurement;
    }
    // The time axis shows a time measurement over the range.
    void ShowTime(double minimum, double maximum)
    {
        TestDataMeasurement* time = AddMeasurement(VNScopeTriggerControl::TimeMeasurementKind);
        time->SetDefaultUnit(VNScopeTriggerControl::SecondsUnit);
        // The measurement goes on the axis before the range is set, so the range passed in is the
        // last thing applied to it.
        mScope->SetHorizontalAxisMeasurement(time->GetEUID().toString());
        PlotArea()->GetIndependentAxis()->SetRange(minimum, maximum);
    }

    QGraphicsScene mScene;
    // Deleted by TearDown, which also removes it from mScene. The three pointers below are
    // obtained through it and are not deleted here.
    StandardWorkbookItem* mItem = nullptr;
    VNScope* mScope = nullptr;
    VNScopeTriggerControl* mControl = nullptr;
    ZTriggerManager* mManager = nullptr;
};
