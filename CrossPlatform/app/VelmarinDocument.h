#pragma once
#include "CrossPlatform/app/DocumentServices.h"
#include "CrossPlatform/app/ZDocumentLoadEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/platform/VersionNumber.h"
#include "framework/core/platform/ZArchiveLimits.h"
#include "framework/core/platform/ZZipArchive.h"

#include <QDomDocument>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class IArchiveFaults;
class IExperimentFileImport;
class IWorkspace;
class QDomElement;
struct ProgressSteps;

// The application's one experiment document: it knows the experiment file, saves the open
// experiment into it and opens one (an archive unpacked into the staging folder, or a foreign file
// through an importer), reads and writes the header and hands each section of main.xml to its
// owner. Failures travel as ProgressCancelException, FileException and FileSaveOpenException.
// Owned by the application object; main thread only.
class VelmarinDocument
{
public:
    // Makes the per-process staging folder below stagingBase (the system's temporary folder when
    // empty) and records it.
    explicit VelmarinDocument(
        DocumentServices services = DefaultDocumentServices(), const QString& stagingBase = QString());
    // Empties and removes the staging folder.
    ~VelmarinDocument();
    VelmarinDocument(const VelmarinDocument&) = delete;
    VelmarinDocument& operator=(const VelmarinDocument&) = delete;

    ZEvent<VelmarinDocument&, ZDocumentLoadEventArgs&> mLoaded;

    // Empties the staging folder and makes its sub-folders again; untitled afterwards.
    void Reset();
    // True when the file was read; false when it holds no readable main.xml. Throws
    // ProgressCancelException or FileException. After any failure the document is untitled.
    bool Load(const QString& path, bool quickStart, qint32 entryButtonId);
    // Opens what a load of path reads first, before the open experiment is put away, so that a file
    // that cannot be opened leaves that experiment as it was: an older program's file through its
    // importer (which opens and indexes it, and may ask on which interface its set-up sits), an
    // archive through its directory. Throws FileException or ProgressCancelException. The next Load
    // of the same path goes on from there; any Load lets it go.
    void OpenAhead(const QString& path);
    // Saves to the file path; throws ProgressCancelException, FileException or FileSaveOpenException,
    // the old file unchanged in every case.
    bool Save();
    // Writes the open experiment into an experiment file at path, replaced only by an atomic rename,
    // and leaves the document as it was: its file, its imported and quick-start state, the staging
    // folder's main.xml; no progress display. Throws FileException or FileSaveOpenException.
    void WriteCopyTo(const QString& path);

    // What a copy of the open experiment holds, read from the experiment on the main thread: its
    // main.xml and the files it names, their paths resolved.
    struct GatheredCopy
    {
        QDomDocument mDocument;
        QStringList mEntryNames;
        QStringList mSourcePaths;
        IArchiveFaults* mFaults = nullptr;
    };
    // Quick: reads the sections, writes nothing. Main thread.
    GatheredCopy GatherCopy();
    // Writes a gathered copy as WriteCopyTo does. Any thread, one copy at a time; it touches nothing
    // of the document. The entries named in reused are taken as they are stored in the archive at
    // reusedFrom (an earlier copy whose sources have not changed since), not compressed again.
    // The watch may cancel the write (nothing is left then) and hears its progress.
    static void WriteGatheredCopy(const GatheredCopy& copy, const QString& path,
        const QString& reusedFrom = QString(), const QSet<QString>& reused = QSet<QString>(),
        const ZZipArchive::CloseWatch& watch = {});

    QString GetFileName() const;
    bool IsUntitled() const { return mFilePath.isEmpty(); }
    bool IsFileWritable() const;
    void SetFilePath(const QString& path) { mFilePath = path; }
    QString GetFilePath() const { return mFilePath; }
    void EndProgressDisplay();

    bool IsLoading() const { return mIsLoading; }
    bool IsImported() const { return mImported; }
    bool IsQuickStart() const { return mQuickStart; }
    bool HasImportMessage() const { return mHasImportMessage; }
    QString GetImportMessage() const { return mImportMessage; }
    QString GetHeaderVersion() const { return mHeaderVersion; }
    QString GetImportedFileName() const { return mImportedFileName; }
    bool GetRenameOnLoad() const { return mRenameOnLoad; }

    // Set by the start-up once the main window exists; it saves and loads the Workspace section.
    void SetMainWindow(IWorkspace* mainWindow) { mMainWindow = mainWindow; }
    // The version written into headers and compared with theirs; the program's own by default.
    void SetProgramVersion(const VersionNumber& version) { mProgramVersion = version; }
    // What an open may unpack; the defaults suit every real experiment.
    void SetOpenLimits(const ZArchiveLimits& limits) { mOpenLimits = limits; }
    // Faults put into every archive the document opens or writes (tests only).
    void SetArchiveFaults(IArchiveFaults* faults) { mArchiveFaults = faults; }

    // True when the file's version is not newer than the program's, or when the asker lets the open
    // go on. Versions compare number by number over the shorter list; text after a blank is ignored.
    bool CheckFileVersion(const QString& fileVersion);
    // The staging-relative files that the document's elements name, then the snapshot files.
    QStringList CollectAttachments(const QDomElement& root) const;

private:
    void FillHeader(QDomElement& header) const;
    void ReadHeader(const QDomElement& header);
    QString ProgramVersionText() const;
    // Counts its steps on progress; null: no progress display.
    QDomDocument BuildDocument(ProgressSteps* progress);
    QString WriteMainXml(const QDomDocument& document) const;
    void WriteArchive(const QString& targetPath, const QString& mainXmlPath, const QStringList& attachments,
        bool showProgress);
    // Null progress: none shown.
    static void WriteArchiveFiles(const QString& targetPath, const QString& mainXmlPath,
        const QStringList& entryNames, const QStringList& sourcePaths, IArchiveFaults* faults,
        ProgressSteps* progress, ZZipArchive* reusedFrom = nullptr, const QSet<QString>* reused = nullptr,
        const ZZipArchive::CloseWatch& watch = {});
    bool LoadFile(const QString& path, qint32 entryButtonId, std::unique_ptr<IExperimentFileImport> importer,
        std::unique_ptr<ZZipArchive> archive);
    void BuildImportedDocument(const QString& path, std::unique_ptr<IExperimentFileImport> importer);
    // Throw FileException when the file cannot be opened, or no importer takes it.
    std::unique_ptr<ZZipArchive> OpenArchive(const QString& path) const;
    std::unique_ptr<IExperimentFileImport> CreateImporter(const QString& path) const;
    void ReadSections(QDomElement& root, ProgressSteps& inner, ProgressSteps& outer);
    // Names the sensor measurements that the open left without their sensors, if any.
    void WarnOfUnboundMeasurements() const;

    DocumentServices mServices;
    VersionNumber mProgramVersion;
    ZArchiveLimits mOpenLimits;
    IArchiveFaults* mArchiveFaults = nullptr;

    QString mHeaderVersion;
    QString mFilePath;
    QString mImportedFileName;
    bool mIsLoading = false;
    IWorkspace* mMainWindow = nullptr;
    bool mImported = false;
    // The older program's file this experiment was imported from, which a save never writes.
    QString mImportedPath;
    bool mHasImportMessage = false;
    QString mImportMessage;
    bool mRenameOnLoad = false;
    bool mQuickStart = false;
    // What OpenAhead opened, for mAheadPath.
    QString mAheadPath;
    std::unique_ptr<IExperimentFileImport> mAheadImporter;
    std::unique_ptr<ZZipArchive> mAheadArchive;
};
