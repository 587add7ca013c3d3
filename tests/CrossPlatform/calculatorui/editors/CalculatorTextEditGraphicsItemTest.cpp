/*
 * Drives a calculator text item inside a real graphics scene and view, and checks its text,
 * cursor, signals, painting and menus. The fixture builds a fresh undo stack, an active window and
 * one item for each test, and takes them down in reverse. Keys go through the scene to the focused
 * item, while hover, release and drop events go straight to the item's single child, which holds
 * the text. Dialogs and menus that would wait for a person are answered by a ScriptedAsker, whose
 * answer has to be registered before the step that opens them.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <QAction>
#include <QDialog>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CalculatorTextEditGraphicsItemTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        // The stack is a single shared instance, so one left by an earlier test is dropped before
        // a new one is made.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mView = std::make_unique<QGraphicsView>(&mScene);
        mView->resize(400, 200);
        mView->show();
        mView->activateWindow();
        // Key events reach the item through keyboard focus, which needs an active window. The
        // assertion ends SetUp early if the window doesn't become active in two seconds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mView.get(), 2000));
        mItem = new CalculatorTextEditGraphicsItem(nullptr, true, false);
        mScene.addItem(mItem);
        mItem->SetEditorGeometry(10, 10, 200, 24);
    }
    void TearDown() override
    {
        // The item lets go of its expression before the calculator goes.
        delete mItem;
        // Deleting a graphics item also takes it out of its scene, so mScene, which goes later
        // with the fixture, doesn't delete it a second time.
        mItem = nullptr;
        mView.reset();
        ZUndoStack::DestroyInstance();
        CalculatorUiTest::TearDown();
    }
    QString Text() const { return mItem->GetDocument()->toPlainText(); }
    // Focuses the text first, because the scene hands a key event to its focus item. Only the
    // press is sent, without a release.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mItem->FocusText(Qt::OtherFocusReason);
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&mScene, &press);
    }

    QGraphicsScene mScene;
    std::unique_ptr<QGraphicsView> mView;
    // Stays null if SetUp stops at its window assertion; TearDown still runs then, and deleting
    // null does nothing.
    CalculatorTextEditGraphicsItem* mItem = nullptr;
};

TEST_F(CalculatorTextEditGraphicsItemTest, OnlyReturnAcceptsAndNamesStayPlainText)
{
    mItem->SetExpressionText(QStringLiteral("<b>a</b> = 2"), false);
    EXPECT_EQ(Text(), QStringLiteral("<b>a</b> = 2")) << "shown as typed, never as markup";
    QSignalSpy accepted(mItem, &CalculatorTextEditGraphicsItem::CalculationEditAccepted);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(accepted.count(), 0) << "the keypad's Enter";
    Press(Qt::Key_Return);
    ASSERT_EQ(accepted.count(), 1);
    // The signal's second argument, at index 1, carries the accepted text.
    EXPECT_EQ(accepted.first().at(1).toString(), QStringLiteral("<b>a</b> = 2"));
}

TEST_F(CalculatorTextEditGraphicsItemTest, AReferenceMovesAndDeletesAsOneUnit)
{
    mItem->SetExpressionText(QStringLiteral("2*[Voltage]"), false);
    // The test sets no cursor and relies on it standing behind the reference, at 11, once the text
    // is set. One key press then crosses all nine characters of "[Voltage]", from 11 to 2.
    Press(Qt::Key_Left);
    EXPECT_EQ(mItem->GetTextCursor().position(), 2) << "to the opening bracket";
    Press(Qt::Key_Delete);
    EXPECT_EQ(Text(), QStringLiteral("2*"));
}

TEST_F(CalculatorTextEditGraphicsItemTest, ShiftUpSelectsToTheStartAndTheContextMenuLeadsWithMeasurements)
{
    mItem->SetExpressionText(QStringLiteral("a = 12"), false);
    Press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(mItem->GetTextCursor().selectedText(), QStringLiteral("a = 12"));

    QMenu menu;
    QAction* own = menu.addAction(QStringLiteral("Copy"));
    // Emitting the signal by hand lets the item add its entries to a plain menu, so no popup has
    // to open. "Copy" stands for the entries a menu already holds.
    emit mItem->AboutToShowContextMenu(&menu);
    const QList<QAction*> actions = menu.actions();
    ASSERT_GE(actions.size(), 4);
    EXPECT_NE(actions.first()->menu(), nullptr) << "the measurement submenu first";
    // The text is compared with the resource string, so the check holds in any interface language.
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(),
        [](QAction* action) { return action->text() == ZResourceManager::GetString(15009); }));
    EXPECT_EQ(actions.last(), own);
}

TEST_F(CalculatorTextEditGraphicsItemTest, TheModelRangeDialogFillsAnEmptyItemWithANewRange)
{
    ScriptedAsker asker;
    // The dialog is accepted untouched, so the range expected below is the one it starts with.
    asker.AnswerDialog(QStringLiteral("ModelRangeEditor"), [](QDialog&) { return int(QDialog::Accepted); });
    mItem->ClearEditor();
    ASSERT_TRUE(Text().isEmpty());
    EXPECT_TRUE(mItem->RunModelRangeDialog());
    EXPECT_TRUE(mItem->IsModified());
    EXPECT_FALSE(mItem->IsModelRangePending());
    // A new name of the model ranges' name space, "=" and the dialog's range.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Model Range \\d+=\\{0 \\.\\. 10;100\\}$"))
                    .match(Text())
                    .hasMatch())
        << Text().toStdString();
}

TEST_F(CalculatorTextEditGraphicsItemTest, ADisabledItemIsAGreyBoxWithoutText)
{
    // Wide letters make it likely that any text drawn would cover the pixel probed near the left
    // edge.
    mItem->SetExpressionText(QStringLiteral("WWWWWWWW"), false);
    mItem->setEnabled(false);
    QImage image(300, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Source and target rectangles are equal, so one scene unit is one pixel and scene
        // coordinates can index the image directly.
        mScene.render(&painter, QRectF(0, 0, 300, 100), QRectF(0, 0, 300, 100));
    }
    const QRect box = mItem->mapRectToScene(mItem->boundingRect()).toAlignedRect();
    EXPECT_EQ(QColor(image.pixel(box.center())), QColor(240, 240, 240));
    EXPECT_EQ(QColor(image.pixel(box.left() + 8, box.center().y())), QColor(240, 240, 240)) << "no text";
    EXPECT_EQ(QColor(image.pixel(box.center().x(), box.top())), QColor(Qt::darkGray));
}

TEST_F(CalculatorTextEditGraphicsItemTest, TheEditorSizeIsTheBoundingRectanglesSize)
{
    mItem->SetEditorSize(120, 20);
    EXPECT_EQ(mItem->geometry().size(), QSizeF(120, 20));
    // Resizing keeps the position that SetUp gave the item.
    EXPECT_EQ(mItem->geometry().topLeft(), QPointF(10, 10));
    EXPECT_EQ(mItem->EditorWidth(), mItem->boundingRect().toAlignedRect().width());
    EXPECT_EQ(mItem->EditorHeight(), mItem->boundingRect().toAlignedRect().height());
    EXPECT_EQ(mItem->EditorWidth(), 120);
    EXPECT_TRUE(mItem->IsEditorVisible());
}

TEST_F(CalculatorTextEditGraphicsItemTest, ADataTokenGoesInAsItsReference)
{
    WatchedMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    mItem->SetExpressionText(QStringLiteral("2*"), false);
    mItem->InsertDataToken(voltage->GetDataToken(), true);
    // Only the start is compared, so whatever follows the name inside the brackets is left open.
    EXPECT_TRUE(Text().startsWith(QStringLiteral("2*[Voltage"))) << Text().toStdString();

    // A dropped token lands at the drop point, and the item takes the focus.
    mItem->SetExpressionText(QStringLiteral("3*"), false);
    QMimeData data;
    voltage->GetDataToken().WriteToMimeData(data);
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&data);
    // Far to the right of the two characters "3*", so the nearest text position is the end and the
    // reference follows the asterisk.
    drop.setPos(QPointF(180, 5));
    drop.setPossibleActions(Qt::CopyAction);
    drop.setProposedAction(Qt::CopyAction);
    // Focus is taken away first, so that the last check can only pass if the drop brings it back.
    mScene.clearFocus();
    // The item's text is its one child item, which receives the scene's drag events.
    ASSERT_EQ(mItem->childItems().size(), 1);
    mScene.sendEvent(mItem->childItems().first(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(Text().startsWith(QStringLiteral("3*[Voltage"))) << Text().toStdString();
    EXPECT_TRUE(mItem->childItems().first()->hasFocus());
}

TEST_F(CalculatorTextEditGraphicsItemTest, TheRunMenuReplacesTheRunWithoutADirectionMark)
{
    WatchedMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    voltage->SetGenericTypeAndUnit(4, 0x0400, true, 0);
    voltage->Add(1)->SetNameDirect(QStringLiteral("Run 1"));
    voltage->Add(2)->SetNameDirect(QStringLiteral("Run 2"));
    StartCalculator();
    const int line = mManager->GetScope(1)->EnsureLine(-1, true);
    const int placed
        = mManager->GetParser()->ParseAndStore(QStringLiteral("x = 2"), 1, line, false, QUuid(), nullptr);
    mManager->GetParser()->ResetParse();
    ASSERT_GE(placed, 0);
    // Wider than in SetUp, to give the long reference room on one row; overRun below reads the
    // first row only.
    mItem->SetEditorGeometry(0, 0, 380, 24);
    mItem->SetExpression(mManager->GetScope(1)->GetExpressionAccess(placed));
    QGraphicsItem* text = mItem->childItems().first();
    // The middle of the run's first letter, in the text's coordinates.
    const auto overRun = [this]() {
        // Worked out anew on each call, since the text and its layout differ between the display
        // and the editing form.
        const QString shown = Text();
        // In "[Voltage (V), Run 1]+1" the run starts at 14, so this is 15 and the point lies
        // halfway between cursor positions 15 and 16.
        const int at = shown.indexOf(QStringLiteral("Run 1")) + 1;
        const QTextBlock block = mItem->GetDocument()->firstBlock();
        const QTextLine row = block.layout()->lineAt(0);
        return QPointF((row.cursorToX(at) + row.cursorToX(at + 1)) / 2, row.y() + row.height() / 2);
    };
    const auto hover = [&](const QPointF& point) {
        QGraphicsSceneHoverEvent move(QEvent::GraphicsSceneHoverMove);
        move.setPos(point);
        mScene.sendEvent(text, &move);
    };
    const QString reference = QStringLiteral("[Voltage (V), Run 1]+1");
    mItem->SetExpressionText(reference, false);
    hover(overRun());
    EXPECT_TRUE(mItem->GetHighlight().isEmpty()) << "the display form highlights nothing";

    mItem->SetTextForm(true);
    ASSERT_TRUE(mItem->IsEditingForm());
    mItem->SetExpressionText(reference, false);
    // The editing form has to show the reference exactly as given, or the search for "Run 1" in
    // overRun would have nothing firm to find.
    ASSERT_EQ(Text(), reference);
    hover(overRun());
    EXPECT_FALSE(mItem->GetHighlight().isEmpty());

    ScriptedAsker asker;
    // Registered before the release is sent, because the menu opens while that event is being
    // handled.
    asker.AnswerMenu(QStringLiteral("QMenu"), [](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->property("MeasurementName").toString() == QStringLiteral("Run 2")) {
                action->trigger();
                return action;
            }
        }
        return nullptr;
    });
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setPos(overRun());
    mScene.sendEvent(text, &release);
    EXPECT_TRUE(Text().contains(QStringLiteral("Run 2]"))) << Text().toStdString();
    // 0x200E and 0x200F are the left-to-right and right-to-left marks. Both are ruled out, so the
    // run name is followed directly by the closing bracket.
    EXPECT_FALSE(Text().contains(QChar(0x200E))) << Text().toStdString();
    EXPECT_FALSE(Text().contains(QChar(0x200F))) << Text().toStdString();
}

} // namespace
