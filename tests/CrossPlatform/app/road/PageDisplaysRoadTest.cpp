// The displays a teacher puts on a page beside the data: a picture chosen for the lesson that the
// experiment file keeps, and a text box whose frame is pulled to its size.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include "CrossPlatform/movie/VNImageAnalysis.h"
#include "CrossPlatform/pages/VNTextEdit.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNImageLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZScrollBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/ZZipArchive.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using OrvikVideo::VNImageAnalysis;

// A picture a person can tell by its halves: red on the left, blue on the right.
QImage HalvesPicture()
{
    QImage picture(120, 80, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 60, 80, QColor(220, 0, 0));
    painter.fillRect(60, 0, 60, 80, QColor(0, 0, 220));
    return picture;
}

class PageDisplaysRoadTest : public RoadPageFixture
{
protected:
    QGraphicsView* PageView() const { return qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent()); }
    template <typename Display> Display* OnThePage() const
    {
        for (WorkbookItem* item : Items()) {
            if (auto* display = qobject_cast<Display*>(item->GetContentWidget()))
                return display;
        }
        return nullptr;
    }
    // A click on the graphics item's middle where the page's view shows it.
    void ClickOnThePage(QGraphicsItem& item)
    {
        QGraphicsView* view = PageView();
        ASSERT_NE(view, nullptr);
        const QPoint at = view->mapFromScene(item.mapToScene(item.boundingRect().center()));
        ASSERT_TRUE(view->viewport()->rect().contains(at)) << "the item is not in view";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    static ZTextButton* EntryButton(VNImageAnalysis& picture, const QString& name)
    {
        for (QGraphicsItem* item : picture.GetStartContainer()->childItems()) {
            auto* button = dynamic_cast<ZTextButton*>(item);
            if (button && button->objectName() == name && button->isVisible())
                return button;
        }
        return nullptr;
    }
    // The texts the empty page shows beside its choices, joined.
    static QString NoteOf(VNImageAnalysis& picture)
    {
        QStringList texts;
        for (QGraphicsItem* item : picture.GetStartContainer()->childItems()) {
            auto* text = dynamic_cast<ZTextElement*>(item);
            if (text && text->isVisible() && !dynamic_cast<ZTextButton*>(item))
                texts << text->GetText();
        }
        return texts.join(QLatin1Char('|'));
    }
    // The experiment file copied with every picture in it replaced by bytes that are no picture.
    static void CopyWithDamagedPictures(const QString& from, const QString& to)
    {
        const QString script = QStringLiteral(
            "import sys, zipfile\n"
            "with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], 'w') as target:\n"
            "    for entry in source.infolist():\n"
            "        data = source.read(entry)\n"
            "        target.writestr(entry, b'damaged' if entry.filename.endswith('.png') else data)\n");
        QProcess python;
        python.start(qEnvironmentVariable("VELMARIN_PYTHON3", QStringLiteral("python3")),
            { QStringLiteral("-c"), script, from, to });
        ASSERT_TRUE(python.waitForFinished(30000) && python.exitCode() == 0)
            << python.readAllStandardError().toStdString();
    }
    // The colours of the page where the picture's left and right halves are drawn; empty texts when
    // the picture display draws no picture.
    QStringList HalvesShown(VNImageAnalysis& picture) const
    {
        VNImageLabel* label = picture.GetImageLabel();
        if (!label || !label->isVisible() || label->GetPixmap().isNull())
            return { QString(), QString() };
        const QRectF drawn = label->mapRectToScene(QRectF(label->GetTargetRect()));
        const QImage page = PagePicture();
        QStringList colours;
        for (double x : { drawn.left() + drawn.width() / 4, drawn.left() + drawn.width() * 3 / 4 })
            colours << page.pixelColor(QPoint(int(x), int(drawn.center().y()))).name();
        return colours;
    }
};

TEST_F(PageDisplaysRoadTest, APictureChosenForThePageIsKeptInTheExperimentAndComesBackWhenItIsOpened)
{
    Window()->resize(1400, 900);
    Window()->show();
    const QString png = mFolder.filePath(QStringLiteral("halves.png"));
    ASSERT_TRUE(HalvesPicture().save(png));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::ImageAnalysisClass);
    ASSERT_NE(item, nullptr);
    auto* picture = qobject_cast<VNImageAnalysis*>(item->GetContentWidget());
    ASSERT_NE(picture, nullptr);
    ZTextButton* choose = EntryButton(*picture, QStringLiteral("Open_Image_Label"));
    ASSERT_NE(choose, nullptr) << "the empty picture display offers no Choose Picture";

    // A file that is no picture is named, and the display still offers its choices.
    const QString notAPicture = mFolder.filePath(QStringLiteral("notes.png"));
    QFile notes(notAPicture);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Bring the tuning fork on Monday.\n");
    notes.close();
    mAsker->AnswerFile(QStringLiteral("OpenVideoImage"), notAPicture);
    mAsker->Answer(QStringLiteral("PictureUnreadable"), ZAskButton::Ok);
    ASSERT_NO_FATAL_FAILURE(ClickOnThePage(*choose));
    const QList<ScriptedAsker::Request> named = mAsker->RequestsOf(QStringLiteral("PictureUnreadable"));
    ASSERT_EQ(named.size(), 1) << "the unreadable file was not named";
    EXPECT_TRUE(named.first().mText.contains(QDir::toNativeSeparators(notAPicture)))
        << qPrintable(named.first().mText);
    choose = EntryButton(*picture, QStringLiteral("Open_Image_Label"));
    ASSERT_NE(choose, nullptr) << "the choices went with the unreadable file";

    mAsker->AnswerFile(QStringLiteral("OpenVideoImage"), png);
    ASSERT_NO_FATAL_FAILURE(ClickOnThePage(*choose));
    const QStringList red_blue { QColor(220, 0, 0).name(), QColor(0, 0, 220).name() };
    EXPECT_TRUE(QTest::qWaitFor([&] { return HalvesShown(*picture) == red_blue; }, 2000))
        << "chosen: " << HalvesShown(*picture).join(' ').toStdString();
    SaveScreenshot(QStringLiteral("picture-chosen"));
    // The teacher's file changed afterwards, in place as an editor may write it: the worksheet keeps
    // the picture chosen, under the file's own name.
    {
        QImage green(HalvesPicture().size(), QImage::Format_RGB32);
        green.fill(QColor(0, 160, 0));
        QFile teachers(png);
        ASSERT_TRUE(teachers.open(QIODevice::ReadWrite)) << "the teacher's file cannot be rewritten";
        ASSERT_TRUE(green.save(&teachers, "PNG"));
    }

    const QString saved = SaveAsThenOpenAgain(QStringLiteral("Picture.vlm"));
    QStringList entries;
    {
        ZZipArchive archive;
        ASSERT_TRUE(archive.OpenForReading(saved));
        for (qint64 index = 0; index < archive.EntryCount(); ++index)
            entries << archive.EntryName(index);
    }
    EXPECT_EQ(entries.filter(QStringLiteral("images/")), QStringList { QStringLiteral("images/halves.png") });
    VNImageAnalysis* again = OnThePage<VNImageAnalysis>();
    ASSERT_NE(again, nullptr) << "the picture display did not come back";
    EXPECT_TRUE(QTest::qWaitFor([&] { return HalvesShown(*again) == red_blue; }, 2000))
        << "opened again: " << HalvesShown(*again).join(' ').toStdString();
    EXPECT_EQ(EntryButton(*again, QStringLiteral("Open_Image_Label")), nullptr)
        << "the choice buttons show again";
    SaveScreenshot(QStringLiteral("picture-opened-again"));

    // A copy of the file whose picture is damaged opens with the choices and the picture named.
    const QString damaged = mFolder.filePath(QStringLiteral("Damaged.vlm"));
    ASSERT_NO_FATAL_FAILURE(CopyWithDamagedPictures(saved, damaged));
    NewThroughTheFileMenu();
    OpenThroughTheFileMenu(damaged);
    VNImageAnalysis* broken = OnThePage<VNImageAnalysis>();
    ASSERT_NE(broken, nullptr);
    EXPECT_NE(EntryButton(*broken, QStringLiteral("Open_Image_Label")), nullptr)
        << "the display offers no choice for the damaged picture";
    const QString note = NoteOf(*broken);
    EXPECT_TRUE(note.startsWith(ZResourceManager::GetString(61951)) && note.contains(QStringLiteral(".png")))
        << "the empty page says \"" << qPrintable(note) << "\"";
    SaveScreenshot(QStringLiteral("picture-damaged"));
}

// The layout of a text box over a graph: the box's bottom handle pulled down moves its bottom edge, and
// only that edge; the graph below, a gutter away across the edge, follows with its top; one undo step
// puts both back.
TEST_F(PageDisplaysRoadTest, PullingATextBoxsBottomHandleMovesOnlyThatEdgeAndTheGraphBelowFollows)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayout(IsTextOverGraph, 2));
    auto* text = OnThePage<VNTextEdit>();
    auto* graph = OnThePage<VNLineGraph>();
    ASSERT_TRUE(text && graph) << "the layout made no text box over a graph";
    WorkbookItem* box = nullptr;
    WorkbookItem* below = nullptr;
    for (WorkbookItem* item : Items())
        (item->GetContentWidget() == text ? box : below) = item;
    ASSERT_TRUE(box && below);
    const QRectF boxBefore = box->geometry();
    const QRectF belowBefore = below->geometry();
    ASSERT_NEAR(belowBefore.top() - boxBefore.bottom(), WorkbookPageContentScene::LayoutRowGap, 5.0)
        << "the layout's panes are not a gutter apart";

    // A click in the box selects it and shows its handles.
    QGraphicsView* view = PageView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        view->mapFromScene(box->sceneBoundingRect().center()));
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->isSelected(); }, 2000)) << "the click selected no box";
    BoxControlPoint* bottom = Handle(*box, ControlPointBottom);
    ASSERT_NE(bottom, nullptr) << "the selected box shows no bottom handle";
    const double scale = view->transform().m22();
    ASSERT_GT(scale, 0.0);
    ASSERT_NO_FATAL_FAILURE(PullTheFrameHandle(*bottom, QPoint(0, 50)));
    SaveScreenshot(QStringLiteral("text-box-pulled"));

    const QRectF boxAfter = box->geometry();
    const QRectF belowAfter = below->geometry();
    const double step = CurrentPage()->GetContentScene()->GetGridStep();
    EXPECT_EQ(boxAfter.left(), boxBefore.left());
    EXPECT_EQ(boxAfter.top(), boxBefore.top());
    EXPECT_EQ(boxAfter.right(), boxBefore.right());
    EXPECT_NEAR(boxAfter.bottom(), boxBefore.bottom() + 50 / scale, step) << "the bottom edge did not follow";
    EXPECT_EQ(belowAfter.top(), boxAfter.bottom() + (belowBefore.top() - boxBefore.bottom()))
        << "the graph below did not follow the edge";
    EXPECT_EQ(belowAfter.left(), belowBefore.left());
    EXPECT_EQ(belowAfter.right(), belowBefore.right());
    EXPECT_EQ(belowAfter.bottom(), belowBefore.bottom());
    EXPECT_FALSE(text->ScrollBar()->isVisible()) << "the empty box shows a scroll bar";

    UndoByTheKeyboard();
    EXPECT_EQ(box->geometry(), boxBefore);
    EXPECT_EQ(below->geometry(), belowBefore);
}

// A text box put on the master page shows behind page 1's graph; the master page's own explanation,
// its start screen, does not show through, and shows again on the master page itself.
TEST_F(PageDisplaysRoadTest, TheMasterPageShowsBehindAPageWithoutItsStartScreen)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NE(GraphFromThePalette(), nullptr);
    constexpr int EditMasterPageText = 10913;
    ASSERT_TRUE(ChooseMenuEntry(*Window(), MenuEntry(WorkbookMenuText, EditMasterPageText)));
    WorkbookPage* master = Pages().GetMasterPage();
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CurrentPage() == master; }, 2000))
        << "the master page is not shown";
    WorkbookPageEmptyStartup* explanation = master->GetContentScene()->GetStartScreen();
    ASSERT_NE(explanation, nullptr);
    ASSERT_NE(DisplayFromThePalette(DisplayClassNames::TextEditClass), nullptr);
    const int first = Pages().indexOf(master) == 0 ? 1 : 0;
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(first));
    ASSERT_TRUE(QTest::qWaitFor([this] { return CurrentPage()->GetShownMasterView() != nullptr; }, 2000))
        << "page 1 shows the master page not behind it";
    EXPECT_FALSE(explanation->isVisible()) << "the master page's explanation shows through page 1";
    SaveScreenshot(QStringLiteral("master-behind-page"));
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(Pages().indexOf(master)));
    EXPECT_TRUE(QTest::qWaitFor([explanation] { return explanation->isVisible(); }, 2000))
        << "the master page no longer explains itself";
    SaveScreenshot(QStringLiteral("master-page"));
}

} // namespace
