// A teacher opens files of the older programs through File > Open, then a cut-off copy of each: the
// good files become experiments with their runs and pages; a cut-off copy is refused with a message
// naming it, and the experiment open before stays as it was.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QApplication>
#include <QFile>

namespace {

class OlderFilesRoadTest : public RoadFixture
{
protected:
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
        OpenThroughTheFileMenu(path);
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
    OpenThroughTheFileMenu(Write(QStringLiteral("kqd"), QStringLiteral("workbook")));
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
    EXPECT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("workbook.kqd")))
        << Window()->windowTitle().toStdString();
    ExpectRefused(Write(QStringLiteral("kqd"), QStringLiteral("workbook"), true));
}

TEST_F(OlderFilesRoadTest, AHandheldFileOpensAndItsCutOffCopyIsRefusedByName)
{
    Window()->show();
    OpenThroughTheFileMenu(Write(QStringLiteral("hvx"), QStringLiteral("temp_timer_calc")));
    QApplication::processEvents();
    EXPECT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("temp_timer_calc.hvx")))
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

} // namespace
