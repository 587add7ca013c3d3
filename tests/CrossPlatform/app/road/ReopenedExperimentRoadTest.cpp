// An experiment saved by the program and opened again is the one that was saved: its page drawn where
// a new experiment's page is drawn, its displays selectable by a click with their tool bars, their
// headers and axis titles as they were, and the title not marked modified.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/CrossPlatform/app/road/RoadToolBar.h"
#include "tests/support/PrintQString.h"
#include "tests/support/videoanalysis/FallingDiscMovie.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/journal/DataExportDialog.h"
#include "CrossPlatform/movie/VNVideoAnalysis.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/player/IVideoPlayer.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QAbstractItemModel>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsView>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>

namespace {

constexpr int NewPageText = 10900;

class ReopenedExperimentRoadTest : public RoadPageFixture
{
protected:
    QGraphicsView* PageView() const { return CurrentPage()->GetPageContent(); }
    void MouseOnPage(
        QEvent::Type type, const QPointF& scenePoint, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QGraphicsView* view = PageView();
        QCoreApplication::processEvents();
        const QPoint at = view->mapFromScene(scenePoint);
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void ClickOnPage(const QPointF& scenePoint)
    {
        MouseOnPage(QEvent::MouseButtonPress, scenePoint, Qt::LeftButton, Qt::LeftButton);
        MouseOnPage(QEvent::MouseButtonRelease, scenePoint, Qt::LeftButton, Qt::NoButton);
    }
    // The page's sheet where the window shows it.
    QRect SheetInWindow() const
    {
        QGraphicsView* view = PageView();
        QCoreApplication::processEvents();
        const QRect inView = view->mapFromScene(view->sceneRect()).boundingRect();
        return inView.translated(view->viewport()->mapTo(Window(), QPoint()));
    }
    // The item's frame where the window shows it.
    QRect ItemInWindow(const WorkbookItem& item) const
    {
        QGraphicsView* view = PageView();
        return view->mapFromScene(item.sceneBoundingRect())
            .boundingRect()
            .translated(view->viewport()->mapTo(Window(), QPoint()));
    }
    static void ExpectSamePlace(const QRect& now, const QRect& before, const char* what)
    {
        const int reach = 2;
        EXPECT_TRUE(std::abs(now.left() - before.left()) <= reach
            && std::abs(now.top() - before.top()) <= reach && std::abs(now.right() - before.right()) <= reach
            && std::abs(now.bottom() - before.bottom()) <= reach)
            << what << " at " << now.x() << "," << now.y() << " " << now.width() << "x" << now.height()
            << ", before at " << before.x() << "," << before.y() << " " << before.width() << "x"
            << before.height();
    }
    static bool ToolBarShown(WorkbookItem& item)
    {
        return QTest::qWaitFor([&item] { return item.GetToolBar() && item.GetToolBar()->isVisible(); }, 2000);
    }
    // The disc's movie written and opened in a video analysis display from the palette by its "open a
    // movie" choice, filed under a new run; the overlay of the analysed movie, or null.
    ZVideoOverlay* OpenTheDiscMovie(WorkbookItem*& item, VNVideoPlayer*& display,
        const QString& kind = DisplayClassNames::VideoAnalysisClass)
    {
        const QString movie = mFolder.filePath(QStringLiteral("falling-disc.avi"));
        EXPECT_TRUE(FallingDiscMovie::Write(movie)) << "the movie writer could not make an MJPG AVI";
        item = DisplayFromThePalette(kind);
        display = item ? qobject_cast<VNVideoPlayer*>(item->GetContentWidget()) : nullptr;
        EXPECT_NE(display, nullptr);
        if (!display)
            return nullptr;
        // The experiment holds no run yet: the movie is filed under a new one, asking nothing.
        mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), movie);
        ZTextButton* open = nullptr;
        for (QGraphicsItem* shown : display->scene()->items()) {
            auto* button = dynamic_cast<ZTextButton*>(shown);
            if (button && display->isAncestorOf(button) && button->isVisible()
                && button->objectName() == QLatin1String("Video_Player_Open_File_Label"))
                open = button;
        }
        EXPECT_NE(open, nullptr) << "the display offers no movie to open";
        if (!open)
            return nullptr;
        ClickOnPage(open->sceneBoundingRect().center());
        if (kind == DisplayClassNames::VideoPlayerClass) {
            // The movie shows its first frame before it can be analysed.
            EXPECT_TRUE(QTest::qWaitFor(
                [display] {
                    auto* player = display->GetPlayer();
                    return player
                        && (player->GetState() == OrvikVideo::IVideoPlayer::Stopped
                            || player->GetState() == OrvikVideo::IVideoPlayer::Paused);
                },
                10000))
                << "the movie did not open";
            ClickToolBar(*item, QStringLiteral("AnalyzeVideoProperty"));
        }
        EXPECT_TRUE(QTest::qWaitFor([display] { return display->IsInAnalysisMode(); }, 10000))
            << "the opened movie was not analysed";
        return dynamic_cast<ZVideoOverlay*>(display->FindAnalysisOverlay(display->CurrentVideoId()));
    }
    // The button of a property on the item's tool bar, as the bar shows it; null when the bar has none.
    static QWidget* ToolBarButton(WorkbookItem& item, const QString& property)
    {
        return PropertyToolBarButton(item, property);
    }
    // A click on the property's tool-bar button; the command it gives runs on the next turn.
    static void ClickToolBar(WorkbookItem& item, const QString& property)
    {
        ClickPropertyToolBarButton(item, property);
    }
    // The Workbook menu's New Page entry.
    QAction* NewPageEntry() const
    {
        for (QAction* title : Window()->menuBar()->actions()) {
            for (QAction* entry : title->menu() ? title->menu()->actions() : QList<QAction*>()) {
                if (entry->text() == ZResourceManager::GetString(NewPageText))
                    return entry;
            }
        }
        ADD_FAILURE() << "no New Page entry";
        return nullptr;
    }
    // A click on the page's tab.
    void ShowPage(int index)
    {
        QTabBar* tabs = Pages().tabBar();
        ASSERT_LT(index, tabs->count());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        ASSERT_TRUE(QTest::qWaitFor([this, index] { return Pages().currentIndex() == index; }, 2000));
        QCoreApplication::processEvents();
    }
    // The current page's display of that kind, or null.
    WorkbookItem* ItemOf(const QString& kind) const
    {
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (item->GetContentClassName() == kind)
                return item;
        }
        return nullptr;
    }
    // Where a person clicks into a display without pressing one of its buttons: on its title, or
    // inside its bottom-left corner.
    static QPointF InsideOf(const WorkbookItem& item)
    {
        const QGraphicsWidget* title = item.GetTitle();
        if (title && title->isVisible()) {
            const QRectF band = title->sceneBoundingRect();
            return QPointF(band.left() + 10, band.center().y());
        }
        return item.sceneBoundingRect().topLeft() + QPointF(8, 8);
    }
    // A drag of the selected display's frame by a page distance, let go on the page: the display
    // moves (the page snaps it to its grid and guides), keeping its size.
    void MoveByItsFrame(WorkbookItem& item, const QPointF& by)
    {
        ASSERT_TRUE(item.isSelected());
        const QRectF before = item.geometry();
        QGraphicsView* view = PageView();
        QWidget* viewport = view->viewport();
        // On the frame's band left of the left edge, a quarter down, clear of the handles and of the
        // tool bar above.
        const QPointF grip(before.left() - 2 / view->transform().m11(), before.top() + before.height() / 4);
        const QPoint over = view->mapFromScene(grip + by);
        mAsker->PlayDrag(QStringLiteral("WorkbookItemDrag"), [viewport, over](QDrag& drag) {
            QDragEnterEvent enter(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent move(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QDropEvent drop(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
            return drop.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
        });
        const int drags = mAsker->RequestsOf(QStringLiteral("WorkbookItemDrag")).size();
        MouseOnPage(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        MouseOnPage(QEvent::MouseMove, grip + QPointF(by.x() / 2, 0), Qt::NoButton, Qt::LeftButton);
        MouseOnPage(QEvent::MouseMove, grip + by, Qt::NoButton, Qt::LeftButton);
        MouseOnPage(QEvent::MouseButtonRelease, grip + by, Qt::LeftButton, Qt::NoButton);
        ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("WorkbookItemDrag")).size(), drags + 1)
            << "a press on the frame started no drag";
        const QPointF moved = item.geometry().topLeft() - before.topLeft();
        EXPECT_GE(moved.manhattanLength(), 5.0) << "the display did not move";
        EXPECT_EQ(item.geometry().size(), before.size());
    }
    static QVector<double> StoredValues(ZDepositoryDataStorage& store)
    {
        QVector<double> values;
        for (unsigned i = 0; i < store.GetCount(); ++i) {
            double value = 0;
            store.GetValueAt(i, value);
            values << value;
        }
        return values;
    }
    void DragOnPage(const QPointF& from, const QPointF& to)
    {
        MouseOnPage(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            MouseOnPage(QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::NoButton, Qt::LeftButton);
        MouseOnPage(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // The disc's movie opened in a movie display, a track made from its tool bar and the disc clicked
    // in the first frames, one a frame: the track's store of x.
    void TrackTheDiscByClicks(int frames, ZDepositoryDataStorage*& xs)
    {
        WorkbookItem* item = nullptr;
        VNVideoPlayer* display = nullptr;
        ZVideoOverlay* overlay = OpenTheDiscMovie(item, display, DisplayClassNames::VideoPlayerClass);
        ASSERT_NE(overlay, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickToolBar(*item, QStringLiteral("CreateTrackedObject")));
        auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
        ASSERT_NE(track, nullptr);
        xs = track->GetStorage(ZSinglePointTracker::XPosition);
        ASSERT_NE(xs, nullptr);
        ZDepositoryDataStorage* store = xs;
        for (int frame = 0; frame < frames; ++frame) {
            ClickOnPage(overlay->mapToScene(FallingDiscMovie::Centre(frame)));
            ASSERT_TRUE(
                QTest::qWaitFor([store, frame] { return int(store->GetCount()) == frame + 1; }, 2000));
        }
    }
    struct ExportedData
    {
        // The file's lines without the byte-order mark, and the preview's head and rows as cells.
        QStringList mLines;
        QList<QStringList> mPreview;
        // The preview's heads narrower than their text.
        QStringList mCutHeads;
    };
    // File > Export Data, the dialog's preview read as a person reads it, then its Export to the path.
    void ExportThroughTheFileMenu(const QString& path, ExportedData& out)
    {
        auto preview = std::make_shared<QList<QStringList>>();
        auto cut = std::make_shared<QStringList>();
        mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [this, path, preview, cut](QDialog& dialog) {
            auto& exporter = dynamic_cast<DataExportDialog&>(dialog);
            auto* view = qobject_cast<QTableView*>(exporter.GetCurrentPreviewWidget());
            QAbstractItemModel* model = view ? view->model() : nullptr;
            if (model) {
                QStringList heads;
                QHeaderView* header = view->horizontalHeader();
                for (int column = 0; column < model->columnCount(); ++column) {
                    heads << model->headerData(column, Qt::Horizontal).toString();
                    if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(heads.last()))
                        *cut << heads.last();
                }
                *preview << heads;
                for (int row = 0; row < model->rowCount(); ++row) {
                    QStringList cells;
                    for (int column = 0; column < model->columnCount(); ++column)
                        cells << model->index(row, column).data().toString();
                    *preview << cells;
                }
            }
            mAsker->AnswerFile(QStringLiteral("ExportData"), path);
            // The word on where the file went is taken as read.
            mAsker->Answer(QStringLiteral("ExportDataDone"), ZAskButton::Ok);
            // Shown, its Export button clicked at its place.
            exporter.show();
            auto* button = exporter.findChild<QPushButton*>(QStringLiteral("ExportButton"));
            EXPECT_TRUE(button && button->isVisible() && button->isEnabled()) << "no Export button to click";
            if (button)
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionExportData")));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "nothing was exported";
        QString text = QString::fromUtf8(file.readAll());
        if (text.startsWith(QChar(0xfeff)))
            text.remove(0, 1);
        out.mLines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        out.mPreview = *preview;
        out.mCutHeads = *cut;
    }
    WorkbookItem* OnlyItem() const
    {
        const QList<WorkbookItem*> items = CurrentPage()->GetContentScene()->GetItems();
        return items.size() == 1 ? items.first() : nullptr;
    }
};

TEST_F(ReopenedExperimentRoadTest, AReopenedTableIsDrawnInPlaceWithItsPromptsAndShowsItsToolBarOnAClick)
{
    Window()->show();
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    ASSERT_NE(item, nullptr);
    auto* table = qobject_cast<VNDataTable*>(item->GetContentWidget());
    ASSERT_NE(table, nullptr);
    const QRect sheet = SheetInWindow();
    const QRect place = ItemInWindow(*item);
    const QString prompt = table->GetHeaderTable()->GetMeasurementSelector(1)->GetText();
    EXPECT_EQ(prompt, QStringLiteral("Select Parameter"));
    // A click into a cell selects it and shows the table's bar.
    const QRectF cells = table->GetContentTable()->sceneBoundingRect();
    const QPointF inCell = cells.topLeft() + QPointF(cells.width() * 0.75, 30);
    ClickOnPage(inCell);
    EXPECT_TRUE(ToolBarShown(*item)) << "the new table shows no tool bar";

    const QString saved = mFolder.filePath(QStringLiteral("One table.vlm"));
    SaveByKeys(saved);
    ASSERT_TRUE(QFile::exists(saved));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    OpenByClicksInTheFileMenu(saved);
    item = OnlyItem();
    ASSERT_NE(item, nullptr) << "the table did not come back";
    table = qobject_cast<VNDataTable*>(item->GetContentWidget());
    ASSERT_NE(table, nullptr);

    ExpectSamePlace(SheetInWindow(), sheet, "the page");
    ExpectSamePlace(ItemInWindow(*item), place, "the table");
    for (int column = 0; column < 2; ++column)
        EXPECT_EQ(table->GetHeaderTable()->GetMeasurementSelector(column)->GetText(), prompt) << column;
    EXPECT_FALSE(Window()->isWindowModified()) << "the opened experiment shows as modified";
    const QRectF reopenedCells = table->GetContentTable()->sceneBoundingRect();
    ClickOnPage(reopenedCells.topLeft() + QPointF(reopenedCells.width() * 0.75, 30));
    EXPECT_TRUE(item->isSelected()) << "a click in the reopened table does not select it";
    EXPECT_TRUE(ToolBarShown(*item)) << "the reopened table shows no tool bar";
}

// One of every display the palette offers, a movie analysed with a track and a graph and a table of the
// track, saved and opened again: every display is where it was, is selected by a click inside it with
// its tool bar, moves by a drag of its frame, and the analysis is back and takes new points.
TEST_F(ReopenedExperimentRoadTest, EveryDisplayOfAReopenedExperimentIsSelectableMovableAndEditable)
{
    namespace Disc = FallingDiscMovie;
    Window()->show();
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    // Page 1: the movie display with the disc analysed, five points marked by clicks.
    WorkbookItem* movieItem = nullptr;
    VNVideoPlayer* movie = nullptr;
    ZVideoOverlay* overlay = OpenTheDiscMovie(movieItem, movie, DisplayClassNames::VideoPlayerClass);
    ASSERT_NE(overlay, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickToolBar(*movieItem, QStringLiteral("CreateTrackedObject")));
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr) << "no active tracked object";
    ZDepositoryDataStorage* xs = track->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* ys = track->GetStorage(ZSinglePointTracker::YPosition);
    ASSERT_TRUE(xs && ys);
    constexpr int Marked = 5;
    for (int frame = 0; frame < Marked; ++frame) {
        ClickOnPage(overlay->mapToScene(Disc::Centre(frame)));
        ASSERT_TRUE(QTest::qWaitFor([xs, frame] { return int(xs->GetCount()) == frame + 1; }, 2000))
            << "click " << frame << " left " << xs->GetCount() << " points";
    }
    const QVector<double> trackedYs = StoredValues(*ys);
    const QPointF origin = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool())->GetOriginInOverlay();
    // A graph of the track's y and a table of its x beside the movie.
    WorkbookItem* graphItem = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = graphItem ? qobject_cast<VNLineGraph*>(graphItem->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    const QString yStore = ys->GetMeasurementId().toString();
    ChooseFromTheMenuWhere(
        vertical->GetDataSelector(),
        [yStore](const QAction& action) { return action.data().toString() == yStore; },
        QStringLiteral("the track's y"));
    const QString yTitle = vertical->GetSelectorText();
    // By the track's symbol, as its table column and the legend name it.
    EXPECT_EQ(yTitle, QStringLiteral("y (m)"));
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    const QString xStore = xs->GetMeasurementId().toString();
    ChooseFromTheMenuWhere(
        table->GetHeaderTable()->GetMeasurementSelector(1),
        [xStore](const QAction& action) { return action.data().toString() == xStore; },
        QStringLiteral("the track's x"));
    const QString xHead = table->GetHeaderTable()->GetMeasurementSelector(1)->GetText();

    // Page 2: every other kind of the palette.
    ASSERT_TRUE(ChooseMenuEntry(*Window(), NewPageEntry()));
    ASSERT_EQ(Pages().count(), 2);
    const QStringList onPageOne = { DisplayClassNames::VideoPlayerClass, DisplayClassNames::LineGraphClass,
        DisplayClassNames::DataTableClass };
    QStringList others;
    for (PageDisplayPaletteItemWidgetAction* entry : CurrentPage()->GetDisplayPalette()->GetEntries()) {
        if (!onPageOne.contains(entry->GetGuid()) && !others.contains(entry->GetGuid()))
            others << entry->GetGuid();
    }
    ASSERT_GE(others.size(), 8) << qPrintable(others.join(QLatin1Char(' ')));
    for (const QString& kind : others)
        EXPECT_NE(DisplayFromThePalette(kind), nullptr) << "the palette made no " << qPrintable(kind);
    QCoreApplication::processEvents();

    // Where each display is seen, page by page.
    QVector<QMap<QString, QRect>> places(2);
    for (int page = 0; page < 2; ++page) {
        ASSERT_NO_FATAL_FAILURE(ShowPage(page));
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems())
            places[page][item->GetContentClassName()] = ItemInWindow(*item);
    }
    const QRect sheet = SheetInWindow();

    const QString saved = mFolder.filePath(QStringLiteral("Every display.vlm"));
    SaveByKeys(saved);
    ASSERT_TRUE(QFile::exists(saved));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    OpenByClicksInTheFileMenu(saved);
    ASSERT_EQ(Pages().count(), 2) << "the experiment did not open";
    EXPECT_FALSE(Window()->isWindowModified()) << "the opened experiment shows as modified";
    SaveScreenshot(QStringLiteral("road-reopened-movie"));

    // Every display: at its place, selected by a click inside with its tool bar, moved by its frame. A
    // click on an empty movie display's offer to open a movie is cancelled.
    mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), QString());
    for (int page = 1; page >= 0; --page) {
        ASSERT_NO_FATAL_FAILURE(ShowPage(page));
        ExpectSamePlace(SheetInWindow(), sheet, "the page");
        const QList<WorkbookItem*> items = CurrentPage()->GetContentScene()->GetItems();
        EXPECT_EQ(items.size(), places[page].size()) << "page " << page + 1;
        for (WorkbookItem* item : items) {
            const QString kind = item->GetContentClassName();
            ExpectSamePlace(ItemInWindow(*item), places[page].value(kind), qPrintable(kind));
        }
        SaveScreenshot(QStringLiteral("road-reopened-page-%1").arg(page + 1));
        for (WorkbookItem* item : items) {
            SCOPED_TRACE(qPrintable(item->GetContentClassName()));
            ClickOnPage(InsideOf(*item));
            EXPECT_TRUE(item->isSelected()) << "a click inside does not select it";
            EXPECT_TRUE(ToolBarShown(*item)) << "a click inside shows no tool bar";
            // Down into the page from the upper row, up from the lower one.
            const bool upper
                = item->geometry().center().y() < CurrentPage()->GetContentScene()->sceneRect().center().y();
            ASSERT_NO_FATAL_FAILURE(MoveByItsFrame(*item, QPointF(20, upper ? 20 : -20)));
        }
    }

    // The analysis is back: the track, the axes and the stick on the movie's picture.
    movieItem = ItemOf(DisplayClassNames::VideoPlayerClass);
    movie = movieItem ? qobject_cast<VNVideoPlayer*>(movieItem->GetContentWidget()) : nullptr;
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->IsInAnalysisMode());
    overlay = dynamic_cast<ZVideoOverlay*>(movie->FindAnalysisOverlay(movie->CurrentVideoId()));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible()) << "the movie shows no analysis";
    track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr) << "the track did not come back";
    EXPECT_TRUE(track->isVisible()) << "the track's crosses are not shown";
    ys = track->GetStorage(ZSinglePointTracker::YPosition);
    xs = track->GetStorage(ZSinglePointTracker::XPosition);
    ASSERT_TRUE(xs && ys);
    EXPECT_EQ(StoredValues(*ys), trackedYs);
    auto* axes = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool());
    auto* stick = dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool());
    ASSERT_TRUE(axes && stick);
    EXPECT_TRUE(axes->isVisible()) << "the axes are not shown";
    EXPECT_TRUE(stick->isVisible()) << "the stick is not shown";
    EXPECT_EQ(axes->GetOriginInOverlay(), origin);
    // The graph and the table show what they showed.
    graphItem = ItemOf(DisplayClassNames::LineGraphClass);
    graph = graphItem ? qobject_cast<VNLineGraph*>(graphItem->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr);
    vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->GetSelectorText(), yTitle) << "the graph's vertical axis lost its title";
    tableItem = ItemOf(DisplayClassNames::DataTableClass);
    table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetHeaderTable()->GetMeasurementSelector(1)->GetText(), xHead);

    // The analysis takes the next point where it is clicked, and the stick's end follows a drag.
    // The tool bar's next-frame button steps to the first frame without a point.
    const double firstFree = Marked / Disc::Rate;
    for (int step = 0; step < 2 * Marked && overlay->GetCurrentFrame().mTime < firstFree - 1e-6; ++step) {
        const double at = overlay->GetCurrentFrame().mTime;
        ASSERT_NO_FATAL_FAILURE(ClickToolBar(*movieItem, QStringLiteral("NextFrameProperty")));
        ASSERT_TRUE(QTest::qWaitFor([overlay, at] { return overlay->GetCurrentFrame().mTime > at; }, 5000))
            << "the movie did not step on from " << at << " s";
    }
    ASSERT_NEAR(overlay->GetCurrentFrame().mTime, firstFree, 1e-6);
    const unsigned before = xs->GetCount();
    ClickOnPage(overlay->mapToScene(Disc::Centre(Marked)));
    EXPECT_TRUE(QTest::qWaitFor([xs, before] { return xs->GetCount() == before + 1; }, 2000))
        << "a click on the reopened movie marked " << xs->GetCount() - before << " points";
    // The disc goes on sideways by a frame's step: the same step the last two points are apart.
    const QVector<double> xsNow = StoredValues(*xs);
    ASSERT_EQ(xsNow.size(), Marked + 1);
    EXPECT_NEAR(xsNow[Marked] - xsNow[Marked - 1], xsNow[Marked - 1] - xsNow[Marked - 2],
        0.25 * std::abs(xsNow[Marked - 1] - xsNow[Marked - 2]))
        << "the new point at x " << xsNow[Marked] << " does not follow the path";
    QList<ZDragHandle*> ends;
    for (QGraphicsItem* child : stick->childItems())
        if (auto* handle = dynamic_cast<ZDragHandle*>(child); handle && handle->isVisible())
            ends.append(handle);
    ASSERT_EQ(ends.size(), 2) << "the stick shows no two ends to drag";
    const QPointF end = ends[1]->pos();
    DragOnPage(ends[1]->sceneBoundingRect().center(), overlay->mapToScene(end + QPointF(30, 20)));
    EXPECT_GT(QLineF(ends[1]->pos(), end).length(), 20.0) << "the stick's end did not move";

    // The menus answer the first click after the clicks on the page: Undo takes the stick's move back.
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    EXPECT_LT(QLineF(ends[1]->pos(), end).length(), 0.5) << "Undo did not take the stick's move back";
}

// A movie's track saved, the program ended and started again, the file opened: File > Export Data
// writes the track as it wrote it before the save, value for value, and its preview shows those rows.
TEST_F(ReopenedExperimentRoadTest, AReopenedTrackExportsAsItWasSavedAndItsPreviewShowsTheRows)
{
    Window()->show();
    constexpr int Marked = 8;
    ZDepositoryDataStorage* xs = nullptr;
    ASSERT_NO_FATAL_FAILURE(TrackTheDiscByClicks(Marked, xs));
    const QVector<double> xValues = StoredValues(*xs);
    ExportedData before;
    ASSERT_NO_FATAL_FAILURE(ExportThroughTheFileMenu(mFolder.filePath(QStringLiteral("before.csv")), before));
    // The head and a row for every point the track holds.
    ASSERT_EQ(before.mLines.size(), Marked + 1) << qPrintable(before.mLines.join(QLatin1Char('\n')));
    ASSERT_EQ(before.mPreview.size(), Marked + 1);
    const QString saved = mFolder.filePath(QStringLiteral("Track.vlm"));
    SaveByKeys(saved);
    ASSERT_TRUE(QFile::exists(saved));

    // File > Exit and a new start of the program, then File > Open.
    mApp.reset();
    Namespaces::ZNamespaceFactory::Install(nullptr);
    mApp = std::make_unique<AppUnderTest>(Arguments());
    mAsker.reset();
    mAsker = std::make_unique<ScriptedAsker>();
    mApp->StartUp();
    OpenByClicksInTheFileMenu(saved);
    ASSERT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("Track.vlm")))
        << qPrintable(Window()->windowTitle());
    ExportedData after;
    ASSERT_NO_FATAL_FAILURE(ExportThroughTheFileMenu(mFolder.filePath(QStringLiteral("after.csv")), after));
    EXPECT_EQ(after.mLines, before.mLines);
    // The header names the track's position; every row holds the x the track had at that frame.
    const QStringList header = after.mLines.value(0).split(QLatin1Char(','));
    const int xColumn = header.indexOf(QStringLiteral("\"x (m) Run 1\""));
    ASSERT_GE(xColumn, 0) << qPrintable(after.mLines.value(0));
    for (int row = 1; row < after.mLines.size(); ++row) {
        const QStringList cells = after.mLines[row].split(QLatin1Char(','));
        bool ok = false;
        const double x = cells.value(xColumn).toDouble(&ok);
        ASSERT_TRUE(ok) << "row " << row << ": " << qPrintable(after.mLines[row]);
        // Two decimals, as the column shows them.
        EXPECT_NEAR(x, xValues.value(row - 1), 0.0051) << "row " << row;
    }
    // The preview shows the same rows under the same heads, each head whole.
    EXPECT_TRUE(after.mCutHeads.isEmpty()) << qPrintable(after.mCutHeads.join(QLatin1String(" | ")));
    ASSERT_EQ(after.mPreview.size(), after.mLines.size());
    for (int row = 0; row < after.mPreview.size(); ++row)
        EXPECT_EQ(after.mPreview[row],
            after.mLines[row].split(QLatin1Char(',')).replaceInStrings(QStringLiteral("\""), QString()))
            << "preview row " << row;
}

// A track's x and y shown by a table's columns, then exported by File > Export Data: the file and its
// preview head each column with the text its table column shows (the track's symbol and unit, as
// Experiment Data and the menus name it) and its run.
TEST_F(ReopenedExperimentRoadTest, TheExportHeadsATracksColumnsAsTheTableDoes)
{
    Window()->resize(1400, 900);
    Window()->show();
    constexpr int Marked = 4;
    ZDepositoryDataStorage* xs = nullptr;
    ASSERT_NO_FATAL_FAILURE(TrackTheDiscByClicks(Marked, xs));
    const QString xStore = xs->GetMeasurementId().toString();
    const auto isX = [xStore](const QAction& action) { return action.data().toString() == xStore; };
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    ZDataSelectorGraphicsItem* head = table->GetHeaderTable()->GetMeasurementSelector(1);
    ChooseFromTheMenuWhere(head, isX, QStringLiteral("the track's x"));
    QCoreApplication::processEvents();
    const QString tableHead = head->GetText();
    EXPECT_EQ(tableHead, QStringLiteral("x (m)"));
    ExportedData exported;
    ASSERT_NO_FATAL_FAILURE(
        ExportThroughTheFileMenu(mFolder.filePath(QStringLiteral("names.csv")), exported));
    const QStringList heads = exported.mLines.value(0).split(QLatin1Char(','));
    EXPECT_TRUE(heads.contains(QLatin1Char('"') + tableHead + QStringLiteral(" Run 1\"")))
        << qPrintable(heads.join('|'));
    EXPECT_TRUE(heads.contains(QStringLiteral("\"y (m) Run 1\""))) << qPrintable(heads.join('|'));
    for (const QString& text : heads)
        EXPECT_FALSE(text.contains(QStringLiteral("Position"))) << qPrintable(text);
    ASSERT_FALSE(exported.mPreview.isEmpty());
    EXPECT_EQ(
        exported.mPreview.first(), QStringList(heads).replaceInStrings(QStringLiteral("\""), QString()));
}

// The computer's sound on every display kind that shows a measurement, saved and opened again.
class ReopenedSoundRoadTest : public RoadSoundFixture
{
protected:
    // The measurement selectors a person sees on the display, top to bottom and left to right.
    static QList<ZDataSelectorGraphicsItem*> SelectorsOf(const WorkbookItem& item)
    {
        QList<ZDataSelectorGraphicsItem*> found;
        for (QGraphicsItem* child : item.scene()->items(item.sceneBoundingRect())) {
            auto* selector = dynamic_cast<ZDataSelectorGraphicsItem*>(child);
            if (selector && selector->isVisible() && item.isAncestorOf(selector))
                found << selector;
        }
        std::sort(found.begin(), found.end(), [](ZDataSelectorGraphicsItem* a, ZDataSelectorGraphicsItem* b) {
            const QPointF pa = a->scenePos();
            const QPointF pb = b->scenePos();
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return found;
    }
    // The display's title and the names its measurement selectors show (not its runs': nothing was
    // recorded, and the live readings they name are not kept in a file).
    static QStringList TextsOf(const WorkbookItem& item)
    {
        QStringList texts;
        if (const ZTextItemWidget* title = item.GetTitle())
            texts << title->GetText();
        for (ZDataSelectorGraphicsItem* selector : SelectorsOf(item)) {
            if (!selector->IsRunEditMode())
                texts << selector->GetText();
        }
        return texts;
    }
};

TEST_F(ReopenedSoundRoadTest, EveryDisplayKindComesBackWithItsTitlesAndMeasurementNames)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    // Open, the tool lies over the page, where the new displays go.
    ASSERT_NO_FATAL_FAILURE(CloseTheSetupTool());
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    const QString name = measurement->GetLongName();
    const QStringList prompts = { QStringLiteral("None"), QStringLiteral("Select Parameter") };
    const QStringList kinds = { DisplayClassNames::LineGraphClass, DisplayClassNames::DataTableClass,
        DisplayClassNames::DataDigitsClass, DisplayClassNames::DataMeterClass,
        DisplayClassNames::BarMeterClass, DisplayClassNames::ScopeClass,
        DisplayClassNames::SpectralAnalyzerClass, DisplayClassNames::HistogramDisplayClass };
    QMap<QString, QStringList> shown;
    for (const QString& kind : kinds) {
        SCOPED_TRACE(qPrintable(kind));
        WorkbookItem* item = DisplayFromThePalette(kind);
        ASSERT_NE(item, nullptr);
        QCoreApplication::processEvents();
        // The display's first measurement prompt takes the sound from its menu.
        ZDataSelectorGraphicsItem* prompt = nullptr;
        for (ZDataSelectorGraphicsItem* selector : SelectorsOf(*item)) {
            if (!prompt && prompts.contains(selector->GetText()))
                prompt = selector;
        }
        ASSERT_NE(prompt, nullptr) << "no measurement prompt among "
                                   << qPrintable(TextsOf(*item).join(QLatin1String(" | ")));
        ChooseFromTheMenu(prompt, name);
        QCoreApplication::processEvents();
        shown[kind] = TextsOf(*item);
        EXPECT_TRUE(shown[kind].contains(name)) << qPrintable(shown[kind].join(QLatin1String(" | ")));
    }

    const QString saved = mFolder.filePath(QStringLiteral("Sound displays.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    NewThroughTheFileMenu();
    OpenThroughTheFileMenu(saved);
    QCoreApplication::processEvents();
    int found = 0;
    for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
        const QString kind = item->GetContentClassName();
        if (!shown.contains(kind))
            continue;
        ++found;
        EXPECT_EQ(TextsOf(*item), shown[kind]) << qPrintable(kind);
    }
    EXPECT_EQ(found, kinds.size());
}

} // namespace
