#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/ITextDataImport.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/RecentFileList.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinCheckForUpdatesDialog.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/journal/DataExportDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace {

const QString FileTitlePattern = QStringLiteral("%1[*] - Velmarin");
const QString ExperimentSuffix = QStringLiteral("vlm");
const QString OpenExperimentChoiceId = QStringLiteral("OpenExperiment");
const QString SaveExperimentChoiceId = QStringLiteral("SaveExperimentAs");
const QString ReplaceExperimentQuestionId = QStringLiteral("ReplaceExperiment");
const QString ImportDataChoiceId = QStringLiteral("ImportData");
const QString ImportDoneQuestionId = QStringLiteral("ImportDone");
const QString ImportFailedQuestionId = QStringLiteral("ImportFailed");
const QString RecentFileMissingQuestionId = QStringLiteral("RecentFileMissing");
const QString RecentFilesContextMenuName = QStringLiteral("RecentFilesContextMenu");

constexpr int OpenCaptionTextId = 10402;
constexpr int ReplaceExperimentTextId = 10403; // %1 the file's name
constexpr int OpenFilterTextId = 10404;
constexpr int SaveCaptionTextId = 10405;
constexpr int SaveFilterTextId = 10406;
constexpr int ImportCaptionTextId = 10412;
constexpr int ImportFailedTextId = 61003; // %1 the file's name
constexpr int ImportEmptyTextId = 61921; // %1 the file's name
constexpr int ImportFilterTextId = 10414;
constexpr int ImportProgressTextId = 10425;
constexpr int ImportTitleTextId = 13061;
constexpr int ImportDoneTextId = 13062;
constexpr int MissingFileTitleTextId = 11878;
constexpr int MissingFileTextId = 11879; // %1 the path
constexpr int MissingFileHintTextId = 11880;
constexpr int RemoveRecentFileTextId = 11881;
constexpr int ImportedTitleTextId = 61684; // %1 the older file's name without its suffix

constexpr int RecentListOrigin = 1;
constexpr int QuickStartOrigin = 2;
constexpr int OtherOrigin = 4;

VelmarinApp* FileCommandsApplication()
{
    return qobject_cast<VelmarinApp*>(QCoreApplication::instance());
}

VelmarinDocument* FileCommandsDocument()
{
    VelmarinApp* app = FileCommandsApplication();
    return app != nullptr ? app->GetDocument() : nullptr;
}

// A file with nothing in it but blanks, line breaks and a byte order mark holds no data to read.
bool IsEmptyDataFile(const QString& path)
{
    QFile file(path);
    if (file.size() > 4096 || !file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QChar(0xFEFF));
    return text.trimmed().isEmpty();
}

QString FileText(int id)
{
    return ZResourceManager::GetString(id);
}

// The folder a file chooser starts in: the fixed one while its switch is on, else the documents folder.
QString StartFolder(const QString& useKey, const QString& folderKey)
{
    const ZSettings settings;
    if (settings.ReadBool(useKey, false))
        return settings.ReadText(folderKey);
    return GetApplicationPaths().GetDocumentsPath();
}

bool LiesIn(const QString& path, const QString& folder)
{
    const QString inside = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString cleaned = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return !folder.isEmpty() && (cleaned == inside || cleaned.startsWith(inside + QLatin1Char('/')));
}

// Where Save As starts: the start folder when a person can save there, else the user's experiments
// folder. The folder of an experiment shipped with the program (the sample opened from its resources)
// is the program's own, no place for the user's files.
QString SaveStartFolder(const QString& start)
{
    const QFileInfo folder(start);
    if (folder.isDir() && folder.isWritable() && !LiesIn(start, GetBaseDir().absolutePath())
        && !LiesIn(start, QCoreApplication::applicationDirPath()))
        return start;
    const QString experiments = ApplicationPaths::DefaultDocumentsPath();
    if (!QFileInfo(experiments).isDir() && !QDir().mkpath(experiments))
        qWarning().noquote() << "MainWindow::FileSaveAs : the experiments folder" << experiments
                             << "could not be made";
    qDebug().noquote() << "MainWindow::FileSaveAs :" << start
                       << "is the program's own or cannot be written; the dialog starts in" << experiments;
    return experiments;
}

QString SaveAsStartFolder()
{
    // A fixed folder the user chose is kept; only the last-used documents folder may give way.
    return ZSettings().ReadBool(ApplicationSettingsKeys::UseSaveToFolder, false)
        ? StartFolder(ApplicationSettingsKeys::UseSaveToFolder, ApplicationSettingsKeys::SaveToFolder)
        : SaveStartFolder(GetApplicationPaths().GetDocumentsPath());
}

ZFileRequest FileChoice(const QString& id, int titleId, int filterId, const QString& start, QObject* parent)
{
    ZFileRequest request;
    request.mId = id;
    request.mTitle = FileText(titleId);
    request.mFilter = FileText(filterId);
    request.mStart = start;
    request.mParent = parent;
    return request;
}

ZAskAnswer AskAbout(const QString& id, ZAskKind::Enum kind, int titleId, const QString& text,
    ZAskButton::Buttons buttons, QObject* parent)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = kind;
    request.mTitle = FileText(titleId);
    request.mText = text;
    request.mButtons = buttons;
    request.mParent = parent;
    return IUserAsker::Instance().Ask(request);
}

} // namespace

void MainWindow::ConnectFileCommands()
{
    connect(mActionNewExperiment, &QAction::triggered, this, &MainWindow::FileNew);
    connect(mActionOpenExperiment, &QAction::triggered, this, &MainWindow::FileOpen);
    connect(mActionSave, &QAction::triggered, this, &MainWindow::FileSave);
    connect(mActionSaveAs, &QAction::triggered, this, &MainWindow::FileSaveAs);
    connect(mActionSaveTemplate, &QAction::triggered, this, &MainWindow::FileSaveTemplate);
    connect(mActionImportData, &QAction::triggered, this, &MainWindow::ImportData);
    connect(mActionExportData, &QAction::triggered, this, &MainWindow::ExportData);
    connect(mActionClearRecentFiles, &QAction::triggered, this, &MainWindow::FileClearRecentFiles);
    connect(mActionExit, &QAction::triggered, this, &MainWindow::FileExit);
    if (mActionCheckForUpdates != nullptr)
        connect(mActionCheckForUpdates, &QAction::triggered, this, &MainWindow::InvokeCheckForUpdatesDialog);
    for (QAction* recent : mRecentFileActions)
        connect(recent, &QAction::triggered, this, [this] { FileOpenRecentFile(); });
}

void MainWindow::SetTextDataImport(ITextDataImport* import)
{
    mTextDataImport = import;
    mActionImportData->setEnabled(import != nullptr);
}

QAction* MainWindow::GetRecentFileAction(int index) const
{
    return index >= 0 && index < RecentFileCount ? mRecentFileActions[index] : nullptr;
}

void MainWindow::RefreshSenseAndControlDialog()
{
    if (mSenseAndControlDialog != nullptr && mSenseAndControlDialog->isVisible())
        mSenseAndControlDialog->UpdateToolBar();
}

void MainWindow::FileNew()
{
    VelmarinApp* app = FileCommandsApplication();
    if (app == nullptr || !MaybeSave())
        return;
    app->NewExperiment(true);
    app->ApplyDerivativeSettings();
    RefreshSenseAndControlDialog();
}

void MainWindow::FileOpen()
{
    if (!MaybeSave())
        return;
    const QString start
        = StartFolder(ApplicationSettingsKeys::UseOpenFromFolder, ApplicationSettingsKeys::OpenFromFolder);
    const QString path = IUserAsker::Instance().ChooseOpenFile(
        FileChoice(OpenExperimentChoiceId, OpenCaptionTextId, OpenFilterTextId, start, this));
    DoFileOpen(path, OtherOrigin, 0);
}

void MainWindow::DoFileOpen(const QString& fileName, int origin, int entryButtonId)
{
    if (fileName.isEmpty())
        return;
    qDebug().noquote() << "MainWindow::DoFileOpen :" << fileName << "origin" << origin;
    SetEntryButtonId(entryButtonId);
    VelmarinApp* app = FileCommandsApplication();
    if (app != nullptr && app->OpenExperiment(fileName, origin == QuickStartOrigin, entryButtonId))
        SetCurrentFile(app->GetDocument()->GetFileName());
    SetEntryButtonId(0);
    RefreshSenseAndControlDialog();
}

void MainWindow::SetEntryButtonId(int id)
{
    if (id == mEntryButtonId)
        return;
    mEntryButtonId = id;
    if (id == 0)
        mSensorsToAccept = 0;
}

void MainWindow::ShowFileInTitle(const QString& path)
{
    setWindowFilePath(path);
    // An imported experiment is no file of the older program any more: its Save asks for a new file.
    const VelmarinDocument* document = FileCommandsDocument();
    const QString name = document != nullptr && document->IsImported()
        ? ZResourceManager::GetString(ImportedTitleTextId).arg(QFileInfo(path).completeBaseName())
        : QFileInfo(path).fileName();
    setWindowTitle(FileTitlePattern.arg(name));
    setWindowModified(!ZUndoStack::Instance()->IsClean());
}

void MainWindow::SetCurrentFile(const QString& displayName)
{
    if (displayName.isEmpty())
        return;
    QString name = displayName;
    const ApplicationPaths& paths = GetApplicationPaths();
    if (QFileInfo(name).fileName() == name)
        name = StripTrailingSeparators(paths.GetDocumentsPath()) + QDir::separator() + name;
    const QFileInfo file(name);
    const VelmarinDocument* document = FileCommandsDocument();
    const bool quickStart = document != nullptr && document->IsQuickStart();
    if (document != nullptr && !document->IsUntitled() && !quickStart)
        AddRecentFile(file.absoluteFilePath());
    ShowFileInTitle(file.absoluteFilePath());
    if (!quickStart)
        paths.SetDocumentsPath(file.absolutePath());
}

QString MainWindow::SuggestedPrintFile() const
{
    const VelmarinDocument* document = FileCommandsDocument();
    const bool titled = document != nullptr && !document->IsUntitled();
    const QFileInfo experiment(titled ? document->GetFilePath() : QString());
    const QString name = titled ? experiment.completeBaseName() : ZResourceManager::GetString(UntitledText);
    const QFileInfo besides(titled ? experiment.absolutePath() : QString());
    const bool writable = titled && !document->IsQuickStart() && besides.isDir() && besides.isWritable();
    const QString folder = writable ? besides.absoluteFilePath() : SaveAsStartFolder();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void MainWindow::AddRecentFile(const QString& path)
{
    if (!RecentFileList().Add(path))
        return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget))
            window->UpdateRecentFileActions();
    }
}

void MainWindow::UpdateRecentFileActions()
{
    const RecentFileList list;
    const QStringList files = list.Files();
    const int shown = list.ShownCount();
    for (int index = 0; index < RecentFileCount; ++index) {
        QAction* action = mRecentFileActions[index];
        if (index < shown) {
            action->setText(RecentFileList::ActionText(index, files.at(index)));
            action->setData(files.at(index));
            action->setEnabled(true);
        }
        action->setVisible(index < shown);
    }
    mActionClearRecentFiles->setVisible(shown > 0);
    mActionClearRecentFiles->setEnabled(shown > 0);
    if (mRecentFilesMenu != nullptr)
        mRecentFilesMenu->setEnabled(shown > 0);
}

void MainWindow::SlotRecentFilesMenuAboutToShow()
{
    if (mRecentFilesMenu == nullptr)
        return;
    mRecentFilesMenu->clear();
    const RecentFileList list;
    const QStringList files = list.Files();
    if (files.isEmpty()) {
        mRecentFilesMenu->addAction(RecentFileList::EmptyListText());
        return;
    }
    const int shown = list.ShownCount();
    for (int index = 0; index < RecentFileCount; ++index) {
        QAction* action = mRecentFileActions[index];
        action->setVisible(index < shown);
        if (index >= shown)
            continue;
        action->setText(RecentFileList::MenuText(index + 1, files.at(index)));
        action->setData(files.at(index));
        action->setObjectName(files.at(index));
        action->setEnabled(true);
        mRecentFilesMenu->addAction(action);
    }
}

void MainWindow::SlotRecentFilesContextMenu(const QPoint& position)
{
    if (mRecentFilesMenu == nullptr)
        return;
    QMenu menu(this);
    menu.setObjectName(RecentFilesContextMenuName);
    menu.addAction(mActionClearRecentFiles);
    if (IUserAsker::Instance().ExecMenu(&menu, mRecentFilesMenu->mapToGlobal(position)) != nullptr)
        FileClearRecentFiles();
}

void MainWindow::FileOpenRecentFile(const QString& path)
{
    QString file = path;
    auto* action = qobject_cast<QAction*>(sender());
    if (action != nullptr
        && std::find(std::begin(mRecentFileActions), std::end(mRecentFileActions), action)
            != std::end(mRecentFileActions))
        file = action->data().toString();
    if (file.isEmpty())
        return;
    if (!QFileInfo::exists(file)) {
        const QString text = FileText(MissingFileTextId).arg(QDir::toNativeSeparators(file))
            + QStringLiteral("\n\n") + FileText(MissingFileHintTextId) + QStringLiteral("\n\n")
            + FileText(RemoveRecentFileTextId);
        const ZAskAnswer answer = AskAbout(RecentFileMissingQuestionId, ZAskKind::Critical,
            MissingFileTitleTextId, text, ZAskButton::Yes | ZAskButton::No, this);
        if (answer.mButton == ZAskButton::Yes)
            FileRemoveRecentFile(file);
        return;
    }
    if (MaybeSave())
        DoFileOpen(file, RecentListOrigin, 0);
}

void MainWindow::FileRemoveRecentFile(const QString& path)
{
    if (!RecentFileList().Remove(path))
        return;
    UpdateRecentFileActions();
    emit UpdateRecentFiles();
}

void MainWindow::FileClearRecentFiles()
{
    if (!RecentFileList().Clear())
        return;
    UpdateRecentFileActions();
}

void MainWindow::DoThatThing()
{
    const QStringList files = RecentFileList().Files();
    if (!files.isEmpty() && MaybeSave())
        DoFileOpen(files.first(), RecentListOrigin, 0);
}

bool MainWindow::FileSave()
{
    VelmarinApp* app = FileCommandsApplication();
    VelmarinDocument* document = FileCommandsDocument();
    if (app == nullptr || document == nullptr)
        return false;
    if (document->IsUntitled() || document->IsImported() || !document->IsFileWritable()
        || document->IsQuickStart())
        return FileSaveAs();
    StopSamplingIfRunning();
    return app->SaveExperiment();
}

bool MainWindow::FileSaveAs()
{
    VelmarinApp* app = FileCommandsApplication();
    VelmarinDocument* document = FileCommandsDocument();
    if (app == nullptr || document == nullptr)
        return false;
    ZFileRequest request
        = FileChoice(SaveExperimentChoiceId, SaveCaptionTextId, SaveFilterTextId, SaveAsStartFolder(), this);
    request.mDefaultSuffix = ExperimentSuffix;
    QString path = IUserAsker::Instance().ChooseSaveFile(request);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1Char('.') + ExperimentSuffix, Qt::CaseInsensitive)) {
        path += QLatin1Char('.') + ExperimentSuffix;
        // The chooser asked about the name without the suffix, not about this one.
        if (QFileInfo::exists(path)) {
            const QString text = FileText(ReplaceExperimentTextId).arg(QFileInfo(path).fileName());
            const ZAskAnswer answer = AskAbout(ReplaceExperimentQuestionId, ZAskKind::Warning,
                SaveCaptionTextId, text, ZAskButton::Yes | ZAskButton::No, this);
            if (answer.mButton != ZAskButton::Yes)
                return false;
        }
    }
    document->SetFilePath(path);
    StopSamplingIfRunning();
    return app->SaveExperiment();
}

bool MainWindow::FileSaveTemplate()
{
    if (VelmarinApp* app = FileCommandsApplication())
        app->SavePageTemplate();
    return true;
}

void MainWindow::ImportData()
{
    const ApplicationPaths& paths = GetApplicationPaths();
    const QString path = IUserAsker::Instance().ChooseOpenFile(FileChoice(ImportDataChoiceId,
        ImportCaptionTextId, ImportFilterTextId, paths.GetDataExportDocumentsPath(), this));
    if (path.isEmpty())
        return;
    qDebug().noquote() << "Importing data : File = " + path;
    if (mTextDataImport == nullptr) {
        qWarning().noquote() << "MainWindow::ImportData : no text importer; nothing read";
        return;
    }
    // Blank lines alone would make an empty column and pass for data imported.
    if (IsEmptyDataFile(path)) {
        qWarning().noquote() << "MainWindow::ImportData : nothing to import in" << path;
        AskAbout(ImportFailedQuestionId, ZAskKind::Warning, ImportTitleTextId,
            FileText(ImportEmptyTextId).arg(QDir::toNativeSeparators(path)), ZAskButton::Ok, this);
        return;
    }
    ShowProgress(true, FileText(ImportProgressTextId), QString());
    ProgressSteps steps(1);
    bool imported = false;
    try {
        // The program-wide progress operations, which reach this window as the current workspace.
        ::BeginProgressSteps(steps);
        imported = mTextDataImport->Import(path);
        ::AdvanceProgressStep(steps);
        ::EndProgressSteps(steps);
    } catch (const ProgressCancelException&) {
        qDebug().noquote() << "Import data cancelled!";
        mTextDataImport->RollBack();
        HideProgress();
        return;
    }
    HideProgress();
    paths.SetDataExportDocumentsPath(QFileInfo(path).absolutePath());
    // The first lines or cells left out or read as text, each with its place in the file.
    const QStringList notes = mTextDataImport->Notes();
    const QString details
        = notes.isEmpty() ? QString() : QStringLiteral("\n") + notes.join(QLatin1Char('\n'));
    if (imported) {
        // No undo step records an import: without this the experiment would close or be replaced
        // without a question, and the recovery copy would leave it out.
        ZUndoStack::Instance()->MarkModified();
        AskAbout(ImportDoneQuestionId, ZAskKind::Information, ImportTitleTextId,
            FileText(ImportDoneTextId) + details, ZAskButton::Ok, this);
        return;
    }
    // A half-read file must not leave some of its columns behind.
    mTextDataImport->RollBack();
    AskAbout(ImportFailedQuestionId, ZAskKind::Warning, ImportTitleTextId,
        FileText(ImportFailedTextId).arg(QDir::toNativeSeparators(path)) + details, ZAskButton::Ok, this);
}

void MainWindow::ExportData()
{
    DataExportDialog dialog(this);
    dialog.setModal(true);
    IUserAsker::Instance().RunDialog(&dialog);
}

void MainWindow::FileExit()
{
    close();
}

void MainWindow::InvokeCheckForUpdatesDialog()
{
    connect(this, &MainWindow::InvokeFileExit, this, &MainWindow::FileExit,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    VelmarinCheckForUpdatesDialog dialog(this);
    IUserAsker::Instance().RunDialog(&dialog);
    if (!dialog.IsExitRequested())
        return;
    StopSamplingIfRunning();
    emit InvokeFileExit();
}

bool MainWindow::OpenFileFromDevice(const QString& path)
{
    VelmarinApp* app = FileCommandsApplication();
    if (path.isEmpty() || app == nullptr || !app->OpenExperiment(path, false, 0))
        return false;
    ShowFileInTitle(QFileInfo(path).fileName());
    return true;
}
