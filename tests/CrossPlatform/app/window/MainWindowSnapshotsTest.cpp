/*
 * Runs a shown main window through taking snapshots, printing, previewing and dropping a thumbnail
 * on a page. The tests trigger the window's own actions and then read the results from the
 * journal, the undo stack, the requests noted by mAsker and the PDF files written. SetUp clears
 * the undo stack as its last step, so the step counts in the tests are those of the test alone.
 * Dialog answers must be handed over before the action that opens the dialog, and printed files
 * are judged by their page count, which the external program pdfinfo supplies. Time moves through
 * the test clock, so the overlay's timeout needs no waiting.
 */
#include "tests/CrossPlatform/app/window/MainWindowHarness.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/SnapshotOverlay.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "CrossPlatform/journal/VNJournalTitleBar.h"
#include "CrossPlatform/pages/VNImageElement.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The page count pdfinfo reads from a file; -1 when it cannot be read.
int PdfPageCount(const QString& path)
{
    // A program that cannot be started also ends in -1, because waitForFinished then returns
    // false.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { path });
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    // The multiline option lets ^ match at the start of each output line, so a line such as
    // "Pages: 3" anywhere in the output gives 3.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
              .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// An item that notes whether the workspace said it prints while it was drawn.
class PrintingWatcher : public QGraphicsRectItem
{
public:
    PrintingWatcher()
        : QGraphicsRectItem(0, 0, 50, 50)
    {
    }
    // Once true, the flag stays true, so a later drawing on the screen does not wipe out what was
    // seen during printing. Without a workspace the drawing counts as not printing.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        IWorkspace* workspace = GetCurrentWorkspace();
        mSawPrinting = mSawPrinting || (workspace && workspace->IsPrinting());
        QGraphicsRectItem::paint(painter, option, widget);
    }
    bool mSawPrinting = false;
};

// QIcon has no comparison of its own, so the two are compared by their pixels at 32 by 32.
bool SameIcon(const QIcon& one, const QIcon& other)
{
    return one.pixmap(32, 32).toImage() == other.pixmap(32, 32).toImage();
}

// A shown main window with a workbook of three named pages, a line graph on the first, and the
// journal hidden.
class MainWindowSnapshotsTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    // A fatal assertion in here keeps the test body from running, so the tests can use the
    // pointers set below without checking them again.
    void SetUp() override
    {
        StartServices();
        // The program's pictures lie beside the test program.
        mPreviousResources = GetBaseDir();
        SetResourceDir(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")));
        RegisterDisplays();
        mWindow = std::make_unique<MainWindow>();
        // The staging folder lies in the fixture's temporary folder and is there before the
        // workspace is made; a picture dropped on a page is later stored as a file in the staging
        // folder.
        ASSERT_TRUE(MakeStagingFolder(mBase.path()));
        CreateStagingSubfolders();
        mWindow->NewWorkspace(1);
        mWindow->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
        mWindow->show();
        mWorkbook = mWindow->GetWorkbook();
        ASSERT_NE(mWorkbook, nullptr);
        // Adds pages through the workbook's own signal until there are three, the count that the
        // printing cases are built on.
        while (mWorkbook->count() < 3)
            emit mWorkbook->SignalAddPage();
        // Makes the first page current again, whatever adding the others did to the selection.
        mWorkbook->setCurrentIndex(0);
        WorkbookPage* page = mWorkbook->GetPage(0);
        ASSERT_NE(page, nullptr);
        // The angle brackets would be lost or changed if a title were treated as markup somewhere
        // on its way to the thumbnail.
        page->SetPageName(QStringLiteral("Motion <1>"));
        mScene = page->GetPageContent()->EnsureScene();
        ASSERT_NE(mScene, nullptr);
        mItem = mScene->AddDisplay(DisplayClassNames::LineGraphClass);
        ASSERT_NE(mItem, nullptr);
        // Tests of the selection start from none and select the display themselves.
        mItem->setSelected(false);
        QApplication::processEvents();
        mJournal = mWindow->GetJournal();
        ASSERT_NE(mJournal, nullptr);
        ASSERT_TRUE(mWindow->GetJournalDock()->isHidden());
        // Drops the steps that adding pages and the display may have left, so a test can expect a
        // count of exactly 1.
        Stack()->clear();
    }
    void TearDown() override
    {
        Stop();
        SetResourceDir(mPreviousResources);
    }

    // Reaches the QUndoStack inside the program's own wrapper by its object name, for the count,
    // clear and single steps used here.
    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // Passes over the take-snapshot action, which shares its object name with one of the journal's
    // modes, so asking for that name gives the mode. Gives null when nothing else matches.
    QAction* Action(const char* name) const
    {
        for (QAction* action : mWindow->findChildren<QAction*>(QString::fromLatin1(name)))
            if (action != mWindow->GetTakeSnapshotAction())
                return action;
        return nullptr;
    }
    // Prints through the print dialog, answered with a PDF file and the given range; the word that the
    // file was written is answered when one is expected.
    void PrintToPdf(
        const QString& path, QPrinter::PrintRange range, int from = 0, int to = 0, bool written = true)
    {
        // Registered before the trigger below, because the message comes up while the print action
        // is still running. Callers that expect no file pass false and answer the other message
        // themselves.
        if (written)
            mAsker->Answer(QStringLiteral("PrintWritten"), ZAskButton::Ok);
        mAsker->AnswerDialog(QStringLiteral("PrintDialog"), [path, range, from, to](QDialog& dialog) {
            QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            printer->setPrintRange(range);
            // The page numbers are set for a page range alone; for the other ranges the defaults
            // of 0 are not passed on.
            if (range == QPrinter::PageRange)
                printer->setFromTo(from, to);
            return int(QDialog::Accepted);
        });
        Action("mActionPrint")->trigger();
    }

    QTemporaryDir mBase;
    QDir mPreviousResources;
    // These pointers are borrowed from the window: the fixture never deletes them, and they are
    // valid only as long as the window is.
    Workbook* mWorkbook = nullptr;
    WorkbookPageContentScene* mScene = nullptr;
    WorkbookItem* mItem = nullptr;
    VNJournal* mJournal = nullptr;
};

TEST_F(MainWindowSnapshotsTest, ASnapshotOfThePageContentIsOneUndoStepTitledWithThePageName)
{
    // Page content is the mode a new window starts in, so no mode has to be chosen first.
    ASSERT_TRUE(mWindow->GetSnapshotPageContentAction()->isChecked());
    mWindow->GetTakeSnapshotAction()->trigger();
    ASSERT_EQ(mJournal->GetSnapshotCount(), 1);
    EXPECT_EQ(mJournal->GetSnapshot(0)->mTitle, QStringLiteral("Snapshot of Motion <1>"));
    EXPECT_FALSE(mJournal->GetSnapshot(0)->mPicture.isNull());
    EXPECT_EQ(Stack()->count(), 1);
    VNJournalThumbnailFrame* column = mJournal->GetThumbnailFrame();
    ASSERT_EQ(column->GetThumbnailCount(), 1);
    EXPECT_EQ(column->GetThumbnail(0)->GetTitleLabel()->text(), QStringLiteral("Snapshot of Motion <1>"));
    // One undo has to take the snapshot and its thumbnail together, as both counts below show.
    Stack()->undo();
    EXPECT_EQ(mJournal->GetSnapshotCount(), 0);
    EXPECT_EQ(column->GetThumbnailCount(), 0);

    // The whole workbook as the window shows it.
    Action("mActionSnapshotEntirePage")->trigger();
    // Choosing the mode has already taken a snapshot, so the count is 1 before the take action
    // runs and 2 after it.
    EXPECT_EQ(mJournal->GetSnapshotCount(), 1);
    mWindow->GetTakeSnapshotAction()->trigger();
    ASSERT_EQ(mJournal->GetSnapshotCount(), 2);
    EXPECT_EQ(mJournal->GetSnapshot(1)->mPicture.size(), mWorkbook->size());
    // Undoing both and redoing the first leaves its thumbnail alone.
    Stack()->undo();
    Stack()->undo();
    // After two undos the stack is at its start, so this redo brings back the first of the two
    // snapshots and not the second.
    Stack()->redo();
    EXPECT_EQ(column->GetThumbnailCount(), 1);
    EXPECT_EQ(mJournal->GetSnapshotCount(), 1);
}

// Each snapshot's thumbnail shows its picture scaled once to the journal's thumbnail width, whether the
// journal showed when it was taken or not.
TEST_F(MainWindowSnapshotsTest, EachThumbnailShowsItsSnapshotAtTheThumbnailWidth)
{
    VNJournalThumbnailFrame* column = mJournal->GetThumbnailFrame();
    mWindow->GetTakeSnapshotAction()->trigger();
    // Choosing this mode takes the second snapshot. The first two are thus taken with the journal
    // hidden and the third with it shown.
    Action("mActionSnapshotEntirePage")->trigger();
    Action("mActionJournal")->trigger();
    ASSERT_TRUE(mJournal->isVisible());
    mWindow->GetTakeSnapshotAction()->trigger();
    ASSERT_EQ(mJournal->GetSnapshotCount(), 3);
    ASSERT_EQ(column->GetThumbnailCount(), 3);
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const VNJournalSnapshot* snapshot = mJournal->GetSnapshot(index);
        VNJournalThumbnail* thumbnail = column->GetThumbnail(index);
        ASSERT_EQ(thumbnail->GetSnapshot(), snapshot);
        const QSize size = thumbnail->GetPictureLabel()->size();
        // The height may differ by one pixel through rounding: a picture of 400 by 300 at a width
        // of 100 should be 75 high, and 74 to 76 pass.
        EXPECT_EQ(size.width(), mJournal->GetThumbnailWidth());
        EXPECT_NEAR(double(size.height()),
            size.width() * double(snapshot->mPicture.height()) / snapshot->mPicture.width(), 1.0);
        // Scaled straight from the full picture to the label's size, so a thumbnail that was
        // scaled twice would differ in its pixels. The aspect ratio is ignored because the size
        // already holds the rounded height.
        const QImage expected
            = snapshot->mPicture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
        // Both images are brought to one format first, so that only the pixels decide.
        EXPECT_EQ(thumbnail->GetPictureLabel()
                      ->pixmap(Qt::ReturnByValue)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32),
            expected.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(MainWindowSnapshotsTest, PageDisplayModeTakesOnlyASelectedDisplayAndItsIconSaysWhetherOneIs)
{
    const QIcon enabled = ZImageIcon::Load(QStringLiteral("journal_Snapshot.ico"));
    const QIcon disabled = ZImageIcon::Load(QStringLiteral("journal_SnapshotDisabled.ico"));
    ASSERT_FALSE(enabled.isNull());
    ASSERT_FALSE(disabled.isNull());
    // If the two pictures looked alike, the icon checks below would pass whatever the window
    // showed.
    ASSERT_FALSE(SameIcon(enabled, disabled));
    QAction* displayMode = Action("mActionSnapshotWorkbookDisplay");
    ASSERT_NE(displayMode, nullptr);
    displayMode->trigger();
    EXPECT_TRUE(SameIcon(mWindow->GetTakeSnapshotAction()->icon(), disabled));
    // With nothing selected the action leaves both the journal and the undo stack as they were.
    mWindow->GetTakeSnapshotAction()->trigger();
    EXPECT_EQ(mJournal->GetSnapshotCount(), 0);
    EXPECT_EQ(Stack()->count(), 0);

    mItem->setSelected(true);
    // Lets pending events run, so the icon is read after the change of selection has been handled.
    QApplication::processEvents();
    EXPECT_TRUE(SameIcon(mWindow->GetTakeSnapshotAction()->icon(), enabled));
    mWindow->GetTakeSnapshotAction()->trigger();
    ASSERT_EQ(mJournal->GetSnapshotCount(), 1);
    // A single display is narrower than the workbook around it, which tells this picture from one
    // of the whole page.
    EXPECT_LT(mJournal->GetSnapshot(0)->mPicture.width(), mWorkbook->width());
    // Back in a page mode the icon is the plain one whatever is selected.
    mItem->setSelected(false);
    QApplication::processEvents();
    Action("mActionSnapshotEntirePage")->trigger();
    EXPECT_TRUE(SameIcon(mWindow->GetTakeSnapshotAction()->icon(), enabled));
}

TEST_F(MainWindowSnapshotsTest, ThePictureUnderTheToolBarShowsOnlyWhileTheJournalIsHiddenAndStaysInTheWindow)
{
    SnapshotOverlay* overlay = mWindow->GetSnapshotOverlay();
    ASSERT_NE(overlay, nullptr);
    // The second round mirrors the layout. The edge at risk of leaving the window is then the left
    // one, so the check below changes sides.
    for (const Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        SCOPED_TRACE(direction);
        QApplication::setLayoutDirection(direction);
        mWindow->GetTakeSnapshotAction()->trigger();
        ASSERT_FALSE(overlay->isHidden());
        const QPixmap shown = overlay->GetLabel()->pixmap(Qt::ReturnByValue);
        ASSERT_FALSE(shown.isNull());
        EXPECT_LE(shown.width(), 220);
        EXPECT_LE(shown.height(), 180);
        // QRect::bottom is top + height - 1, so the picture begins on the tool bar's last row of
        // pixels: a bar at 20 with a height of 30 gives 49.
        EXPECT_EQ(overlay->y(), mWindow->GetMainToolBar()->geometry().bottom());
        if (direction == Qt::RightToLeft)
            EXPECT_GE(overlay->x(), 0);
        else
            EXPECT_LE(overlay->x() + overlay->width(), mWindow->GetMenuBar()->width());
        // Brackets the time the picture stays: still there after 1499 ms and gone after 1501 ms in
        // all.
        ASSERT_TRUE(mClock->AdvanceMs(1499));
        EXPECT_FALSE(overlay->isHidden());
        ASSERT_TRUE(mClock->AdvanceMs(2));
        EXPECT_TRUE(overlay->isHidden());
    }
    // The layout direction belongs to the whole application and would otherwise carry over into
    // later tests.
    QApplication::setLayoutDirection(Qt::LeftToRight);

    // With the tool bar hidden the picture starts under the menu bar.
    mWindow->GetMainToolBar()->hide();
    mWindow->GetTakeSnapshotAction()->trigger();
    EXPECT_EQ(overlay->y(), mWindow->GetMenuBar()->geometry().bottom());
    mWindow->GetMainToolBar()->show();
    // Lets this picture run out first, so that the hidden overlay at the end is due to the journal
    // being shown and not to an older picture.
    ASSERT_TRUE(mClock->AdvanceMs(1501));

    Action("mActionJournal")->trigger();
    ASSERT_FALSE(mWindow->GetJournalDock()->isHidden());
    EXPECT_TRUE(Action("mActionJournal")->isChecked());
    const int before = mJournal->GetSnapshotCount();
    mWindow->GetTakeSnapshotAction()->trigger();
    // The snapshot is still taken; it is just the picture under the tool bar that is left out.
    EXPECT_EQ(mJournal->GetSnapshotCount(), before + 1);
    EXPECT_TRUE(overlay->isHidden());
}

TEST_F(MainWindowSnapshotsTest, PrintingWritesTheChosenPagesAndClampsARangeToThePagesThereAre)
{
    struct Case
    {
        const char* mName;
        QPrinter::PrintRange mRange;
        int mFrom;
        int mTo;
        int mPages;
    };
    // The last case asks for pages 3 to 9 of 3, which is cut to 3 to 3 and prints one page. The
    // range 2 to 3 lies within the workbook and prints two.
    const Case cases[] = {
        { "all pages", QPrinter::AllPages, 0, 0, 3 },
        { "range 2 to 3", QPrinter::PageRange, 2, 3, 2 },
        { "current page", QPrinter::CurrentPage, 0, 0, 1 },
        { "range past the end", QPrinter::PageRange, 3, 9, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const QString path = mBase.filePath(QString::fromLatin1(c.mName) + QStringLiteral(".pdf"));
        PrintToPdf(path, c.mRange, c.mFrom, c.mTo);
        EXPECT_EQ(PdfPageCount(path), c.mPages);
        // The requests pile up over the cases, so the last one belongs to the case at hand.
        const QList<ScriptedAsker::Request> told = mAsker->RequestsOf(QStringLiteral("PrintWritten"));
        ASSERT_FALSE(told.isEmpty());
        // One page has a text of its own that takes the path alone; for several pages the text
        // takes the path and the count.
        EXPECT_EQ(told.last().mText,
            c.mPages == 1 ? ZResourceManager::GetString(61952).arg(path)
                          : ZResourceManager::GetString(61274).arg(path).arg(c.mPages));
        // Checked after each case, because the next print must start without the flag or a
        // progress dialog left from this one.
        EXPECT_FALSE(mWindow->IsPrinting());
        EXPECT_EQ(mWindow->GetProgressDialog(), nullptr);
    }
    const ScriptedAsker::Request request = mAsker->RequestsOf(QStringLiteral("PrintDialog")).last();
    EXPECT_EQ(request.mTitle, ZResourceManager::GetString(10408));

    // The selected display alone.
    mItem->setSelected(true);
    QApplication::processEvents();
    const QString selection = mBase.filePath(QStringLiteral("selection.pdf"));
    PrintToPdf(selection, QPrinter::Selection);
    EXPECT_EQ(PdfPageCount(selection), 1);
}

TEST_F(MainWindowSnapshotsTest, ARangeThatNamesNoPagePrintsNothingAndSaysSo)
{
    struct Case
    {
        const char* mName;
        QPrinter::PrintRange mRange;
        int mFrom;
        int mTo;
        QString mText;
    };
    // Nothing is selected on the page.
    const Case cases[] = {
        { "pages 5 to 9 of 3", QPrinter::PageRange, 5, 9, ZResourceManager::GetString(61271).arg(5).arg(9) },
        { "selection without a display", QPrinter::Selection, 0, 0, ZResourceManager::GetString(61272) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // An empty text would make the comparison with the shown message worthless.
        ASSERT_FALSE(c.mText.isEmpty());
        const QString path = mBase.filePath(QString::fromLatin1(c.mName) + QStringLiteral(".pdf"));
        // Counted beforehand, so each case can demand exactly one new message.
        const int told = mAsker->RequestsOf(QStringLiteral("NothingToPrint")).size();
        mAsker->Answer(QStringLiteral("NothingToPrint"), ZAskButton::Ok);
        // The false says that no file is expected, so no answer for a written file is prepared.
        PrintToPdf(path, c.mRange, c.mFrom, c.mTo, false);
        EXPECT_FALSE(QFileInfo::exists(path)) << "a page was printed";
        const QList<ScriptedAsker::Request> requests = mAsker->RequestsOf(QStringLiteral("NothingToPrint"));
        ASSERT_EQ(requests.size(), told + 1);
        EXPECT_EQ(requests.last().mText, c.mText);
        EXPECT_EQ(requests.last().mTitle, ZResourceManager::GetString(10408));
        EXPECT_FALSE(mWindow->IsPrinting());
        EXPECT_EQ(mWindow->GetProgressDialog(), nullptr);
    }
}

TEST_F(MainWindowSnapshotsTest, AFileThatCannotBeWrittenPrintsNothingAndSaysSo)
{
    // The folder in this path is never created, so the printer cannot open its file.
    const QString path = mBase.filePath(QStringLiteral("no such folder/page.pdf"));
    mAsker->Answer(QStringLiteral("PrintFailed"), ZAskButton::Ok);
    PrintToPdf(path, QPrinter::AllPages, 0, 0, false);
    const QList<ScriptedAsker::Request> told = mAsker->RequestsOf(QStringLiteral("PrintFailed"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().mText, ZResourceManager::GetString(61275).arg(path));
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("PrintWritten")).isEmpty());
    EXPECT_FALSE(mWindow->IsPrinting());
    EXPECT_EQ(mWindow->GetProgressDialog(), nullptr);
}

TEST_F(MainWindowSnapshotsTest, APreviewAfterItsRangeOrSelectionIsGoneShowsAllPages)
{
    // The window keeps this printer from one job to the next, so a range set by an earlier print
    // is still there when the preview opens.
    QPrinter* printer = mWindow->GetPrinter();
    struct Case
    {
        const char* mName;
        std::function<void()> mLeave;
    };
    // Each case leaves the printer with a range that no longer names a page: the first prints a
    // selection and then drops it, the second sets pages beyond the end.
    const Case cases[] = {
        { "selection gone",
            [this] {
                mItem->setSelected(true);
                QApplication::processEvents();
                const QString path = mBase.filePath(QStringLiteral("selection.pdf"));
                PrintToPdf(path, QPrinter::Selection);
                EXPECT_EQ(PdfPageCount(path), 1);
                mItem->setSelected(false);
                QApplication::processEvents();
            } },
        { "pages 5 to 9 of 3",
            [printer] {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(5, 9);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        c.mLeave();
        // Both start values would fail the checks below, so a preview that never opened is
        // noticed.
        QPrinter::PrintRange seen = QPrinter::Selection;
        int previewed = -1;
        mAsker->AnswerDialog(QStringLiteral("PrintPreview"), [&seen, &previewed](QDialog& dialog) {
            seen = static_cast<QPrintPreviewDialog&>(dialog).printer()->printRange();
            auto* pages = dialog.findChild<QPrintPreviewWidget*>();
            if (pages) {
                // Has the preview draw its pages now, so that the count read next is that of this
                // run.
                pages->updatePreview();
                previewed = pages->pageCount();
            }
            return int(QDialog::Rejected);
        });
        Action("mActionPrintPreview")->trigger();
        EXPECT_EQ(seen, QPrinter::AllPages);
        // All three pages are shown, rather than a message that there is nothing to print.
        EXPECT_EQ(previewed, mWorkbook->count());
    }
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("NothingToPrint")).isEmpty());
}

TEST_F(MainWindowSnapshotsTest, ACancelledProgressAbortsThePrintJobAndClearsThePrintingFlag)
{
    // The progress dialog is opened and cancelled before the job starts, so the job meets the
    // cancellation from its beginning and the result does not depend on timing.
    auto* progress = qobject_cast<QProgressDialog*>(mWindow->ShowProgress(true, QString(), QString()));
    ASSERT_NE(progress, nullptr);
    progress->cancel();
    QPrinter* printer = mWindow->GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(mBase.filePath(QStringLiteral("cancelled.pdf")));
    printer->setPrintRange(QPrinter::AllPages);
    // Called directly with a prepared printer, so this test has no print dialog to answer.
    mWindow->PrintRequested(printer);
    // Printing stopped at the first step: the later pages never reached the job.
    EXPECT_LT(PdfPageCount(printer->outputFileName()), mWorkbook->count());
    EXPECT_FALSE(mWindow->IsPrinting());
    EXPECT_EQ(mWindow->GetProgressDialog(), nullptr);
}

TEST_F(MainWindowSnapshotsTest, APrintedPageSetsThePrintingFlagOnlyWhileItPrints)
{
    // Put on the first page's scene, so it is painted as part of the page printed below.
    auto* watcher = new PrintingWatcher;
    mScene->addItem(watcher);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(mBase.filePath(QStringLiteral("one.pdf")));
    QPainter painter(&printer);
    mWindow->PrintPage(&printer, &painter, mWorkbook->GetPage(0));
    // The PDF is complete only once the painter has ended, so this comes before its pages are
    // counted.
    painter.end();
    EXPECT_TRUE(watcher->mSawPrinting);
    EXPECT_FALSE(mWindow->IsPrinting());
    EXPECT_EQ(PdfPageCount(printer.outputFileName()), 1);
    // Taking an item out of a scene hands its ownership back to the caller, which is why it is
    // deleted here.
    mScene->removeItem(watcher);
    delete watcher;
}

} // namespace

namespace {

TEST_F(MainWindowSnapshotsTest, TheJournalDocksOnTheRightWithItsOwnTitleBarAndShowsThroughTheJournalAction)
{
    QDockWidget* dock = mWindow->GetJournalDock();
    EXPECT_EQ(mWindow->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    // The dock has no closable feature, so hiding it is left to the title bar's own button and the
    // journal action.
    EXPECT_EQ(dock->features(), QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    EXPECT_EQ(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    EXPECT_EQ(mJournal->minimumSize(), QSize(145, 100));
    ASSERT_NE(mJournal->GetTitleBar(), nullptr);
    // The journal's title bar takes the place of the dock's standard one and leads back to the
    // same journal.
    EXPECT_EQ(mJournal->GetTitleBar(), dock->titleBarWidget());
    EXPECT_EQ(mJournal->GetTitleBar()->GetJournal(), mJournal);

    QAction* journalAction = Action("mActionJournal");
    journalAction->trigger();
    EXPECT_TRUE(mJournal->isVisible());
    EXPECT_TRUE(journalAction->isChecked());
    // The title bar's close button hides the dock, and the window's action follows.
    mJournal->GetTitleBar()->GetCloseButton()->click();
    EXPECT_TRUE(dock->isHidden());
    // The dock was hidden without the action, so the action's check mark has to follow the dock's
    // state.
    EXPECT_FALSE(journalAction->isChecked());
}

TEST_F(MainWindowSnapshotsTest, AThumbnailDroppedOnAPageBecomesAPictureDisplayOfTheSnapshot)
{
    Action("mActionJournal")->trigger();
    mWindow->GetTakeSnapshotAction()->trigger();
    ASSERT_EQ(mJournal->GetSnapshotCount(), 1);
    const VNJournalSnapshot* snapshot = mJournal->GetSnapshot(0);
    // The caller owns the drag data, and it has to outlive the three events, which carry just a
    // bare pointer to it.
    std::unique_ptr<QMimeData> data(mJournal->CreateDragData(mJournal->GetThumbnailFrame()->GetThumbnail(0)));
    ASSERT_TRUE(data);
    WorkbookPageContentView* view = mWorkbook->GetPage(0)->GetPageContent();
    QWidget* viewport = view->viewport();
    const int before = mScene->GetItemCount();
    // Drops the snapshot's own step, so the count at the end is that of the drop, and undoing it
    // leaves the snapshot in the journal.
    Stack()->clear();
    // A quarter across and three quarters down: a viewport of 800 by 600 gives (200, 450).
    const QPoint at(viewport->width() / 4, viewport->height() * 3 / 4);
    // Enter, move and drop are sent by hand in the order of a real drag, and to the viewport,
    // since that is the widget in a scroll area that receives them.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);

    ASSERT_EQ(mScene->GetItemCount(), before + 1);
    VNImageElement* picture = nullptr;
    // The page also holds the line graph, so the new item is picked out by its content class.
    for (WorkbookItem* item : mScene->GetItems())
        if (item->GetContentClassName() == DisplayClassNames::ImageElementClass)
            picture = dynamic_cast<VNImageElement*>(item->GetContent());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPicture().size(), snapshot->mPicture.size());
    // Compared without an alpha channel, so the two may differ in their format but not in their
    // colours.
    EXPECT_EQ(picture->GetPicture().toImage().convertToFormat(QImage::Format_RGB32),
        snapshot->mPicture.toImage().convertToFormat(QImage::Format_RGB32));
    // The picture lies in the experiment's staging folder, and the drop is one undo step.
    EXPECT_TRUE(QFileInfo(AbsoluteFilePath(picture->GetFileName())).isFile());
    EXPECT_EQ(Stack()->count(), 1);
    // Undo takes the picture off the page; the snapshot it was made from stays in the journal.
    Stack()->undo();
    EXPECT_EQ(mScene->GetItemCount(), before);
    EXPECT_EQ(mJournal->GetSnapshotCount(), 1);
}

} // namespace
