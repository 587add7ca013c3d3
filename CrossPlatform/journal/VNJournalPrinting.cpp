/*
 * Prints snapshots as blocks of title, picture, date and annotation, stacked down each page.
 * PrintJournal turns the dialog's choice into a range or the selection, and both paths end in
 * PrintSnapshots, which opens the printer through BeginPrinting and fills the pages. The layout is
 * shared state: the page measures are set once, the block measures are overwritten for each
 * snapshot. GetPrintBlockHeight must therefore run for a snapshot right before PrintSnapshot draws
 * it.
 */
#include "CrossPlatform/journal/JournalPrintLayout.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QDebug>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr int PrintingJournalTextId = 19013;
constexpr int JournalPrintFailedTextId = 61273;
constexpr int JournalPrintTitleTextId = 19031;
const QString JournalPrintFailedQuestionId = QStringLiteral("JournalPrintFailed");

} // namespace

void VNJournal::PrintJournal(
    QWidget* parent, bool allowSelection, bool allowPageRange, bool singleSnapshot, int snapshotIndex)
{
    const int count = mSnapshots.size();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    QAbstractPrintDialog::PrintDialogOptions options;
    if (allowSelection && mSelection.SelectedCount() > 0)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setMinMax(1, count);
    if (singleSnapshot) {
        // Pages are 1-based and indices 0-based, so index 4 opens the dialog on page 5.
        printer.setFromTo(snapshotIndex + 1, snapshotIndex + 1);
        printer.setPrintRange(QPrinter::PageRange);
    } else {
        if (allowPageRange) {
            printer.setFromTo(1, count);
            options |= QAbstractPrintDialog::PrintPageRange;
        }
        dialog.setOptions(options);
    }
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return;
    // Whether there was something to print, so that a false result means the printer failed.
    bool wanted = false;
    bool printed = false;
    switch (printer.printRange()) {
    case QPrinter::AllPages:
        wanted = count > 0;
        // An empty journal gives the range 0 to -1, which prints nothing, and wanted stays false,
        // so no warning appears.
        printed = PrintSnapshotRange(&printer, 0, count - 1);
        break;
    case QPrinter::Selection:
        wanted = mSelection.SelectedCount() > 0;
        printed = PrintSelectedSnapshots(&printer);
        break;
    case QPrinter::PageRange:
        // True when the page range overlaps the journal. With 3 snapshots, pages 2 to 9 count as
        // wanted and print indices 1 and 2, because PrintSnapshotRange cuts the range to the list.
        wanted
            = printer.fromPage() <= count && printer.toPage() >= 1 && printer.fromPage() <= printer.toPage();
        printed = PrintSnapshotRange(&printer, printer.fromPage() - 1, printer.toPage() - 1);
        break;
    case QPrinter::CurrentPage:
        break;
    }
    if (wanted && !printed) {
        ZAskRequest request;
        request.mId = JournalPrintFailedQuestionId;
        request.mKind = ZAskKind::Warning;
        request.mTitle = ZResourceManager::GetString(JournalPrintTitleTextId);
        request.mText = ZResourceManager::GetString(JournalPrintFailedTextId);
        request.mParent = parent;
        IUserAsker::Instance().Ask(request);
    }
}

bool VNJournal::PrintSelectedSnapshots(QPrinter* printer)
{
    int first = -1;
    int last = -1;
    bool whole = false;
    // The range is used only when the tracker reports one and also sets whole; any other selection
    // goes through the index list.
    if (mSelection.GetContiguousRange(first, last, whole) && whole)
        return PrintSnapshotRange(printer, first, last);
    QList<int> indices = mSelection.GetSelectedIndices(this);
    if (indices.isEmpty())
        return false;
    // Puts the snapshots on paper in journal order, whatever order the tracker gives.
    std::sort(indices.begin(), indices.end());
    return PrintSnapshotList(printer, indices);
}

// Null arguments are refused before any progress is shown. On success the painter is active and
// the caller must end both the painter and the steps.
bool VNJournal::BeginPrinting(
    QPrinter* printer, QPainter* painter, ProgressSteps& steps, JournalPrintLayout& layout)
{
    if (!printer || !painter)
        return false;
    IWorkspace* workspace = mMainWindow ? GetCurrentWorkspace() : nullptr;
    if (workspace)
        workspace->ShowProgress(false, ZResourceManager::GetString(PrintingJournalTextId), QString());
    BeginProgressSteps(steps);
    printer->setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
    if (!printer->isValid() || !painter->begin(printer)) {
        // The progress window is modal: left open, it would block the main window for good.
        qWarning() << "VNJournal::BeginPrinting : the printer" << printer->printerName()
                   << "cannot begin printing; nothing is printed";
        EndProgressSteps(steps);
        if (workspace)
            workspace->HideProgress();
        return false;
    }
    // Measured after begin, because the font and its metrics then belong to the printer and not to
    // the screen.
    GetPrintPageMetrics(printer, painter->font(), painter->fontMetrics(), layout);
    return true;
}

void VNJournal::GetPrintPageMetrics(
    QPrinter* printer, const QFont& font, const QFontMetrics& metrics, JournalPrintLayout& layout) const
{
    // The area inside the margins, in printer dots, which are also the units of the painter's
    // coordinates.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    layout.mPageWidth = page.width();
    layout.mPageHeight = page.height();
    // A font sized in points has a pixel size of -1, so its height is worked out from the
    // resolution: 10 points at 1200 dpi give 10 * 1200 / 72, cut to 166.
    layout.mLineHeight
        = font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF() * printer->resolution() / 72.0);
    layout.mDescent = metrics.descent();
}

int VNJournal::GetPrintBlockHeight(
    const VNJournalSnapshot* snapshot, const QFontMetrics& metrics, JournalPrintLayout& layout) const
{
    // PrintSnapshot fits the picture into the same box with the same aspect mode, so the height
    // reserved here matches what is drawn. An 800 x 600 picture on a 7800 x 10200 page becomes
    // 7800 x 5850.
    const QSize picture
        = snapshot->mPicture.size().scaled(layout.mPageWidth, layout.mPageHeight, Qt::KeepAspectRatio);
    // One line for the title and one for the date: 5850 + 2 * 166 = 6182.
    layout.mBaseHeight = picture.height() + 2 * layout.mLineHeight;
    layout.mAnnotationHeight = 0;
    const QString annotation = snapshot->GetWrittenAnnotation();
    if (annotation.isEmpty())
        return layout.mBaseHeight;
    layout.mAnnotationHeight = metrics
                                   .boundingRect(QRect(0, 0, layout.mPageWidth, layout.mPageHeight),
                                       Qt::AlignLeft | Qt::TextWordWrap, annotation)
                                   .height();
    // The annotation starts two lines below the date, which makes four lines besides the picture
    // and the text: with an annotation 400 high, 5850 + 400 + 664 = 6914.
    return picture.height() + layout.mAnnotationHeight + 4 * layout.mLineHeight;
}

bool VNJournal::PrintSnapshotRange(QPrinter* printer, int first, int last)
{
    QVector<VNJournalSnapshot*> snapshots;
    // Both ends are cut to the list, so callers may pass a range that reaches beyond it.
    for (int index = std::max(first, 0); index <= last && index < mSnapshots.size(); ++index)
        snapshots << mSnapshots.at(index);
    return PrintSnapshots(printer, snapshots);
}

bool VNJournal::PrintSnapshotList(QPrinter* printer, const QList<int>& indices)
{
    QVector<VNJournalSnapshot*> snapshots;
    // Indices outside the list are skipped.
    for (int index : indices)
        if (VNJournalSnapshot* snapshot = GetSnapshot(index))
            snapshots << snapshot;
    return PrintSnapshots(printer, snapshots);
}

bool VNJournal::PrintSnapshots(QPrinter* printer, const QVector<VNJournalSnapshot*>& snapshots)
{
    // An opened printer gives out a page even when nothing is drawn on it.
    if (snapshots.isEmpty())
        return false;
    ProgressSteps steps(snapshots.size());
    QPainter painter;
    JournalPrintLayout layout;
    if (!BeginPrinting(printer, &painter, steps, layout))
        return false;
    // Needs the active painter, so it has to follow BeginPrinting.
    const QFontMetrics metrics = painter.fontMetrics();
    const int gap = 2 * layout.mLineHeight;
    int next = 0;
    try {
        while (next < snapshots.size()) {
            // The first block of a page is drawn without asking whether it fits. Each page thus
            // takes at least one snapshot, and the loop ends even when a block is taller than the
            // page.
            const VNJournalSnapshot* snapshot = snapshots.at(next++);
            int bottom = GetPrintBlockHeight(snapshot, metrics, layout) + gap;
            PrintSnapshot(printer, &painter, snapshot, layout, 0);
            AdvanceProgressStep(steps);
            while (next < snapshots.size() && bottom < layout.mPageHeight) {
                snapshot = snapshots.at(next);
                const int height = GetPrintBlockHeight(snapshot, metrics, layout);
                // On a page 10200 high, a first block of 4000 and a gap of 332 put the next one at
                // 4332. A block of 5000 ends at 9332 and fits; one of 6000 would end at 10332 and
                // is left for the next page, where it is measured again.
                if (bottom + height > layout.mPageHeight)
                    break;
                PrintSnapshot(printer, &painter, snapshot, layout, bottom);
                AdvanceProgressStep(steps);
                bottom += height + gap;
                ++next;
            }
            // Asked for only while snapshots remain, so no blank page follows the last one.
            if (next < snapshots.size())
                printer->newPage();
        }
    } catch (const ProgressCancelException&) {
        // A cancel leaves the loop as an exception. The function still returns true, so
        // PrintJournal does not report the user's own cancel as a printer failure.
        qDebug() << "VNJournal::PrintSnapshots : cancelled after" << next << "of" << snapshots.size();
        printer->abort();
    }
    painter.end();
    EndProgressSteps(steps);
    return true;
}

// Draws one block with its top at y.
void VNJournal::PrintSnapshot(QPrinter* printer, QPainter* painter, const VNJournalSnapshot* snapshot,
    const JournalPrintLayout& layout, int y) const
{
    Q_UNUSED(printer);
    QPixmap picture;
    snapshot->GetScaledPixmap(
        layout.mPageWidth, layout.mPageHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation, picture);
    // Titles and annotations come from files: drawn as text, never as rich text.
    painter->drawText(QPoint(0, y + layout.mLineHeight - layout.mDescent), snapshot->mTitle);
    // Without a picture its space stays empty, and the date and annotation keep their places.
    if (!picture.isNull())
        painter->drawPixmap(QPoint(0, y + layout.mLineHeight), picture);
    // The point is the text's baseline. The picture ends one line above it, since mBaseHeight is
    // the picture's height plus two lines and the picture starts one line down.
    painter->drawText(QPoint(0, y + layout.mBaseHeight), snapshot->GetDateTimeText());
    const QString annotation = snapshot->GetWrittenAnnotation();
    if (!annotation.isEmpty())
        painter->drawText(QRect(0, y + layout.mBaseHeight + 2 * layout.mLineHeight, layout.mPageWidth,
                              layout.mAnnotationHeight),
            Qt::AlignLeft | Qt::TextWordWrap, annotation);
}
