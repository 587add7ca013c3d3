// A teacher prints the sample's first page to a PDF file from the File menu: the print dialog offers
// the page in view or all pages, the page prints inside the sheet's margins at a size that fills them,
// every text is there to read, and the program says where the file went.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/CrossPlatform/app/road/RoadInput.h"
#include "tests/CrossPlatform/app/road/RoadPrintOut.h"
#include "tests/support/PrintQString.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMultiMap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

constexpr int RenderDpi = 50;

// The heights in points of each word pdftotext finds on the sheet, by the word: the short side of its
// box, so that a word printed upright (a vertical axis title) counts as well.
QMultiMap<QString, double> WordHeights(const QString& pdf)
{
    QMultiMap<QString, double> heights;
    const QString boxes = PrintOutCommandOutput(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    const QRegularExpression word(QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                                                 "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const double width = found.captured(3).toDouble() - found.captured(1).toDouble();
        const double height = found.captured(4).toDouble() - found.captured(2).toDouble();
        heights.insert(found.captured(5), std::min(width, height));
    }
    return heights;
}

class PrintRoad : public RoadFixture
{
protected:
    // File > Print as the dialog comes up: the file its field offers, as the person reads it. With a
    // file of the person's own the dialog is accepted and the page printed there, else it is cancelled.
    QString PrintDialogsFile(const QString& chosen = QString())
    {
        QString offered;
        mAsker->AnswerDialog(QStringLiteral("PrintDialog"), [&](QDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            offered = field ? field->text() : QStringLiteral("(no file field)");
            dialog.hide();
            if (chosen.isEmpty())
                return int(QDialog::Rejected);
            auto& print = static_cast<QPrintDialog&>(dialog);
            print.printer()->setOutputFileName(chosen);
            return int(QDialog::Accepted);
        });
        if (!chosen.isEmpty())
            mAsker->Answer(QStringLiteral("PrintWritten"), ZAskButton::Ok);
        EXPECT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPrint")));
        return offered;
    }
};

// The print dialog offers the experiment's own PDF beside it, named as it is; a new experiment's in the
// folder Save As starts in. A file the person chose stays for that experiment's next print-out, and
// another experiment gets its own again.
TEST_F(PrintRoad, ThePrintDialogOffersAPdfNamedAfterTheExperimentBesideIt)
{
    Window()->resize(1400, 900);
    Window()->show();
    const QString untitled = PrintDialogsFile();
    const QString saved = mFolder.filePath(QStringLiteral("Pendulum.vlm"));
    SaveAsThroughTheFileMenu(saved);
    const QList<ScriptedAsker::Request> saveAs = mAsker->RequestsOf(QStringLiteral("SaveExperimentAs"));
    ASSERT_EQ(saveAs.size(), 1);
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(QDir::cleanPath(untitled),
        QDir::cleanPath(QDir(saveAs.first().mFile.mStart).filePath(QStringLiteral("Untitled.pdf"))));

    EXPECT_EQ(PrintDialogsFile(), mFolder.filePath(QStringLiteral("Pendulum.pdf")));
    const QString handOut = mFolder.filePath(QStringLiteral("Hand-out.pdf"));
    EXPECT_EQ(PrintDialogsFile(handOut), mFolder.filePath(QStringLiteral("Pendulum.pdf")));
    ASSERT_TRUE(QFile::exists(handOut)) << "the page was not printed to the file chosen";
    EXPECT_EQ(PrintDialogsFile(), handOut) << "the file chosen for this experiment was not kept";

    OpenThroughTheFileMenu(mSample);
    ASSERT_GE(Pages().count(), 2) << "the sample experiment did not open";
    EXPECT_EQ(PrintDialogsFile(), mFolder.filePath(QStringLiteral("Sample.pdf")));
}

TEST_F(PrintRoad, TheFirstPagePrintsInsideTheMarginsWithEveryTextReadableAndTheProgramSaysWhereItWent)
{
    // At the size of the screen the road runs on, where the table's columns have room for their
    // headings.
    Window()->resize(1400, 900);
    OpenThroughTheFileMenu(mSample);
    ASSERT_GE(Pages().count(), 2) << "the sample experiment did not open";
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(0));

    const QString pdf = mFolder.filePath(QStringLiteral("printed.pdf"));
    QPrinter::PrintRange offered = QPrinter::Selection;
    bool currentPageOffered = false;
    int minPage = 0;
    int maxPage = 0;
    mAsker->AnswerDialog(QStringLiteral("PrintDialog"), [&](QDialog& dialog) {
        auto& print = static_cast<QPrintDialog&>(dialog);
        offered = print.printer()->printRange();
        currentPageOffered = print.testOption(QAbstractPrintDialog::PrintCurrentPage);
        minPage = print.minPage();
        maxPage = print.maxPage();
        // The teacher names a file and keeps the range the dialog offers.
        print.printer()->setOutputFormat(QPrinter::PdfFormat);
        print.printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    mAsker->Answer(QStringLiteral("PrintWritten"), ZAskButton::Ok);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPrint")));

    EXPECT_TRUE(currentPageOffered);
    EXPECT_EQ(offered, QPrinter::CurrentPage) << "the dialog does not start with the page in view";
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, Pages().count());
    const QList<ScriptedAsker::Request> written = mAsker->RequestsOf(QStringLiteral("PrintWritten"));
    ASSERT_EQ(written.size(), 1) << "no word that the file was written";
    EXPECT_TRUE(written.first().mText.contains(pdf)) << qPrintable(written.first().mText);

    const QString info = PrintOutCommandOutput(QStringLiteral("pdfinfo"), { pdf });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << qPrintable(info);

    // The drawing lies inside the 1-inch margins and fills them in one direction at least.
    const QString prefix = mFolder.filePath(QStringLiteral("printed"));
    PrintOutCommandOutput(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(RenderDpi), QStringLiteral("-singlefile"),
            QStringLiteral("-png"), pdf, prefix });
    const QImage sheet(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(sheet.isNull()) << "pdftoppm rendered nothing";
    const int margin = RenderDpi;
    const QRect printable(margin, margin, sheet.width() - 2 * margin, sheet.height() - 2 * margin);
    const QRect ink = PrintOutInkBox(sheet);
    EXPECT_TRUE(printable.adjusted(-2, -2, 2, 2).contains(ink))
        << "the drawing " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height()
        << " leaves the printable area " << printable.width() << "x" << printable.height() << " of the sheet "
        << sheet.width() << "x" << sheet.height();
    EXPECT_TRUE(ink.width() >= printable.width() * 9 / 10 || ink.height() >= printable.height() * 9 / 10)
        << "the drawing " << ink.width() << "x" << ink.height() << " does not fill the printable area "
        << printable.width() << "x" << printable.height();

    // The graph's axis titles, the table's column and row titles and numbers, the digits' reading, each
    // a word of its own at its size: a text drawn far too large is cut to a few glyph pieces. The
    // table's time column is headed by its measurement alone, not by the automatic run.
    const QString text = PrintOutCommandOutput(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    for (const char* expected : { "Voltage (V)", "Time (s)", "Time", "Voltage", "Minimum", "Maximum", "0.900",
             "0.246", "0.541", "2.138", "-2.290V", "Run 1" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " is not in\n"
                                                                  << qPrintable(text);
    // The table's headings have room for their texts on the sheet as on the screen: none is cut.
    EXPECT_FALSE(text.contains(QChar(0x2026))) << "a text printed cut:\n" << qPrintable(text);
    // Texts of 8 to 14 points on screen print at about their size (the sheet shows the page at about its
    // screen size, smaller or larger by the page's width): a text drawn at the printer's resolution
    // instead came out 109 to 164 points high.
    const QMultiMap<QString, double> heights = WordHeights(pdf);
    for (const char* small : { "Time", "Voltage", "Minimum", "Maximum", "0.900" }) {
        const QList<double> found = heights.values(QString::fromLatin1(small));
        EXPECT_FALSE(found.isEmpty()) << small;
        for (double height : found)
            EXPECT_TRUE(height > 2 && height < 24) << small << " prints " << height << " pt high";
    }
}

} // namespace
