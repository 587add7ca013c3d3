/*
 * Checks a text box on a graphics scene, mostly by typing into a shown view. The box has a text
 * item, whose document decides the height, and an embedded scroll bar that follows it. Three ways
 * of sizing are covered: a fixed box that scrolls, a box that grows with its text, and a font that
 * scales to fit the box. The remaining tests cover forwarded signals, the context menu and text
 * formatting. Layout changes can arrive through the event loop, so tests call Settle before they
 * read sizes.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZScrollBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <gtest/gtest.h>

namespace {

// A 200 x 100 box in a shown view, its text focused.
class TextEditGraphicsItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a new undo stack, created before the box and destroyed after it, so no
        // undo state passes between tests.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mBox = new ZTextEditGraphicsItem(nullptr, false);
        mScene.addItem(mBox);
        mBox->setGeometry(QRectF(0, 0, 200, 100));
        mView.resize(400, 300);
        mView.show();
        mView.activateWindow();
        // Keys are sent to the view and reach the text only if the window is active and the text
        // has the focus; without this the typed lines would be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mView));
        mBox->mTextItem->FocusText(Qt::OtherFocusReason);
    }
    void TearDown() override
    {
        // The box goes before the undo stack. Deleting it also takes it out of the scene.
        delete mBox;
        ZUndoStack::DestroyInstance();
    }
    // The scroll bar is a widget inside a graphics scene, so whether it shows is read from the
    // proxy that carries it.
    QGraphicsProxyWidget* Proxy() const
    {
        return qobject_cast<QGraphicsProxyWidget*>(mBox->ScrollBar()->graphicsProxyWidget());
    }
    double DocumentHeight() const { return mBox->mTextItem->GetDocument()->size().height(); }
    // Lays out pending layout requests.
    static void Settle() { QCoreApplication::processEvents(); }

    QGraphicsScene mScene;
    QGraphicsView mView { &mScene };
    ZTextEditGraphicsItem* mBox = nullptr;
};

TEST_F(TextEditGraphicsItemTest, TheScrollBarShowsOnlyWhileTheTextIsTallerThanTheBox)
{
    ZScrollBar* bar = mBox->ScrollBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("EmbeddedVerticalScrollBar"));
    EXPECT_EQ(bar->minimumSizeHint(), QSize(0, 0));
    EXPECT_FALSE(Proxy()->isVisible());

    // Typing lines: the first line that does not fit brings the bar.
    int shownAt = 0;
    // Each round but the last types a line and then Return, so an empty line follows the text when
    // the bar is looked for. shownAt keeps the first round in which the bar was visible.
    for (int line = 1; line <= 20; ++line) {
        QTest::keyClicks(&mView, QStringLiteral("line %1").arg(line));
        if (line < 20)
            QTest::keyClick(&mView, Qt::Key_Return);
        Settle();
        if (!shownAt && Proxy()->isVisible())
            shownAt = line;
    }
    ASSERT_GT(shownAt, 1);
    EXPECT_GT(DocumentHeight(), 100);
    EXPECT_EQ(bar->pageStep(), 100);
    // With a page of 100, the box height, this maximum puts the end of the document exactly at the
    // bottom edge. The conversion to int drops a fraction of a pixel.
    EXPECT_EQ(bar->maximum(), int(DocumentHeight() - 100)) << "the range is the overflow";
    EXPECT_LT(mBox->mTextItem->geometry().width(), 200) << "the bar takes its place beside the text";
    // The cursor's line ends at the bottom edge.
    const QRectF lastLine
        = mBox->mTextItem->GetDocument()->documentLayout()->blockBoundingRect(mBox->TextCursor().block());
    // Block positions are in document coordinates; subtracting the bar's value gives the position
    // in the box, whose bottom is at 100. Two pixels are allowed for rounding.
    EXPECT_NEAR(lastLine.bottom() - bar->value(), 100, 2);

    // Back to the top, then down past the bottom edge.
    QTest::keyClick(&mView, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    ASSERT_TRUE(mBox->mTextItem->hasFocus());
    // The Return of the line that brought the bar made the first line that does not fit.
    for (int line = 0; line < shownAt; ++line)
        QTest::keyClick(&mView, Qt::Key_Down);
    EXPECT_EQ(mBox->TextCursor().blockNumber(), shownAt);
    const QRectF below
        = mBox->mTextItem->GetDocument()->documentLayout()->blockBoundingRect(mBox->TextCursor().block());
    EXPECT_GT(bar->value(), 0);
    EXPECT_NEAR(below.bottom() - bar->value(), 100, 2);
    EXPECT_EQ(mBox->mTextItem->GetVerticalOffset(), bar->value()) << "the text follows the bar";

    // A wheel turn over the box scrolls.
    bar->setValue(0);
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setPos(QPointF(50, 50));
    // One notch towards the user, which scrolls down and so raises the value. It is sent to the
    // box itself, not to the text item.
    wheel.setDelta(-120);
    wheel.setOrientation(Qt::Vertical);
    mScene.sendEvent(mBox, &wheel);
    EXPECT_GT(bar->value(), 0);

    // Deleting back below the height hides the bar and scrolls to the top.
    QTest::keyClick(&mView, Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(mBox->mTextItem->hasFocus());
    // The limit of 200 keys ends the loop even if the document stops shrinking. Stopping at 90
    // leaves a margin below the box height of 100.
    for (int key = 0; key < 200 && DocumentHeight() > 90; ++key)
        QTest::keyClick(&mView, Qt::Key_Backspace);
    Settle();
    EXPECT_FALSE(Proxy()->isVisible());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(mBox->mTextItem->GetVerticalOffset(), 0);
    // With the bar gone the text gets the full width back.
    EXPECT_EQ(mBox->mTextItem->geometry().width(), 200);
}

TEST_F(TextEditGraphicsItemTest, AutoHeightGrowsTheBoxWithTheDocumentAndShowsNoScrollBar)
{
    mBox->mAutoHeight = true;
    // Left, top, right and bottom in turn, all different, so that the sum checked below can only
    // be top and bottom.
    mBox->SetContentsMargins(2, 3, 4, 5);
    QSignalSpy sized(mBox, &ZTextEditGraphicsItem::DocumentSizeChanged);
    double height = 0;
    for (int line = 1; line <= 15; ++line) {
        QTest::keyClicks(&mView, QStringLiteral("line %1").arg(line));
        QTest::keyClick(&mView, Qt::Key_Return);
        Settle();
        ASSERT_FALSE(sized.isEmpty());
        const QSizeF reported = sized.last().at(0).toSizeF();
        // The reported height includes the vertical margins, 3 and 5. The box must already have
        // taken that height when the signal has been handled.
        EXPECT_DOUBLE_EQ(reported.height(), DocumentHeight() + 8) << line;
        EXPECT_DOUBLE_EQ(mBox->size().height(), reported.height()) << line;
        EXPECT_GE(mBox->size().height(), height);
        height = mBox->size().height();
    }
    // Twice the starting height of 100, where a box of fixed height would have shown its bar long
    // before.
    EXPECT_GT(height, 200);
    EXPECT_FALSE(Proxy()->isVisible());
    EXPECT_EQ(mBox->size().width(), 200) << "auto-height only: the width stays";
}

// The box's font size in pixels.
int TextPixels(const ZTextEditGraphicsItem& box)
{
    // QFontInfo gives the size of the font really used, also where the font was set in points and
    // its own pixelSize is -1.
    return QFontInfo(box.mTextItem->GetTextFont()).pixelSize();
}

// Compares the laid-out extent of the whole document, placed at the origin, with the box. Width
// counts as well as height, so an unwrapped line that is too long does not fit.
bool TextFits(const ZTextEditGraphicsItem& box)
{
    QTextDocument* document = box.mTextItem->GetDocument();
    return QRectF(QPointF(0, 0), box.size())
        .contains(document->documentLayout()->frameBoundingRect(document->rootFrame()));
}

TEST_F(TextEditGraphicsItemTest, ScaleToFitTakesTheLargestFontStepThatFitsWithFewLayouts)
{
    // Without wrapping a wide line cannot fold to fit, so the font size alone decides.
    mBox->SetWrapMode(QTextOption::NoWrap);
    QFont font = mBox->mTextItem->GetTextFont();
    font.setPixelSize(8);
    mBox->mTextItem->SetTextFont(font);
    mBox->SetPlainText(QStringLiteral("Fit me\nin two"));
    // Watched only after the text is set, so that the count covers the fitting and not the
    // preparation. A change of document size stands for one layout.
    QSignalSpy layouts(
        mBox->mTextItem->GetDocument()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged);
    QSignalSpy changed(mBox, &ZTextEditGraphicsItem::TextChanged);
    mBox->SetScaleToFit(true);
    const int grown = TextPixels(*mBox);
    // Going from 8 past 30 in single pixels would take at least 23 steps, more than the limit of
    // 20 layouts checked below. The font changes made by hand before that check have to fit in the
    // limit too.
    EXPECT_GT(grown, 30);
    EXPECT_TRUE(TextFits(*mBox));
    // One step more would overflow.
    font.setPixelSize(grown + 1);
    mBox->mTextItem->SetTextFont(font);
    EXPECT_FALSE(TextFits(*mBox));
    // Restores the fitted size, because the resize cases compare against the size they find.
    font.setPixelSize(grown);
    mBox->mTextItem->SetTextFont(font);
    // Stepping a pixel at a time would lay the text out once per pixel.
    EXPECT_LT(layouts.count(), 20) << "grew from 8 to " << grown;
    EXPECT_FALSE(Proxy()->isVisible()) << "scale-to-fit shows no scroll bar";

    struct ResizeCase
    {
        QSizeF mSize;
        bool mGrows;
    };
    // The rows build on one another: each compares with the font size the row before it left.
    // Doubling the box must enlarge the font, and the two smaller boxes must shrink it.
    const ResizeCase cases[]
        = { { QSizeF(400, 200), true }, { QSizeF(120, 60), false }, { QSizeF(10, 4), false } };
    for (const ResizeCase& entry : cases) {
        const int before = TextPixels(*mBox);
        mBox->resize(entry.mSize);
        Settle();
        const int after = TextPixels(*mBox);
        EXPECT_EQ(after > before, entry.mGrows) << entry.mSize.width();
        EXPECT_TRUE(TextFits(*mBox) || after == 1) << entry.mSize.width() << ": fits, or as small as it gets";
        // At one pixel the text may still overflow, so testing the next larger step would say
        // nothing.
        if (after > 1) {
            font.setPixelSize(after + 1);
            mBox->mTextItem->SetTextFont(font);
            EXPECT_FALSE(TextFits(*mBox)) << entry.mSize.width();
            font.setPixelSize(after);
            mBox->mTextItem->SetTextFont(font);
        }
    }
    EXPECT_EQ(TextPixels(*mBox), 1) << "4 pixels high fits no text";

    // Typing refits and reports the change.
    mBox->resize(200, 100);
    Settle();
    const int beforeTyping = TextPixels(*mBox);
    changed.clear();
    // Appending to the end makes the last line wider, and with no wrapping only a smaller font can
    // hold it.
    mBox->mTextItem->MoveCursor(QTextCursor::End);
    QTest::keyClicks(&mView, QStringLiteral(" and more words"));
    EXPECT_GT(changed.count(), 0);
    EXPECT_LT(TextPixels(*mBox), beforeTyping);
    EXPECT_TRUE(TextFits(*mBox));
}

// Adds one entry to every text box menu it hears of.
class MenuExtender : public ZEventHandlerHost
{
public:
    // Keeps the item it was called with, so the test can tell which box announced the menu. The
    // action belongs to the menu and goes with it.
    void OnMenu(QGraphicsItem* item, QMenu* menu)
    {
        mItem = item;
        menu->addAction(QStringLiteral("Annotate"));
    }
    QGraphicsItem* mItem = nullptr;
};

TEST_F(TextEditGraphicsItemTest, ForwardedSignalsAndASubscriberExtendingTheContextMenu)
{
    QSignalSpy enter(mBox, &ZTextEditGraphicsItem::EnterPressed);
    QSignalSpy escape(mBox, &ZTextEditGraphicsItem::EscapePressed);
    QSignalSpy moved(mBox, &ZTextEditGraphicsItem::CursorPositionChanged);
    // In single-line mode Return is reported as a signal and adds no line, so the text below is
    // still "ab".
    mBox->mTextItem->SetSingleLineMode(true);
    mBox->mTextItem->FocusText(Qt::OtherFocusReason);
    QTest::keyClicks(&mView, QStringLiteral("ab"));
    QTest::keyClick(&mView, Qt::Key_Return);
    QTest::keyClick(&mView, Qt::Key_Escape);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(escape.count(), 1);
    // One move for each of the two typed letters; Return and Escape move nothing.
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(mBox->mTextItem->GetText(), QStringLiteral("ab"));

    MenuExtender extender;
    mBox->ContextMenuRequested.AddHandler(ZTwoArgDelegate(&extender, &MenuExtender::OnMenu));
    ScriptedAsker asker;
    QStringList entries;
    // Runs when the menu with this object name opens. It copies the texts, as the actions need not
    // outlive the menu, and returns no action.
    asker.AnswerMenu(QStringLiteral("ZTextItemWidgetContextMenu"), [&](QMenu& menu) {
        for (const QAction* action : menu.actions())
            entries << action->text();
        return nullptr;
    });
    QSignalSpy about(mBox, &ZTextEditGraphicsItem::AboutToShowContextMenu);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setPos(QPointF(5, 5));
    // The event goes to a child of the text item, where a real right click would land, yet signal
    // and subscriber must still report the box.
    mScene.sendEvent(mBox->mTextItem->childItems().first(), &event);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(extender.mItem, mBox);
    ASSERT_FALSE(entries.isEmpty());
    // The entry is seen by the lambda, so the subscriber ran before the menu opened, and after the
    // box's own entries were in.
    EXPECT_EQ(entries.last(), QStringLiteral("Annotate"));
}

TEST_F(TextEditGraphicsItemTest, TextOperationsActOnTheSelectionOrTheTextTypedNext)
{
    mBox->SetPlainText(QStringLiteral("E=mc2"));
    QTextCursor cursor = mBox->TextCursor();
    // Selects the "2" of E=mc2, between positions 4 and 5. A cursor's charFormat describes the
    // character before it, so position 5 reads the "2" and position 4 the "c", which must stay
    // normal.
    cursor.setPosition(4);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    mBox->mTextItem->SetTextCursor(cursor);
    // Calls the slot by name through the meta-object system. A wrong name would only log a
    // warning, so the format checks are what prove that the call arrived.
    QMetaObject::invokeMethod(mBox, "SlotSuperScript");
    QTextCursor probe(mBox->mTextItem->GetDocument());
    probe.setPosition(5);
    EXPECT_EQ(probe.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    probe.setPosition(4);
    EXPECT_EQ(probe.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
    // Selects the "E" backwards, which leaves the cursor at position 0. Both directions of
    // selection must work.
    cursor.setPosition(1);
    cursor.setPosition(0, QTextCursor::KeepAnchor);
    mBox->mTextItem->SetTextCursor(cursor);
    QMetaObject::invokeMethod(mBox, "SlotSubScript");
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    // Without a selection nothing changes.
    cursor.clearSelection();
    mBox->mTextItem->SetTextCursor(cursor);
    QMetaObject::invokeMethod(mBox, "SlotSuperScript");
    // At the start of a block charFormat describes the character after the cursor, here the "E",
    // which keeps its subscript.
    EXPECT_EQ(mBox->TextCursor().charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);

    // There is still no selection, so font and colour wait for the next typed character, while the
    // alignment applies to the whole paragraph. The "x" lands at position 0, and position 1 reads
    // its format.
    QFont bold = mBox->GetFont();
    bold.setBold(true);
    mBox->SetFont(bold);
    mBox->SetTextColor(Qt::red);
    mBox->SetParagraphAlignment(Qt::AlignRight);
    QTest::keyClick(&mView, Qt::Key_X);
    probe.setPosition(1);
    EXPECT_TRUE(probe.charFormat().font().bold());
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_EQ(mBox->GetFontColor(), QColor(Qt::red));
    EXPECT_EQ(mBox->ParagraphAlignment(), Qt::AlignRight);
    EXPECT_EQ(mBox->mTextItem->GetText(), QStringLiteral("xE=mc2"));

    // The document's own undo, outside the application's stack.
    mBox->Undo();
    // Undo takes the typed letter away and Redo brings it back.
    EXPECT_EQ(mBox->mTextItem->GetText(), QStringLiteral("E=mc2"));
    mBox->Redo();
    EXPECT_EQ(mBox->mTextItem->GetText(), QStringLiteral("xE=mc2"));
    mBox->SetReadOnly(true);
    EXPECT_TRUE(mBox->IsReadOnly());

    // Without the text everything is neutral.
    delete mBox->mTextItem.data();
    // The text item is deleted while the box lives on. From here the getters must return defaults,
    // and TearDown still has to delete the box without its text.
    EXPECT_EQ(mBox->GetFontColor(), QColor());
    EXPECT_EQ(mBox->ParagraphAlignment(), Qt::AlignLeft);
    EXPECT_FALSE(mBox->IsReadOnly());
    EXPECT_EQ(mBox->CreateMimeDataFromSelection(), nullptr);
    QMimeData data;
    data.setText(QStringLiteral("x"));
    EXPECT_FALSE(mBox->CanInsertFromMimeData(&data));
    // These last calls have no expectation of their own: they only have to return without a text
    // item to act on.
    mBox->InsertFromMimeData(&data);
    mBox->SetHtml(QStringLiteral("<b>x</b>"));
    mBox->SetScaleToFit(true);
    mBox->resize(50, 50);
}

} // namespace
