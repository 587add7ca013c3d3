/*
 * Shows the files of a handheld's two storages as two folder items with one child per file, and
 * acts on whichever item is current. The constructor fills the tree once; afterwards uploads and
 * deletes change the items one by one, so the device is not listed again. With a folder as the
 * current item, download and delete work on the whole folder. The interface can go while a
 * question or a transfer runs, so long operations ask Handheld() for the pointer again instead of
 * trusting an earlier one. Failed transfers and deletes end in ShowFailure.
 */
#include "CrossPlatform/hardwaresetup/HVXFileManagerDialog.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/MainWindow.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZScopedOverrideCursor.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"

#include "ui_HVXFileManagerDialog.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

namespace {

// These strings are both what the tree shows and what the device calls take as the storage.
// FillTree lists by them, and the actions read them back from the folder item's text. Translating
// or decorating that text would change the storage name sent to the handheld.
const QString FmRamFolder = QStringLiteral("__ram");
const QString FmFlashFolder = QStringLiteral("__flash");
// The tree shows names without this extension: OnOpen adds it to find the downloaded copy, and
// OnUpload cuts it off before listing a file.
const QString FmLocalExtension = QStringLiteral(".hvx");

// Keys of the string table, resolved by FmText where they are used. The overwrite, delete question
// and delete failure texts have a place for a name or path, which the caller fills with arg().
constexpr int FmWindowTitleTextId = 11930;
constexpr int FmOpenTextId = 11931;
constexpr int FmUploadTextId = 11932;
constexpr int FmDoneTextId = 11917;
constexpr int FmDeleteQuestionTextId = 11918;
constexpr int FmDeleteTitleTextId = 11919;
constexpr int FmDeleteFailedTitleTextId = 11920;
constexpr int FmDeleteAllQuestionTextId = 11921;
constexpr int FmDeleteFailedTextId = 11922;
constexpr int FmUploadCaptionTextId = 11923;
constexpr int FmUploadFailedTitleTextId = 11924;
constexpr int FmUploadFailedTextId = 11925;
constexpr int FmDownloadCaptionTextId = 11926;
constexpr int FmDownloadFailedTitleTextId = 11927;
constexpr int FmDownloadFailedTextId = 11928;
constexpr int FmDownloadFolderCaptionTextId = 11929;
constexpr int FmDownloadFilterTextId = 11933;
constexpr int FmUploadFilterTextId = 11934;
constexpr int FmOverwriteTextId = 10341;
constexpr int FmOverwriteYesTextId = 5012;
constexpr int FmOverwriteNoTextId = 5013;

QString FmText(int id)
{
    return ZResourceManager::GetString(id);
}

QString FmDocumentsPath()
{
    return GetApplicationPaths().GetDocumentsPath();
}

} // namespace

// Builds the form, wires its buttons, reads both storages and only then listens for the removal of
// the interface. The four button texts are fetched once into members because SlotItemClicked
// switches between them on each click.
HVXFileManagerDialog::HVXFileManagerDialog(QWidget* parent, Korvel::IInterface* iface)
    : QDialog(parent)
    , mUi(std::make_unique<Ui::HVXFileManagerDialog>())
    , mInterface(iface)
    , mDownloadFileText(FmText(DownloadFileTextId))
    , mDownloadAllText(FmText(DownloadAllTextId))
    , mDeleteFileText(FmText(DeleteFileTextId))
    , mDeleteAllText(FmText(DeleteAllTextId))
{
    mUi->setupUi(this);
    setObjectName(QStringLiteral("HVXFileManagerDialog"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(FmText(FmWindowTitleTextId));
    mUi->mOpenButton->setText(FmText(FmOpenTextId));
    mUi->mDownloadButton->setText(mDownloadAllText);
    mUi->mDeleteButton->setText(mDeleteAllText);
    mUi->mUploadButton->setText(FmText(FmUploadTextId));
    mUi->mDoneButton->setText(FmText(FmDoneTextId));
    // The right-to-left style sheet at the end of this constructor selects the tree by this object
    // name, so the two must change together.
    mUi->mTreeWidget->setObjectName(QStringLiteral("HVXFileManagerTreeWidget"));
    mUi->mTreeWidget->setColumnCount(1);
    mUi->mTreeWidget->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    connect(mUi->mOpenButton, &QPushButton::clicked, this, &HVXFileManagerDialog::OnOpen);
    connect(mUi->mDownloadButton, &QPushButton::clicked, this, &HVXFileManagerDialog::OnDownload);
    connect(mUi->mDeleteButton, &QPushButton::clicked, this, &HVXFileManagerDialog::OnDelete);
    connect(mUi->mUploadButton, &QPushButton::clicked, this, &HVXFileManagerDialog::OnUpload);
    connect(mUi->mDoneButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(mUi->mTreeWidget, &QTreeWidget::itemClicked, this, &HVXFileManagerDialog::SlotItemClicked);
    // FillTree makes the RAM folder current, and a folder cannot be opened. The button stays off
    // until a file is clicked.
    mUi->mOpenButton->setEnabled(false);

    // Both folder items are made without a tree and join it in AddFolderItems. Without a handheld
    // FillTree returns early and they stay outside, which is the case the destructor handles; they
    // still exist, so SelectedItem can fall back on mRamItem.
    mRamItem = new QTreeWidgetItem(QStringList { FmRamFolder });
    mFlashItem = new QTreeWidgetItem(QStringList { FmFlashFolder });
    FillTree();

    if (QApplication::layoutDirection() == Qt::RightToLeft)
        setStyleSheet(QStringLiteral("#HVXFileManagerTreeWidget::branch:closed:has-children { image: "
                                     "url(:/Icons/Bin/Resources/Images/branch_closed_grey_rtl.png); }"));
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnInterfaceRemoved.AddHandler(ZTwoArgDelegate(this, &HVXFileManagerDialog::OnInterfaceRemoved));
}

// The tree widget is a child that the QWidget destructor deletes after this body, so both items
// can still be asked for their tree here.
HVXFileManagerDialog::~HVXFileManagerDialog()
{
    // Items never added to the tree are not the tree's to delete.
    if (!mRamItem->treeWidget())
        delete mRamItem;
    if (!mFlashItem->treeWidget())
        delete mFlashItem;
}

// Accepted names become the last part of a local path in OnOpen and DownloadAll, so a separator or
// ".." would lead out of the chosen folder. The test is by content, not by path part: "run1"
// passes, while "a..b" is refused although it names no parent folder. Control characters such as a
// line break are refused too.
bool HVXFileManagerDialog::IsAcceptedDeviceName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")) || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

TolvaneInterface* HVXFileManagerDialog::Handheld() const
{
    // The flag is tested before the cast, because dynamic_cast reads the object and a removed
    // interface may no longer exist. The result is also null when the interface is not a
    // TolvaneInterface.
    return mInterfaceGone ? nullptr : dynamic_cast<TolvaneInterface*>(mInterface);
}

// Compares addresses only and does not look into the interface. The flag is set before accept(),
// so code that runs during the closing already gets null from Handheld(). mInterface keeps its old
// value, which GetInterface still returns.
void HVXFileManagerDialog::OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args)
{
    // Only this handheld's going matters; a running loop sees it at its next file.
    if (mInterfaceGone || !mInterface || args.mInterface != mInterface)
        return;
    qDebug() << "HVXFileManagerDialog : the handheld's interface went";
    mInterfaceGone = true;
    accept();
}

void HVXFileManagerDialog::FillTree()
{
    TolvaneInterface* handheld = Handheld();
    if (!handheld)
        return;
    QStringList ramNames;
    QStringList flashNames;
    handheld->ListHandheldExperiments(FmRamFolder, ramNames);
    handheld->ListHandheldExperiments(FmFlashFolder, flashNames);
    AddFileItems(ramNames, flashNames);
    mUi->mTreeWidget->setCurrentItem(mRamItem);
}

// A refused name is logged and gets no item. As the actions work from the items, such a file can
// be neither opened, downloaded nor deleted here. The folder joins the tree even when it has no
// files.
void HVXFileManagerDialog::AddFolderItems(QTreeWidgetItem* folder, const QStringList& names)
{
    for (const QString& name : names) {
        if (!IsAcceptedDeviceName(name)) {
            qWarning() << "HVXFileManagerDialog : refused name" << name;
            continue;
        }
        new QTreeWidgetItem(folder, QStringList { name });
    }
    mUi->mTreeWidget->addTopLevelItem(folder);
}

void HVXFileManagerDialog::AddFileItems(const QStringList& ramNames, const QStringList& flashNames)
{
    AddFolderItems(mRamItem, ramNames);
    AddFolderItems(mFlashItem, flashNames);
}

// Does not return null: with no current item the RAM folder stands in, so the callers may ask for
// parent() at once. A null parent means a folder, anything else a file.
QTreeWidgetItem* HVXFileManagerDialog::SelectedItem() const
{
    QTreeWidgetItem* item = mUi->mTreeWidget->currentItem();
    return item ? item : mRamItem;
}

// A file is an item with a parent. For a folder, or no item, the buttons offer the whole-folder
// actions and opening is off.
void HVXFileManagerDialog::SlotItemClicked(QTreeWidgetItem* item, int)
{
    const bool file = item && item->parent();
    mUi->mDownloadButton->setText(file ? mDownloadFileText : mDownloadAllText);
    mUi->mDeleteButton->setText(file ? mDeleteFileText : mDeleteAllText);
    mUi->mOpenButton->setEnabled(file);
}

bool HVXFileManagerDialog::CanDiscardExperiment()
{
    auto* window = dynamic_cast<MainWindow*>(GetCurrentWorkspace());
    return !window || window->CanDiscardExperiment();
}

bool HVXFileManagerDialog::OpenDownloadedExperiment(const QString& path)
{
    auto* window = dynamic_cast<MainWindow*>(GetCurrentWorkspace());
    if (!window) {
        qWarning() << "HVXFileManagerDialog : no main window opens" << path;
        return false;
    }
    return window->OpenFileFromDevice(path);
}

// The title comes as a text id but the message as finished text, because some callers have already
// put a file name into it.
void HVXFileManagerDialog::ShowFailure(const QString& id, int titleId, const QString& text)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = ZAskKind::Critical;
    request.mTitle = FmText(titleId);
    request.mText = text;
    request.mButtons = ZAskButton::Ok;
    request.mParent = this;
    IUserAsker::Instance().Ask(request);
}

// Fetches the selected file into a temporary folder and opens it from there. The save question
// comes first, while nothing has changed; a refusal closes the dialog without a download.
void HVXFileManagerDialog::OnOpen()
{
    qDebug() << "Begin Open File From HVX";
    QTreeWidgetItem* item = SelectedItem();
    if (!item->parent()) {
        qDebug() << "End Open File From HVX - User trying to open a directory";
        return;
    }
    if (!CanDiscardExperiment()) {
        reject();
        qDebug() << "End Open File From HVX";
        return;
    }
    // The dialog closes before the transfer, but the object and its items are still used below:
    // the names are read from the item, and a failure message takes the dialog as its parent.
    accept();
    const QString folder = item->parent()->text(0);
    const QString name = item->text(0);
    TolvaneInterface* handheld = Handheld();
    // A private folder: nothing else writes there, and the copy goes once the loader has read it.
    QTemporaryDir staging;
    bool downloaded = false;
    // The last argument goes with the kind of target: true here and in DownloadAll, which pass a
    // folder, false in OnDownload, which passes the full path the user chose. The block ends the
    // wait cursor before a failure message appears.
    if (handheld && staging.isValid()) {
        ZScopedOverrideCursor wait(Qt::WaitCursor);
        downloaded = handheld->DownloadHandheldExperiment(folder, name, staging.path(), true);
    }
    if (!downloaded) {
        qWarning() << "Download File From HVX FAILED" << name;
        ShowFailure(
            QStringLiteral("HVXDownloadFailed"), FmDownloadFailedTitleTextId, FmText(FmDownloadFailedTextId));
    } else {
        // The download gave only the folder, so the path is put together again: "run1" becomes
        // run1.hvx inside the staging folder. That folder is deleted when this method returns, so
        // the file has to be read completely within this call.
        OpenDownloadedExperiment(staging.path() + QLatin1Char('/') + name + FmLocalExtension);
    }
    qDebug() << "End Open File From HVX";
}

// Returns true only when a single file was downloaded. The whole-folder download returns false
// even when it went well, as do a cancelled choice and a missing handheld.
bool HVXFileManagerDialog::OnDownload()
{
    qDebug() << "Begin Download File From HVX";
    TolvaneInterface* handheld = Handheld();
    if (!handheld) {
        qDebug() << "End Download File From HVX - Interface does not exist";
        return false;
    }
    QTreeWidgetItem* item = SelectedItem();
    if (!item->parent()) {
        DownloadAll(item);
        qDebug() << "End Download File From HVX - Download All";
        return false;
    }
    const QString name = item->text(0);
    ZFileRequest choice;
    choice.mId = QStringLiteral("HVXDownloadFile");
    choice.mTitle = FmText(FmDownloadCaptionTextId);
    choice.mStart = FmDocumentsPath() + QLatin1Char('/') + name;
    choice.mFilter = FmText(FmDownloadFilterTextId);
    choice.mParent = this;
    const QString path = IUserAsker::Instance().ChooseSaveFile(choice);
    if (path.isEmpty()) {
        qDebug() << "End Download File From HVX - User cancelled";
        return false;
    }
    bool downloaded = false;
    {
        ZScopedOverrideCursor wait(Qt::WaitCursor);
        downloaded = handheld->DownloadHandheldExperiment(item->parent()->text(0), name, path, false);
    }
    if (!downloaded) {
        qWarning() << "Download File From HVX FAILED" << name;
        ShowFailure(
            QStringLiteral("HVXDownloadFailed"), FmDownloadFailedTitleTextId, FmText(FmDownloadFailedTextId));
    }
    qDebug() << "End Download File From HVX";
    return downloaded;
}

// Copies every listed file of the folder into one local folder. One failed file is reported and
// the loop goes on with the next, unlike DeleteAll, which stops at its first failure.
void HVXFileManagerDialog::DownloadAll(QTreeWidgetItem* folder)
{
    qDebug() << "Begin Download All Files From HVX";
    ZFileRequest choice;
    choice.mId = QStringLiteral("HVXDownloadFolder");
    choice.mTitle = FmText(FmDownloadFolderCaptionTextId);
    choice.mStart = FmDocumentsPath();
    choice.mParent = this;
    const QString localFolder = IUserAsker::Instance().ChooseFolder(choice);
    if (localFolder.isEmpty()) {
        qDebug() << "End Download All Files From HVX - User cancelled";
        return;
    }
    ZScopedOverrideCursor wait(Qt::WaitCursor);
    // The names first: a removal of the interface may take the dialog's items with a closing window.
    QStringList names;
    for (int i = 0; i < folder->childCount(); ++i)
        names << folder->child(i)->text(0);
    const QString storage = folder->text(0);
    IWorkspace* workspace = GetCurrentWorkspace();
    ProgressSteps steps(names.size());
    if (workspace)
        workspace->ShowProgress(true, mDownloadFileText, QString());
    BeginProgressSteps(steps);
    try {
        for (const QString& name : names) {
            // Asked for anew for each file, and once more after the overwrite question, since the
            // interface's removal can arrive while that question is open.
            TolvaneInterface* handheld = Handheld();
            if (!handheld) {
                qDebug() << "HVX Download all canceled: the interface went";
                break;
            }
            const QString localPath = handheld->GetLocalExperimentPath(localFolder, name);
            // The old copy stays until a whole new one has come: the download replaces it only then.
            const bool skip = QFileInfo::exists(localPath)
                && AskOverwrite(FmText(FmOverwriteTextId).arg(localPath)) != Overwrite::Ok;
            handheld = Handheld();
            if (!skip && handheld
                && !handheld->DownloadHandheldExperiment(storage, name, localFolder, true)) {
                qWarning() << "Download All Files From HVX - Could not download file" << name;
                ShowFailure(QStringLiteral("HVXDownloadFailed"), FmDownloadFailedTitleTextId,
                    FmText(FmDownloadFailedTextId));
            }
            // Skipped and failed files count as steps too, so the count reaches names.size() when
            // the loop runs to its end.
            AdvanceProgressStep(steps);
        }
        EndProgressSteps(steps);
    } catch (const ProgressCancelException&) {
        // A cancel jumps over EndProgressSteps, so the progress display is taken down here. Files
        // that have already come stay in the local folder.
        qDebug() << "HVX Download all canceled";
        if (workspace)
            workspace->HideProgress();
        return;
    }
    qDebug() << "End Download All Files From HVX";
}

void HVXFileManagerDialog::OnDelete()
{
    qDebug() << "Begin Delete File From HVX";
    TolvaneInterface* handheld = Handheld();
    if (!handheld)
        return;
    QTreeWidgetItem* item = SelectedItem();
    if (!item->parent()) {
        DeleteAll(item);
        qDebug() << "End Delete File From HVX - Delete All";
        return;
    }
    const QString name = item->text(0);
    ZAskRequest question;
    question.mId = QStringLiteral("HVXDeleteFile");
    question.mKind = ZAskKind::Question;
    question.mTitle = FmText(FmDeleteTitleTextId);
    question.mText = FmText(FmDeleteQuestionTextId).arg(name);
    question.mButtons = ZAskButton::Yes | ZAskButton::No;
    question.mParent = this;
    if (IUserAsker::Instance().Ask(question).mButton != ZAskButton::Yes) {
        qDebug() << "End Delete File From HVX - Do not delete";
        return;
    }
    // The question may have been open for long, so the pointer from before it is not used again. A
    // null one leaves deleted false and ends in the failure message.
    handheld = Handheld();
    bool deleted = false;
    if (handheld) {
        ZScopedOverrideCursor wait(Qt::WaitCursor);
        deleted = handheld->DeleteHandheldExperiment(item->parent()->text(0), name);
    }
    if (!deleted) {
        ShowFailure(QStringLiteral("HVXDeleteFailed"), FmDeleteFailedTitleTextId,
            FmText(FmDeleteFailedTextId).arg(name));
        qDebug() << "End Delete File From HVX - Delete Failed";
        return;
    }
    // Only now, after the device has confirmed, does the row go. Deleting a QTreeWidgetItem also
    // takes it out of its parent.
    delete item;
    qDebug() << "End Delete File From HVX";
}

void HVXFileManagerDialog::DeleteAll(QTreeWidgetItem* folder)
{
    qDebug() << "Begin Delete All Files From HVX";
    ZAskRequest question;
    question.mId = QStringLiteral("HVXDeleteAll");
    question.mKind = ZAskKind::Question;
    question.mTitle = FmText(FmDeleteTitleTextId);
    question.mText = FmText(FmDeleteAllQuestionTextId).arg(folder->text(0));
    question.mButtons = ZAskButton::Yes | ZAskButton::No;
    question.mParent = this;
    if (IUserAsker::Instance().Ask(question).mButton != ZAskButton::Yes) {
        qDebug() << "End Delete All Files From HVX - User cancelled";
        return;
    }
    ZScopedOverrideCursor wait(Qt::WaitCursor);
    // Takes child 0 each time, because deleting a child moves the next one up. Every pass either
    // deletes a child or returns, so the loop ends. With three files of which the second fails,
    // the first is gone and two rows remain, matching the device.
    while (folder->childCount() > 0) {
        TolvaneInterface* handheld = Handheld();
        if (!handheld) {
            qDebug() << "End Delete All Files From HVX - User cancelled: the interface went";
            return;
        }
        QTreeWidgetItem* child = folder->child(0);
        const QString name = child->text(0);
        if (!handheld->DeleteHandheldExperiment(folder->text(0), name)) {
            ShowFailure(QStringLiteral("HVXDeleteFailed"), FmDeleteFailedTitleTextId,
                FmText(FmDeleteFailedTextId).arg(name));
            qDebug() << "End Delete All Files From HVX - Delete Failed";
            return;
        }
        delete child;
    }
    qDebug() << "End Delete All Files From HVX";
}

// Sends the chosen files to the storage of the current item. A cancelled choice gives an empty
// list and the loop does nothing. A refused overwrite or a failed upload ends the whole run: files
// sent before stay, the rest are not tried.
void HVXFileManagerDialog::OnUpload()
{
    qDebug() << "Begin Upload File to HVX";
    if (!Handheld()) {
        qDebug() << "End Upload File to HVX - Interface does not exist";
        return;
    }
    ZFileRequest choice;
    choice.mId = QStringLiteral("HVXUploadFiles");
    choice.mTitle = FmText(FmUploadCaptionTextId);
    choice.mStart = FmDocumentsPath();
    choice.mFilter = FmText(FmUploadFilterTextId);
    choice.mParent = this;
    const QStringList paths = IUserAsker::Instance().ChooseOpenFiles(choice);
    // Climbs from a selected file to its folder, so the upload goes to the storage that holds the
    // selection.
    QTreeWidgetItem* target = SelectedItem();
    while (target->parent())
        target = target->parent();
    const QString storage = target->text(0);
    for (QString path : paths) {
        TolvaneInterface* handheld = Handheld();
        if (!handheld)
            return;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Splits at the last slash: "C:/data/run1.hvx" has it at 7, giving the name "run1.hvx" and
        // the folder "C:/data". Without a slash the index is -1, so mid(0) keeps the whole name
        // and qMax makes the folder empty.
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const QString name = path.mid(slash + 1);
        const QString localFolder = path.left(qMax(slash, 0));
        const QString handheldPath = handheld->GetHandheldExperimentPath(storage, name);
        if (handheld->HandheldFileExists(handheldPath)
            && AskOverwrite(FmText(FmOverwriteTextId).arg(name)) != Overwrite::Ok) {
            qDebug() << "End Upload File to HVX - User cancelled";
            return;
        }
        handheld = Handheld();
        bool uploaded = false;
        if (handheld) {
            ZScopedOverrideCursor wait(Qt::WaitCursor);
            uploaded = handheld->UploadHandheldExperiment(storage, name, localFolder);
        }
        if (!uploaded) {
            ShowFailure(
                QStringLiteral("HVXUploadFailed"), FmUploadFailedTitleTextId, FmText(FmUploadFailedTextId));
            qDebug() << "End Upload File to HVX - Upload Failed";
            return;
        }
        // A replaced file keeps its one item.
        const QString shown = name.left(name.size() - FmLocalExtension.size());
        bool listed = false;
        // Compares in the form the tree shows: "run1.hvx" has 8 characters, less 4 for the
        // extension, which leaves "run1".
        for (int i = 0; i < target->childCount() && !listed; ++i)
            listed = target->child(i)->text(0) == shown;
        if (!listed)
            new QTreeWidgetItem(target, QStringList { shown });
        qDebug() << "End Upload File to HVX";
    }
}

// Only a clear Yes gives Ok; No, Escape and any other answer count as Cancel. The callers read
// Cancel differently: DownloadAll skips that one file, OnUpload stops altogether.
HVXFileManagerDialog::Overwrite HVXFileManagerDialog::AskOverwrite(const QString& text)
{
    ZAskRequest question;
    question.mId = QStringLiteral("HVXOverwrite");
    question.mKind = ZAskKind::Question;
    question.mTitle = FmText(FmWindowTitleTextId);
    question.mText = text;
    question.mButtons = ZAskButton::Yes | ZAskButton::No;
    question.mButtonTexts.insert(ZAskButton::Yes, FmText(FmOverwriteYesTextId));
    question.mButtonTexts.insert(ZAskButton::No, FmText(FmOverwriteNoTextId));
    question.mEscapeButton = ZAskButton::No;
    question.mParent = this;
    return IUserAsker::Instance().Ask(question).mButton == ZAskButton::Yes ? Overwrite::Ok
                                                                           : Overwrite::Cancel;
}
