/*
 * Lets the user tick runs in a tree, shows them in a preview that fits the chosen format, and
 * writes the same selection to a file. Changes of selection, format or alignment do not rebuild
 * the preview directly: they ask for a refresh, which runs once from the event loop and hands the
 * ticked tokens to the current preview. An export reads the tokens afresh, streams them through
 * ZDataExport into a QSaveFile, and keeps the window answering through a callback. Progress events
 * and that callback share one cancel flag, which is read after the exporter returns to choose
 * between discarding and committing the file.
 */
#include "CrossPlatform/journal/DataExportDialog.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/journal/DataSelectionWidget.h"
#include "CrossPlatform/journal/DataSelectionWidgetItem.h"
#include "CrossPlatform/journal/TableDataPreviewWidget.h"
#include "CrossPlatform/journal/TextDataPreviewWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QSplitter>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int TitleTextId = 10413;
constexpr int ProgressTextId = 61970;
constexpr int SelectAllTextId = 13495;
constexpr int DeselectAllTextId = 13496;
constexpr int AlignmentTextId = 13497;
constexpr int FormatTextId = 13499;
constexpr int ExportTextId = 13504;
// Where the decimal point is a comma the "comma" format separates its fields by semicolons.
constexpr int SemicolonSeparatedTextId = 13506;
constexpr int CloseTextId = 10072;
constexpr int FileBaseNameTextId = 13578;
constexpr int NotWrittenTextId = 61332;
constexpr int CancelledTextId = 61333;
constexpr int ExportedTextId = 61922; // %1 the file's path

// One row per format keeps the menu text, the value given to the exporter and the file suffixes
// together; ExtensionsOf, FilterOf and the format menu read from here.
struct FormatEntry
{
    int mValue;
    int mTextId;
    const char* mExtension;
    const char* mSecondExtension;
};
// In menu order.
constexpr FormatEntry Formats[] = {
    { ZDataExport::TabText, 13501, ".tsv", ".txt" },
    { ZDataExport::CommaText, 13500, ".csv", "" },
    { ZDataExport::Gpx, 13502, ".gpx", "" },
    { ZDataExport::Kml, 13503, ".kml", "" },
};
// The value travels in the menu action's data to mAlignment and from there unchanged to the
// preview and the exporter.
constexpr struct
{
    int mValue;
    int mTextId;
} Alignments[] = { { 1, 11634 }, { 2, 11635 }, { 3, 11636 } };

// The format's name as it writes its fields.
int TextIdOf(const FormatEntry& entry)
{
    if (entry.mValue == ZDataExport::CommaText
        && ZDataExport::GetFieldSeparator(ZDataExport::CommaText) == QLatin1String(";"))
        return SemicolonSeparatedTextId;
    return entry.mTextId;
}

// Null for a value that is not in the table, which callers must check before reading an entry.
const FormatEntry* FindFormat(int format)
{
    for (const FormatEntry& entry : Formats) {
        if (entry.mValue == format)
            return &entry;
    }
    return nullptr;
}

// Decides both which preview is shown and whether the file starts with a byte order mark, so a new
// delimited format has to be added here too.
bool UsesTable(int format)
{
    return format == ZDataExport::TabText || format == ZDataExport::CommaText;
}

// Takes up the spare width of a row: placed last it pushes the buttons left, placed first it
// pushes them right. The layout it is added to owns it.
QSpacerItem* RowSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

DataExportDialog::DataExportDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DataExportDialog"));
    setWindowTitle(ZResourceManager::GetString(TitleTextId));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Under a main window of 1200 by 800 the dialog opens at 900 by 600; with another parent, or
    // none, it keeps its default size.
    if (auto* window = qobject_cast<QMainWindow*>(parent))
        resize(int(std::lround(window->width() * 0.75)), int(std::lround(window->height() * 0.75)));

    // The members' initial values decide which entries start checked, so the menus agree with the
    // first preview.
    mAlignmentMenu = new QMenu(this);
    mAlignmentGroup = new QActionGroup(this);
    for (const auto& entry : Alignments)
        AddChoice(mAlignmentMenu, mAlignmentGroup, entry.mTextId, entry.mValue, mAlignment,
            &DataExportDialog::OnAlignmentChanged);
    mFormatMenu = new QMenu(this);
    mFormatGroup = new QActionGroup(this);
    for (const FormatEntry& entry : Formats)
        AddChoice(mFormatMenu, mFormatGroup, TextIdOf(entry), entry.mValue, mExportFormat,
            &DataExportDialog::OnExportFormatChanged);

    // The tree fills itself and sets its first ticks in its own constructor, before the connection
    // below exists; the Refresh at the end of this constructor picks up that state.
    mTree = new DataSelectionWidget(this);
    connect(
        mTree, &DataSelectionWidget::DataSelectionsChanged, this, &DataExportDialog::OnDataSelectionsChanged);

    auto* top = new QHBoxLayout;
    auto* selectAll = new QPushButton(ZResourceManager::GetString(SelectAllTextId), this);
    selectAll->setObjectName(QStringLiteral("SelectAllButton"));
    auto* deselectAll = new QPushButton(ZResourceManager::GetString(DeselectAllTextId), this);
    deselectAll->setObjectName(QStringLiteral("DeselectAllButton"));
    auto* alignment = new QPushButton(ZResourceManager::GetString(AlignmentTextId), this);
    alignment->setObjectName(QStringLiteral("AlignmentButton"));
    alignment->setMenu(mAlignmentMenu);
    auto* format = new QPushButton(ZResourceManager::GetString(FormatTextId), this);
    format->setObjectName(QStringLiteral("FormatButton"));
    format->setMenu(mFormatMenu);
    top->addWidget(selectAll);
    top->addWidget(deselectAll);
    top->addWidget(alignment);
    top->addWidget(format);
    top->addItem(RowSpacer());
    connect(selectAll, &QPushButton::clicked, mTree, &DataSelectionWidget::OnSelectAll);
    connect(deselectAll, &QPushButton::clicked, mTree, &DataSelectionWidget::OnDeselectAll);

    mTablePreview = new TableDataPreviewWidget(this);
    mTextPreview = new TextDataPreviewWidget(this);
    // Both previews are made up front but only one sits in the splitter. The other is a child of
    // the dialog outside any layout and has to be hidden, or it would be drawn over the other
    // widgets.
    mTablePreview->setVisible(UsesTable(mExportFormat));
    mTextPreview->setVisible(!UsesTable(mExportFormat));
    mSplitter = new QSplitter(this);
    mSplitter->addWidget(mTree);
    // The preview must be the second widget, since OnExportFormatChanged and showEvent address the
    // splitter by position.
    mSplitter->addWidget(GetCurrentPreviewWidget());
    // Only the preview grows when the dialog is widened; the tree keeps its width.
    mSplitter->setStretchFactor(0, 0);
    mSplitter->setStretchFactor(1, 1);

    auto* bottom = new QHBoxLayout;
    mExportButton = new QPushButton(ZResourceManager::GetString(ExportTextId), this);
    mExportButton->setObjectName(QStringLiteral("ExportButton"));
    auto* close = new QPushButton(ZResourceManager::GetString(CloseTextId), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    bottom->addItem(RowSpacer());
    bottom->addWidget(mExportButton);
    bottom->addWidget(close);
    connect(mExportButton, &QPushButton::clicked, this, &DataExportDialog::OnExportToFile);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mSplitter);
    layout->addLayout(bottom);
    // Done directly rather than scheduled, so that the preview and the Export button are right
    // before the dialog is first shown.
    Refresh(true);
}

// The group is exclusive by default, so checking one action unchecks the others. The handler hangs
// on triggered, which setChecked does not emit, so setting the initial check does not start a
// refresh.
void DataExportDialog::AddChoice(QMenu* menu, QActionGroup* group, int textId, int value, int current,
    void (DataExportDialog::*handler)(bool))
{
    QAction* action = menu->addAction(ZResourceManager::GetString(textId));
    action->setCheckable(true);
    action->setData(value);
    action->setChecked(value == current);
    group->addAction(action);
    connect(action, &QAction::triggered, this, handler);
}

QWidget* DataExportDialog::GetCurrentPreviewWidget() const
{
    if (UsesTable(mExportFormat))
        return mTablePreview;
    return mTextPreview;
}

// Must choose by the same test as GetCurrentPreviewWidget, or data would go to a preview that is
// not on screen.
IExportDataPreview* DataExportDialog::GetCurrentPreview() const
{
    if (UsesTable(mExportFormat))
        return mTablePreview;
    return mTextPreview;
}

void DataExportDialog::BuildSelectRunMenu(QPushButton* button)
{
    if (!button)
        return;
    // The tree gathers its run numbers while it is built, so the menu is a snapshot of the runs at
    // that time.
    const QList<uint32_t>& runs = mTree->GetRunNumbers();
    if (runs.isEmpty()) {
        button->setEnabled(false);
        return;
    }
    mSelectRunMenu = new QMenu(this);
    for (const uint32_t run : runs) {
        QAction* action = mSelectRunMenu->addAction(QStringLiteral("*Run ID %1*").arg(run));
        // Stored as an unsigned number and read back with toUInt in OnSelectRunMenuItem, which
        // keeps numbers above the int range intact.
        action->setData(QVariant::fromValue(uint(run)));
    }
    connect(mSelectRunMenu, &QMenu::triggered, this, &DataExportDialog::OnSelectRunMenuItem);
    button->setMenu(mSelectRunMenu);
}

// Runs synchronously and counts itself. The button follows the token list: with no run ticked
// there is nothing to export and it is disabled.
void DataExportDialog::Refresh(bool updateButton)
{
    QList<ZDataToken> tokens;
    mTree->GetSelectedDataTokens(tokens);
    GetCurrentPreview()->SetExportData(tokens, mAlignment, mExportFormat);
    ++mPreviewRebuilds;
    if (updateButton)
        mExportButton->setEnabled(!tokens.isEmpty());
}

void DataExportDialog::ScheduleRefresh(bool updateButton)
{
    // A select-all tells once per measurement row it checks; each rebuild reads the whole export.
    mScheduledButtonUpdate = mScheduledButtonUpdate || updateButton;
    if (mRefreshScheduled)
        return;
    mRefreshScheduled = true;
    // Queued, so the call waits until the present signal handlers have returned, even though it
    // stays in the same thread.
    QMetaObject::invokeMethod(this, &DataExportDialog::RunScheduledRefresh, Qt::QueuedConnection);
}

void DataExportDialog::RunScheduledRefresh()
{
    // Both flags are taken and cleared before the refresh, so a request made while it runs queues
    // another one instead of being swallowed.
    const bool updateButton = mScheduledButtonUpdate;
    mRefreshScheduled = false;
    mScheduledButtonUpdate = false;
    Refresh(updateButton);
}

void DataExportDialog::OnAlignmentChanged(bool)
{
    // The new value comes from the action that sent the signal. Called directly, without a sender,
    // the slot keeps the present alignment and only asks for a refresh.
    if (auto* action = qobject_cast<QAction*>(sender()))
        mAlignment = action->data().toInt();
    ScheduleRefresh(true);
}

void DataExportDialog::OnExportFormatChanged(bool)
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        mExportFormat = action->data().toInt();
    QWidget* current = GetCurrentPreviewWidget();
    QWidget* shown = mSplitter->widget(1);
    // Going from tab to comma text keeps the same table preview, so nothing is swapped; going from
    // comma text to GPX puts the text preview in its place.
    if (shown != current) {
        // replaceWidget hides the widget it takes out and shows the one it puts in.
        mSplitter->replaceWidget(1, current);
        current->show();
    }
    // The format does not alter which runs are ticked, so the button's state can stay.
    ScheduleRefresh(false);
}

void DataExportDialog::OnSelectRunMenuItem(QAction* action)
{
    if (action)
        mTree->OnSelectRun(action->data().toUInt());
}

void DataExportDialog::OnDataSelectionsChanged(DataSelectionWidgetItem*, bool)
{
    ScheduleRefresh(true);
}

void DataExportDialog::showEvent(QShowEvent* event)
{
    // The widths are set here because the dialog has its real width only when it is shown. At 800
    // wide with names needing 260, the tree gets 260 and the preview 540; with names needing 60 it
    // gets an eighth, 100, and the preview 700.
    QDialog::showEvent(event);
    const int w = width();
    // The tree takes an eighth of the width, or more where a name would be cut, up to half, and keeps
    // what shows every name whole when the dialog's layout settles; the preview takes the rest.
    const int whole = std::min(mTree->WholeNamesWidth(), w / 2);
    mTree->setMinimumWidth(whole);
    const int tree = std::max(w / 8, whole);
    mSplitter->setSizes({ tree, w - tree });
}

// The list has two entries for every input, so callers may use at(0) and at(1) without checking
// its length.
QStringList DataExportDialog::ExtensionsOf(int format)
{
    const FormatEntry* entry = FindFormat(format);
    if (!entry)
        return { QString(), QString() };
    return { QString::fromLatin1(entry->mExtension), QString::fromLatin1(entry->mSecondExtension) };
}

QString DataExportDialog::FilterOf(int format)
{
    const FormatEntry* entry = FindFormat(format);
    const QString name = entry ? ZResourceManager::GetString(TextIdOf(*entry)) : QString();
    const QStringList extensions = ExtensionsOf(format);
    // For tab text this gives two filters under the same name, "name (*.tsv);;name (*.txt)"; a
    // format with one suffix gives just the first part.
    QString filter = QStringLiteral("%1 (*%2)").arg(name, extensions.at(0));
    if (!extensions.at(1).isEmpty())
        filter += QStringLiteral(";;%1 (*%2)").arg(name, extensions.at(1));
    return filter;
}

// The order matters: choose a path, open the file, run the exporter, close the progress box,
// flush, then check for a cancel before checking for failure. Each early return leaves without a
// commit, so the chosen path keeps its former content.
void DataExportDialog::OnExportToFile()
{
    // Events are processed during an export, so this slot could be entered again while the first
    // call is still on the stack.
    if (mExporting)
        return;
    const ApplicationPaths& paths = GetApplicationPaths();
    const QStringList extensions = ExtensionsOf(mExportFormat);
    ZFileRequest request;
    request.mId = QStringLiteral("ExportData");
    request.mTitle = ZResourceManager::GetString(TitleTextId);
    request.mStart = paths.GetDataExportDocumentsPath() + QLatin1Char('/')
        + ZResourceManager::GetString(FileBaseNameTextId) + extensions.at(0);
    request.mFilter = FilterOf(mExportFormat);
    request.mConfirmOverwrite = true;
    request.mParent = this;
    const QString path = IUserAsker::Instance().ChooseSaveFile(request);
    // No path means no file was chosen; the export ends without a message.
    if (path.isEmpty())
        return;
    // Written aside and put in place only once the export is whole: a file that was there stays
    // as it was when the export cannot be written or is cancelled.
    QSaveFile file(path);
    // Text mode turns each line feed into the platform's own line ending.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning().noquote() << "DataExportDialog::OnExportToFile : cannot write" << path << ":"
                             << file.errorString();
        ReportExportProblem(NotWrittenTextId, path);
        return;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // The mark goes in front of tab and comma text, where it lets a spreadsheet recognise UTF-8;
    // the GPX and KML files begin without it.
    stream.setGenerateByteOrderMark(UsesTable(mExportFormat));
    qDebug().noquote() << "Exporting data to File " + path;
    QList<ZDataToken> tokens;
    // The tokens are copied out before events are processed, so the set being exported is fixed
    // from here on.
    mTree->GetSelectedDataTokens(tokens);
    bool exported = false;
    bool exporterCancelled = false;
    // Cleared for each export, or a cancel of an earlier one in the same dialog would stop this
    // one at its first callback.
    mExportCancelled = false;
    {
        ZDataExport exporter(true, true);
        const ZOneArgDelegate onProgress(this, &DataExportDialog::HandleExportProgress);
        exporter.ExportProgress.AddHandler(onProgress);
        // The window answers between the export's blocks: it draws, and the progress box's Cancel is
        // taken at once. The dialog itself waits meanwhile: no second export starts inside this one.
        const struct Waiting
        {
            DataExportDialog* mDialog;
            bool mEnabled;
            ~Waiting()
            {
                mDialog->setEnabled(mEnabled);
                mDialog->mExporting = false;
            }
        } waiting { this, isEnabled() };
        mExporting = true;
        setEnabled(false);
        // The box is there from the start: a lesson's runs take a moment before the export's first step.
        ShowTheProgressBox();
        exporter.KeepAnswering = [this] {
            QCoreApplication::processEvents();
            // mProgressBox is a QPointer and reads as null once the box is deleted, which
            // processEvents may bring about. The cancel flag is only ever raised here, so it
            // outlasts the box.
            if (mProgressBox && mProgressBox->wasCanceled())
                mExportCancelled = true;
            return !mExportCancelled;
        };
        // Step counts left by an earlier export would otherwise carry over into this one's
        // progress.
        mOuterProgress = ProgressSteps();
        mInnerProgress = ProgressSteps();
        exported
            = exporter.ExportToStream(stream, tokens, mExportFormat, mAlignment, ZDataExport::NoRowLimit);
        // The handler is taken off while both the delegate and the exporter are still alive.
        exporter.ExportProgress.RemoveHandler(onProgress);
    }
    // An export that stopped early leaves no progress dialog behind.
    if (mProgressShown) {
        if (IWorkspace* workspace = GetCurrentWorkspace())
            workspace->HideProgress();
        mProgressShown = false;
    }
    // Text still held in the stream's buffer must reach the file first, so that a write error
    // shows in the status tested below.
    stream.flush();
    // Tested before the result, because an export stopped by the user may also report failure and
    // would then be announced as not written.
    if (mExportCancelled || exporterCancelled) {
        file.cancelWriting();
        qDebug().noquote() << "DataExportDialog::OnExportToFile : the export to" << path << "was cancelled";
        ReportExportProblem(CancelledTextId, path);
        return;
    }
    // The tests run left to right, so commit, which replaces the target file, is reached only for
    // an export that finished with a healthy stream. If commit itself fails, the same branch
    // reports it.
    if (!exported || stream.status() != QTextStream::Ok || !file.commit()) {
        qWarning().noquote() << "DataExportDialog::OnExportToFile : the export to" << path
                             << "was not written:" << file.errorString();
        file.cancelWriting();
        ReportExportProblem(NotWrittenTextId, path);
        return;
    }
    // The folder becomes the next starting point only after a successful export; a failed or
    // cancelled one leaves the remembered folder alone.
    paths.SetDataExportDocumentsPath(QFileInfo(path).absolutePath());
    ZAskRequest done;
    done.mId = QStringLiteral("ExportDataDone");
    done.mKind = ZAskKind::Information;
    done.mTitle = ZResourceManager::GetString(TitleTextId);
    done.mText = ZResourceManager::GetString(ExportedTextId).arg(QDir::toNativeSeparators(path));
    done.mParent = this;
    IUserAsker::Instance().Ask(done);
}

void DataExportDialog::ReportExportProblem(int textId, const QString& path)
{
    ZAskRequest request;
    request.mId = QStringLiteral("ExportDataFailed");
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(TitleTextId);
    request.mText = ZResourceManager::GetString(textId).arg(QDir::toNativeSeparators(path));
    request.mParent = this;
    IUserAsker::Instance().Ask(request);
}

// Subscribed in place of OnExportProgress so that a cancel set by an override of that virtual
// method is noted as well.
void DataExportDialog::HandleExportProgress(ZData::ZExportProgressEventArgs& args)
{
    OnExportProgress(args);
    if (args.Cancel)
        mExportCancelled = true;
}

void DataExportDialog::ShowTheProgressBox()
{
    if (IWorkspace* workspace = GetCurrentWorkspace()) {
        // The cast gives null when the workspace shows something other than a QProgressDialog. The
        // callback in OnExportToFile then has no box to ask, and a cancel can come only through
        // the progress events.
        mProgressBox = qobject_cast<QProgressDialog*>(
            workspace->ShowProgress(true, ZResourceManager::GetString(ProgressTextId), QString()));
        mProgressShown = true;
    }
}

void DataExportDialog::OnExportProgress(ZData::ZExportProgressEventArgs& args)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    // Level 0 drives the outer counter; all other levels share the inner one.
    ProgressSteps* counter = &mInnerProgress;
    if (args.Level == 0) {
        ShowTheProgressBox();
        counter = &mOuterProgress;
    }
    try {
        // Action 0 sets the number of steps from Value, 1 begins, 2 advances by a step and 3
        // finishes. Other actions are ignored.
        switch (args.Action) {
        case 0:
            *counter = ProgressSteps(args.Value);
            break;
        case 1:
            BeginProgressSteps(*counter);
            break;
        case 2:
            AdvanceProgressStep(*counter);
            break;
        case 3:
            // Fills up skipped steps before ending: with 5 steps and 3 done it advances twice
            // more. The loop relies on AdvanceProgressStep raising mStepsDone.
            while (counter->mStepsDone < counter->mSteps)
                AdvanceProgressStep(*counter);
            EndProgressSteps(*counter);
            break;
        default:
            break;
        }
    } catch (const ProgressCancelException&) {
        // The exception goes no further than this handler; it becomes Cancel in the arguments,
        // which HandleExportProgress turns into the dialog's flag. The box is hidden here and
        // mProgressShown cleared, so OnExportToFile does not hide it again.
        args.Cancel = true;
        if (workspace)
            workspace->HideProgress();
        mProgressShown = false;
    }
}
