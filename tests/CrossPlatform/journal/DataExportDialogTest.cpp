#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/journal/DataExportDialog.h"
#include "CrossPlatform/journal/DataSelectionWidget.h"
#include "CrossPlatform/journal/DataSelectionWidgetItem.h"
#include "CrossPlatform/journal/TableDataPreviewWidget.h"
#include "CrossPlatform/journal/TextDataPreviewWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZExportProgressEventArgs.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractItemModel>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>

namespace {

// Beside the repository's own time measurements, two sensors: speed shown with runs 1 and 2, force
// hidden with run 1; an empty measurement and a timer that the export never lists.
class DataExportDialogTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        if (HasFatalFailure())
            return;
        LoadEnglishTexts();
        mAsker = std::make_unique<ScriptedAsker>();
        mPreviousFolder = GetApplicationPaths().GetDataExportDocumentsPath();
        mDecimalPoint = ZLocaleSettings::GetDecimalPoint();
        ZLocaleSettings::SetDecimalPoint(QStringLiteral("."));
        ZNumberFormatter::RefreshLocaleTexts();
        mSpeed = Register(1007, QStringLiteral("Speed"));
        mForce = Register(1007, QStringLiteral("Force"));
        mForce->SetVisible(false);
        Register(1007, QStringLiteral("Empty"));
        Register(1004, QStringLiteral("Timer"))->Add(1);
        for (int run : { 1, 2 })
            mRepository->WriteRunParameters(
                QUuid::createUuid(), {}, run, QStringLiteral("Run %1").arg(run), 0);
        AddRun(mSpeed, 1, 3, 0.5);
        AddRun(mSpeed, 2, 2, 2.0);
        AddRun(mForce, 1, 3, 10.0);
    }
    void TearDown() override
    {
        GetApplicationPaths().SetDataExportDocumentsPath(mPreviousFolder);
        ZLocaleSettings::SetDecimalPoint(mDecimalPoint);
        ZNumberFormatter::RefreshLocaleTexts();
        mAsker.reset();
        RepositoryTest::TearDown();
    }

    static void AddRun(WatchedMeasurement* measurement, int number, int rows, double factor)
    {
        ZDataSet* dataSet = measurement->Add(number);
        for (int row = 0; row < rows; ++row)
            dataSet->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(factor * row));
    }
    static ZDataToken TokenOf(WatchedMeasurement* measurement, int run)
    {
        return measurement->FindDataSet(1, run)->GetToken();
    }
    // Measurement name and run number of each token.
    QStringList Texts(const QList<ZDataToken>& tokens) const
    {
        QStringList texts;
        for (const ZDataToken& token : tokens) {
            auto* source
                = dynamic_cast<ZData::IDataMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
            ZDataSet* dataSet = source ? source->GetDataSet(token.GetDataSetID()) : nullptr;
            texts << (dataSet ? source->GetLongName() + QLatin1Char('/')
                        + QString::number(dataSet->GetDataGroupNumber())
                              : QStringLiteral("?"));
        }
        return texts;
    }
    static QTreeWidgetItem* Row(DataSelectionWidget& tree, const QString& text)
    {
        const QList<QTreeWidgetItem*> rows = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return rows.isEmpty() ? nullptr : rows.first();
    }
    static QAction* ActionOf(QActionGroup* group, int value)
    {
        for (QAction* action : group->actions()) {
            if (action->data().toInt() == value)
                return action;
        }
        return nullptr;
    }
    static QActionGroup* Group(DataExportDialog& dialog, int index)
    {
        return dialog.findChildren<QActionGroup*>().value(index);
    }
    static QStringList HeaderOf(QAbstractItemModel* model)
    {
        QStringList titles;
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
        return titles;
    }

    std::unique_ptr<ScriptedAsker> mAsker;
    QString mPreviousFolder;
    QString mDecimalPoint;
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
        for (int i = 0; i < item->childCount(); ++i) {
            EXPECT_EQ(item->child(i)->checkState(0), row.mState);
            EXPECT_FALSE(item->child(i)->flags().testFlag(Qt::ItemIsSelectable));
        }
    }
    EXPECT_EQ(tree.GetRunNumbers(), QList<uint32_t>({ 1, 2 }));

    QList<ZDataToken> tokens;
    tree.GetSelectedDataTokens(tokens);
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens.at(0), TokenOf(mSpeed, 1));
    EXPECT_EQ(tokens.at(1), TokenOf(mSpeed, 2));

    QSignalSpy changes(&tree, &DataSelectionWidget::DataSelectionsChanged);
    // Unchecking a measurement unchecks its runs with one notice for the row.
    Row(tree, QStringLiteral("Speed"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Row(tree, QStringLiteral("Speed"))->child(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(changes.size(), 1);
    // One run of the hidden measurement adds exactly that run; its measurement row stays clear.
    Row(tree, QStringLiteral("Force"))->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(Row(tree, QStringLiteral("Force"))->checkState(0), Qt::Unchecked);
    tree.GetSelectedDataTokens(tokens);
    EXPECT_EQ(Texts(tokens), QStringList({ "Force/1" }));

    // Select all leaves the empty measurement clear; each measurement row it checks tells, and so does
    // the end, also when nothing changes.
    tree.OnSelectAll();
    EXPECT_EQ(changes.size(), 5);
    tree.OnSelectAll();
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
    EXPECT_EQ(alignments->actions().first()->data().toInt(), 1);
    EXPECT_EQ(formats->checkedAction(), ActionOf(formats, 1));

    auto* splitter = dialog.findChild<QSplitter*>();
    auto* table = dialog.findChild<TableDataPreviewWidget*>();
    auto* text = dialog.findChild<TextDataPreviewWidget*>();
    auto* exportButton = dialog.findChild<QPushButton*>(QStringLiteral("ExportButton"));
    auto* tree = dialog.findChild<DataSelectionWidget*>();
    ASSERT_TRUE(splitter && table && text && exportButton && tree);
    EXPECT_EQ(splitter->widget(1), table);
    EXPECT_TRUE(exportButton->isEnabled());
    // The first exported row titles the columns and is not repeated; cells cannot be selected.
    QAbstractItemModel* model = table->model();
    ASSERT_GT(model->columnCount(), 1);
    // Run 1's three rows beside run 2's two; the line break after the last row makes no row.
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("0.50"));
    EXPECT_EQ(model->index(2, 1).data().toString(), QString());
    EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsSelectable));
    const QStringList commaHeader = HeaderOf(model);
    EXPECT_FALSE(commaHeader.contains(model->index(0, 0).data().toString()));

    // Tab text keeps the table in place and shows the same cells.
    ActionOf(formats, 0)->trigger();
    EXPECT_EQ(dialog.GetExportFormat(), 0);
    EXPECT_EQ(splitter->widget(1), table);
    EXPECT_EQ(HeaderOf(table->model()), commaHeader);
    // GPX swaps in the text preview, which cannot be edited.
    ActionOf(formats, 2)->trigger();
    EXPECT_EQ(splitter->widget(1), text);
    EXPECT_EQ(text->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("gpx")));
    ActionOf(formats, 1)->trigger();
    EXPECT_EQ(splitter->widget(1), table);

    ActionOf(alignments, 1)->trigger();
    EXPECT_EQ(dialog.GetAlignment(), 1);
    EXPECT_EQ(alignments->checkedAction(), alignments->actions().first());

    tree->OnDeselectAll();
    EXPECT_FALSE(exportButton->isEnabled());
    EXPECT_EQ(table->model()->rowCount(), 0);
    Row(*tree, QStringLiteral("Force"))->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(exportButton->isEnabled());

    // Another parent leaves the size to the layout.
    QWidget plain;
    plain.resize(801, 600);
    DataExportDialog child(&plain);
    EXPECT_NE(child.size(), QSize(601, 450));
}

TEST_F(DataExportDialogTest, ExportWritesTheChosenFileAndRemembersItsFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    GetApplicationPaths().SetDataExportDocumentsPath(folder.path());
    DataExportDialog dialog(nullptr);
    QActionGroup* formats = Group(dialog, 1);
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
        mAsker->AnswerFile(QStringLiteral("ExportData"), path);
        dialog.OnExportToFile();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.startsWith(bom), c.mBom);
        EXPECT_GT(bytes.size(), 20);
    }
    const ScriptedAsker::Request first = mAsker->RequestsOf(QStringLiteral("ExportData")).first();
    const QString tabName = ZResourceManager::GetString(13501);
    EXPECT_EQ(first.mFile.mFilter, tabName + " (*.tsv);;" + tabName + " (*.txt)");
    EXPECT_EQ(first.mFile.mStart,
        folder.path() + QLatin1Char('/') + ZResourceManager::GetString(13578) + QStringLiteral(".tsv"));
    EXPECT_EQ(first.mFile.mTitle, ZResourceManager::GetString(10413));
    EXPECT_TRUE(first.mFile.mConfirmOverwrite);

    // A file that cannot be written: nothing, and the folder stays the last good one.
    mAsker->AnswerFile(QStringLiteral("ExportData"), QStringLiteral("/proc/velmarin-nowhere/e.csv"));
    dialog.OnExportToFile();
    EXPECT_EQ(
        GetApplicationPaths().GetDataExportDocumentsPath(), QFileInfo(folder.path()).absoluteFilePath());
    // Cancelling the file choice writes nothing either.
    mAsker->AnswerFile(QStringLiteral("ExportData"), QString());
    dialog.OnExportToFile();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(DataExportDialogTest, CancellingTheProgressStopsTheExportAndClosesTheDialog)
{
    TrackingWorkspace workspace;
    DataExportDialog dialog(nullptr);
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
    EXPECT_EQ(workspace.mShownCount, 1);
    ASSERT_NE(workspace.Tracker().Dialog(), nullptr);
    EXPECT_EQ(workspace.Tracker().Dialog()->labelText(), ZResourceManager::GetString(10146));

    workspace.Tracker().Dialog()->cancel();
    EXPECT_TRUE(notice(0, 2, 1));
    EXPECT_EQ(workspace.mHiddenCount, 1);
    EXPECT_EQ(workspace.Tracker().Dialog(), nullptr);
}
