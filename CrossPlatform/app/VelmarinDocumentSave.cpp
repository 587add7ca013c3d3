/*
 * Writes the open experiment, either into its own file or as a separate copy. BuildDocument asks
 * the section owners for their content, CollectAttachments finds the files that this content
 * names, and WriteArchiveFiles packs both into an archive made beside the target and put in its
 * place at the end. Save keeps its main.xml in the staging folder and, with a main window, packs
 * on a worker thread. A copy is split into GatherCopy, which reads the document, and the static
 * WriteGatheredCopy, which needs nothing but the gathered data.
 */
#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/app/FileSaveOpenException.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "framework/core/files/PosixFileWriting.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/platform/ZZipArchive.h"
#include "framework/core/threads/WorkerWhileAnswering.h"
#include "framework/core/xml/ISavable.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <functional>

namespace {

// Creates the section, appends it and lets its owner fill it; no owner leaves it empty.
void SaveSection(QDomElement& root, const QString& name, ISavable* owner)
{
    QDomElement section = XmlTargetElement(root, name);
    if (owner)
        owner->Save(section);
}

// Walks the tree depth first, so an element's file comes before those of its children. The
// attribute of the element passed in is not looked at, only those below it.
void CollectFileNames(const QDomElement& parent, QStringList& names)
{
    for (QDomElement element = parent.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const QString name = element.attribute(FileNameAttribute);
        if (!name.isEmpty()) {
            // An empty absolute path marks a name outside the experiment's folder. It is logged
            // and left out, and the save goes on.
            if (AbsoluteFilePath(name).isEmpty())
                qWarning().noquote() << "VelmarinDocument : file" << name
                                     << "lies outside the experiment; not saved";
            else
                names << name;
        }
        CollectFileNames(element, names);
    }
}

} // namespace

QStringList VelmarinDocument::CollectAttachments(const QDomElement& root) const
{
    QStringList names;
    CollectFileNames(root, names);
    if (mServices.mSnapshotFiles) {
        const QStringList snapshots = mServices.mSnapshotFiles();
        for (const QString& name : snapshots) {
            if (!AbsoluteFilePath(name).isEmpty())
                names << name;
        }
    }
    return names;
}

QDomDocument VelmarinDocument::BuildDocument(ProgressSteps* progress)
{
    // A copy written without a progress display counts no steps.
    ProgressSteps silent;
    ProgressSteps& steps = progress ? *progress : silent;
    // This lambda hides the global function of the same name, so the calls below count nothing
    // when progress is null. The :: inside it is needed to reach the real function.
    const auto AdvanceProgressStep = [progress](ProgressSteps& counted) {
        if (progress)
            ::AdvanceProgressStep(counted);
    };
    QDomDocument document;
    QDomElement root = document.createElement(RootElement);
    document.appendChild(root);

    QDomElement header = document.createElement(HeaderElement);
    root.appendChild(header);
    FillHeader(header);
    AdvanceProgressStep(steps);
    SaveSection(root, NameFactoryElement, SectionOwnerOf(mServices.mNameFactory));
    AdvanceProgressStep(steps);
    // The owner meant for saving is preferred when one is set; otherwise the one used for loading
    // also saves.
    SaveSection(root, AVDeviceEnumeratorElement,
        SectionOwnerOf(mServices.mAVDeviceEnumeratorToSave ? mServices.mAVDeviceEnumeratorToSave
                                                           : mServices.mAVDeviceEnumerator));
    AdvanceProgressStep(steps);
    SaveSection(root, HardwareElement, SectionOwnerOf(mServices.mHardware));
    AdvanceProgressStep(steps);
    SaveSection(root, DataRepositoryElement, SectionOwnerOf(mServices.mDataRepository));
    // The calculations are saved before their element joins the document.
    QDomElement calculations = document.createElement(CalculationManagerElement);
    if (ISavable* owner = SectionOwnerOf(mServices.mCalculationManager))
        owner->Save(calculations);
    // Added even when there is no owner and it is empty. ReadSections then finds it at the root
    // and does not turn to the repository's section.
    root.appendChild(calculations);
    AdvanceProgressStep(steps);
    SaveSection(root, ExperimentControlElement, SectionOwnerOf(mServices.mExperimentControl));
    AdvanceProgressStep(steps);
    if (mMainWindow) {
        SaveSection(root, WorkspaceElement, mMainWindow);
        AdvanceProgressStep(steps);
    }
    SaveSection(root, PageToolManagerElement, SectionOwnerOf(mServices.mPageToolManager));
    AdvanceProgressStep(steps);
    return document;
}

QString VelmarinDocument::WriteMainXml(const QDomDocument& document) const
{
    const QString path = AbsoluteFilePath(MainXmlName);
    if (path.isEmpty())
        throw FileException(FileError::FromErrno(ENOENT, QStringLiteral("no staging folder for main.xml")));
    int code = 0;
    // On failure code carries the errno value from which the error is built.
    if (!WriteWholeFile(path, document.toByteArray(1), code)) {
        const FileError error = FileError::FromErrno(code, path);
        qWarning().noquote() << "Could not open main.xml for writing:" << error.ToString();
        throw FileException(error);
    }
    return path;
}

void VelmarinDocument::WriteArchive(
    const QString& targetPath, const QString& mainXmlPath, const QStringList& attachments, bool showProgress)
{
    // The paths are resolved here on the calling thread, in the order of the attachments, because
    // WriteArchiveFiles pairs names and sources by index.
    QStringList sources;
    for (const QString& name : attachments)
        sources << AbsoluteFilePath(name);
    // Without a display the archive is written directly on the calling thread.
    if (!showProgress || !mMainWindow) {
        WriteArchiveFiles(targetPath, mainXmlPath, attachments, sources, mArchiveFaults, nullptr);
        return;
    }
    // The archive is compressed on a worker: the window keeps drawing (the file chooser goes at once)
    // and its timers run while its input waits, and the bar follows what the worker has written.
    IArchiveFaults* faults = mArchiveFaults;
    QElapsedTimer took;
    took.start();
    // The lambda captures this function's locals by reference, so they must stay alive until the
    // worker has finished. Progress comes through the watch, and the step counter is passed as
    // null so that the worker leaves it alone.
    RunOnWorkerShowingProgress(QStringLiteral("Save"), [&](const std::function<void(double)>& done) {
        ZZipArchive::CloseWatch watch;
        watch.mProgress = done;
        WriteArchiveFiles(
            targetPath, mainXmlPath, attachments, sources, faults, nullptr, nullptr, nullptr, watch);
    });
    qDebug().noquote() << "VelmarinDocument : the archive" << targetPath << "was written in" << took.elapsed()
                       << "ms";
}

// Static, so it can run on a worker without reading document members. Failures to create or
// replace the target throw FileSaveOpenException; failures to add an entry or to close the archive
// throw FileException.
void VelmarinDocument::WriteArchiveFiles(const QString& targetPath, const QString& mainXmlPath,
    const QStringList& entryNames, const QStringList& sourcePaths, IArchiveFaults* faults,
    ProgressSteps* progress, ZZipArchive* reusedFrom, const QSet<QString>* reused,
    const ZZipArchive::CloseWatch& watch)
{
    ZZipArchive archive;
    archive.SetFaults(faults);
    archive.SetCloseWatch(watch);
    if (!archive.CreateBeside(targetPath))
        throw FileSaveOpenException(archive.LastError());
    if (!archive.AddFile(MainXmlName, mainXmlPath, true))
        throw FileException(archive.LastError());
    for (int index = 0; index < entryNames.size(); ++index) {
        const QString& name = entryNames.at(index);
        // value() gives an empty string if the list is shorter than the names, and such an entry
        // is then treated as a missing file.
        const QString source = sourcePaths.value(index);
        // An entry the earlier copy cannot give is compressed from its file after all.
        const bool taken
            = reusedFrom && reused && reused->contains(name) && archive.AddEntryFrom(*reusedFrom, name);
        // A file that does not exist is skipped with a warning, while one that exists but cannot
        // be added ends the whole write.
        if (!taken && !QFileInfo(source).isFile()) {
            qWarning().noquote() << "VelmarinDocument : attachment" << name << "does not exist; not saved";
        } else if (!taken && !archive.AddFile(name, source, !source.contains(StoredFolderMarker))) {
            throw FileException(archive.LastError());
        }
        if (progress)
            AdvanceProgressStep(*progress);
    }
    if (!archive.Close())
        throw FileException(archive.LastError());
    // Commit is the step that replaces the target, so it must come after a successful Close; a
    // throw before it leaves the old file in place.
    if (!archive.Commit())
        throw FileSaveOpenException(archive.LastError());
    if (progress)
        AdvanceProgressStep(*progress);
}

bool VelmarinDocument::Save()
{
    if (mFilePath.isEmpty())
        throw FileSaveOpenException(
            FileError::FromErrno(ENOENT, QStringLiteral("the experiment has no file")));
    // The refusal is a false return, not an exception. Once SetFilePath has given the experiment
    // another path, the comparison fails and the save goes ahead.
    if (mImported && mFilePath == mImportedPath) {
        // An imported experiment is saved as an experiment file of its own, never in the older format.
        qWarning().noquote() << "VelmarinDocument::Save : not writing the older file" << mFilePath
                             << "; the experiment needs a file of its own";
        return false;
    }
    if (mMainWindow)
        mMainWindow->ShowProgress(false, ZResourceManager::GetString(SavingCaptionText), QString());
    // BuildDocument counts eight steps when there is a main window, main.xml is the ninth and the
    // finished archive the tenth. Without a window the Workspace step falls away and nine are
    // counted.
    ProgressSteps steps(10);
    BeginProgressSteps(steps);
    const QDomDocument document = BuildDocument(&steps);
    const QString mainXmlPath = WriteMainXml(document);
    AdvanceProgressStep(steps);
    // The attachments come from the same document that was just written as main.xml, so the
    // entries match the names in it.
    WriteArchive(mFilePath, mainXmlPath, CollectAttachments(document.documentElement()), true);
    // Cleared only after the archive is in place. If the write throws, the experiment still counts
    // as imported and its older file stays protected.
    mImported = false;
    mImportedPath.clear();
    mQuickStart = false;
    AdvanceProgressStep(steps);
    EndProgressSteps(steps);
    return true;
}

void VelmarinDocument::WriteCopyTo(const QString& path)
{
    WriteGatheredCopy(GatherCopy(), path);
}

VelmarinDocument::GatheredCopy VelmarinDocument::GatherCopy()
{
    GatheredCopy copy;
    copy.mDocument = BuildDocument(nullptr);
    copy.mEntryNames = CollectAttachments(copy.mDocument.documentElement());
    // Keeps mSourcePaths parallel to mEntryNames: the same index means the same file.
    for (const QString& name : qAsConst(copy.mEntryNames))
        copy.mSourcePaths << AbsoluteFilePath(name);
    copy.mFaults = mArchiveFaults;
    return copy;
}

void VelmarinDocument::WriteGatheredCopy(const GatheredCopy& copy, const QString& path,
    const QString& reusedFrom, const QSet<QString>& reused, const ZZipArchive::CloseWatch& watch)
{
    // Its own main.xml beside the copy, named after it: the staging folder's one belongs to the
    // experiment's saves.
    const QFileInfo target(path);
    // The file must live until WriteArchiveFiles returns, since the archive reads it by name; its
    // destructor then deletes it. A target named copy.abc gives a name like .copy.abc.main-, six
    // generated characters and .xml.
    QTemporaryFile mainXml(target.absolutePath() + QStringLiteral("/.") + target.fileName()
        + QStringLiteral(".main-XXXXXX.xml"));
    // The flush matters because the content is read back through the file name, not through this
    // object. A failure of any of the three calls is thrown as EIO, with the detail only in the
    // log.
    if (!mainXml.open() || mainXml.write(copy.mDocument.toByteArray(1)) < 0 || !mainXml.flush()) {
        const FileError error = FileError::FromErrno(EIO, mainXml.fileName());
        qWarning().noquote() << "VelmarinDocument::WriteCopyTo : could not write main.xml for" << path << ":"
                             << mainXml.errorString();
        throw FileSaveOpenException(error);
    }
    ZZipArchive earlier;
    // An earlier archive that cannot be opened is no error: reuse is then false and the files are
    // all added from their sources. With an empty set the open is not even tried.
    const bool reuse = !reused.isEmpty() && earlier.OpenForReading(reusedFrom);
    WriteArchiveFiles(path, mainXml.fileName(), copy.mEntryNames, copy.mSourcePaths, copy.mFaults, nullptr,
        reuse ? &earlier : nullptr, &reused, watch);
}
