/*
 * Opens an experiment file and hands its sections to their owners. Load resets the per-load state,
 * takes over whatever OpenAhead opened and calls LoadFile. An archive is unpacked into the staging
 * folder, while another file is turned into a main.xml there by BuildImportedDocument; from that
 * point both kinds are read the same way, through the header, the version check and ReadSections.
 * Listeners, the USB polls and the warning about unbound measurements follow once the sections are
 * in. Errors travel as exceptions to Load, which restores the locale flag and leaves the document
 * untitled.
 */
#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/ExperimentFileReader.h"
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "framework/constants/CommandLineSwitches.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/platform/ZZipArchive.h"
#include "framework/core/xml/ISavable.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>

#include <new>

namespace {

constexpr int UsbPollsAfterLoad = 5;

// Reads the process's own arguments, so the answer does not depend on a VelmarinCommandLine having
// been parsed.
bool UseKTNamesGiven()
{
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (MatchArgument(arguments.at(i)).mKind == ArgumentKind::UseKTNames)
            return true;
    }
    return false;
}

// The owner reads its section; a missing section reaches it as a null element.
void LoadSection(QDomElement& section, ISavable* owner)
{
    if (owner)
        owner->Load(section);
}

QString StagingRoot()
{
    return QDir::cleanPath(GetContentFolder(ContentRoot).absolutePath());
}

} // namespace

bool VelmarinDocument::Load(const QString& path, bool quickStart, qint32 entryButtonId)
{
    // LoadFile changes this flag for the time of the load, so the old value is kept here and put
    // back both on return and on a throw.
    const bool documentLoadFlag = ZLocaleSettings::GetDocumentLoadFlag();
    mQuickStart = quickStart;
    mImported = false;
    mImportedPath.clear();
    mImportedFileName.clear();
    mHasImportMessage = false;
    mImportMessage.clear();
    // The command-line switch gives the starting value; ReadHeader can still turn it to true when
    // the file's language differs.
    mRenameOnLoad = UseKTNamesGiven();
    // Both are moved into locals at once, so the members are empty however this load ends and
    // nothing opened ahead can serve a second load.
    std::unique_ptr<IExperimentFileImport> importer = std::move(mAheadImporter);
    std::unique_ptr<ZZipArchive> archive = std::move(mAheadArchive);
    // The paths must be the same text. On a mismatch the locals become null, and LoadFile opens
    // the file itself.
    if (mAheadPath != path) {
        importer.reset();
        archive.reset();
    }
    mAheadPath.clear();
    try {
        // A false result does not pass through the catch block; LoadFile has then already cleared
        // the path and the loading flag.
        const bool loaded = LoadFile(path, entryButtonId, std::move(importer), std::move(archive));
        ZLocaleSettings::SetDocumentLoadFlag(documentLoadFlag);
        return loaded;
    } catch (...) {
        // What the staging folder holds now is not the old file's content: no later Save may
        // write it over that file, nor over the one that failed to open.
        mIsLoading = false;
        mFilePath.clear();
        ZLocaleSettings::SetDocumentLoadFlag(documentLoadFlag);
        throw;
    }
}

void VelmarinDocument::OpenAhead(const QString& path)
{
    // Everything old is dropped before the open and the path is recorded only after it succeeded.
    // If the open throws, the next Load finds nothing left over and starts from the beginning.
    mAheadPath.clear();
    mAheadImporter.reset();
    mAheadArchive.reset();
    if (ExperimentFileReader::IsArchivePath(path))
        mAheadArchive = OpenArchive(path);
    else
        mAheadImporter = CreateImporter(path);
    mAheadPath = path;
}

std::unique_ptr<ZZipArchive> VelmarinDocument::OpenArchive(const QString& path) const
{
    auto zip = std::make_unique<ZZipArchive>();
    zip->SetFaults(mArchiveFaults);
    if (!zip->OpenForReading(path))
        throw FileException(zip->LastError());
    return zip;
}

std::unique_ptr<IExperimentFileImport> VelmarinDocument::CreateImporter(const QString& path) const
{
    // A missing factory and a factory that returns null end alike, in the NoImporter error.
    std::unique_ptr<IExperimentFileImport> importer
        = mServices.mCreateImporter ? mServices.mCreateImporter(path) : nullptr;
    if (!importer) {
        qWarning().noquote() << "VelmarinDocument : no importer takes" << path;
        throw FileException(FileError::FromOwn(FileError::NoImporter, path));
    }
    return importer;
}

bool VelmarinDocument::LoadFile(const QString& path, qint32 entryButtonId,
    std::unique_ptr<IExperimentFileImport> importer, std::unique_ptr<ZZipArchive> zip)
{
    if (mMainWindow)
        mMainWindow->ShowProgress(true, QString(), QString());
    // The three outer steps are the import stage, the sections and the workspace. The first is
    // advanced below, even for an archive, and ReadSections advances the other two.
    ProgressSteps outer(3);
    BeginProgressSteps(outer);
    const bool archive = ExperimentFileReader::IsArchivePath(path);
    if (!archive) {
        BuildImportedDocument(path, importer ? std::move(importer) : CreateImporter(path));
        // Set only after the import succeeded. The path kept beside it is what Save compares with
        // its target, so that the older file is not overwritten.
        mImported = true;
        mImportedPath = path;
    }
    AdvanceProgressStep(outer);
    // The path and the loading flag are set before the sections are read, so an owner that asks
    // the document during its Load sees the new file and IsLoading() true.
    mFilePath = path;
    mIsLoading = true;

    ProgressSteps inner(3);
    BeginProgressSteps(inner);
    if (archive) {
        // Null when no OpenAhead for this same path came before.
        if (!zip)
            zip = OpenArchive(path);
        ExperimentFileReader::Unpack(*zip, StagingRoot(), mOpenLimits);
    }
    QDomDocument document;
    // The one failure reported by return value. It undoes the path and the loading flag and ends
    // the inner progress before the outer one, because Load's catch block does not run for it.
    if (!ExperimentFileReader::ReadMainXml(StagingRoot(), document)) {
        mIsLoading = false;
        mFilePath.clear();
        EndProgressSteps(inner);
        EndProgressSteps(outer);
        return false;
    }
    QDomElement root = document.firstChildElement(RootElement);
    ReadHeader(root.firstChildElement(HeaderElement));
    // The staging folder already holds the new content here, so a refusal cannot bring the old
    // experiment back; Load's catch block makes the document untitled.
    if (!CheckFileVersion(mHeaderVersion))
        throw ProgressCancelException();
    // These attributes go into the parsed document in memory only; main.xml in the staging folder
    // stays as it was read.
    XmlWriteBoolAttribute(root, QuickStartAttribute, mQuickStart);
    root.setAttribute(EntryButtonIdAttribute, QString::number(entryButtonId));
    // A file written in another language has mRenameOnLoad true, so its sections are read with the
    // flag false. Load restores the earlier value afterwards.
    ZLocaleSettings::SetDocumentLoadFlag(!mRenameOnLoad);
    ReadSections(root, inner, outer);

    // Cleared before the event is raised, so handlers of mLoaded see IsLoading() false.
    mIsLoading = false;
    ZDocumentLoadEventArgs arguments(mQuickStart, entryButtonId);
    mLoaded.Raise(*this, arguments);
    if (UsbDriverEventHandler* receiver
        = mServices.mUsbEventReceiver ? mServices.mUsbEventReceiver() : nullptr) {
        for (int i = 0; i < UsbPollsAfterLoad; ++i)
            UsbDriverMgrList::PollForConnections(*receiver);
    }
    // After the polls: what they connected is bound by now and needs no word.
    WarnOfUnboundMeasurements();
    return true;
}

void VelmarinDocument::WarnOfUnboundMeasurements() const
{
    // Without this service nothing is checked. Names that it returns go to the log in either case,
    // and to the user only if mShowWarning is set.
    if (!mServices.mMeasurementsLoadedUnbound)
        return;
    const QStringList names = mServices.mMeasurementsLoadedUnbound();
    if (names.isEmpty())
        return;
    qWarning().noquote() << "VelmarinDocument : measurements without their sensors:" << names.join(", ");
    if (mServices.mShowWarning)
        mServices.mShowWarning(nullptr, ZResourceManager::GetString(UnboundMeasurementsTitleText),
            ZResourceManager::GetString(UnboundMeasurementsText).arg(names.join(QLatin1Char('\n'))));
}

// Feeds the sections to their owners in a fixed order: the repository is loaded and its
// measurement names made unique before the calculations are read, and the workspace follows all
// the other sections. A section absent from the file still reaches its owner, as a null element.
// This also finishes both progress counters that LoadFile began.
void VelmarinDocument::ReadSections(QDomElement& root, ProgressSteps& inner, ProgressSteps& outer)
{
    QDomElement nameFactory = root.firstChildElement(NameFactoryElement);
    LoadSection(nameFactory, SectionOwnerOf(mServices.mNameFactory));
    AdvanceProgressStep(inner);
    QDomElement devices = root.firstChildElement(AVDeviceEnumeratorElement);
    qDebug().noquote() << "AV Enumerator" << devices.tagName();
    LoadSection(devices, SectionOwnerOf(mServices.mAVDeviceEnumerator));
    QDomElement hardware = root.firstChildElement(HardwareElement);
    LoadSection(hardware, SectionOwnerOf(mServices.mHardware));
    QDomElement control = root.firstChildElement(ExperimentControlElement);
    LoadSection(control, SectionOwnerOf(mServices.mExperimentControl));
    AdvanceProgressStep(inner);
    QDomElement repository = root.firstChildElement(DataRepositoryElement);
    LoadSection(repository, SectionOwnerOf(mServices.mDataRepository));
    if (mServices.mMakeMeasurementNamesUnique)
        mServices.mMakeMeasurementNamesUnique();
    // Older files keep the calculations inside the repository's section.
    QDomElement calculations = root.firstChildElement(CalculationManagerElement);
    // The fallback applies only when the root has no such element; an empty one at the root counts
    // as present. If the repository is missing too, the result stays null.
    if (calculations.isNull())
        calculations = repository.firstChildElement(CalculationManagerElement);
    LoadSection(calculations, SectionOwnerOf(mServices.mCalculationManager));
    QDomElement tools = root.firstChildElement(PageToolManagerElement);
    LoadSection(tools, SectionOwnerOf(mServices.mPageToolManager));
    AdvanceProgressStep(inner);
    EndProgressSteps(inner);
    AdvanceProgressStep(outer);
    if (mMainWindow) {
        QDomElement workspace = root.firstChildElement(WorkspaceElement);
        mMainWindow->Load(workspace);
    }
    // Comes after the workspace, so at this point each section has been offered to its owner.
    if (mServices.mNotifyExperimentLoaded)
        mServices.mNotifyExperimentLoaded();
    AdvanceProgressStep(outer);
    EndProgressSteps(outer);
}

// Builds the same kind of document that a save writes, but from the importer, and stores it as
// main.xml in the staging folder. LoadFile can then read it like an unpacked archive.
void VelmarinDocument::BuildImportedDocument(
    const QString& path, std::unique_ptr<IExperimentFileImport> importer)
{
    // The outcome is recorded and thrown only at the end, so that the import mode is switched off
    // after success and failure alike.
    bool imported = false;
    std::unique_ptr<FileException> damaged;
    try {
        ProgressSteps steps(8);
        BeginProgressSteps(steps);
        if (mServices.mSetCalculationImportMode)
            mServices.mSetCalculationImportMode(true);
        QDomDocument document;
        QDomElement root = document.createElement(RootElement);
        document.appendChild(root);
        QDomElement header = XmlTargetElement(root, HeaderElement);
        importer->ImportHeader(header);
        // Set after ImportHeader so that these values replace what the importer wrote. With the
        // program's own version in the header, CheckFileVersion finds equal texts and asks
        // nothing.
        header.setAttribute(VersionAttribute, ProgramVersionText());
        header.setAttribute(ImportedFileNameAttribute, path);
        AdvanceProgressStep(steps);
        QDomElement nameFactory = XmlTargetElement(root, NameFactoryElement);
        const bool importsNames = importer->HasNameFactory();
        if (importsNames)
            importer->ImportNameFactory(nameFactory);
        QDomElement hardware = XmlTargetElement(root, HardwareElement);
        importer->ImportHardware(hardware);
        AdvanceProgressStep(steps);
        QDomElement repository = XmlTargetElement(root, DataRepositoryElement);
        importer->ImportDataRepository(repository);
        AdvanceProgressStep(steps);
        if (importer->HasDataCalculations()) {
            QDomElement calculations = XmlTargetElement(root, CalculationManagerElement);
            importer->ImportDataCalculations(calculations);
        }
        AdvanceProgressStep(steps);
        QDomElement control = XmlTargetElement(root, ExperimentControlElement);
        importer->ImportExperimentControl(control);
        AdvanceProgressStep(steps);
        QDomElement workspace = XmlTargetElement(root, WorkspaceElement);
        importer->ImportWorkspace(workspace);
        AdvanceProgressStep(steps);
        QDomElement tools = XmlTargetElement(root, PageToolManagerElement);
        importer->ImportPageToolManager(tools);
        AdvanceProgressStep(steps);
        XmlTargetElement(root, EuidElement);
        // The load that follows reads the program's own names back from the section.
        if (!importsNames) {
            if (ISavable* owner = SectionOwnerOf(mServices.mNameFactory))
                owner->Save(nameFactory);
        }
        // The message is copied out before the importer is destroyed.
        mHasImportMessage = importer->HasImportMessage();
        if (mHasImportMessage)
            mImportMessage = importer->GetImportMessage();
        importer.reset();
        WriteMainXml(document);
        AdvanceProgressStep(steps);
        EndProgressSteps(steps);
        imported = true;
    } catch (const FileException& exception) {
        // A damaged file of a known kind says so, rather than that its kind cannot be opened.
        importer.reset();
        qWarning().noquote() << "Exception importing experiment file:" << exception.Error().ToString();
        damaged = std::make_unique<FileException>(exception);
    } catch (const std::bad_alloc&) {
        // A file that needs more memory than there is cannot be read; it is no kind that cannot be opened.
        importer.reset();
        qWarning().noquote() << "Out of memory importing experiment file" << path;
        damaged = std::make_unique<FileException>(FileError::FromOwn(FileError::OlderFileUnreadable, path));
    } catch (...) {
        // Here damaged stays null and imported false, which leads to the NoImporter error below.
        importer.reset();
        qWarning().noquote() << "Exception importing experiment file";
    }
    if (mServices.mSetCalculationImportMode)
        mServices.mSetCalculationImportMode(false);
    if (damaged)
        throw *damaged;
    if (!imported)
        throw FileException(FileError::FromOwn(FileError::NoImporter, path));
}
