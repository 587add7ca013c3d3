/*
 * Drives the calculator table as a user would: text typed into the expression editor, a unit
 * entered in column 1, a data source dropped on a row, and rows moved with their heights. Results
 * are read back through the table model, the data source behind a row and the commands on the main
 * undo stack. The fixture puts up a visible, active window over a fresh undo stack for each test,
 * because typing and committing depend on keyboard focus. Most edits go through Type, which also
 * leaves the unit cell that may open after Return, so the next step starts without an open editor.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/calculatorui/window/CalculatorOverlay.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableModel.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNUnitEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class CalculatorTableEditTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        // A stack left by an earlier test would still hold its commands. Starting from a new one
        // lets the tests compare counts and indexes with fixed numbers.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mVoltage = Register(1000, QStringLiteral("Voltage"));
        mWindow = std::make_unique<CalculatorWidget>();
        mWindow->resize(320, 700);
        mWindow->show();
        mWindow->activateWindow();
        // Focus changes in an inactive window don't reach its widgets, so the tests wait up to two
        // seconds for activation. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow.get(), 2000));
    }
    void TearDown() override
    {
        mWindow.reset();
        ZUndoStack::DestroyInstance();
        CalculatorUiTest::TearDown();
    }

    CalculatorTableView& View() { return *mWindow->CalcEntryWidget; }
    CalculatorTableModel& Model() { return *View().GetModel(); }
    ZCalcScopeContainer& Scope() { return *mManager->GetScope(1); }
    static QUndoStack* MainStack()
    {
        // The stack is looked up by its object name among the children of the undo singleton; the
        // result is null if no child has that name.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // Opens the row's expression editor, types the text and presses Return.
    void Type(int row, const QString& text)
    {
        View().SelectAndEdit(row, false, false);
        CalculatorTextEdit* editor = View().CurrentExpressionEditor();
        ASSERT_NE(editor, nullptr);
        // The editor is a child of the overlay rather than of the table's viewport, so looking for
        // it with indexWidget on column 0 is not how these tests reach it.
        EXPECT_EQ(editor->parentWidget(), mWindow->GetOverlay());
        editor->setFocus();
        // "[" would pop up the measurement menu: a reference goes in as pasted text.
        const int bracket = text.indexOf(QLatin1Char('['));
        // For "v = 2*[Voltage]" the bracket is at index 6: "v = 2*" is sent as key clicks and
        // "[Voltage]" is inserted in one piece. A text without a bracket is typed whole.
        QTest::keyClicks(editor, bracket < 0 ? text : text.left(bracket));
        if (bracket >= 0)
            editor->insertPlainText(text.mid(bracket));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // A calculation without a generic type goes on to its unit cell; the tests leave it unchanged.
        mUnitCellOpened = View().IsEditing() && View().currentIndex().column() == 1;
        // Escape goes to the widget of the current cell, since by now the expression editor has
        // given way to the unit editor. Leaving it open would make the next IsEditing check see
        // the wrong editor.
        if (mUnitCellOpened)
            QTest::keyClick(View().indexWidget(View().currentIndex()), Qt::Key_Escape);
    }
    // The pushed commands of that text.
    static int Pushed(int textId)
    {
        // Commands are recognised by their displayed text, fetched from the same resource, so the
        // count holds in whatever language is loaded. Undone commands still on the stack are
        // counted too.
        int count = 0;
        for (int i = 0; i < MainStack()->count(); ++i)
            count += MainStack()->text(i) == ZResourceManager::GetString(textId) ? 1 : 0;
        return count;
    }
    ZData::IDataSource* SourceOf(int row) { return Model().DataSourceOfRow(Model().index(row, 0)); }

    WatchedMeasurement* mVoltage = nullptr;
    std::unique_ptr<CalculatorWidget> mWindow;
    // Written anew by each call of Type, so it describes the last typed row.
    bool mUnitCellOpened = false;
};

TEST_F(CalculatorTableEditTest, ATypedFormulaShowsItsUnitAndAnInvalidOneTurnsRed)
{
    Type(0, QStringLiteral("v = 2*[Voltage]"));
    EXPECT_FALSE(View().IsEditing());
    ASSERT_EQ(Pushed(15469), 1);
    ZData::IDataSource* typed = SourceOf(0);
    ASSERT_NE(typed, nullptr);
    // Ties the two facts together in both directions: the unit cell opens exactly when the
    // source's generic type is 0.
    EXPECT_EQ(mUnitCellOpened, typed->GetGenericType() == 0) << "Return on a calculation without a type";
    // Blanks are removed from the model's text, so the check doesn't depend on how the formula is
    // spaced.
    EXPECT_EQ(Model().data(Model().index(0, 0), Qt::EditRole).toString().remove(QLatin1Char(' ')),
        QStringLiteral("v=2*[Voltage]"));
    ZData::IDataSource* source = SourceOf(0);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Model().data(Model().index(0, 1), Qt::DisplayRole).toString(), source->GetUnitName());
    // An invalid variant means the model sets no colour of its own and the row is drawn in the
    // view's normal one.
    EXPECT_FALSE(Model().data(Model().index(0, 0), Qt::ForegroundRole).isValid());
    Type(1, QStringLiteral("w = 2*("));
    // An unfinished formula is accepted as a row of its own: it pushes the same kind of command as
    // a good one and is marked by colour instead of being refused.
    ASSERT_EQ(Pushed(15469), 2);
    EXPECT_EQ(Model().data(Model().index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    mWindow->SelectRow(1);
    int status = 0;
    const QString message = mWindow->DescribeRow(1, status);
    EXPECT_NE(status, 0);
    EXPECT_FALSE(message.isEmpty());

    // The overlay editor open over the red row, for people to look at.
    View().SelectAndEdit(1, false, false);
    // Lets the editor be laid out and painted before the window is grabbed.
    QCoreApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(mWindow->grab().save(folder + QStringLiteral("/CalculatorInvalidRowEditor.png")));

    View().CancelEditing();
}

// Commits a unit in three ways, as a packed number, through the cell's editor and as text, and
// counts one command for each.
TEST_F(CalculatorTableEditTest, TheUnitCellCommitsTheGenericTypeWithTheUnit)
{
    Type(0, QStringLiteral("v = 2*[Voltage]"));
    ZData::IDataSource* source = SourceOf(0);
    ASSERT_NE(source, nullptr);
    // A new calculation has no unit: a text typed into its cell is its first.
    EXPECT_EQ(Model().index(0, 1).data(Qt::DisplayRole).toString(), QString());
    View().SetRowUnitText(0, QStringLiteral("furlong"));
    // A packed value carries the generic type above and the unit below.
    const int before = MainStack()->count();
    // The cast comes before the shift because shifting a 32-bit int by 32 is undefined. Here the
    // upper half holds 1 and the lower half 5, giving 4294967301.
    const quint64 packed = (quint64(1) << 32) | 5;
    EXPECT_TRUE(Model().setData(Model().index(0, 1), QVariant::fromValue(packed), Qt::EditRole));
    ASSERT_EQ(MainStack()->count(), before + 1);
    // Command indexes start at 0, so the old count is the index of the command just pushed.
    EXPECT_EQ(MainStack()->text(before), ZResourceManager::GetString(15464));
    // Read after the packed value was set, as the reference for the cleared unit below.
    const int genericType = source->GetGenericType();

    View().setCurrentIndex(Model().index(0, 1));
    View().edit(Model().index(0, 1));
    auto* unit = qobject_cast<VNUnitEdit*>(View().indexWidget(Model().index(0, 1)));
    ASSERT_NE(unit, nullptr);
    unit->setFocus();
    unit->clear();
    // Acceptance hands the focus back, and the loss of focus commits.
    unit->SlotEditAccepted();
    QCoreApplication::processEvents();
    EXPECT_FALSE(View().IsEditing());
    // One command for the packed value and one for the cleared unit: accepting and then losing the
    // focus must not commit twice.
    ASSERT_EQ(MainStack()->count(), before + 2) << "one unit change";
    EXPECT_EQ(source->GetGenericType(), genericType) << "a cleared unit keeps the row's generic type";

    View().SetRowUnitText(0, QStringLiteral("chain"));
    EXPECT_EQ(MainStack()->count(), before + 3);
    // The empty row has no data source: nothing to change.
    EXPECT_TRUE(Model().setData(Model().index(1, 1), QStringLiteral("furlong"), Qt::EditRole));
    // setData answered true although nothing was pushed, so its result doesn't tell whether
    // anything changed.
    EXPECT_EQ(MainStack()->count(), before + 3);
}

TEST_F(CalculatorTableEditTest, AMeasurementDropsIntoAnExpressionButNotIntoItsOwnRow)
{
    Type(0, QStringLiteral("v = 2"));
    ZData::IDataSource* own = SourceOf(0);
    ASSERT_NE(own, nullptr);
    const auto drop = [this](ZData::IDataSource* source, int row) {
        QMimeData data;
        source->GetDataToken().WriteToMimeData(data);
        // Viewport coordinates: 20 pixels in from the left, inside the expression column, and 5
        // below the row's top edge.
        const QPoint point(20, View().rowViewportPosition(row) + 5);
        // The events follow the order of a real drag, and each carries a bare pointer to the mime
        // data. sendEvent returns after the event is handled, so the local object lives long
        // enough.
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View().viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View().viewport(), &move);
        QDropEvent event(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View().viewport(), &event);
        // Both the move and the drop have to be accepted; a refusal at either stage counts as a
        // refused drop.
        return move.isAccepted() && event.isAccepted();
    };
    EXPECT_FALSE(drop(own, 0)) << "a source into its own definition";
    EXPECT_FALSE(View().IsEditing());

    // Row 1 is the trailing empty row. The drop opens its editor with the reference in it instead
    // of committing a row, so the edit is cancelled afterwards.
    EXPECT_TRUE(drop(mVoltage, 1));
    ASSERT_TRUE(View().IsEditing());
    CalculatorTextEdit* editor = View().CurrentExpressionEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->GetTextEditPlainText().contains(QStringLiteral("Voltage")))
        << editor->GetTextEditPlainText().toStdString();
    View().CancelEditing();

    // A measurement row drags out with its token and cannot be reordered.
    QMimeData measurement;
    mVoltage->GetDataToken().WriteToMimeData(measurement);
    EXPECT_FALSE(measurement.hasFormat(QString::fromLatin1(CalculatorTableModel::ReorderFormat)));
}

TEST_F(CalculatorTableEditTest, MovedRowsKeepTheirHeights)
{
    // Each text goes into the last row, which is the empty one, and a new empty row then follows
    // it.
    for (const char* text : { "a = 1", "b = 2", "c = 3", "d = 4" })
        Type(Scope().GetLineCount() - 1, QString::fromLatin1(text));
    ASSERT_EQ(Pushed(15469), 4);
    View().setRowHeight(0, 41);
    const int other = View().rowHeight(1);
    // If the default height happened to be 41, the checks below would pass without any height
    // having moved.
    ASSERT_NE(other, 41);
    // The second number is the position before which the row goes, counted before the move: a goes
    // before d and ends at row 2, giving b, c, a, d. The height of 41 has to follow it there.
    mWindow->MoveExpression(0, 3);
    EXPECT_EQ(View().rowHeight(2), 41);
    EXPECT_EQ(View().rowHeight(0), other);
    // Moving up needs no shift, so position 0 is also where the row ends; the order is a, b, c, d
    // again.
    mWindow->MoveExpression(2, 0);
    EXPECT_EQ(View().rowHeight(0), 41);
    EXPECT_EQ(View().rowHeight(1), other);
}

} // namespace
