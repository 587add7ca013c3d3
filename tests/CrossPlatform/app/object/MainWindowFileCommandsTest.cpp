/*
 * Runs the main window's file commands in the started program and checks what they leave behind in
 * files, settings, the recent list, the repository, the workbook and the journal. A test queues
 * its answers on the scripted asker, runs the command and then looks at the requests the asker has
 * kept; a null path stands for a cancelled chooser. Settings, repository, undo stack, snapshot
 * counter and name factory are shared by the whole process, so the fixture and the tests put them
 * into a known state before relying on them.
 */
#include "tests/CrossPlatform/app/object/AppUnderTest.h"
#include "tests/support/PrintQString.h"
#include "tests/support/app/TestDataImport.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/app/VelmarinNameSpaceFactory.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "hardware/manager/OrvikHardware.h"

#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QUndoCommand>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

// The names under which the window puts its questions. Answers are queued and requests looked up
// by them, so they have to match the program's spelling.
const QString SaveAsId = QStringLiteral("SaveExperimentAs");
const QString ReplaceId = QStringLiteral("ReplaceExperiment");
const QString MaybeSaveId = QStringLiteral("MaybeSave");

// The started program with its main window; its settings hold no recent files and no folders.
class MainWindowFileCommandsTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mFolder.isValid());
        // The start-up installs the program's factory only where none is yet.
        Namespaces::ZNamespaceFactory::Install(nullptr);
        mApp = std::make_unique<AppUnderTest>();
        CreateHardware();
        // Made before the start-up, and so already there for whatever the start-up may ask.
        mAsker = std::make_unique<ScriptedAsker>();
        mApp->StartUp();
        // Cleared after the start-up and before the test body, so neither an earlier test nor the
        // start-up itself can leave entries that a test would count.
        for (const char* key : { "RecentFiles", "RecentFileCount", "UseExternalIni", "UseSaveToFolder",
                 "SaveToFolder", "DataExportDocumentsPath" })
            ZSettings().remove(QString::fromLatin1(key));
        // Choosers start in this folder as long as no fixed folder is switched on.
        GetApplicationPaths().SetDocumentsPath(mFolder.path());
        mWindow = (*mApp)->GetMainWindow();
        mDocument = (*mApp)->GetDocument();
        ASSERT_NE(mWindow, nullptr);
    }
    void TearDown() override
    {
        // The importers the tests hand over live on their stack and are gone by now, so the window
        // has to let go of its pointer before the program shuts down. The window is null if the
        // set-up stopped early.
        if (mWindow != nullptr)
            mWindow->SetTextDataImport(nullptr);
        mAsker.reset();
        mApp.reset();
        // Left on, this switch would freeze the recent list for later tests, including those of
        // fixtures that don't clear it themselves.
        ZSettings().remove(QStringLiteral("UseExternalIni"));
        HardwareFixture::TearDown();
    }

    QString In(const QString& name) const { return mFolder.filePath(name); }
    // Read from a new settings object at each call, so a test sees what is stored and not what the
    // window holds. A missing key gives an empty list.
    static QStringList Recent() { return ZSettings().value(QStringLiteral("RecentFiles")).toStringList(); }
    // A file that is missing or can't be opened gives the same empty bytes as an empty file.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Saves the open experiment under that name through Save As.
    QString SavedAs(const QString& name)
    {
        mAsker->AnswerFile(SaveAsId, In(name));
        EXPECT_TRUE(mWindow->FileSaveAs());
        // The path as typed: it names the written file only if the name already carries the
        // suffix.
        return In(name);
    }

    QTemporaryDir mFolder;
    std::unique_ptr<AppUnderTest> mApp;
    std::unique_ptr<ScriptedAsker> mAsker;
    MainWindow* mWindow = nullptr;
    VelmarinDocument* mDocument = nullptr;
};

TEST_F(MainWindowFileCommandsTest, SaveAsEnforcesTheSuffixAndAsksBeforeReplacingTheFileWithIt)
{
    struct Case
    {
        const char* mName;
        QString mTyped;
        // Whether an older file is put at the written path before the command runs.
        bool mExisting;
        // NoButton marks a row in which no question about replacing is expected, so none is
        // answered.
        ZAskButton::Enum mReplace;
        // The path looked at afterwards, also in the row where the save is refused; null where no
        // file is named.
        QString mWritten;
        bool mSaved;
    };
    // The replace question is about the name after the suffix is added: typing "lab" asks because
    // "lab.vlm" exists, although there is no file "lab".
    const Case cases[] = {
        { "a bare name gets the suffix", QStringLiteral("first"), false, ZAskButton::NoButton,
            QStringLiteral("first.vlm"), true },
        { "an upper-case suffix stays", QStringLiteral("Second.VLM"), false, ZAskButton::NoButton,
            QStringLiteral("Second.VLM"), true },
        { "another suffix gets one more", QStringLiteral("third.txt"), false, ZAskButton::NoButton,
            QStringLiteral("third.txt.vlm"), true },
        { "the file with the suffix stays on No", QStringLiteral("lab"), true, ZAskButton::No,
            QStringLiteral("lab.vlm"), false },
        { "and is replaced on Yes", QStringLiteral("lab"), true, ZAskButton::Yes, QStringLiteral("lab.vlm"),
            true },
        { "a cancelled chooser writes nothing", QString(), false, ZAskButton::NoButton, QString(), false },
    };
    const QByteArray old("an older lab file");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mName);
        // A null name has to stay null here, since In would turn it into a path in the folder.
        const QString written = row.mWritten.isEmpty() ? QString() : In(row.mWritten);
        if (row.mExisting) {
            QFile file(written);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QString pathBefore = mDocument->GetFilePath();
        const QStringList recentBefore = Recent();
        // The name goes in as typed, without a suffix, so the suffix in the written name is the
        // window's own work.
        mAsker->AnswerFile(SaveAsId, row.mTyped.isEmpty() ? QString() : In(row.mTyped));
        if (row.mReplace != ZAskButton::NoButton)
            mAsker->Answer(ReplaceId, row.mReplace);

        EXPECT_EQ(mWindow->FileSaveAs(), row.mSaved);
        // The asker keeps the requests of all the rows so far; the last one belongs to this row.
        const ScriptedAsker::Request chooser = mAsker->RequestsOf(SaveAsId).last();
        EXPECT_EQ(chooser.mFile.mDefaultSuffix, QStringLiteral("vlm"));
        EXPECT_EQ(chooser.mFile.mTitle, ZResourceManager::GetString(10405));
        if (row.mExisting) {
            const ScriptedAsker::Request question = mAsker->RequestsOf(ReplaceId).last();
            EXPECT_TRUE(question.mText.contains(QStringLiteral("lab.vlm"))) << question.mText.toStdString();
        }
        if (row.mSaved) {
            EXPECT_NE(Bytes(written), old);
            EXPECT_EQ(mDocument->GetFilePath(), written);
            EXPECT_EQ(Recent().value(0), written);
            EXPECT_EQ(mWindow->windowFilePath(), written);
            EXPECT_EQ(ZSettings().value(QStringLiteral("DocumentsPath")).toString(), mFolder.path());
        } else {
            // After No the older bytes have to be there unchanged, which shows that the question
            // comes before anything is written.
            if (!written.isEmpty())
                EXPECT_EQ(Bytes(written), row.mExisting ? old : QByteArray());
            EXPECT_EQ(Recent(), recentBefore);
            if (row.mTyped.isEmpty())
                EXPECT_EQ(mDocument->GetFilePath(), pathBefore);
        }
    }
    // The suffix is compared without regard to case; otherwise the second row would have made this
    // file.
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("Second.VLM.vlm"))));
    // Two rows have an existing file. A question in any other row would raise this count.
    EXPECT_EQ(mAsker->RequestsOf(ReplaceId).size(), 2);
}

// The rows build on each other: the second saves the file that the quick start and the
// write-protected row open again, so their order has to stay.
TEST_F(MainWindowFileCommandsTest, SaveGoesThroughSaveAsUnlessTheFileCanBeWrittenInPlace)
{
    struct Case
    {
        const char* mName;
        std::function<void()> mPrepare;
        bool mAsksForAName;
    };
    // The rows' functions hold this by reference and read it when they run, so the third and
    // fourth see the path that the second stored.
    QString saved;
    const Case cases[] = {
        { "an untitled experiment", [] {}, true },
        { "a saved experiment", [&] { saved = SavedAs(QStringLiteral("kept.vlm")); }, false },
        { "a quick start",
            [&] {
                // Mode 2 opens the file as a quick start; the next row uses 4, the ordinary open,
                // so that the write protection alone is what makes Save ask.
                mWindow->DoFileOpen(saved, 2, 0);
                ASSERT_TRUE(mDocument->IsQuickStart());
            },
            true },
        { "a write-protected file",
            [&] {
                // The file is protected only after it has been opened, so the open itself meets an
                // ordinary file.
                mWindow->DoFileOpen(saved, 4, 0);
                ASSERT_TRUE(QFile::setPermissions(saved, QFile::ReadOwner));
            },
            // The superuser writes every file: the file stays writable for it.
            geteuid() != 0 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mName);
        row.mPrepare();
        // Counted after the preparation, because the second row's preparation itself goes through
        // Save As and would otherwise be taken for a question of Save.
        const int asked = mAsker->RequestsOf(SaveAsId).size();
        // The chooser is cancelled: only the asking matters here, and no further file is written.
        if (row.mAsksForAName)
            mAsker->AnswerFile(SaveAsId, QString());
        mWindow->FileSave();
        EXPECT_EQ(mAsker->RequestsOf(SaveAsId).size(), asked + (row.mAsksForAName ? 1 : 0));
    }
    QFile::setPermissions(saved, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(MainWindowFileCommandsTest, AQuickStartOpensOutsideTheRecentListAndTheDocumentsFolder)
{
    const QString file = SavedAs(QStringLiteral("quick.vlm"));
    // Saving has just put the file on the list, so the list is emptied to show what opening alone
    // adds.
    ZSettings().remove(QStringLiteral("RecentFiles"));
    // Differs from the file's own folder, so a documents folder that follows the opened file can
    // be told from one that stays.
    GetApplicationPaths().SetDocumentsPath(QStringLiteral("/srv/elsewhere"));

    mWindow->DoFileOpen(file, 2, 0);
    EXPECT_TRUE(mDocument->IsQuickStart());
    EXPECT_TRUE(Recent().isEmpty());
    EXPECT_EQ(GetApplicationPaths().GetDocumentsPath(), QStringLiteral("/srv/elsewhere"));

    // The same file opened the ordinary way does both: it enters the list and moves the documents
    // folder to its own.
    mWindow->DoFileOpen(file, 4, 0);
    EXPECT_EQ(Recent(), QStringList({ file }));
    EXPECT_EQ(GetApplicationPaths().GetDocumentsPath(), mFolder.path());
}

TEST_F(MainWindowFileCommandsTest, AnExternalSettingsFileKeepsTheRecentListAsItIs)
{
    // Written straight into the settings before the switch goes on; from then on the commands
    // leave the list alone.
    ZSettings().setValue(QStringLiteral("RecentFiles"), QStringList({ In(QStringLiteral("old.vlm")) }));
    ZSettings().setValue(QStringLiteral("UseExternalIni"), true);
    // Saving, opening, removing and clearing would each alter the list. One comparison at the end
    // covers the four.
    const QString file = SavedAs(QStringLiteral("new.vlm"));
    mWindow->DoFileOpen(file, 4, 0);
    mWindow->FileRemoveRecentFile(In(QStringLiteral("old.vlm")));
    mWindow->FileClearRecentFiles();
    EXPECT_EQ(Recent(), QStringList({ In(QStringLiteral("old.vlm")) }));
}

TEST_F(MainWindowFileCommandsTest, TheRecentListsShowTheWantedEntries)
{
    QMenu* menu = mWindow->GetRecentFilesMenu();
    ASSERT_NE(menu, nullptr);
    // Hidden actions stay in the menu, so only the visible ones count as entries.
    const auto entries = [menu] {
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (action->isVisible())
                texts << action->text();
        }
        return texts;
    };
    ZSettings().remove(QStringLiteral("RecentFiles"));
    mWindow->UpdateRecentFileActions();
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(mWindow->GetClearRecentFilesAction()->isVisible());
    // With no files the submenu shows a single placeholder text in brackets instead of being
    // empty.
    mWindow->SlotRecentFilesMenuAboutToShow();
    EXPECT_EQ(entries(), QStringList({ QStringLiteral("( ") + ZResourceManager::GetString(10071) + " )" }));

    // An eighth file pushes the first out; the File menu's own entries follow.
    for (int number = 1; number <= 8; ++number)
        mWindow->AddRecentFile(In(QStringLiteral("lab%1.vlm").arg(number)));
    // Newest first and at most seven: lab8 down to lab2 remain, and lab1 is gone.
    EXPECT_EQ(Recent().size(), 7);
    EXPECT_EQ(Recent().first(), In(QStringLiteral("lab8.vlm")));
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(mWindow->GetClearRecentFilesAction()->isVisible());
    // The File menu's entry has a mnemonic number and the bare file name, while the submenu below
    // shows the number and the whole path.
    EXPECT_EQ(mWindow->GetRecentFileAction(0)->text(), QStringLiteral("&1 lab8.vlm"));
    EXPECT_TRUE(mWindow->GetRecentFileAction(4)->isVisible());
    // Seven files are stored but only five shown, so index 4 is the last visible one.
    EXPECT_FALSE(mWindow->GetRecentFileAction(5)->isVisible()) << "five by default";

    struct Case
    {
        int mCount;
        int mShown;
    };
    // The shown number is the smaller of the setting and the stored files: 3 of 7 gives 3, while
    // 20 still gives 7.
    for (const Case& row : { Case { 3, 3 }, Case { 20, 7 } }) {
        SCOPED_TRACE(row.mCount);
        ZSettings().setValue(QStringLiteral("RecentFileCount"), row.mCount);
        // The setting is read as the menu opens, so a changed count takes effect without a new
        // file being added.
        mWindow->SlotRecentFilesMenuAboutToShow();
        const QStringList shown = entries();
        ASSERT_EQ(shown.size(), row.mShown);
        EXPECT_EQ(shown.first(), QStringLiteral("1. ") + In(QStringLiteral("lab8.vlm")));
    }
}

TEST_F(MainWindowFileCommandsTest, AMissingRecentFileIsReportedAndRemovedOnlyOnYes)
{
    const QString file = SavedAs(QStringLiteral("present.vlm"));
    // Not created on disk. The ampersand has to reach the question's text as it is, without being
    // escaped.
    const QString missing = In(QStringLiteral("gone & lost.vlm"));
    // A path is added without a check that the file exists; that is found out when it is opened.
    mWindow->AddRecentFile(missing);
    EXPECT_EQ(Recent(), QStringList({ missing, file }));

    mAsker->Answer(QStringLiteral("RecentFileMissing"), ZAskButton::No);
    mWindow->FileOpenRecentFile(missing);
    // After No the entry stays, in its place at the top.
    EXPECT_EQ(Recent(), QStringList({ missing, file }));
    const ScriptedAsker::Request asked = mAsker->RequestsOf(QStringLiteral("RecentFileMissing")).last();
    EXPECT_EQ(asked.mQuestion.mKind, ZAskKind::Critical);
    EXPECT_EQ(asked.mTitle, ZResourceManager::GetString(11878));
    EXPECT_TRUE(asked.mText.contains(missing)) << asked.mText.toStdString();

    mAsker->Answer(QStringLiteral("RecentFileMissing"), ZAskButton::Yes);
    mWindow->FileOpenRecentFile(missing);
    // Yes takes out the missing file alone and leaves the other entry.
    EXPECT_EQ(Recent(), QStringList({ file }));

    // The first recent action carries its path: triggering it opens that file again.
    mWindow->FileNew();
    // Makes sure that the path found after the trigger comes from the trigger and not from the
    // earlier save.
    ASSERT_TRUE(mDocument->IsUntitled());
    mWindow->UpdateRecentFileActions();
    mWindow->GetRecentFileAction(0)->trigger();
    EXPECT_EQ(mDocument->GetFilePath(), file);
}

TEST_F(MainWindowFileCommandsTest, AFailedImportWarnsWithTheFilesNameAndTakesItsDataOut)
{
    const QString data = In(QStringLiteral("cooling curve.csv"));
    {
        // Not empty: an empty file is refused before the importer reads it.
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Time,Temperature\n0,80\n");
    }
    struct Case
    {
        TestDataImport::Outcome mOutcome;
        // Null for the outcome that ends without a message, the import cancelled by the user.
        const char* mQuestion;
        // Whether the imported source is still in the repository once the command is over.
        bool mKeepsData;
    };
    const Case cases[] = {
        { TestDataImport::Outcome::Read, "ImportDone", true },
        { TestDataImport::Outcome::Fails, "ImportFailed", false },
        { TestDataImport::Outcome::Cancelled, nullptr, false },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mQuestion ? row.mQuestion : "cancelled");
        // Data kept by the row before leave the window modified, and FileNew then asks about
        // saving. The answer is queued only if that question will come.
        if (mWindow->isWindowModified())
            mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
        mWindow->FileNew();
        // Lives on the stack of this row while the window holds a pointer to it, which is why the
        // row ends by taking it out of the window again.
        TestDataImport import(row.mOutcome);
        mWindow->SetTextDataImport(&import);
        mAsker->AnswerFile(QStringLiteral("ImportData"), data);
        if (row.mQuestion)
            mAsker->Answer(QString::fromLatin1(row.mQuestion), ZAskButton::Ok);
        mWindow->ImportData();

        // One entry: the importer was called once, with the path from the chooser.
        EXPECT_EQ(import.mImported, QStringList({ data }));
        EXPECT_EQ(ZDataRepository::Instance()->FindSourceByName(QStringLiteral("Imported 1"), 2) != nullptr,
            row.mKeepsData);
        // Failure and cancelling both take the data back, and exactly once; a successful import
        // doesn't take back at all.
        EXPECT_EQ(import.mRollBacks, row.mKeepsData ? 0 : 1);
        // Data kept are a change of the experiment, to be saved or asked for.
        if (row.mKeepsData)
            EXPECT_TRUE(mWindow->isWindowModified());
        // The progress dialog has to be gone after each outcome, also after those that break off.
        EXPECT_EQ(mWindow->GetProgressDialog(), nullptr);
        if (row.mQuestion) {
            const ScriptedAsker::Request asked
                = mAsker->RequestsOf(QString::fromLatin1(row.mQuestion)).last();
            EXPECT_EQ(asked.mTitle, ZResourceManager::GetString(13061));
            if (row.mKeepsData)
                EXPECT_EQ(asked.mText, ZResourceManager::GetString(13062));
            else
                EXPECT_TRUE(asked.mText.contains(QStringLiteral("cooling curve.csv")))
                    << asked.mText.toStdString();
        }
        mWindow->SetTextDataImport(nullptr);
    }
    EXPECT_EQ(GetApplicationPaths().GetDataExportDocumentsPath(), mFolder.path());

    // A cancelled chooser reads nothing.
    TestDataImport unused;
    mWindow->SetTextDataImport(&unused);
    mAsker->AnswerFile(QStringLiteral("ImportData"), QString());
    mWindow->ImportData();
    EXPECT_TRUE(unused.mImported.isEmpty());
}

// No importer is handed over here, so the window reads with the program's own.
TEST_F(MainWindowFileCommandsTest, TheProgramsImporterKeepsAWholeFileAndTakesBackAShortOne)
{
    // Tab-separated columns A and B. In the second file the line "3" has one value where two are
    // due; the line "1 2" before it was already good, yet column A must not remain.
    const struct
    {
        const char* mFile;
        QByteArray mContents;
        const char* mQuestion;
        bool mKept;
    } cases[] = {
        { "whole.txt", "A\tB\n1\t2\n5\t6\n", "ImportDone", true },
        // One line too short: what was read of the file goes again.
        { "short.txt", "A\tB\n1\t2\n3\n5\t6\n", "ImportFailed", false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mFile);
        if (mWindow->isWindowModified())
            mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
        // Empties the repository, so that the A of the first file can't be mistaken for one left
        // by the second.
        mWindow->FileNew();
        const QString path = In(QString::fromLatin1(row.mFile));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.mContents);
        // Closed by hand because the importer reads the file while this object still exists;
        // unclosed, the bytes could still be in its buffer.
        file.close();
        mAsker->AnswerFile(QStringLiteral("ImportData"), path);
        mAsker->Answer(QString::fromLatin1(row.mQuestion), ZAskButton::Ok);
        mWindow->ImportData();
        EXPECT_EQ(
            ZDataRepository::Instance()->FindSourceByName(QStringLiteral("A"), 2) != nullptr, row.mKept);
    }
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("ImportFailed"))
                    .last()
                    .mText.contains(QStringLiteral("short.txt")));
}

TEST_F(MainWindowFileCommandsTest, PagesAndSnapshotsComeBackFromTheSavedFile)
{
    Workbook* workbook = mWindow->GetWorkbook();
    ASSERT_NE(workbook, nullptr);
    // Called by name, so a renamed slot would still compile; the page count on the next line is
    // what shows that the call worked.
    QMetaObject::invokeMethod(workbook, "SlotAddNewPage");
    ASSERT_EQ(workbook->count(), 2);
    workbook->GetPage(1)->SetPageName(QStringLiteral("Cooling"));
    // The small size is what the reopened pictures are compared with.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    // As in a fresh run of the program.
    VNJournalSnapshot::SetNextSnapshotIndex(0);
    mWindow->GetJournal()->AddSnapshot(picture, workbook->GetPage(0)->GetPageName());
    mWindow->GetJournal()->AddSnapshot(picture, QStringLiteral("Cooling"));
    // Without a page name the snapshot gets a plain title, where the other two have the page's
    // name worked into theirs.
    mWindow->GetJournal()->AddSnapshot(picture, QString());
    const QStringList names = { workbook->GetPage(0)->GetPageName(), QStringLiteral("Cooling") };
    const QStringList titles = { ZResourceManager::GetString(19002).arg(names.at(0)),
        ZResourceManager::GetString(19002).arg(names.at(1)), ZResourceManager::GetString(19001) };

    const QString file = SavedAs(QStringLiteral("pages.vlm"));
    QProcess unzip;
    // With -l the tool only lists the entries. The pictures are numbered by the snapshot counter,
    // so its reset to 0 above is what makes them 0, 1 and 2.
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-l"), file });
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QString listing = QString::fromUtf8(unzip.readAllStandardOutput());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(listing.contains(QStringLiteral("images/JournalSnapshot%1.png").arg(i)))
            << listing.toStdString();
    // The same process object can be started again because the first run has finished.
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), file, QStringLiteral("main.xml") });
    ASSERT_TRUE(unzip.waitForFinished(10000));
    QDomDocument saved;
    ASSERT_TRUE(saved.setContent(unzip.readAllStandardOutput()));
    const QDomElement journal = saved.documentElement()
                                    .firstChildElement(QStringLiteral("Workspace"))
                                    .firstChildElement(QStringLiteral("Journal"));
    // Three snapshots took the numbers 0 to 2, so the next free one is 3.
    EXPECT_EQ(journal.attribute(QStringLiteral("NextSnapshotIndex")), QStringLiteral("3"));

    mWindow->FileNew();
    ASSERT_EQ(mWindow->GetJournal()->GetSnapshotCount(), 0);
    // A value far from the saved one, so that the 3 found after opening can only have come from
    // the file.
    VNJournalSnapshot::SetNextSnapshotIndex(40);
    mWindow->DoFileOpen(file, 4, 0);

    // Fetched again, as the workbook held before the new experiment need not be the window's any
    // more.
    workbook = mWindow->GetWorkbook();
    ASSERT_EQ(workbook->count(), 2);
    EXPECT_EQ(
        QStringList({ workbook->GetPage(0)->GetPageName(), workbook->GetPage(1)->GetPageName() }), names);
    VNJournal* opened = mWindow->GetJournal();
    ASSERT_EQ(opened->GetSnapshotCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(opened->GetSnapshot(i)->mTitle, titles.at(i));
        EXPECT_EQ(opened->GetSnapshot(i)->mPicture.size(), QSize(16, 16));
    }
    EXPECT_EQ(VNJournalSnapshot::GetNextSnapshotIndex(), 3u);
    EXPECT_FALSE(workbook->isHidden());
}

// Taking, deleting, undoing and dragging snapshots are what the saved file keeps.
TEST_F(MainWindowFileCommandsTest, TheJournalsUndoStepsAndADropAreWhatTheFileKeeps)
{
    WorkbookPage* page = mWindow->GetWorkbook()->GetPage(0);
    VNJournal* journal = mWindow->GetJournal();
    // One page renamed before each snapshot: the titles keep the name of their moment, which makes
    // the order readable later.
    for (const char* name : { "Zero", "One", "Two" }) {
        page->SetPageName(QString::fromLatin1(name));
        mWindow->SlotTakeSnapshot();
    }
    ASSERT_EQ(journal->GetSnapshotCount(), 3);
    ASSERT_TRUE(journal->DeleteSnapshot(1));
    EXPECT_EQ(journal->GetSnapshotCount(), 2);
    // Puts the deleted snapshot back between the other two; a return to the end would give another
    // order after the drop below.
    ZUndoStack::Instance()->Undo();
    ASSERT_EQ(journal->GetSnapshotCount(), 3);

    // Snapshot 2 dragged onto the upper half of snapshot 1.
    VNJournalThumbnailFrame* column = journal->GetThumbnailFrame();
    // The drop place is worked out from the thumbnails' geometry, which is only right once the
    // column has a size and its layout has been carried out.
    column->resize(200, 1000);
    column->layout()->activate();
    QMimeData data;
    // Stores in the drag data which thumbnail is being moved; the drop finds it there.
    ASSERT_TRUE(column->SetDragIndex(&data, column->GetThumbnail(2)));
    // Two pixels below the top edge lies in the upper half, which means before that thumbnail.
    // Zero, One, Two thus becomes Zero, Two, One.
    const QPoint at(50, column->GetThumbnail(1)->geometry().top() + 2);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the column, without a mouse or a running drag. The enter comes before the
    // drop, as in a real drag.
    QApplication::sendEvent(column, &enter);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(column, &drop);
    // Takes the journal as an argument, because after the open the window is asked for its journal
    // anew.
    const auto titles = [](VNJournal* shown) {
        QStringList list;
        for (int i = 0; i < shown->GetSnapshotCount(); ++i)
            list << shown->GetSnapshot(i)->mTitle;
        return list;
    };
    const QStringList expected = { ZResourceManager::GetString(19002).arg(QStringLiteral("Zero")),
        ZResourceManager::GetString(19002).arg(QStringLiteral("Two")),
        ZResourceManager::GetString(19002).arg(QStringLiteral("One")) };
    EXPECT_EQ(titles(journal), expected);

    const QString file = SavedAs(QStringLiteral("journal.vlm"));
    mWindow->FileNew();
    mWindow->DoFileOpen(file, 4, 0);
    EXPECT_EQ(titles(mWindow->GetJournal()), expected);
}

TEST_F(MainWindowFileCommandsTest, TheChoosersStartInTheFixedFolderOnlyWhileItsSwitchIsOn)
{
    struct Case
    {
        const char* mSwitch;
        const char* mFolderKey;
        // The name under which the command asks for its file; the start folder is read from that
        // request.
        const char* mChooser;
        // Gets the window when it is run, so the table itself doesn't depend on the fixture.
        std::function<void(MainWindow&)> mRun;
    };
    const Case cases[] = {
        { "UseOpenFromFolder", "OpenFromFolder", "OpenExperiment",
            [](MainWindow& window) { window.FileOpen(); } },
        { "UseSaveToFolder", "SaveToFolder", "SaveExperimentAs",
            [](MainWindow& window) { EXPECT_FALSE(window.FileSaveAs()); } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mChooser);
        const QString chooser = QString::fromLatin1(row.mChooser);
        // The folder is stored for both passes, so the switch alone makes the difference. With the
        // switch off the chooser starts in the documents folder.
        ZSettings().setValue(QString::fromLatin1(row.mFolderKey), QStringLiteral("/srv/fixed"));
        for (const bool on : { false, true }) {
            ZSettings().setValue(QString::fromLatin1(row.mSwitch), on);
            // Cancelled: nothing opens, nothing is written.
            mAsker->AnswerFile(chooser, QString());
            row.mRun(*mWindow);
            EXPECT_EQ(mAsker->RequestsOf(chooser).last().mFile.mStart,
                on ? QStringLiteral("/srv/fixed") : mFolder.path());
            EXPECT_TRUE(mDocument->IsUntitled());
        }
        // The set-up doesn't clear the switch for opening, so it has to be removed here or it
        // would reach later tests.
        ZSettings().remove(QString::fromLatin1(row.mSwitch));
    }
    EXPECT_TRUE(Recent().isEmpty());
}

TEST_F(MainWindowFileCommandsTest, TheDeviceFileManagerOpensWithoutTheRecentList)
{
    const QString file = SavedAs(QStringLiteral("logger.vlm"));
    ZSettings().remove(QStringLiteral("RecentFiles"));
    mWindow->FileNew();
    // An empty path and a file that isn't there are both refused by the return value.
    EXPECT_FALSE(mWindow->OpenFileFromDevice(QString()));
    EXPECT_FALSE(mWindow->OpenFileFromDevice(In(QStringLiteral("absent.vlm"))));
    EXPECT_TRUE(mWindow->OpenFileFromDevice(file));
    // Only the file's name is shown, where an ordinary save puts the whole path here.
    EXPECT_EQ(mWindow->windowFilePath(), QStringLiteral("logger.vlm"));
    EXPECT_TRUE(Recent().isEmpty());

    // Asked before the manager opens: unsaved changes are kept unless given up.
    ZUndoStack::Instance()->Push(new QUndoCommand(QStringLiteral("change")));
    mAsker->Answer(MaybeSaveId, ZAskButton::Cancel);
    EXPECT_FALSE(mWindow->CanDiscardExperiment());
    mAsker->Answer(MaybeSaveId, ZAskButton::Discard);
    EXPECT_TRUE(mWindow->CanDiscardExperiment());
    // Takes the change away again, so that the FileNew below has nothing to ask about.
    ZUndoStack::Instance()->Clear();

    // The last file comes back from the top of the list.
    mWindow->AddRecentFile(file);
    mWindow->FileNew();
    // Opens the first entry of the recent list, which is why the file had to be added by hand
    // after the device's open left it out.
    mWindow->DoThatThing();
    EXPECT_EQ(mDocument->GetFilePath(), file);
}

TEST_F(MainWindowFileCommandsTest, TheStartUpInstallsTheProgramsNameFactory)
{
    using Namespaces::ZNamespaceFactory;
    ZNamespaceFactory& factory = ZNamespaceFactory::Instance();
    ASSERT_NE(dynamic_cast<VelmarinNameSpaceFactory*>(&factory), nullptr);

    const ZNumberedObjectID runThree(3, RunNamespaceName);
    EXPECT_EQ(factory.FormatName(runThree), ZResourceManager::GetString(10164).replace("%1", "3"));
    EXPECT_EQ(factory.FormatName(runThree), QStringLiteral("Run 3"));
    // Names are formatted only for the exact spelling of the namespace, while the title below is
    // found for "run" in lower case too.
    EXPECT_EQ(factory.FormatName(ZNumberedObjectID(3, QStringLiteral("run"))), QString()) << "exact";
    EXPECT_EQ(factory.FormatName(ZNumberedObjectID(3, QStringLiteral("Unknown"))), QString());
    EXPECT_EQ(factory.GetNamespaceTitle(QStringLiteral("run")), ZResourceManager::GetString(10035));
    EXPECT_EQ(factory.GetNamespaceTitle(QStringLiteral("Trial")), QStringLiteral("Bad namespace type"));
    // An unknown namespace gets the star as its wildcard, and so does "run" for the second one.
    EXPECT_EQ(factory.GetWildcardA(QStringLiteral("Trial")), QStringLiteral("*"));
    EXPECT_EQ(factory.GetWildcardA(RunNamespaceName), ZResourceManager::GetString(10035));
    EXPECT_EQ(factory.GetWildcardB(RunNamespaceName), ZResourceManager::GetString(12146));
    EXPECT_EQ(factory.GetWildcardB(QStringLiteral("run")), QStringLiteral("*"));
    // The empty name counts as free.
    EXPECT_TRUE(factory.IsNameAvailable(QString()));

    // A calculation already called as run 1 would be makes the next run's name the second.
    const QString first = factory.FormatName(ZNumberedObjectID(1, RunNamespaceName));
    // The constant takes the name "Run 1", so the name for a new run has to step over number 1.
    ZDataRepository::Instance()->CreateConstant(first, ZDataValue::MakeSet(2.0), true);
    EXPECT_FALSE(factory.IsNameAvailable(first));
    ZNumberedObjectID id;
    EXPECT_EQ(factory.CreateUniqueName(RunNamespaceName, id),
        factory.FormatName(ZNumberedObjectID(2, RunNamespaceName)));
    // Checked after the call, since the call fills in the number: the id has to agree with the
    // name "Run 2".
    EXPECT_EQ(id.GetNumber(), 2);

    // Installed once: a factory already there stays.
    ZNamespaceFactory::Install(std::make_unique<ZNamespaceFactory>());
    // The plain factory now stands in for one that is already there. The next test's set-up takes
    // it out again.
    ZNamespaceFactory* base = &ZNamespaceFactory::Instance();
    InstallVelmarinNameSpaceFactory();
    EXPECT_EQ(&ZNamespaceFactory::Instance(), base);
}

} // namespace

TEST_F(MainWindowFileCommandsTest, FileNewHandsTheStoredDerivativeOptionsToTheHardwareManager)
{
    {
        // The inner block ends the settings object, and with it the open group, before the window
        // reads the options.
        ZSettings settings;
        settings.beginGroup(QStringLiteral("Derivatives"));
        settings.setValue(QStringLiteral("Algorithm"), 2);
        settings.setValue(QStringLiteral("Span"), 9);
        settings.setValue(QStringLiteral("IsAdaptive"), true);
    }
    mWindow->FileNew();
    // Kept across the second FileNew below: the later values are read through the same pointer, so
    // the manager has to update this object in place.
    const IDerivativeSettings* handed = OrvikHardware::Instance()->GetDerivativeSettings();
    EXPECT_EQ(handed->GetAlgorithm(), 2);
    EXPECT_EQ(handed->GetSpan(), 9);
    EXPECT_TRUE(handed->GetIsAdaptive());

    {
        VNPreferences preferences;
        // Restoring the defaults also takes the stored 2, 9 and true out of the way of later
        // tests; what arrives instead is 0, 5 and false.
        emit preferences.RestoreDefaults();
    }
    mWindow->FileNew();
    EXPECT_EQ(handed->GetAlgorithm(), 0);
    EXPECT_EQ(handed->GetSpan(), 5);
    EXPECT_FALSE(handed->GetIsAdaptive());
}
