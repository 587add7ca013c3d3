/*
 * Takes a text annotation through creation, pinning to a data point by a drag, stepping by keys,
 * deletion and undo, and saving and reading, on a plot with two runs. Most tests start from a free
 * annotation, pump events until a nearest-point search has answered, and release the mouse on the
 * preview to pin it. The index of the shared ZUndoStack shows which actions leave a step, while
 * the text document keeps a history of its own. A second fixture brings a test clock, so that the
 * delayed return of deleted annotations can be followed to the millisecond. The reading tests edit
 * the saved XML and check what the annotation takes over.
 */
#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/VNTextAnnotation.h"
#include "CrossPlatform/pages/VNTextEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlDocument.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/timing/TestClock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Runs A (y = 2x + 1, 101 rows) and B (y = x², 11 rows) on axes that show both whole, the program's
// texts, and the test clock for the restore delay.
class TextAnnotationTest : public GraphToolsTest
{
protected:
    void SetUp() override
    {
        GraphToolsTest::SetUp();
        ZResourceManager::LoadStrings(
            QDir(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources")),
            QStringLiteral("Velmarin"));
        // Run B ends at y = 100, so 110 leaves room above its last point. The rows of both runs
        // arrive after the base fixture has shown them; without the two waits below, a drag or a
        // step could meet a run that is still too short.
        mAxis->SetRange(-10, 110);
        ASSERT_TRUE(WaitFor([this] { return mRunB->GetBundle()->GetNumberOfRows() == 11; }));
        ASSERT_TRUE(WaitFor([this] { return mRunA->GetBundle()->GetNumberOfRows() == 101; }));
    }
    // Returns as soon as the condition holds and gives up after 5 s. With a test clock each pass
    // also moves that clock by 1 ms, so waiting changes its time, and a test that counts
    // milliseconds must not wait in between. It is not static because it reads mClock.
    bool WaitFor(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(5000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // On the test clock the data's timers move only with it.
            if (mClock)
                mClock->AdvanceMs(1);
        }
        return true;
    }
    // Called before a move and again before a release, so that neither acts on an answer belonging
    // to an earlier position.
    void SettleSearches()
    {
        ZRenderSetAggregator* aggregator = mPlotArea->GetRenderSetAggregator();
        WaitFor([aggregator] { return aggregator->GetPendingNearest() == 0; });
    }
    // An annotation as the owner makes one from a found point, free: the factory's kind 1.
    VNTextAnnotation* MakeFree()
    {
        // This route records no undo step, unlike CreateToolWithUndo, so a test's count begins
        // with its own actions. The subscription to the owner is made here by hand. The cast gives
        // null if no annotation was made.
        auto* tool
            = qobject_cast<VNTextAnnotation*>(mToolOwner->CreateToolOnPlotArea(1, mPlotArea, QVariant()));
        if (tool)
            mToolOwner->SubscribeTool(tool);
        return tool;
    }
    QPointF AnchorCentre(VNTextAnnotation* tool) const
    {
        ZSmartToolBox* anchor = tool->GetAnnotation()->GetAnchor();
        return anchor->mapToScene(anchor->rect().center());
    }
    // Drags the anchor onto the row of run B until its preview shows, then releases.
    bool DragOnto(VNTextAnnotation* tool, int row)
    {
        // In run B x equals the row, so row 3 is the point (3, 9) and row 7 is (7, 49).
        const QPointF target = DataSceneOf(row, row * row);
        if (!mMouse.Press(AnchorCentre(tool)))
            return false;
        SettleSearches();
        mMouse.Move(target);
        // A preview alone is not enough, as it may stand on a neighbouring row first; the last
        // answer has to name the wanted row.
        const bool previewed = WaitFor([&] { return tool->GetPreview() && tool->mLastAnswer.mRow == row; });
        SettleSearches();
        // Sent even if the preview never came, so that the mouse does not stay down.
        const bool released = mMouse.Release(target);
        // The index is read after the release, because the row of the preview becomes the
        // annotation's own row with the release and not before.
        return previewed && released && tool->mIndexPoint == row;
    }
    // Sends a full tap, so a test need not know whether the annotation acts on the press or on the
    // release.
    void SendKey(VNTextAnnotation* tool, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        mScene.sendEvent(tool, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        mScene.sendEvent(tool, &release);
    }
    QPointF Anchor(VNTextAnnotation* tool) const { return tool->GetAnnotation()->GetAnchorValue(); }
    // Null in this fixture and set by the one with the test clock. It is declared here because
    // WaitFor, which both use, asks for it.
    std::unique_ptr<TestClock> mClock;
    // The result is null if the annotation could not be made; callers assert on it before they use
    // it.
    VNTextAnnotation* Reopen(const QDomElement& element)
    {
        VNTextAnnotation* made = MakeFree();
        if (made)
            made->ReadSettings(element);
        return made;
    }
    static QTextDocument* DocumentOf(VNTextAnnotation* tool)
    {
        return tool->GetTextItem()->mTextItem->GetDocument();
    }
    // The picture names in the text, in order, and the MathML of its formulas.
    static QStringList Pictures(VNTextAnnotation* tool)
    {
        QStringList names;
        QTextDocument* document = DocumentOf(tool);
        // Goes through the blocks and, inside each, through its pieces of equal formatting. A
        // picture is a piece whose character format is an image format, so the names come from the
        // document itself and not from a search through HTML.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isImageFormat())
                    names << it.fragment().charFormat().toImageFormat().name();
            }
        }
        return names;
    }
    static QStringList Formulas(VNTextAnnotation* tool)
    {
        QStringList formulas;
        QTextDocument* document = DocumentOf(tool);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // FormulaOf gives null for a piece that carries no formula, so plain text and
                // pictures are passed over.
                if (auto formula = ZMathMLTextObject::FormulaOf(it.fragment().charFormat()))
                    formulas << formula->ToMathMLText();
            }
        }
        return formulas;
    }
};

TEST_F(TextAnnotationTest, FromTheMenuWithNoDataNearItEndsFreeDarkGreyWithoutAPreview)
{
    // Both runs lie far below what the axes show.
    mAxis->SetRange(5000, 6000);
    const int steps = UndoIndex();
    mToolOwner->CreateToolWithUndo(1, mPlotArea, QVariant());
    ASSERT_EQ(mToolOwner->GetToolCount(), 1);
    EXPECT_EQ(UndoIndex(), steps + 1);
    EXPECT_TRUE(UndoText().endsWith(ZResourceManager::GetString(11399)));
    auto* tool = qobject_cast<VNTextAnnotation*>(mToolOwner->GetTools().first());
    ASSERT_NE(tool, nullptr);
    // The search for a point to attach to goes on after the creation, and the flag is cleared when
    // it is over. Checking for a free annotation before that would also pass for one that attaches
    // a moment later.
    ASSERT_TRUE(WaitFor([tool] { return !tool->mAttachOnCreation; }));
    EXPECT_FALSE(tool->IsAssociated());
    EXPECT_EQ(tool->GetPreview(), nullptr);
    // Dark grey is the outline of an annotation that has no run to take its colour from.
    EXPECT_EQ(tool->mOutlineColor, QColor(Qt::darkGray));
    EXPECT_TRUE(tool->GetAnnotation()->GetBox()->isVisible());
    // Free: neither step button steps.
    tool->GetFloatingButtons()->Clear();
    // The buttons are cleared and shown anew, so that their enabled state is read for the
    // annotation as it is now.
    tool->GetFloatingButtons()->ShowButtons();
    ASSERT_NE(tool->GetStepLeftButton(), nullptr);
    EXPECT_FALSE(tool->GetStepLeftButton()->isEnabled());
    EXPECT_FALSE(tool->GetStepRightButton()->isEnabled());

    // Undo and redo: the same tool leaves and comes back.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
    ZUndoStack::Instance()->Redo();
    ASSERT_EQ(mToolOwner->GetToolCount(), 1);
    // The address is compared: undo and redo have to hand back the same object, since commands and
    // tests keep pointers to it.
    EXPECT_EQ(mToolOwner->GetTools().first(), tool);
}

TEST_F(TextAnnotationTest, ADragNearAPointPreviewsItAndOnlyAReleaseOnThePreviewIsAStep)
{
    VNTextAnnotation* tool = MakeFree();
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->IsAssociated());
    // Read after the creation, so the snapping release has to raise it by exactly one, and the
    // press and the move by nothing.
    const int steps = UndoIndex();

    ASSERT_TRUE(mMouse.Press(AnchorCentre(tool)));
    SettleSearches();
    mMouse.Move(DataSceneOf(5, 25));
    ASSERT_TRUE(WaitFor([tool] { return tool->GetPreview() && tool->mLastAnswer.mRow == 5; }));
    // On the point: scale 1.
    ZAttachableAnnotation* preview = tool->GetPreview();
    EXPECT_EQ(preview->GetAnchor()->size(), QSizeF(35, 35));
    EXPECT_EQ(preview->GetLine()->mFocusedWidth, 8);
    EXPECT_EQ(preview->GetAnchor()->mFocusedAlpha, 120);
    SettleSearches();
    mMouse.Release(DataSceneOf(5, 25));
    EXPECT_EQ(UndoIndex(), steps + 1);
    EXPECT_TRUE(UndoText().endsWith(ZResourceManager::GetString(11401)));
    EXPECT_EQ(tool->GetPreview(), nullptr);
    EXPECT_TRUE(tool->IsAssociated());
    EXPECT_EQ(tool->GetTrackedBundle(), mRunB->GetBundle());
    EXPECT_EQ(tool->mIndexPoint, 5);
    EXPECT_EQ(Anchor(tool), QPointF(5, 25));
    // On screen too: the anchor box stands on the point.
    const QPointF onScreen = AnchorCentre(tool) - DataSceneOf(5, 25);
    // The stored value could be right while the box stands elsewhere, so the distance is measured
    // on screen as well. A limit of 1.5 pixels leaves room for rounding.
    EXPECT_LT(std::hypot(onScreen.x(), onScreen.y()), 1.5) << onScreen.x() << " " << onScreen.y();

    // Far from every point: no preview and no snapping step; the box's own move is the only one.
    ASSERT_TRUE(mMouse.Press(AnchorCentre(tool)));
    SettleSearches();
    // At x = 1 run B has y = 1 and run A has y = 3, both far below 100.
    const QPointF far = DataSceneOf(1, 100);
    mMouse.Move(far);
    SettleSearches();
    EXPECT_EQ(tool->GetPreview(), nullptr);
    mMouse.Release(far);
    // Moving the box may record a step of its own or none, so at most one more is allowed.
    // Whichever it is, the latest step must not be a second snapping step, which its text would
    // show.
    EXPECT_LE(UndoIndex(), steps + 2);
    EXPECT_FALSE(UndoText().endsWith(ZResourceManager::GetString(11401)));
    // Returns to the state right after the snapping release in both cases, so that the next undo
    // is surely the one that frees the annotation.
    while (UndoIndex() > steps + 1)
        ZUndoStack::Instance()->Undo();

    // Undo of the snapping release: free again.
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(tool->IsAssociated());
}

TEST_F(TextAnnotationTest, StepsMoveOneRowUndoToTheRecordedRowAndStopAtTheEnds)
{
    VNTextAnnotation* tool = MakeFree();
    ASSERT_NE(tool, nullptr);
    // Away from the data area's edges, where the box would hide and drop the drag.
    ASSERT_TRUE(DragOnto(tool, 3));
    const int afterDrag = UndoIndex();
    SendKey(tool, Qt::Key_Left);
    SendKey(tool, Qt::Key_Left);
    EXPECT_EQ(tool->mIndexPoint, 1);
    SendKey(tool, Qt::Key_Left);
    EXPECT_EQ(tool->mIndexPoint, 0);
    EXPECT_EQ(Anchor(tool), QPointF(0, 0));
    // Each step is a command of its own: 3 to 2, 2 to 1 and 1 to 0 make three.
    EXPECT_EQ(UndoIndex(), afterDrag + 3);
    // At row 0 a left step pushes nothing.
    SendKey(tool, Qt::Key_Left);
    EXPECT_EQ(UndoIndex(), afterDrag + 3);
    tool->GetFloatingButtons()->Clear();
    tool->GetFloatingButtons()->ShowButtons();
    ASSERT_NE(tool->GetStepLeftButton(), nullptr);
    EXPECT_FALSE(tool->GetStepLeftButton()->isEnabled());
    EXPECT_TRUE(tool->GetStepRightButton()->isEnabled());

    // An undo has to take the anchor along with the row: row 1 stands at (1, 1), row 0 at (0, 0).
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(tool->mIndexPoint, 1);
    EXPECT_EQ(Anchor(tool), QPointF(1, 1));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(tool->mIndexPoint, 0);

    // Up to the last row, where the right step stops.
    for (int row = 0; row < 10; ++row)
        SendKey(tool, Qt::Key_Right);
    // Ten steps from row 0 reach row 10, the last of the 11 rows, so one more tap must leave the
    // undo index alone.
    EXPECT_EQ(tool->mIndexPoint, 10);
    const int atEnd = UndoIndex();
    SendKey(tool, Qt::Key_Right);
    EXPECT_EQ(UndoIndex(), atEnd);
    EXPECT_EQ(Anchor(tool), QPointF(10, 100));
}

// The same, on the test clock from before the data's first timer.
class TextAnnotationOnTestClockTest : public TextAnnotationTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, because the timers started there have to be on this
        // clock already and the waits in it move the clock on.
        mClock = std::make_unique<TestClock>();
        ASSERT_TRUE(mClock->IsInstalled());
        TextAnnotationTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the plot and its timers go first, and the clock they ran on goes
        // last.
        TextAnnotationTest::TearDown();
        mClock.reset();
    }
};

// Each keeps its own pending restore: with one for all, the first restore would leave the other hidden.
TEST_F(TextAnnotationOnTestClockTest, TwoAnnotationsOnOneRunDeletedAndUndoneBothComeBackAfterTheirDelay)
{
    VNTextAnnotation* first = MakeFree();
    VNTextAnnotation* second = MakeFree();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(DragOnto(first, 5));
    ASSERT_TRUE(DragOnto(second, 7));
    SendKey(first, Qt::Key_Delete);
    SendKey(second, Qt::Key_Delete);
    // The owner has no tools left, but both objects stay alive for the undo, so the pointers can
    // still be asked for their state.
    EXPECT_EQ(mToolOwner->GetToolCount(), 0);
    EXPECT_TRUE(first->IsHidden());
    EXPECT_TRUE(second->IsHidden());
    TestClock& clock = *mClock;
    // With D for RestoreDelayMs: this undo happens at 0 ms and its restore is due at D, the next
    // happens at 4 ms and its restore is due at D + 4. The checks look at 4, D, D + 3 and D + 4.
    // WaitFor is not used from here on, because it would move the clock by itself.
    ZUndoStack::Instance()->Undo();
    ASSERT_TRUE(clock.AdvanceMs(4));
    ZUndoStack::Instance()->Undo();
    // The owner counts both again at once; what is delayed is their showing.
    EXPECT_EQ(mToolOwner->GetToolCount(), 2);
    // Deferred: both still hidden, both restores pending, each on its own timer.
    EXPECT_TRUE(first->IsHidden());
    EXPECT_TRUE(second->IsHidden());
    EXPECT_TRUE(first->IsRestorePending());
    EXPECT_TRUE(second->IsRestorePending());
    ASSERT_TRUE(clock.AdvanceMs(VNTextAnnotation::RestoreDelayMs - 4));
    // The first undo brought the second tool back: its restore was armed 4 ms before the other's.
    EXPECT_FALSE(second->IsHidden());
    EXPECT_TRUE(first->IsHidden());
    ASSERT_TRUE(clock.AdvanceMs(3));
    EXPECT_TRUE(first->IsHidden());
    ASSERT_TRUE(clock.AdvanceMs(1));
    EXPECT_FALSE(first->IsHidden());
    EXPECT_TRUE(first->GetAnnotation()->GetBox()->isVisible());
    EXPECT_TRUE(second->GetAnnotation()->GetBox()->isVisible());
    EXPECT_EQ(Anchor(first), QPointF(5, 25));
    EXPECT_EQ(Anchor(second), QPointF(7, 49));
}

TEST_F(TextAnnotationTest, DeletingTheTrackedRunFreesTheAnnotationAndEveryStepAfterIsHarmless)
{
    VNTextAnnotation* tool = MakeFree();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(DragOnto(tool, 5));
    SendKey(tool, Qt::Key_Right);
    ASSERT_EQ(tool->mIndexPoint, 6);
    // Read first, because mRunB is not to be used once its renderers have been removed.
    ZData::IDataBundle2D* bundle = mRunB->GetBundle();
    // The renderers and their deferred deletions come before the bundle, so that no renderer is
    // left holding data that is gone.
    mPlotArea->GetRenderSets().first()->RemoveRenderersOfToken(bundle->GetInputToken(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mRepository->DeleteBundle(bundle);
    ASSERT_TRUE(WaitFor([tool] { return tool->GetTrackedBundle() == nullptr; }));
    EXPECT_FALSE(tool->IsAssociated());
    EXPECT_EQ(tool->mOutlineColor, QColor(Qt::darkGray));
    // The annotation keeps the place it had when its run disappeared, and the refresh below must
    // not move it.
    const QPointF stays = Anchor(tool);
    // A refresh finds nothing to follow.
    tool->RefreshFromData();
    EXPECT_EQ(Anchor(tool), stays);
    ZUndoStack* stack = ZUndoStack::Instance();
    // The drag and the step were recorded for run B. Undone to the start and redone to the end,
    // they must not give the annotation a bundle again, as the one they knew is deleted.
    while (stack->CanUndo())
        stack->Undo();
    while (stack->CanRedo())
        stack->Redo();
    EXPECT_EQ(tool->GetTrackedBundle(), nullptr);
}

TEST_F(TextAnnotationTest, TheFontIsAppliedToTheTextAsOneStepAndReadBack)
{
    VNTextAnnotation* tool = MakeFree();
    ASSERT_NE(tool, nullptr);
    tool->SetHtml(QStringLiteral("<p>Half-life</p>"));
    QTextDocument* document = tool->GetTextItem()->mTextItem->GetDocument();
    // Setting the HTML may have left steps in the document's history. They are cleared so that the
    // count starts at zero and the later undo takes back the font alone.
    document->clearUndoRedoStacks();
    int added = 0;
    // Counts steps in the history of the text document, which is separate from ZUndoStack.
    QObject::connect(document, &QTextDocument::undoCommandAdded, [&added] { ++added; });
    QFont font(QStringLiteral("Serif"), 21);
    font.setBold(true);
    // Written and read through Qt's property system by name. A name that did not match would give
    // an empty variant and with it a default font, so reading back 21 points and bold proves that
    // the property is there.
    tool->setProperty("FontPropsTextAnno", QVariant::fromValue(font));
    const QFont read = tool->property("FontPropsTextAnno").value<QFont>();
    EXPECT_EQ(read.pointSize(), 21);
    EXPECT_TRUE(read.bold());
    // One undo of the text brings the old font back.
    EXPECT_EQ(added, 1);
    document->undo();
    EXPECT_NE(tool->property("FontPropsTextAnno").value<QFont>().pointSize(), 21);
    // The snap distance stays within 1 … 900.
    tool->setProperty("TextToolSnapToPixelDistance", 0);
    EXPECT_EQ(tool->GetSnapDistance(), 1);
    tool->setProperty("TextToolSnapToPixelDistance", 5000);
    EXPECT_EQ(tool->GetSnapDistance(), 900);
    // The two extremes of the preview's scale: full size at distance 0, and nothing at 1e9, which
    // lies far past the largest snap distance of 900.
    EXPECT_DOUBLE_EQ(tool->PreviewScale(1e9), 0.0);
    EXPECT_DOUBLE_EQ(tool->PreviewScale(0), 1.0);
}

// Saving and reading

TEST_F(TextAnnotationTest, APinnedAnnotationReopensOnItsPointAlsoFromTheOlderElement)
{
    VNTextAnnotation* tool = MakeFree();
    ASSERT_NE(tool, nullptr);
    tool->SetHtml(QStringLiteral("<p>Peak</p>"));
    ASSERT_TRUE(DragOnto(tool, 6));
    QDomDocument document;
    QDomElement area = document.createElement(QStringLiteral("PlotArea"));
    document.appendChild(area);
    // Everything below reads from this one save. Row 6 of run B is the point (6, 36), which the
    // reopened annotations have to find again.
    tool->WriteSettings(area);
    const QDomElement saved = area.firstChildElement(QStringLiteral("TextAnnotation"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(
        saved.attribute(QStringLiteral("TextAnnotationAutomaticResizeFeature")), QStringLiteral("TRUE"));
    EXPECT_EQ(
        saved.attribute(QStringLiteral("TextAnnoToolAssociatedDataBundleIndexPoint")), QStringLiteral("6"));
    EXPECT_FALSE(saved.firstChildElement(QStringLiteral("TextAnnoToolDataTrackingBundle")).isNull());

    const auto reopen = [this](const QDomElement& element) {
        VNTextAnnotation* made = MakeFree();
        if (made)
            made->ReadSettings(element);
        return made;
    };
    VNTextAnnotation* reopened = reopen(saved);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->IsAssociated());
    EXPECT_EQ(reopened->GetTrackedBundle(), mRunB->GetBundle());
    EXPECT_EQ(Anchor(reopened), QPointF(6, 36));
    // As after a drag, the value alone is not enough: the box still has to be placed on the point
    // when the element is read, so the distance on screen is checked too.
    const QPointF offPoint = AnchorCentre(reopened) - DataSceneOf(6, 36);
    EXPECT_LT(std::hypot(offPoint.x(), offPoint.y()), 1.5) << offPoint.x() << " " << offPoint.y();
    EXPECT_TRUE(reopened->GetHtml().contains(QStringLiteral("Peak")));

    // The older form names its data by the tracking bundle alone.
    QDomElement legacy = saved.cloneNode(true).toElement();
    // What is left to name the data is the tracking bundle element together with the row
    // attribute, and the annotation has to find run B by them. The clone is deep, so the saved
    // element stays whole for the next cases.
    legacy.removeChild(legacy.firstChildElement(QStringLiteral("GraphToolElement")));
    legacy.removeAttribute(QStringLiteral("TextAnnotationAutomaticResizeFeature"));
    VNTextAnnotation* older = reopen(legacy);
    ASSERT_NE(older, nullptr);
    EXPECT_TRUE(older->IsAssociated());
    EXPECT_EQ(older->GetTrackedBundle(), mRunB->GetBundle());
    EXPECT_EQ(Anchor(older), QPointF(6, 36));
    EXPECT_FALSE(older->GetTextItem()->mAutoWidth) << "an older file's text wraps in its box";

    // Hostile parts: a picture naming a file is dropped, a row that is no number is ignored.
    QDomElement hostile = saved.cloneNode(true).toElement();
    // The text is replaced by one that names a local file as a picture and an address as a
    // background. Neither name may be found in the HTML afterwards.
    QDomElement text = hostile.firstChildElement(QStringLiteral("VNTextEdit"));
    text.setAttribute(QStringLiteral("HTML"),
        QStringLiteral(
            "<p>x<img src=\"file:///etc/passwd\"/><span style=\"background:url(http://a/b)\">y</span></p>"));
    // -3 is no row, and 0 lies below the smallest snap distance. Reading has to end on a row from
    // 0 up and on a distance of 1.
    hostile.setAttribute(QStringLiteral("TextAnnoToolAssociatedDataBundleIndexPoint"), QStringLiteral("-3"));
    hostile.setAttribute(QStringLiteral("SnapToDistanceInPixels"), QStringLiteral("0"));
    VNTextAnnotation* safe = reopen(hostile);
    ASSERT_NE(safe, nullptr);
    EXPECT_FALSE(safe->GetHtml().contains(QStringLiteral("passwd")));
    EXPECT_FALSE(safe->GetHtml().contains(QStringLiteral("http://a/b")));
    EXPECT_EQ(safe->GetSnapDistance(), 1);
    EXPECT_GE(safe->mIndexPoint, 0);

    // Data no render set shows: the annotation opens free.
    QDomElement gone = saved.cloneNode(true).toElement();
    gone.removeChild(gone.firstChildElement(QStringLiteral("GraphToolElement")));
    // With this element gone as well, nothing names the data any more. The tangent line tool keeps
    // its associated flag in the same situation; the annotation does not.
    gone.removeChild(gone.firstChildElement(QStringLiteral("TextAnnoToolDataTrackingBundle")));
    VNTextAnnotation* orphan = reopen(gone);
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(orphan->IsAssociated());
    EXPECT_EQ(orphan->GetTrackedBundle(), nullptr);
}

// Reading an annotation whose text is fitted to its box is no change of the user's: it leaves the
// history as it was, also when an undo reads it.
TEST_F(TextAnnotationTest, AFittedTextIsReadBackWithoutAnUndoStep)
{
    VNTextAnnotation* tool = MakeFree();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->GetRichText(), nullptr);
    tool->SetHtml(QStringLiteral("<p>Plateau</p>"));
    // Switched on before the index is read below, so that a step this might record is not taken
    // for one made by reading.
    tool->GetTextItem()->SetScaleToFit(true);
    QDomDocument document;
    QDomElement area = document.createElement(QStringLiteral("PlotArea"));
    document.appendChild(area);
    tool->WriteSettings(area);
    const QDomElement saved = area.firstChildElement(QStringLiteral("TextAnnotation"));
    ASSERT_FALSE(saved.isNull());

    const int steps = UndoIndex();
    VNTextAnnotation* reopened = Reopen(saved);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->GetTextItem()->IsScaleToFit());
    // Reopen both creates the annotation and reads it, so this covers the two together.
    EXPECT_EQ(UndoIndex(), steps);
}

// The program's rich-text editor is the annotation's text: its pictures kept in the experiment and
// its formulas travel with the annotation; a file's picture that no kept picture stands behind is
// taken out of the text, and nothing it names is read.
TEST_F(TextAnnotationTest, TheEditorsPicturesAndFormulasTravelWithItAndOnlyKeptPicturesShow)
{
    // staging is the folder the experiment keeps its files in, and outside is a place elsewhere on
    // the disk from which the picture is inserted. With two folders, a path that leads out of the
    // experiment can be told from a kept one.
    QTemporaryDir staging;
    QTemporaryDir outside;
    ASSERT_TRUE(staging.isValid() && outside.isValid());
    // The folder is set and its subfolders are made before the annotation exists, so that an
    // inserted picture has a place to be kept in.
    SetStagingDir(QDir(staging.path()));
    CreateStagingSubfolders();
    VNTextAnnotation* tool = MakeFree();
    ASSERT_NE(tool, nullptr);
    // The cast checks that the annotation's text is the program's own editor, whose
    // InsertPictureFile is needed below.
    auto* editor = dynamic_cast<VNTextEdit*>(tool->GetTextItem());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(tool->GetRichText(), nullptr);
    EXPECT_EQ(editor->parentItem(), tool->GetAnnotation()->GetBox());

    tool->SetHtml(QStringLiteral("<p>Decay </p>"));
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString picture = outside.path() + QStringLiteral("/red.png");
    ASSERT_TRUE(red.save(picture, "PNG"));
    QTextCursor end(DocumentOf(tool));
    end.movePosition(QTextCursor::End);
    // The picture is to follow the text, so the editor's cursor is put at the end before the
    // insertion.
    editor->mTextItem->SetTextCursor(end);
    ASSERT_TRUE(editor->InsertPictureFile(picture));
    auto formula = QSharedPointer<QtMmlDocument>::create();
    ASSERT_TRUE(formula->SetContent(QStringLiteral("<math><mfrac><mi>N</mi><mi>t</mi></mfrac></math>")));
    // The picture has made the document longer, so the cursor is sent to the end once more. A
    // formula takes the place of a single object replacement character, and the format of that
    // character carries the MathML.
    end.movePosition(QTextCursor::End);
    end.insertText(QString(QChar::ObjectReplacementCharacter), ZMathMLTextObject::FormulaFormat(formula));

    QDomDocument file;
    QDomElement area = file.createElement(QStringLiteral("PlotArea"));
    file.appendChild(area);
    tool->WriteSettings(area);
    const QDomElement saved = area.firstChildElement(QStringLiteral("TextAnnotation"));
    const QDomElement text = saved.firstChildElement(QStringLiteral("VNTextEdit"));
    ASSERT_FALSE(text.isNull());
    // The picture is named by its place within the experiment, not by the folder it was inserted
    // from.
    EXPECT_EQ(text.firstChildElement(QStringLiteral("Resource")).attribute(QStringLiteral("FileName")),
        QStringLiteral("images/red.png"));
    EXPECT_TRUE(
        text.firstChildElement(QStringLiteral("MMLHTML")).attribute(QStringLiteral("MML")).contains("mfrac"));

    VNTextAnnotation* reopened = Reopen(saved);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(DocumentOf(reopened)->toPlainText().startsWith(QStringLiteral("Decay")));
    EXPECT_EQ(Pictures(reopened), QStringList { QStringLiteral("images/red.png") });
    // A matching name does not yet prove a picture. The image is fetched from the document by that
    // name, and its first pixel has to be the red it was filled with.
    const QImage shown = DocumentOf(reopened)
                             ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/red.png")))
                             .value<QImage>();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
    ASSERT_EQ(Formulas(reopened).size(), 1);
    EXPECT_TRUE(Formulas(reopened).first().contains(QStringLiteral("mfrac")));

    // A file naming pictures outside the experiment, one through "..", and a style sheet.
    QDomElement hostile = saved.cloneNode(true).toElement();
    QDomElement hostileText = hostile.firstChildElement(QStringLiteral("VNTextEdit"));
    // Lists the outside picture as if it belonged to the annotation. The file exists and could be
    // read, so if it is missing afterwards it was left out and did not merely fail to load.
    QDomElement stray = file.createElement(QStringLiteral("Resource"));
    stray.setAttribute(QStringLiteral("FileName"), picture);
    hostileText.appendChild(stray);
    QString html = hostileText.attribute(QStringLiteral("HTML"));
    // The additions go in just before the end of the body, so this depends on the saved HTML
    // having a closing body tag. The second path starts in images, but its two dots lead out of
    // the experiment again.
    html.replace(QStringLiteral("</body>"),
        QStringLiteral("<img src=\"%1\"/><img src=\"images/../../red.png\"/>"
                       "<link rel=\"stylesheet\" href=\"http://a/b.css\"/></body>")
            .arg(QUrl::fromLocalFile(picture).toString()));
    hostileText.setAttribute(QStringLiteral("HTML"), html);
    VNTextAnnotation* safe = Reopen(hostile);
    ASSERT_NE(safe, nullptr);
    // An annotation that had lost all its content would pass the two checks for missing names
    // below, so the kept picture and the one formula have to be there still.
    EXPECT_EQ(Pictures(safe), QStringList { QStringLiteral("images/red.png") });
    EXPECT_FALSE(safe->GetHtml().contains(outside.path()));
    EXPECT_FALSE(safe->GetHtml().contains(QStringLiteral("b.css")));
    EXPECT_EQ(Formulas(safe).size(), 1);
}

// The alignment is the editor's choice, undone as the editor's step.
TEST_F(TextAnnotationTest, TheAlignmentIsTheEditorsChoiceWithItsOwnUndoStep)
{
    VNTextAnnotation* tool = MakeFree();
    ASSERT_NE(tool, nullptr);
    tool->SetHtml(QStringLiteral("<p>Peak</p>"));
    // The value is copied from the annotation and its index changed, so the property receives the
    // same kind of value it hands out. Index 0 is the choice at the start, and 2 aligns to the
    // right.
    ZButtonGroupType right = tool->GetTextAlignment();
    ASSERT_EQ(right.GetIndex(), 0);
    right.SetIndex(2);
    const int steps = UndoIndex();
    tool->setProperty("TextAlignmentTextAnno", QVariant::fromValue(right));
    // The choice is checked in three places that could drift apart: the annotation, the editor's
    // property and the paragraphs themselves.
    EXPECT_EQ(tool->GetTextAlignment().GetIndex(), 2);
    EXPECT_EQ(tool->GetTextItem()->property("TextAlignment").value<ZButtonGroupType>().GetIndex(), 2);
    EXPECT_TRUE(tool->GetTextItem()->ParagraphAlignment() & Qt::AlignRight);
    EXPECT_EQ(UndoIndex(), steps + 1);
    // Undone on ZUndoStack, unlike the font, whose step lies in the history of the text document.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(tool->GetTextAlignment().GetIndex(), 0);
    EXPECT_FALSE(tool->GetTextItem()->ParagraphAlignment() & Qt::AlignRight);
}

TEST_F(TextAnnotationTest, MetadataKeepsTheBorderColourLockedWhileTheDataColourIsUsed)
{
    VNTextAnnotation* tool = MakeFree();
    ASSERT_NE(tool, nullptr);
    const QString category = ZResourceManager::GetString(11385);
    // The check below would hold for any metadata if the category were empty.
    ASSERT_FALSE(category.isEmpty());
    EXPECT_TRUE(tool->GetMetaData(QStringLiteral("BorderColorTextAnno")).contains(category));
    const QString locked = tool->GetMetaData(QStringLiteral("BorderColorTextAnno"));
    tool->SetUseColorFromData(false);
    const QString editable = tool->GetMetaData(QStringLiteral("BorderColorTextAnno"));
    // The two texts just have to differ, so the way the metadata expresses the lock is free to
    // change without breaking the test.
    EXPECT_NE(locked, editable);
    tool->SetBorderColor(Qt::red);
    EXPECT_EQ(tool->mOutlineColor, QColor(Qt::red));
    tool->SetUseColorFromData(true);
    // The annotation follows no run, so with the data colour in use again it goes back to the dark
    // grey of a free one and does not keep the red.
    EXPECT_EQ(tool->mOutlineColor, QColor(Qt::darkGray));
}

} // namespace
