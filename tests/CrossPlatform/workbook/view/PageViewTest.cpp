/*
 * Checks the view that shows a workbook page: how the page gets its size from the format, how a
 * resize affects the items, and what appears in rendered pictures and printed PDFs. A page's
 * content is reached through its view and that view's scene, and a view made on its own has no
 * scene yet. The rendering tests put plainly coloured boxes on the page and read pixels back.
 * Printing is checked from outside, by running pdfinfo on the files written, so that tool has to
 * be installed.
 */
#include "tests/CrossPlatform/workbook/view/ViewFixture.h"

#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

// The four fields after the name are the arguments of PageSizeForFormat in their order. mName only
// labels a failure.
struct PageSizeCase
{
    const char* mName;
    int mFormat;
    QSize mWorkbook;
    QSize mView;
    QSizeF mCustom;
    QSizeF mExpected;
};

// The page count and the page's width and height in points, as pdfinfo reports them.
struct PdfFacts
{
    int mPages = 0;
    double mWidth = 0;
    double mHeight = 0;
};

// Runs pdfinfo and picks the facts out of its text output. Whatever is not found stays 0, so a run
// that fails also shows up in the caller's checks. EXPECT is used because gtest's ASSERT macros
// cannot be used in a function that returns a value.
PdfFacts ReadPdfFacts(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), { path });
    EXPECT_TRUE(pdfinfo.waitForFinished(30000)) << "pdfinfo (package poppler-utils) did not run";
    const QString out = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    PdfFacts facts;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    facts.mPages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    // Width and height come from one match on a line such as "Page size: 150 x 50 pts", so they
    // are either both set or both 0.
    if (size.hasMatch()) {
        facts.mWidth = size.captured(1).toDouble();
        facts.mHeight = size.captured(2).toDouble();
    }
    return facts;
}

// A PDF printer whose single page has the ratio of size, without margins.
void SetUpPdfPrinter(QPrinter& printer, const QString& path, const QSizeF& size)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The size is halved and taken as points, so a display of 300 x 100 gives a page of 150 x 50
    // points. Only the ratio matters to the tests.
    printer.setPageSize(QPageSize(size / 2, QPageSize::Point));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Reaches the view's protected slot for connection checks.
class PageViewSlots : public WorkbookPageContentView
{
public:
    // C++ lets a derived class take the address of a protected member only when it is named
    // through the derived class itself, hence PageViewSlots:: here.
    static auto ItemAdded() { return &PageViewSlots::SlotItemAdded; }
};

} // namespace

TEST(PageSizeForFormatTest, EachFormatGivesItsSize)
{
    // Custom sides are bounded one by one: NaN, 0 and -40 become 1 and 1e300 becomes MaxPageSide,
    // while a usable side next to them stays as given.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Workbook 1161 x 1000 leaves 1000 x 827 for the page.
    const QSize book(1161, 1000);
    // Formats 1 to 3 take the available height and derive the width, even past the available 1000.
    // Fractions are cut and not rounded: 827 * 4 / 3 = 1102.67 gives 1102. In the last case 100 x
    // 100 less the frame would be -61 x -73, which ends as 1 x 1.
    const PageSizeCase cases[] = {
        { "fit: the available area's ratio", 0, book, {}, {}, { 1000, 827 } },
        { "16:9, 827 * 16 / 9 = 1470.2 cut", 1, book, {}, {}, { 1470, 827 } },
        { "4:3", 2, book, {}, {}, { 1102, 827 } },
        { "22:17", 3, book, {}, {}, { 1070, 827 } },
        { "fill: the view's size", 4, book, { 640, 480 }, {}, { 640, 480 } },
        { "custom", 5, book, {}, { 800.5, 600 }, { 800.5, 600 } },
        { "custom width 0 uses 1", 5, book, {}, { 0, 600 }, { 1, 600 } },
        { "custom NaN and negative", 5, book, {}, { nan, -40 }, { 1, 1 } },
        { "custom huge", 5, book, {}, { 1e300, 500 }, { WorkbookPageContentView::MaxPageSide, 500 } },
        { "unknown format: ratio 1", 9, book, {}, {}, { 827, 827 } },
        { "workbook smaller than its frame", 1, { 100, 100 }, {}, {}, { 1, 1 } },
    };
    for (const PageSizeCase& c : cases) {
        EXPECT_EQ(WorkbookPageContentView::PageSizeForFormat(c.mFormat, c.mWorkbook, c.mView, c.mCustom),
            c.mExpected)
            << c.mName;
    }
}

TEST_F(WorkbookViewTest, ResizingRescalesOnlyAFillingPage)
{
    Workbook& book = NewBook();
    WorkbookPage* page = book.GetPage(0);
    WorkbookPageContentView* view = page->GetPageContent();
    WorkbookPageContentScene* scene = view->GetScene();
    ASSERT_NE(scene, nullptr) << "a shown page has its scene";

    // With a fixed ratio the scene keeps its size when the view is resized.
    SetFormat(book, 1);
    const QRectF fitted = scene->sceneRect();
    EXPECT_EQ(fitted, view->sceneRect());
    view->resize(view->width() / 2, view->height() / 2);
    EXPECT_EQ(scene->sceneRect(), fitted) << "format 1 only refits the page";

    // Format 4 takes the page's size from the view, so each resize changes the scene and the items
    // have to be scaled with it.
    SetFormat(book, 4);
    view->resize(600, 400);
    ASSERT_EQ(scene->sceneRect(), QRectF(0, 0, 600, 400));
    WorkbookItem* item = AddBox(*scene, QRectF(60, 40, 300, 200), Qt::white);
    ASSERT_NE(item, nullptr);
    view->resize(900, 500);
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 900, 500));
    EXPECT_EQ(view->sceneRect(), scene->sceneRect());
    // The width grows by 900 / 600 = 1.5 and the height by 500 / 400 = 1.25, each applied to its
    // own axis: 60 becomes 90, 40 becomes 50, 300 becomes 450 and 200 becomes 250.
    EXPECT_EQ(item->geometry(), QRectF(90, 50, 450, 250)) << "the item keeps its place on the page";
}

TEST_F(WorkbookViewTest, AWorkbookNotLaidOutYetSizesItsPagesByTheDesktop)
{
    Workbook& book = NewBook();
    // Format 0 follows the area the workbook has available, so it shows directly which size was
    // used as the basis.
    SetFormat(book, 0);
    WorkbookPageContentView* view = book.GetPage(0)->GetPageContent();
    const QSizeF laidOut = view->GetPageSize();
    // As a child of a window not shown yet: the workbook has its default size of a few pixels.
    book.resize(100, 30);
    const QSizeF early = view->GetPageSize();
    // The expected size comes from the same calculation, with the desktop's size in place of the
    // workbook's.
    const QSizeF byDesktop
        = WorkbookPageContentView::PageSizeForFormat(0, FullHdDesktop().size(), QSize(), QSizeF());
    EXPECT_NEAR(early.width(), byDesktop.width(), 2.5);
    EXPECT_NEAR(early.height(), byDesktop.height(), 2.5);
    EXPECT_GT(early.height(), 100.0) << "not a page of nearly no size";
    // The desktop is only a stopgap. Once the workbook has a real size again, the page must come
    // out as it was before the shrink.
    book.resize(1200, 900);
    EXPECT_EQ(view->GetPageSize(), laidOut);
}

TEST_F(WorkbookViewTest, LoadingAPageTwiceConnectsItOnce)
{
    Workbook& book = NewBook();
    WorkbookPageContentView* view = book.GetPage(0)->GetPageContent();
    QDomDocument doc;
    QDomElement element = Parse(doc, QStringLiteral("<WorkbookPage/>"));
    view->Load(element);
    view->Load(element);
    const auto signal = &WorkbookPageContentScene::SignalItemAdded;
    EXPECT_TRUE(QObject::disconnect(view->GetScene(), signal, view, PageViewSlots::ItemAdded()));
    EXPECT_FALSE(QObject::disconnect(view->GetScene(), signal, view, PageViewSlots::ItemAdded()))
        << "a second connection";
}

TEST_F(WorkbookViewTest, MasterPageShowsThroughThePage)
{
    Workbook& book = NewBook();
    book.SetMasterPageEdit(true);
    book.SetMasterPageEdit(false);
    // After one round of master page editing the workbook must have a master view with a scene;
    // both are used below.
    auto* masterView = qobject_cast<WorkbookPageContentView*>(book.GetMasterPageView());
    ASSERT_NE(masterView, nullptr);
    WorkbookPageContentScene* masterScene = masterView->GetScene();
    ASSERT_NE(masterScene, nullptr);

    WorkbookPage* page = book.GetPage(0);
    WorkbookPageContentView* view = page->GetPageContent();
    // Pictures are rendered at the scene's own size, so a scene position can be used directly as a
    // pixel position.
    const QSize size = view->sceneRect().size().toSize();
    ASSERT_EQ(masterScene->sceneRect().size().toSize(), size) << "both pages have the workbook's format";

    // An empty master page is not drawn.
    page->ShowMasterPageView(true);
    // Asking for the master page while it is empty leaves no master view set, so it has to be
    // asked for again once the box is there.
    EXPECT_EQ(view->GetMasterPageView(), nullptr);
    const QRectF masterBox(100, 100, 300, 200);
    ASSERT_NE(AddBox(*masterScene, masterBox, Qt::red), nullptr);
    // The point (140, 140) lies in the master page's box and also in the page's own box added
    // later, so the colour found there tells which of them is on top.
    const QPoint inside = masterBox.topLeft().toPoint() + QPoint(40, 40);

    // The master page's explanation, shown on the master page, is hidden behind this one.
    masterScene->GetStartScreen()->SetHidden(false);
    page->ShowMasterPageView(true);
    ASSERT_EQ(view->GetMasterPageView(), masterView);
    EXPECT_TRUE(masterScene->GetStartScreen()->IsHidden());
    EXPECT_TRUE(view->styleSheet().contains(QLatin1String("transparent")));
    QImage image = view->RenderPage(size);
    ASSERT_EQ(image.size(), size);
    EXPECT_EQ(QColor(image.pixel(inside)), QColor(Qt::red)) << "the master page's display shows through";
    // A display of the page itself covers the master page.
    WorkbookItem* own = AddBox(*view->GetScene(), QRectF(80, 80, 340, 240), Qt::blue);
    ASSERT_NE(own, nullptr);
    // Rendering must not lose the user's selection, so the item is selected before the picture is
    // taken and checked after it.
    own->setSelected(true);
    EXPECT_EQ(QColor(view->RenderPage(size).pixel(inside)), QColor(Qt::blue));
    EXPECT_TRUE(own->isSelected()) << "the selection comes back after the picture";
    EXPECT_EQ(view->RenderSelectedDisplay(QSize(10, 10)).size(), size)
        << "with a master page behind, the selected display's picture is the page";

    page->ShowMasterPageView(false);
    EXPECT_TRUE(view->styleSheet().isEmpty());
    // The page's own box covers the tested point. Left in place, it would give blue whether or not
    // the master page is still drawn.
    view->GetScene()->RemoveItem(own);
    image = view->RenderPage(size);
    EXPECT_EQ(QColor(image.pixel(inside)), QColor(Qt::white)) << "without the master page nothing shows";
}

TEST_F(WorkbookViewTest, TheStartScreenIsHiddenOrShownWhileThePageHoldsNoDisplay)
{
    Workbook& book = NewBook();
    WorkbookPageContentView* view = book.GetPage(0)->GetPageContent();
    WorkbookPageEmptyStartup* screen = view->GetScene()->GetStartScreen();
    ASSERT_NE(screen, nullptr);
    // False hides the start screen even on an empty page. True only permits it, and whether it
    // appears then depends on the page holding no display.
    view->UpdateStartScreen(false);
    EXPECT_TRUE(screen->IsHidden());
    view->UpdateStartScreen(true);
    EXPECT_FALSE(screen->IsHidden()) << "an empty page shows its start screen";
    ASSERT_NE(AddBox(*view->GetScene(), QRectF(80, 80, 100, 100), Qt::blue), nullptr);
    view->UpdateStartScreen(true);
    EXPECT_TRUE(screen->IsHidden()) << "a page with a display shows no start screen";
    // A view that was neither shown nor loaded has no scene. The call must cope with that and must
    // not create one.
    WorkbookPageContentView lone(nullptr);
    lone.UpdateStartScreen(true);
    EXPECT_EQ(lone.GetScene(), nullptr) << "nothing without scene";
}

TEST_F(WorkbookViewTest, DisplaysOfAPageKeepThePalettesCurveFitEditorAndThoseOfTheMasterPageNone)
{
    Workbook& book = NewBook();
    WorkbookPage* page = book.GetPage(0);
    ASSERT_NE(page->GetToolPalette(), nullptr);
    QObject* editor = page->GetCurveFitEditor();
    ASSERT_NE(editor, nullptr);
    // The page hands out the editor of its tool palette and not a second one, so displays and
    // palette work on the same object.
    EXPECT_EQ(editor, page->GetToolPalette()->GetCurveFitEditorWidget());

    WorkbookPageContentScene* scene = page->GetPageContent()->GetScene();
    WorkbookItem* item = AddBox(*scene, QRectF(100, 100, 300, 200), Qt::blue);
    ASSERT_NE(item, nullptr);
    // The test display keeps the editor it was given in a field, which lets the test see what the
    // page passed on.
    auto* box = dynamic_cast<VNTestBox*>(item->GetContent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mCurveFitEditor, editor);
    // Removing the item drops the scene's reference. This extra one keeps the item and its content
    // alive, so that box can still be read on the next lines.
    QExplicitlySharedDataPointer<WorkbookItem> keep(item);
    scene->RemoveItem(item);
    EXPECT_EQ(box->mCurveFitEditor, nullptr);

    book.SetMasterPageEdit(true);
    book.SetMasterPageEdit(false);
    auto* masterView = qobject_cast<WorkbookPageContentView*>(book.GetMasterPageView());
    ASSERT_NE(masterView, nullptr);
    WorkbookItem* master = AddBox(*masterView->GetScene(), QRectF(100, 100, 300, 200), Qt::red);
    ASSERT_NE(master, nullptr);
    auto* masterBox = dynamic_cast<VNTestBox*>(master->GetContent());
    ASSERT_NE(masterBox, nullptr);
    EXPECT_EQ(masterBox->mCurveFitEditor, nullptr);
}

TEST_F(WorkbookViewTest, RenderingSizes)
{
    WorkbookPageContentView lone(nullptr);
    EXPECT_TRUE(lone.RenderPage(QSize(10, 10)).isNull()) << "no scene before it is shown or loaded";
    EXPECT_TRUE(lone.RenderSelectedDisplay(QSize()).isNull());

    Workbook& book = NewBook();
    WorkbookPageContentView* view = book.GetPage(0)->GetPageContent();
    // A default QSize is invalid and asks for the natural size: the page's for RenderPage, the
    // item's for RenderSelectedDisplay.
    EXPECT_EQ(view->RenderPage(QSize()).size(), view->sceneRect().size().toSize());
    EXPECT_EQ(view->RenderPage(QSize(320, 200)).size(), QSize(320, 200));
    EXPECT_TRUE(view->RenderSelectedDisplay(QSize()).isNull()) << "nothing selected";

    WorkbookItem* item = AddBox(*view->GetScene(), QRectF(50, 50, 200, 100), Qt::green);
    ASSERT_NE(item, nullptr);
    item->setSelected(true);
    const QImage display = view->RenderSelectedDisplay(QSize());
    EXPECT_EQ(display.size(), QSize(200, 100));
    // The picture starts at the item's corner, so pixel (20, 20) is the scene point (70, 70),
    // inside the box.
    EXPECT_EQ(QColor(display.pixel(20, 20)), QColor(Qt::green))
        << "the sheet's white brush stays off the display";
    EXPECT_TRUE(item->isSelected());
}

TEST_F(WorkbookViewTest, PrintsThePageAndOneDisplayOnOnePageEach)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Workbook& book = NewBook();
    WorkbookPageContentView* view = book.GetPage(0)->GetPageContent();
    WorkbookItem* item = AddBox(*view->GetScene(), QRectF(50, 50, 300, 100), Qt::green);
    ASSERT_NE(item, nullptr);
    item->setSelected(true);

    const QString pagePath = dir.filePath(QStringLiteral("page.pdf"));
    const QSizeF pageSize = view->sceneRect().size();
    {
        // The block ends the painter before the printer, in reverse order of declaration. Only
        // then is the PDF complete and ready for pdfinfo.
        QPrinter printer;
        SetUpPdfPrinter(printer, pagePath, pageSize);
        QPainter painter(&printer);
        view->PrintPage(&printer, &painter);
    }
    const QString displayPath = dir.filePath(QStringLiteral("display.pdf"));
    {
        QPrinter printer;
        SetUpPdfPrinter(printer, displayPath, item->geometry().size());
        QPainter painter(&printer);
        // The target size is the printer's page in device pixels, so the display fills the page
        // made in its own ratio.
        view->PrintSelectedDisplay(
            &painter, &printer, printer.pageRect(QPrinter::DevicePixel).size().toSize());
    }
    EXPECT_TRUE(item->isSelected());

    const struct
    {
        QString mPath;
        QSizeF mSize;
    } files[] = { { pagePath, pageSize }, { displayPath, item->geometry().size() } };
    for (const auto& file : files) {
        const PdfFacts facts = ReadPdfFacts(file.mPath);
        EXPECT_EQ(facts.mPages, 1) << file.mPath.toStdString();
        // Stops the test if no page size was read, since the next check divides by the height.
        ASSERT_GT(facts.mHeight, 0) << file.mPath.toStdString();
        // The sizes in points are not those of the scene, so the ratios are compared. For the
        // display that is 300 / 100 = 3.
        EXPECT_NEAR(facts.mWidth / facts.mHeight, file.mSize.width() / file.mSize.height(), 0.01)
            << file.mPath.toStdString();
    }
}
