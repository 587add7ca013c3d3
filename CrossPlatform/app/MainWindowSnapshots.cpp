/*
 * Takes pictures of the workbook for the journal and prints its pages. A snapshot slot renders the
 * page, its content or the selected display and adds the image to mJournal; SlotTakeSnapshot picks
 * the slot by the checked mode and may show a thumbnail for a moment. Page setup, preview and
 * print share mPrinter, so range, file and orientation carry over from one to the next, and
 * mOrientationChosen stops the automatic turning of sheets. Preview and print both end in
 * PrintRequested, which draws the pages and handles progress, cancelling and messages.
 */
#include "CrossPlatform/app/MainWindow.h"

#include "CrossPlatform/app/SnapshotOverlay.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QAction>
#include <QActionGroup>
#include <QDebug>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int PrintDialogTitleTextId = 10408;
constexpr int PrintProgressTextId = 10142;
constexpr int NoPageInRangeTextId = 61271; // %1 and %2 the range's first and last page
constexpr int NoSelectedDisplayTextId = 61272;
constexpr int PrintWrittenTextId = 61274; // %1 the file, %2 its number of pages
constexpr int PrintWrittenOnePageTextId = 61952; // %1 the file
constexpr int PrintFileNotWrittenTextId = 61275; // %1 the file
constexpr int PrinterNotBegunTextId = 61276;
const QString NothingToPrintQuestionId = QStringLiteral("NothingToPrint");
const QString PrintWrittenQuestionId = QStringLiteral("PrintWritten");
const QString PrintFailedQuestionId = QStringLiteral("PrintFailed");
// One and a half seconds.
constexpr int SnapshotPictureMs = 1500;
const QSize SnapshotPictureSize(220, 180);
const QString PrintPageKey = QStringLiteral("PrintPageKey");
const QString SnapshotIcon = QStringLiteral("journal_Snapshot.ico");
const QString SnapshotDisabledIcon = QStringLiteral("journal_SnapshotDisabled.ico");

// The printer's page in device pixels, the size a page is drawn into.
QSize PrintedPageSize(const QPrinter& printer)
{
    return printer.pageLayout().paintRectPixels(printer.resolution()).size();
}

// The open experiment's file; empty while it has none.
QString ExperimentPath()
{
    const auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    const VelmarinDocument* document = app ? app->GetDocument() : nullptr;
    return document ? document->GetFilePath() : QString();
}

WorkbookPage* CurrentPageOf(Workbook* workbook)
{
    return workbook ? workbook->GetPage(workbook->currentIndex()) : nullptr;
}

// The sheet that suits the page: landscape for a page wider than it is high.
QPageLayout::Orientation OrientationOf(WorkbookPage* page)
{
    // A missing page or scene has an area of 0 by 0 and so gives portrait, as does a square page.
    const WorkbookPageContentScene* scene = page ? page->GetContentScene() : nullptr;
    const QRectF area = scene ? scene->sceneRect() : QRectF();
    return area.width() > area.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

bool HasSelectedDisplay(WorkbookPage* page)
{
    WorkbookPageContentScene* scene = page ? page->GetContentScene() : nullptr;
    return scene && !scene->GetSelectedItems().isEmpty();
}

// The indices of the pages the printer's range names that exist; for a selection the current page's
// when a display is selected on it. A range past the pages there are keeps only the pages that exist.
QList<int> PagesToPrint(const QPrinter& printer, Workbook& workbook)
{
    // Page numbers of the printer start at 1, the indices returned at 0. With 4 pages, the range 2
    // to 9 gives 1, 2, 3; the range 6 to 9 runs from 6 to 4 and gives nothing, which callers must
    // expect.
    const int pageCount = workbook.count();
    const QPrinter::PrintRange range = printer.printRange();
    QList<int> indices;
    if (range == QPrinter::Selection) {
        if (HasSelectedDisplay(CurrentPageOf(&workbook)))
            indices.append(workbook.currentIndex());
        return indices;
    }
    if (range == QPrinter::CurrentPage || (range == QPrinter::AllPages && pageCount == 1)) {
        indices.append(workbook.currentIndex());
        return indices;
    }
    int from = 1;
    int to = pageCount;
    if (range == QPrinter::PageRange) {
        from = std::max(printer.fromPage(), 1);
        to = std::min(printer.toPage(), pageCount);
    }
    for (int number = from; number <= to; ++number)
        indices.append(number - 1);
    return indices;
}

// A range kept from an earlier print that names nothing now (pages since deleted, a selection since
// gone) gives way to all pages.
void ResetStaleRange(QPrinter& printer, Workbook* workbook)
{
    // Only a page range or a selection can come out empty here, as the current page always gives
    // one index.
    if (!workbook || printer.printRange() == QPrinter::AllPages
        || !PagesToPrint(printer, *workbook).isEmpty())
        return;
    qDebug() << "MainWindow : the kept print range" << printer.printRange() << printer.fromPage()
             << printer.toPage() << "names no page of" << workbook->count() << "; all pages are printed";
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
}

} // namespace

// Triggering one of the three mode actions takes its snapshot at once; the group's signal sets the
// icon of the take-snapshot action besides. Only SlotTakeSnapshot goes on to show a thumbnail.
void MainWindow::ConnectSnapshotAndPrintCommands()
{
    connect(
        mActionSnapshotEntirePage, &QAction::triggered, this, &MainWindow::SlotSnapshotEntireWorkbookPage);
    connect(
        mActionSnapshotPageContent, &QAction::triggered, this, &MainWindow::SlotSnapshotWorkbookPageContent);
    connect(mActionSnapshotWorkbookDisplay, &QAction::triggered, this,
        &MainWindow::SlotSnapshotWorkbookPageDisplay);
    connect(mSnapshotModeGroup, &QActionGroup::triggered, this, &MainWindow::SlotSnapshotGroupTriggered);
    connect(mActionTakeSnapshot, &QAction::triggered, this, &MainWindow::SlotTakeSnapshot);
    connect(mActionJournal, &QAction::triggered, this, &MainWindow::SlotToggleJournal);
    connect(mActionPageSetup, &QAction::triggered, this, &MainWindow::FilePageSetup);
    connect(mActionPrintPreview, &QAction::triggered, this, &MainWindow::FilePrintPreview);
    connect(mActionPrint, &QAction::triggered, this, &MainWindow::FilePrint);
}

void MainWindow::SlotSnapshotEntireWorkbookPage()
{
    if (!mWorkbook || !mJournal)
        return;
    // The workbook's place in this window: the window is rendered, cut down to this region.
    const QRect area(mWorkbook->mapTo(this, QPoint(0, 0)), mWorkbook->size());
    if (area.isEmpty())
        return;
    QPixmap picture(area.size());
    render(&picture, QPoint(), QRegion(area), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    WorkbookPage* page = CurrentPageOf(mWorkbook);
    mJournal->AddSnapshot(picture.toImage(), page ? page->GetPageName() : QString());
}

void MainWindow::SlotSnapshotWorkbookPageContent()
{
    WorkbookPage* page = CurrentPageOf(mWorkbook);
    // A content view implies a page, so the check below covers the page's later use as well.
    WorkbookPageContentView* content = page ? page->GetPageContent() : nullptr;
    if (!content || !mJournal)
        return;
    QImage picture = content->RenderPage(QSize());
    if (picture.isNull())
        return;
    mJournal->AddSnapshot(std::move(picture), page->GetPageName());
}

void MainWindow::SlotSnapshotWorkbookPageDisplay()
{
    WorkbookPage* page = CurrentPageOf(mWorkbook);
    WorkbookPageContentView* content = page ? page->GetPageContent() : nullptr;
    if (!content || !mJournal)
        return;
    // Nothing selected renders nothing, and nothing goes into the journal.
    QImage picture = content->RenderSelectedDisplay(QSize());
    if (picture.isNull())
        return;
    mJournal->AddSnapshot(std::move(picture), page->GetPageName());
}

void MainWindow::SlotTakeSnapshot()
{
    // The snapshot slots report nothing back, so a grown count is the sign that one was added:
    // from 3 to 4 a picture is shown, at 3 again nothing happens.
    const int before = mJournal ? mJournal->GetSnapshotCount() : 0;
    // The picture of the last snapshot goes first, so that it is not on show while the window is
    // rendered.
    if (mSnapshotOverlay)
        mSnapshotOverlay->hide();
    if (mActionSnapshotPageContent->isChecked())
        SlotSnapshotWorkbookPageContent();
    else if (mActionSnapshotEntirePage->isChecked())
        SlotSnapshotEntireWorkbookPage();
    else if (mActionSnapshotWorkbookDisplay->isChecked())
        SlotSnapshotWorkbookPageDisplay();
    if (!mJournal || mJournal->GetSnapshotCount() <= before || !mSnapshotOverlay || mJournalDock->isVisible())
        return;
    QPixmap thumbnail;
    if (!mJournal->GetSnapshotPixmap(-1, SnapshotPictureSize, thumbnail))
        return;
    // Shown first and placed second: the placing reads the overlay's width, which is known only
    // once the picture is set and the size adjusted.
    ShowSnapshotPicture(thumbnail, SnapshotPictureMs);
    PlaceSnapshotOverlay();
}

void MainWindow::ShowSnapshotPicture(const QPixmap& picture, int milliseconds)
{
    if (!mSnapshotOverlay)
        return;
    mSnapshotOverlay->raise();
    mSnapshotOverlay->GetLabel()->setPixmap(picture);
    mSnapshotOverlay->adjustSize();
    mSnapshotOverlay->ShowFor(milliseconds);
}

// Centres the overlay under the take-snapshot button, or under the menu bar when the button is not
// found or not shown. Needs an overlay; the caller has checked for one.
void MainWindow::PlaceSnapshotOverlay()
{
    const bool toolBarShown = mMainToolBar && mMainToolBar->isVisible();
    QRect anchor = mMenuBar->geometry();
    if (toolBarShown && mActionTakeSnapshot->isVisible()) {
        auto* frame = mMainToolBar->findChild<QFrame*>(QStringLiteral("JournalButtonsFrame"));
        auto* button = frame ? frame->findChild<QToolButton*>(QStringLiteral("TakeSnapShot")) : nullptr;
        if (button)
            anchor = QRect(button->mapTo(mMainToolBar, QPoint(0, 0)), button->size());
    }
    const int top = toolBarShown ? mMainToolBar->geometry().bottom() : mMenuBar->geometry().bottom();
    const int width = mSnapshotOverlay->width();
    // With the centre at 950, an overlay 220 wide starts at 840 and would end at 1060; in a menu
    // bar 1000 wide it is moved back to 780. From right to left only the left edge is kept: a
    // start of -50 becomes 0.
    int left = anchor.center().x() - width / 2;
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
        left = std::max(left, 0);
    } else {
        const int rightEdge = mMenuBar->geometry().width();
        if (left + width > rightEdge)
            left = rightEdge - width;
    }
    mSnapshotOverlay->move(left, top);
}

// Only the display mode depends on a selection; the other two modes can do without one and get the
// normal icon.
void MainWindow::SlotSnapshotGroupTriggered(QAction* action)
{
    if (action == mActionSnapshotWorkbookDisplay)
        UpdateTakeSnapshotIcon();
    else if (action == mActionSnapshotEntirePage || action == mActionSnapshotPageContent)
        mActionTakeSnapshot->setIcon(ZImageIcon::Load(SnapshotIcon));
}

// Sets the icon alone; the action stays as enabled as it was.
void MainWindow::UpdateTakeSnapshotIcon()
{
    mActionTakeSnapshot->setIcon(ZImageIcon::Load(mDisplaySelected ? SnapshotIcon : SnapshotDisabledIcon));
}

void MainWindow::SlotToggleJournal()
{
    if (mJournal)
        mJournal->ToggleJournalVisibility();
}

// Returns the orientation a dialog starts with. Callers keep it and pass it to
// KeepSheetOrientationIfChanged afterwards, which can see a change only against this value. Once
// an orientation has been chosen, the printer's own is left alone.
QPageLayout::Orientation MainWindow::OfferSheetOrientation()
{
    if (!mOrientationChosen)
        mPrinter->setPageOrientation(OrientationOf(CurrentPageOf(mWorkbook)));
    return mPrinter->pageLayout().orientation();
}

void MainWindow::KeepSheetOrientationIfChanged(QPageLayout::Orientation offered)
{
    // A sheet turned in a dialog stays as the person turned it, for every later print-out.
    if (mPrinter->pageLayout().orientation() != offered)
        mOrientationChosen = true;
}

void MainWindow::FilePageSetup()
{
    const QPageLayout::Orientation offered = OfferSheetOrientation();
    QPageSetupDialog dialog(mPrinter.get(), this);
    dialog.setObjectName(QStringLiteral("PageSetup"));
    // Its lengths written as the language writes numbers.
    dialog.setLocale(QLocale(ZLocaleSettings::GetQtLocaleName()));
    // A dismissed dialog does not count as a choice of orientation.
    if (IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted)
        KeepSheetOrientationIfChanged(offered);
}

void MainWindow::FilePrintPreview()
{
    // The range may be left from an earlier print, since the preview has no step of its own that
    // sets it.
    ResetStaleRange(*mPrinter, mWorkbook);
    const QPageLayout::Orientation offered = OfferSheetOrientation();
    QPrintPreviewDialog preview(mPrinter.get(), this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    if (mWorkbook)
        preview.resize(mWorkbook->size());
    // The preview asks for its pages through this signal, possibly several times, and
    // PrintRequested knows it by being the sender.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &MainWindow::PrintRequested);
    IUserAsker::Instance().RunDialog(&preview);
    // Without regard to how the preview was closed: its buttons turn the sheet of the shared
    // printer while it is open.
    KeepSheetOrientationIfChanged(offered);
}

void MainWindow::OfferPrintFile()
{
    const QString suggested = SuggestedPrintFile();
    // "Run.2.pdf" gives the name "Run.2", as only the last suffix is dropped.
    mPrinter->setDocName(QFileInfo(suggested).completeBaseName());
    // Naming a file turns a printer's output into a PDF: a printer printed on directly keeps it.
    if (mPrinter->outputFormat() != QPrinter::PdfFormat)
        return;
    // A file name already set is kept while the same experiment is open, so a second print offers
    // the name used before; another experiment gets a new suggestion.
    if (mPrinter->outputFileName().isEmpty() || mPrintFileExperiment != ExperimentPath())
        mPrinter->setOutputFileName(suggested);
}

void MainWindow::FilePrint()
{
    WorkbookPage* page = CurrentPageOf(mWorkbook);
    OfferPrintFile();
    // The dialog starts on the page in view; all pages or a range are one choice away.
    mPrinter->setPrintRange(QPrinter::CurrentPage);
    mPrinter->setFromTo(0, 0);
    QPrintDialog dialog(mPrinter.get(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintCurrentPage;
    if (HasSelectedDisplay(page))
        options |= QAbstractPrintDialog::PrintSelection;
    // Added to the dialog's own options, which stay in force. A selection can be chosen only while
    // a display is selected.
    dialog.setOptions(dialog.options() | options);
    dialog.setWindowTitle(ZResourceManager::GetString(PrintDialogTitleTextId));
    const int pages = mWorkbook ? mWorkbook->count() : 0;
    // With no page or just one there is no range to choose.
    if (pages < 2) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    } else {
        // The range offered, should the person choose it, is every page.
        dialog.setMinMax(1, pages);
        mPrinter->setFromTo(1, pages);
    }
    const QPageLayout::Orientation offered = OfferSheetOrientation();
    if (IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted) {
        KeepSheetOrientationIfChanged(offered);
        // Noted only after the person accepted, so that OfferPrintFile can tell whether the file
        // name belongs to the open experiment.
        mPrintFileExperiment = ExperimentPath();
        PrintRequested(mPrinter.get());
    }
}

// Draws the pages of the printer's range, for the preview's signal as well as for FilePrint.
// Everything that can stop the job early is checked before painting begins, and each way out after
// the repaints were held back lets them go again.
void MainWindow::PrintRequested(QPrinter* printer)
{
    WorkbookPage* current = CurrentPageOf(mWorkbook);
    if (!printer || !current)
        return;
    qDebug() << "Printing requested";
    // The printer opens only for pages there are: opened, it gives out a page even when none is drawn.
    const QList<int> indices = PagesToPrint(*printer, *mWorkbook);
    const QPrinter::PrintRange range = printer->printRange();
    if (indices.isEmpty()) {
        qWarning() << "MainWindow::PrintRequested : the range" << range << printer->fromPage()
                   << printer->toPage() << "holds no page of" << mWorkbook->count() << "; nothing is printed";
        ZAskRequest request;
        request.mId = NothingToPrintQuestionId;
        request.mKind = ZAskKind::Information;
        request.mTitle = ZResourceManager::GetString(PrintDialogTitleTextId);
        request.mText = range == QPrinter::Selection ? ZResourceManager::GetString(NoSelectedDisplayTextId)
                                                     : ZResourceManager::GetString(NoPageInRangeTextId)
                                                           .arg(printer->fromPage())
                                                           .arg(printer->toPage());
        request.mParent = this;
        IUserAsker::Instance().Ask(request);
        return;
    }
    // The preview asks for its pages while it shows them; its repaints wait until all are drawn.
    QWidget* caller = qobject_cast<QWidget*>(sender());
    if (caller)
        caller->setUpdatesEnabled(false);
    // Each sheet turned to its page, unless the person chose how sheets lie; in the preview its own
    // buttons turn the sheets.
    const auto turnSheetTo = [this, printer, caller](int index) {
        if (!mOrientationChosen && !caller && printer->printRange() != QPrinter::Selection)
            printer->setPageOrientation(OrientationOf(mWorkbook->GetPage(index)));
    };
    // The first sheet must be turned before painting begins, since a new orientation applies to
    // sheets not yet started.
    turnSheetTo(indices.first());
    QPainter painter;
    // Fails, for one, when the output file cannot be opened for writing. The message names the
    // file if there is one, otherwise the printer.
    if (!painter.begin(printer)) {
        const QString file = printer->outputFileName();
        qWarning() << "MainWindow::PrintRequested : the printer cannot be painted on" << file
                   << "; nothing is printed";
        if (caller)
            caller->setUpdatesEnabled(true);
        ZAskRequest request;
        request.mId = PrintFailedQuestionId;
        request.mKind = ZAskKind::Warning;
        request.mTitle = ZResourceManager::GetString(PrintDialogTitleTextId);
        request.mText = file.isEmpty()
            ? ZResourceManager::GetString(PrinterNotBegunTextId)
            : ZResourceManager::GetString(PrintFileNotWrittenTextId).arg(QDir::toNativeSeparators(file));
        request.mParent = this;
        IUserAsker::Instance().Ask(request);
        return;
    }
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    ShowProgress(false, ZResourceManager::GetString(PrintProgressTextId), QString());

    ProgressSteps steps(std::max(1, int(indices.size())));
    BeginProgressSteps(steps);
    bool cancelled = false;
    try {
        if (range == QPrinter::Selection) {
            mPrinting = true;
            if (WorkbookPageContentView* content = current->GetPageContent())
                content->PrintSelectedDisplay(&painter, printer, PrintedPageSize(*printer));
            mPrinting = false;
            StepProgress(steps);
        } else {
            for (int at = 0; at < indices.size(); ++at) {
                if (WorkbookPage* page = mWorkbook->GetPage(indices.at(at))) {
                    PrintPage(printer, &painter, page);
                    // The next sheet is turned before newPage starts it. After the last page no
                    // new one is started, or the print-out would end with an empty sheet: three
                    // pages make two calls.
                    if (at + 1 < indices.size()) {
                        turnSheetTo(indices.at(at + 1));
                        printer->newPage();
                    }
                }
                // A page that is not found still counts as a step, so the progress reaches its
                // end.
                StepProgress(steps);
            }
        }
    } catch (const ProgressCancelException&) {
        qDebug() << "MainWindow::PrintRequested : cancelled; the print job is aborted";
        HideProgress();
        printer->abort();
        cancelled = true;
    }
    // The painter is ended first in the condition, so it is ended after a cancel as well; a
    // cancelled job never counts as written.
    const bool written = painter.end() && !cancelled;
    // Set again here because an exception skips the lines that clear it after drawing.
    mPrinting = false;
    if (caller)
        caller->setUpdatesEnabled(true);
    EndProgressSteps(steps);
    // A print-out to a file is told where it went; a preview draws into no file.
    if (!caller && written && !printer->outputFileName().isEmpty())
        TellPrintWritten(printer->outputFileName(), int(indices.size()));
}

// One page has a text of its own, which names the file but no number.
void MainWindow::TellPrintWritten(const QString& file, int pages)
{
    qDebug() << "MainWindow : the print-out of" << pages << "pages was written to" << file;
    ZAskRequest request;
    request.mId = PrintWrittenQuestionId;
    request.mKind = ZAskKind::Information;
    request.mTitle = ZResourceManager::GetString(PrintDialogTitleTextId);
    const QString where = QDir::toNativeSeparators(file);
    request.mText = pages == 1 ? ZResourceManager::GetString(PrintWrittenOnePageTextId).arg(where)
                               : ZResourceManager::GetString(PrintWrittenTextId).arg(where).arg(pages);
    request.mParent = this;
    IUserAsker::Instance().Ask(request);
}

// Draws onto the current sheet and starts no new one; that is left to PrintRequested. Without a
// content view the sheet stays empty.
void MainWindow::PrintPage(QPrinter* printer, QPainter* painter, WorkbookPage* page)
{
    WorkbookPageContentView* content = page ? page->GetPageContent() : nullptr;
    if (!printer || !painter || !content)
        return;
    mPrinting = true;
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    // With the legacy fonts the page is rendered into an image of the sheet's size and drawn from
    // its corner; otherwise the content view paints straight onto the printer.
    if (appearance && appearance->IsUsingLegacyFonts()) {
        QImage image = content->RenderPage(PrintedPageSize(*printer), true);
        image.setText(PrintPageKey, PrintPageKey);
        painter->drawImage(QPoint(0, 0), image);
        // The cache entry under this key is dropped after each page, so that the next page does
        // not find it.
        QPixmapCache::remove(PrintPageKey);
    } else {
        content->PrintPage(printer, painter);
    }
    mPrinting = false;
}
