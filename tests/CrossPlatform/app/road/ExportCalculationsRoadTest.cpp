// Calculations in File > Export Data: two 2-s runs of the computer's sound input with "Power = [Sound
// Wave]^2" and "peak = singleMax([Sound Wave])" typed before them, the runs named "Height 290 cm" and
// "Height 300 cm". The file has each run's Power in exactly its rows, the square of the sample of that row,
// and its peak; the dialog's tree shows the runs' whole names and its preview the peak the file has.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/journal/DataSelectionWidget.h"
#include "framework/core/platform/ZArchiveLimits.h"
#include "framework/core/platform/ZZipArchive.h"

#include <QDir>
#include <QHeaderView>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

class ExportCalculationsRoadTest : public RoadCalculator<RoadRunsFixture>
{
protected:
    // The fields of a comma text line, a quoted field without its quotes (the file quotes its heads).
    static QStringList Fields(const QString& line)
    {
        QStringList fields = line.split(QLatin1Char(','));
        for (QString& field : fields) {
            if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
                field = field.mid(1, field.size() - 2);
        }
        return fields;
    }
    // The dialog as a person sees it, as NAME.png in the folder VELMARIN_SCREENSHOT_DIR names.
    static void SaveScreenshotOf(QWidget& widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    static QString HeightName(int run) { return QStringLiteral("Height %1 cm").arg(290 + 10 * run); }
    static double LevelOf(int run) { return 0.4 * (run + 1); }

    // The saved experiment with its recorded run made as long as a lesson's: the run's samples again and
    // again up to the rows, its value file and the counts main.xml keeps of it, in a file of its own
    // whose entries are stored as they are.
    bool LengthenTheRun(const QString& saved, const QString& lesson, qint64 rows)
    {
        ZZipArchive archive;
        const QString unpacked = mFolder.filePath(QStringLiteral("unpacked"));
        if (!archive.OpenForReading(saved) || !QDir().mkpath(unpacked)
            || !archive.BeginExtraction(unpacked, ZArchiveLimits()))
            return false;
        QStringList names;
        for (qint64 index = 0; index < archive.EntryCount(); ++index) {
            if (archive.ExtractEntry(index, std::numeric_limits<qint64>::max())
                != ZZipArchive::EntryResult::Written)
                return false;
            names << archive.EntryName(index);
        }
        QFile xml(QDir(unpacked).filePath(MainXmlName));
        if (!xml.open(QIODevice::ReadOnly))
            return false;
        QString text = QString::fromUtf8(xml.readAll());
        xml.close();
        const QString count = QString::number(rows);
        text.replace(QRegularExpression(QStringLiteral("DataCacheDataSize=\"\\d+\"")),
            QStringLiteral("DataCacheDataSize=\"%1\"").arg(count));
        text.replace(QRegularExpression(QStringLiteral("CacheDataCount=\"\\d+\"")),
            QStringLiteral("CacheDataCount=\"%1\"").arg(count));
        if (!xml.open(QIODevice::WriteOnly | QIODevice::Truncate) || xml.write(text.toUtf8()) < 0)
            return false;
        xml.close();
        ZZipArchive longer;
        if (!longer.CreateBeside(lesson))
            return false;
        for (const QString& name : qAsConst(names)) {
            const QString path = QDir(unpacked).filePath(name);
            if (name.startsWith(QStringLiteral("data/")) && !RepeatRecords(path, rows))
                return false;
            if (!longer.AddFile(name, path, false))
                return false;
        }
        return longer.Close() && longer.Commit();
    }
    // The run's first rows repeated to the count, record by record.
    static bool RepeatRecords(const QString& path, qint64 rows)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return false;
        const QByteArray first = file.read(qint64(ZDataValue::StoredSize) * 10000);
        if (first.isEmpty() || first.size() % ZDataValue::StoredSize != 0)
            return false;
        if (!file.resize(0) || !file.seek(0))
            return false;
        const qint64 wanted = rows * ZDataValue::StoredSize;
        for (qint64 written = 0; written < wanted;) {
            const qint64 piece = std::min<qint64>(first.size(), wanted - written);
            if (file.write(first.constData(), piece) != piece)
                return false;
            written += piece;
        }
        return true;
    }
};

TEST_F(ExportCalculationsRoadTest, EachRunsCalculationsHaveExactlyItsRowsInTheFileAndThePreview)
{
    ASSERT_NO_FATAL_FAILURE(PrepareTheRuns());
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    ASSERT_NO_FATAL_FAILURE(TheWindowActiveAgain());
    EnterACalculation(*calculator, QStringLiteral("Power = [Sound Wave]^2"));
    ASSERT_NO_FATAL_FAILURE(TheWindowActiveAgain());
    EnterACalculation(*calculator, QStringLiteral("peak = singleMax([Sound Wave])"));
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(CalculatorToolIndex, PageToolManager::Instance()->GetCalculatorTool()));
    ASSERT_NO_FATAL_FAILURE(RecordAndNameRuns(2, &LevelOf, &HeightName));

    QStringList cutNames;
    QStringList previewFirstRow;
    const QString path = mFolder.filePath(QStringLiteral("calculations.csv"));
    bool clicked = false;
    mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [&](QDialog& dialog) {
        dialog.show();
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ExportButton"));
        EXPECT_NE(button, nullptr);
        if (!button || !QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        EXPECT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 3000));
        auto* tree = dialog.findChild<DataSelectionWidget*>();
        EXPECT_NE(tree, nullptr);
        for (QTreeWidgetItemIterator it(tree); tree && *it; ++it) {
            // A row shows its name whole when the pane holds the text where the style places it.
            QStyleOptionViewItem option;
            option.initFrom(tree);
            option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
            option.rect = tree->visualItemRect(*it);
            const QRect text = tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, tree);
            const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
            const int end = text.left() + margin + tree->fontMetrics().horizontalAdvance((*it)->text(0));
            if (end > tree->viewport()->width())
                cutNames << (*it)->text(0);
        }
        auto* preview = dialog.findChild<QTableView*>(QStringLiteral("TableDataPreviewWidget"));
        EXPECT_TRUE(preview && preview->model());
        if (preview && preview->model()) {
            QAbstractItemModel* model = preview->model();
            for (int column = 0; column < model->columnCount(); ++column)
                previewFirstRow << model->index(0, column).data().toString().trimmed();
        }
        SaveScreenshotOf(dialog, QStringLiteral("export-dialog"));
        mAsker->AnswerFile(QStringLiteral("ExportData"), path);
        mAsker->Answer(QStringLiteral("ExportDataDone"), ZAskButton::Ok);
        QTest::mouseClick(button, Qt::LeftButton);
        clicked = true;
        dialog.close();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionExportData")));
    ASSERT_TRUE(clicked) << "the export dialog did not come up";
    EXPECT_TRUE(cutNames.isEmpty()) << "the tree cuts " << qPrintable(cutNames.join(", "));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 2);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QStringList heads = Fields(lines.takeFirst());
    QVector<QStringList> rows;
    for (const QString& line : qAsConst(lines))
        rows << Fields(line);
    const auto columnOf = [&](const QString& measurement, int run) {
        for (int column = 0; column < heads.size(); ++column) {
            if (heads[column].startsWith(measurement) && heads[column].endsWith(HeightName(run)))
                return column;
        }
        ADD_FAILURE() << "no column " << qPrintable(measurement) << " of " << qPrintable(HeightName(run))
                      << " in " << qPrintable(heads.join(", "));
        return -1;
    };
    ASSERT_EQ(previewFirstRow.size(), heads.size()) << "the preview has other columns than the file";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(qPrintable(HeightName(run)));
        const RecordedRun& recorded = mRuns[run];
        const int time = columnOf(QStringLiteral("Time"), run);
        const int sound = columnOf(QStringLiteral("Sound Wave"), run);
        const int power = columnOf(QStringLiteral("Power"), run);
        const int peak = columnOf(QStringLiteral("peak"), run);
        ASSERT_TRUE(time >= 0 && sound >= 0 && power >= 0 && peak >= 0);
        // Every row of the run has its time, its sample and the square of that sample; no row of the
        // calculation lies outside the run's rows.
        int ofTheRun = 0;
        for (int row = 0; row < rows.size(); ++row) {
            const QStringList& cells = rows[row];
            const QString at = cells.value(time);
            if (at.isEmpty()) {
                EXPECT_TRUE(cells.value(power).isEmpty()) << "row " << row << " has only Power";
                continue;
            }
            ASSERT_LT(ofTheRun, recorded.mValues.size()) << "more rows than the run";
            EXPECT_EQ(at.toDouble(), recorded.mTimes[ofTheRun]) << "row " << row;
            const double sample = recorded.mValues[ofTheRun];
            EXPECT_EQ(cells.value(sound).toDouble(), sample) << "row " << row;
            bool number = false;
            const double square = cells.value(power).toDouble(&number);
            EXPECT_TRUE(number) << "row " << row << " has no Power";
            EXPECT_DOUBLE_EQ(square, sample * sample) << "row " << row;
            ++ofTheRun;
        }
        EXPECT_EQ(ofTheRun, recorded.mValues.size());
        // The run's peak heads its column, in the file and in the preview.
        const double largest = *std::max_element(recorded.mValues.begin(), recorded.mValues.end());
        EXPECT_EQ(rows.value(0).value(peak).toDouble(), largest);
        for (int row = 1; row < rows.size(); ++row)
            ASSERT_TRUE(rows[row].value(peak).isEmpty()) << "row " << row << " repeats the peak";
        EXPECT_EQ(previewFirstRow.value(peak), rows.value(0).value(peak));
    }
}

// A lesson's run, 14.5 million rows of the sound, exported by File > Export Data: the list comes up at
// once with the run's first rows in its preview; Export... shows its progress at once, the bar moving
// while the window answers, and its Cancel ends the export with nothing written and a word that it was
// cancelled.
TEST_F(ExportCalculationsRoadTest, ALessonsRunShowsItsExportsProgressAndItsCancelEndsTheExport)
{
    constexpr qint64 LessonRows = 14550000;
    ASSERT_NO_FATAL_FAILURE(PrepareTheRuns());
    ASSERT_NO_FATAL_FAILURE(RecordAndNameRuns(
        1, [](int) { return 0.5; }, [](int) { return QStringLiteral("Lesson"); }));
    const QString saved = mFolder.filePath(QStringLiteral("recorded.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    // road: set-up
    const QString lesson = mFolder.filePath(QStringLiteral("lesson.vlm"));
    ASSERT_TRUE(LengthenTheRun(saved, lesson, LessonRows));
    QFile::remove(saved);
    NewThroughTheFileMenu();
    OpenThroughTheFileMenu(lesson);
    ZDataMeasurement* sound = MeasurementNamed(QStringLiteral("Sound Wave"));
    ASSERT_NE(sound, nullptr) << "the lesson did not open";
    ASSERT_EQ(SamplesOf(sound), int(LessonRows));

    const QString path = mFolder.filePath(QStringLiteral("lesson.csv"));
    int previewRows = 0;
    int answered = 0;
    QList<int> barValues;
    bool cancelled = false;
    mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [&](QDialog& dialog) {
        dialog.show();
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ExportButton"));
        EXPECT_TRUE(button && QTest::qWaitForWindowExposed(&dialog));
        if (!button)
            return int(QDialog::Rejected);
        EXPECT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 3000));
        auto* preview = dialog.findChild<QTableView*>(QStringLiteral("TableDataPreviewWidget"));
        previewRows = preview && preview->model() ? preview->model()->rowCount() : 0;
        // The window's own timer while the export runs: the time a person waits passes, the bar is read
        // where it shows, and once it has moved its Cancel is clicked.
        QTimer watching;
        watching.setInterval(10);
        QObject::connect(&watching, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QProgressDialog*>(Window()->GetProgressDialog());
            if (!box || cancelled)
                return;
            ++answered;
            mClock->AdvanceMs(50);
            if (!box->isVisible())
                return;
            barValues << box->value();
            auto* cancel = box->findChild<QPushButton*>();
            if (barValues.last() > barValues.first() && cancel && cancel->isVisible()) {
                QTest::mouseClick(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
                cancelled = true;
            }
        });
        watching.start();
        mAsker->AnswerFile(QStringLiteral("ExportData"), path);
        mAsker->Answer(QStringLiteral("ExportDataFailed"), ZAskButton::Ok);
        QTest::mouseClick(button, Qt::LeftButton);
        watching.stop();
        dialog.close();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionExportData")));
    EXPECT_EQ(previewRows, 1000) << "the preview shows not the run's first rows";
    EXPECT_GT(answered, 0) << "the window did not answer while the export ran";
    ASSERT_FALSE(barValues.isEmpty()) << "no progress showed";
    EXPECT_GT(barValues.last(), barValues.first()) << "the bar never moved";
    EXPECT_TRUE(cancelled) << "the progress had no Cancel to click";
    const QList<ScriptedAsker::Request> told = mAsker->RequestsOf(QStringLiteral("ExportDataFailed"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().mText.startsWith(QStringLiteral("The data export was cancelled")))
        << qPrintable(told.first().mText);
    EXPECT_FALSE(QFile::exists(path)) << "a cancelled export left a file";
    EXPECT_EQ(Window()->GetProgressDialog(), nullptr);
}

} // namespace
