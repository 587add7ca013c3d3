/*
 * Puts a handheld experiment through the started program: opened, saved by Save As as the
 * program's own file, cleared away by a new experiment, and opened again from what was saved. The
 * result is read in two ways, from the live workbook and repository and from the main.xml unpacked
 * out of the saved file, so that a loss in writing can be told from a loss in reading. The window
 * pointer is borrowed from the application, and the fixture takes down the asker, the application
 * and the hardware in that order.
 */
#include "tests/CrossPlatform/app/object/AppUnderTest.h"
#include "tests/support/PrintQString.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/import/HandheldFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/settings/ZSettings.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Save As asks for its file under this name; an answer has to be queued under it before the
// command runs.
const QString HandheldSaveAsId = QStringLiteral("SaveExperimentAs");

// What a saved file keeps of one page: its name, its display, the curves it draws and the data inputs
// of its axes, curves and columns.
struct SavedPage
{
    QString mName;
    // Taken from the GUID attribute of the page's first item; empty for a page without items.
    QString mDisplay;
    int mCurves = 0;
    // Counted at any depth below the item, so the inputs of axes, curves and columns add up to one
    // number.
    int mInputs = 0;

    bool operator==(const SavedPage& other) const
    {
        return mName == other.mName && mDisplay == other.mDisplay && mCurves == other.mCurves
            && mInputs == other.mInputs;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SavedPage; without it a failed comparison would print raw bytes.
void PrintTo(const SavedPage& page, std::ostream* out)
{
    *out << page.mName.toStdString() << " " << page.mDisplay.toStdString() << " curves=" << page.mCurves
         << " inputs=" << page.mInputs;
}

// A handheld experiment opened through the started program's main window, saved as the program's own
// file and opened again.
class HandheldFileSaveTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        // A fatal failure in the base leaves only the base's function, so it has to be asked for
        // here.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mFolder.isValid());
        // Takes out a factory left by an earlier test, so that the start-up puts in the program's
        // own.
        Namespaces::ZNamespaceFactory::Install(nullptr);
        mApp = std::make_unique<AppUnderTest>();
        CreateHardware();
        mAsker = std::make_unique<ScriptedAsker>();
        mApp->StartUp();
        // Stored settings outlast a test; a fixed save folder left in them would change where the
        // chooser starts.
        for (const char* key : { "RecentFiles", "RecentFileCount", "UseSaveToFolder", "SaveToFolder" })
            ZSettings().remove(QString::fromLatin1(key));
        GetApplicationPaths().SetDocumentsPath(mFolder.path());
        mWindow = (*mApp)->GetMainWindow();
        ASSERT_NE(mWindow, nullptr);
    }
    void TearDown() override
    {
        // After a set-up that stopped early these pointers are still null, and resetting them does
        // nothing.
        mAsker.reset();
        mApp.reset();
        HardwareFixture::TearDown();
    }

    QString In(const QString& name) const { return mFolder.filePath(name); }
    QString SavedAs(const QString& name)
    {
        mAsker->AnswerFile(HandheldSaveAsId, In(name));
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(mWindow->FileSaveAs());
        // Right only for names that end in the program's suffix: for a bare "again" the file
        // written would be "again.vlm", and this path would miss it.
        return In(name);
    }
    static QList<SavedPage> SavedPages(const QString& file)
    {
        QProcess unzip;
        // With -p the entry goes to standard output, so nothing is unpacked on disk. The tool has
        // to be on the path of the machine that runs the test.
        unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), file, QStringLiteral("main.xml") });
        EXPECT_TRUE(unzip.waitForFinished(10000));
        QDomDocument saved;
        EXPECT_TRUE(saved.setContent(unzip.readAllStandardOutput()));
        QList<SavedPage> pages;
        const QDomElement workbook = saved.documentElement()
                                         .firstChildElement(QStringLiteral("Workspace"))
                                         .firstChildElement(QStringLiteral("Workbook"));
        for (QDomElement page = workbook.firstChildElement(QStringLiteral("WorkbookPage")); !page.isNull();
             page = page.nextSiblingElement(QStringLiteral("WorkbookPage"))) {
            // Only the first item is looked at. Where there is none the element is null, which
            // gives an empty display and counts of 0.
            const QDomElement item = page.firstChildElement(QStringLiteral("WorkbookItem"));
            pages.append({ page.attribute(QStringLiteral("Name")), item.attribute(QStringLiteral("GUID")),
                item.elementsByTagName(QStringLiteral("ZRSIndividualRenederer")).size(),
                item.elementsByTagName(QStringLiteral("BundleInput")).size() });
        }
        return pages;
    }
    QStringList PageNames() const
    {
        QStringList names;
        Workbook* workbook = mWindow->GetWorkbook();
        for (int i = 0; workbook && i < workbook->count(); ++i)
            names << workbook->GetPage(i)->GetPageName();
        return names;
    }
    // The first value of each run of the calculation, once each run has all its points.
    static QList<double> FirstCalculatedValues(const QString& name, int runs, int points)
    {
        QList<double> values;
        // The cast gives null both for a name that isn't there and for a source of another kind;
        // the loop then doesn't run and the list comes back empty.
        auto* calculation
            = dynamic_cast<ZData::IDataMeasurement*>(ZDataRepository::Instance()->FindSourceByName(name, 2));
        EXPECT_NE(calculation, nullptr) << name.toStdString();
        for (int run = 1; calculation && run <= runs; ++run) {
            ZDataSet* set = calculation->FindDataSet(1, run);
            EXPECT_NE(set, nullptr) << "run " << run;
            // A run without a data set adds no value, so the list is shorter than expected and the
            // caller's comparison fails as well.
            if (!set)
                continue;
            EXPECT_TRUE(WaitHandingOutEvents([&] { return set->GetCount() == unsigned(points); }))
                << "run " << run << " has " << set->GetCount();
            ZDataValue value;
            set->GetValue(0, value);
            values << value.GetValue();
        }
        return values;
    }

    QTemporaryDir mFolder;
    std::unique_ptr<AppUnderTest> mApp;
    std::unique_ptr<ScriptedAsker> mAsker;
    MainWindow* mWindow = nullptr;
};

TEST_F(HandheldFileSaveTest, ASavedHandheldExperimentReopensWithItsPagesTableAndCalculation)
{
    // Temperature over two runs, "F" = "T*1.8+32", a time graph, a table of two columns and a note; the
    // first temperature of run 1 is 100 degrees.
    HandheldFixture fixture = HandheldFixture::TemperatureAndCalculation();
    fixture.mRecorded.front().mLists.front().mPairs[1] = 100.0;
    fixture.mHasTable = true;
    fixture.mTableEntries = { { 11, 1 } };
    fixture.mTableColumns = { 12 };
    const QString handheld = In(QStringLiteral("temp_timer_calc.hvx"));
    {
        // The inner block closes the file, which puts its bytes on disk before the program opens
        // it.
        QFile file(handheld);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture.Bytes());
    }
    const QStringList names
        = { QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Page 3") };
    // Gives 212 for run 1 and 71.6 for run 2. As the runs differ, a swap of the two would show.
    const QList<double> computed = { 100.0 * 1.8 + 32.0, 22.0 * 1.8 + 32.0 };

    mWindow->DoFileOpen(handheld, 4, 0);
    ASSERT_EQ(PageNames(), names);
    EXPECT_EQ(FirstCalculatedValues(QStringLiteral("F"), 2, 100), computed);

    const QString saved = SavedAs(QStringLiteral("handheld.vlm"));
    const QList<SavedPage> pages = SavedPages(saved);
    // Fatal, because the lines below index three pages.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].mDisplay, QStringLiteral("VNLineGraph"));
    EXPECT_EQ(pages[0].mCurves, 1);
    EXPECT_EQ(pages[1].mDisplay, QStringLiteral("VNDataTable"));
    EXPECT_EQ(pages[1].mInputs, 2);
    EXPECT_EQ(pages[2].mDisplay, QStringLiteral("VNTextEdit"));

    // Clears the experiment, so that what is found after the next open can have come only from the
    // saved file.
    mWindow->FileNew();
    ASSERT_NE(PageNames(), names);
    EXPECT_EQ(ZDataRepository::Instance()->FindSourceByName(QStringLiteral("F"), 2), nullptr);
    mWindow->DoFileOpen(saved, 4, 0);
    EXPECT_EQ(PageNames(), names);
    EXPECT_EQ(FirstCalculatedValues(QStringLiteral("F"), 2, 100), computed);
    // Saved again, the reopened experiment keeps every page, curve and table column.
    EXPECT_EQ(SavedPages(SavedAs(QStringLiteral("again.vlm"))), pages);
}

} // namespace
