/*
 * Checks reordering by drag and drop in the calculator table, the mime data and flags behind it,
 * and how the view's height and column widths are kept. A real drag would block in a nested event
 * loop, so DragPlayer takes the place of the installed asker, receives the drag's mime data and
 * lets the test send the enter, move and drop events itself. Each test starts with seven computed
 * rows, r0 to r6, and an empty one below them, which makes seven commands on a fresh undo stack.
 * Outcomes are read from the row names, the view's drop row and the stack's index.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/calculatorui/window/CalculatorTableModel.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/calculatorui/window/MoveExpressionCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QUndoStack>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the view's drag by handing its data to the test, which plays the drag events.
class DragPlayer final : public IUserAsker
{
public:
    // Installing hands back the asker that was active, which is kept for the destructor. Members
    // are initialised in the order they are declared, so mPlay is ready before this object is
    // installed.
    explicit DragPlayer(std::function<void(QMimeData*)> play)
        : mPlay(std::move(play))
        , mPrevious(IUserAsker::Install(this))
    {
    }
    // Puts the earlier asker back, so nested players have to end in reverse order of creation, as
    // local objects do.
    ~DragPlayer() override { IUserAsker::Install(mPrevious); }
    DragPlayer(const DragPlayer&) = delete;
    DragPlayer& operator=(const DragPlayer&) = delete;

    // Requests other than a drag get an empty or zero answer at once, so a question that comes up
    // unexpectedly doesn't wait for a user.
    ZAskAnswer Ask(const ZAskRequest&) override { return ZAskAnswer(); }
    QString ChooseOpenFile(const ZFileRequest&) override { return QString(); }
    QString ChooseSaveFile(const ZFileRequest&) override { return QString(); }
    QString ChooseFolder(const ZFileRequest&) override { return QString(); }
    int RunDialog(QDialog*) override { return 0; }
    QAction* ExecMenu(QMenu*, const QPoint&, QAction*) override { return nullptr; }
    // Runs the whole drag inside this call, while the drag's mime data exists. It reports a move
    // whatever the play did, so acceptance has to be taken from the events instead.
    Qt::DropAction ExecDrag(QDrag* drag, Qt::DropActions, Qt::DropAction) override
    {
        ++mDrags;
        mPlay(drag->mimeData());
        return Qt::MoveAction;
    }

    // Lets the caller prove that a drag reached this object; without it, a view that started none
    // would look like one that refused the drop.
    int mDrags = 0;

private:
    std::function<void(QMimeData*)> mPlay;
    IUserAsker* mPrevious;
};

class CalculatorTableViewTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mWindow = std::make_unique<CalculatorWidget>();
        mWindow->resize(320, 700);
        mWindow->show();
        // These rows use up seven undo commands, a number that a test below compares with
        // directly.
        for (const char* text : { "r0=0", "r1=1", "r2=2", "r3=3", "r4=4", "r5=5", "r6=6" })
            Accept(QString::fromLatin1(text));
    }
    void TearDown() override
    {
        mWindow.reset();
        ZUndoStack::DestroyInstance();
        CalculatorUiTest::TearDown();
    }

    CalculatorTableView& View() { return *mWindow->CalcEntryWidget; }
    ZCalcScopeContainer& Scope() { return *mManager->GetScope(1); }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    void Accept(const QString& text)
    {
        CalculatorTableModel* model = View().GetModel();
        // Commits through the model, as an editor would on closing, but without opening one. The
        // last row is the empty one, so each call adds a row.
        model->setData(model->index(Scope().GetLineCount() - 1, 0), text, Qt::EditRole);
    }
    QStringList Names()
    {
        QStringList names;
        for (int row = 0; row < Scope().GetLineCount(); ++row) {
            ZCalcParserLib::ICalculationExpressionAccess* expression = Scope().GetExpressionAccess(row);
            // The expression is tested for null first, and an empty line gives "-", so the list
            // keeps one entry per row and its indexes are row numbers.
            names << (expression && !Scope().IsLineEmpty(row) ? expression->GetName(false)
                                                              : QStringLiteral("-"));
        }
        return names;
    }
    // A point in the row's upper or lower half, in the viewport.
    QPoint InRow(int row, bool upper)
    {
        const int top = View().rowViewportPosition(row);
        // Stays a few pixels inside the row, away from its borders: with a height of 30 the points
        // are 2 and 27 pixels below its top.
        return QPoint(20, upper ? top + 2 : top + View().rowHeight(row) - 3);
    }
    // Moves the drag over the point and drops it there; whether the move was accepted.
    bool MoveAndDrop(QMimeData* data, const QPoint& point, int& dropRow)
    {
        QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View().viewport(), &enter);
        QDragMoveEvent move(point, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(View().viewport(), &move);
        // Has to be read between the move and the drop, because the view clears its drop row once
        // the drag has ended.
        dropRow = View().GetDropRow();
        QDropEvent drop(
            QPointF(point), Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // The drop is sent even after a refused move, so the tests also see that such a drop
        // changes nothing.
        QCoreApplication::sendEvent(View().viewport(), &drop);
        return move.isAccepted();
    }
    // Drags the row out of the view and drops it at the point.
    void DragRow(int row, const QPoint& point, int& dropRow, bool& accepted)
    {
        // startDrag is given no row; the current index is what tells it which one to drag.
        View().setCurrentIndex(View().GetModel()->index(row, 0));
        // The lambda captures by reference, which holds because it runs inside startDrag, before
        // this method returns.
        DragPlayer player([&](QMimeData* data) { accepted = MoveAndDrop(data, point, dropRow); });
        View().startDrag(Qt::MoveAction | Qt::CopyAction);
        // A failure here leaves this method and not the calling test, which goes on with its
        // initial values.
        ASSERT_EQ(player.mDrags, 1);
    }

    std::unique_ptr<CalculatorWidget> mWindow;
};

struct ReorderCase
{
    const char* mName;
    int mRow;
    // Which half of the target row the pointer is in: the upper half means before that row, the
    // lower half after it.
    bool mUpper;
    // -1: no indicator and nothing moves.
    int mDropRow;
    // The row's index after the move. For a move down it is one less than mDropRow, since taking
    // the row out shifts the later ones up: from row 3, drop row 6 ends at 5.
    int mEndsAt;
};

TEST_F(CalculatorTableViewTest, ARowDraggedOverAnotherGoesWhereTheIndicatorShows)
{
    const ReorderCase cases[] = {
        { "upper half of row 5", 5, true, 5, 4 },
        { "lower half of row 5", 5, false, 6, 5 },
        { "onto row 2", 2, true, 2, 2 },
        { "onto row 4", 4, false, 5, 4 },
        { "onto itself", 3, true, -1, 3 },
    };
    const QStringList start = Names();
    for (const ReorderCase& entry : cases) {
        // Neither a row nor the -1 of a missing indicator, so a value left over from here shows
        // that the drag was never played.
        int dropRow = -2;
        bool accepted = false;
        // The index is compared rather than the count, because an undone command stays in the
        // count until the next push, while the index goes back.
        const int pushed = MainStack()->index();
        DragRow(3, InRow(entry.mRow, entry.mUpper), dropRow, accepted);
        EXPECT_EQ(dropRow, entry.mDropRow) << entry.mName;
        EXPECT_EQ(accepted, entry.mDropRow >= 0) << entry.mName;
        EXPECT_EQ(Names().indexOf(QStringLiteral("r3")), entry.mEndsAt) << entry.mName;
        EXPECT_EQ(View().GetDropRow(), -1) << entry.mName;
        EXPECT_EQ(MainStack()->index(), pushed + (entry.mDropRow >= 0 ? 1 : 0)) << entry.mName;
        // Undoing without a pushed move would take back the last row from SetUp instead.
        if (MainStack()->index() > pushed)
            MainStack()->undo();
        EXPECT_EQ(Names(), start) << entry.mName;
    }
}

TEST_F(CalculatorTableViewTest, DropsThatDoNotComeFromTheViewsOwnDragMoveNothing)
{
    const QStringList start = Names();
    const QMimeData* own = View().GetModel()->mimeData({ View().GetModel()->index(3, 0) });
    ASSERT_NE(own, nullptr);
    const QByteArray token = own->data(ZDataToken::MimeFormat);
    // mimeData passes ownership to the caller. The token has been copied out as a byte array, so
    // the object can go.
    delete own;
    const char* const sources[] = { "2147483647", "-1", "7", "3x", "", "1" };
    for (const char* source : sources) {
        QMimeData foreign;
        // The token is a genuine one, so a refusal can't come from a missing or malformed token.
        foreign.setData(ZDataToken::MimeFormat, token);
        foreign.setData(QString::fromLatin1(CalculatorTableModel::ReorderFormat), QByteArray(source));
        int dropRow = -2;
        MoveAndDrop(&foreign, InRow(5, true), dropRow);
        EXPECT_EQ(dropRow, -1) << source;
        // Seven is the number of commands from SetUp. Even "1", which names an existing row,
        // pushes nothing, because no drag was started in this view.
        EXPECT_EQ(MainStack()->index(), 7) << source;
        EXPECT_EQ(Names(), start) << source;
    }
}

TEST_F(CalculatorTableViewTest, OnlyComputedRowsCarryTheReorderFormat)
{
    const std::unique_ptr<QMimeData> row(View().GetModel()->mimeData({ View().GetModel()->index(2, 0) }));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->hasFormat(ZDataToken::MimeFormat));
    // The payload is the dragged row's number as decimal text.
    EXPECT_EQ(row->data(QString::fromLatin1(CalculatorTableModel::ReorderFormat)), QByteArray("2"));
    EXPECT_EQ(View().GetModel()->mimeData({ View().GetModel()->index(7, 0) }), nullptr) << "the empty row";
    // The values are sums of Qt's item flags: 39 is selectable 1, editable 2, drag enabled 4 and
    // enabled 32. The unit column's 35 lacks the 4, so a drag can't start there.
    EXPECT_EQ(View().GetModel()->flags(View().GetModel()->index(0, 0)), Qt::ItemFlags(39));
    EXPECT_EQ(View().GetModel()->flags(View().GetModel()->index(0, 1)), Qt::ItemFlags(35));
    EXPECT_EQ(View().GetModel()->flags(View().GetModel()->index(99, 0)), Qt::NoItemFlags);
}

TEST_F(CalculatorTableViewTest, HeightStepsStopAboveTheHeaderAndTheColumnKeepsItsShare)
{
    EXPECT_EQ(View().minimumHeight(), 200);
    EXPECT_TRUE(View().ChangeHeight(60));
    EXPECT_EQ(View().minimumHeight(), 260);
    EXPECT_TRUE(View().ChangeHeight(-60));
    // Steps add up from the base of 200: 260, then 200, 140 and 80.
    EXPECT_TRUE(View().ChangeHeight(-60));
    EXPECT_TRUE(View().ChangeHeight(-60));
    EXPECT_EQ(View().minimumHeight(), 80);
    // 200 + extra must stay at least the header's height + 20.
    while (View().ChangeHeight(-60)) { }
    // From 80 the next step would give 20, less than any visible header plus 20, so ChangeHeight
    // answers false, the loop ends and the height stays within the limit.
    EXPECT_GE(View().minimumHeight(), View().horizontalHeader()->height() + 20);
    View().ResetHeight();
    EXPECT_EQ(View().minimumHeight(), 200);

    // The unit column stretches over the rest; a width the user gives column 0 sets its share.
    View().setColumnWidth(0, 200);
    // The share is column 0's part of both widths: if the unit column had 100 pixels, it would be
    // 200 / 300, about 0.667.
    const double share = View().GetColumnShare();
    EXPECT_NEAR(share, 200.0 / (200 + View().columnWidth(1)), 1e-9);
    mWindow->resize(mWindow->width() + 150, mWindow->height());
    QCoreApplication::processEvents();
    const int total = View().columnWidth(0) + View().columnWidth(1);
    ASSERT_GE(total, 310);
    // Widths are whole pixels, so the scaled width may be off by up to one.
    EXPECT_NEAR(View().columnWidth(0), total * share, 1.0);
    // The stored share must survive the resize unchanged. Taking it again from the rounded width
    // would let it drift a little with each resize.
    EXPECT_DOUBLE_EQ(View().GetColumnShare(), share);
}

} // namespace
