/*
 * Runs the handheld file manager dialog against a simulated storage that holds two experiments,
 * and checks listing, download, open, upload and delete. The tests select an item in the tree,
 * call the dialog's handler directly and compare the storage, the local folder and the tree.
 * Questions and file choices are answered by a scripted asker, whose answers must be in place
 * before the handler is called. A workspace with a hook on its progress steps lets one test remove
 * the handheld between two files.
 */
#include "CrossPlatform/hardwaresetup/HVXFileManagerDialog.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressSteps.h"
#include "hardware/interfaces/handheld/HVXInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/usb/SimulatedHandheldStorage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds the storage path of a file in the "__ram" folder. Names go in without the ".hvx" ending
// that the local copies have.
QString RamPath(const QString& name)
{
    return HVXInterface::HandheldPath(QStringLiteral("__ram"), name);
}

// The dialog with the main window's two calls recorded instead of made.
class RecordingFileManager : public HVXFileManagerDialog
{
public:
    using HVXFileManagerDialog::HVXFileManagerDialog;

    // False stands for a user who keeps the current experiment, which must stop OnOpen before it
    // downloads.
    bool mDiscard = true;
    QStringList mOpened;
    // The bytes of each opened file while it was being opened.
    QList<QByteArray> mOpenedBytes;

protected:
    bool CanDiscardExperiment() override { return mDiscard; }
    bool OpenDownloadedExperiment(const QString& path) override
    {
        mOpened << path;
        QFile file(path);
        // Read inside the call, because the dialog removes its private copy afterwards and the
        // test could no longer look at the contents.
        mOpenedBytes << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        return true;
    }
};

// A workspace whose progress steps run a hook, so that something can happen between two files.
class SteppingWorkspace final : public IWorkspace
{
public:
    // Makes itself the current workspace for as long as it lives and leaves none behind, so a test
    // just declares it as a local variable.
    SteppingWorkspace() { SetCurrentWorkspace(this); }
    ~SteppingWorkspace() override { SetCurrentWorkspace(nullptr); }
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void BeginProgressSteps(ProgressSteps&) override { }
    void EndProgressSteps(ProgressSteps&) override { }
    void StepProgress(ProgressSteps&) override
    {
        if (mOnStep)
            mOnStep();
    }
    QWidget* ShowProgress(bool, const QString&, const QString&) override { return nullptr; }
    void HideProgress() override { }

    // May be left empty, in which case a step does nothing.
    std::function<void()> mOnStep;
};

class HVXFileManagerDialogTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        mHub = &CreateHardware();
        ASSERT_TRUE(mLocal.isValid());
        // Shared because both the simulated driver and the fixture use it: the tests change and
        // inspect files behind the dialog's back.
        mStorage = std::make_shared<SimulatedHandheldStorage>(Maker(), TolvaneInterface::HandheldProduct, 8);
        mDriver = Attach(mStorage);
        mHandheld = new HVXInterface;
        mHub->AppendInterface(mHandheld);
        // The driver is given to the handheld before any dialog opens, since the dialog lists the
        // files while it is being constructed.
        ASSERT_TRUE(mHandheld->SetUsbDriver(mDriver.get()));
        mStorage->SetFile(RamPath(QStringLiteral("exp1")), QByteArray("first experiment"));
        mStorage->SetFile(RamPath(QStringLiteral("exp2")), QByteArray("second experiment"));
    }
    void TearDown() override
    {
        // The dialog works on the handheld, so it goes before the handheld loses its driver and
        // the hub is taken down.
        mDialog.reset();
        // Once the handheld was removed from the hub the pointer must not be used any more, which
        // is what the flag guards.
        if (mHandheldInHub)
            mHandheld->SetUsbDriver(nullptr);
        StarterCatalogFixture::TearDown();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    RecordingFileManager& Open()
    {
        // The new dialog is constructed before the assignment destroys the previous one, so in a
        // test that opens several, two exist for a moment.
        mDialog = std::make_unique<RecordingFileManager>(nullptr, mHandheld);
        return *mDialog;
    }
    QTreeWidget& Tree() const
    {
        return *mDialog->findChild<QTreeWidget*>(QStringLiteral("HVXFileManagerTreeWidget"));
    }
    QPushButton& Button(const char* name) const
    {
        return *mDialog->findChild<QPushButton*>(QLatin1String(name));
    }
    QTreeWidgetItem* Folder(const QString& name) const
    {
        // Without MatchRecursive the search covers the top level alone, so a file that shares a
        // folder's name is not found here.
        const QList<QTreeWidgetItem*> found = Tree().findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    QStringList Children(const QString& folder) const
    {
        QStringList names;
        QTreeWidgetItem* item = Folder(folder);
        // A missing folder gives an empty list, just as an empty folder does.
        for (int i = 0; item && i < item->childCount(); ++i)
            names << item->child(i)->text(0);
        return names;
    }
    void Select(QTreeWidgetItem* item)
    {
        Tree().setCurrentItem(item);
        // Setting the current item does not emit a click in Qt, so the click handler is called by
        // hand to update the buttons.
        mDialog->SlotItemClicked(item, 0);
    }
    void SelectFile(const QString& name)
    {
        // Files are children of the folders, so the search has to be recursive. The first match
        // counts, and a name that is not listed gives null.
        Select(Tree().findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    }
    void RemoveHandheld()
    {
        // Cleared before the removal, so that TearDown leaves the handheld alone from here on.
        mHandheldInHub = false;
        mHub->RemoveInterface(mHandheld, true, true);
    }
    QString Local(const QString& name) const { return mLocal.filePath(name); }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // The marker tells a missing file from an empty one, which would both read as no bytes
        // otherwise.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    OrvikHardware* mHub = nullptr;
    QTemporaryDir mLocal;
    std::shared_ptr<SimulatedHandheldStorage> mStorage;
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    HVXInterface* mHandheld = nullptr;
    // True while mHandheld may still be used.
    bool mHandheldInHub = true;
    ScriptedAsker mAsker;
    std::unique_ptr<RecordingFileManager> mDialog;
};

TEST_F(HVXFileManagerDialogTest, ListsBothStoragesAndNamesTheButtonsAfterTheSelection)
{
    // A name that would lead out of the folder is planted before the dialog opens. It must be
    // refused with a log line and stay out of the tree.
    mStorage->SetFile(RamPath(QStringLiteral("../x")), QByteArray("outside"));
    // Capturing starts before Open(), because the refusal is logged during the listing in the
    // constructor.
    LogCapture log;
    Open();
    ASSERT_EQ(Tree().topLevelItemCount(), 2);
    EXPECT_EQ(Tree().topLevelItem(0)->text(0), QStringLiteral("__ram"));
    EXPECT_EQ(Tree().topLevelItem(1)->text(0), QStringLiteral("__flash"));
    EXPECT_EQ(Children(QStringLiteral("__ram")), QStringList({ "exp1", "exp2" }));
    EXPECT_TRUE(Children(QStringLiteral("__flash")).isEmpty());
    EXPECT_TRUE(log.Contains(QStringLiteral("refused name \"../x\"")));
    EXPECT_FALSE(Button("mOpenButton").isEnabled());
    EXPECT_EQ(mDialog->windowTitle(), QStringLiteral("StranoHVX File Manager"));

    SelectFile(QStringLiteral("exp1"));
    EXPECT_EQ(Button("mDownloadButton").text(), QStringLiteral("Download..."));
    EXPECT_EQ(Button("mDeleteButton").text(), QStringLiteral("Delete"));
    EXPECT_TRUE(Button("mOpenButton").isEnabled());
    // With a folder selected the same two buttons act on the whole folder, and opening is not
    // offered.
    Select(Folder(QStringLiteral("__ram")));
    EXPECT_EQ(Button("mDownloadButton").text(), QStringLiteral("Download All..."));
    EXPECT_EQ(Button("mDeleteButton").text(), QStringLiteral("Delete All"));
    EXPECT_FALSE(Button("mOpenButton").isEnabled());
}

TEST_F(HVXFileManagerDialogTest, DownloadAllAsksBeforeReplacingAndKeepsTheOldCopyOnFailure)
{
    struct Case
    {
        const char* name;
        ZAskButton::Enum answer;
        bool failExp1;
        QByteArray exp1After;
        int failures;
    };
    // exp1 has a local copy in each case and exp2 has none, so one overwrite question is expected
    // per run. In the failing case the user agrees to the replacement, the download then fails,
    // and "old copy" must still be there.
    const QList<Case> cases {
        { "replaced", ZAskButton::Yes, false, "first experiment", 0 },
        { "kept", ZAskButton::No, false, "old copy", 0 },
        { "failed download", ZAskButton::Yes, true, "old copy", 1 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears what the previous case downloaded; otherwise exp2.hvx would exist too and raise a
        // second overwrite question.
        QDir(mLocal.path()).removeRecursively();
        QDir().mkpath(mLocal.path());
        Write(Local(QStringLiteral("exp1.hvx")), "old copy");
        // An experiment without bytes makes the download fail.
        mStorage->SetFile(
            RamPath(QStringLiteral("exp1")), test.failExp1 ? QByteArray() : QByteArray("first experiment"));
        // A new asker per case, so the request counts below start from zero.
        ScriptedAsker asker;
        asker.AnswerFile(QStringLiteral("HVXDownloadFolder"), mLocal.path());
        asker.Answer(QStringLiteral("HVXOverwrite"), test.answer);
        if (test.failures)
            asker.Answer(QStringLiteral("HVXDownloadFailed"), ZAskButton::Ok);
        Open();
        Select(Folder(QStringLiteral("__ram")));
        // False is expected even when both files arrive, so the result does not tell success from
        // failure here.
        EXPECT_FALSE(mDialog->OnDownload());
        EXPECT_EQ(Read(Local(QStringLiteral("exp1.hvx"))), test.exp1After);
        // exp2 arrives in all three cases: neither a refused replacement nor a failed download of
        // exp1 ends the loop.
        EXPECT_EQ(Read(Local(QStringLiteral("exp2.hvx"))), QByteArray("second experiment"));
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("HVXOverwrite")).size(), 1);
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("HVXDownloadFailed")).size(), test.failures);
        // Checked after the failure as well, so a download that breaks off must still close its
        // file on the handheld.
        EXPECT_EQ(mStorage->OpenHandles(), 0);
    }
}

TEST_F(HVXFileManagerDialogTest, OpenOpensOnlyAGoodDownloadFromItsOwnFolder)
{
    {
        SCOPED_TRACE("good download");
        Open();
        SelectFile(QStringLiteral("exp1"));
        mDialog->OnOpen();
        EXPECT_EQ(mDialog->result(), QDialog::Accepted);
        ASSERT_EQ(mDialog->mOpened.size(), 1);
        const QString path = mDialog->mOpened.first();
        EXPECT_TRUE(path.endsWith(QStringLiteral("/exp1.hvx")));
        EXPECT_EQ(mDialog->mOpenedBytes.first(), QByteArray("first experiment"));
        // The private copy goes once the experiment is read.
        EXPECT_FALSE(QFileInfo::exists(path));
        // The folder made for this download goes together with the file.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path()));
    }
    {
        SCOPED_TRACE("failed download");
        mStorage->SetFile(RamPath(QStringLiteral("exp1")), QByteArray());
        mAsker.Answer(QStringLiteral("HVXDownloadFailed"), ZAskButton::Ok);
        Open();
        SelectFile(QStringLiteral("exp1"));
        mDialog->OnOpen();
        EXPECT_TRUE(mDialog->mOpened.isEmpty());
        EXPECT_EQ(mAsker.RequestsOf(QStringLiteral("HVXDownloadFailed")).size(), 1);
    }
    {
        SCOPED_TRACE("changes kept");
        Open();
        mDialog->mDiscard = false;
        // exp2 is used here because exp1 was emptied by the block above.
        SelectFile(QStringLiteral("exp2"));
        // Opening the dialog has already sent requests for the listing. Forgetting them leaves
        // those of OnOpen, and there must be none: the question about the current experiment comes
        // before the download.
        mStorage->ClearRequests();
        mDialog->OnOpen();
        EXPECT_EQ(mDialog->result(), QDialog::Rejected);
        EXPECT_TRUE(mDialog->mOpened.isEmpty());
        EXPECT_TRUE(mStorage->Requests().isEmpty());
    }
}

TEST_F(HVXFileManagerDialogTest, UploadStopsAtAFailureOrARefusedReplacement)
{
    Write(Local(QStringLiteral("x.txt")), "not an experiment");
    Write(Local(QStringLiteral("exp1.hvx")), "new first");
    Write(Local(QStringLiteral("new.hvx")), "brand new");
    // The three blocks share this one dialog, so the tree has to follow each upload without being
    // opened again.
    Open();
    {
        SCOPED_TRACE("not an experiment");
        mAsker.AnswerFiles(QStringLiteral("HVXUploadFiles"), { Local(QStringLiteral("x.txt")) });
        mAsker.Answer(QStringLiteral("HVXUploadFailed"), ZAskButton::Ok);
        mDialog->OnUpload();
        EXPECT_EQ(mAsker.RequestsOf(QStringLiteral("HVXUploadFailed")).size(), 1);
        EXPECT_EQ(Children(QStringLiteral("__ram")), QStringList({ "exp1", "exp2" }));
    }
    {
        SCOPED_TRACE("replacement refused");
        // The existing file comes first in the list, so refusing its replacement shows that
        // new.hvx after it is not sent either.
        mAsker.AnswerFiles(QStringLiteral("HVXUploadFiles"),
            { Local(QStringLiteral("exp1.hvx")), Local(QStringLiteral("new.hvx")) });
        mAsker.Answer(QStringLiteral("HVXOverwrite"), ZAskButton::No);
        mDialog->OnUpload();
        EXPECT_EQ(mStorage->File(RamPath(QStringLiteral("exp1"))), QByteArray("first experiment"));
        EXPECT_FALSE(mStorage->HasFile(RamPath(QStringLiteral("new"))));
    }
    {
        SCOPED_TRACE("replacement and a new file");
        mAsker.AnswerFiles(QStringLiteral("HVXUploadFiles"),
            { Local(QStringLiteral("exp1.hvx")), Local(QStringLiteral("new.hvx")) });
        mAsker.Answer(QStringLiteral("HVXOverwrite"), ZAskButton::Yes);
        mDialog->OnUpload();
        EXPECT_EQ(mStorage->File(RamPath(QStringLiteral("exp1"))), QByteArray("new first"));
        // The ending is dropped on the way up: new.hvx is stored as "new".
        EXPECT_EQ(mStorage->File(RamPath(QStringLiteral("new"))), QByteArray("brand new"));
        EXPECT_EQ(Children(QStringLiteral("__ram")), QStringList({ "exp1", "exp2", "new" }));
    }
}

TEST_F(HVXFileManagerDialogTest, DeletingAFileAsksAndDropsItsItemOnlyWhenItWent)
{
    struct Case
    {
        const char* name;
        ZAskButton::Enum answer;
        bool fail;
        bool gone;
    };
    // The case that deletes comes last, because exp1 is not put back between the cases.
    const QList<Case> cases {
        { "kept", ZAskButton::No, false, false },
        { "failed", ZAskButton::Yes, true, false },
        { "deleted", ZAskButton::Yes, false, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("HVXDeleteFile"), test.answer);
        if (test.fail)
            asker.Answer(QStringLiteral("HVXDeleteFailed"), ZAskButton::Ok);
        Open();
        SelectFile(QStringLiteral("exp1"));
        // Set to fail after Open() has listed the files and put back right after OnDelete(), so
        // the failure touches the deletion alone.
        mStorage->FailRequest(144, test.fail);
        mDialog->OnDelete();
        mStorage->FailRequest(144, false);
        EXPECT_EQ(mStorage->HasFile(RamPath(QStringLiteral("exp1"))), !test.gone);
        // The tree must agree with the storage: the item stays when the user refuses or the
        // deletion fails.
        EXPECT_EQ(Children(QStringLiteral("__ram")).contains(QStringLiteral("exp1")), !test.gone);
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("HVXDeleteFailed")).size(), test.fail ? 1 : 0);
    }
}

TEST_F(HVXFileManagerDialogTest, DeleteAllRemovesTheItemsOfTheFilesThatWent)
{
    struct Case
    {
        const char* name;
        ZAskButton::Enum answer;
        // The file whose deletion fails, if any.
        QString undeletable;
        QStringList left;
        int failures;
    };
    // Files are deleted in order until one fails. With exp2 undeletable, exp1 goes, exp2 fails and
    // exp3 is not tried, so exp2 and exp3 are left after one message.
    const QList<Case> cases {
        { "all deleted", ZAskButton::Yes, QString(), {}, 0 },
        { "stopped at the second", ZAskButton::Yes, QStringLiteral("exp2"), { "exp2", "exp3" }, 1 },
        { "stopped at the first", ZAskButton::Yes, QStringLiteral("exp1"), { "exp1", "exp2", "exp3" }, 1 },
        { "refused", ZAskButton::No, QString(), { "exp1", "exp2", "exp3" }, 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Puts all three files back, since an earlier case may have deleted some of them.
        for (const char* name : { "exp1", "exp2", "exp3" })
            mStorage->SetFile(RamPath(QLatin1String(name)), QByteArray(name));
        if (!test.undeletable.isEmpty())
            mStorage->FailDeleting(RamPath(test.undeletable));
        ScriptedAsker asker;
        asker.Answer(QStringLiteral("HVXDeleteAll"), test.answer);
        if (test.failures)
            asker.Answer(QStringLiteral("HVXDeleteFailed"), ZAskButton::Ok);
        Open();
        Select(Folder(QStringLiteral("__ram")));
        mDialog->OnDelete();
        // The failure belongs to the storage, which the cases share, so it is lifted before the
        // next one.
        if (!test.undeletable.isEmpty())
            mStorage->FailDeleting(RamPath(test.undeletable), false);
        // The tree shows what the handheld still holds, and the loop went no further than the failure.
        EXPECT_EQ(Children(QStringLiteral("__ram")), test.left);
        // The storage is read separately from the tree, so an item dropped for a file that is
        // still there would show up.
        QStringList held;
        for (const char* name : { "exp1", "exp2", "exp3" })
            if (mStorage->HasFile(RamPath(QLatin1String(name))))
                held << QLatin1String(name);
        EXPECT_EQ(held, test.left);
        const auto failed = asker.RequestsOf(QStringLiteral("HVXDeleteFailed"));
        // Asserted, because first() below needs a request to be there.
        ASSERT_EQ(failed.size(), test.failures);
        // The message has to name the file that could not be deleted.
        if (test.failures)
            EXPECT_TRUE(failed.first().mText.contains(test.undeletable))
                << failed.first().mText.toStdString();
        EXPECT_EQ(mStorage->OpenHandles(), 0);
    }
}

TEST_F(HVXFileManagerDialogTest, TheHandheldsRemovalStopsTheLoopAndClosesOnlyThisDialog)
{
    // A second interface in the hub, whose removal must not close the dialog.
    RecordingInterface* other = AddInterface(QStringLiteral("Other"), 1);
    ASSERT_NE(other, nullptr);
    // Has to exist before the download starts, since the dialog's progress steps reach the hook
    // through the current workspace.
    SteppingWorkspace workspace;
    mAsker.AnswerFile(QStringLiteral("HVXDownloadFolder"), mLocal.path());
    Open();
    // Shown, because the checks of isVisible() would mean nothing on a dialog that was not visible
    // to begin with.
    mDialog->show();
    int steps = 0;
    workspace.mOnStep = [&] {
        // The hook acts on the first step alone; a further step must not remove the same
        // interfaces again.
        if (++steps > 1)
            return;
        mHub->RemoveInterface(other, true, true);
        EXPECT_TRUE(mDialog->isVisible());
        RemoveHandheld();
    };
    Select(Folder(QStringLiteral("__ram")));
    mDialog->OnDownload();
    // The first file was complete when the step ran, so it stays. The second had not been started
    // and must not appear.
    EXPECT_EQ(Read(Local(QStringLiteral("exp1.hvx"))), QByteArray("first experiment"));
    EXPECT_FALSE(QFileInfo::exists(Local(QStringLiteral("exp2.hvx"))));
    EXPECT_FALSE(mDialog->isVisible());
    EXPECT_EQ(mDialog->result(), QDialog::Accepted);
    // Nothing more reaches the handheld.
    mStorage->ClearRequests();
    // No answers are scripted for these calls, so they must return before asking anything as well
    // as before sending a request.
    mDialog->OnUpload();
    mDialog->OnDelete();
    EXPECT_TRUE(mStorage->Requests().isEmpty());
}

TEST_F(HVXFileManagerDialogTest, WithoutAHandheldNothingIsListedOrAsked)
{
    RecordingInterface* other = AddInterface(QStringLiteral("Other"), 1);
    // The casts give both entries one type, which the braced list needs. The second is a real
    // interface that is not a handheld and must be treated like none at all.
    for (Korvel::IInterface* iface :
        { static_cast<Korvel::IInterface*>(nullptr), static_cast<Korvel::IInterface*>(other) }) {
        SCOPED_TRACE(iface ? "another interface" : "no interface");
        LogCapture log;
        // A local dialog instead of Open(), which would pass the handheld.
        RecordingFileManager dialog(nullptr, iface);
        const auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("HVXFileManagerTreeWidget"));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->topLevelItemCount(), 0);
        // The scripted asker fails the test on any question or file choice.
        EXPECT_FALSE(dialog.OnDownload());
        dialog.OnUpload();
        dialog.OnDelete();
        dialog.OnOpen();
        EXPECT_TRUE(dialog.mOpened.isEmpty());
        // The four calls above leave two such lines between them.
        EXPECT_EQ(log.Count(QStringLiteral("Interface does not exist")), 2);
    }
}

} // namespace
