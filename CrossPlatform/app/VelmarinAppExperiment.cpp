#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/ApplicationTextIds.h"
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/app/FileSaveOpenException.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/format/TextHelpers.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/FileError.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"
#include "hardware/manager/OrvikHardware.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

namespace {

const QString ImportMessageQuestionId = QStringLiteral("ImportMessage");
const QString FileNotReplacedQuestionId = QStringLiteral("FileNotReplaced");
const QString PageTemplateChoiceId = QStringLiteral("SavePageTemplate");
const QString PageTemplateNotSavedQuestionId = QStringLiteral("PageTemplateNotSaved");
const QString PageTemplateFilter = QStringLiteral("*.xml");
const QString PageTemplateRootElement = QStringLiteral("VelmarinPageTemplate");
const QString PageTemplateTypeAttribute = QStringLiteral("Type");
const QByteArray LittleEndianByteOrderMark("\xFF\xFE", 2);
constexpr quint32 FirstTrialNumber = 1;

// The two texts of a file that could not be written, with the file and the reason below them.
QString NotWrittenText(const QString& path, const QString& reason)
{
    QString text = ZResourceManager::GetString(FileNotReplacedText) + QLatin1Char(' ')
        + ZResourceManager::GetString(FileNotReplacedHintText);
    if (!path.isEmpty())
        text += QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason;
    return text;
}

void AskCritical(const QString& id, int titleId, const QString& text)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = ZAskKind::Critical;
    request.mTitle = ZResourceManager::GetString(titleId);
    request.mText = text;
    IUserAsker::Instance().Ask(request);
}

} // namespace

void VelmarinApp::NewExperiment(bool firstExperiment)
{
    qDebug().noquote() << "NewExperiment started...";
    if (mMainWindow)
        mMainWindow->CloseWorkspace();
    Namespaces::ZNamespaceFactory::Instance().Reset();
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Resetting the controller does not stop an acquisition: the hardware would go on sampling into
    // the experiment that replaces this one.
    if (!control->IsIdle())
        control->Stop();
    control->Reset();
    // The calculator's lines hold the repository's sources: they go first.
    if (ZCalcManager* calculations = ZCalcManager::Instance())
        calculations->Reset();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository)
        repository->Reset();
    // A sensor switched on later, typed or imported data: the calculator hears of them again.
    if (ZCalcManager* calculations = ZCalcManager::Instance())
        calculations->RebindDataSources();
    // The unit table is reset here once the program has it.
    if (OrvikHardware* hardware = OrvikHardware::Instance())
        hardware->ResetHardware();
    if (mDocument)
        mDocument->Reset();
    if (repository) {
        if (!repository->TrialExists(FirstTrialNumber))
            repository->CreateTrial(
                FirstTrialNumber, ZResourceManager::GetString(TrialNameText).arg(FirstTrialNumber));
        repository->SetCurrentTrial(FirstTrialNumber);
    }
    if (mMainWindow)
        mMainWindow->NewWorkspace(firstExperiment ? 1 : 0);
    if (PageToolManager* tools = PageToolManager::Instance())
        tools->NotifyExperimentReplaced();
    // The media dialog follows once the program has it. Devices not listed yet have nothing to reset.
    if (OrvikVideo::ZVideoServices* video = OrvikVideo::ZVideoServices::Instance()) {
        if (OrvikVideo::ZAVDeviceEnumerator* devices = video->GetListedDeviceEnumerator())
            devices->Reset();
    }
    ZDataSymbol::ResetAutomaticSequence();
    qDebug().noquote() << "...NewExperiment completed";
}

bool VelmarinApp::OpenExperiment(const QString& path, bool quickStart, qint32 entryButtonId)
{
    qDebug().noquote() << QStringLiteral("OpenExperiment : File = %1 isQuickStart = %2, EBID = %3 ")
                              .arg(path)
                              .arg(quickStart ? 1 : 0)
                              .arg(entryButtonId);
    if (!QFileInfo(path).isFile() || !mDocument)
        return false;
    // What can be opened before the open experiment is put away is: a file that cannot be opened, or
    // an open cancelled there, leaves that experiment as it was.
    try {
        mDocument->OpenAhead(path);
    } catch (const ProgressCancelException&) {
        qDebug().noquote() << "Open experiment cancelled before the open experiment was closed";
        mDocument->EndProgressDisplay();
        return false;
    } catch (const FileException& exception) {
        qDebug().noquote() << "Open experiment failed before the open experiment was closed:"
                           << exception.Error().ToString();
        mDocument->EndProgressDisplay();
        ShowSystemError(exception.Error(), path);
        return false;
    }
    OrvikHardware* hardware = OrvikHardware::Instance();
    if (hardware)
        hardware->StopTimers();
    ZUndoStack* undo = ZUndoStack::Instance();
    undo->Clear();
    undo->mRecordingEnabled = false;
    NewExperiment(false);
    // The microphone switched on in the experiment put away stays on only where the file uses it: a
    // file of other sensors (a handheld's timer) would otherwise record the room's sound.
    if (hardware)
        hardware->ForgetTurnedOnBeforeReset();

    bool opened = false;
    try {
        if (mDocument->Load(path, quickStart, entryButtonId)) {
            qDebug().noquote() << "Open experiment completed";
            if (mDocument->HasImportMessage()) {
                // The notes are read over the window of the file they concern.
                if (mMainWindow)
                    mMainWindow->SetCurrentFile(mDocument->GetFileName());
                ZAskRequest request;
                request.mId = ImportMessageQuestionId;
                request.mParent = mMainWindow;
                request.mTitle = ZResourceManager::GetString(ImportMessageTitleText);
                request.mText = mDocument->GetImportMessage();
                IUserAsker::Instance().Ask(request);
            }
            opened = true;
        } else {
            // A file without a readable experiment is a failed open, not an empty experiment.
            const FileError error = FileError::FromOwn(FileError::MainXmlUnreadable, path);
            qDebug().noquote() << "Open experiment failed:" << error.ToString();
            EndFailedOpen(&error, path);
        }
    } catch (const ProgressCancelException&) {
        qDebug().noquote() << "Open experiment cancelled!";
        EndFailedOpen(nullptr, path);
    } catch (const FileException& exception) {
        qDebug().noquote() << "Open experiment file exception! System Error code = "
                           << exception.mSystemErrorCode;
        EndFailedOpen(&exception.Error(), path);
    }

    undo->mRecordingEnabled = true;
    undo->Clear();
    if (PageToolManager* tools = PageToolManager::Instance()) {
        tools->GetExperimentDataView()->UpdateSensorPageVisibility();
        tools->NotifyExperimentOpened();
    }
    if (hardware) {
        hardware->StartTimers();
        hardware->SetPollAfterOpen(true);
        hardware->PollForConnections();
        hardware->SetPollAfterOpen(false);
        // The digital interface reports its changed measurements here once the program has one.
    }
    return opened;
}

void VelmarinApp::EndFailedOpen(const FileError* error, const QString& path)
{
    mDocument->EndProgressDisplay();
    if (OrvikHardware* hardware = OrvikHardware::Instance())
        hardware->ClearLoadMode();
    NewExperiment(true);
    if (error)
        ShowSystemError(*error, path);
}

bool VelmarinApp::SaveExperiment()
{
    if (!mDocument)
        return false;
    qDebug().noquote() << "SaveExperiment : File = " + mDocument->GetFileName();
    try {
        if (!mDocument->Save())
            return false;
        ZUndoStack::Instance()->SetClean();
        if (mMainWindow)
            mMainWindow->SetCurrentFile(mDocument->GetFileName());
        return true;
    } catch (const ProgressCancelException&) {
        mDocument->EndProgressDisplay();
    } catch (const FileException& exception) {
        mDocument->EndProgressDisplay();
        ShowSystemError(exception.Error());
    } catch (const FileSaveOpenException& exception) {
        mDocument->EndProgressDisplay();
        qDebug().noquote() << "Save experiment: the file was not replaced:" << exception.Error().ToString();
        AskCritical(
            FileNotReplacedQuestionId, FileNotReplacedTitleText, NotWrittenText(QString(), QString()));
    }
    return false;
}

bool VelmarinApp::QueryCloseExperiment(QString& fileName)
{
    fileName.clear();
    if (mMainWindow && !mMainWindow->MaybeSave())
        return false;
    if (mDocument && !mDocument->IsUntitled())
        fileName = mDocument->GetFileName();
    return true;
}

void VelmarinApp::SavePageTemplate()
{
    const QString folder = GetApplicationPaths().GetFolder(ApplicationPaths::UserDefinedTemplates);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    ZFileRequest request;
    request.mId = PageTemplateChoiceId;
    request.mTitle = ZResourceManager::GetString(PageTemplateCaptionText);
    request.mStart = folder;
    request.mFilter = PageTemplateFilter;
    const QString path = IUserAsker::Instance().ChooseSaveFile(request);
    if (path.isEmpty())
        return;
    QDomDocument document;
    QDomElement root = document.createElement(PageTemplateRootElement);
    root.setAttribute(PageTemplateTypeAttribute, FileNameFromPath(QDir::toNativeSeparators(path), true));
    document.appendChild(root);
    // The active page writes itself into the root and WritePageTemplate stores it once the workbook
    // can write a page as a template; until then nothing is written.
    Q_UNUSED(document)
}

bool VelmarinApp::WritePageTemplate(const QString& path, const QDomDocument& document)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        const QByteArray text = QTextCodec::codecForName("UTF-16LE")->fromUnicode(document.toString(1));
        written = file.write(LittleEndianByteOrderMark) == LittleEndianByteOrderMark.size()
            && file.write(text) == text.size() && file.commit();
    }
    if (!written) {
        qWarning().noquote() << "VelmarinApp::WritePageTemplate : cannot write" << path << ":"
                             << file.errorString();
        AskCritical(PageTemplateNotSavedQuestionId, PageTemplateCaptionText,
            NotWrittenText(path, file.errorString()));
    }
    return written;
}
