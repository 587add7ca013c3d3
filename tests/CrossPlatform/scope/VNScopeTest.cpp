/*
 * Checks the scope display: which commands each mode enables, the command metadata, points per
 * trace, plot areas as undo steps, and saving and loading with the trigger. The page fixture
 * supplies the scope, its trigger control and its trigger manager. Tests act on the scope through
 * properties, signals and methods and read the outcome from the scope, the control, the undo stack
 * or the trigger lists. The last tests follow the trigger manager between the live and the removed
 * list as the scope's item leaves its page.
 */
#include "tests/CrossPlatform/scope/ScopeOnPage.h"

#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/scope/VNMultiPlotAreaToolUndoRedoDeleteTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QDomDocument>

namespace {

class ScopeTest : public ScopeOnPage
{
protected:
    // Reads one attribute of a property's metadata as text, so flags come back as the words true
    // and false.
    QString Attribute(const char* property, const char* attribute)
    {
        const QString name = QString::fromLatin1(property);
        return ZMetaDataAttributes::Read(name, mScope->GetMetaData(name))
            .Value(QString::fromLatin1(attribute));
    }
};

} // namespace

TEST_F(ScopeTest, AFreshScopeIsAutomaticWithTheTwoEdgesAndEveryCommandEnabled)
{
    EXPECT_TRUE(mScope->property("PropAutomaticMode").toBool());
    EXPECT_FALSE(mScope->property("PropOneShotTrace").toBool());
    EXPECT_EQ(mScope->GetPlotAreas().size(), 1);
    EXPECT_EQ(mScope->GetOwnerName(), QStringLiteral("VNScope"));
    // CommandFlagCount ends the enumeration, so a command added before it is covered without a
    // change here.
    for (int flag = 0; flag < VNScope::CommandFlagCount; ++flag)
        EXPECT_TRUE(mScope->IsCommandEnabled(VNScope::CommandFlag(flag))) << flag;
}

TEST_F(ScopeTest, MoveModeAndAutomaticModeDisableTheirCommands)
{
    mScope->setProperty("PropAutomaticMode", false);
    // These two commands depend on automatic mode, while auto scale does not.
    EXPECT_FALSE(mScope->IsCommandEnabled(VNScope::IncrementDataPointCountFlag));
    EXPECT_FALSE(mScope->IsCommandEnabled(VNScope::DecrementDataPointCountFlag));
    EXPECT_TRUE(mScope->IsCommandEnabled(VNScope::AutoScaleFlag));
    mScope->setProperty("PropActivateMoveMode", true);
    // The one command left in move mode is the one that ends it; without it there would be no way
    // back.
    for (int flag = 0; flag < VNScope::CommandFlagCount; ++flag)
        EXPECT_EQ(mScope->IsCommandEnabled(VNScope::CommandFlag(flag)), flag == VNScope::ActivateMoveModeFlag)
            << flag;
    mScope->setProperty("PropActivateMoveMode", false);
    EXPECT_TRUE(mScope->IsCommandEnabled(VNScope::AutoScaleFlag));
    // Leaving move mode does not simply enable everything: automatic mode is still off, so this
    // command stays disabled. Both modes count in the result.
    EXPECT_FALSE(mScope->IsCommandEnabled(VNScope::IncrementDataPointCountFlag));
}

TEST_F(ScopeTest, TheCommandMetadataCarriesTheTableOfEachCommand)
{
    struct Case
    {
        const char* property;
        const char* icon;
        bool separatorBefore;
        bool checkable;
    };
    const Case cases[] = {
        { "PropAutoScale", "graph_ScaleToFit.ico", false, false },
        { "PropSmartTool", "graph_SmartTool.ico", false, false },
        { "PropTriggerSettings", "scope_Trigger.ico", false, true },
        { "PropOneShotTrace", "scope_SingleTrace.ico", false, true },
        { "PropTransferTraceData", "general_Snapshot.ico", false, false },
        { "AvailableDataSets", "tool_ExperimentData.ico", true, true },
        { "PropIncrementTraceOffset", "scope_IncreaseOffset.ico", false, false },
        { "PropZeroTraceOffset", "scope_RemoveOffset.ico", false, false },
        { "PropDecrementTraceOffset", "scope_DecreaseOffset.ico", false, false },
        { "PropIncrementDataPointCount", "scope_IncreasePoints.ico", true, false },
        { "PropDecrementDataPointCount", "scope_DecreasePoints.ico", false, false },
        { "PropAddNewTrace", "graph_AddAxis.ico", true, false },
        { "PropDeleteActiveElement", "delete-icon.png", false, false },
        { "PropActivateMoveMode", "graph_AllowAxesRearrange.ico", false, true },
        { "PropAutomaticMode", "scope_AutoMode.ico", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(Attribute(c.property, "icon"), QString::fromLatin1(c.icon));
        EXPECT_EQ(Attribute(c.property, "toolBarSeparatorBefore"), c.separatorBefore ? "true" : "false");
        EXPECT_EQ(Attribute(c.property, "checkable"), c.checkable ? "true" : "false");
        // The scope is still in automatic mode and not in move mode here, so each row expects an
        // enabled command.
        EXPECT_EQ(Attribute(c.property, "enabled"), "true");
    }
    mScope->setProperty("PropAutomaticMode", false);
    EXPECT_EQ(Attribute("PropIncrementDataPointCount", "enabled"), "false");
    // An unknown property has no icon, yet its separator attribute still reads false.
    EXPECT_TRUE(Attribute("NoSuchProperty", "icon").isEmpty());
    EXPECT_EQ(Attribute("NoSuchProperty", "toolBarSeparatorBefore"), "false");
}

TEST_F(ScopeTest, PointsPerTraceStepByFiveHundredAndStopAtTheMinimum)
{
    EXPECT_EQ(mControl->GetPointsPerTrace(), 500.0);
    emit mScope->NotifyIncrementDataPointCount();
    EXPECT_EQ(mControl->GetPointsPerTrace(), 1000.0);
    // The first decrement goes from 1000 back to 500. The second would reach 0 and stops at the
    // minimum of 50.
    emit mScope->NotifyDecrementDataPointCount();
    emit mScope->NotifyDecrementDataPointCount();
    EXPECT_EQ(mControl->GetPointsPerTrace(), 50.0);
}

TEST_F(ScopeTest, TransferringWithoutTracesPushesNothing)
{
    const int before = ZUndoStack::Instance()->ActiveIndex();
    emit mScope->NotifyTransferTraceData();
    // A push would move the active index, so an unchanged index means that no entry was added.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);
}

TEST_F(ScopeTest, AddingAPlotAreaIsOneUndoStep)
{
    mScope->AddPlotArea();
    EXPECT_EQ(mScope->GetPlotAreas().size(), 2);
    EXPECT_TRUE(mScope->HasSeveralPlotAreasFlag());
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mScope->GetPlotAreas().size(), 1);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mScope->GetPlotAreas().size(), 2);

    // The pointer is fetched after the redo, so it names the plot area that is in place now.
    VNPlotArea* second = PlotArea(1);
    mScope->RemovePlotArea(second);
    EXPECT_EQ(mScope->GetPlotAreas().size(), 1);
    EXPECT_FALSE(mScope->HasSeveralPlotAreasFlag());
    // The last plot area stays.
    mScope->RemovePlotArea(PlotArea(0));
    EXPECT_EQ(mScope->GetPlotAreas().size(), 1);
    // One undo brings the second plot area back, so the refused removal of the last one left no
    // entry. It returns as the same object at the same index, which means that a removal keeps the
    // plot area alive for its undo.
    ZUndoStack::Instance()->Undo();
    ASSERT_EQ(mScope->GetPlotAreas().size(), 2);
    EXPECT_EQ(PlotArea(1), second);
}

TEST_F(ScopeTest, SaveAndLoadKeepTheScopeAndItsTrigger)
{
    mScope->AddPlotArea();
    mScope->setProperty("PropAutomaticMode", false);
    mControl->SetTriggerEnabled(true);
    mControl->SetTriggerType(VNScopeTriggerControl::FallingEdge);
    mControl->SetTriggerLevel(2.5);
    mControl->SetOneShot(true);
    // Added to the starting 500, this gives the 1000 expected after loading.
    mControl->AddPointsPerTrace(500);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNScope"));
    document.appendChild(element);
    mScope->Save(element);
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("ScopeDisplayTriggerElement")).isNull());

    VNScope reopened;
    reopened.Load(element);
    VNScopeTriggerControl* control = reopened.GetTriggerControl();
    EXPECT_EQ(reopened.GetPlotAreas().size(), 2);
    EXPECT_FALSE(reopened.IsAutomaticMode());
    EXPECT_TRUE(control->IsTriggerEnabled());
    EXPECT_EQ(control->GetTriggerType(), VNScopeTriggerControl::FallingEdge);
    EXPECT_EQ(control->GetLevel().GetValue(), 2.5);
    EXPECT_TRUE(control->IsOneShot());
    EXPECT_EQ(control->GetPointsPerTrace(), 1000.0);
    // The falling edge is index 1 of the trigger settings, and mState tells whether the trigger is
    // enabled.
    EXPECT_EQ(reopened.GetTriggerSettings().GetIndex(), 1);
    EXPECT_TRUE(reopened.GetTriggerSettings().mState);
    // Restoring the setting is not enough: Load also has to make the trigger manager active.
    EXPECT_TRUE(control->GetTriggerManager()->GetActive());
}

TEST_F(ScopeTest, AScopeWithoutItsTriggerElementOpensWithTheTriggerOff)
{
    // The trigger is switched on first, so Load has to turn it off and cannot pass by leaving it
    // untouched.
    mControl->SetTriggerEnabled(true);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral("<VNScope ScopeDisplayAutoModeEnabled='TRUE'/>")));
    QDomElement element = document.documentElement();
    mScope->Load(element);
    EXPECT_FALSE(mControl->IsTriggerEnabled());
    EXPECT_EQ(mControl->GetPointsPerTrace(), 500.0);
    EXPECT_EQ(mScope->GetPlotAreas().size(), 1);
}

TEST_F(ScopeTest, DetachingParksTheTriggerAndAttachingBringsItBack)
{
    mItem->GetContent()->OnItemRemoved();
    EXPECT_TRUE(ZTriggerManager::GetRemovedTriggers().contains(mManager));
    // A new page id is what attaches the scope again; the id itself does not matter, so a random
    // one serves.
    mScope->SetPageId(QUuid::createUuid());
    EXPECT_TRUE(ZTriggerManager::GetLiveTriggers().contains(mManager));
}

TEST_F(ScopeTest, AScopeDeletedWhileDetachedTakesItsParkedTriggerWithIt)
{
    mItem->GetContent()->OnItemRemoved();
    ASSERT_TRUE(ZTriggerManager::GetRemovedTriggers().contains(mManager));
    // The scope goes with its item, so mScope and mControl must not be used from here on. mManager
    // serves only as a value to look up in the lists.
    delete mItem;
    // Keeps code that runs after this from meeting a pointer to the deleted item.
    mItem = nullptr;
    EXPECT_FALSE(ZTriggerManager::GetRemovedTriggers().contains(mManager));
    EXPECT_FALSE(ZTriggerManager::GetLiveTriggers().contains(mManager));
}
