/*
 * A text annotation tool is built in a real plot area and scene, and the tests check that its text
 * item, box, anchor, line and floating buttons stay in step. Size travels both ways: a changed
 * text resizes the box around it, and a resized box or a dragged control point resizes the text.
 * Mouse releases on the box bring up the floating buttons, and a focus change spreads to the parts
 * and is reported through ToolFocusChanged. Several tests call the tool's slots or emit a control
 * point's signal directly, so they do not depend on a real drag or on the event loop.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZTextAnnotationTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/SceneMouse.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A text annotation that offers one floating button.
class ButtonTextTool : public ZTextAnnotationTool
{
public:
    using ZTextAnnotationTool::ZTextAnnotationTool;
    // The container is asked first, so a repeated call does not add a second button. Tests that
    // want to see the button come back must therefore clear the container.
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override
    {
        if (!container->HasButtons())
            container->AddButton(QStringLiteral("delete.svg"), this, QPointF(0, 0), true);
    }
};

class FocusListener : public ZEventHandlerHost
{
public:
    // Keeps one entry per report, in order: the size counts the reports and the last entry tells
    // whether the latest was a gain.
    void OnFocus(ToolFocusChangedEventArgs& arguments) { mReports.append(arguments.mGained); }
    QList<bool> mReports;
};

class TextAnnotationToolTest : public PlotAreaWithRunTest
{
protected:
    // The base set-up comes first because the tool is built on its mPlotArea.
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        ZUndoStack::Initialize(true);
        mTool = new ButtonTextTool(mPlotArea, mPlotArea, &mLayerer, nullptr);
    }
    void TearDown() override
    {
        delete mTool;
        // No event loop runs here, so objects given to deleteLater stay alive until this call. It
        // comes before the base TearDown, while the plot area still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PlotAreaWithRunTest::TearDown();
    }
    ZSmartToolBox* Box() const { return mTool->GetAnnotation()->GetBox(); }
    ZSmartToolBox* Anchor() const { return mTool->GetAnnotation()->GetAnchor(); }
    QSizeF TextSize() const { return mTool->GetTextItem()->size(); }
    // The point (3, 3) lies inside the 10-pixel margin, outside the text item, so the box itself
    // gets the press and not the text editor.
    void ClickBoxMargin()
    {
        const QPointF at = Box()->mapToScene(QPointF(3, 3));
        mMouse.Press(at);
        mMouse.Release(at);
    }

    TestClock mClock;
    ZGraphVisualLayerer mLayerer;
    SceneMouse mMouse { mScene };
    ButtonTextTool* mTool = nullptr;
};

TEST_F(TextAnnotationToolTest, BuildsATextItemInsideTheBoxWithASmallAnchorHandle)
{
    ZTextEditGraphicsItem* text = mTool->GetTextItem();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->parentItem(), Box());
    EXPECT_EQ(mTool->GetTextMargin(), 10);
    EXPECT_TRUE(text->mAutoHeight);
    EXPECT_TRUE(text->mAutoWidth);
    EXPECT_FALSE(Box()->mAllowResizing);
    EXPECT_EQ(Anchor()->size(), QSizeF(12, 12));
    EXPECT_EQ(Box()->minimumWidth(), 20);
    EXPECT_TRUE(mLayerer.GetLayerElements(mTool->GetLayer()).contains(mTool));

    // The box's layout puts the text inside the margin.
    mTool->SetTextMargin(6);
    mTool->GetAnnotation()->SetBoxSize(QSizeF(150, 60));
    // Called by hand, after which the text has its new place and width.
    mTool->SlotBoxSizeChanged();
    // The text's height follows its document.
    EXPECT_EQ(text->pos(), QPointF(6, 6));
    // 150 less a margin of 6 on each side.
    EXPECT_EQ(text->size().width(), 138);

    // The first colour is for the focused state, the second for the unfocused one.
    mTool->SetPartColors(Qt::red, Qt::blue);
    // The casts give the three parts one common type, which a braced list in a for loop needs.
    for (ZSmartToolBase* part : { static_cast<ZSmartToolBase*>(Box()), static_cast<ZSmartToolBase*>(Anchor()),
             static_cast<ZSmartToolBase*>(mTool->GetAnnotation()->GetLine()) }) {
        EXPECT_EQ(part->mFocusedFillColor, QColor(Qt::red));
        EXPECT_EQ(part->mNotFocusedFillColor, QColor(Qt::blue));
    }
}

TEST_F(TextAnnotationToolTest, TypingGrowsTheBoxByTheMarginsAndClearingShrinksIt)
{
    ZTextEditGraphicsItem* text = mTool->GetTextItem();
    const QSizeF empty = Box()->size();
    text->SetPlainText(QStringLiteral("Temperature rises\nafter the lamp\nis switched on"));
    const QSizeF grown = Box()->size();
    // The margin of 10 counts on both sides, so each dimension grows by 20.
    EXPECT_EQ(grown, TextSize() + QSizeF(20, 20));
    EXPECT_GT(grown.height(), empty.height());

    // The same sum holds for an empty text, so the box also follows downwards and does not stay at
    // its largest size.
    text->SetPlainText(QString());
    EXPECT_EQ(Box()->size(), TextSize() + QSizeF(20, 20));
    EXPECT_LT(Box()->size().height(), grown.height());
}

// A subclass's own text item takes the first one's place and wiring; a replacement that cannot hold
// text leaves the first one where it is.
TEST_F(TextAnnotationToolTest, AReplacedTextItemSitsInTheBoxAndGrowsItAsTheFirstDid)
{
    // Turns null once the old text item is deleted, which has to have happened by the time
    // ReplaceTextItem returns.
    QPointer<ZTextEditGraphicsItem> first = mTool->GetTextItem();
    auto* replacement = new ZTextEditGraphicsItem(nullptr);
    ASSERT_TRUE(mTool->ReplaceTextItem(replacement));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(mTool->GetTextItem(), replacement);
    EXPECT_EQ(replacement->parentItem(), Box());
    EXPECT_TRUE(replacement->flags() & QGraphicsItem::ItemIsFocusable);
    // Text set in the replacement resizes the box, so the replacement's changes reach the tool as
    // the first item's did.
    replacement->SetPlainText(QStringLiteral("Temperature rises\nafter the lamp"));
    EXPECT_EQ(Box()->size(), TextSize() + QSizeF(20, 20));

    // Null is refused with false, and the current item stays in use.
    EXPECT_FALSE(mTool->ReplaceTextItem(nullptr));
    EXPECT_EQ(mTool->GetTextItem(), replacement);
}

TEST_F(TextAnnotationToolTest, OnlyABoxWiderThanAHundredFitsTheDocumentToItsText)
{
    ZTextEditGraphicsItem* text = mTool->GetTextItem();
    text->SetPlainText(QStringLiteral("Prediction"));
    // The box keeps its size meanwhile.
    text->mAutoHeight = false;
    text->mAutoWidth = false;
    QTextDocument* document = text->mTextItem->GetDocument();
    for (const double width : { 80.0, 150.0 }) {
        SCOPED_TRACE(width);
        Box()->resize(width, 40);
        // 777 is a marker that neither box width would produce. If it is still there after the
        // slot, the document was left alone, as expected for 80; for 150 it must have been
        // replaced.
        document->setTextWidth(777);
        mTool->SlotTextChanged();
        EXPECT_EQ(document->textWidth() == 777, width <= 100);
    }
}

TEST_F(TextAnnotationToolTest, AControlPointResizeSetsTheBoxAndTheTextLessTen)
{
    // The control points have to exist before ConnectBoxSignals, which passes the tool's resizable
    // setting on to them.
    Box()->CreateControlPoints();
    ASSERT_FALSE(Box()->GetControlPoints().isEmpty());
    // Not resizable: the handles do not resize the text.
    mTool->ConnectBoxSignals();
    ZBoxControlPointWidget* corner = Box()->GetControlPoints().last();
    EXPECT_FALSE(corner->IsResizable());
    const QSizeF before = TextSize();
    emit corner->ResizedSignal(QRectF(0, 0, 300, 300));
    EXPECT_EQ(TextSize(), before);

    // Changing the setting is followed by connecting again; the same corner handle then becomes
    // resizable.
    mTool->SetResizable(true);
    mTool->ConnectBoxSignals();
    EXPECT_TRUE(corner->IsResizable());
    // The box takes the size 200 by 120 as given, and the text gets ten less in each direction,
    // 190 by 110. That is ten in all, not the margin on both sides.
    emit corner->ResizedSignal(QRectF(40, 30, 200, 120));
    EXPECT_EQ(TextSize(), QSizeF(190, 110));
    EXPECT_EQ(Box()->size(), QSizeF(200, 120));
}

TEST_F(TextAnnotationToolTest, AReleaseShowsTheFloatingButtonsUnlessASubclassDraggedTheAnchor)
{
    ClickBoxMargin();
    EXPECT_TRUE(mTool->GetFloatingButtons()->HasButtons());
    // Cleared and flushed, so that buttons found later can only come from a later release.
    mTool->GetFloatingButtons()->Clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // ButtonTextTool does not set this flag itself; the test plays the part of a subclass that
    // does. With the flag set, moving the anchor marks it as moved.
    mTool->SetDragFlag(true);
    Anchor()->setPos(Anchor()->pos() + QPointF(15, 5));
    EXPECT_TRUE(mTool->IsAnchorMoved());
    // This release uses up the mark: it shows no buttons and resets IsAnchorMoved, so the next
    // click shows them again.
    ClickBoxMargin();
    EXPECT_FALSE(mTool->GetFloatingButtons()->HasButtons());
    EXPECT_FALSE(mTool->IsAnchorMoved());

    ClickBoxMargin();
    EXPECT_TRUE(mTool->GetFloatingButtons()->HasButtons());
}

TEST_F(TextAnnotationToolTest, EveryFocusChangeIsReportedAndTheRemovedToolReportsNone)
{
    FocusListener listener;
    mTool->ToolFocusChanged.AddHandler(ZOneArgDelegate(&listener, &FocusListener::OnFocus));
    // A graphics item has focus only while its scene is active, and this scene has no window to
    // activate it. Without the event, hasFocus would stay false.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&mScene, &activate);

    mTool->GetTextItem()->mTextItem->setFocus();
    ASSERT_TRUE(mTool->GetTextItem()->mTextItem->hasFocus());
    mTool->FocusChangedSlot();
    EXPECT_TRUE(Box()->mFocused);
    EXPECT_TRUE(Anchor()->mFocused);
    EXPECT_TRUE(mTool->GetAnnotation()->GetLine()->mFocused);
    // Unchanged, still told.
    const int reports = listener.mReports.size();
    mTool->FocusChangedSlot();
    EXPECT_EQ(listener.mReports.size(), reports + 1);
    EXPECT_TRUE(listener.mReports.last());

    mTool->GetTextItem()->mTextItem->clearFocus();
    mTool->FocusChangedSlot();
    EXPECT_FALSE(listener.mReports.last());
    EXPECT_FALSE(Box()->mFocused);

    // A suspended tool stands for a removed one: the slot runs but sends no report.
    mTool->mSuspended = true;
    const int before = listener.mReports.size();
    mTool->FocusChangedSlot();
    EXPECT_EQ(listener.mReports.size(), before);
}

} // namespace
