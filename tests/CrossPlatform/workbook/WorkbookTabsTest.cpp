#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/platform/ProcessStartRecorder.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ICanvasListener.h"
#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "framework/constants/DisplayConstants.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVector>

namespace {

TEST_F(WorkbookTest, PagesAddedMovedAndTheMasterPageShownAreUndoneStepByStep)
{
    auto* masterAction = Book().GetCornerToolBar()->findChild<QAction*>(QStringLiteral("MasterPageAction"));
    ASSERT_NE(masterAction, nullptr);
    EXPECT_EQ(Tabs(), "Page 1");
    EXPECT_FALSE(Book().IsMasterPageShown());
    EXPECT_FALSE(masterAction->isChecked());
    WorkbookPage* first = Book().GetPage(0);

    Invoke("SlotAddNewPage");
    EXPECT_EQ(Tabs(), "Page 1 | Page 2");
    WorkbookPage* second = Book().GetPage(1);
    Undo();
    EXPECT_EQ(Tabs(), "Page 1");
    Redo();
    ASSERT_EQ(Tabs(), "Page 1 | Page 2");
    ASSERT_EQ(Book().GetPage(1), second);

    // A dragged tab: the automatic names follow the positions.
    Bar().moveTab(0, 1);
    EXPECT_EQ(Tabs(), "Page 1 | Page 2");
    EXPECT_EQ(Book().GetPage(0), second);
    EXPECT_EQ(second->GetPageName(), "Page 1");

    Invoke("SlotEditMasterPage");
    EXPECT_EQ(Tabs(), "<Master Page> | Page 1 | Page 2");
    EXPECT_TRUE(masterAction->isChecked());
    EXPECT_EQ(Book().GetMasterPageIndex(), 0);
    // The master page's tab came in current; the deletions are of an ordinary page.
    EXPECT_EQ(Book().currentIndex(), 0);
    Book().setCurrentIndex(2);

    // At least one ordinary page stays: of two ordinary pages one may go, then none.
    Invoke("SlotDeletePage");
    EXPECT_EQ(Tabs(), "<Master Page> | Page 1");
    Invoke("SlotDeletePage");
    EXPECT_EQ(Tabs(), "<Master Page> | Page 1");

    while (ZUndoStack::Instance()->CanUndo())
        Undo();
    EXPECT_EQ(Tabs(), "Page 1");
    EXPECT_EQ(Book().GetPage(0), first);
    EXPECT_EQ(first->GetPageName(), "Page 1");
    EXPECT_FALSE(masterAction->isChecked());
    Invoke("SlotDeletePage");
    EXPECT_EQ(Tabs(), "Page 1");
}

TEST_F(WorkbookTest, UserNamesStayPutAndAreShownAsPlainText)
{
    Invoke("SlotAddNewPage");
    // The added page came in current.
    Book().setCurrentIndex(0);
    Invoke("SignalRenamePage");
    QLineEdit* editor = Bar().GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Page 1");
    editor->setText(QStringLiteral("Heat & <b>Cold</b>"));
    QTest::keyClick(editor, Qt::Key_Return);
    WorkbookPage* named = Book().GetPage(0);
    EXPECT_EQ(named->GetPageName(), "Heat & <b>Cold</b>");
    // An ampersand in a tab text would turn into a mnemonic.
    EXPECT_EQ(Book().tabText(0), "Heat && <b>Cold</b>");

    Bar().moveTab(0, 1);
    EXPECT_EQ(named->GetPageName(), "Heat & <b>Cold</b>");
    EXPECT_EQ(Book().GetPage(0)->GetPageName(), "Page 1");
    Undo();
    EXPECT_EQ(Book().GetPage(0), named);
    EXPECT_EQ(Book().GetPage(1)->GetPageName(), "Page 2");
    Undo();
    EXPECT_EQ(named->GetPageName(), "Page 1");

    // Showing the master page keeps the page numbers.
    Invoke("SlotEditMasterPage");
    EXPECT_EQ(Tabs(), "<Master Page> | Page 1 | Page 2");
    Invoke("SlotAddNewPage");
    EXPECT_EQ(Tabs(), "<Master Page> | Page 1 | Page 2 | Page 3");
}

TEST_F(WorkbookTest, UserSwitchesAreUndoableAndTabKeysDoNotSwitch)
{
    Invoke("SlotAddNewPage");
    WorkbookPage* second = Book().GetPage(1);
    QTest::mouseClick(&Bar(), Qt::LeftButton, {}, Bar().tabRect(1).center());
    EXPECT_EQ(Book().currentIndex(), 1);
    EXPECT_EQ(Book().GetActivePage(), second);
    Undo();
    EXPECT_EQ(Book().currentIndex(), 0);
    EXPECT_EQ(Book().GetActivePage(), Book().GetPage(0));
    Redo();
    EXPECT_EQ(Book().GetActivePage(), second);

    for (const QKeySequence::StandardKey key : { QKeySequence::NextChild, QKeySequence::PreviousChild }) {
        const QKeySequence sequence(key);
        QKeyEvent press(QEvent::KeyPress, sequence[0] & ~Qt::KeyboardModifierMask,
            Qt::KeyboardModifiers(sequence[0] & Qt::KeyboardModifierMask));
        QCoreApplication::sendEvent(&Book(), &press);
        EXPECT_FALSE(press.isAccepted());
        EXPECT_EQ(Book().currentIndex(), 1);
    }
}

TEST_F(WorkbookTest, PreviewStartsTheRunningProgramItselfInRunMode)
{
    ProcessStartRecorder starts;
    Invoke("StartPreview");
    ASSERT_EQ(starts.mStarts.size(), 1);
    EXPECT_EQ(starts.mStarts[0].mProgram, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(QFileInfo(starts.mStarts[0].mProgram).isAbsolute());
    EXPECT_EQ(starts.mStarts[0].mArguments, QStringList { "RunMode" });
}

// Writes one line per call it hears.
class CanvasLog final : public ICanvasListener
{
public:
    explicit CanvasLog(bool answer)
        : mAnswer(answer)
    {
    }
    void ClearCanvas(int canvas) override { mLines << QStringLiteral("Clear %1").arg(canvas); }
    void SetCanvasShown(int, bool) override { }
    bool SelectCanvas(int canvas) override
    {
        mLines << QStringLiteral("Select %1").arg(canvas);
        return mAnswer;
    }
    void MoveTo(const QPointF&) override { }
    void DrawTo(const QPointF& point) override { mLines << QStringLiteral("DrawTo %1").arg(point.x()); }
    void SetPenColor(int) override { }
    void SetPenWidth(double) override { }
    void DrawRect(const QSizeF&, double) override { }
    void DrawEllipse(const QSizeF&, double) override { }
    void SetBrushColor(int) override { }
    void SetBrushStyle(int) override { }
    void Draw5x5Sprite(QVector<int> cells) override
    {
        cells[0] = -1;
        mLines << QStringLiteral("Sprite %1").arg(cells.size());
    }
    void DrawSizedSprite(QPixmap*, const QSizeF&, double) override { }

    QStringList mLines;
    bool mAnswer;
};

TEST_F(WorkbookTest, CanvasCallsReachEveryListenerOnceInOrder)
{
    EXPECT_FALSE(Book().SelectCanvas(2));
    CanvasLog yes(true);
    CanvasLog no(false);
    Book().AddCanvasListener(&yes);
    Book().AddCanvasListener(&yes);
    Book().AddCanvasListener(&no);
    EXPECT_FALSE(Book().SelectCanvas(2));
    Book().RemoveCanvasListener(&no);
    EXPECT_TRUE(Book().SelectCanvas(3));
    Book().ClearCanvas(-1);
    const QVector<int> cells(25, 1);
    Book().Draw5x5Sprite(cells);
    EXPECT_EQ(cells[0], 1);
    EXPECT_EQ(yes.mLines, QStringList({ "Select 2", "Select 3", "Clear -1", "Sprite 25" }));
    EXPECT_EQ(no.mLines, QStringList({ "Select 2" }));
}

// The canvases of a graph on a page hear the workbook's calls until either goes; the workbook is
// taken down with the graph and its canvases still on the page.
TEST_F(WorkbookTest, AGraphsCanvasesListenToTheWorkbookOfTheirPage)
{
    const bool ownRepository = !ZDataRepository::Instance();
    if (ownRepository)
        ZDataRepository::CreateInstance();
    WorkbookItem* item = Book().GetPage(0)->GetContentScene()->AddDisplay(DisplayClassNames::LineGraphClass);
    ASSERT_NE(item, nullptr);
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    item->scene()->sendEvent(graph, &press);
    ASSERT_NE(graph->GetCanvasRenderer(0), nullptr);
    ASSERT_NE(graph->GetCanvasRenderer(2), nullptr);

    EXPECT_TRUE(Book().SelectCanvas(2));
    Book().DrawTo(QPointF(5, 5));
    EXPECT_EQ(graph->GetCanvasRenderer(0)->GetCommandCount(), 0);
    EXPECT_EQ(graph->GetCanvasRenderer(2)->GetCommandCount(), 1);
    // A canvas that goes is no longer called.
    delete graph->GetCanvasRenderer(2);
    EXPECT_FALSE(Book().SelectCanvas(2));
    Book().ClearCanvas(-1);
    EXPECT_EQ(graph->GetCanvasRenderer(0)->GetCommandCount(), 1);

    Stop();
    if (ownRepository)
        ZDataRepository::DestroyInstance();
    Start();
}

// Paint events the workbook itself receives, with their areas.
class PaintAreas : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QRect r = static_cast<QPaintEvent*>(event)->rect();
            mAreas << r.width() * r.height();
        }
        return false;
    }
    QVector<int> mAreas;
};

// The recording clock's label changes its text ten times a second: at the same size only the label is
// drawn again, not the whole workbook. A corner tool bar that grows still moves the tab layout.
TEST_F(WorkbookTest, ALabelOnAPageThatKeepsItsSizeRepaintsOnlyItsOwnPlace)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Book()));
    WorkbookPage* page = Book().GetPage(0);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->layout(), nullptr);
    auto* clock = new QLabel(QStringLiteral("00:00.10"), page);
    page->layout()->addWidget(clock);
    bool clockPainted = false;
    PaintAreas book;
    struct ClockSpy : QObject
    {
        bool* mPainted;
        explicit ClockSpy(bool* painted)
            : mPainted(painted)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                *mPainted = true;
            return false;
        }
    } clockSpy(&clockPainted);
    clock->installEventFilter(&clockSpy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clockPainted; }, 5000));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    const QSize size = clock->size();
    Book().installEventFilter(&book);
    for (const char* text : { "00:00.20", "00:00.30", "00:00.40" }) {
        clockPainted = false;
        clock->setText(QString::fromLatin1(text));
        ASSERT_TRUE(QTest::qWaitFor([&] { return clockPainted; }, 5000)) << text;
        // The layout requests climb one level per turn of the event loop.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    ASSERT_EQ(clock->size(), size);
    const int clockArea = size.width() * size.height();
    for (int area : book.mAreas)
        EXPECT_LE(area, clockArea) << "the workbook was drawn again beyond the label";

    QToolBar* corner = Book().GetCornerToolBar();
    ASSERT_NE(corner, nullptr);
    const int cornerWidth = corner->width();
    corner->addAction(QStringLiteral("A wide new corner action"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return corner->width() > cornerWidth; }, 5000))
        << "the tab layout did not follow the corner tool bar";
    Book().removeEventFilter(&book);
}

// What the window shows: the backing store's picture, made of every partial repaint so far.
QImage OnScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage DrawnAfresh(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A stop button on the current tab widens the tab bar and only that: the strip of tabs is drawn again
// but not the page under it, the window shows what drawing it afresh gives, and the bar stands where the
// tab widget's own layout puts it. The same when the button goes.
TEST_F(WorkbookTest, AButtonComingOrGoingOnATabRedrawsTheTabStripButNotThePage)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Book()));
    const auto settle = [] {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    ASSERT_TRUE(OnScreen(Book()) == DrawnAfresh(Book()))
        << "the window differs from its drawing before the change";
    WorkbookPage* page = Book().GetPage(Book().currentIndex());
    ASSERT_NE(page, nullptr);
    PaintAreas pagePaints;
    PaintAreas bookPaints;
    page->installEventFilter(&pagePaints);
    Book().installEventFilter(&bookPaints);
    QTabBar* bar = Book().tabBar();
    const int narrow = bar->width();
    auto* button = new QToolButton;
    button->setFixedSize(20, 20);

    Bar().setTabButton(Book().currentIndex(), Bar().OtherButtonSide(), button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->width() > narrow; }, 5000)) << "the tab bar did not grow";
    settle();
    // Small parts of the page may draw themselves meanwhile; the page as a whole is not drawn again.
    const int pageArea = page->width() * page->height();
    const auto expectOnlyTheStrip = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int area : pagePaints.mAreas)
            EXPECT_LT(area, pageArea / 4) << "the page was drawn again";
        for (int area : bookPaints.mAreas)
            EXPECT_LT(area, pageArea / 4) << "the workbook was drawn again below its tab strip";
        EXPECT_FALSE(bookPaints.mAreas.isEmpty()) << "the tab strip was not drawn again";
        EXPECT_TRUE(OnScreen(Book()) == DrawnAfresh(Book()))
            << "the window shows other pixels than a fresh drawing";
        pagePaints.mAreas.clear();
        bookPaints.mAreas.clear();
    };
    expectOnlyTheStrip("button added");

    Bar().setTabButton(Book().currentIndex(), Bar().OtherButtonSide(), nullptr);
    delete button;
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->width() == narrow; }, 5000))
        << "the tab bar did not shrink back";
    settle();
    expectOnlyTheStrip("button removed");
    page->removeEventFilter(&pagePaints);
    Book().removeEventFilter(&bookPaints);

    // A resize lays the tabs out through the tab widget itself: the bar stays where it was put.
    const QRect placed = bar->geometry();
    Book().resize(Book().width() + 40, Book().height());
    settle();
    Book().resize(Book().width() - 40, Book().height());
    settle();
    EXPECT_EQ(bar->geometry(), placed);
}

} // namespace

// A page's control bar hears nothing while its page is hidden, and shows what changed meanwhile as soon
// as its page comes back.
TEST_F(WorkbookTest, AHiddenPagesControlBarCatchesUpWhenItsPageShows)
{
    using VM = ExperimentControlViewModel;
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->DeleteAllRuns(false, 0);
    Invoke("SlotAddNewPage");
    ASSERT_EQ(Book().count(), 2);
    Book().setCurrentIndex(1);
    Book().setCurrentIndex(0);
    PageControlBar* bar = Book().GetPage(1)->GetControlBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->GetViewModelAction(VM::DeleteAllRuns)->isEnabled());

    control->CreateEmptyRun();
    EXPECT_TRUE(Book().GetPage(0)->GetControlBar()->GetViewModelAction(VM::DeleteAllRuns)->isEnabled());
    Book().setCurrentIndex(1);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->GetViewModelAction(VM::DeleteAllRuns)->isEnabled());
    control->DeleteAllRuns(false, 0);
    EXPECT_FALSE(bar->GetViewModelAction(VM::DeleteAllRuns)->isEnabled());
}
