/*
 * Calls the separate decisions behind a drop on VNVideoPlayer directly, without any drag events:
 * whether mime data holds a movie, which local file names it carries, and which run and source a
 * token means. The last test covers the file dialog for choosing a movie. Tests fill a QMimeData,
 * or let a token write itself into one, and then read the answer and the values passed back by
 * reference. Token lookups go through the shared repository, so AddMovieSource() registers its
 * source there before it makes the movies.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/FakeVideoSensor.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace OrvikVideo;

namespace {

// Gives the name as raw UTF-16 in the machine's byte order with its closing null: "clip.mov" has 8
// characters and becomes (8 + 1) * 2 = 18 bytes.
QByteArray Utf16Name(const QString& name)
{
    // utf16() ends its data with a null character, so reading one unit beyond size() is allowed.
    // The byte array copies the data and does not depend on the name afterwards.
    QByteArray bytes(reinterpret_cast<const char*>(name.utf16()), int((name.size() + 1) * 2));
    return bytes;
}

// A camera's sensor with the recorder the test gives it.
class RecorderSensor : public FakeVideoSensor
{
public:
    IVideoRecorder* GetRecorder() override { return mRecorder; }
    // Borrowed from the video services; the test releases it there.
    IVideoRecorder* mRecorder = nullptr;
};

// A movie source of the repository whose camera sensor the test gives it.
class SensorMovieSource : public ZVideoDataSource
{
public:
    using ZVideoDataSource::ZVideoDataSource;
    Korvel::IVideoSensor* GetVideoSensor() const override { return mSensor; }
    // Null means a source without a camera. Not owned, so a test clears it before its local sensor
    // goes away.
    Korvel::IVideoSensor* mSensor = nullptr;
};

class VNVideoPlayerDropsTest : public MovieUndoFixture
{
protected:
    // A movie source of the experiment with a movie for each run number given.
    SensorMovieSource* AddMovieSource(const QList<int>& runs)
    {
        auto* source = new SensorMovieSource(QUuid::createUuid());
        ZDataRepository::Instance()->AddDataSource(source);
        for (int run : runs) {
            // Runs are numbered from 1 and appended, so the one asked for exists once the count
            // reaches its number. For { 1, 2 } in an empty experiment this makes one run in each
            // turn.
            while (mControl->GetRuns().size() < run)
                mControl->CreateEmptyRun();
            source->CreateFileSet(mControl->GetRunUid(Run(run)), run);
        }
        return source;
    }
    static std::unique_ptr<QMimeData> TokenDrop(const ZDataToken& token)
    {
        auto mime = std::make_unique<QMimeData>();
        token.WriteToMimeData(*mime);
        return mime;
    }
};

} // namespace

// Apart from folder.mov nothing is created on disk, so the accepted cases show that the check goes
// by the name and does not ask for the file to exist. An existing folder is refused all the same.
TEST_F(VNVideoPlayerDropsTest, OnlyTheFirstLocalFileWithAMovieSuffixMakesAMovieDrop)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.mov")));
    const auto local = [&folder](const QString& name) { return QUrl::fromLocalFile(folder.filePath(name)); };
    struct Case
    {
        const char* mWhat;
        // A function fills the data because a QMimeData, being a QObject, cannot be copied into
        // the table.
        std::function<void(QMimeData&)> mFill;
        bool mAccepted;
    };
    const Case cases[] = {
        { "a suffix in capitals", [&](QMimeData& m) { m.setUrls({ local("CLIP.MOV") }); }, true },
        { "every movie suffix kind", [&](QMimeData& m) { m.setUrls({ local("take.m2ts") }); }, true },
        { "a non-ASCII name",
            [&](QMimeData& m) { m.setUrls({ local(QStringLiteral("Fl\u00fcge \u6f22.Mp4")) }); }, true },
        { "a text file", [&](QMimeData& m) { m.setUrls({ local("notes.txt") }); }, false },
        { "a movie suffix inside the name", [&](QMimeData& m) { m.setUrls({ local("x.dvd.txt") }); }, false },
        { "a movie suffix before the last one", [&](QMimeData& m) { m.setUrls({ local("clip.mov.txt") }); },
            false },
        { "no suffix", [&](QMimeData& m) { m.setUrls({ local("mov") }); }, false },
        { "a folder named like a movie", [&](QMimeData& m) { m.setUrls({ local("folder.mov") }); }, false },
        { "a name with a newline", [&](QMimeData& m) { m.setUrls({ local("clip\n.mov") }); }, false },
        { "a remote movie", [](QMimeData& m) { m.setUrls({ QUrl("https://example.org/clip.mov") }); },
            false },
        { "a movie first of many",
            [&](QMimeData& m) {
                m.setUrls({ local("a.avi"), local("b.txt") });
            },
            true },
        { "a text file first of many",
            [&](QMimeData& m) {
                // The same two files as in the case before, turned round: a movie further back
                // does not count.
                m.setUrls({ local("b.txt"), local("a.avi") });
            },
            false },
        { "nothing", [](QMimeData&) {}, false },
        { "plain text naming a movie", [](QMimeData& m) { m.setText(QStringLiteral("clip.mov")); }, false },
        { "the older wide file name",
            [](QMimeData& m) {
                // The name under which Qt passes on the native Windows format with a wide path.
                // The suffix in capitals has to be accepted here too.
                m.setData(QStringLiteral("application/x-qt-windows-mime;value=\"FileNameW\""),
                    Utf16Name(QStringLiteral("C:\\Movies\\CLIP.WMV")));
            },
            true },
        { "the older formats: the last present wins",
            [](QMimeData& m) {
                // Both formats are present. If the first one found decided, clip.mov would be
                // accepted; the refusal shows that notes.txt in the later format wins.
                m.setData(QStringLiteral("video/quicktime"), Utf16Name(QStringLiteral("clip.mov")));
                m.setData(QStringLiteral("video/x-msvideo"), Utf16Name(QStringLiteral("notes.txt")));
            },
            false },
        { "an older format with odd bytes",
            [](QMimeData& m) { m.setData(QStringLiteral("video/mpeg"), QByteArray("\x01", 1)); }, false },
        { "URLs come before the older formats",
            [](QMimeData& m) {
                // The remote URL alone would be refused and the older format alone accepted.
                // Together they are refused: once there are URLs, the older formats are no
                // fallback.
                m.setUrls({ QUrl("https://example.org/clip.mov") });
                m.setData(QStringLiteral("video/quicktime"), Utf16Name(QStringLiteral("clip.mov")));
            },
            false },
    };
    for (const Case& entry : cases) {
        // Fresh for each case, so that no format is left over from the one before.
        QMimeData mime;
        entry.mFill(mime);
        EXPECT_EQ(VNVideoPlayer::AcceptsMovieMime(&mime), entry.mAccepted) << entry.mWhat;
    }
    EXPECT_FALSE(VNVideoPlayer::AcceptsMovieMime(nullptr));
}

// The answer tells whether a local file was found; the names are added to the list passed in.
TEST_F(VNVideoPlayerDropsTest, TheDroppedNamesAreTheLocalFilesInTheirOrder)
{
    QMimeData mime;
    // The entry already there proves that names are appended: an empty drop leaves only "kept",
    // and the next one puts its two files behind it.
    QStringList names { QStringLiteral("kept") };
    EXPECT_FALSE(VNVideoPlayer::DropFileNames(&mime, names));
    // The remote URL in front is passed over and does not end the search, unlike in
    // AcceptsMovieMime, where the first URL decides.
    mime.setUrls({ QUrl("https://example.org/a.mov"), QUrl::fromLocalFile("/tmp/b \u00e9.avi"),
        QUrl::fromLocalFile("/tmp/c.mp4") });
    EXPECT_TRUE(VNVideoPlayer::DropFileNames(&mime, names));
    EXPECT_EQ(names, QStringList({ "kept", "/tmp/b \u00e9.avi", "/tmp/c.mp4" }));
    QMimeData remote;
    remote.setUrls({ QUrl("ftp://example.org/a.mov") });
    QStringList none;
    EXPECT_FALSE(VNVideoPlayer::DropFileNames(&remote, none));
    EXPECT_TRUE(none.isEmpty());
}

// The tokens differ from the source's own only in the run id, except for the two that name an
// unknown source or none.
TEST_F(VNVideoPlayerDropsTest, ATokenOfAMovieSourceGivesItsRunOrTheNewestOne)
{
    SensorMovieSource* source = AddMovieSource({ 1, 2 });
    const ZDataToken sourceToken = source->GetVideoDataSourceInterface()->GetDataToken();
    struct Case
    {
        const char* mWhat;
        ZDataToken mToken;
        bool mAccepted;
        QUuid mFileSet;
    };
    ZDataToken firstRun = sourceToken;
    firstRun.SetDataSetID(mControl->GetRunUid(Run(1)));
    ZDataToken missingRun = sourceToken;
    missingRun.SetDataSetID(QUuid::createUuid());
    ZDataToken wide = sourceToken;
    // A null run id stands for the whole source and is answered with its newest movie, run 2 here.
    wide.SetDataSetID(QUuid());
    const Case cases[] = {
        { "a run of the source", firstRun, true, mControl->GetRunUid(Run(1)) },
        { "the whole source", wide, true, mControl->GetRunUid(Run(2)) },
        { "a run the source has no movie of", missingRun, false, QUuid() },
        { "a source of another experiment", ZDataToken(QUuid::createUuid(), QUuid(), 200, -1), false,
            QUuid() },
        { "no source", ZDataToken(), false, QUuid() },
    };
    for (const Case& entry : cases) {
        ZDataToken token;
        // Filled with wrong values on purpose, the file set with a random id and the source with a
        // real one. A refused token must reset both to null, which would go unnoticed if they
        // started out null.
        QUuid fileSet = QUuid::createUuid();
        ZData::IVideoDataSource* found = source;
        const bool accepted
            = mDisplay->AcceptsDataTokenDrop(TokenDrop(entry.mToken).get(), token, fileSet, found);
        EXPECT_EQ(accepted, entry.mAccepted) << entry.mWhat;
        EXPECT_EQ(fileSet, entry.mFileSet) << entry.mWhat;
        EXPECT_EQ(found, entry.mAccepted ? source : nullptr) << entry.mWhat;
    }
    QMimeData empty;
    ZDataToken token;
    QUuid fileSet;
    ZData::IVideoDataSource* found = nullptr;
    EXPECT_FALSE(mDisplay->AcceptsDataTokenDrop(&empty, token, fileSet, found));
}

// Dropping a camera's token depends on where its recorder is shown: nowhere or in the display
// dropped on is accepted, in another display is refused.
TEST_F(VNVideoPlayerDropsTest, ATokenOfACameraShownInAnotherDisplayIsRefused)
{
    SensorMovieSource* source = AddMovieSource({ 1 });
    RecorderSensor sensor;
    source->mSensor = &sensor;
    IVideoRecorder* recorder = mVideo->Services().CreateVideoRecorder(nullptr);
    sensor.mRecorder = recorder;
    const ZDataToken token = source->GetVideoDataSourceInterface()->GetDataToken();
    // Asks a given display about the same token. The values passed back are ignored, since only
    // the answer changes between the calls.
    const auto accepts = [&](VNVideoPlayer* display) {
        ZDataToken read;
        QUuid fileSet;
        ZData::IVideoDataSource* found = nullptr;
        return display->AcceptsDataTokenDrop(TokenDrop(token).get(), read, fileSet, found);
    };
    EXPECT_TRUE(accepts(mDisplay)) << "a camera shown nowhere";
    UndoProbe* other = NewDisplay(VNVideoPlayer::MovieDisplay);
    other->SetRecorder(recorder, mVideo->Devices().IdOf(DeviceType::Video, QStringLiteral("Camera")), QUuid(),
        QUuid(), nullptr, nullptr);
    // Makes sure the other display really shows the camera; otherwise the refusal below would
    // prove nothing.
    ASSERT_NE(other->GetRecorderVideoWidget(), nullptr);
    EXPECT_FALSE(accepts(mDisplay)) << "shown in the other display";
    EXPECT_TRUE(accepts(other)) << "shown in the display dropped on";
    // The other display lets go of the recorder before it is released. The source outlives this
    // function in the repository, so it must also forget the local sensor.
    other->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    mVideo->Services().ReleaseVideoRecorder(recorder);
    source->mSensor = nullptr;
}

// The asker records the folder the dialog would start in as the text of the request, which is how
// the start folder is checked.
TEST_F(VNVideoPlayerDropsTest, TheMovieChoiceStartsInTheMovieFolderOrTheDocumentsFolder)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    ZSettings settings;
    // Both settings are read before they are overwritten and written back at the end, so that the
    // test leaves them as it found them.
    const QVariant movies = settings.value(QStringLiteral("VideoDocuments"));
    const QVariant documents = settings.value(QStringLiteral("DocumentsPath"));
    settings.setValue(QStringLiteral("DocumentsPath"), QStringLiteral("/documents"));
    settings.setValue(QStringLiteral("VideoDocuments"), QStringLiteral("/movies"));
    asker.AnswerFile(QStringLiteral("ChooseMovieFile"), QStringLiteral("/movies/take.avi"));
    EXPECT_EQ(VNVideoPlayer::ChooseMovieFile(), QStringLiteral("/movies/take.avi"));
    // With no movie folder set, the second choice has to start in the documents folder.
    settings.setValue(QStringLiteral("VideoDocuments"), QString());
    asker.AnswerFile(QStringLiteral("ChooseMovieFile"), QString());
    EXPECT_TRUE(VNVideoPlayer::ChooseMovieFile().isEmpty()) << "cancelled";
    // Fatal, because at(0) and at(1) below need both requests to be there.
    ASSERT_EQ(asker.Requests().size(), 2);
    EXPECT_EQ(asker.Requests().at(0).mText, QStringLiteral("/movies"));
    EXPECT_EQ(asker.Requests().at(1).mText, QStringLiteral("/documents"));
    EXPECT_EQ(asker.Requests().at(0).mTitle, Text(10312));
    // Two semicolons separate the filters of a Qt file dialog, so two kinds of files are offered.
    EXPECT_EQ(asker.Requests().at(0).mFile.mFilter, Text(10186) + QStringLiteral(";;") + Text(10184));
    settings.setValue(QStringLiteral("VideoDocuments"), movies);
    settings.setValue(QStringLiteral("DocumentsPath"), documents);
}
