#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/datapanel/DeleteRunNumberCommand.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/DisplayPluginInfo.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

namespace {

class SensorsPageTest : public SensorsPageFixture
{
protected:
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static int StackCount() { return MainStack() ? MainStack()->count() : -1; }
    QTreeWidgetItem* RunRow(OrvikSensor* sensor, int run) const
    {
        ZSensorMeasurement* volts = VoltsOf(sensor);
        const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
        ZDataSet* data = volts && !runId.isNull() ? volts->LookupDataSet(runId) : nullptr;
        return data ? mPage->GetDataSetItem(data) : nullptr;
    }
    // Drags the mime data from the display palette onto the row and drops it there: false when the
    // tree refused it on the way.
    bool DropOn(QTreeWidgetItem* row, const QMimeData& mime)
    {
        mPage->show();
        mPage->scrollToItem(row);
        const QPoint at = mPage->visualItemRect(row).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(mPage->viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(mPage->viewport(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(mPage->viewport(), &drop);
        return drop.isAccepted();
    }
    int DisplaysOnActivePage() { return Book().GetCurrentPageScene()->GetItems().size(); }
};

// Groups follow the ports of their interface whatever order the sensors come in, all above the
// time group; each measurement row sits under its sensor's header.
TEST_F(SensorsPageTest, SensorGroupsStandInPortOrderAboveTheTimeGroup)
{
    MakePage();
    const QString timeOnly = Dump();
    EXPECT_TRUE(timeOnly.startsWith(QStringLiteral("1010 | 1012 time"))) << qPrintable(timeOnly);

    ASSERT_NE(Plug(2, QStringLiteral("S2")), nullptr);
    ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
    ASSERT_NE(Plug(4, QStringLiteral("S4")), nullptr);
    ASSERT_NE(Plug(3, QStringLiteral("S3")), nullptr);
    const QString volts = mPage->GetSensorMeasurementItem(VoltsOf(mSensors[0]))->text(0);
    const QString group
        = QStringLiteral("1010 | 1012 hdr \"%1\" | 1013 \"") + volts + QStringLiteral("\" | 1011");
    const QString expected = QStringList { group.arg(QStringLiteral("S1")), group.arg(QStringLiteral("S2")),
        group.arg(QStringLiteral("S3")), group.arg(QStringLiteral("S4")), timeOnly }
                                 .join(QStringLiteral(" | "));
    EXPECT_EQ(Dump(), expected);
    EXPECT_EQ(mPage->GetItemSensor(mPage->GetSensorItem(mSensors[1])), mSensors[1]);
    EXPECT_TRUE(mPage->IsMeasurementItem(mPage->GetSensorMeasurementItem(VoltsOf(mSensors[1]))));
    EXPECT_FALSE(mPage->IsMeasurementItem(mPage->GetSensorItem(mSensors[1])));

    // Spacers are thin and the other rows as high as the page makes them (a row's fresh size hint
    // had a width of -1, with which Qt dropped the height given with it).
    mPage->show();
    EXPECT_EQ(mPage->visualItemRect(mPage->topLevelItem(0)).height(), ExperimentDataSensors::SpacerHeight);
    EXPECT_EQ(
        mPage->visualItemRect(mPage->GetSensorItem(mSensors[0])).height(), ExperimentDataSensors::RowHeight);
    EXPECT_EQ(mPage->visualItemRect(mPage->GetSensorMeasurementItem(VoltsOf(mSensors[0]))).height(),
        ExperimentDataSensors::RowHeight);

    // A page built later loads the same groups from the repository.
    ExperimentDataSensors loaded(nullptr);
    EXPECT_EQ(loaded.topLevelItemCount(), mPage->topLevelItemCount());
}

// Some sensors never show: ids 1129 and 221 get neither group nor row, 22128 no group either.
TEST_F(SensorsPageTest, SensorsThatThePageLeavesOut)
{
    QByteArray catalog = SamplingCatalog::Text();
    const QByteArray probe = catalog.mid(catalog.indexOf("<Sensor ID=\"9201\""));
    QByteArray extra;
    for (const char* id : { "1129", "221", "22128" })
        extra += probe.left(probe.indexOf("</Sensor>") + 9).replace("9201", id);
    catalog.replace("<Sensor ID=\"9201\"", extra + "<Sensor ID=\"9201\"");
    QBuffer buffer(&catalog);
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
    MakePage();
    const QString before = Dump();
    ASSERT_NE(Plug(1, QStringLiteral("A"), 1129), nullptr);
    ASSERT_NE(Plug(2, QStringLiteral("B"), 221), nullptr);
    ASSERT_NE(Plug(3, QStringLiteral("C"), 22128), nullptr);
    EXPECT_EQ(Dump(), before);
    for (OrvikSensor* sensor : mSensors) {
        EXPECT_EQ(mPage->GetSensorItem(sensor), nullptr);
        EXPECT_EQ(mPage->GetSensorMeasurementItem(VoltsOf(sensor)), nullptr);
    }
    ASSERT_NE(Plug(4, QStringLiteral("D")), nullptr);
    EXPECT_NE(mPage->GetSensorItem(mSensors.last()), nullptr);
}

// A sensor that goes for good takes its group with its spacer and closing rows, never the time group's.
TEST_F(SensorsPageTest, ASensorRemovedForGoodTakesItsWholeGroup)
{
    MakePage();
    Plug(2, QStringLiteral("S2"));
    const QString one = Dump();
    OrvikSensor* first = Plug(1, QStringLiteral("S1"));
    ASSERT_NE(mPage->GetSensorItem(first), nullptr);
    mSensors.removeAll(first);
    ASSERT_TRUE(mHub->RemoveSensor(first, false, nullptr));
    EXPECT_EQ(Dump(), one);
    EXPECT_EQ(mPage->GetSensorItem(first), nullptr);
    EXPECT_NE(mPage->GetTimeGroupItem(), nullptr);
}

// Names from devices and files are shown as they are: no markup, no cut.
TEST_F(SensorsPageTest, SensorNamesAreShownAsPlainTextWhateverTheirLength)
{
    MakePage();
    const QString name = QStringLiteral("<b>S</b>&amp;") + QString(10000, QLatin1Char('x'));
    OrvikSensor* sensor = Plug(1, name);
    ASSERT_NE(sensor, nullptr);
    QTreeWidgetItem* header = mPage->GetSensorItem(sensor);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(0), name);
    sensor->SetName(QStringLiteral("<i>renamed</i>"));
    EXPECT_EQ(header->text(0), QStringLiteral("<i>renamed</i>"));
    EXPECT_EQ(header->toolTip(0), QStringLiteral("<i>renamed</i>"));
}

// Deleting a run asks once; No pushes nothing, Yes pushes the run-deletion macro and hides the run's
// row, and undo shows it again.
TEST_F(SensorsPageTest, DeletingARunAsksAndIsUndoneAsOneStep)
{
    MakePage();
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    Record(500);
    const int second = Record(500);
    QTreeWidgetItem* row = RunRow(sensor, second);
    ASSERT_NE(row, nullptr);
    ZData::IDataInfo* run = mPage->GetItemRun(row);
    ASSERT_NE(run, nullptr);
    const int before = StackCount();

    ScriptedAsker asker;
    asker.Answer(QStringLiteral("DeleteRun"), ZAskButton::No);
    EXPECT_FALSE(mPage->DeleteRunWithConfirm(mPage.get(), run));
    EXPECT_EQ(StackCount(), before);
    EXPECT_FALSE(row->isHidden());

    asker.Answer(QStringLiteral("DeleteRun"), ZAskButton::Yes);
    EXPECT_TRUE(mPage->DeleteRunWithConfirm(mPage.get(), run));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("DeleteRun")).size(), 2);
    ASSERT_EQ(StackCount(), before + 1);
    const QUndoCommand* top = MainStack()->command(before);
    EXPECT_EQ(top->text().left(5), ZResourceManager::GetString(12225).left(5));
    EXPECT_EQ(top->childCount(), 1);
    EXPECT_TRUE(row->isHidden());

    Undo();
    EXPECT_FALSE(row->isHidden());
    Redo();
    EXPECT_TRUE(row->isHidden());
}

// The lone command deletes a run by its number straight in the repository and brings it back under
// the identifier it found.
TEST_F(SensorsPageTest, DeleteRunNumberCommandHidesAndRestoresTheRun)
{
    MakePage();
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    const int run = Record(500);
    QTreeWidgetItem* row = RunRow(sensor, run);
    ASSERT_NE(row, nullptr);
    const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));

    auto* command = new DeleteRunNumberCommand(run);
    EXPECT_FALSE(command->text().isEmpty());
    ZUndoStack::Instance()->Push(command);
    EXPECT_EQ(command->GetRunId(), runId);
    EXPECT_TRUE(row->isHidden());
    Undo();
    EXPECT_FALSE(row->isHidden());
}

// A run deleted undoably, then a reset that lists the page without it: undo brings its rows back in
// run order (under its measurement and the time rows), following the run's later changes; redo hides
// them again.
TEST_F(SensorsPageTest, ARunUndeletedAfterAResetGetsItsRowsBack)
{
    MakePage();
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    Record(500);
    const int second = Record(500);
    Record(500);
    const QString listed = Dump();
    ZUndoStack::Instance()->Push(new DeleteRunNumberCommand(second));
    mPage->ResetPage();
    const QString without = Dump();
    EXPECT_NE(without, listed);

    Undo();
    EXPECT_EQ(Dump(), listed);
    QTreeWidgetItem* row = RunRow(sensor, second);
    ASSERT_NE(row, nullptr);
    ZData::IDataInfo* run = mPage->GetItemRun(row);
    ASSERT_NE(run, nullptr);
    run->SetName(QStringLiteral("Back"));
    EXPECT_EQ(row->text(0), QStringLiteral("Back"));
    Redo();
    EXPECT_TRUE(row->isHidden());
}

// A drag carries the row's token; a graph dropped on a run row lands on the active page, and drops
// that are not a whole, known display kind place nothing.
TEST_F(SensorsPageTest, DragsCarryTheTokenAndDropsPlaceAKnownDisplayOnly)
{
    MakePage();
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    const int run = Record(500);
    ZSensorMeasurement* volts = VoltsOf(sensor);
    QTreeWidgetItem* measurementRow = mPage->GetSensorMeasurementItem(volts);
    ASSERT_NE(measurementRow, nullptr);

    QMimeData written;
    ASSERT_TRUE(mPage->WriteItemMimeData(measurementRow, written));
    EXPECT_TRUE(written.hasFormat(QStringLiteral("ZDataToken")));
    ZDataToken token;
    ASSERT_TRUE(token.ReadFromMimeData(written));
    EXPECT_EQ(token.GetDataSourceType(), 1000);
    EXPECT_EQ(token.GetEUID(), volts->GetEUID());
    {
        ScriptedAsker asker;
        asker.AnswerDrag(QStringLiteral("QDrag"), Qt::CopyAction);
        mPage->StartItemDrag(measurementRow, false);
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("QDrag")).size(), 1);
        // A set flag starts nothing (an unused answer would fail the test).
        mPage->StartItemDrag(measurementRow, true);
    }

    QTreeWidgetItem* runRow = RunRow(sensor, run);
    ASSERT_NE(runRow, nullptr);
    DisplayPluginInfo graph;
    ASSERT_TRUE(DisplayPluginDatabase::Instance()->FindDisplay(DisplayClassNames::LineGraphClass, graph));
    const int before = DisplaysOnActivePage();

    struct BadDrop
    {
        const char* mWhat;
        QByteArray mBytes;
    };
    DisplayPluginInfo unknown = graph;
    unknown.mClassName = QStringLiteral("NoSuchDisplay");
    QMimeData unknownMime;
    unknown.ToMimeData(unknownMime);
    const QList<BadDrop> bad { { "malformed bytes", QByteArray("\x00\x00\x00\x07garbage", 11) },
        { "unknown kind", unknownMime.data(DisplayMimeFormats::DisplayPluginSpecFormat) },
        { "empty", QByteArray() } };
    for (const BadDrop& drop : bad) {
        QMimeData mime;
        mime.setData(DisplayMimeFormats::DisplayPluginSpecFormat, drop.mBytes);
        EXPECT_FALSE(DropOn(runRow, mime)) << drop.mWhat;
        EXPECT_EQ(DisplaysOnActivePage(), before) << drop.mWhat;
    }

    QMimeData mime;
    graph.ToMimeData(mime);
    EXPECT_TRUE(DropOn(runRow, mime));
    EXPECT_EQ(DisplaysOnActivePage(), before + 1);
}

// A restorable delete of a sensor's measurement hides the whole group; the undo shows the header, the
// hub's restored sensor its spacers. Switching the sensor off hides the group, on shows it.
TEST_F(SensorsPageTest, RestorableDeleteAndSwitchingOffHideTheWholeGroup)
{
    MakePage();
    OrvikSensor* first = Plug(1, QStringLiteral("S1"));
    Plug(2, QStringLiteral("S2"));
    const QString shown = Dump();
    QTreeWidgetItem* header = mPage->GetSensorItem(first);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(mPage->GetGroupSpacers(header).size(), 2);

    // The hub keeps the removed sensor for the undo; the repository holds its measurements.
    ASSERT_TRUE(mHub->RemoveSensor(first, true, nullptr));
    EXPECT_TRUE(Dump().startsWith(QStringLiteral("-1010 | -1012 | 1013"))) << qPrintable(Dump());
    ASSERT_TRUE(mHub->RestoreSensor(first));
    EXPECT_FALSE(header->isHidden());
    RaiseHubEvent(&Korvel::IKorvel::OnSensorRestored, static_cast<Korvel::ISensor*>(first));
    EXPECT_EQ(Dump(), shown);

    first->SetUserTurnedOn(false);
    EXPECT_TRUE(header->isHidden());
    EXPECT_TRUE(Dump().startsWith(QStringLiteral("-1010 | -1012 | 1013"))) << qPrintable(Dump());
    first->SetUserTurnedOn(true);
    EXPECT_EQ(Dump(), shown);
}

// The run display options rewrite the run rows without a change signal; names hidden keep their tooltips.
TEST_F(SensorsPageTest, RunNamesAndSymbolsFollowTheDisplayOptions)
{
    MakePage();
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    const int run = Record(500);
    QTreeWidgetItem* row = RunRow(sensor, run);
    ASSERT_NE(row, nullptr);
    const QString name = mPage->GetItemRun(row)->GetName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(row->text(0), name);

    // Shown, the page lays itself out again after the options and keeps its rows where they were.
    mPage->resize(300, 600);
    mPage->show();
    const QRect place = mPage->visualItemRect(row);
    ASSERT_TRUE(place.isValid());
    QSignalSpy changed(mPage.get(), &QTreeWidget::itemChanged);
    mPage->SetShowRunNames(false);
    EXPECT_EQ(row->text(0), QString());
    EXPECT_EQ(row->toolTip(0), name);
    mPage->SetShowRunSymbols(false);
    EXPECT_TRUE(row->icon(0).isNull());
    EXPECT_EQ(changed.count(), 0);
    mPage->SetShowRunNames(true);
    mPage->SetShowRunSymbols(true);
    EXPECT_EQ(row->text(0), name);
    EXPECT_FALSE(row->icon(0).isNull());
    EXPECT_EQ(mPage->visualItemRect(row), place);

    mPage->SetShowRuns(false);
    EXPECT_FALSE(row->parent()->isExpanded());
    mPage->SetShowRuns(true);
    EXPECT_TRUE(row->parent()->isExpanded());
}

// A new experiment after a full one leaves nothing of the old one: no row, selector or subscription.
TEST_F(SensorsPageTest, ResetAfterAFullExperimentLeavesNoStaleRow)
{
    MakePage();
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    Plug(2, QStringLiteral("S2"));
    Record(500);
    Record(500);
    ASSERT_NE(RunRow(sensor, 1), nullptr);
    const int clocks = mPage->SubscribedMeasurementCount() - 2;

    // The repository empties itself without a delete event for each source.
    ZDataRepository::Instance()->Reset();
    mSensors.clear();
    mPage->ResetPage();
    EXPECT_FALSE(Dump().contains(QStringLiteral("hdr"))) << qPrintable(Dump());
    EXPECT_EQ(mPage->SubscribedMeasurementCount(), clocks);
    EXPECT_EQ(mPage->GetSensorItem(sensor), nullptr);
    EXPECT_EQ(mPage->GetDataSetItem(nullptr), nullptr);

    // The page keeps following the new experiment.
    OrvikSensor* next = Plug(3, QStringLiteral("S3"));
    ASSERT_NE(mPage->GetSensorItem(next), nullptr);
}

// A load or a burst of changes fits the height once, when the turn of the event loop is done; a page
// deleted before then, or with its runs listed, leaves nothing behind.
TEST_F(SensorsPageTest, TheHeightIsFittedOnceWhenTheTurnIsDone)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    Record(500);
    MakePage();
    mPage->ResetPage();
    QCoreApplication::processEvents();
    const int fitted = mPage->minimumHeight();
    EXPECT_GT(fitted, 0);
    EXPECT_EQ(fitted, mPage->UpdateContentHeight());

    Plug(2, QStringLiteral("S2"));
    Record(500);
    ASSERT_NE(RunRow(sensor, 2), nullptr);
    QCoreApplication::processEvents();
    EXPECT_GT(mPage->minimumHeight(), fitted);
    EXPECT_EQ(mPage->minimumHeight(), mPage->UpdateContentHeight());

    // A page deleted with its runs listed hears nothing more from them (AddressSanitizer).
    ZData::IDataInfo* run = mPage->GetItemRun(RunRow(sensor, 2));
    ASSERT_NE(run, nullptr);
    mPage->ResetPage();
    mPage.reset();
    QCoreApplication::processEvents();
    run->SetName(QStringLiteral("Renamed"));
    run->SetSymbol(ZDataSymbol());
}

// A long, fast recording changes the rows once per run, never once per sample; the page is drawn.
TEST_F(SensorsPageTest, RecordingAtTenKilohertzRunsNoHandlerPerSample)
{
    MakePage();
    OrvikSensor* sensor = Plug(1, QStringLiteral("Fast"), SamplingCatalog::FastSensor);
    ASSERT_NE(sensor, nullptr);
    QSignalSpy changes(mPage->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(mPage->model(), &QAbstractItemModel::rowsInserted);
    const int run = Record(60000, 10000.0);
    ZSensorMeasurement* volts = VoltsOf(sensor);
    const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
    ZDataSet* data = volts->LookupDataSet(runId);
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->GetCount(), 100000u);
    EXPECT_LT(changes.count() + inserts.count(), 20);
    ASSERT_NE(RunRow(sensor, run), nullptr);

    mPage->show();
    const QImage picture = mPage->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariableIsSet("VELMARIN_PICTURES")
        ? qEnvironmentVariable("VELMARIN_PICTURES")
        : QDir::currentPath();
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/SensorsPage.png")));
}

// The row buttons exist in columns 1 to 3 only; the delete button names what it deletes.
TEST_F(SensorsPageTest, RowButtonsExistInTheButtonColumnsOnly)
{
    MakePage();
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    QTreeWidgetItem* header = mPage->GetSensorItem(sensor);
    ASSERT_NE(header, nullptr);
    EXPECT_NE(mPage->itemWidget(header, 2), nullptr);
    EXPECT_NE(mPage->itemWidget(header, 3), nullptr);
    EXPECT_EQ(mPage->itemWidget(header, 2)->property("SensorID").toString(), sensor->GetEUID().toString());
    EXPECT_NE(mPage->GetItemButtonMenu(header, 3), nullptr);
    EXPECT_EQ(mPage->GetItemButtonMenu(header, 0), nullptr);
}

// The pixels of a row of the shown page that are near white and near black.
std::pair<int, int> LightAndDarkPixels(QTreeWidget* page, QTreeWidgetItem* row)
{
    const QImage picture = page->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = page->visualItemRect(row).intersected(picture.rect());
    int light = 0;
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            light += c.red() > 200 && c.green() > 200 && c.blue() > 200;
            dark += c.red() < 50 && c.green() < 50 && c.blue() < 50;
        }
    }
    return { light, dark };
}

// Names stand on the dark group boxes: a run row's text and a measurement's selector are drawn light.
TEST_F(SensorsPageTest, NamesOnTheDarkBoxesAreDrawnLight)
{
    MakePage();
    OrvikSensor* sensor = Plug(1, QStringLiteral("S1"));
    ASSERT_NE(sensor, nullptr);
    const int run = Record(500);
    mPage->resize(320, 400);
    mPage->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mPage.get()));
    QTreeWidgetItem* runRow = RunRow(sensor, run);
    QTreeWidgetItem* measurementRow = mPage->GetSensorMeasurementItem(VoltsOf(sensor));
    ASSERT_NE(runRow, nullptr);
    ASSERT_NE(measurementRow, nullptr);
    for (QTreeWidgetItem* row : { runRow, measurementRow }) {
        const auto [light, dark] = LightAndDarkPixels(mPage.get(), row);
        EXPECT_GT(light, 10) << row->type();
        EXPECT_LT(dark, 3) << row->type();
    }
}

} // namespace
