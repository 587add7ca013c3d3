/*
 * Checks how the tool owner creates, orders, removes and restores graph tools, and which of these
 * actions become undo steps. Real tools come from the owner's factory by kind number; recording
 * tools log the hooks called on them, so the order of notifications can be compared. Removal hands
 * a tool from the owner's list to an undo command or to the caller without deleting it, which is
 * why tests go on using the same pointers. Tools that come back are appended, so the list order
 * changes after an undo.
 */
#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/VNContinuousPredictionTool.h"
#include "CrossPlatform/graphtools/VNCoordinatesTool.h"
#include "CrossPlatform/graphtools/VNPointPredictionDrawingTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "tests/support/LogCapture.h"
#include "tests/support/graphtools/RecordingGraphTool.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class ToolOwnerTest : public GraphToolsTest
{
protected:
    // Makes a tool through the factory alone, which the tests use when creation itself should not
    // be an undo step.
    ZGraphTool* Make(int kind) { return mToolOwner->CreateToolOnPlotArea(kind, mPlotArea, QVariant()); }
};

TEST_F(ToolOwnerTest, ToolsTakeTheCountAsTheirIndexAndARemovedToolComesBackAtTheEnd)
{
    QList<ZGraphTool*> made;
    // Three tools of one kind get the indexes 0, 1 and 2, which show up as three different places
    // in the data area.
    for (int index = 0; index < 3; ++index)
        made << Make(8);
    ASSERT_EQ(mToolOwner->GetTools(), made);
    const QRectF area = mPlotArea->GetDataArea()->geometry();
    for (int index = 0; index < 3; ++index) {
        auto* tool = qobject_cast<VNCoordinatesTool*>(made[index]);
        ASSERT_NE(tool, nullptr);
        // The index is the slot of the tool's first placement.
        EXPECT_EQ(tool->GetMarker()->pos(), PlaceToolBox(index, area, QSizeF(50, 50), 30)) << index;
    }
    // Removing only takes the tool out of the list, so the same pointer can be added again. It
    // does not regain index 0 but goes behind the other two.
    mToolOwner->RemoveTool(made[0]);
    mToolOwner->AddTool(made[0]);
    EXPECT_EQ(mToolOwner->GetTools(), QList<ZGraphTool*>({ made[1], made[2], made[0] }));
}

TEST_F(ToolOwnerTest, TheFactoryMakesTheKindsOfItsTableAndNothingForTheOthers)
{
    struct Case
    {
        int kind;
        const char* made; // class name, or null for none
        bool logged; // "not available" until the kind's class exists
    };
    // Kinds without a class name have to return null and leave the count unchanged. No entry
    // expects the message about a missing kind, so its absence is checked for each of them.
    const Case cases[] = {
        { 0, "ZAnnotationToolBase", false },
        { 1, "VNTextAnnotation", false },
        { 2, "VNCoordinateToolManager", false },
        { 3, "VNSlopeTool", false },
        { 4, nullptr, false },
        { 5, nullptr, false },
        { 6, nullptr, false },
        { 7, nullptr, false },
        { 8, "VNCoordinatesTool", false },
        { 9, "VNGraphSingleRunSelectionTool", false },
        { 10, "VNContinuousPredictionTool", false },
        { 11, "VNPointPredictionDrawingTool", false },
        { 12, nullptr, false },
        { 13, "VNTangentLineTool", false },
        { 14, nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Created anew in each pass, so a message is matched against the kind that is being made.
        LogCapture log;
        const int before = mToolOwner->GetToolCount();
        ZGraphTool* tool = Make(c.kind);
        EXPECT_EQ(log.Contains(QStringLiteral("tool kind %1 not available").arg(c.kind)), c.logged);
        if (!c.made) {
            EXPECT_EQ(tool, nullptr);
            EXPECT_EQ(mToolOwner->GetToolCount(), before);
            continue;
        }
        ASSERT_NE(tool, nullptr);
        // The exact class name is compared, where a qobject_cast would also accept a derived
        // class.
        EXPECT_STREQ(tool->metaObject()->className(), c.made);
        EXPECT_EQ(tool->parentItem(), mPlotArea->GetDataArea());
        EXPECT_EQ(mToolOwner->GetTools().last(), tool);
    }
    // Only kind 7 spans plot areas; other kinds give nothing through the list form.
    EXPECT_EQ(mToolOwner->CreateTool(8, QList<ZPlotArea*>({ mPlotArea })), nullptr);
    // A missing plot area gives null as well, even for a kind the factory can make.
    EXPECT_EQ(mToolOwner->CreateToolOnPlotArea(8, nullptr, QVariant()), nullptr);
}

TEST_F(ToolOwnerTest, RemovingAPlotAreaTakesItsToolsOutAndItsUndoPutsOnlyThemBack)
{
    auto* first = new RecordingGraphTool(mPlotArea->GetDataArea(), mPlotArea);
    auto* second = new RecordingGraphTool(mPlotArea->GetDataArea(), mPlotArea);
    // The spanning tool belongs to no single plot area, so it must stay in the list when one is
    // removed.
    auto* span = new RecordingGraphTool(mPlotArea->GetDataArea(), nullptr);
    span->mSpans = true;
    // The spanning tool is added between the other two, so the result shows that it is skipped
    // while the order of the others is kept.
    for (RecordingGraphTool* tool : { first, span, second })
        mToolOwner->AddTool(tool);

    // Collecting both returns the plot area's tools and takes them out of the owner. Each is told
    // of the removal before it is suspended; the spanning tool only hears of the removal.
    const QList<ZGraphTool*> taken = mToolOwner->CollectToolList(mPlotArea);
    EXPECT_EQ(taken, QList<ZGraphTool*>({ first, second }));
    EXPECT_EQ(mToolOwner->GetTools(), QList<ZGraphTool*>({ span }));
    for (RecordingGraphTool* tool : { first, second })
        EXPECT_EQ(
            tool->mLog, QStringList({ QStringLiteral("plot area removed"), QStringLiteral("suspend") }));
    EXPECT_EQ(span->mLog, QStringList({ QStringLiteral("plot area removed") }));

    // The returned list is all that is needed to put the tools back. They are appended behind the
    // spanning tool in their old order, which gets no message this time.
    mToolOwner->ApplyToolList(taken, mPlotArea);
    EXPECT_EQ(mToolOwner->GetTools(), QList<ZGraphTool*>({ span, first, second }));
    for (RecordingGraphTool* tool : { first, second })
        EXPECT_EQ(
            tool->mLog.mid(2), QStringList({ QStringLiteral("plot area added"), QStringLiteral("restore") }));
    EXPECT_EQ(span->mLog.size(), 1);
}

TEST_F(ToolOwnerTest, EveryFanOutWalksACopySoAToolMayLeaveDuringIt)
{
    // A tool that leaves the owner when it hears of the plot areas.
    class LeavingTool : public RecordingGraphTool
    {
    public:
        using RecordingGraphTool::RecordingGraphTool;
        // Removes itself in the middle of the notification, which shortens the owner's list while
        // it is being walked.
        void OnPlotAreasChanged() override
        {
            RecordingGraphTool::OnPlotAreasChanged();
            mOwner->RemoveTool(this);
        }
        ZSmartToolOwner* mOwner = nullptr;
    };
    auto* leaving = new LeavingTool(mPlotArea->GetDataArea(), mPlotArea);
    leaving->mOwner = mToolOwner.get();
    auto* after = new RecordingGraphTool(mPlotArea->GetDataArea(), mPlotArea);
    // The leaving tool has to come first. In a walk over the live list its removal would move the
    // next tool into its place, and that tool could be passed over.
    mToolOwner->AddTool(leaving);
    mToolOwner->AddTool(after);
    mToolOwner->ForwardFirstToolHook();
    EXPECT_EQ(after->mLog, QStringList({ QStringLiteral("plot areas") }));
    EXPECT_EQ(mToolOwner->GetTools(), QList<ZGraphTool*>({ after }));
}

// Each class of tool has its own delete command, recognised by the end of the undo text. Removal,
// undo and redo are run on one and the same tool.
TEST_F(ToolOwnerTest, DeletingAToolPushesTheCommandOfItsClassAndUndoBringsItBack)
{
    struct Case
    {
        const char* name;
        std::function<ZGraphTool*()> make;
        QString text;
        // The part that the deletion hides.
        std::function<QGraphicsItem*(ZGraphTool*)> shown = [](ZGraphTool* tool) { return tool; };
    };
    const Case cases[] = {
        { "coordinates", [&] { return Make(8); }, QStringLiteral("Delete Coordinates Tool"),
            [](ZGraphTool* tool) { return static_cast<VNCoordinatesTool*>(tool)->GetMarker(); } },
        { "free-hand prediction", [&] { return Make(10); }, QStringLiteral("Prediction") },
        { "point prediction", [&] { return Make(11); }, QStringLiteral("Prediction") },
        { "spanning",
            [&] {
                auto* tool = new ZSpanMultiplePlotAreaTool(mPlotArea->GetDataArea(), { mPlotArea });
                mToolOwner->AddTool(tool);
                return tool;
            },
            QStringLiteral("Delete Stacked Coordinates") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZGraphTool* tool = c.make();
        ASSERT_NE(tool, nullptr);
        // A removal request reaches the owner through its subscription to the tool, so without
        // this line the request would go unheard.
        mToolOwner->SubscribeTool(tool);
        const int steps = UndoIndex();
        tool->RequestRemoval();
        EXPECT_FALSE(mToolOwner->GetTools().contains(tool));
        EXPECT_FALSE(c.shown(tool)->isVisible());
        ASSERT_EQ(UndoIndex(), steps + 1);
        EXPECT_TRUE(UndoText().endsWith(c.text)) << UndoText().toStdString();
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(mToolOwner->GetTools().last(), tool);
        EXPECT_TRUE(c.shown(tool)->isVisible());
        // The redo also leaves the tool removed, so it is out of the list before the next case
        // begins.
        ZUndoStack::Instance()->Redo();
        EXPECT_FALSE(mToolOwner->GetTools().contains(tool));
    }
    // A tool class without a delete command of its own stays, and no tool does nothing.
    auto* plain = new RecordingGraphTool(mPlotArea->GetDataArea(), mPlotArea);
    mToolOwner->AddTool(plain);
    const int steps = UndoIndex();
    mToolOwner->OnToolRemovalRequested(plain);
    mToolOwner->OnToolRemovalRequested(nullptr);
    EXPECT_EQ(UndoIndex(), steps);
    EXPECT_TRUE(mToolOwner->GetTools().contains(plain));
}

TEST_F(ToolOwnerTest, DeletingTheToolOfAnItemLeavesPredictionsAlone)
{
    auto* coordinates = qobject_cast<VNCoordinatesTool*>(Make(8));
    ZGraphTool* prediction = Make(10);
    ASSERT_NE(coordinates, nullptr);
    // The plot area is not part of any tool, so nothing is deleted and the answer is false.
    EXPECT_FALSE(mToolOwner->DeleteToolOfItem(mPlotArea));
    // The box does belong to a tool, but to a prediction, which must survive. Only the list is
    // checked here, not the return value.
    mToolOwner->DeleteToolOfItem(static_cast<ZAnnotationToolBase*>(prediction)->GetAnnotation()->GetBox());
    EXPECT_TRUE(mToolOwner->GetTools().contains(prediction));
    EXPECT_TRUE(mToolOwner->IsOwnItem(coordinates->GetLabel()));
    EXPECT_TRUE(mToolOwner->DeleteToolOfItem(coordinates->GetLabel()));
    EXPECT_EQ(mToolOwner->GetTools(), QList<ZGraphTool*>({ prediction }));
}

TEST_F(ToolOwnerTest, ASpanningToolIsCreatedOnlyAfterTheOthersLostTheFocus)
{
    auto* focused = new RecordingGraphTool(mPlotArea->GetDataArea(), mPlotArea);
    focused->mSpans = true;
    focused->mHasFocus = true;
    mToolOwner->AddTool(focused);
    const int steps = UndoIndex();
    // Kind 8 does not span plot areas, so the call ends without a step and before anything loses
    // the focus.
    mToolOwner->CreateMultiPlotAreaToolWithUndo(8, { mPlotArea });
    EXPECT_TRUE(focused->mHasFocus);
    EXPECT_EQ(UndoIndex(), steps);

    mToolOwner->CreateMultiPlotAreaToolWithUndo(7, { mPlotArea });
    EXPECT_FALSE(focused->mHasFocus);
    EXPECT_EQ(UndoIndex(), steps + 1);
    EXPECT_STREQ(
        mToolOwner->GetTools().last()->metaObject()->className(), "VNSpanMultiPlotAreaCoordinatesTool");
}

TEST_F(ToolOwnerTest, KindEightIsMadeWithoutAStepAndHearsTheOwner)
{
    QFont font(QStringLiteral("Serif"), 17);
    // The font is set before the tool exists, so the tool can only have received it while being
    // created.
    mToolOwner->SetFont(font);
    const int steps = UndoIndex();
    mToolOwner->CreateToolWithUndo(8, mPlotArea, QVariant());
    EXPECT_EQ(UndoIndex(), steps);
    ASSERT_EQ(mToolOwner->GetToolCount(), 1);
    ZGraphTool* tool = mToolOwner->GetTools().first();
    EXPECT_EQ(tool->GetFont(), font);
    // Exactly one handler on each signal: with a second subscription one removal request would be
    // handled twice.
    EXPECT_EQ(tool->RemovalRequested.HandlerCount(), 1);
    EXPECT_EQ(tool->ToolFocusChanged.HandlerCount(), 1);

    // The kinds whose classes come later make nothing and push nothing.
    for (int kind : { 4, 5, 6, 7, 9 })
        mToolOwner->CreateToolWithUndo(kind, mPlotArea, QVariant());
    // Kind 9 is among them although the factory test does get a tool for it: this path makes none.
    EXPECT_EQ(mToolOwner->GetToolCount(), 1);
    EXPECT_EQ(UndoIndex(), steps);
    // A tangent line tool is one undo step of its own.
    mToolOwner->CreateToolWithUndo(13, mPlotArea, QVariant());
    EXPECT_EQ(mToolOwner->GetToolCount(), 2);
    EXPECT_EQ(UndoIndex(), steps + 1);
    EXPECT_STREQ(mToolOwner->GetTools().last()->metaObject()->className(), "VNTangentLineTool");
}

} // namespace
