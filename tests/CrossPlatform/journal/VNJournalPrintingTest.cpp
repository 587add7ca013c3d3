/*
 * Prints journal snapshots to PDF files and checks how many pages come out, which snapshots reach
 * the printer and what is left on screen when printing fails. RecordingJournal overrides the two
 * virtual printing operations, logs each call as text and passes it on to the real printing only
 * while mRecordOnly is false. A test fills the journal with Take, queues the answer to the print
 * dialog with AnswerPrint, starts printing, then compares mCalls and mOpenedWith with expected
 * strings. Page counts and printed words are read back through the external programs pdfinfo and
 * pdftotext, which therefore have to be installed.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/journal/JournalPrintLayout.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshotDialog.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "framework/core/platform/ProgressSteps.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QToolButton>
#include <QUndoStack>

namespace {

// The page count pdfinfo reads from a file; -1 when it cannot be read.
int JournalPdfPages(const QString& path)
{
    // A program that cannot be started makes waitForFinished return false, so a missing pdfinfo
    // ends in -1 just as a 30 second timeout does.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { path });
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    // The multiline option lets ^ match at the start of any line, since the page count is not
    // expected on the first one. A line "Pages:   3" captures "3".
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
              .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A journal that notes which of its two printing operations ran, and with what.
class RecordingJournal : public VNJournal
{
public:
    RecordingJournal()
        : VNJournal(nullptr, nullptr)
    {
    }

    bool PrintSnapshotRange(QPrinter* printer, int first, int last) override
    {
        // Logged before any printing, so a call that fails is recorded too. Both ends are
        // zero-based and inclusive: four snapshots give "range 0..3".
        mCalls << QStringLiteral("range %1..%2").arg(first).arg(last);
        // While only recording, the caller is told that printing succeeded and no file is written.
        return mRecordOnly || VNJournal::PrintSnapshotRange(printer, first, last);
    }

    bool PrintSnapshotList(QPrinter* printer, const QList<int>& indices) override
    {
        QStringList texts;
        for (int index : indices)
            texts << QString::number(index);
        // The indices keep the order they were passed in, so { 0, 2 } becomes "list 0 2".
        mCalls << QStringLiteral("list ") + texts.join(QLatin1Char(' '));
        return mRecordOnly || VNJournal::PrintSnapshotList(printer, indices);
    }

    // Grows with every call; a test that runs several cases on one journal clears it before each.
    QStringList mCalls;
    // Tests that need a real PDF set this to false before they print.
    bool mRecordOnly = true;
};

class VNJournalPrintingTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so it has to be
        // checked here before anything is built on it.
        if (HasFatalFailure())
            return;
        mWorkspace = std::make_unique<TrackingWorkspace>();
        mJournal = std::make_unique<RecordingJournal>();
        mJournal->SetMainWindow(&mWorkspace->Window());
    }

    void TearDown() override
    {
        // The undo stack hangs on a shared instance that outlives the test, so its commands go
        // while the journal they act on still exists. The journal then goes before the workspace
        // whose window it was given.
        ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"))->clear();
        mJournal.reset();
        mWorkspace.reset();
        JournalFixture::TearDown();
    }

    // The list sets both the number of snapshots and their picture sizes: snapshot i gets the size
    // at position i.
    void Take(const QList<QSize>& sizes)
    {
        for (int i = 0; i < sizes.size(); ++i)
            mJournal->AddSnapshot(TwoColours(sizes.at(i)).toImage(), QString::number(i));
    }

    // Adds to whatever is selected already; a caller that wants exactly these indices deselects
    // everything first.
    void Select(const QList<int>& indices)
    {
        for (int index : indices)
            mJournal->GetThumbnailFrame()->GetThumbnail(index)->SetSelected(true);
        mJournal->GetSelection().Rebuild(mJournal.get());
    }

    // Answers the next print dialog with a PDF file and the range; records the range it opened with.
    void AnswerPrint(const QString& path, QPrinter::PrintRange range, int from = 0, int to = 0)
    {
        // The lambda runs later, when the print dialog is asked for, so path, range, from and to
        // are captured by value. The fixture itself is reached through this and has to be alive by
        // then.
        mAsker->AnswerDialog(QStringLiteral("PrintDialog"), [=](QDialog& dialog) {
            auto& print = static_cast<QPrintDialog&>(dialog);
            QPrinter* printer = print.printer();
            // Noted before the printer is changed below, because setFromTo would overwrite the
            // range the dialog was opened with. The last argument is a bool and prints as 1 or 0.
            mOpenedWith = QStringLiteral("%1..%2 of %3..%4, selection %5")
                              .arg(printer->fromPage())
                              .arg(printer->toPage())
                              .arg(print.minPage())
                              .arg(print.maxPage())
                              .arg(print.testOption(QAbstractPrintDialog::PrintSelection));
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            printer->setPrintRange(range);
            // The two page numbers count only for a page range; the other choices leave the
            // printer's own range as it was.
            if (range == QPrinter::PageRange)
                printer->setFromTo(from, to);
            return int(QDialog::Accepted);
        });
    }

    QString Pdf(const QString& name) const { return mBase.filePath(name + QStringLiteral(".pdf")); }

    std::unique_ptr<TrackingWorkspace> mWorkspace;
    std::unique_ptr<RecordingJournal> mJournal;
    // The state of the most recently answered print dialog, for example "1..4 of 1..4, selection
    // 0".
    QString mOpenedWith;
};

// Works out the expected page count from measured block heights, then prints the same five
// snapshots and compares that count with the one in the PDF. Both passes use screen resolution, as
// the heights depend on the device they are measured for.
TEST_F(VNJournalPrintingTest, AsManyBlocksPerPageAsFitAndATallOneAloneOnItsPage)
{
    const QString threeParagraphs = QStringLiteral("First paragraph of the annotation.\n\nSecond one, "
                                                   "longer, so that it wraps when the page is narrow "
                                                   "enough.\n\nThird.");
    const struct
    {
        const char* mName;
        QList<QSize> mSizes;
        // Index of the snapshot that gets mAnnotation; -1 leaves all of them without one.
        int mAnnotated;
        QString mAnnotation;
        // A record whose picture is empty prints its texts around an empty block.
        int mEmptyPicture = -1;
    } cases[] = {
        { "all small", { { 400, 120 }, { 400, 120 }, { 400, 120 }, { 400, 120 }, { 400, 120 } }, -1, {} },
        { "one taller than the page", { { 400, 40 }, { 40, 400 }, { 400, 40 }, { 400, 40 }, { 400, 40 } }, 1,
            QStringLiteral("below a full-page picture") },
        { "a three-paragraph annotation",
            { { 400, 100 }, { 400, 100 }, { 400, 100 }, { 400, 100 }, { 400, 100 } }, 2, threeParagraphs },
        { "an empty picture", { { 400, 150 }, { 400, 150 }, { 400, 150 }, { 400, 150 }, { 400, 150 } }, 2,
            QStringLiteral("no picture above"), 2 },
    };
    for (const auto& c : cases) {
        // A new journal for each case, so the indices start from 0 again and nothing from the case
        // before is printed.
        mJournal = std::make_unique<RecordingJournal>();
        mJournal->mRecordOnly = false;
        Take(c.mSizes);
        if (c.mAnnotated >= 0)
            mJournal->SetSnapshotAnnotation(c.mAnnotated, c.mAnnotation);
        if (c.mEmptyPicture >= 0)
            mJournal->GetSnapshot(c.mEmptyPicture)->mPicture = QPixmap();

        // The pages the rule gives, from the block heights on a printer like the one printed on.
        QPrinter measured(QPrinter::ScreenResolution);
        measured.setOutputFormat(QPrinter::PdfFormat);
        measured.setOutputFileName(Pdf(QStringLiteral("measured")));
        QPainter painter;
        JournalPrintLayout layout;
        ProgressSteps steps(0);
        ASSERT_TRUE(mJournal->BeginPrinting(&measured, &painter, steps, layout)) << c.mName;
        // Taken while the painter is active, because the metrics belong to the device it paints
        // on.
        const QFontMetrics metrics = painter.fontMetrics();
        QList<int> heights;
        for (int i = 0; i < mJournal->GetSnapshotCount(); ++i)
            heights << mJournal->GetPrintBlockHeight(mJournal->GetSnapshot(i), metrics, layout);
        painter.end();
        EndProgressSteps(steps);
        // Space left below each block before the next one starts.
        const int gap = 2 * layout.mLineHeight;
        int pages = 0;
        // The first block of a page is taken without a check, so one taller than the page still
        // gets a page and the loop moves on. With a page of 1000, a gap of 20 and five blocks of
        // 300, bottom goes 320, 640, 960; a fourth would end at 1260, so three blocks fill the
        // first page and two the second, which makes 2 pages. The gap after the last block does
        // not have to fit.
        for (int next = 0; next < heights.size(); ++pages) {
            int bottom = heights.at(next++) + gap;
            while (next < heights.size() && bottom + heights.at(next) <= layout.mPageHeight)
                bottom += heights.at(next++) + gap;
        }

        // The rule holds at any resolution; a coarse one keeps the pictures small.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Pdf(QString::fromLatin1(c.mName)));
        ASSERT_TRUE(mJournal->PrintSnapshotRange(&printer, 0, 4)) << c.mName;
        EXPECT_EQ(JournalPdfPages(Pdf(QString::fromLatin1(c.mName))), pages) << c.mName;
        // These two limits keep each case meaningful: with 1 or 5 pages the count would say
        // nothing about how blocks are grouped.
        EXPECT_GT(pages, 1) << c.mName << ": five blocks do not share one page";
        EXPECT_LT(pages, 5) << c.mName << ": some blocks share a page";
        EXPECT_EQ(mWorkspace->Tracker().Dialog(), nullptr) << c.mName;
    }
}

// Measures the same block first without and then with an annotation, so that the difference in
// height comes from the annotation alone.
TEST_F(VNJournalPrintingTest, AnAnnotationAddsItsBoxAndTwoLinesToTheBlock)
{
    Take({ { 400, 100 } });
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Pdf(QStringLiteral("block")));
    QPainter painter;
    JournalPrintLayout layout;
    ProgressSteps steps(0);
    ASSERT_TRUE(mJournal->BeginPrinting(&printer, &painter, steps, layout));
    const QFontMetrics metrics = painter.fontMetrics();
    VNJournalSnapshot* snapshot = mJournal->GetSnapshot(0);
    // A new snapshot carries the default prompt as its annotation, so the text is emptied to get
    // the bare height.
    snapshot->mAnnotation.clear();
    const int bare = mJournal->GetPrintBlockHeight(snapshot, metrics, layout);
    EXPECT_EQ(bare, layout.mBaseHeight);
    snapshot->mAnnotation = QStringLiteral("one line");
    const int annotated = mJournal->GetPrintBlockHeight(snapshot, metrics, layout);
    EXPECT_GT(layout.mAnnotationHeight, 0);
    // With a bare height of 500, an annotation box of 60 and lines of 40, the block has to be 500
    // + 60 + 80 = 640 high.
    EXPECT_EQ(annotated, bare + layout.mAnnotationHeight + 2 * layout.mLineHeight);
    // One inch of margin on each side of the page.
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    // The resolution is in pixels per inch, so a page 4960 pixels wide at 600 per inch leaves 4960
    // - 1200 = 3760.
    EXPECT_EQ(layout.mPageWidth, int(paper.width()) - 2 * printer.resolution());
    painter.end();
    EndProgressSteps(steps);
}

// Of two snapshots only the first is annotated. The second keeps the default prompt, which must
// take no room in the layout and must not show up in the printed text.
TEST_F(VNJournalPrintingTest, TheAnnotationPromptIsNeverPrinted)
{
    Take({ { 400, 100 }, { 400, 100 } });
    mJournal->SetSnapshotAnnotation(0, QStringLiteral("Measured twice"));
    // Makes sure the prompt really is stored; otherwise its absence from the paper would prove
    // nothing.
    ASSERT_EQ(mJournal->GetSnapshot(1)->mAnnotation, VNJournalSnapshot::DefaultAnnotation());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = Pdf(QStringLiteral("prompt"));
    printer.setOutputFileName(path);
    {
        // The inner scope finishes the measuring before the same printer is used again. The print
        // that follows writes to the same path, and that is the file read back.
        QPainter painter;
        JournalPrintLayout layout;
        ProgressSteps steps(0);
        ASSERT_TRUE(mJournal->BeginPrinting(&printer, &painter, steps, layout));
        // The untouched one's block has no annotation box.
        EXPECT_EQ(mJournal->GetPrintBlockHeight(mJournal->GetSnapshot(1), painter.fontMetrics(), layout),
            layout.mBaseHeight);
        painter.end();
        EndProgressSteps(steps);
    }
    // The qualified name skips the recording override, so this prints for real although
    // mRecordOnly is still true.
    ASSERT_TRUE(mJournal->VNJournal::PrintSnapshotRange(&printer, 0, 1));
    QProcess text;
    // The "-" sends the extracted text to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(30000));
    ASSERT_EQ(text.exitCode(), 0);
    // Runs of white space and line breaks shrink to single spaces, so a phrase is found even where
    // the page wrapped it.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Measured twice"))) << qPrintable(printed);
    // Shows that the second snapshot was printed at all, so the missing prompt is not due to a
    // missing block.
    EXPECT_TRUE(printed.contains(mJournal->GetSnapshot(1)->GetDateTimeText())) << qPrintable(printed);
    EXPECT_FALSE(printed.contains(VNJournalSnapshot::DefaultAnnotation())) << qPrintable(printed);
}

// Checks how the choice in the dialog turns into one printing call. Dialog pages count from 1 and
// snapshots from 0, so pages 2 to 3 become "range 1..2". A selection without gaps is printed as a
// range, one with gaps as a list, and the current page choice prints nothing here.
TEST_F(VNJournalPrintingTest, TheChosenRangeDecidesWhichSnapshotsPrint)
{
    Take({ { 40, 20 }, { 40, 20 }, { 40, 20 }, { 40, 20 } });
    const struct
    {
        const char* mName;
        QList<int> mSelected;
        QPrinter::PrintRange mRange;
        int mFrom;
        int mTo;
        QString mCall;
    } cases[] = {
        { "all", {}, QPrinter::AllPages, 0, 0, QStringLiteral("range 0..3") },
        { "a run", { 1, 2, 3 }, QPrinter::Selection, 0, 0, QStringLiteral("range 1..3") },
        { "apart", { 0, 2 }, QPrinter::Selection, 0, 0, QStringLiteral("list 0 2") },
        { "pages 2 to 3", {}, QPrinter::PageRange, 2, 3, QStringLiteral("range 1..2") },
        { "current page", { 1 }, QPrinter::CurrentPage, 0, 0, QString() },
    };
    for (const auto& c : cases) {
        mJournal->GetSelection().DeselectAll(mJournal.get());
        Select(c.mSelected);
        mJournal->mCalls.clear();
        AnswerPrint(Pdf(QString::fromLatin1(c.mName)), c.mRange, c.mFrom, c.mTo);
        mJournal->PrintJournal(mJournal.get(), true, true, false, 0);
        EXPECT_EQ(mJournal->mCalls.join(QLatin1Char(';')), c.mCall) << c.mName;
        // The dialog opens on all four snapshots whatever is selected, and offers the selection
        // choice only when there is one.
        EXPECT_EQ(mOpenedWith, QStringLiteral("1..4 of 1..4, selection %1").arg(!c.mSelected.isEmpty()))
            << c.mName;
    }
}

// Snapshot index 3 is page 4, so the dialog has to open on 4..4 while still allowing 1..4, and the
// print call has to come back to index 3.
TEST_F(VNJournalPrintingTest, TheViewerPrintsItsSnapshotAloneAndStaysOpen)
{
    Take({ { 40, 20 }, { 40, 20 }, { 40, 20 }, { 40, 20 } });
    mJournal->mRecordOnly = false;
    VNJournalSnapshotDialog dialog(mJournal.get(), 3, mJournal->GetSnapshot(3), mJournal.get());
    dialog.show();
    // Queued before the click, because the click runs the whole print, dialog included, before it
    // returns.
    AnswerPrint(Pdf(QStringLiteral("viewer")), QPrinter::PageRange, 4, 4);
    dialog.findChild<QToolButton*>(QStringLiteral("PrintSnapshotButton"))->click();
    EXPECT_EQ(mOpenedWith, QStringLiteral("4..4 of 1..4, selection 0"));
    EXPECT_EQ(mJournal->mCalls, QStringList { QStringLiteral("range 3..3") });
    EXPECT_EQ(JournalPdfPages(Pdf(QStringLiteral("viewer"))), 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(VNJournalPrintingTest, APrinterThatCannotBeginLeavesNoProgressWindowAndSaysSo)
{
    Take({ { 40, 20 }, { 40, 20 } });
    mJournal->mRecordOnly = false;
    mWorkspace->Window().show();
    mAsker->Answer(QStringLiteral("JournalPrintFailed"), ZAskButton::Ok);
    // The folders in this path are not there, so the PDF cannot be created and printing fails at
    // its start.
    AnswerPrint(mBase.filePath(QStringLiteral("missing/folder/journal.pdf")), QPrinter::AllPages);
    mJournal->PrintJournal(mJournal.get(), true, true, false, 0);
    EXPECT_EQ(mJournal->mCalls, QStringList { QStringLiteral("range 0..1") });
    // The progress window did come up once; the next two checks show that it is gone and that no
    // modal window still blocks the application.
    EXPECT_EQ(mWorkspace->mShownCount, 1);
    EXPECT_EQ(mWorkspace->Tracker().Dialog(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("JournalPrintFailed")).size(), 1);
}

} // namespace
