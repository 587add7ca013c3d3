/*
 * Tests the player's common logic on a scripted back end: states, volume and rate, rotation, time
 * conversion, saving and loading, the error document and the test for blank images. The scripted
 * player notes the calls it receives and takes its movie figures from the test, so the checks see
 * both what is announced and what reaches the back end. Most tests open a movie first, because the
 * native frame rate, size and duration come from loading. Signal spies are mostly set up after the
 * preparation, so that they count just the step under test. Rate, frame rate and offset feed one
 * conversion between movie time and data time, which several tests approach from different sides.
 */
#include "tests/video/services/player/PlayerFixture.h"

#include "framework/constants/XmlAttributeNames.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {
using OrvikVideo::IVideoPlayer;
using State = IVideoPlayer::VPlayerState;

class ZVideoPlayerTest : public PlayerTest
{
protected:
    // Takes the first argument of each recorded signal, in the order of emission, so a whole
    // sequence of states can be compared at once.
    QList<int> StatesOf(const QSignalSpy& spy) const
    {
        QList<int> states;
        for (const QList<QVariant>& arguments : spy)
            states << arguments.at(0).value<State>();
        return states;
    }
};

TEST_F(ZVideoPlayerTest, TheStateFollowsLoadingPlayingClearingAndAFatalErrorThatSurvivesClear)
{
    QSignalSpy states(mPlayer.get(), &IVideoPlayer::StateChanged);
    // The player keeps its source with native separators, so the expected path needs the same
    // form.
    const QString movie = QDir::toNativeSeparators(VideoFile(QStringLiteral("clip.avi")));
    Open();
    EXPECT_EQ(StatesOf(states), (QList<int> { State::Loading, State::Stopped }));
    EXPECT_EQ(mPlayer->GetPreviousState(), State::Loading);
    EXPECT_TRUE(mPlayer->IsReady());

    // A clear while playing waits for the back end's stop and keeps the source until then.
    mPlayer->play();
    mPlayer->mCalls.clear();
    states.clear();
    mPlayer->clear();
    EXPECT_EQ(StatesOf(states).value(0), State::Clearing);
    EXPECT_EQ(mPlayer->mCalls.value(0), QStringLiteral("stop"));
    EXPECT_EQ(mPlayer->GetState(), State::Empty);
    // The previous state shows the full path Clearing, Stopped, Empty: the source is given up
    // after the stop has arrived.
    EXPECT_EQ(mPlayer->GetPreviousState(), State::Stopped);
    EXPECT_TRUE(mPlayer->GetPlaybackSource().isEmpty());

    Open();
    states.clear();
    // The code is set before the state, so whoever hears of FatalError can already read it.
    mPlayer->SetErrorCode(7);
    mPlayer->SetState(State::FatalError);
    EXPECT_EQ(StatesOf(states), QList<int> { State::FatalError });
    EXPECT_EQ(mPlayer->GetPreviousState(), State::Stopped);
    EXPECT_EQ(mPlayer->GetErrorCode(), 7);
    EXPECT_EQ(mPlayer->GetPlaybackSource(), movie);
    EXPECT_FALSE(mPlayer->IsReady());
    // A clear must not wipe the error, or the user would lose the message and the name of the
    // movie that failed.
    mPlayer->clear();
    EXPECT_EQ(mPlayer->GetState(), State::FatalError);
    EXPECT_EQ(mPlayer->GetErrorCode(), 7);
    EXPECT_EQ(mPlayer->GetPlaybackSource(), movie);

    // Another state ends the error and its code.
    mPlayer->SetState(State::Loading);
    EXPECT_EQ(mPlayer->GetErrorCode(), 0);
    EXPECT_EQ(mPlayer->GetPreviousState(), State::FatalError);
    // Setting the same state again is no change. Otherwise the previous state would now read
    // Loading.
    mPlayer->SetState(State::Loading);
    EXPECT_EQ(mPlayer->GetPreviousState(), State::FatalError);
}

TEST_F(ZVideoPlayerTest, VolumeMutingRateAndFullScreenChangeOnlyOnARealChange)
{
    Open();
    // Muted before the slots are connected, so this change does not appear in the list.
    mPlayer->SlotSetMuting(true);
    QStringList order;
    QObject::connect(mPlayer.get(), &IVideoPlayer::MutedChanged,
        [&](bool muted) { order << QStringLiteral("muted %1 while %2").arg(muted).arg(mPlayer->IsMuted()); });
    QObject::connect(mPlayer.get(), &IVideoPlayer::VolumeChanged,
        [&](int volume) { order << QStringLiteral("volume %1").arg(volume); });
    // The sign is dropped, so -40 means 40. Setting a volume also ends muting, and that is
    // announced first. The slot still reads IsMuted as true, so the signal goes out before the
    // stored value changes.
    mPlayer->SlotSetVolume(-40);
    EXPECT_EQ(order, (QStringList { QStringLiteral("muted 0 while 1"), QStringLiteral("volume 40") }));
    EXPECT_EQ(mPlayer->GetVolume(), 40);
    order.clear();
    // Volume is already 40 and the sound is on, so neither call may announce anything.
    mPlayer->SlotSetVolume(40);
    mPlayer->SlotSetMuting(false);
    EXPECT_TRUE(order.isEmpty());

    QSignalSpy rates(mPlayer.get(), &IVideoPlayer::PlaybackRateChanged);
    // A difference of 1e-13 counts as rounding noise and not as a new rate.
    mPlayer->SlotSetPlaybackRate(1.0 + 1e-13);
    EXPECT_EQ(rates.count(), 0);
    mPlayer->SlotSetPlaybackRate(2.0);
    ASSERT_EQ(rates.count(), 1);
    EXPECT_EQ(rates.at(0).at(0).toDouble(), 2.0);

    QSignalSpy fullScreen(mPlayer.get(), &IVideoPlayer::NotifyFullScreenChanged);
    mPlayer->SlotSetFullScreen(true);
    mPlayer->SlotSetFullScreen(true);
    EXPECT_EQ(fullScreen.count(), 1);
    mPlayer->clear();
    // After the clear there is no movie to show, so the request for full screen is not granted.
    mPlayer->SlotSetFullScreen(true);
    EXPECT_FALSE(mPlayer->IsFullScreen());
}

TEST_F(ZVideoPlayerTest, TheRateExponentIsHeldToItsRangeAndNeverConvertsANonNumber)
{
    // The exponent is log2 of the rate cut towards zero and held to -4..4. Rate 3 has log2 1.58
    // and gives 1; 0.75 has -0.42 and gives 0, where rounding down would give -1; 100 has 6.64 and
    // stops at 4. Zero, negative and non-finite rates give 0 before any conversion, because
    // converting a non-finite double to int is undefined in C++.
    const struct
    {
        double mRate;
        int mExponent;
    } cases[] = {
        { 1.0, 0 },
        { 0.25, -2 },
        { 3.0, 1 },
        { 0.75, 0 },
        { 100.0, 4 },
        { 1.0 / 1024.0, -4 },
        { 0.0, 0 },
        { -2.0, 0 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { std::numeric_limits<double>::infinity(), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mRate);
        mPlayer->SlotSetPlaybackRate(c.mRate);
        EXPECT_EQ(mPlayer->GetPlaybackRateExponent(), c.mExponent);
    }
}

TEST_F(ZVideoPlayerTest, RotationIsNormalisedAndQuarterTurnsExchangeTheVideoSize)
{
    Open();
    ASSERT_EQ(mPlayer->GetVideoSize(), QSize(64, 48));
    // Angles are cut towards zero to a multiple of 90 after surplus full turns are removed: 450
    // becomes 90, 100 becomes 90 and -100 becomes -90. Exactly 360 is kept as 360.
    const struct
    {
        int mAsked;
        int mStored;
        bool mQuarter;
    } cases[] = {
        { 450, 90, true },
        { 180, 180, false },
        { 100, 90, true },
        { 270, 270, true },
        { 360, 360, false },
        { -100, -90, false },
        { 0, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mAsked);
        mPlayer->SetRotation(c.mAsked);
        EXPECT_EQ(mPlayer->GetRotation(), c.mStored);
        EXPECT_EQ(mPlayer->GetVideoSize(), c.mQuarter ? QSize(48, 64) : QSize(64, 48));
        // Frame images have to agree with the reported size, or a caller that lays out by
        // GetVideoSize would distort them.
        EXPECT_EQ(mPlayer->GetFrameImage(0.0).size(), c.mQuarter ? QSize(48, 64) : QSize(64, 48));
    }
    mPlayer->SetRotation(180);
    EXPECT_EQ(mPlayer->GetFramePixmap().size(), QSize(64, 48));
    QSignalSpy rotations(mPlayer.get(), &IVideoPlayer::RotationChanged);
    // 225 is cut to 180, which is already set, so there is nothing to announce.
    mPlayer->SetRotation(180 + 45);
    EXPECT_EQ(rotations.count(), 0);
}

TEST_F(ZVideoPlayerTest, FrameRatesSetTheTimeScaleAndTheTimePerFrame)
{
    // Has to come before Open, since the native rate is taken over when the movie loads.
    mPlayer->mScriptFrameRate = 25.0;
    Open();
    mPlayer->SetPlaybackFrameRate(200.0);
    // The time scale is playback rate over native rate, 200 / 25 = 8. Eight seconds of movie are
    // then one second of data, or 1000 milliseconds.
    EXPECT_DOUBLE_EQ(mPlayer->GetTimeScale(), 8.0);
    mPlayer->UpdatePosition(8.0);
    EXPECT_DOUBLE_EQ(mPlayer->GetDataTime(), 1.0);
    EXPECT_EQ(mPlayer->GetCurrentTime(), 1000);
    EXPECT_DOUBLE_EQ(mPlayer->GetDataDuration(), 10.0 / 8.0);
    // A rate of 0 means "use the movie's own", which brings back 25 and a scale of 1.
    mPlayer->SetPlaybackFrameRate(0.0);
    EXPECT_EQ(mPlayer->GetPlaybackFrameRate().Value(), 25.0);
    EXPECT_DOUBLE_EQ(mPlayer->GetTimeScale(), 1.0);

    QSignalSpy timePerFrame(mPlayer.get(), &IVideoPlayer::NotifyTimePerFrameChanged);
    // 0 is not a usable frame time, and 40 ms is what 25 frames a second already give, so neither
    // is announced.
    mPlayer->SetPlaybackTimePerFrame(0);
    mPlayer->SetPlaybackTimePerFrame(40);
    EXPECT_EQ(timePerFrame.count(), 0);
    mPlayer->SetPlaybackTimePerFrame(10);
    ASSERT_EQ(timePerFrame.count(), 1);
    EXPECT_EQ(timePerFrame.at(0).at(0).value<OrvikVideo::MovieTimeValue>(), 10);
    // 10 ms for each frame make 1000 / 10 = 100 frames a second. The native time stays at 40 ms,
    // as it belongs to the movie.
    EXPECT_EQ(mPlayer->GetPlaybackFrameRate().Value(), 100.0);
    EXPECT_EQ(mPlayer->GetNativeTimePerFrame(), 40);
}

TEST_F(ZVideoPlayerTest, PositionChangesBelowTheMovieToleranceOrNotFiniteAreNotAnnounced)
{
    Open();
    QSignalSpy positions(mPlayer.get(), &IVideoPlayer::PositionChanged);
    mPlayer->UpdatePosition(1.5);
    // 4e-8 seconds lie below the tolerance, so a back end that reports the same frame with slight
    // noise causes no notice.
    mPlayer->UpdatePosition(1.5 + 4e-8);
    mPlayer->UpdatePosition(std::numeric_limits<double>::quiet_NaN());
    mPlayer->UpdatePosition(std::numeric_limits<double>::infinity());
    ASSERT_EQ(positions.count(), 1);
    // The signal carries whole milliseconds while GetPosition keeps seconds as a double.
    EXPECT_EQ(positions.at(0).at(0).value<OrvikVideo::MovieTimeValue>(), 1500);
    EXPECT_DOUBLE_EQ(mPlayer->GetPosition(), 1.5);
}

// Data time = movie time / scale - offset, and back, with the offset of the shown run's movie.
TEST_F(ZVideoPlayerTest, DataTimeAndMovieTimeRoundTripForEachScaleAndOffset)
{
    auto* source = AnnounceCamera();
    ASSERT_NE(source, nullptr);
    RecordRun(1);
    ZFileSet* set = source->GetFileSet(RunId(1));
    ASSERT_NE(set, nullptr);
    mPlayer->SetVideoDataSource(source);
    mPlayer->SetFileSetID(RunId(1));
    ASSERT_TRUE(mPlayer->IsReady());
    for (double scale : { 1.0, 2.0, 0.5 }) {
        for (double offset : { -1.5, 0.0, 2.25 }) {
            SCOPED_TRACE(QStringLiteral("scale %1 offset %2").arg(scale).arg(offset).toStdString());
            set->SetSyncOffset(offset);
            // The movie's native rate is 30, so a playback rate of 30 * scale yields just that
            // scale.
            mPlayer->SetPlaybackFrameRate(30.0 * scale);
            for (double movie : { 0.0, 1.234, 7.5 }) {
                // Scale 2, offset 2.25 and movie second 7.5 give 7.5 / 2 - 2.25 = 1.5. The way
                // back is (1.5 + 2.25) * 2 = 7.5.
                const double data = movie / scale - offset;
                mPlayer->UpdatePosition(movie);
                EXPECT_NEAR(mPlayer->GetDataTime(), data, 1e-12);
                EXPECT_NEAR(mPlayer->DataTimeToMovieTime(data), movie, 1e-12);
                EXPECT_EQ(mPlayer->MovieTimeToDataTime(movie), std::llround(data * 1000.0));
                // This overload takes whole milliseconds. Rounding loses up to half a millisecond
                // of data time, which the scale multiplies on the way back to movie time, hence a
                // tolerance that grows with the scale.
                EXPECT_NEAR(
                    mPlayer->DataTimeToMovieTime(OrvikVideo::MovieTimeValue(std::llround(data * 1000.0))),
                    movie, 1e-3 * scale);
            }
            // The first frame is movie second 0, and 0 / scale - offset leaves -offset at each
            // scale.
            EXPECT_DOUBLE_EQ(mPlayer->GetVideoInfo().mStartFrameTime, -offset);
        }
    }
    // Without a data source the offset counts for nothing.
    mPlayer->SetVideoDataSource(nullptr);
    mPlayer->UpdatePosition(3.0);
    EXPECT_DOUBLE_EQ(mPlayer->GetDataTime(), 3.0 / 0.5);
    EXPECT_EQ(mPlayer->GetTimeStep(), 0.0);
}

TEST_F(ZVideoPlayerTest, ARateThatIsMissingOrNotAPositiveNumberLoadsAsOne)
{
    const struct
    {
        const char* mText;
        double mRate;
    } cases[] = {
        { nullptr, 1.0 },
        { "0", 1.0 },
        { "-2", 1.0 },
        { "nan", 1.0 },
        { "inf", 1.0 },
        { "fast", 1.0 },
        { "0.5", 0.5 },
        { "4", 4.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText ? c.mText : "absent");
        // Starts from 3 so that a load which leaves the old rate in place is noticed, above all in
        // the row without the attribute.
        mPlayer->SlotSetPlaybackRate(3.0);
        QMap<QString, QString> attributes;
        if (c.mText)
            attributes.insert(QStringLiteral("PlaybackRate"), QString::fromLatin1(c.mText));
        LoadAttributes(attributes);
        EXPECT_EQ(mPlayer->GetPlaybackRate(), c.mRate);
        // The exponent must follow the loaded rate: 0.5 gives -1 and 4 gives 2.
        EXPECT_EQ(mPlayer->GetPlaybackRateExponent(), int(std::trunc(std::log2(c.mRate))));
    }
}

TEST_F(ZVideoPlayerTest, VolumeFrameRateAndMutingAreRangeCheckedOnLoad)
{
    // A volume out of range falls back to 100 and not to the nearest bound, as the row with -5
    // shows. An unusable frame rate falls back to 30.
    const struct
    {
        QMap<QString, QString> mAttributes;
        int mVolume;
        double mFrameRate;
        bool mMuted;
    } cases[] = {
        { {}, 100, 30.0, false },
        { { { "Volume", "40" }, { "IsMuted", XmlTrueText }, { "PlaybackFrameRate", "240" } }, 40, 240.0,
            true },
        { { { "Volume", "150" }, { "PlaybackFrameRate", "0" } }, 100, 30.0, false },
        { { { "Volume", "-5" }, { "PlaybackFrameRate", "nan" } }, 100, 30.0, false },
        { { { "Volume", "loud" }, { "PlaybackFrameRate", "-25" } }, 100, 30.0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mVolume);
        // 70 is in no row, so a volume left over from before the load cannot pass for a loaded
        // one.
        mPlayer->SlotSetVolume(70);
        mPlayer->SetPlaybackFrameRate(30.0);
        LoadAttributes(c.mAttributes);
        EXPECT_EQ(mPlayer->GetVolume(), c.mVolume);
        EXPECT_EQ(mPlayer->GetPlaybackFrameRate().Value(), c.mFrameRate);
        EXPECT_EQ(mPlayer->IsMuted(), c.mMuted);
    }
}

TEST_F(ZVideoPlayerTest, AMovieNameLoadsOnlyFromTheVideosFolder)
{
    const QString inside = QDir::toNativeSeparators(VideoFile(QStringLiteral("clip.avi")));
    // A stored name loads if it is "videos", one separator of either kind, and a plain file name.
    // Parent steps, subfolders, absolute paths and other folders leave the source empty, so a
    // saved document cannot point the player at a file elsewhere.
    const struct
    {
        const char* mStored;
        bool mLoads;
    } cases[] = {
        { "videos/clip.avi", true },
        { "videos\\clip.avi", true },
        { "", false },
        { "clip.avi", false },
        { "../clip.avi", false },
        { "videos/../clip.avi", false },
        { "videos/sub/clip.avi", false },
        { "/tmp/clip.avi", false },
        { "data/clip.avi", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mStored);
        // A fresh player for each row; otherwise the movie of an accepted row would still be there
        // when a rejected one is checked.
        mPlayer = std::make_unique<ScriptedVideoPlayer>();
        LoadAttributes({ { QStringLiteral("FileName"), QString::fromLatin1(c.mStored) } });
        EXPECT_EQ(mPlayer->GetPlaybackSource(), c.mLoads ? inside : QString());
    }

    // What is saved loads again.
    Open();
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VideoPlayer"));
    mPlayer->SlotSetPlaybackRate(0.5);
    mPlayer->Save(element);
    // The path is saved relative to its folder, so it still fits when the surrounding folder has
    // moved.
    EXPECT_EQ(element.attribute(QStringLiteral("FileName")),
        QStringLiteral("videos") + QDir::separator() + "clip.avi");
    ScriptedVideoPlayer loaded;
    loaded.Load(element);
    EXPECT_EQ(loaded.GetPlaybackSource(), inside);
    EXPECT_EQ(loaded.GetPlaybackRate(), 0.5);
}

TEST_F(ZVideoPlayerTest, ADataPlayerSavesItsSourceAndFileSetAndFindsThemAgain)
{
    auto* source = AnnounceCamera();
    ASSERT_NE(source, nullptr);
    RecordRun(1);
    // With a second run present, run 1 is not the latest. Finding it again proves that the saved
    // id was used.
    RecordRun(2);
    mPlayer->SetVideoDataSource(source);
    mPlayer->SetFileSetID(RunId(1));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VideoPlayer"));
    mPlayer->Save(element);
    // The movie's path can be found through the source and the file set, so a second copy of it is
    // not saved.
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("FileName")));

    ScriptedVideoPlayer loaded;
    QSignalSpy dataPlayer(&loaded, &IVideoPlayer::NotifyIsDataPlayerChanged);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetVideoDataSource(), static_cast<ZData::IVideoDataSource*>(source));
    EXPECT_EQ(loaded.GetFileSetID(), RunId(1));
    EXPECT_EQ(
        loaded.GetPlaybackSource(), QDir::toNativeSeparators(source->GetFileSet(RunId(1))->GetFileName()));
    EXPECT_EQ(loaded.GetRunNumber(), 1);
    // Becoming a data player is announced once for the load, not again for the file set.
    EXPECT_EQ(dataPlayer.count(), 1);

    // The latest-run marker shows the last run's movie.
    loaded.SetFileSetID(RunChoiceId);
    // The id read back is that of the resolved run, not the marker that was passed in.
    EXPECT_EQ(loaded.GetFileSetID(), RunId(2));
    EXPECT_EQ(loaded.GetRunNumber(), 2);

    // A source the repository does not have leaves the player without one.
    element.setAttribute(QStringLiteral("VideoDataSource"), QUuid::createUuid().toString());
    ScriptedVideoPlayer orphan;
    orphan.Load(element);
    EXPECT_FALSE(orphan.IsDataPlayer());
}

TEST_F(ZVideoPlayerTest, TheErrorDocumentShowsTheArgumentAsTextAndItsLinkFollowsTheHover)
{
    OrvikVideo::ZVideoPlayer::SetErrorText(QStringLiteral("The movie cannot be shown: %1"));
    OrvikVideo::ZVideoPlayer::SetErrorLinkText(QStringLiteral("Click here for help"));
    Open();
    // The opening tag must appear literally. If the argument were inserted as markup, the text
    // would turn bold and the tag would vanish from the plain text.
    mPlayer->SetErrorArgument(QStringLiteral("<b>x.avi"));
    mPlayer->SetErrorCode(3);
    mPlayer->SetState(State::FatalError);
    const QString text = mPlayer->GetErrorDocument().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("<b>x.avi"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(OrvikVideo::ZVideoPlayer::ErrorLinkText())) << qPrintable(text);
    EXPECT_FALSE(OrvikVideo::ZVideoPlayer::ErrorLinkText().isEmpty());

    // Looks the link up anew on each call, so it reads the format the document has at that moment.
    const auto linkColour = [this] {
        QTextDocument& document = mPlayer->GetErrorDocument();
        QTextCursor found = document.find(OrvikVideo::ZVideoPlayer::ErrorLinkText());
        EXPECT_FALSE(found.isNull());
        EXPECT_TRUE(found.charFormat().fontUnderline());
        return found.charFormat().foreground().color();
    };
    // The link starts in the same colour it has under the mouse, so the leave event is sent first
    // to make a visible change.
    EXPECT_EQ(linkColour(), QColor(0, 90, 154));
    QGraphicsScene scene;
    scene.addItem(mPlayer.get());
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene.sendEvent(mPlayer.get(), &leave);
    EXPECT_EQ(linkColour(), QColor(0, 0, 0));
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    scene.sendEvent(mPlayer.get(), &enter);
    EXPECT_EQ(linkColour(), QColor(0, 90, 154));
    // A scene deletes the items it holds. Without this the player would be destroyed by the scene
    // and again by the fixture's smart pointer.
    scene.removeItem(mPlayer.get());
}

TEST(ZVideoPlayerBlankTest, AnImageIsBlankUntilEightPixelsInARowAreNotNearWhite)
{
    QImage image(32, 4, QImage::Format_ARGB32);
    // 250 in each channel is close enough to white to count as blank.
    image.fill(QColor(250, 250, 250));
    EXPECT_TRUE(OrvikVideo::ZVideoPlayer::IsBlankImage(image));
    // Columns 8 to 14 are seven dark pixels, one short of the limit. Column 15 below makes the
    // eighth.
    for (int x = 8; x < 15; ++x)
        image.setPixel(x, 1, qRgb(0, 0, 0));
    EXPECT_TRUE(OrvikVideo::ZVideoPlayer::IsBlankImage(image));
    image.setPixel(15, 1, qRgb(0, 0, 0));
    EXPECT_FALSE(OrvikVideo::ZVideoPlayer::IsBlankImage(image));
    // The last row is not looked at.
    image.fill(Qt::white);
    // Darkens row 3, the last of four, over its full width, far beyond eight pixels, and the image
    // still counts as blank.
    for (int x = 0; x < 32; ++x)
        image.setPixel(x, 3, qRgb(0, 0, 0));
    EXPECT_TRUE(OrvikVideo::ZVideoPlayer::IsBlankImage(image));
    // A null image has no pixels to look at and must be answered without reading any.
    EXPECT_TRUE(OrvikVideo::ZVideoPlayer::IsBlankImage(QImage()));
    EXPECT_TRUE(OrvikVideo::ZVideoPlayer::IsBlankImage(QImage(16, 16, QImage::Format_Grayscale8)));
}
} // namespace
