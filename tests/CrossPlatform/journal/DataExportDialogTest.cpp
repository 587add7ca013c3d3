/*
 * Drives the export dialog and its selection tree against a small repository, and compares check
 * states, the preview and the bytes of the written files with fixed expectations. The checks in
 * the tree decide which data sets are taken; the dialog turns them into a preview, rebuilt later
 * from the event loop, and through OnExportToFile into a file. Questions to the user go to a
 * scripted asker, so an answer is queued before the call that asks. Progress comes back through
 * OnExportProgress, whose Cancel flag stops the export. The decimal point and the export folder
 * outlive a single test, so the fixture saves them and puts them back.
 */
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/journal/DataExportDialog.h"
#include "CrossPlatform/journal/DataExportTables.h"
#include "CrossPlatform/journal/DataSelectionWidget.h"
#include "CrossPlatform/journal/DataSelectionWidgetItem.h"
#include "CrossPlatform/journal/TableDataPreviewWidget.h"
#include "CrossPlatform/journal/TextDataPreviewWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZExportProgressEventArgs.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractItemModel>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cctype>
#include <cmath>

namespace {

// Beside the repository's own time measurements, two sensors: speed shown with runs 1 and 2, force
// hidden with run 1; an empty measurement and a timer that the export never lists.
class DataExportDialogTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so the check here keeps the
        // lines below from working on a half-made repository.
        if (HasFatalFailure())
            return;
        LoadEnglishTexts();
        mAsker = std::make_unique<ScriptedAsker>();
        // Read before a test can change it, since TearDown writes this value back.
        mPreviousFolder = GetApplicationPaths().GetDataExportDocumentsPath();
        mDecimalPoint = ZLocaleSettings::GetDecimalPoint();
        // The expected texts hold numbers such as 0.5, so the decimal point is pinned whatever the
        // machine's locale. The formatter is refreshed after each change of the setting, here, in
        // TearDown and in the separator test.
        ZLocaleSettings::SetDecimalPoint(QStringLiteral("."));
        ZNumberFormatter::RefreshLocaleTexts();
        mSpeed = Register(1007, QStringLiteral("Speed"));
        mForce = Register(1007, QStringLiteral("Force"));
        // Hidden is what makes the tree start this row collapsed and unchecked, so the default
        // export holds Speed alone.
        mForce->SetVisible(false);
        Register(1007, QStringLiteral("Empty"));
        Register(1004, QStringLiteral("Timer"))->Add(1);
        for (int run : { 1, 2 })
            mRepository->WriteRunParameters(
                QUuid::createUuid(), {}, run, QStringLiteral("Run %1").arg(run), 0);
        // The values are 0, 0.5, 1 for Speed run 1, 0, 2 for Speed run 2 and 0, 10, 20 for Force
        // run 1. The differing lengths make the export fill a gap in the last row of run 2.
        AddRun(mSpeed, 1, 3, 0.5);
        AddRun(mSpeed, 2, 2, 2.0);
        AddRun(mForce, 1, 3, 10.0);
    }
    // Puts the shared settings back before the base class takes the repository down; the formatter
    // is refreshed after the decimal point, as in SetUp.
    void TearDown() override
    {
        GetApplicationPaths().SetDataExportDocumentsPath(mPreviousFolder);
        ZLocaleSettings::SetDecimalPoint(mDecimalPoint);
        ZNumberFormatter::RefreshLocaleTexts();
        mAsker.reset();
        RepositoryTest::TearDown();
    }

    // Row n gets the pair (n, factor * n), so a run starts with the value 0: three rows with
    // factor 0.5 give (0, 0), (1, 0.5), (2, 1).
    static void AddRun(WatchedMeasurement* measurement, int number, int rows, double factor)
    {
        ZDataSet* dataSet = measurement->Add(number);
        for (int row = 0; row < rows; ++row)
            dataSet->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(factor * row));
    }
    // The run must exist, because the data set found is used without a null check.
    static ZDataToken TokenOf(WatchedMeasurement* measurement, int run)
    {
        return measurement->FindDataSet(1, run)->GetToken();
    }
    // Measurement name and run number of each token.
    QStringList Texts(const QList<ZDataToken>& tokens) const
    {
        QStringList texts;
        for (const ZDataToken& token : tokens) {
            // A token holds only ids, so it is resolved in two steps: the source by its EUID, then
            // the data set within it. A source that is no measurement gives null from the cast and
            // ends as "?" below.
            auto* source
                = dynamic_cast<ZData::IDataMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
            ZDataSet* dataSet = source ? source->GetDataSet(token.GetDataSetID()) : nullptr;
            // An unresolved token becomes "?" so that it shows up as a difference in the compared
            // list and keeps its place there.
            texts << (dataSet ? source->GetLongName() + QLatin1Char('/')
                        + QString::number(dataSet->GetDataGroupNumber())
                              : QStringLiteral("?"));
        }
        return texts;
    }
    // Searches runs as well as measurements and takes the first exact match, so a test's
    // measurement names must differ from each other. Most callers use the result directly, which
    // requires that the row exists.
    static QTreeWidgetItem* Row(DataSelectionWidget& tree, const QString& text)
    {
        const QList<QTreeWidgetItem*> rows = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return rows.isEmpty() ? nullptr : rows.first();
    }
    // Finds a menu choice by the number stored in its data, which does not depend on its text or
    // position; null when the group has no such number.
    static QAction* ActionOf(QActionGroup* group, int value)
    {
        for (QAction* action : group->actions()) {
            if (action->data().toInt() == value)
                return action;
        }
        return nullptr;
    }
    // Groups are told apart only by their order among the dialog's children: 0 is the alignments,
    // 1 the formats. A group created ahead of them would shift both numbers. An index out of range
    // gives null.
    static QActionGroup* Group(DataExportDialog& dialog, int index)
    {
        return dialog.findChildren<QActionGroup*>().value(index);
    }
    // The preview follows a change once control is back in the event loop.
    static void Settle() { QCoreApplication::processEvents(); }
    // Horizontal titles from left to right, as plain strings, so that the headers of two models
    // can be compared as lists.
    static QStringList HeaderOf(QAbstractItemModel* model)
    {
        QStringList titles;
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
        return titles;
    }

    std::unique_ptr<ScriptedAsker> mAsker;
    // The two settings as they were before the test, written back by TearDown.
    QString mPreviousFolder;
    QString mDecimalPoint;
    // Plain pointers to what Register returned; the fixture does not delete them.
    WatchedMeasurement* mSpeed = nullptr;
    WatchedMeasurement* mForce = nullptr;
};

} // namespace

TEST_F(DataExportDialogTest, TheTreeListsMeasurementsWithTheirRunsAndHandsOverTheCheckedRunsInOrder)
{
    DataSelectionWidget tree(nullptr);
    QStringList top;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        top << tree.topLevelItem(i)->text(0);
    // The timer never appears.
    EXPECT_EQ(top, QStringList({ "Time", "Date and Time", "Speed", "Force", "Empty" }));
    // One line for each kind of row: visible with runs, hidden with runs, and without runs. The
    // last one cannot be enabled or checked and has an explanation as its tooltip instead of its
    // name.
    const struct
    {
        const char* mRow;
        Qt::CheckState mState;
        bool mEnabled;
        bool mExpanded;
        int mRuns;
        QString mTooltip;
    } rows[] = {
        { "Speed", Qt::Checked, true, true, 2, QStringLiteral("Speed") },
        // Hidden: collapsed and unchecked, but the user may check it.
        { "Force", Qt::Unchecked, true, false, 1, QStringLiteral("Force") },
        { "Empty", Qt::Unchecked, false, true, 0, ZResourceManager::GetString(13505) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mRow);
        QTreeWidgetItem* item = Row(tree, QString::fromLatin1(row.mRow));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->checkState(0), row.mState);
        EXPECT_EQ(item->flags().testFlag(Qt::ItemIsEnabled), row.mEnabled);
        EXPECT_EQ(item->flags().testFlag(Qt::ItemIsUserCheckable), row.mEnabled);
        EXPECT_EQ(item->isExpanded(), row.mExpanded);
        EXPECT_EQ(item->childCount(), row.mRuns);
        EXPECT_EQ(item->toolTip(0), row.mTooltip);
        // A run starts with the state of its measurement, and it can be checked but not selected.
        for (int i = 0; i < item->childCount(); ++i) {
            EXPECT_EQ(item->child(i)->checkState(0), row.mState);
            EXPECT_FALSE(item->child(i)->flags().testFlag(Qt::ItemIsSelectable));
        }
    }
    // Run 1 exists under both Speed and Force, yet it is expected once.
    EXPECT_EQ(tree.GetRunNumbers(), QList<uint32_t>({ 1, 2 }));

    QList<ZDataToken> tokens;
    tree.GetSelectedDataTokens(tokens);
    // Stops the test on a wrong size, since at() below must not be called with an index out of
    // range.
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens.at(0), TokenOf(mSpeed, 1));
    EXPECT_EQ(tokens.at(1), TokenOf(mSpeed, 2));

    // Created only now, so that the counts below start at zero after the tree was filled.
    QSignalSpy changes(&tree, &DataSelectionWidget::DataSelectionsChanged);
    // Unchecking a measurement unchecks its runs with one notice for the row.
    Row(tree, QStringLiteral("Speed"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Row(tree, QStringLiteral("Speed"))->child(1)->checkState(0), Qt::Unchecked);
    // Three rows change, the measurement and its two runs, but only the measurement's own change
    // is reported.
    EXPECT_EQ(changes.size(), 1);
    // One run of the hidden measurement adds exactly that run; its measurement row stays clear.
    Row(tree, QStringLiteral("Force"))->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(Row(tree, QStringLiteral("Force"))->checkState(0), Qt::Unchecked);
    // The list still holds the two Speed tokens from above. Finding only Force/1 afterwards shows
    // that the call replaces the contents rather than adding to them.
    tree.GetSelectedDataTokens(tokens);
    EXPECT_EQ(Texts(tokens), QStringList({ "Force/1" }));

    // Select all leaves the empty measurement clear; each measurement row it checks tells, and so does
    // the end, also when nothing changes.
    tree.OnSelectAll();
    // Two notices so far, one for the Speed row, one for the Force row and one for the end make 5.
    // The Force run was checked already and its row was not.
    EXPECT_EQ(changes.size(), 5);
    tree.OnSelectAll();
    // Nothing is left to check, so only the closing notice is added.
    EXPECT_EQ(changes.size(), 6);
    EXPECT_EQ(Row(tree, QStringLiteral("Empty"))->checkState(0), Qt::Unchecked);
    tree.GetSelectedDataTokens(tokens);
    EXPECT_EQ(Texts(tokens), QStringList({ "Speed/1", "Speed/2", "Force/1" }));
    tree.OnDeselectAll();
    tree.GetSelectedDataTokens(tokens);
    EXPECT_TRUE(tokens.isEmpty());
}

TEST_F(DataExportDialogTest, TheDialogPreviewsTheChoiceAndOffersExportOnlyWithRunsChecked)
{
    QMainWindow window;
    // The dialog takes three quarters of a main window: 600 gives 450, and 801 gives 600.75, which
    // becomes 601. The odd width tells rounding from cutting off, which would give 600.
    window.resize(801, 600);
    DataExportDialog dialog(&window);
    EXPECT_EQ(dialog.size(), QSize(601, 450));
    EXPECT_EQ(dialog.GetAlignment(), 2);
    EXPECT_EQ(dialog.GetExportFormat(), 1);
    QActionGroup* alignments = Group(dialog, 0);
    QActionGroup* formats = Group(dialog, 1);
    ASSERT_NE(alignments, nullptr);
    ASSERT_NE(formats, nullptr);
    EXPECT_EQ(alignments->checkedAction(), ActionOf(alignments, 2));
    // The first entry in the menu is alignment 1, although alignment 2 is the one checked at the
    // start.
    EXPECT_EQ(alignments->actions().first()->data().toInt(), 1);
    EXPECT_EQ(formats->checkedAction(), ActionOf(formats, 1));

    auto* splitter = dialog.findChild<QSplitter*>();
    auto* table = dialog.findChild<TableDataPreviewWidget*>();
    auto* text = dialog.findChild<TextDataPreviewWidget*>();
    auto* exportButton = dialog.findChild<QPushButton*>(QStringLiteral("ExportButton"));
    auto* tree = dialog.findChild<DataSelectionWidget*>();
    // Everything below uses these pointers, so one missing child ends the test here.
    ASSERT_TRUE(splitter && table && text && exportButton && tree);
    // Place 1 of the splitter is the preview's; the format decides which of the two preview
    // widgets sits there.
    EXPECT_EQ(splitter->widget(1), table);
    EXPECT_TRUE(exportButton->isEnabled());
    // The first exported row titles the columns and is not repeated; cells cannot be selected.
    QAbstractItemModel* model = table->model();
    // Column 1 is read below, so there must be at least two.
    ASSERT_GT(model->columnCount(), 1);
    // Run 1's three rows beside run 2's two; the line break after the last row makes no row.
    ASSERT_EQ(model->rowCount(), 3);
    // The preview shows what the file gets: every digit, not the column's two decimals.
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("0.5"));
    // Column 1 belongs to run 2, which has no third row, so the cell is empty rather than 0.
    EXPECT_EQ(model->index(2, 1).data().toString(), QString());
    EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsSelectable));
    // Kept to compare with the header after the switch to tab text, which must split into the same
    // columns.
    const QStringList commaHeader = HeaderOf(model);
    EXPECT_FALSE(commaHeader.contains(model->index(0, 0).data().toString()));

    // Tab text keeps the table in place and shows the same cells.
    ActionOf(formats, 0)->trigger();
    // The rebuild waits for the event loop, so the model may still show the old format until then.
    Settle();
    EXPECT_EQ(dialog.GetExportFormat(), 0);
    EXPECT_EQ(splitter->widget(1), table);
    EXPECT_EQ(HeaderOf(table->model()), commaHeader);
    // GPX swaps in the text preview, which cannot be edited.
    ActionOf(formats, 2)->trigger();
    Settle();
    EXPECT_EQ(splitter->widget(1), text);
    EXPECT_EQ(text->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("gpx")));
    ActionOf(formats, 1)->trigger();
    // Checked without Settle: the widgets are swapped while the action is triggered, and only the
    // contents follow later.
    EXPECT_EQ(splitter->widget(1), table);

    ActionOf(alignments, 1)->trigger();
    EXPECT_EQ(dialog.GetAlignment(), 1);
    EXPECT_EQ(alignments->checkedAction(), alignments->actions().first());

    tree->OnDeselectAll();
    Settle();
    // With no run checked there is nothing to write, so the button is off and the table has lost
    // its rows.
    EXPECT_FALSE(exportButton->isEnabled());
    EXPECT_EQ(table->model()->rowCount(), 0);
    // A single run is enough to allow the export, even though its measurement row stays unchecked.
    Row(*tree, QStringLiteral("Force"))->child(0)->setCheckState(0, Qt::Checked);
    Settle();
    EXPECT_TRUE(exportButton->isEnabled());

    // Another parent leaves the size to the layout.
    QWidget plain;
    // The same size as the main window above, so that only the kind of parent differs.
    plain.resize(801, 600);
    DataExportDialog child(&plain);
    EXPECT_NE(child.size(), QSize(601, 450));
}

TEST_F(DataExportDialogTest, ExportWritesTheChosenFileAndRemembersItsFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Set before the first export, because the file question is expected to start in this folder.
    GetApplicationPaths().SetDataExportDocumentsPath(folder.path());
    DataExportDialog dialog(nullptr);
    QActionGroup* formats = Group(dialog, 1);
    // The UTF-8 byte order mark. The two text tables begin with it; GPX and KML files must not.
    const QByteArray bom("\xEF\xBB\xBF");
    const struct
    {
        int mFormat;
        const char* mFile;
        bool mBom;
    } cases[] = { { 0, "a.tsv", true }, { 1, "b.csv", true }, { 2, "c.gpx", false }, { 3, "d.kml", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFile);
        ActionOf(formats, c.mFormat)->trigger();
        const QString path = folder.filePath(QString::fromLatin1(c.mFile));
        // Both answers are queued first, because OnExportToFile asks for the path and reports the
        // result before it returns.
        mAsker->AnswerFile(QStringLiteral("ExportData"), path);
        mAsker->Answer(QStringLiteral("ExportDataDone"), ZAskButton::Ok);
        dialog.OnExportToFile();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.startsWith(bom), c.mBom);
        // More than the mark and a stray line end, so a file that was merely created does not
        // pass.
        EXPECT_GT(bytes.size(), 20);
    }
    // Belongs to the first case, format 0, because the asker keeps its requests in order. Tab text
    // offers two endings under one name, and the suggested file name takes the first.
    const ScriptedAsker::Request first = mAsker->RequestsOf(QStringLiteral("ExportData")).first();
    const QString tabName = ZResourceManager::GetString(13501);
    EXPECT_EQ(first.mFile.mFilter, tabName + " (*.tsv);;" + tabName + " (*.txt)");
    EXPECT_EQ(first.mFile.mStart,
        folder.path() + QLatin1Char('/') + ZResourceManager::GetString(13578) + QStringLiteral(".tsv"));
    EXPECT_EQ(first.mFile.mTitle, ZResourceManager::GetString(10413));
    EXPECT_TRUE(first.mFile.mConfirmOverwrite);

    // A file that cannot be written: nothing, and the folder stays the last good one.
    mAsker->AnswerFile(QStringLiteral("ExportData"), QStringLiteral("/proc/velmarin-nowhere/e.csv"));
    mAsker->Answer(QStringLiteral("ExportDataFailed"), ZAskButton::Ok);
    dialog.OnExportToFile();
    // Still the folder of the four successful exports: the failed path was not remembered.
    EXPECT_EQ(
        GetApplicationPaths().GetDataExportDocumentsPath(), QFileInfo(folder.path()).absoluteFilePath());
    // Cancelling the file choice writes nothing either.
    mAsker->AnswerFile(QStringLiteral("ExportData"), QString());
    dialog.OnExportToFile();
    // The four files of the loop and no more. An empty path is how the asker answers a cancelled
    // file choice.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(DataExportDialogTest, CancellingTheProgressStopsTheExportAndClosesTheDialog)
{
    // Declared before the dialog, so that it is destroyed after it and the dialog has a workspace
    // for its whole life.
    TrackingWorkspace workspace;
    DataExportDialog dialog(nullptr);
    // Sends one progress notice and returns the Cancel flag as the dialog left it, which is how an
    // export learns that it should stop. Each call starts with fresh arguments, so a flag cannot
    // carry over from an earlier one.
    const auto notice = [&dialog](int level, int action, int value) {
        ZData::ZExportProgressEventArgs args;
        args.Level = level;
        args.Action = action;
        args.Value = value;
        dialog.OnExportProgress(args);
        return args.Cancel;
    };
    // Inner counters open nothing; the whole export's counter opens the window's progress dialog once.
    EXPECT_FALSE(notice(1, 0, 4));
    EXPECT_EQ(workspace.mShownCount, 0);
    EXPECT_FALSE(notice(0, 0, 3));
    EXPECT_FALSE(notice(0, 1, 3));
    EXPECT_FALSE(notice(0, 2, 1));
    // Three notices at level 0 have arrived, but the dialog was shown for only one of them.
    EXPECT_EQ(workspace.mShownCount, 1);
    ASSERT_NE(workspace.Tracker().Dialog(), nullptr);
    // The box names its work: an export, not a save.
    EXPECT_EQ(workspace.Tracker().Dialog()->labelText(), QStringLiteral("Exporting data..."));

    workspace.Tracker().Dialog()->cancel();
    // The cancel takes effect at the next notice: that call reports it to the export, and once it
    // returns the progress dialog is hidden and gone.
    EXPECT_TRUE(notice(0, 2, 1));
    EXPECT_EQ(workspace.mHiddenCount, 1);
    EXPECT_EQ(workspace.Tracker().Dialog(), nullptr);
}

TEST_F(DataExportDialogTest, TheCheckedRowsGiveTheirDataSetsAndTheRunAndDataSetMaps)
{
    DataSelectionWidget tree(nullptr);
    tree.OnDeselectAll();
    DataSelectionWidget::RunMap runs;
    DataSelectionWidget::DataSetMap dataSets;
    const QUuid kept = QUuid::createUuid();
    // An entry under a run that no measurement has. It survives only if the call adds to the maps
    // without clearing them first.
    runs[9] = { kept };
    // Nothing checked leaves both maps as they were given.
    tree.GetSelectionMaps(runs, dataSets);
    EXPECT_EQ(runs, (DataSelectionWidget::RunMap { { 9, { kept } } }));
    EXPECT_TRUE(dataSets.isEmpty());

    // A measurement row checked puts its measurement under each of its runs; a run checked under
    // another measurement joins the same run's entry, in tree order.
    Row(tree, QStringLiteral("Speed"))->setCheckState(0, Qt::Checked);
    Row(tree, QStringLiteral("Force"))->child(0)->setCheckState(0, Qt::Checked);
    // The call adds to what it is given, so the entry for run 9 has to be removed here.
    runs.clear();
    tree.GetSelectionMaps(runs, dataSets);
    const QUuid speed = mSpeed->GetDataToken().GetEUID();
    const QUuid force = mForce->GetDataToken().GetEUID();
    // Run 1 lists Speed before Force, as the tree does. Run 2 has Speed alone, since Force has no
    // such run.
    EXPECT_EQ(runs, (DataSelectionWidget::RunMap { { 1, { speed, force } }, { 2, { speed } } }));
    // Their data sets are runs: the data set map stays empty.
    EXPECT_TRUE(dataSets.isEmpty());

    // Takes the runs that are checked, wherever their measurement row stands: both of Speed and
    // the one of Force, although the Force row is clear.
    QList<QUuid> ids;
    tree.GetSelectedDataSetIDs(ids);
    EXPECT_EQ(ids,
        (QList<QUuid> { mSpeed->FindDataSet(1, 1)->GetID(), mSpeed->FindDataSet(1, 2)->GetID(),
            mForce->FindDataSet(1, 1)->GetID() }));
    // A measurement row checked with all its runs clear gives no data set.
    Row(tree, QStringLiteral("Speed"))->child(0)->setCheckState(0, Qt::Unchecked);
    Row(tree, QStringLiteral("Speed"))->child(1)->setCheckState(0, Qt::Unchecked);
    Row(tree, QStringLiteral("Force"))->child(0)->setCheckState(0, Qt::Unchecked);
    // Clearing the runs does not clear their measurement row, so the two states can disagree; the
    // data sets follow the runs.
    ASSERT_EQ(Row(tree, QStringLiteral("Speed"))->checkState(0), Qt::Checked);
    // The list comes in with three ids and must come out empty, so this call replaces its
    // contents, unlike GetSelectionMaps.
    tree.GetSelectedDataSetIDs(ids);
    EXPECT_TRUE(ids.isEmpty());
}

// Rows 4 and 5 of a five-value column beside a three-value one: empty in a run table, 0 in a
// measurement table.
TEST_F(DataExportDialogTest, TheTextTablesNumberTheRowsOfTheFirstColumn)
{
    WatchedMeasurement* length = Register(1007, QStringLiteral("Length"));
    WatchedMeasurement* mass = Register(1007, QStringLiteral("Mass"));
    // Length run 1 holds 0, 1.5, 3, 4.5, 6, Mass run 1 holds 0, 2, 4 and Length run 2 holds 0,
    // 0.25, 0.5. The longer column comes first in both tables, because the first column sets the
    // number of rows.
    AddRun(length, 1, 5, 1.5);
    AddRun(mass, 1, 3, 2.0);
    AddRun(length, 2, 3, 0.25);
    const QString index = ZResourceManager::GetString(10491);
    QString text;
    // The id in the middle belongs to no measurement. It is skipped without leaving an empty
    // column between Length and Mass.
    AppendRunTable(
        1, { length->GetDataToken().GetEUID(), QUuid::createUuid(), mass->GetDataToken().GetEUID() }, text);
    EXPECT_EQ(text,
        QStringLiteral("Run 1\n%1\tLength\tMass\n%1\tRun 1\tRun 1\n"
                       "1\t0\t0\n2\t1.5\t2\n3\t3\t4\n4\t4.5\t\n5\t6\t\n")
            .arg(index));

    // Both functions append to the text, so it is emptied between the cases.
    text.clear();
    AppendMeasurementTable(length->GetDataToken().GetEUID(),
        { length->FindDataSet(1, 1)->GetID(), length->FindDataSet(1, 2)->GetID() }, text);
    EXPECT_EQ(text,
        QStringLiteral("Length\n%1\tRun 1\tRun 2\n1\t0\t0\n2\t1.5\t0.25\n3\t3\t0.5\n4\t4.5\t0\n5\t6\t0\n")
            .arg(index));

    // A run none of them has: the title and the two headings alone. No data sets: nothing at all.
    text.clear();
    AppendRunTable(7, { length->GetDataToken().GetEUID() }, text);
    EXPECT_EQ(text, QStringLiteral("Run 7\n%1\n%1\n").arg(index));
    text.clear();
    AppendMeasurementTable(length->GetDataToken().GetEUID(), {}, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(DataExportDialogTest, SelectAllOverManyMeasurementsRebuildsThePreviewOnce)
{
    // Probe 0 has the factor 0 and holds only zeros, which counts as data like any other.
    for (int i = 0; i < 20; ++i)
        AddRun(Register(1007, QStringLiteral("Probe %1").arg(i)), 1, 3, double(i));
    DataExportDialog dialog(nullptr);
    auto* tree = dialog.findChild<DataSelectionWidget*>();
    ASSERT_NE(tree, nullptr);
    // Deselecting comes first, so that selecting all afterwards has rows to change. It then sends
    // a notice for each of the 22 measurement rows and one for the end, 23 in all.
    for (void (DataSelectionWidget::*change)() :
        { &DataSelectionWidget::OnDeselectAll, &DataSelectionWidget::OnSelectAll }) {
        const int before = dialog.GetPreviewRebuildCount();
        (tree->*change)();
        Settle();
        // However many notices came, they lead to one rebuild once the event loop runs. A rebuild
        // for each notice would make a large repository slow to select.
        EXPECT_EQ(dialog.GetPreviewRebuildCount(), before + 1);
    }
}

// The preview shows at most 1000 rows in every alignment; the file holds them all.
TEST_F(DataExportDialogTest, ALongRunShowsItsFirstRowsInThePreviewAndAllOfThemInTheFile)
{
    WatchedMeasurement* angle = Register(1007, QStringLiteral("Angle"));
    // Five times the preview's limit, under run 2, with nothing else checked below.
    AddRun(angle, 2, 5000, 0.1);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DataExportDialog dialog(nullptr);
    auto* tree = dialog.findChild<DataSelectionWidget*>();
    tree->OnDeselectAll();
    Row(*tree, QStringLiteral("Angle"))->setCheckState(0, Qt::Checked);
    // With alignment 1 and tab text the file has two heading lines and then one line for each
    // value, which makes its rows easy to count.
    ActionOf(Group(dialog, 0), 1)->trigger();
    ActionOf(Group(dialog, 1), 0)->trigger();
    Settle();
    auto* table = dialog.findChild<TableDataPreviewWidget*>();
    EXPECT_EQ(table->model()->rowCount(), 1000);

    const QString path = folder.filePath(QStringLiteral("angle.tsv"));
    mAsker->AnswerFile(QStringLiteral("ExportData"), path);
    mAsker->Answer(QStringLiteral("ExportDataDone"), ZAskButton::Ok);
    dialog.OnExportToFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int rows = 0;
    // Only lines starting with a digit count. The headings begin with the byte order mark and with
    // "Angle", and the piece after the last line break is empty, which must be ruled out before
    // front(). The cast is needed because isdigit is undefined for the negative value a byte such
    // as 0xEF has as a signed char.
    for (const QByteArray& line : file.readAll().split('\n'))
        rows += !line.isEmpty() && std::isdigit(static_cast<unsigned char>(line.front())) ? 1 : 0;
    EXPECT_EQ(rows, 5000);
}

// Cancels the export at its first step, as the progress dialog's cancel button does.
class CancellingExportDialog : public DataExportDialog
{
public:
    CancellingExportDialog()
        : DataExportDialog(nullptr)
    {
    }
    // Runs in place of the dialog's own handler during an export, and calls it first so that the
    // flag set here is the last word.
    void OnExportProgress(ZData::ZExportProgressEventArgs& args) override
    {
        DataExportDialog::OnExportProgress(args);
        // The third notice sets the flag, whatever its level. The count goes on afterwards, so the
        // flag is set once and not on later notices.
        if (++mNotices == 3)
            args.Cancel = true;
    }
    // Also tells the test that the export reported progress at all.
    int mNotices = 0;
};

TEST_F(DataExportDialogTest, AnExportThatCannotBeWrittenOrIsCancelledLeavesTheFileAsItWas)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    GetApplicationPaths().SetDataExportDocumentsPath(folder.path());
    // Read back instead of using folder.path(), so that the comparison below does not depend on
    // the form in which the path is kept.
    const QString folderPath = GetApplicationPaths().GetDataExportDocumentsPath();
    DataExportDialog dialog(nullptr);
    // A folder that is not there, and a folder where the file should be: one message naming it.
    const QString missing = folder.filePath(QStringLiteral("gone/data.csv"));
    const QString taken = folder.filePath(QStringLiteral("taken.csv"));
    // Creates a directory named like the file, so opening it for writing must fail although its
    // parent exists.
    ASSERT_TRUE(QDir().mkpath(taken));
    for (const QString& path : { missing, taken }) {
        SCOPED_TRACE(path.toStdString());
        // Requests pile up over the loop, so the messages so far are counted and exactly one more
        // is expected.
        const int messages = mAsker->RequestsOf(QStringLiteral("ExportDataFailed")).size();
        mAsker->AnswerFile(QStringLiteral("ExportData"), path);
        mAsker->Answer(QStringLiteral("ExportDataFailed"), ZAskButton::Ok);
        dialog.OnExportToFile();
        const QList<ScriptedAsker::Request> asked = mAsker->RequestsOf(QStringLiteral("ExportDataFailed"));
        ASSERT_EQ(asked.size(), messages + 1);
        EXPECT_TRUE(asked.last().mText.contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(GetApplicationPaths().GetDataExportDocumentsPath(), folderPath);
    }
    // The failed export must not have created the missing folder or the file in it.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(QFileInfo(taken).isDir());

    // Cancelled in the middle: a file that was there keeps every byte, and the user is told.
    AddRun(Register(1007, QStringLiteral("Pressure")), 1, 20000, 1.0);
    const QString kept = folder.filePath(QStringLiteral("kept.csv"));
    {
        // The block closes the file at its end, which puts the text on disk before the export
        // meets it.
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier export\n");
    }
    TrackingWorkspace workspace;
    CancellingExportDialog cancelling;
    auto* tree = cancelling.findChild<DataSelectionWidget*>();
    tree->OnDeselectAll();
    Row(*tree, QStringLiteral("Pressure"))->setCheckState(0, Qt::Checked);
    mAsker->AnswerFile(QStringLiteral("ExportData"), kept);
    mAsker->Answer(QStringLiteral("ExportDataFailed"), ZAskButton::Ok);
    cancelling.OnExportToFile();
    // Without notices the cancel could not have happened, and an untouched file would prove
    // nothing.
    EXPECT_GT(cancelling.mNotices, 0);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("an earlier export\n"));
    const QList<ScriptedAsker::Request> asked = mAsker->RequestsOf(QStringLiteral("ExportDataFailed"));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().mText, ZResourceManager::GetString(61333).arg(QDir::toNativeSeparators(kept)));
    // The directory taken.csv is not listed among the files, so anything beside kept.csv would be
    // a partial export left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("kept.csv") });
}

// Runs in order of first appearance, each once; an entry selects its run's rows and changes no check.
class SelectRunMenuTest : public RepositoryTest
{
protected:
    // Writes no run parameters and registers nothing, so each test decides which runs exist.
    void SetUp() override
    {
        RepositoryTest::SetUp();
        LoadEnglishTexts();
    }
};

TEST_F(SelectRunMenuTest, TheMenuListsEachRunOnceAndAnEntryChangesNoCheck)
{
    // Run 2 occurs in both measurements and run 1 comes last, so the expected order 2, 3, 1
    // differs from a sorted list as well as from one with repeats.
    const QList<QPair<QString, QList<int>>> measurements { { QStringLiteral("First"), { 2, 3 } },
        { QStringLiteral("Second"), { 1, 2 } } };
    for (const auto& entry : measurements) {
        WatchedMeasurement* measurement = Register(1007, entry.first);
        for (int run : entry.second)
            measurement->Add(run)->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(run));
    }
    DataExportDialog dialog(nullptr);
    QPushButton button;
    dialog.BuildSelectRunMenu(&button);
    ASSERT_NE(button.menu(), nullptr);
    QStringList entries;
    for (QAction* action : button.menu()->actions()) {
        entries << action->text();
        EXPECT_FALSE(action->isCheckable());
    }
    EXPECT_EQ(entries, QStringList({ "*Run ID 2*", "*Run ID 3*", "*Run ID 1*" }));

    auto* tree = dialog.findChild<DataSelectionWidget*>();
    QList<ZDataToken> before;
    tree->GetSelectedDataTokens(before);
    // Read before the entry is triggered; a change of the selected rows may cost one rebuild at
    // most.
    const int rebuilds = dialog.GetPreviewRebuildCount();
    button.menu()->actions().at(0)->trigger();
    QCoreApplication::processEvents();
    QList<ZDataToken> after;
    tree->GetSelectedDataTokens(after);
    EXPECT_EQ(after, before);
    EXPECT_LE(dialog.GetPreviewRebuildCount(), rebuilds + 1);
}

TEST_F(SelectRunMenuTest, WithoutRunsTheButtonIsDisabledAndGetsNoMenu)
{
    DataExportDialog dialog(nullptr);
    QPushButton button;
    // A new button is enabled, so it is this call that turns it off when there are no runs to
    // offer.
    dialog.BuildSelectRunMenu(&button);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.menu(), nullptr);
}

// Two measurements of two runs, one run unchecked, one column a data set: the files as written.
TEST_F(DataExportDialogTest, EachFormatWritesTheCheckedRunsAndNothingElse)
{
    // Gives Force a second run that stays unchecked. Its values 0 and 20 must not appear as a
    // fourth column.
    AddRun(mForce, 2, 2, 20.0);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DataExportDialog dialog(nullptr);
    auto* tree = dialog.findChild<DataSelectionWidget*>();
    tree->OnDeselectAll();
    Row(*tree, QStringLiteral("Speed"))->setCheckState(0, Qt::Checked);
    Row(*tree, QStringLiteral("Force"))->child(0)->setCheckState(0, Qt::Checked);
    // Alignment 1 orders the columns by run and then by measurement: Speed and Force of run 1,
    // then Speed of run 2. That last column ends a row early, which leaves the trailing separator
    // in the expected texts.
    ActionOf(Group(dialog, 0), 1)->trigger();
    const QByteArray bom("\xEF\xBB\xBF");
    // Empty when the tool is not installed. The two XML formats are then checked only for the
    // absence of the byte order mark.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    const struct
    {
        int mFormat;
        const char* mFile;
        const char* mText;
    } cases[] = {
        { 0, "a.tsv",
            "\xEF\xBB\xBFRun 1\tRun 1\tRun 2\nSpeed\tForce\tSpeed\n0\t0\t0\n0.5\t10\t2\n1\t20\t\n" },
        { 1, "b.csv", "\xEF\xBB\xBFRun 1,Run 1,Run 2\nSpeed,Force,Speed\n0,0,0\n0.5,10,2\n1,20,\n" },
        { 2, "c.gpx", nullptr },
        { 3, "d.kml", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFile);
        ActionOf(Group(dialog, 1), c.mFormat)->trigger();
        const QString path = folder.filePath(QString::fromLatin1(c.mFile));
        mAsker->AnswerFile(QStringLiteral("ExportData"), path);
        mAsker->Answer(QStringLiteral("ExportDataDone"), ZAskButton::Ok);
        dialog.OnExportToFile();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.startsWith(bom), c.mFormat < 2);
        // Null marks the XML formats, which are not compared byte by byte but tested for being
        // well formed.
        if (c.mText)
            EXPECT_EQ(bytes, QByteArray(c.mText));
        if (!c.mText && !xmllint.isEmpty()) {
            QProcess check;
            check.start(xmllint, { QStringLiteral("--noout"), path });
            ASSERT_TRUE(check.waitForFinished(30000));
            EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().constData();
        }
    }
}

TEST_F(DataExportDialogTest, TheCommaFormatIsNamedForTheSeparatorItWrites)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        const char* mDecimalPoint;
        int mNameId;
        const char* mText;
    } cases[] = {
        { ".", 13500, "\xEF\xBB\xBFRun 1,Run 2\nSpeed,Speed\n0,0\n0.5,2\n1,\n" },
        { ",", 13506, "\xEF\xBB\xBFRun 1;Run 2\nSpeed;Speed\n0;0\n0,5;2\n1;\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mDecimalPoint);
        // Set before the dialog is built, since its format name is checked straight after
        // construction.
        ZLocaleSettings::SetDecimalPoint(QString::fromLatin1(c.mDecimalPoint));
        ZNumberFormatter::RefreshLocaleTexts();
        DataExportDialog dialog(nullptr);
        auto* tree = dialog.findChild<DataSelectionWidget*>();
        tree->OnDeselectAll();
        Row(*tree, QStringLiteral("Speed"))->setCheckState(0, Qt::Checked);
        ActionOf(Group(dialog, 0), 1)->trigger();
        // The same format number in both cases. With a decimal comma the value 0,5 would fall
        // apart at a comma separator, so the fields are parted by semicolons and the name changes
        // with them.
        QAction* comma = ActionOf(Group(dialog, 1), 1);
        const QString name = ZResourceManager::GetString(c.mNameId);
        EXPECT_EQ(comma->text(), name);
        comma->trigger();
        // The name id keeps the files of the two cases apart, so the second export meets no
        // existing file.
        const QString path = folder.filePath(QStringLiteral("values%1.csv").arg(c.mNameId));
        mAsker->AnswerFile(QStringLiteral("ExportData"), path);
        mAsker->Answer(QStringLiteral("ExportDataDone"), ZAskButton::Ok);
        dialog.OnExportToFile();
        EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("ExportData")).last().mFile.mFilter, name + " (*.csv)");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray(c.mText));
    }
    // The comparisons above take both sides from the resources, so the wording itself is checked
    // once here.
    EXPECT_EQ(ZResourceManager::GetString(13506), "Semicolon Separated Values");
}

// Ten million rows, a lesson's sound at 20 kHz: the Export button clicked shows the progress within
// its delay, and its Cancel clicked where it shows ends the export with no file of the chosen name and
// none left beside it.
TEST_F(DataExportDialogTest, ALongExportShowsItsProgressAndItsCancelLeavesNoFile)
{
    constexpr int Rows = 10000000;
    {
        // The block ends the life of the two local lists before the export starts; only the data
        // set is needed from there on.
        WatchedMeasurement* sound = Register(1007, QStringLiteral("Sound Wave"));
        QVector<ZDataValue> times;
        QVector<ZDataValue> values;
        // Reserved up front, because growing step by step would copy millions of values again and
        // again.
        times.reserve(Rows);
        values.reserve(Rows);
        for (int row = 0; row < Rows; ++row) {
            times.append(ZDataValue::MakeSet(row / 20000.0));
            values.append(ZDataValue::MakeSet(0.5 * std::sin(row * 0.1382300767579509)));
        }
        // The same spacing as the times above, which run from 0 to just under 500 seconds.
        sound->mFixedPeriod = 1.0 / 20000.0;
        ZDataSet* run = sound->Add(1);
        run->AppendValues(times, values);
        ASSERT_EQ(run->GetCount(), uint32_t(Rows));
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lesson.csv"));
    TrackingWorkspace workspace;
    DataExportDialog dialog(nullptr);
    dialog.show();
    auto* tree = dialog.findChild<DataSelectionWidget*>();
    tree->OnDeselectAll();
    Row(*tree, QStringLiteral("Sound Wave"))->setCheckState(0, Qt::Checked);
    // The button is switched together with the deferred preview, so the event loop must run before
    // it can be clicked.
    Settle();
    auto* exportButton = dialog.findChild<QPushButton*>(QStringLiteral("ExportButton"));
    ASSERT_NE(exportButton, nullptr);
    ASSERT_TRUE(exportButton->isEnabled());

    // The progress dialog comes up while the export runs; its Cancel is clicked where it shows.
    int shownValue = -1;
    bool cancelled = false;
    QTimer watcher;
    watcher.setInterval(20);
    // The click on Export returns only when the export is over, so this timer can fire in between
    // only if the export lets events through. A frozen window would therefore leave cancelled at
    // false.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QProgressDialog* progress = workspace.Tracker().Dialog();
        // The flag limits it to one click. A progress dialog that exists but is not yet visible is
        // left for a later tick.
        if (cancelled || !progress || !progress->isVisible())
            return;
        auto* cancel = progress->findChild<QPushButton*>();
        if (!cancel || !cancel->isVisible())
            return;
        // Read before the click, because cancelling resets the progress dialog.
        shownValue = progress->value();
        QTest::mouseClick(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
        cancelled = true;
    });
    watcher.start();
    // Queued before the click, which runs the whole export, questions included, before the next
    // line is reached.
    mAsker->AnswerFile(QStringLiteral("ExportData"), path);
    mAsker->Answer(QStringLiteral("ExportDataFailed"), ZAskButton::Ok);
    QTest::mouseClick(exportButton, Qt::LeftButton, Qt::NoModifier, exportButton->rect().center());
    watcher.stop();
    EXPECT_TRUE(cancelled) << "no progress with a Cancel button showed";
    EXPECT_GE(shownValue, 0);
    const QList<ScriptedAsker::Request> asked = mAsker->RequestsOf(QStringLiteral("ExportDataFailed"));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().mText, ZResourceManager::GetString(61333).arg(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(QFileInfo::exists(path));
    // Hidden files are listed too, so a temporary file with a hidden name would also be found.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(workspace.Tracker().Dialog(), nullptr);
    // Each time the progress was shown it was hidden again, so the workspace is left with nothing
    // open.
    EXPECT_EQ(workspace.mHiddenCount, workspace.mShownCount);
}
