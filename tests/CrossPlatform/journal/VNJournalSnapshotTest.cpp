/*
 * Exercises a journal snapshot from construction through saving, loading and drawing, with its
 * picture stored as a PNG in the images folder. Constructing one from a picture takes a file name
 * from a counter shared by all snapshots and starts the write, so a test must call
 * WaitForPictureFile before it reads that file back. Save puts the fields and a relative picture
 * name into a DOM element, and Load restores them and reads the picture from the folder. The
 * expected names start at JournalSnapshot0.png, so the tests depend on the counter being 0 when
 * they begin. Failed writes are checked through the log and the scripted asker.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

// Adds DOM helpers to the journal fixture. Tests build their elements from the one document held
// here and hand them to Load or Save directly, mostly without attaching them to the document.
class VNJournalSnapshotTest : public JournalFixture
{
protected:
    // A Snapshot element as a file would hold it; an empty file name writes no SnapshotImage.
    QDomElement StoredSnapshot(const QString& fileName, const QString& seconds = QStringLiteral("0"))
    {
        QDomElement element = mDocument.createElement(QStringLiteral("Snapshot"));
        element.setAttribute(QStringLiteral("SnapshotTitle"), QStringLiteral("Kept"));
        element.setAttribute(QStringLiteral("SnapshotDateTime"), seconds);
        element.setAttribute(QStringLiteral("SnapshotAnnotation"), QStringLiteral("Note"));
        // Without the child element, Load has no picture to look for, so a test can vary the date
        // alone and need no file on disk.
        if (!fileName.isEmpty()) {
            QDomElement image = mDocument.createElement(QStringLiteral("SnapshotImage"));
            image.setAttribute(QStringLiteral("FileName"), fileName);
            element.appendChild(image);
        }
        return element;
    }

    // Expected times are built in UTC and compared with mDateTime.toUTC(), so the results do not
    // depend on the time zone of the computer.
    static QDateTime Utc(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC); }

    QDomDocument mDocument;
};

TEST_F(VNJournalSnapshotTest, ANewSnapshotWritesItsPictureUnderTheNextFreeName)
{
    const QPixmap picture = TwoColours(QSize(40, 20));
    // The name is settled during construction: the second snapshot gets 1 although nothing has
    // waited for the first one's file yet.
    VNJournalSnapshot first(picture, QStringLiteral("One"), QDateTime::currentDateTime());
    VNJournalSnapshot second(picture, QStringLiteral("Two"), QDateTime::currentDateTime());
    EXPECT_EQ(first.mPicturePath, Images().absoluteFilePath(QStringLiteral("JournalSnapshot0.png")));
    EXPECT_EQ(second.mPicturePath, Images().absoluteFilePath(QStringLiteral("JournalSnapshot1.png")));
    // The constructor takes no annotation, so a new snapshot starts with the prompt text from the
    // string resources.
    EXPECT_EQ(first.mAnnotation, ZResourceManager::GetString(19014));
    // The picture is written on a worker. Reading the file before this wait returns could find it
    // missing or half written.
    EXPECT_TRUE(first.WaitForPictureFile());
    // QImage comparison also looks at the pixel format, and a PNG may be read back in another
    // format than the pixmap gives, so both sides are converted first.
    EXPECT_EQ(QImage(first.mPicturePath).convertToFormat(QImage::Format_ARGB32),
        picture.toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(VNJournalSnapshot::GetNextSnapshotIndex(), 2u);

    // A lowered counter never overwrites a picture already there: 4 is taken, 5 is used, 6 is next.
    QFile taken(Images().absoluteFilePath(QStringLiteral("JournalSnapshot4.png")));
    // The content is deliberately not a picture, so the read below would notice even a valid PNG
    // written over it.
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("kept");
    taken.close();
    VNJournalSnapshot::SetNextSnapshotIndex(4);
    VNJournalSnapshot third(picture, QStringLiteral("Three"), QDateTime::currentDateTime());
    EXPECT_EQ(QFileInfo(third.mPicturePath).fileName(), QStringLiteral("JournalSnapshot5.png"));
    // The counter continues after the name that was used, not after the value that was set: set to
    // 4, found 5 free, now 6.
    EXPECT_EQ(VNJournalSnapshot::GetNextSnapshotIndex(), 6u);
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("kept"));

    // A copy has a file of its own and starts with the prompt again.
    third.mAnnotation = QStringLiteral("changed");
    // CopyOf returns a raw pointer that the caller owns, hence the unique_ptr. The annotation was
    // changed just before so that a copied one could be told from the prompt.
    std::unique_ptr<VNJournalSnapshot> copy(VNJournalSnapshot::CopyOf(third));
    EXPECT_EQ(QFileInfo(copy->mPicturePath).fileName(), QStringLiteral("JournalSnapshot6.png"));
    EXPECT_EQ(copy->mTitle, QStringLiteral("Three"));
    // Title and time are carried over from the source, unlike the file name and the annotation.
    EXPECT_EQ(copy->mDateTime, third.mDateTime);
    EXPECT_EQ(copy->mAnnotation, ZResourceManager::GetString(19014));
}

TEST_F(VNJournalSnapshotTest, SaveAndLoadKeepEveryFieldAsPlainText)
{
    // A local time is stored as seconds since the epoch, so the expected attribute is computed
    // from it and not written as a fixed number, which would hold in one time zone only.
    const QDateTime taken(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime);
    VNJournalSnapshot snapshot(TwoColours(QSize(30, 10)), QStringLiteral("<b>Cooling</b> & more"), taken);
    // A line break and quotes are the hard cases for an XML attribute: a parser turns a raw line
    // break there into a space, so it survives the reread below only if it was written escaped.
    snapshot.mAnnotation = QStringLiteral("line one\nline \"two\"");
    QDomElement element = mDocument.createElement(QStringLiteral("Snapshot"));
    snapshot.Save(element);

    EXPECT_EQ(element.attribute(QStringLiteral("SnapshotTitle")), QStringLiteral("<b>Cooling</b> & more"));
    EXPECT_EQ(
        element.attribute(QStringLiteral("SnapshotDateTime")), QString::number(taken.toSecsSinceEpoch()));
    EXPECT_EQ(element.attribute(QStringLiteral("SnapshotAnnotation")), snapshot.mAnnotation);
    // In memory the path is absolute, but the element holds it relative to the content folder with
    // a forward slash, so the experiment can be moved to another place.
    EXPECT_EQ(
        element.firstChildElement(QStringLiteral("SnapshotImage")).attribute(QStringLiteral("FileName")),
        QStringLiteral("images/JournalSnapshot0.png"));

    // Through the document's text, as the experiment file keeps it.
    mDocument.appendChild(element);
    QDomDocument reread;
    // Serialising and parsing again exposes escaping errors that passing the same element straight
    // to Load would hide.
    ASSERT_TRUE(reread.setContent(mDocument.toByteArray()));
    QDomElement stored = reread.documentElement();
    VNJournalSnapshot loaded;
    loaded.Load(stored);
    EXPECT_EQ(loaded.mTitle, snapshot.mTitle);
    EXPECT_EQ(loaded.mDateTime, taken);
    // The date as the program's language writes it, whatever the computer's conventions.
    UseProgramLanguage(QStringLiteral("dex"));
    EXPECT_EQ(loaded.GetDateTimeText(), QStringLiteral("05.03.2024 14:07:09"));
    UseEnglishNumberTexts();
    // The same 14:07:09 becomes 02:07:09 on the twelve-hour clock. What follows the seconds is
    // left open, so only the start is compared.
    EXPECT_TRUE(loaded.GetDateTimeText().startsWith(QStringLiteral("03/05/2024 02:07:09 ")))
        << loaded.GetDateTimeText().toStdString();
    EXPECT_EQ(loaded.mAnnotation, snapshot.mAnnotation);
    EXPECT_EQ(loaded.mPicturePath, snapshot.mPicturePath);
    EXPECT_EQ(loaded.mPicture.toImage().convertToFormat(QImage::Format_ARGB32),
        snapshot.mPicture.toImage().convertToFormat(QImage::Format_ARGB32));
    // One picture was named in this test, so the counter is 1. Neither the default constructor nor
    // Load may raise it.
    EXPECT_EQ(VNJournalSnapshot::GetNextSnapshotIndex(), 1u) << "loading takes no file name";

    QLabel label;
    loaded.ShowInLabel(&label);
    EXPECT_EQ(label.pixmap(Qt::ReturnByValue).size(), QSize(30, 10));
    QPixmap scaled;
    // Keeping the ratio, 30x10 grows by the smaller of 60/30 = 2 and 60/10 = 6, which gives 60x20.
    // Ignoring the ratio below fills the whole 60x60.
    loaded.GetScaledPixmap(60, 60, Qt::KeepAspectRatio, Qt::FastTransformation, scaled);
    EXPECT_EQ(scaled.size(), QSize(60, 20));
    loaded.GetScaledPixmap(60, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation, scaled);
    EXPECT_EQ(scaled.size(), QSize(60, 60));
}

TEST_F(VNJournalSnapshotTest, DatesFromTheFileReadAsUtcSecondsAndBadOnesAsTheEpoch)
{
    const struct
    {
        // The attribute text as stored. Signs, fractions and letters are not accepted as a date,
        // and the whole value then falls back to 0.
        const char* mStored;
        // Seconds since the epoch that Load must arrive at. The largest accepted value,
        // 253402300799, is the last second of the year 9999 in UTC, and one more gives 0.
        qint64 mSeconds;
    } cases[] = {
        { "0", 0 },
        { "", 0 },
        { "abc", 0 },
        { "-5", 0 },
        { "12.5", 0 },
        { "1700000000", 1700000000 },
        { "253402300799", 253402300799LL },
        // Beyond the year 9999, and beyond 64 bits.
        { "253402300800", 0 },
        { "99999999999999999999999", 0 },
    };
    for (const auto& c : cases) {
        QDomElement element = StoredSnapshot(QString(), QString::fromLatin1(c.mStored));
        VNJournalSnapshot snapshot;
        snapshot.Load(element);
        EXPECT_EQ(snapshot.mDateTime.toUTC(), Utc(c.mSeconds)) << c.mStored;
        // An unreadable date must not stop the load: the title is still taken from the element.
        EXPECT_EQ(snapshot.mTitle, QStringLiteral("Kept")) << c.mStored;
    }
    // A missing date and annotation read as the epoch and an empty text, not as the prompt.
    QDomElement bare = mDocument.createElement(QStringLiteral("Snapshot"));
    VNJournalSnapshot snapshot;
    // The default-constructed snapshot meets an element with no attributes and no child, so each
    // field checked below shows its fallback.
    snapshot.Load(bare);
    EXPECT_EQ(snapshot.mDateTime.toUTC(), Utc(0));
    EXPECT_TRUE(snapshot.mAnnotation.isEmpty());
    EXPECT_TRUE(snapshot.mTitle.isEmpty());
    EXPECT_TRUE(snapshot.mPicturePath.isEmpty());
    EXPECT_TRUE(snapshot.mPicture.isNull());
}

TEST_F(VNJournalSnapshotTest, StoredPictureNamesAreReadOnlyAsPlainNamesOfTheImagesFolder)
{
    const QPixmap picture = TwoColours(QSize(8, 4));
    ASSERT_TRUE(picture.save(Images().absoluteFilePath(QStringLiteral("JournalSnapshot1.png")), "PNG"));
    // The same picture outside the images folder, where a plain name would find it.
    ASSERT_TRUE(picture.save(GetContentFolder(ContentRoot).absoluteFilePath(QStringLiteral("x.png")), "PNG"));
    // A real picture is placed in a subfolder too, so that refusing images/sub/x.png is due to the
    // form of the name and not to a missing file.
    ASSERT_TRUE(Images().mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(picture.save(Images().absoluteFilePath(QStringLiteral("sub/x.png")), "PNG"));
    QFile corrupt(Images().absoluteFilePath(QStringLiteral("corrupt.png")));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    // The bytes begin like a PNG but no image follows, so the file is found and opened and fails
    // only when it is decoded.
    corrupt.write("\x89PNG\r\n\x1a\n not really a picture");
    corrupt.close();

    const struct
    {
        // The stored name, with either kind of slash. Backslashes count as separators on all
        // platforms, so images\JournalSnapshot1.png loads, and images\..\x.png is refused although
        // that file exists in the content folder.
        const char* mFileName;
        // Whether a picture is expected. The last two cases are well-formed names that fail later,
        // one on a missing file and one on its content.
        bool mLoads;
    } cases[] = {
        { "images\\JournalSnapshot1.png", true },
        { "images/JournalSnapshot1.png", true },
        { "images/./JournalSnapshot1.png", true },
        { "../../x.png", false },
        { "/etc/passwd", false },
        { "images\\..\\..\\x.png", false },
        { "images\\..\\x.png", false },
        { "C:\\images\\x.png", false },
        { "x.png", false },
        { "images/sub/x.png", false },
        { "images/missing.png", false },
        { "images/corrupt.png", false },
    };
    for (const auto& c : cases) {
        QDomElement element = StoredSnapshot(QString::fromLatin1(c.mFileName));
        VNJournalSnapshot snapshot;
        // A fresh capture for each case, started before Load, makes the count below belong to this
        // name alone.
        LogCapture log;
        snapshot.Load(element);
        EXPECT_EQ(!snapshot.mPicture.isNull(), c.mLoads) << c.mFileName;
        // A failed picture leaves exactly one log line and a good one leaves none. The other
        // fields are loaded either way, as the checks after this show.
        EXPECT_EQ(log.Lines().size(), c.mLoads ? 0 : 1)
            << c.mFileName << log.Lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(snapshot.mTitle, QStringLiteral("Kept")) << c.mFileName;
        EXPECT_EQ(snapshot.mAnnotation, QStringLiteral("Note")) << c.mFileName;
        EXPECT_EQ(snapshot.mDateTime.toUTC(), Utc(0)) << c.mFileName;
        // The three accepted spellings end in the same absolute path, with the backslash and the
        // "./" resolved.
        if (c.mLoads)
            EXPECT_EQ(
                snapshot.mPicturePath, Images().absoluteFilePath(QStringLiteral("JournalSnapshot1.png")));
    }
}

TEST_F(VNJournalSnapshotTest, SnapshotsOfEarlierFilesKeepTheirTitlesAndTimes)
{
    // As the earlier journal wrote them: "Title", an ISO "Time", the name in "Image" and in the
    // SnapshotImage child.
    ASSERT_TRUE(
        TwoColours(QSize(8, 4)).save(Images().absoluteFilePath(QStringLiteral("JournalSnapshot1.png"))));
    QDomElement element = mDocument.createElement(QStringLiteral("Snapshot"));
    element.setAttribute(QStringLiteral("Title"), QStringLiteral("Snapshot of Page 1"));
    // This ISO time is 1700000000 seconds after the epoch, the value expected after the load.
    element.setAttribute(QStringLiteral("Time"), QStringLiteral("2023-11-14T22:13:20Z"));
    element.setAttribute(QStringLiteral("Image"), QStringLiteral("images/JournalSnapshot1.png"));
    QDomElement image = mDocument.createElement(QStringLiteral("SnapshotImage"));
    image.setAttribute(QStringLiteral("FileName"), QStringLiteral("images/JournalSnapshot1.png"));
    element.appendChild(image);
    VNJournalSnapshot snapshot;
    snapshot.Load(element);
    EXPECT_EQ(snapshot.mTitle, QStringLiteral("Snapshot of Page 1"));
    EXPECT_EQ(snapshot.mDateTime.toUTC(), Utc(1700000000));
    EXPECT_FALSE(snapshot.mPicture.isNull());

    // The current names win where both are there, and only they are written.
    element.setAttribute(QStringLiteral("SnapshotTitle"), QStringLiteral("New"));
    // The new attribute holds plain seconds and the old one still says 2023, so reading 60 proves
    // which of the two was used.
    element.setAttribute(QStringLiteral("SnapshotDateTime"), QStringLiteral("60"));
    snapshot.Load(element);
    EXPECT_EQ(snapshot.mTitle, QStringLiteral("New"));
    EXPECT_EQ(snapshot.mDateTime.toUTC(), Utc(60));
    // Saved into a new element, because the one above still carries the old attributes and would
    // hide whether Save wrote them.
    QDomElement saved = mDocument.createElement(QStringLiteral("Snapshot"));
    snapshot.Save(saved);
    EXPECT_FALSE(saved.hasAttribute(QStringLiteral("Title")));
    EXPECT_FALSE(saved.hasAttribute(QStringLiteral("Time")));
    EXPECT_FALSE(saved.hasAttribute(QStringLiteral("Image")));
}

TEST_F(VNJournalSnapshotTest, APictureThatCannotBeWrittenIsKeptToldOnceAndWrittenByTheNextSave)
{
    // A file where the images folder belongs: no folder can be made there, not even by the superuser.
    const QString folder = Images().absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    // Opening for writing creates an empty file under the folder's own name, which blocks creating
    // the folder until it is removed.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Scripts the reply to the message about an unwritten picture. The requests are recorded under
    // this id and counted below.
    mAsker->Answer(QStringLiteral("JournalPictureNotWritten"), ZAskButton::Ok);
    const QPixmap picture = TwoColours(QSize(12, 6));
    std::unique_ptr<VNJournalSnapshot> first;
    std::unique_ptr<VNJournalSnapshot> second;
    {
        LogCapture log;
        first = std::make_unique<VNJournalSnapshot>(
            picture, QStringLiteral("One"), QDateTime::currentDateTime());
        second = std::make_unique<VNJournalSnapshot>(
            picture, QStringLiteral("Two"), QDateTime::currentDateTime());
        // Both failures are logged, but the user gets a single message, as the request count below
        // confirms.
        EXPECT_EQ(log.Count(QStringLiteral("cannot write the picture")), 2);
    }
    EXPECT_FALSE(first->WaitForPictureFile());
    // The picture stays in memory after the failed write, which is what allows a later Save to
    // write it.
    EXPECT_FALSE(first->mPicture.isNull());
    const QList<ScriptedAsker::Request> told = mAsker->RequestsOf(QStringLiteral("JournalPictureNotWritten"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().mText.contains(QStringLiteral("JournalSnapshot0.png")))
        << told.first().mText.toStdString();

    // Once the folder can be made, the next save writes the picture it names.
    ASSERT_TRUE(QFile::remove(folder));
    QDomElement element = mDocument.createElement(QStringLiteral("Snapshot"));
    // Save retries the write and creates the folder on the way. The snapshot keeps the name it was
    // given at construction, so index 0 is used although its first write failed.
    first->Save(element);
    EXPECT_TRUE(first->WaitForPictureFile());
    const QString stored
        = element.firstChildElement(QStringLiteral("SnapshotImage")).attribute(QStringLiteral("FileName"));
    EXPECT_EQ(stored, QStringLiteral("images/JournalSnapshot0.png"));
    EXPECT_EQ(QImage(AbsoluteFilePath(stored)).convertToFormat(QImage::Format_ARGB32),
        picture.toImage().convertToFormat(QImage::Format_ARGB32));
    // The count is still the one from the first failure: a retry that succeeds asks nothing.
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("JournalPictureNotWritten")).size(), 1);
}

// The encoder's own failure, on its worker, reaches the user when the write is waited for.
TEST_F(VNJournalSnapshotTest, AWriteThatFailsOnTheWorkerIsToldWhenWaitedFor)
{
    mAsker->Answer(QStringLiteral("JournalPictureNotWritten"), ZAskButton::Ok);
    // The images folder is in order here. A null pixmap gives the encoder nothing to write, so the
    // failure comes from the encoding and not from the folder.
    VNJournalSnapshot empty(QPixmap(), QStringLiteral("Nothing"), QDateTime::currentDateTime());
    EXPECT_FALSE(empty.WaitForPictureFile());
    EXPECT_FALSE(empty.WaitForPictureFile()) << "waiting again tells nothing new";
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("JournalPictureNotWritten")).size(), 1);
    QDomElement element = mDocument.createElement(QStringLiteral("Snapshot"));
    // Saving a snapshot whose write has already been reported as failed must not raise the message
    // a second time.
    empty.Save(element);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("JournalPictureNotWritten")).size(), 1);
}

} // namespace
