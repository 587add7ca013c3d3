/*
 * Saves experiments and opens them again, checking the order in which sections are written and
 * read, the files carried along, and the state the document is left in. The fixture's section
 * owners record their saves and loads in a shared journal, which is cleared between the two halves
 * of a round trip. Other tests open files through a fake importer, from newer program versions,
 * with a cancel at each early step, or with a foreign language in the header. The last ones look
 * up the document's texts in the shipped table and count USB scans after an open.
 */
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "framework/core/platform/ZZipArchive.h"
#include "hardware/transports/usb/UsbDriverEventHandler.h"
#include "hardware/transports/usb/UsbDriverMgr.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/CrossPlatform/app/DocumentFixture.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFile>
#include <QFileInfo>

namespace {

class LoadListener : public ZEventHandlerHost
{
public:
    // Notes the state of the document at the moment of the event, which cannot be seen once Load
    // has returned.
    void OnLoaded(VelmarinDocument& document, ZDocumentLoadEventArgs& arguments)
    {
        mWasLoading = document.IsLoading();
        mQuickStart = arguments.mQuickStart;
        mEntryButton = arguments.mEntryButtonID;
        ++mCount;
    }
    int mCount = 0;
    // Starts as true, so the test fails if the event never comes or comes while the document is
    // still loading.
    bool mWasLoading = true;
    bool mQuickStart = false;
    qint32 mEntryButton = 0;
};

// Stands in for a real importer and never looks at the file. It writes an Owner attribute into the
// sections it provides, and the fixture's owners show that value as mLoaded after the load.
class TestImporter : public IExperimentFileImport
{
public:
    explicit TestImporter(bool fail)
        : mFail(fail)
    {
    }
    void ImportHeader(QDomElement& element) override { element.setAttribute("Language", "enu"); }
    // With no names of its own to offer, the load falls back on those of the program.
    bool HasNameFactory() override { return false; }
    void ImportNameFactory(QDomElement&) override { }
    void ImportHardware(QDomElement& element) override { element.setAttribute("Owner", "imported hardware"); }
    void ImportDataRepository(QDomElement& element) override
    {
        // A plain std::runtime_error and not a FileException, so the test can show that the
        // document turns it into an error of its own.
        if (mFail)
            throw std::runtime_error("unreadable");
        element.setAttribute("Owner", "imported data");
    }
    bool HasDataCalculations() override { return false; }
    void ImportDataCalculations(QDomElement&) override { }
    void ImportExperimentControl(QDomElement& element) override
    {
        element.setAttribute("Owner", "imported control");
    }
    void ImportWorkspace(QDomElement&) override { }
    void ImportPageToolManager(QDomElement&) override { }
    bool HasImportMessage() override { return true; }
    QString GetImportMessage() override { return "converted"; }

private:
    bool mFail;
};

class VelmarinDocumentTest : public DocumentFixture
{
protected:
    DocumentServices Services() override
    {
        DocumentServices services = DocumentFixture::Services();
        services.mCreateImporter = [](const QString& path) -> std::unique_ptr<IExperimentFileImport> {
            // The ending is compared in any case, so "older.KQD" finds this importer. An ending
            // that is not listed, such as .bak, gets null and the open fails.
            if (path.endsWith(".kqd", Qt::CaseInsensitive))
                return std::make_unique<TestImporter>(false);
            if (path.endsWith(".hvx", Qt::CaseInsensitive))
                return std::make_unique<TestImporter>(true);
            return nullptr;
        };
        // The snapshot is named by this service and not by a section, so it reaches the archive by
        // a different way than the other files.
        services.mSnapshotFiles = [] { return QStringList { "images/snapshot 1.jpg" }; };
        return services;
    }

    // An experiment with a cache, a picture, a movie and a snapshot, each named by a section.
    void StageFiles()
    {
        ASSERT_TRUE(WriteFileBytes(Staged("data/run 1.cache"), QByteArray(300000, 'c')));
        ASSERT_TRUE(WriteFileBytes(Staged("images/photo.png"), QByteArray(2000, 'p')));
        ASSERT_TRUE(WriteFileBytes(Staged("videos/movie.mp4"), QByteArray(100000, 'm')));
        ASSERT_TRUE(WriteFileBytes(Staged("images/snapshot 1.jpg"), QByteArray(500, 's')));
        // Two of the three names lead out of the staging folder. The list of archive entries in
        // the round trip shows that neither is saved.
        Owner(3).mFiles = QStringList { "data/run 1.cache", "../outside.txt", "/etc/passwd" };
        Owner(6).mFiles = QStringList { "images/photo.png", "videos/movie.mp4" };
    }

    QString WriteMainXmlArchive(const QString& name, const QByteArray& mainXml)
    {
        const QString path = mFiles + "/" + name;
        // An ASSERT would not compile here, because it returns without a value from a function
        // that gives back a QString.
        EXPECT_TRUE(WriteZipFixture(path, { { "main.xml", mainXml } }));
        return path;
    }
};

} // namespace

TEST_F(VelmarinDocumentTest, ASavedExperimentReopensWithItsSectionsInOrderAndItsFilesUnchanged)
{
    CountingWorkspace workspace;
    SetCurrentWorkspace(&workspace);
    mDocument->SetMainWindow(&workspace);
    StageFiles();
    const QString path = SaveAs("Lab 3.vlm");
    EXPECT_EQ(workspace.mOpen, 0);
    // Saving leaves the progress without a cancel, while the open further down turns it on again.
    EXPECT_FALSE(workspace.mCancellable);
    const QStringList saved = { "save NameFactory", "save AVDeviceEnumerator", "save Hardware",
        "save DataRepository", "save CalculationManager", "save ExperimentControl", "save PageToolManager" };
    EXPECT_EQ(mJournal, saved);
    const QStringList entries = QDir(mFiles).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(entries, QStringList { "Lab 3.vlm" }) << "no temporary file beside it";

    // Read before Reset, which empties the staging folder, so that there is something to compare
    // the reopened file with.
    const QByteArray cache = ReadFileBytes(Staged("data/run 1.cache"));
    mDocument->Reset();
    EXPECT_FALSE(QFileInfo::exists(Staged("data/run 1.cache")));
    EXPECT_TRUE(mDocument->IsUntitled());
    mJournal.clear();
    LoadListener listener;
    mDocument->mLoaded.AddHandler(ZTwoArgDelegate(&listener, &LoadListener::OnLoaded));

    ASSERT_TRUE(mDocument->Load(path, true, 7));
    // Not the order of saving: ExperimentControl is loaded before DataRepository, names are made
    // unique before CalculationManager loads, and the notification comes last.
    EXPECT_EQ(mJournal,
        (QStringList { "load NameFactory", "load AVDeviceEnumerator", "load Hardware",
            "load ExperimentControl", "load DataRepository", "unique names", "load CalculationManager",
            "load PageToolManager", "notify" }));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Owner(i).mLoaded, Owner(i).mName);
    EXPECT_EQ(workspace.mLoaded, "workspace");
    // The arguments of Load, true and 7, reach the sections as the root attributes "TRUE" and "7".
    EXPECT_EQ(Owner(0).mLoadedRoot.attribute("QuickStart"), "TRUE");
    EXPECT_EQ(Owner(0).mLoadedRoot.attribute("EntryButtonID"), "7");
    EXPECT_EQ(ReadFileBytes(Staged("data/run 1.cache")), cache);
    EXPECT_EQ(ReadFileBytes(Staged("images/photo.png")), QByteArray(2000, 'p'));
    EXPECT_EQ(ReadFileBytes(Staged("videos/movie.mp4")), QByteArray(100000, 'm'));
    EXPECT_EQ(ReadFileBytes(Staged("images/snapshot 1.jpg")), QByteArray(500, 's'));
    EXPECT_EQ(mDocument->GetFilePath(), path);
    EXPECT_EQ(mDocument->GetHeaderVersion(), "2.10.8");
    EXPECT_TRUE(mDocument->IsQuickStart());
    EXPECT_FALSE(mDocument->IsLoading());
    EXPECT_EQ(listener.mCount, 1);
    // The loading flag is already down when the event is raised, so a listener may treat the
    // document as ready.
    EXPECT_FALSE(listener.mWasLoading);
    EXPECT_TRUE(listener.mQuickStart);
    EXPECT_EQ(listener.mEntryButton, 7);
    EXPECT_EQ(workspace.mOpen, 0);
    EXPECT_TRUE(workspace.mCancellable);

    // The archive lists main.xml first and the files the sections name, the snapshot last.
    ZZipArchive archive;
    // The archive is read directly here, since a load would not show the order of its entries.
    ASSERT_TRUE(archive.OpenForReading(path));
    QStringList names;
    for (qint64 i = 0; i < archive.EntryCount(); ++i)
        names << archive.EntryName(i);
    EXPECT_EQ(names,
        (QStringList { "main.xml", "data/run 1.cache", "images/photo.png", "videos/movie.mp4",
            "images/snapshot 1.jpg" }));
}

TEST_F(VelmarinDocumentTest, MainXmlHasTheHeaderAndTheSectionsInTheirWritingOrder)
{
    SaveAs("order.vlm");
    QDomDocument document;
    // The staged main.xml is still there after the save, so it can be parsed without unpacking the
    // archive.
    ASSERT_TRUE(document.setContent(ReadFileBytes(Staged("main.xml"))));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "KTProExperiment");
    // QuickStart and EntryButtonID are added to the root during a load and must not find their way
    // into a saved file.
    EXPECT_EQ(root.attributes().count(), 0);
    QStringList order;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        order << e.tagName();
    EXPECT_EQ(order,
        (QStringList { "Header", "NameFactory", "AVDeviceEnumerator", "Hardware", "DataRepository",
            "CalculationManager", "ExperimentControl", "PageToolManager" }));
    const QDomElement header = root.firstChildElement("Header");
    EXPECT_EQ(header.attribute("Version"), "2.10.8");
    EXPECT_EQ(header.attribute("Language"), ZLocaleSettings::GetLanguageAbbreviation());
    // Written in hexadecimal without a prefix; 1033 would appear as "409".
    EXPECT_EQ(header.attribute("LanguageID"), QString::number(ZLocaleSettings::GetLanguageId(), 16));
    for (const char* name :
        { "DecimalSeparator", "ArgumentSeparator", "DigitCharacters", "ImportedFileName" })
        EXPECT_TRUE(header.hasAttribute(name)) << name;
    EXPECT_FALSE(ReadFileBytes(Staged("main.xml")).startsWith("<?xml"));
}

TEST_F(VelmarinDocumentTest, ArchivesAreKnownByTheirExtensionInAnyCaseAndOthersNeedAnImporter)
{
    const QString saved = SaveAs("source.vlm");
    // Both copies hold the same bytes, so only the name differs. KQX counts as an archive too and
    // needs no importer.
    for (const QString& name : { QStringLiteral("LAB.VLM"), QStringLiteral("old.KQX") }) {
        const QString path = mFiles + "/" + name;
        ASSERT_TRUE(QFile::copy(saved, path));
        mDocument->Reset();
        EXPECT_TRUE(mDocument->Load(path, false, 0)) << name.toStdString();
        EXPECT_FALSE(mDocument->IsImported());
    }
    // The content is still a good archive, but the last ending decides, and .bak is not one of the
    // archive endings.
    const QString backup = mFiles + "/lab.vlm.bak";
    ASSERT_TRUE(QFile::copy(saved, backup));
    mDocument->Reset();
    try {
        mDocument->Load(backup, false, 0);
        FAIL() << "a .bak file has no importer";
    } catch (const FileException& error) {
        // The same number comes back when an importer exists but fails, so it does not tell the
        // two cases apart.
        EXPECT_EQ(error.mSystemErrorCode, 222);
        EXPECT_EQ(error.mOrigin, FileError::Own);
    }
    EXPECT_TRUE(mDocument->IsUntitled());
}

TEST_F(VelmarinDocumentTest, AnImportedFileKeepsItsPathAndIsSavedAsANewFile)
{
    const QString path = mFiles + "/older.KQD";
    ASSERT_TRUE(WriteFileBytes(path, "older program's file"));
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    EXPECT_TRUE(mDocument->IsImported());
    EXPECT_EQ(mDocument->GetFilePath(), path);
    EXPECT_EQ(mDocument->GetImportedFileName(), path);
    EXPECT_TRUE(mDocument->HasImportMessage());
    EXPECT_EQ(mDocument->GetImportMessage(), "converted");
    EXPECT_EQ(Owner(2).mLoaded, "imported hardware");
    EXPECT_EQ(Owner(3).mLoaded, "imported data");
    EXPECT_EQ(Owner(0).mLoaded, "NameFactory") << "the program's own names, saved for the load";
    // The importer reports no calculations, and the section's owner is still called, with a null
    // element.
    EXPECT_EQ(Owner(4).mLoaded, "null") << "no calculations imported";

    // Saved under a new name, the header still tells where the experiment came from.
    const QString saved = SaveAs("converted.vlm");
    // The save ends the imported state, but the name of the source file goes into the header and
    // is read back by the next load.
    EXPECT_FALSE(mDocument->IsImported());
    mDocument->Reset();
    ASSERT_TRUE(mDocument->Load(saved, false, 0));
    EXPECT_EQ(mDocument->GetImportedFileName(), path);

    // This importer throws in the data section, and the caller must see a FileException all the
    // same.
    const QString failing = mFiles + "/broken.hvx";
    ASSERT_TRUE(WriteFileBytes(failing, "x"));
    try {
        mDocument->Load(failing, false, 0);
        FAIL() << "a failed import fails the open";
    } catch (const FileException& error) {
        EXPECT_EQ(error.mSystemErrorCode, 222);
    }
}

TEST_F(VelmarinDocumentTest, ANewerFileVersionAsksAndCancelEndsTheOpen)
{
    // Versions are compared number by number with 2.10.8. "2.9.9" is older because 9 is less than
    // 10, though as text it would sort later, and "2.10" without a third number is not newer
    // either.
    const struct
    {
        const char* mSavedBy;
        bool mAsks;
    } cases[] = { { "2.11.0", true }, { "3.0", true }, { "2.10.9", true }, { "2.10.8", false },
        { "2.10", false }, { "2.9.9", false }, { "1.99.99", false } };
    for (const auto& c : cases) {
        // A save stamps the file with the program's version, so the version is changed for the
        // save and set back before the load.
        mDocument->SetProgramVersion(ParseVersionText(QString::fromLatin1(c.mSavedBy)));
        const QString path = SaveAs("versions.vlm");
        mDocument->SetProgramVersion(ParseVersionText(QStringLiteral("2.10.8")));
        mQuestions.clear();
        mAnswerOk = false;
        mDocument->Reset();
        if (c.mAsks) {
            EXPECT_THROW(mDocument->Load(path, false, 0), ProgressCancelException) << c.mSavedBy;
            EXPECT_TRUE(mDocument->IsUntitled());
            EXPECT_FALSE(mDocument->IsLoading());
            mAnswerOk = true;
            EXPECT_TRUE(mDocument->Load(path, false, 0)) << c.mSavedBy;
            // One question from the cancelled open and one from the accepted open.
            EXPECT_EQ(mQuestions.size(), 2);
        } else {
            EXPECT_TRUE(mDocument->Load(path, false, 0)) << c.mSavedBy;
            EXPECT_TRUE(mQuestions.isEmpty()) << c.mSavedBy;
        }
    }
    // Text after a blank does not count.
    EXPECT_TRUE(mDocument->CheckFileVersion("2.10.8 beta"));
    // Only 2.10.7 is looked at; if 2.99 were read as the version, a question would be asked.
    EXPECT_TRUE(mDocument->CheckFileVersion("2.10.7 2.99"));
    EXPECT_TRUE(mQuestions.isEmpty());
}

TEST_F(VelmarinDocumentTest, ACancelDuringTheOpenEndsItUntitled)
{
    const QString path = SaveAs("cancel.vlm");
    // Cancels at each of the first six progress steps in turn. Every pass has a new workspace, so
    // its steps count from the start.
    for (int step = 1; step <= 6; ++step) {
        CountingWorkspace workspace;
        workspace.mCancelAtStep = step;
        SetCurrentWorkspace(&workspace);
        mDocument->Reset();
        EXPECT_THROW(mDocument->Load(path, false, 0), ProgressCancelException) << step;
        EXPECT_TRUE(mDocument->IsUntitled());
        EXPECT_FALSE(mDocument->IsLoading());
        // The workspace ends with this pass, so the global pointer to it must be cleared first.
        SetCurrentWorkspace(nullptr);
    }
}

TEST_F(VelmarinDocumentTest, TheDocumentLoadFlagFollowsTheHeadersLanguageAndIsRestored)
{
    // Built by hand because a save would write the program's own language into the header, and
    // this test needs one that differs.
    const QString path = WriteMainXmlArchive("language.vlm",
        "<KTProExperiment><Header Version=\"2.10.8\" Language=\"zzz\"/><Hardware "
        "Owner=\"Hardware\"/></KTProExperiment>");
    // The flag has to be true beforehand, or the false seen by the section could not be put down
    // to the load.
    ASSERT_TRUE(ZLocaleSettings::GetDocumentLoadFlag());
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    EXPECT_TRUE(mDocument->GetRenameOnLoad());
    EXPECT_FALSE(Owner(2).mLoadFlag) << "names are renamed while the sections load";
    EXPECT_TRUE(ZLocaleSettings::GetDocumentLoadFlag()) << "restored after the load";
}

// Needs no document, only the table in the source tree, where every text id listed must have an
// entry.
TEST(VelmarinDocumentTexts, ExistInTheShippedEnglishTable)
{
    QFile file(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    ASSERT_TRUE(ZResourceManager::LoadStrings(file));
    for (int id : { SavingCaptionText, UntitledText, ProgramNameText, NumberedNameText, SecondNameText,
             NewerVersionText, NewerVersionQuestionText, NewerVersionTitleText, UnboundMeasurementsTitleText,
             UnboundMeasurementsText })
        EXPECT_TRUE(ZResourceManager::HasString(id)) << id;
    // Without its placeholder a text would still be found, but the value meant for it would have
    // nowhere to go.
    EXPECT_TRUE(ZResourceManager::GetString(NewerVersionText).contains("%2"));
    EXPECT_TRUE(ZResourceManager::GetString(UnboundMeasurementsText).contains("%1"));
}

namespace {

// Counts scans through a pointer, because the manager list takes ownership of the manager and the
// test keeps only the number.
class CountingUsbManager : public UsbDriverMgr
{
public:
    explicit CountingUsbManager(int* scans)
        : mScans(scans)
    {
    }

protected:
    QVector<Presence> ScanBus() override
    {
        ++*mScans;
        // An empty bus, so a scan has no effect beyond the count.
        return {};
    }
    std::unique_ptr<UsbDriver> OpenDriver(const Presence&) override { return nullptr; }

private:
    int* mScans;
};

class SilentUsbHandler : public UsbDriverEventHandler
{
public:
    bool OnUsbDeviceArrived(UsbDriver*) override { return true; }
    bool OnUsbDeviceRemoved(UsbDriver*) override { return true; }
};

class UsbPollingDocumentTest : public DocumentFixture
{
protected:
    DocumentServices Services() override
    {
        DocumentServices services = DocumentFixture::Services();
        services.mUsbEventReceiver = [this] { return static_cast<UsbDriverEventHandler*>(&mHandler); };
        return services;
    }
    void TearDown() override
    {
        // The list is static and outlives the test, so a manager left in it would carry over to
        // the next one, with a pointer to a counter that ended with the test body.
        UsbDriverMgrList::DeleteManagers();
        DocumentFixture::TearDown();
    }
    SilentUsbHandler mHandler;
};

} // namespace

TEST_F(UsbPollingDocumentTest, AnOpenedExperimentPollsTheUsbBusFiveTimes)
{
    int scans = 0;
    UsbDriverMgrList::AddManager(std::make_unique<CountingUsbManager>(&scans));
    const QString path = SaveAs("usb.vlm");
    // The save has not scanned, so the five scans below all belong to the load.
    EXPECT_EQ(scans, 0);
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    EXPECT_EQ(scans, 5);
}
