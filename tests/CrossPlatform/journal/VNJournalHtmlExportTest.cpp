/*
 * Exercises VNJournal's HTML export by running it into a temporary folder and comparing the files
 * on disk, the page's text and the recorded warnings with what is expected. The fixture makes a
 * fresh journal for the test, and TakeThree fills it with snapshots whose contents and times are
 * fixed. The export gets the current time as an argument, so dated folder names are predictable.
 * Answers for warnings and dialogs are queued on the asker before the call that raises them. The
 * last test goes through the menu slot and its dialog rather than calling the export directly.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalExportDialog.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace {

// A file that cannot be opened reads as an empty string, so a missing page fails the caller's
// comparison instead of stopping the test.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A file that cannot be opened gives an empty array, just like an empty file. Two missing files
// would therefore compare equal, which is why the first test also checks the folder's listing.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The listing includes hidden files and sub-folders and is sorted by name, so comparing it with a
// literal list also catches anything left over by an export.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class VNJournalHtmlExportTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // A fatal failure here leaves SetUp before the journal is made. GoogleTest then skips the
        // test body, so the cases may use mJournal without checking it.
        ASSERT_TRUE(mOut.isValid());
        mJournal = std::make_unique<VNJournal>(nullptr, nullptr);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the journal goes while what the base fixture set up still stands.
        mJournal.reset();
        JournalFixture::TearDown();
    }

    // Three snapshots; the second has markup in its title and two lines of annotation, the third none.
    void TakeThree()
    {
        // The widths run 30, 31, 32, so a picture exported under the wrong number shows up by its
        // size alone.
        for (int i = 0; i < 3; ++i)
            mJournal->AddSnapshot(
                TwoColours(QSize(30 + i, 20)).toImage(), QStringLiteral("Page %1").arg(i + 1));
        mJournal->SetSnapshotTitle(1, QStringLiteral("<b>&x"));
        mJournal->SetSnapshotAnnotation(1, QStringLiteral("first line\nsecond \"line\""));
        mJournal->SetSnapshotAnnotation(2, QString());
        // Replaces the times taken from the clock with 14:05:09, 14:05:10 and 14:05:11, so the
        // page's dates do not depend on when the test runs.
        for (int i = 0; i < 3; ++i)
            mJournal->GetSnapshot(i)->mDateTime = QDateTime(QDate(2025, 3, 25), QTime(14, 5, 9 + i));
    }
    QString Folder() const { return mOut.path(); }
    // The warnings the case expects, each answered with OK.
    void ExpectWarnings(int count)
    {
        // Must run before the exports, since the asker is consulted while the export is still
        // under way.
        for (int i = 0; i < count; ++i)
            mAsker->Answer(QStringLiteral("JournalExportFailed"), ZAskButton::Ok);
    }
    // The count runs over the whole test and is not reset between exports, so the cases compare it
    // with a running total.
    int Warnings() const { return mAsker->RequestsOf(QStringLiteral("JournalExportFailed")).size(); }
    // Needs at least one recorded warning, because last() may not be called on an empty list.
    // Callers assert the count before their first use of it.
    QString LastWarning() const
    {
        return mAsker->RequestsOf(QStringLiteral("JournalExportFailed")).last().mText;
    }

    // Gives the suffix 03-25-2025_14-05-09 when a dated sub-folder is needed.
    const QDateTime mNow = QDateTime(QDate(2025, 3, 25), QTime(14, 5, 9));
    // Removed from disk with its contents when the fixture is destroyed, so tests need not clean
    // up their exports.
    QTemporaryDir mOut;
    std::unique_ptr<VNJournal> mJournal;
};

TEST_F(VNJournalHtmlExportTest, ThePageShowsEachSnapshotEscapedWithItsPictureBesideIt)
{
    TakeThree();
    // The arguments are the chosen folder, the sub-folder to make in it, the base name shared by
    // page and pictures, the pictures' suffix, and the time used if the sub-folder's name is
    // taken.
    ASSERT_TRUE(mJournal->ExportJournalToHtml(
        Folder(), QStringLiteral("Lab3"), QStringLiteral("Journal"), QStringLiteral("png"), mNow));
    const QString target = Folder() + QStringLiteral("/Lab3");
    EXPECT_EQ(Entries(Folder()), QStringList({ QStringLiteral("Lab3") }));
    EXPECT_EQ(Entries(target),
        QStringList({ QStringLiteral("Journal.html"), QStringLiteral("Journal1.png"),
            QStringLiteral("Journal2.png"), QStringLiteral("Journal3.png") }));
    // Equal bytes demand the snapshot's own picture file under its new name; a picture encoded
    // again could look the same and still fail.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadBytes(target + QStringLiteral("/Journal%1.png").arg(i + 1)),
            ReadBytes(mJournal->GetSnapshot(i)->mPicturePath))
            << i;
    EXPECT_EQ(Warnings(), 0);

    const QString page = ReadText(target + QStringLiteral("/Journal.html"));
    // The first keeps the prompt it was taken with: untouched, it is no annotation.
    const QString expected = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<title>%1</title>\n</head>\n <body>\n"
        "<TABLE border=1>\n<tr><td align=\"left\" width=\"75%\">Snapshot of Page 1</td>"
        "<td align=\"right\" width=\"25%\">%2</td></tr>"
        "<tr><td colspan=\"2\"><img src=\"Journal1.png\"></td></tr>\n</TABLE>\n<P>\n"
        "<TABLE border=1>\n<tr><td align=\"left\" width=\"75%\">&lt;b&gt;&amp;x</td>"
        "<td align=\"right\" width=\"25%\">%3</td></tr>"
        "<tr><td colspan=\"2\"><img src=\"Journal2.png\"></td></tr>\n"
        "<tr><td colspan=\"2\" width=\"640\">first line<br>second &quot;line&quot;</td></tr>\n</TABLE>\n<P>\n"
        "<TABLE border=1>\n<tr><td align=\"left\" width=\"75%\">Snapshot of Page 3</td>"
        "<td align=\"right\" width=\"25%\">%4</td></tr>"
        "<tr><td colspan=\"2\"><img src=\"Journal3.png\"></td></tr>\n</TABLE>\n<P>\n"
        " </body>\n</html>\n")
                                 .arg(ZResourceManager::GetString(10398).toHtmlEscaped(),
                                     // Each snapshot's date as its thumbnail shows it.
                                     mJournal->GetSnapshot(0)->GetDateTimeText().toHtmlEscaped(),
                                     mJournal->GetSnapshot(1)->GetDateTimeText().toHtmlEscaped(),
                                     mJournal->GetSnapshot(2)->GetDateTimeText().toHtmlEscaped());
    // The comparison covers the whole text, so line breaks and spaces count too. The title and
    // dates were filled in by a single arg call, which replaces in one pass, so a percent sign in
    // one text cannot be taken for the marker of another.
    EXPECT_EQ(page, expected);
    // The single break comes from the one newline in the second snapshot's annotation.
    EXPECT_EQ(page.count(QStringLiteral("<br>")), 1);
    EXPECT_FALSE(page.contains(VNJournalSnapshot::DefaultAnnotation().toHtmlEscaped()));

    // Every picture the page links decodes to its snapshot's picture.
    QRegularExpressionMatchIterator links
        = QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\">")).globalMatch(page);
    int linked = 0;
    while (links.hasNext()) {
        // Links are percent-encoded, so the name has to be decoded before it can be looked up on
        // disk.
        const QString name = QUrl::fromPercentEncoding(links.next().captured(1).toUtf8());
        const QImage picture(target + QLatin1Char('/') + name);
        ASSERT_FALSE(picture.isNull()) << qPrintable(name);
        EXPECT_EQ(picture.size(), mJournal->GetSnapshot(linked)->mPicture.size()) << qPrintable(name);
        // Both sides are brought to one format because QImage's comparison also fails on differing
        // formats, even where the pixels agree.
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
            mJournal->GetSnapshot(linked)->mPicture.toImage().convertToFormat(QImage::Format_ARGB32))
            << qPrintable(name);
        ++linked;
    }
    // Without this count the loop would also pass on a page that has no pictures at all.
    EXPECT_EQ(linked, 3);

    QProcess lint;
    lint.start(QStringLiteral("xmllint"),
        { QStringLiteral("--html"), QStringLiteral("--noout"), target + QStringLiteral("/Journal.html") });
    // Also fails when xmllint cannot be started, so the tool has to be installed where the test
    // runs.
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    // Catches complaints printed despite an exit code of 0. The read in the check before is
    // evaluated only when that check fails, so the output is still there to be read.
    EXPECT_TRUE(lint.readAllStandardError().isEmpty());
}

TEST_F(VNJournalHtmlExportTest, ATakenSubFolderGivesTheDatedOneWhichASecondExportInTheSameSecondReuses)
{
    TakeThree();
    // The first round creates Lab3. The second finds it taken and creates
    // Lab3_03-25-2025_14-05-09. The third gets the same dated name from the same mNow and writes
    // into that folder again.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(mJournal->ExportJournalToHtml(
            Folder(), QStringLiteral("Lab3"), QStringLiteral("Journal"), QStringLiteral("png"), mNow))
            << i;
    EXPECT_EQ(Entries(Folder()),
        QStringList({ QStringLiteral("Lab3"), QStringLiteral("Lab3_03-25-2025_14-05-09") }));
    // One page and three pictures: the third export replaced the files of the second instead of
    // adding to them.
    EXPECT_EQ(Entries(Folder() + QStringLiteral("/Lab3_03-25-2025_14-05-09")).size(), 4);

    // Without a sub-folder the files go straight into the folder, replacing those of the same names.
    QFile old(Folder() + QStringLiteral("/Journal1.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing flushes the old content to disk, so the export really meets a file whose bytes
    // differ.
    old.close();
    ASSERT_TRUE(mJournal->ExportJournalToHtml(
        Folder(), QString(), QStringLiteral("Journal"), QStringLiteral("png"), mNow));
    EXPECT_EQ(ReadBytes(Folder() + QStringLiteral("/Journal1.png")),
        ReadBytes(mJournal->GetSnapshot(0)->mPicturePath));
    EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("/Journal.html")).isFile());
}

TEST_F(VNJournalHtmlExportTest, OnlyTheTypedNamesFileNamePartCountsAndNamesOfNoFileAreRefused)
{
    TakeThree();
    // The export goes one level below the temporary folder, so a name that climbed out with ".."
    // would leave its files in Folder(), where the listing shows them.
    const QString target = Folder() + QStringLiteral("/inner");
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("inner")));
    ASSERT_TRUE(mJournal->ExportJournalToHtml(
        target, QString(), QStringLiteral("../evil"), QStringLiteral("png"), mNow));
    EXPECT_EQ(Entries(Folder()), QStringList({ QStringLiteral("inner") }));
    // "../evil" is cut to "evil", which then serves as base name for the page and the pictures
    // alike.
    EXPECT_EQ(Entries(target),
        QStringList({ QStringLiteral("evil.html"), QStringLiteral("evil1.png"), QStringLiteral("evil2.png"),
            QStringLiteral("evil3.png") }));
    EXPECT_TRUE(
        ReadText(target + QStringLiteral("/evil.html")).contains(QStringLiteral("<img src=\"evil1.png\">")));

    // A name that needs it is percent-encoded in the page and kept as typed on disk.
    ASSERT_TRUE(mJournal->ExportJournalToHtml(
        target, QString(), QStringLiteral("my \"lab\""), QStringLiteral("png"), mNow));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/my \"lab\"1.png")).isFile());
    // The space becomes %20 and each quote %22, so in %221.png the 1 is the picture's number and
    // not part of the code.
    EXPECT_TRUE(ReadText(target + QStringLiteral("/my \"lab\".html"))
                    .contains(QStringLiteral("<img src=\"my%20%22lab%221.png\">")));
    EXPECT_EQ(Warnings(), 0);

    // Taken after the two successful exports, so a refused name must neither add to their files
    // nor remove them.
    const QStringList before = Entries(target);
    // Five for the names in the loop and one for the sub-folder name after it.
    ExpectWarnings(6);
    // Cutting to the file name part does not rescue these: "" and "sub/" leave nothing, while
    // "../.." leaves "..", which names a folder.
    for (const char* name : { "", ".", "..", "sub/", "../.." }) {
        SCOPED_TRACE(name);
        const int warnings = Warnings();
        EXPECT_FALSE(mJournal->ExportJournalToHtml(
            target, QString(), QString::fromLatin1(name), QStringLiteral("png"), mNow));
        EXPECT_EQ(Warnings(), warnings + 1);
        EXPECT_EQ(Entries(target), before);
        EXPECT_EQ(Entries(Folder()), QStringList({ QStringLiteral("inner") }));
    }
    // A sub-folder name from an experiment file is held to the same rule.
    EXPECT_FALSE(mJournal->ExportJournalToHtml(
        target, QStringLiteral(".."), QStringLiteral("Journal"), QStringLiteral("png"), mNow));
    // Had ".." been accepted as a sub-folder of inner, the files would have landed here.
    EXPECT_EQ(Entries(Folder()), QStringList({ QStringLiteral("inner") }));
}

TEST_F(VNJournalHtmlExportTest, APageThatCannotBeWrittenLeavesNoFileAndTellsWhichOne)
{
    TakeThree();
    ExpectWarnings(3);
    // Not even the administrator may write there.
    EXPECT_FALSE(mJournal->ExportJournalToHtml(
        QStringLiteral("/proc"), QString(), QStringLiteral("Journal"), QStringLiteral("png"), mNow));
    ASSERT_EQ(Warnings(), 1);
    EXPECT_TRUE(LastWarning().contains(QStringLiteral("/proc/Journal.html"))) << qPrintable(LastWarning());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/Journal.html")));
    // When the page fails, its pictures are not left behind either.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/Journal1.png")));

    // A folder in the page's place: nothing half-written stays beside it.
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("Journal.html")));
    EXPECT_FALSE(mJournal->ExportJournalToHtml(
        Folder(), QString(), QStringLiteral("Journal"), QStringLiteral("png"), mNow));
    EXPECT_EQ(Warnings(), 2);
    EXPECT_TRUE(LastWarning().contains(QStringLiteral("Journal.html"))) << qPrintable(LastWarning());
    EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("/Journal.html")).isDir());
    // The dot at the end matters: it matches a temporary file named after the page with a further
    // suffix, but not the folder Journal.html itself.
    for (const QString& entry : Entries(Folder()))
        EXPECT_FALSE(entry.contains(QStringLiteral("Journal.html."))) << qPrintable(entry);

    // A folder that does not exist.
    EXPECT_FALSE(mJournal->ExportJournalToHtml(Folder() + QStringLiteral("/missing"), QStringLiteral("Lab3"),
        QStringLiteral("Journal"), QStringLiteral("png"), mNow));
    EXPECT_EQ(Warnings(), 3);
    // The export creates a sub-folder, but not the folder that is to hold it.
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/missing")));
}

TEST_F(VNJournalHtmlExportTest, ASnapshotWithoutItsPictureFileIsReportedAndNothingTakesItsPlace)
{
    TakeThree();
    ExpectWarnings(1);
    // Clears just the path. The picture stays in memory, so the test shows that the export does
    // not fall back on saving that one.
    mJournal->GetSnapshot(1)->mPicturePath.clear();
    EXPECT_FALSE(mJournal->ExportJournalToHtml(
        Folder(), QString(), QStringLiteral("Journal"), QStringLiteral("png"), mNow));
    ASSERT_EQ(Warnings(), 1);
    EXPECT_TRUE(LastWarning().contains(QStringLiteral("Journal2.png"))) << qPrintable(LastWarning());
    EXPECT_FALSE(LastWarning().contains(QStringLiteral("Journal1.png"))) << qPrintable(LastWarning());
    // The rest is still written although the export returns false, and the third picture keeps its
    // number instead of moving up to 2.
    EXPECT_EQ(Entries(Folder()),
        QStringList({ QStringLiteral("Journal.html"), QStringLiteral("Journal1.png"),
            QStringLiteral("Journal3.png") }));
    EXPECT_TRUE(ReadText(Folder() + QStringLiteral("/Journal.html"))
                    .contains(QStringLiteral("<img src=\"Journal2.png\">")));
}

TEST_F(VNJournalHtmlExportTest, AnEmptyJournalWritesAPageWithoutTables)
{
    // Having no snapshots counts as success, not as a reason to refuse.
    ASSERT_TRUE(mJournal->ExportJournalToHtml(
        Folder(), QString(), QStringLiteral("Journal"), QStringLiteral("png"), mNow));
    EXPECT_EQ(ReadText(Folder() + QStringLiteral("/Journal.html")),
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<title>%1</title>\n"
                       "</head>\n <body>\n </body>\n</html>\n")
            .arg(ZResourceManager::GetString(10398)));
}

TEST_F(VNJournalHtmlExportTest, TheExportActionAsksForFolderAndNameAndExportsIntoTheExperimentsFolder)
{
    TakeThree();
    QString caption;
    // Queued before the slot runs, because the slot does not return until its dialog is answered.
    // The caption is copied out so that it can be checked after the dialog is gone.
    mAsker->AnswerDialog(QStringLiteral("JournalExportDialog"), [&](QDialog& dialog) {
        caption = dialog.windowTitle();
        auto& chooser = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(chooser.findChild<QLineEdit*>(QStringLiteral("JournalExportName"))->text(),
            ZResourceManager::GetString(19024));
        EXPECT_TRUE(chooser.findChild<QCheckBox*>(QStringLiteral("JournalExportSubFolder"))->isChecked());
        chooser.setDirectory(Folder());
        return int(QDialog::Accepted);
    });
    mAsker->Answer(QStringLiteral("JournalExported"), ZAskButton::Ok);
    mJournal->SlotExportJournalToHtml();
    EXPECT_EQ(caption, ZResourceManager::GetString(19023));
    // An experiment never saved is named by its default name.
    const QString target = Folder() + QLatin1Char('/') + ZResourceManager::GetString(10398);
    // The sub-folder box was left checked, so the page and its three pictures lie one level below
    // the chosen folder.
    EXPECT_EQ(Entries(target).size(), 4);
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/Journal.html")).isFile());
    // The user is told that it is done, and where the page is.
    const auto told = mAsker->RequestsOf(QStringLiteral("JournalExported"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().mQuestion.mKind, ZAskKind::Information);
    EXPECT_EQ(told.first().mText,
        ZResourceManager::GetString(61338).arg(
            QDir::toNativeSeparators(target + QStringLiteral("/Journal.html"))));

    // Cancelled: nothing happens.
    mAsker->AnswerDialog(
        QStringLiteral("JournalExportDialog"), [](QDialog&) { return int(QDialog::Rejected); });
    mJournal->SlotExportJournalToHtml();
    // Still just the sub-folder of the first run. A second export would have found that name taken
    // and added a dated folder beside it.
    EXPECT_EQ(Entries(Folder()).size(), 1);
    EXPECT_EQ(Warnings(), 0);
}

} // namespace
