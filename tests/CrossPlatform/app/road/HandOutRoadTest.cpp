// The hand-out a teacher prints from the File menu: a landscape page on a landscape sheet, filling the
// printable area, every cell of the table as the screen shows it, and none of the controls a person
// clicks on the screen.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/CrossPlatform/app/road/RoadPrintOut.h"
#include "tests/support/PrintQString.h"

#include "framework/core/language/ZResourceManager.h"

#include "CrossPlatform/movie/VNImageAnalysis.h"
#include "CrossPlatform/pages/VNTextEdit.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZScrollBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"

#include <QAction>
#include <QGraphicsLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int SheetDpi = 50;

// Where a rectangle of the page prints on the sheet: the page fitted into the 1-inch margins, centred.
QRect OnTheSheet(const QImage& sheet, const QSizeF& page, const QRectF& onThePage, int dpi = SheetDpi)
{
    const QRectF printable(dpi, dpi, sheet.width() - 2 * dpi, sheet.height() - 2 * dpi);
    const double scale = std::min(printable.width() / page.width(), printable.height() / page.height());
    const QPointF origin = printable.topLeft()
        + QPointF(
            (printable.width() - page.width() * scale) / 2, (printable.height() - page.height() * scale) / 2);
    return QRectF(origin + onThePage.topLeft() * scale, onThePage.size() * scale).toRect();
}

// The number of pixels inside the rectangle darker than the grey given (light greys of a control's face
// count with 250).
int InkIn(const QImage& sheet, const QRect& area, int darkerThan = 200)
{
    int ink = 0;
    const QRect inside = area.intersected(sheet.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += qGray(sheet.pixel(x, y)) < darkerThan ? 1 : 0;
    return ink;
}

// The share of points along the rectangle's edges with ink within two pixels.
double FramedShare(const QImage& picture, const QRect& place)
{
    int inked = 0;
    int tried = 0;
    const auto count = [&](int x, int y) {
        ++tried;
        inked += InkIn(picture, QRect(x - 2, y - 2, 5, 5), 235) > 0 ? 1 : 0;
    };
    for (int x = place.left() + 3; x < place.right() - 3; x += 2) {
        count(x, place.top());
        count(x, place.bottom());
    }
    for (int y = place.top() + 3; y < place.bottom() - 3; y += 2) {
        count(place.left(), y);
        count(place.right(), y);
    }
    return tried ? double(inked) / tried : 0.0;
}

std::string Where(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

class HandOutRoadTest : public RoadPageFixture
{
protected:
    // File > Print to a PDF file as the dialog comes up; the program's word that it was written is
    // answered. The sheet's first page rendered, or a null picture.
    QImage PrintTheCurrentPageTo(const QString& pdf, int dpi = SheetDpi)
    {
        PrintThePageTo(pdf);
        return PrintedSheetPicture(
            pdf, mFolder.filePath(QStringLiteral("sheet")), QStringLiteral("hand-out"), dpi);
    }
    VNDataTable* TableOnThePage() const
    {
        for (WorkbookItem* item : Items()) {
            if (auto* table = qobject_cast<VNDataTable*>(item->GetContentWidget()))
                return table;
        }
        return nullptr;
    }
};

TEST_F(HandOutRoadTest, TheSamplesLandscapePagePrintsOnALandscapeSheetFillingItWithEveryCell)
{
    Window()->resize(1400, 900);
    OpenThroughTheFileMenu(mSample);
    ASSERT_GE(Pages().count(), 1) << "the sample did not open";
    const QSizeF page = CurrentPage()->GetContentScene()->sceneRect().size();
    ASSERT_GT(page.width(), page.height()) << "the sample's first page is not landscape";
    VNDataTable* table = TableOnThePage();
    ASSERT_NE(table, nullptr);
    // Every cell the table shows: the rows in view with their numbers, and the statistics.
    QList<QPair<QString, QRectF>> cells;
    const auto take = [&cells](ZTableSection& section, int row, int column) {
        const QString text = section.GetCellText(row, column);
        if (!text.isEmpty())
            // The cell's inside, clear of its grid lines.
            cells.append({ text,
                section.mapRectToScene(section.ComputeCellRect(row, column).adjusted(6, 6, -6, -6)) });
    };
    ZDataContentTable* content = table->GetContentTable();
    for (int row = content->GetFirstVisibleRow(false); row >= 0 && row <= content->GetLastVisibleRow(false);
         ++row) {
        take(*table->GetIndexTable(), row, 0);
        for (int column = 0; column < content->GetColumnCount(); ++column)
            take(*content, row, column);
    }
    for (ZTableSection* statistics : { static_cast<ZTableSection*>(table->GetStatsHeaderTable()),
             static_cast<ZTableSection*>(table->GetStatsTable()) }) {
        for (int row = 0; row < statistics->GetRowCount(); ++row)
            for (int column = 0; column < statistics->GetColumnCount(); ++column)
                take(*statistics, row, column);
    }
    SaveScreenshot(QStringLiteral("hand-out-screen"));
    ASSERT_GE(cells.size(), 15) << "the table shows no rows and no statistics";

    const QString pdf = mFolder.filePath(QStringLiteral("hand-out.pdf"));
    const QImage sheet = PrintTheCurrentPageTo(pdf);
    ASSERT_FALSE(sheet.isNull()) << "pdftoppm rendered nothing";
    EXPECT_GT(sheet.width(), sheet.height()) << "the landscape page printed on a portrait sheet";
    const QList<ScriptedAsker::Request> written = mAsker->RequestsOf(QStringLiteral("PrintWritten"));
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.first().mText.endsWith(QStringLiteral("(1 page).")))
        << qPrintable(written.first().mText);

    // The 1-inch margins hold the drawing, which fills them.
    const int margin = SheetDpi;
    const QRect printable(margin, margin, sheet.width() - 2 * margin, sheet.height() - 2 * margin);
    const QRect drawn = PrintOutInkBox(sheet);
    EXPECT_TRUE(printable.adjusted(-2, -2, 2, 2).contains(drawn))
        << "the drawing " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height()
        << " leaves the printable area";
    EXPECT_GE(drawn.width(), printable.width() * 8 / 10)
        << "the drawing is " << drawn.width() << " of " << printable.width() << " wide";
    // The page fitted into them: its displays print where it places them on the sheet.
    QRectF displays;
    for (WorkbookItem* item : Items())
        displays |= item->geometry();
    const QRect placed = OnTheSheet(sheet, page, displays).adjusted(2, 2, -2, -2);
    EXPECT_TRUE(drawn.contains(placed))
        << "the displays print within " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
        << drawn.height() << ", not over " << placed.x() << "," << placed.y() << " " << placed.width() << "x"
        << placed.height();
    if (!qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR").isEmpty())
        sheet.save(qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR") + QStringLiteral("/hand-out-sample.png"));

    // Every cell the screen shows is in the print-out's text, as words of their own, and drawn where
    // its cell prints.
    const QString text = PrintOutCommandOutput(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList missing;
    QStringList blank;
    for (const auto& cell : qAsConst(cells)) {
        for (const QString& word : cell.first.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!words.removeOne(word))
                missing << word;
        }
        if (InkIn(sheet, OnTheSheet(sheet, page, cell.second)) == 0)
            blank << cell.first;
    }
    EXPECT_TRUE(missing.isEmpty()) << "not in the print-out's text: "
                                   << missing.join(QStringLiteral(" | ")).toStdString() << "\n"
                                   << text.toStdString();
    EXPECT_TRUE(blank.isEmpty()) << "printed blank: " << blank.join(QStringLiteral(" | ")).toStdString();
}

// The sheet turned to portrait in Page Setup stays so for the landscape page, in this print-out and the
// next: the person's choice wins over the page's.
TEST_F(HandOutRoadTest, ASheetTurnedInPageSetupStaysAsThePersonTurnedIt)
{
    Window()->resize(1400, 900);
    OpenThroughTheFileMenu(mSample);
    ASSERT_GE(Pages().count(), 1) << "the sample did not open";
    bool offeredLandscape = false;
    mAsker->AnswerDialog(QStringLiteral("PageSetup"), [&offeredLandscape](QDialog& dialog) {
        dialog.show();
        auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
        auto* portrait = dialog.findChild<QRadioButton*>(QStringLiteral("portrait"));
        if (!landscape || !portrait || !QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        offeredLandscape = landscape->isChecked();
        ClickMark(portrait);
        // What the dialog's OK gives its printer once its own loop ends, which the modal seam runs.
        if (portrait->isChecked())
            static_cast<QPageSetupDialog&>(dialog).printer()->setPageOrientation(QPageLayout::Portrait);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPageSetup")));
    EXPECT_TRUE(offeredLandscape) << "Page Setup does not offer the landscape page a landscape sheet";
    for (const char* name : { "first.pdf", "second.pdf" }) {
        SCOPED_TRACE(name);
        const QImage sheet = PrintTheCurrentPageTo(mFolder.filePath(QString::fromLatin1(name)));
        ASSERT_FALSE(sheet.isNull());
        EXPECT_LT(sheet.width(), sheet.height()) << "the sheet turned back to landscape";
    }
}

// The sheet turned to portrait with the print preview's own button shows so in the preview and stays so
// for the landscape page's next print-out.
TEST_F(HandOutRoadTest, ASheetTurnedInThePreviewStaysAsThePersonTurnedIt)
{
    Window()->resize(1400, 900);
    OpenThroughTheFileMenu(mSample);
    ASSERT_GE(Pages().count(), 1) << "the sample did not open";
    QString offered;
    QString turned;
    mAsker->AnswerDialog(QStringLiteral("PrintPreview"), [&offered, &turned](QDialog& dialog) {
        dialog.show();
        auto* pages = dialog.findChild<QPrintPreviewWidget*>();
        QGraphicsView* shown = pages ? pages->findChild<QGraphicsView*>() : nullptr;
        QToolButton* portrait = nullptr;
        for (QToolButton* button : dialog.findChildren<QToolButton*>()) {
            if (button->defaultAction() && button->defaultAction()->text() == QStringLiteral("Portrait"))
                portrait = button;
        }
        if (!shown || !portrait || !QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        // The first sheet's shape as the preview draws it.
        const auto shape = [shown] {
            const QList<QGraphicsItem*> sheets = shown->scene()->items(Qt::AscendingOrder);
            if (sheets.isEmpty())
                return QStringLiteral("no sheet");
            const QRectF sheet = sheets.first()->boundingRect();
            return sheet.width() > sheet.height() ? QStringLiteral("landscape") : QStringLiteral("portrait");
        };
        offered = shape();
        QTest::mouseClick(portrait, Qt::LeftButton);
        QCoreApplication::processEvents();
        turned = shape();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPrintPreview")));
    EXPECT_EQ(offered, QStringLiteral("landscape")) << "the preview does not show the landscape page so";
    EXPECT_EQ(turned, QStringLiteral("portrait")) << "the preview's Portrait did not turn its sheet";
    const QImage sheet = PrintTheCurrentPageTo(mFolder.filePath(QStringLiteral("after-preview.pdf")));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_LT(sheet.width(), sheet.height()) << "the sheet turned back to landscape";
}

// A page of a text box too long for its frame beside an empty picture display: the hand-out shows the
// text, and neither the box's scroll bar nor the picture display's choice buttons.
TEST_F(HandOutRoadTest, ScrollBarsAndChoiceButtonsDoNotPrint)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayout(IsTextOverGraph, 2));
    VNTextEdit* text = nullptr;
    for (WorkbookItem* item : Items())
        text = text ? text : qobject_cast<VNTextEdit*>(item->GetContentWidget());
    ASSERT_NE(text, nullptr);
    WorkbookItem* picture = DisplayFromThePalette(DisplayClassNames::ImageAnalysisClass);
    ASSERT_NE(picture, nullptr);
    // Lines typed into the box until it needs its scroll bar.
    auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        view->mapFromScene(text->sceneBoundingRect().center()));
    QGraphicsProxyWidget* bar = text->ScrollBar()->graphicsProxyWidget();
    ASSERT_NE(bar, nullptr);
    // Shown once the box has laid it out beside its text.
    const auto barShown = [bar, text] {
        return bar->isVisible() && text->sceneBoundingRect().contains(bar->sceneBoundingRect());
    };
    for (int line = 1; line <= 12 && !bar->isVisible(); ++line) {
        QTest::keyClicks(view->viewport(), QStringLiteral("Tuning fork %1").arg(line));
        QTest::keyClick(view->viewport(), Qt::Key_Return);
    }
    ASSERT_TRUE(QTest::qWaitFor(barShown, 2000)) << "the box shows no scroll bar";
    QList<QRectF> controls { bar->sceneBoundingRect() };
    for (QGraphicsItem* child : qobject_cast<OrvikVideo::VNImageAnalysis*>(picture->GetContentWidget())
                                    ->GetStartContainer()
                                    ->childItems()) {
        if (dynamic_cast<ZTextButton*>(child) && child->isVisible())
            controls << child->sceneBoundingRect();
    }
    // Clear of the frames around the displays.
    for (QRectF& control : controls) {
        for (WorkbookItem* item : Items()) {
            if (item->sceneBoundingRect().intersects(control))
                control &= item->sceneBoundingRect().adjusted(4, 4, -4, -24);
        }
    }
    ASSERT_EQ(controls.size(), 6) << "the picture display shows not its five choices";
    SaveScreenshot(QStringLiteral("hand-out-controls-screen"));

    const QSizeF page = CurrentPage()->GetContentScene()->sceneRect().size();
    const QString pdf = mFolder.filePath(QStringLiteral("controls.pdf"));
    const QImage sheet = PrintTheCurrentPageTo(pdf);
    ASSERT_FALSE(sheet.isNull()) << "pdftoppm rendered nothing";
    if (!qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR").isEmpty())
        sheet.save(
            qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR") + QStringLiteral("/hand-out-controls.png"));
    for (const QRectF& control : qAsConst(controls))
        EXPECT_EQ(InkIn(sheet, OnTheSheet(sheet, page, control), 250), 0)
            << "a control prints at " << control.x() << "," << control.y();
    const QString printed = PrintOutCommandOutput(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    EXPECT_TRUE(printed.contains(QStringLiteral("Tuning fork 1"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(ZResourceManager::GetString(10792))) << "the choice buttons' texts print";
}

} // namespace

// A page of four panes, a graph in one, a gutter clicked: the sheet leaves the gutters between the panes
// white, without the line the screen shows over a gutter, and frames the graph and the empty panes as
// the screen frames them.
TEST_F(HandOutRoadTest, AFourPanePagePrintsItsGuttersWhiteAndItsFramesAsShown)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfFourPanes());
    ASSERT_EQ(Placeholders().size(), 4);
    QRectF first = Placeholders().first()->geometry();
    for (WorkbookItem* pane : Placeholders()) {
        const QRectF r = pane->geometry();
        if (r.top() < first.top() || (r.top() == first.top() && r.left() < first.left()))
            first = r;
    }
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::LineGraphClass, first.center()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Items().size() == 4 && Placeholders().size() == 3; }, 2000))
        << "the graph did not take the first pane";
    // The dropped display fades in.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            mClock->AdvanceMs(50);
            for (WorkbookItem* item : Items())
                if (item->opacity() < 1.0)
                    return false;
            return true;
        },
        3000))
        << "the graph did not fade in";
    QList<QRectF> panes;
    QRectF graph;
    for (WorkbookItem* item : Items()) {
        panes << item->geometry();
        if (item->GetContentClassName() == DisplayClassNames::LineGraphClass)
            graph = item->geometry();
    }
    std::sort(panes.begin(), panes.end(), [](const QRectF& a, const QRectF& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    ASSERT_EQ(graph, panes[0]) << "the graph does not fill the top left pane";
    const QRectF page = CurrentPage()->GetContentScene()->sceneRect();
    // Each gutter between the panes' outer edges (the page's own frame prints around them), two page
    // units clear of the panes and the frame.
    const QRectF columns(panes[0].right() + 2, panes[0].top() + 2, panes[1].left() - panes[0].right() - 4,
        panes[2].bottom() - panes[0].top() - 4);
    const QRectF rows(panes[0].left() + 2, panes[0].bottom() + 2, panes[1].right() - panes[0].left() - 4,
        panes[2].top() - panes[0].bottom() - 4);
    ASSERT_GT(columns.width(), 4) << "the layout leaves no gutter between its columns";
    ASSERT_GT(rows.height(), 4) << "the layout leaves no gutter between its rows";

    // On the screen.
    auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        view->mapFromScene(QPointF(columns.center().x(), rows.center().y())));
    const QImage screen = view->viewport()->grab().toImage();
    const auto onScreen = [view](const QRectF& r) { return view->mapFromScene(r).boundingRect(); };
    SaveScreenshot(QStringLiteral("hand-out-four-panes-screen"));
    for (const QRectF& pane : qAsConst(panes))
        EXPECT_GT(FramedShare(screen, onScreen(pane)), 0.8) << "the screen frames no pane at " << Where(pane);

    constexpr int dpi = 144;
    const QImage sheet = PrintTheCurrentPageTo(mFolder.filePath(QStringLiteral("four-panes.pdf")), dpi);
    ASSERT_FALSE(sheet.isNull()) << "pdftoppm rendered nothing";
    if (!qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR").isEmpty())
        sheet.save(
            qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR") + QStringLiteral("/hand-out-four-panes.png"));
    for (const QRectF& gutter : { columns, rows }) {
        const QRect printed = OnTheSheet(sheet, page.size(), gutter.translated(-page.topLeft()), dpi);
        ASSERT_GT(printed.width() * printed.height(), 0);
        EXPECT_EQ(InkIn(sheet, printed, 235), 0) << "a line prints in the gutter " << Where(gutter);
    }
    for (const QRectF& pane : qAsConst(panes))
        EXPECT_GT(
            FramedShare(sheet, OnTheSheet(sheet, page.size(), pane.translated(-page.topLeft()), dpi)), 0.8)
            << "the sheet frames no pane at " << Where(pane);
}
