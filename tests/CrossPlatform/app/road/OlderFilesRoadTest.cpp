// A teacher opens files of the older programs through the File menu, clicked in the menu bar, then a
// cut-off copy of each: the good files become experiments with their runs and pages; a cut-off copy is
// refused with a message naming it, and the experiment open before stays as it was. An imported file
// is saved as an experiment file of its own, never in the older format.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/ImportFixtureRecipes.h"
#include "tests/support/videoanalysis/FallingDiscMovie.h"

#include "framework/core/language/ZResourceManager.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/pages/VNTextEntry.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/format/ZNumberFormatter.h"

#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGraphicsView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextDocument>

#include <algorithm>

namespace {

class OlderFilesRoadTest : public RoadFixture
{
protected:
    // The File menu opened by a click on its title in the menu bar, and the entry clicked at its place.
    void ClickInTheFileMenu(const char* actionName)
    {
        QAction* entry = Action(actionName);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(ChooseMenuEntry(*Window(), entry));
    }
    // File > Open clicked in the menu, the file chosen in the open dialog.
    void OpenByTheFileMenu(const QString& path) { OpenByClicksInTheFileMenu(path); }
    // The item's rectangle as a fraction of its page.
    static QRectF PlaceOnThePage(WorkbookItem* item)
    {
        const QRectF page = item->scene() ? item->scene()->sceneRect() : QRectF();
        const QRectF r = item->sceneBoundingRect();
        if (page.isEmpty())
            return QRectF();
        return QRectF((r.left() - page.left()) / page.width(), (r.top() - page.top()) / page.height(),
            r.width() / page.width(), r.height() / page.height());
    }
    static void ExpectPlace(WorkbookItem* item, const QRectF& expected)
    {
        constexpr double Near = 0.03;
        const QRectF place = PlaceOnThePage(item);
        SCOPED_TRACE(item->GetContentClassName().toStdString());
        EXPECT_NEAR(place.left(), expected.left(), Near);
        EXPECT_NEAR(place.top(), expected.top(), Near);
        EXPECT_NEAR(place.width(), expected.width(), Near);
        EXPECT_NEAR(place.height(), expected.height(), Near);
    }
    // The page's items, top to bottom and left to right.
    QList<WorkbookItem*> ItemsOfPage(int index) const
    {
        QList<WorkbookItem*> items = Pages().GetPage(index)->GetContentScene()->GetItems();
        std::sort(items.begin(), items.end(), [](WorkbookItem* a, WorkbookItem* b) {
            const QPointF p = a->sceneBoundingRect().topLeft();
            const QPointF q = b->sceneBoundingRect().topLeft();
            return qFuzzyCompare(p.y() + 1, q.y() + 1) ? p.x() < q.x() : p.y() < q.y();
        });
        return items;
    }
    QString ImportedTitle(const QString& baseName) const
    {
        return ZResourceManager::GetString(61684).arg(baseName);
    }
    // The recipe written into the folder as a file of its kind; with cut, only its first half.
    QString Write(const QString& kind, const QString& recipe, bool cut = false) const
    {
        const QString path
            = mFolder.filePath(recipe + (cut ? QStringLiteral("-cut.") : QStringLiteral(".")) + kind);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        const QByteArray bytes = ImportFixtureRecipes::Make(kind, recipe);
        file.write(cut ? bytes.left(bytes.size() / 2) : bytes);
        return path;
    }
    QStringList Titles() const
    {
        QStringList titles;
        WorkBookTabBar* tabs = Pages().GetTabBar();
        for (int index = 0; tabs && index < tabs->count(); ++index)
            titles << tabs->tabText(index);
        return titles;
    }
    static QStringList SourceNames()
    {
        QList<ZData::IDataSource*> sources;
        ZDataRepository::Instance()->ListDataSources(sources);
        QStringList names;
        for (ZData::IDataSource* source : sources)
            names << source->GetLongName();
        names.sort();
        return names;
    }
    static QVector<double> ValuesOf(ZDataMeasurement& measurement, const QUuid& run)
    {
        QVector<double> values;
        ZDataSet* dataSet = measurement.LookupDataSet(run);
        for (uint32_t i = 0; dataSet && i < dataSet->GetCount(); ++i) {
            ZDataValue value;
            dataSet->GetValue(i, value);
            values << value.GetValue();
        }
        return values;
    }
    static int RecordedRuns(ZDataMeasurement& measurement)
    {
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        return runs.size();
    }
    QStringList ClassesOnTheCurrentPage() const
    {
        QStringList classes;
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems())
            classes << item->GetContentClassName();
        return classes;
    }
    // Opens the cut-off copy and checks it is refused by name, the open experiment untouched.
    void ExpectRefused(const QString& path)
    {
        const QStringList titles = Titles();
        const QStringList sources = SourceNames();
        const QString windowTitle = Window()->windowTitle();
        const int page = Pages().currentIndex();
        const QStringList classes = ClassesOnTheCurrentPage();
        mAsker->Answer(QStringLiteral("SystemError"), ZAskButton::Ok);
        OpenByTheFileMenu(path);
        QApplication::processEvents();
        const QList<ScriptedAsker::Request> errors = mAsker->RequestsOf(QStringLiteral("SystemError"));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().mText.contains(QFileInfo(path).fileName()))
            << errors.first().mText.toStdString();
        EXPECT_EQ(Window()->windowTitle(), windowTitle);
        EXPECT_EQ(Titles(), titles);
        EXPECT_EQ(Pages().currentIndex(), page);
        EXPECT_EQ(SourceNames(), sources);
        EXPECT_EQ(ClassesOnTheCurrentPage(), classes);
        if (ZDataMeasurement* y = MeasurementNamed(QStringLiteral("y")))
            EXPECT_EQ(RecordedRuns(*y), 2);
    }
};

TEST_F(OlderFilesRoadTest, AnOlderDesktopFileOpensAndItsCutOffCopyIsRefusedByName)
{
    Window()->show();
    OpenByTheFileMenu(Write(QStringLiteral("kqd"), QStringLiteral("workbook")));
    QApplication::processEvents();
    ASSERT_EQ(Titles(),
        (QStringList { QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Solo") }));
    EXPECT_TRUE(SourceNames().contains(QStringLiteral("y")));
    // The sensor's two runs in its unit, and page 1's graph of them.
    ZDataMeasurement* y = MeasurementNamed(QStringLiteral("y"));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(RecordedRuns(*y), 2);
    EXPECT_EQ(y->GetUnitName(), QStringLiteral("°C"));
    EXPECT_EQ(ClassesOnTheCurrentPage().count(QStringLiteral("VNLineGraph")), 1)
        << qPrintable(ClassesOnTheCurrentPage().join(QLatin1Char(',')));
    EXPECT_TRUE(Window()->windowTitle().startsWith(ImportedTitle(QStringLiteral("workbook"))))
        << Window()->windowTitle().toStdString();
    ExpectRefused(Write(QStringLiteral("kqd"), QStringLiteral("workbook"), true));
}

TEST_F(OlderFilesRoadTest, AHandheldFileOpensAndItsCutOffCopyIsRefusedByName)
{
    Window()->show();
    OpenByTheFileMenu(Write(QStringLiteral("hvx"), QStringLiteral("temp_timer_calc")));
    QApplication::processEvents();
    EXPECT_TRUE(Window()->windowTitle().startsWith(ImportedTitle(QStringLiteral("temp_timer_calc"))))
        << Window()->windowTitle().toStdString();
    ASSERT_GE(Pages().count(), 2) << "a page for each graph and the table";
    // The temperature's two runs in its unit, and the calculation F = T*1.8+32 over each of them.
    ZDataMeasurement* temperature = MeasurementNamed(QStringLiteral("Temperature"));
    ZDataMeasurement* fahrenheit = MeasurementNamed(QStringLiteral("F"));
    ASSERT_NE(temperature, nullptr);
    ASSERT_NE(fahrenheit, nullptr);
    EXPECT_EQ(temperature->GetUnitName(), QStringLiteral("°C"));
    EXPECT_EQ(fahrenheit->GetUnitName(), QStringLiteral("deg F"));
    QList<QUuid> runs;
    temperature->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 2);
    for (const QUuid& run : runs) {
        const QVector<double> celsius = ValuesOf(*temperature, run);
        const QVector<double> computed = ValuesOf(*fahrenheit, run);
        ASSERT_FALSE(celsius.isEmpty());
        ASSERT_EQ(computed.size(), celsius.size());
        for (int i = 0; i < celsius.size(); ++i)
            EXPECT_NEAR(computed[i], celsius[i] * 1.8 + 32, 1e-9) << "row " << i;
    }
    ExpectRefused(Write(QStringLiteral("hvx"), QStringLiteral("temp_timer_calc"), true));
}

TEST_F(OlderFilesRoadTest, AnImportedFileIsSavedAsANewExperimentFileAndNeverInTheOlderFormat)
{
    Window()->show();
    const QString older = Write(QStringLiteral("kqd"), QStringLiteral("rotary_replay"));
    QFile original(older);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    // The file names no interface: the interface it was recorded with is asked for, and the one
    // offered first taken.
    mAsker->AnswerDialog(QStringLiteral("chooseTargetInterfaceDialog"),
        [](QDialog& dialog) { return ClickDialogButton(dialog, QDialogButtonBox::Ok); });
    OpenByTheFileMenu(older);
    // The file holds no pages: the open's note says why the page is empty.
    const QList<ScriptedAsker::Request> notes = mAsker->RequestsOf(QStringLiteral("ImportMessage"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().mText.contains(ZResourceManager::GetString(61685)))
        << notes.first().mText.toStdString();
    // The title names no older file that a save would write.
    EXPECT_FALSE(Window()->windowTitle().contains(QStringLiteral(".kqd")))
        << Window()->windowTitle().toStdString();
    EXPECT_TRUE(Window()->windowTitle().startsWith(ImportedTitle(QStringLiteral("rotary_replay"))))
        << Window()->windowTitle().toStdString();

    // File > Save asks for a new experiment file.
    const QString saved = mFolder.filePath(QStringLiteral("rotary_replay.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ClickInTheFileMenu("mActionSave");
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("SaveExperimentAs")).size(), 1);
    ASSERT_TRUE(QFileInfo::exists(saved));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), bytes) << "the older file was written";
    EXPECT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("rotary_replay.vlm")))
        << Window()->windowTitle().toStdString();
}

TEST_F(OlderFilesRoadTest, AMissingMovieIsToldOnceByItsTrueMessage)
{
    Window()->show();
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    OpenByTheFileMenu(Write(QStringLiteral("kqd"), QStringLiteral("workbook_media")));
    // The display's player reports a movie it cannot play while it loads: any such report comes within
    // this bounded wait, which a good open sits out.
    const int asked = mAsker->Requests().size();
    static_cast<void>(QTest::qWaitFor([this, asked] { return mAsker->Requests().size() > asked; }, 2000));
    const QList<ScriptedAsker::Request> notes = mAsker->RequestsOf(QStringLiteral("ImportMessage"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(
        notes.first().mText.contains(ZResourceManager::GetString(61678) + QStringLiteral(" media.avi")))
        << notes.first().mText.toStdString();
    // No second message says the missing movie is damaged, nor names the player's back end.
    for (const ScriptedAsker::Request& request : mAsker->Requests()) {
        EXPECT_FALSE(request.mText.contains(ZResourceManager::GetString(10363)))
            << request.mText.toStdString();
        EXPECT_FALSE(request.mText.contains(ZResourceManager::GetString(10376)))
            << request.mText.toStdString();
    }
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("VideoError")).isEmpty());
}

TEST_F(OlderFilesRoadTest, AMissingMoviesDisplaySaysSoAndItsMovieCanBeChosenAgain)
{
    Window()->show();
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    OpenByTheFileMenu(Write(QStringLiteral("kqd"), QStringLiteral("workbook_media")));
    VNVideoPlayer* display = nullptr;
    for (WorkbookItem* item : ItemsOfPage(0))
        if (auto* movie = dynamic_cast<VNVideoPlayer*>(item->GetContent()))
            display = movie;
    ASSERT_NE(display, nullptr);
    QGraphicsView* view = display->scene()->views().value(0);
    ASSERT_NE(view, nullptr);
    const auto shownIn = [view, display](const char* objectName) -> QGraphicsWidget* {
        for (QGraphicsItem* item : display->scene()->items()) {
            auto* widget = dynamic_cast<QGraphicsWidget*>(item);
            if (widget && widget->isVisible() && display->isAncestorOf(widget)
                && widget->objectName() == QLatin1String(objectName)
                && view->viewport()->rect().contains(
                    view->mapFromScene(widget->sceneBoundingRect()).boundingRect()))
                return widget;
        }
        return nullptr;
    };
    // The empty display names its missing movie above its choices, all whole in the page's view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn("Movie_Missing_Label") != nullptr; }, 2000))
        << "the display does not say that its movie is missing";
    auto* note = static_cast<ZTextElement*>(shownIn("Movie_Missing_Label"));
    EXPECT_EQ(note->GetText(), ZResourceManager::GetString(61678) + QStringLiteral(" media.avi"));
    EXPECT_GE(note->size().width(), note->TextBoundingRect(note->GetText()).width() - 0.5);
    QGraphicsWidget* open = shownIn("Video_Player_Open_File_Label");
    ASSERT_NE(open, nullptr) << "the display offers no movie to open";
    EXPECT_LE(note->sceneBoundingRect().bottom(), open->sceneBoundingRect().top());
    EXPECT_TRUE(display->sceneBoundingRect().contains(note->sceneBoundingRect()));

    SaveScreenshot(QStringLiteral("road-missing-movie"));

    // The teacher opens the movie again through the display's own choice.
    const QString movie = mFolder.filePath(QStringLiteral("media-found.avi"));
    ASSERT_TRUE(FallingDiscMovie::Write(movie));
    mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), movie);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        view->mapFromScene(open->sceneBoundingRect().center()));
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("ChooseMovieFile")).size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([display] { return display->CurrentPageIndex() == 1; }, 5000))
        << "the chosen movie is not shown";
    EXPECT_TRUE(display->PlaybackFileName().endsWith(QStringLiteral("media-found.avi")))
        << display->PlaybackFileName().toStdString();
    EXPECT_EQ(shownIn("Movie_Missing_Label"), nullptr) << "the display still calls its movie missing";
}

TEST_F(OlderFilesRoadTest, AHandheldFilesTypedInColumnStaysThroughTheOpenAndASaveAndOpen)
{
    Window()->show();
    // The file has no display: the open's note says why its page is empty.
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    OpenByTheFileMenu(Write(QStringLiteral("hvx"), QStringLiteral("temp_timer")));
    const auto typedIn = [] {
        QVector<double> values;
        ZDataMeasurement* mass = MeasurementNamed(QStringLiteral("Mass"));
        EXPECT_NE(mass, nullptr);
        if (!mass)
            return values;
        QList<ZDataSet*> sets;
        mass->GetDataSets(sets, ZData::IDataMeasurement::SelectAll);
        for (ZDataSet* set : sets)
            for (uint32_t i = 0; i < set->GetCount(); ++i) {
                ZDataValue value;
                set->GetValue(i, value);
                values << value.GetValue();
            }
        return values;
    };
    const QVector<double> typed { 1.5, 2.5, 3.5 };
    EXPECT_EQ(typedIn(), typed);
    const QString saved = mFolder.filePath(QStringLiteral("temp_timer.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ClickInTheFileMenu("mActionSaveAs");
    ASSERT_TRUE(QFileInfo::exists(saved));
    ClickInTheFileMenu("mActionNewExperiment");
    EXPECT_EQ(MeasurementNamed(QStringLiteral("Mass")), nullptr) << "New kept the experiment";
    OpenByTheFileMenu(saved);
    EXPECT_EQ(typedIn(), typed);
}

TEST_F(OlderFilesRoadTest, AnOlderPagesPictureTextsAndMovieStandAtTheirPlacesWithTheirContent)
{
    Window()->resize(1280, 860);
    Window()->show();
    const QString path = Write(QStringLiteral("kqd"), QStringLiteral("workbook_media"));
    {
        QFile movie(mFolder.filePath(QStringLiteral("media.avi")));
        ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
        movie.write("a movie");
    }
    OpenByTheFileMenu(path);
    ASSERT_GE(Pages().count(), 1);
    // Each display where the older page of 800 x 600 placed it.
    const QList<WorkbookItem*> items = ItemsOfPage(0);
    ASSERT_EQ(items.size(), 4);
    const std::pair<const char*, QRectF> expected[] = {
        { "VNImageElement", QRectF(0.0, 0.0, 0.5, 0.5) },
        { "VNTextEntry", QRectF(0.5, 0.0, 0.5, 0.25) },
        { "VNTextEntry", QRectF(0.5, 0.25, 0.5, 0.25) },
        { "VNVideoPlayer", QRectF(0.0, 0.5, 1.0, 0.5) },
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->GetContentClassName(), QLatin1String(expected[i].first));
        ExpectPlace(items[i], expected[i].second);
    }
    // The text entry and the one linked to it show the older text; the movie is the one beside the file.
    for (int i : { 1, 2 }) {
        auto* entry = dynamic_cast<VNTextEntry*>(items[i]->GetContent());
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->mTextItem, nullptr);
        EXPECT_EQ(
            entry->mTextItem->GetDocument()->toPlainText(), QStringLiteral("Question: what falls faster?"));
    }
    auto* movie = dynamic_cast<VNVideoPlayer*>(items[3]->GetContent());
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->PlaybackFileName().endsWith(QStringLiteral("media.avi")))
        << movie->PlaybackFileName().toStdString();
}

TEST_F(OlderFilesRoadTest, AnOlderWorkbooksDisplaysStandAtTheirPlacesOnTheirPages)
{
    Window()->resize(1280, 860);
    Window()->show();
    OpenByTheFileMenu(Write(QStringLiteral("kqd"), QStringLiteral("workbook")));
    ASSERT_EQ(Pages().count(), 3);
    // Page 1 of 800 x 600: the digits of the two runs (the source that is gone shows nothing) share
    // the rectangle (0, 0)-(480, 200), the graph takes (0, 300)-(800, 600).
    QList<WorkbookItem*> first = ItemsOfPage(0);
    ASSERT_FALSE(first.isEmpty());
    WorkbookItem* graph = first.takeLast();
    EXPECT_EQ(graph->GetContentClassName(), QStringLiteral("VNLineGraph"));
    ExpectPlace(graph, QRectF(0.0, 0.5, 1.0, 0.5));
    QRectF digits;
    for (WorkbookItem* item : first) {
        EXPECT_EQ(item->GetContentClassName(), QStringLiteral("VNDataDigits"));
        digits |= PlaceOnThePage(item);
    }
    EXPECT_NEAR(digits.left(), 0.0, 0.03);
    EXPECT_NEAR(digits.top(), 0.0, 0.03);
    EXPECT_NEAR(digits.right(), 0.6, 0.03);
    EXPECT_NEAR(digits.bottom(), 1.0 / 3.0, 0.03);
    // Page 2: the scope on the left half, the histogram on the right.
    const QList<WorkbookItem*> second = ItemsOfPage(1);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0]->GetContentClassName(), QStringLiteral("VNScope"));
    ExpectPlace(second[0], QRectF(0.0, 0.0, 0.5, 1.0));
    EXPECT_EQ(second[1]->GetContentClassName(), QStringLiteral("VNHistogramDisplay"));
    ExpectPlace(second[1], QRectF(0.5, 0.0, 0.5, 1.0));
}

TEST_F(OlderFilesRoadTest, AnOlderWorkbooksDigitsGraphAndTableShowTheFilesValues)
{
    Window()->resize(1280, 860);
    Window()->show();
    OpenByTheFileMenu(Write(QStringLiteral("kqd"), QStringLiteral("workbook")));
    ASSERT_EQ(Pages().count(), 3);
    // The file's y: run 1 at 0, 0.1, 0.2, 0.3 s is 1, 2, 4, 8 m; run 2 at 0, 0.1 s is 3, 5 m.
    const QVector<double> run1 { 1.0, 2.0, 4.0, 8.0 };
    const QVector<double> times1 { 0.0, 0.1, 0.2, 0.3 };

    // Page 1: the digits of run 1, of run 2 and of the source that is gone, left to right, each with its
    // run's last value; the graph draws both runs over the file's axis ranges.
    QList<WorkbookItem*> first = ItemsOfPage(0);
    ASSERT_EQ(first.size(), 4);
    auto* graph = qobject_cast<VNLineGraph*>(first.takeLast()->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    const double lastValues[] = { 8.0, 5.0 };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* digits = qobject_cast<VNDataDigits*>(first[i]->GetContentWidget());
        ASSERT_NE(digits, nullptr);
        ZData::IDataBundle* shown = digits->GetDataBundle();
        ASSERT_NE(shown, nullptr);
        if (i == 2) {
            // The source that is gone shows neither run's value.
            const QString text = digits->GetValueLabel()->GetText();
            for (const double value : lastValues)
                EXPECT_NE(text, shown->GetInputNumberFormatter(0).FormatValue(value)) << text.toStdString();
            continue;
        }
        const QString expected = shown->GetInputNumberFormatter(0).FormatValue(lastValues[i]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return digits->GetValueLabel()->GetText() == expected; }, 2000))
            << digits->GetValueLabel()->GetText().toStdString() << " instead of " << expected.toStdString();
    }
    VNPlotArea* plot = graph->GetPlotAreas().value(0);
    ASSERT_NE(plot, nullptr);
    QList<int> rows;
    for (ZTwoDimensionDataRender* renderer : plot->GetRenderSet(0)->GetRenderers())
        if (ZData::IDataBundle2D* bundle = renderer->GetBundle())
            rows << int(bundle->GetNumberOfRows());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<int> { 2, 4 }));
    ZLinearAxis* horizontal = plot->GetIndependentAxis();
    ZLinearAxis* vertical = plot->GetLeftAxes().value(0);
    ASSERT_TRUE(horizontal && vertical);
    EXPECT_DOUBLE_EQ(horizontal->GetMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(horizontal->GetMaximum(), 1.0);
    EXPECT_DOUBLE_EQ(vertical->GetMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(vertical->GetMaximum(), 10.0);

    // Page 3, chosen by its tab: the table lists run 1's times and values row by row.
    WorkBookTabBar* tabs = Pages().GetTabBar();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Pages().currentIndex() == 2; }, 2000));
    const QList<WorkbookItem*> third = ItemsOfPage(2);
    ASSERT_EQ(third.size(), 1);
    auto* table = qobject_cast<VNDataTable*>(third[0]->GetContentWidget());
    ASSERT_NE(table, nullptr);
    ZDataContentTable* content = table->GetContentTable();
    ZData::IDataBundlenD* bundle = table->GetDataBundle();
    ASSERT_TRUE(content && bundle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->GetUsedRowCount() >= 4; }, 2000))
        << content->GetUsedRowCount() << " rows";
    EXPECT_EQ(content->GetUsedRowCount(), 4);
    ZNumberFormatter timeFormat = bundle->GetInputNumberFormatter(content->GetColumnInfo(0).inputIndex);
    ZNumberFormatter valueFormat = bundle->GetInputNumberFormatter(content->GetColumnInfo(1).inputIndex);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(content->GetCellText(row, 0), timeFormat.FormatValue(times1[row])) << "row " << row;
        EXPECT_EQ(content->GetCellText(row, 1), valueFormat.FormatValue(run1[row])) << "row " << row;
    }
}

TEST_F(OlderFilesRoadTest, AHandheldGraphWhoseAxesHideItsRunIsToldAndWhatTheBoundsLeftOutIsNamed)
{
    Window()->show();
    // The sample of odd windows: more pages than an experiment opens, a graph whose axes lie beside
    // its run's values, and counts past their bounds.
    mAsker->Answer(QStringLiteral("WorkbookPagesCut"), ZAskButton::Ok);
    mAsker->Answer(QStringLiteral("ImportMessage"), ZAskButton::Ok);
    OpenByTheFileMenu(Write(QStringLiteral("hvx"), QStringLiteral("windows")));
    const QList<ScriptedAsker::Request> notes = mAsker->RequestsOf(QStringLiteral("ImportMessage"));
    ASSERT_EQ(notes.size(), 1);
    const QString& text = notes.first().mText;
    EXPECT_TRUE(text.contains(ZResourceManager::GetString(61686).arg(
        ZResourceManager::GetString(10168).arg(1), QStringLiteral("Run 2"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(ZResourceManager::GetString(61681))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("graphs: 256 of 2147483647"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("windows"))) << text.toStdString();
}

} // namespace
