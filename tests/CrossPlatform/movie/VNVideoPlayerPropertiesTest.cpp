/*
 * Reads and writes a movie display through its Qt properties and the metadata text behind them, as
 * a property panel would, and checks what reaches the player, the file set and the undo stack. The
 * fixture makes a new display for a test; a test then gives it a scripted player, or calls
 * ShowRunMovie when a run and a video source are needed as well. ReadMeta turns the metadata text
 * into a record that the tests compare field by field. Layout direction and default locale belong
 * to the whole process, so TearDown puts them back.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "CrossPlatform/movie/ReplaceSensorVideoCommand.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/support/PrintQString.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QApplication>
#include <QDomDocument>
#include <QLocale>
#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OrvikVideo;

namespace {

// One metadata text read back: its attributes by name and its signal and slot pairs.
struct MetaRecord
{
    // Keyed by tag name. If a tag comes twice, the later text replaces the earlier one.
    QMap<QString, QString> mAttributes;
    // Kept in document order, so a comparison with an expected list also checks the order of the
    // connections.
    QList<QPair<QString, QString>> mPairs;
    // An absent tag reads as an empty string, just like a tag without text. A comparison with a
    // non-empty expectation therefore fails in the ordinary way when the entry is missing.
    QString operator[](const char* name) const { return mAttributes.value(QString::fromLatin1(name)); }
};

// Parses the text and walks the direct children of its root element. For empty text there is no
// root, so the loop never starts and the record comes back empty.
MetaRecord ReadMeta(VNVideoPlayer& display, const char* property)
{
    MetaRecord record;
    QDomDocument document;
    document.setContent(display.GetMetaData(QString::fromLatin1(property)));
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Pairs can occur several times under the same tag, so they go into a list; in the map
        // each would overwrite the one before.
        if (child.tagName() == QLatin1String("signalSlotPair"))
            record.mPairs.append(
                { child.attribute(QStringLiteral("signal")), child.attribute(QStringLiteral("slot")) });
        else
            record.mAttributes.insert(child.tagName(), child.text());
    }
    return record;
}

// The file-set list is renewed by the display's own events; the tests renew it directly.
struct FileSetAccess : UndoProbe
{
    using VNVideoPlayer::UpdateAvailableFileSets;
};

// Holds the display under test and, for tests about runs, the video source with the id of the run
// it shows. Those two stay unset until ShowRunMovie has been called.
class VNVideoPlayerPropertiesTest : public MovieUndoFixture
{
protected:
    void SetUp() override
    {
        MovieUndoFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // a display would be made on a fixture that is half built, and the failure would show up
        // somewhere else.
        if (HasFatalFailure())
            return;
        mMovie = NewDisplay(VNVideoPlayer::MovieDisplay);
    }
    // Also runs after a test that stopped at a failed assertion, so the clean-up belongs here and
    // not at the end of the test bodies.
    void TearDown() override
    {
        // Both settings are global to the application; a right-to-left layout or an Arabic locale
        // left behind would change the texts and icons that later tests read.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QLocale::setDefault(QLocale::c());
        // The display was given a plain pointer to mSource. It lets go of it here, while both
        // still exist, and before the base class takes its own parts down. The pointer is null
        // when SetUp returned early.
        if (mMovie)
            mMovie->SetVideoDataSource(nullptr);
        MovieUndoFixture::TearDown();
    }
    // A movie of a run in a video source, shown by a scripted player.
    ScriptedVideoPlayer* ShowRunMovie()
    {
        // The run comes first because its id is the key under which the file set is stored and
        // later shown.
        mControl->CreateEmptyRun();
        mRunId = mControl->GetRunUid(Run(1));
        mSource = std::make_unique<ZVideoDataSource>(QUuid::createUuid());
        mSource->CreateFileSet(mRunId, 1);
        // The player is in place before the source and the file set are handed over, so that
        // showing the set has a player to work on.
        ScriptedVideoPlayer* player = GivePlayer(mMovie);
        mMovie->SetVideoDataSource(mSource.get());
        mMovie->ShowFileSet(mRunId);
        mMovie->UpdateDisplayMode();
        return player;
    }
    // Needs ShowRunMovie to have run, since mSource is null before that.
    ZFileSet* ShownSet() const { return mSource->GetFileSet(mRunId); }

    // Set in SetUp, and still null if the base SetUp failed.
    UndoProbe* mMovie = nullptr;
    // Owned by the fixture; the display only gets the raw pointer and must drop it before this is
    // destroyed.
    std::unique_ptr<ZVideoDataSource> mSource;
    QUuid mRunId;
};

TEST_F(VNVideoPlayerPropertiesTest, ThePanelEntriesComeInTheirOrderWithTheirTypesAndSignals)
{
    // One expected row: property name, type name, whether it can be written, and its notify
    // signal.
    struct Entry
    {
        const char* mName;
        const char* mType;
        bool mWritable;
        // Null stands for a property without a notify signal.
        const char* mNotify;
    };
    // The order of the rows is part of the check, because row i is compared with the i-th property
    // the class declares. A new property has to be added here at the same position as in the
    // class.
    const Entry entries[] = {
        { "RecorderDialogProperty", "ZCommand", false, "RecorderDialogTriggered" },
        { "PlayerDialogProperty", "ZCommand", false, "PlayerDialogTriggered" },
        { "RecordProperty", "bool", false, "RecordCommandTriggered" },
        { "PreviewProperty", "bool", false, "PreviewCommandTriggered" },
        { "SnapshotProperty", "ZCommand", false, "SnapshotCommandTriggered" },
        { "FirstFrameProperty", "ZCommand", false, "FirstFrameTriggered" },
        { "PreviousFrameProperty", "ZCommand", false, "PreviousFrameTriggered" },
        { "PlayProperty", "bool", false, "PlayCommandTriggered" },
        { "NextFrameProperty", "ZCommand", false, "NextFrameTriggered" },
        { "LastFrameProperty", "ZCommand", false, "LastFrameTriggered" },
        { "PlaybackRateProperty", "ZListType", true, "NotifyPlaybackRateChanged" },
        { "PlaybackFrameRateProperty", "ZDoubleType", true, "NotifyPlaybackFrameRateChanged" },
        { "TimeSlider", "ZIntRangeButtonType", true, nullptr },
        { "DoneRecordingProperty", "ZCommand", false, "DoneRecordingTriggered" },
        { "SyncDataTimeProperty", "ZDoubleType", true, nullptr },
        { "SyncMovieTimeProperty", "ZDoubleType", true, nullptr },
        { "SyncOffsetProperty", "ZDoubleType", true, nullptr },
        { "AvailableFileSets", "ZListType", true, nullptr },
        { "SyncOffsetDialogProperty", "ZCommand", false, "SyncOffsetDialogTriggered" },
        { "CopyImageProperty", "ZCommand", false, "CopyImageTriggered" },
        { "SaveImageAsProperty", "ZCommand", false, "SaveImageAsTriggered" },
        { "SaveMovieAsProperty", "ZCommand", false, "SaveMovieAsTriggered" },
        { "PlaybackVolumeProperty", "ZIntRangeSliderType", true, nullptr },
        { "PlaybackMuteProperty", "bool", true, nullptr },
        { "PlayOnPageActivated", "bool", true, "NotifyPlayOnActivateChanged" },
    };
    const QMetaObject* meta = mMovie->metaObject();
    // The offset skips the properties inherited from base classes. A differing count has to end
    // the test, because the loop would otherwise ask for properties that do not exist or leave
    // some unchecked.
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), int(std::size(entries)));
    for (int i = 0; i < int(std::size(entries)); ++i) {
        const QMetaProperty property = meta->property(meta->propertyOffset() + i);
        SCOPED_TRACE(entries[i].mName);
        EXPECT_STREQ(property.name(), entries[i].mName);
        EXPECT_STREQ(property.typeName(), entries[i].mType);
        EXPECT_EQ(property.isWritable(), entries[i].mWritable);
        if (entries[i].mNotify)
            EXPECT_EQ(property.notifySignal().name(), QByteArray(entries[i].mNotify));
        else
            EXPECT_FALSE(property.hasNotifySignal());
        // There is neither a player nor a recorder here, so this also shows that the getters give
        // a value without them.
        EXPECT_TRUE(property.read(mMovie).isValid());
    }
    // A name the display does not have gives the text of an empty record.
    EXPECT_TRUE(mMovie->GetMetaData(QStringLiteral("NoSuchProperty")).isEmpty());
}

TEST_F(VNVideoPlayerPropertiesTest, WithoutAPlayerThePlaybackEntriesAreOffButPlayingOnActivationIsNot)
{
    for (const char* name : { "TimeSlider", "PlayProperty", "FirstFrameProperty", "PreviousFrameProperty",
             "NextFrameProperty", "LastFrameProperty", "PlaybackVolumeProperty", "PlaybackMuteProperty",
             "PlaybackRateProperty", "PlaybackFrameRateProperty", "PlayerDialogProperty",
             "SaveMovieAsProperty", "SyncDataTimeProperty", "AvailableFileSets" }) {
        // Names the property in the failure message, as the same expectation runs for the whole
        // list.
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadMeta(*mMovie, name)["enabled"], QStringLiteral("false"));
    }
    EXPECT_EQ(ReadMeta(*mMovie, "PlayOnPageActivated")["enabled"], QStringLiteral("true"));
    // With no player to ask, the frame rate reads as 30.
    EXPECT_DOUBLE_EQ(mMovie->property("PlaybackFrameRateProperty").value<ZDoubleType>().mNumber, 30.0);
    EXPECT_FALSE(mMovie->property("PlayProperty").toBool());
    EXPECT_TRUE(mMovie->property("PlaybackRateProperty").value<ZListType>().GetNames().isEmpty());
    // Writes that need a player reach nothing.
    mMovie->setProperty("TimeSlider", QVariant::fromValue(ZIntRangeButtonType(0, 100, 50)));
    // The value 50 written above was dropped, so the slider still reads 0.
    EXPECT_EQ(mMovie->GetTimeSlider().mValue, 0);
}

TEST_F(VNVideoPlayerPropertiesTest, AMovieTurnsThePlaybackEntriesOnAndTheSliderCarriesItsPairs)
{
    ScriptedVideoPlayer* player = GivePlayer(mMovie);
    mMovie->UpdateDisplayMode();
    // The tool tip checked first belongs to a player that is not playing, so the starting state is
    // pinned down here.
    ASSERT_EQ(player->GetState(), IVideoPlayer::Stopped);

    const MetaRecord slider = ReadMeta(*mMovie, "TimeSlider");
    EXPECT_EQ(slider["enabled"], QStringLiteral("true"));
    EXPECT_EQ(slider["facing"], QStringLiteral("2"));
    EXPECT_EQ(slider["Category"], Text(11020));
    EXPECT_EQ(slider["propertyGroupID"], QStringLiteral("-1"));
    // The leading digits are the codes that Qt's SIGNAL and SLOT macros put before a signature: 2
    // for a signal and 1 for a slot. Without them a string-based connect would not accept the
    // text.
    const QList<QPair<QString, QString>> pairs {
        { QStringLiteral("2sliderPressed()"), QStringLiteral("1PositionSliderPressed()") },
        { QStringLiteral("2sliderReleased()"), QStringLiteral("1PositionSliderReleased()") },
        { QStringLiteral("2sliderMoved(int)"), QStringLiteral("1PositionSliderMoved(int)") },
    };
    EXPECT_EQ(slider.mPairs, pairs);
    EXPECT_EQ(ReadMeta(*mMovie, "PlayProperty")["toolTip"], Text(10252));
    player->play();
    // The metadata follows the state of the player: the same property gave another tool tip before
    // play was called.
    EXPECT_EQ(ReadMeta(*mMovie, "PlayProperty")["toolTip"], Text(12730));
    EXPECT_TRUE(mMovie->property("PlayProperty").toBool());
    player->pause();
    EXPECT_EQ(ReadMeta(*mMovie, "SaveMovieAsProperty")["facing"], QStringLiteral("4"));

    mMovie->setProperty("TimeSlider", QVariant::fromValue(ZIntRangeButtonType(0, 10000, 2500)));
    // The slider value is handed on unchanged as the player's time: 2500 in, 2500 out.
    EXPECT_EQ(player->GetCurrentTime(), 2500);
    // The whole value is compared, so the range has to come back as 0 to 10000 along with the
    // position.
    EXPECT_EQ(mMovie->GetTimeSlider(), ZIntRangeButtonType(0, 10000, 2500));
}

TEST_F(VNVideoPlayerPropertiesTest, TheRateListRunsFromFastestToSlowestAndAWriteSetsThePlayersExponent)
{
    // Filled by the call beside the names, so that entry i of the list belongs to exponent i.
    QList<double> exponents;
    // Arguments are the lowest, the highest and the current exponent. A rate is a power of two, so
    // -2 to 2 covers a quarter of the speed up to four times the speed.
    const ZListType list = VNVideoPlayer::MakePlaybackRateList(-2, 2, 0, exponents);
    const QString faster = Text(12975);
    const QString slower = Text(12976);
    // Exponents 2, 1 and 0 become 4, 2 and 1 in the faster text; -1 and -2 become 2 and 4 in the
    // slower one. Normal speed thus counts as a faster entry.
    EXPECT_EQ(list.GetNames(),
        QStringList({ faster.arg(4), faster.arg(2), faster.arg(1), slower.arg(2), slower.arg(4) }));
    // The current exponent 0 is third in 2, 1, 0, -1, -2, which makes its index 2.
    EXPECT_EQ(list.GetIndex(), 2);
    EXPECT_EQ(exponents, QList<double>({ 2, 1, 0, -1, -2 }));
    // Exponent 5 is not between -2 and 2, so no entry is selected.
    EXPECT_EQ(VNVideoPlayer::MakePlaybackRateList(-2, 2, 5, exponents).GetIndex(), -1);
    // A locale with digits of its own writes its one in the slower entries.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // Decimal digits follow each other in Unicode, so the character after the locale's zero is its
    // one.
    const QChar one(QLocale().zeroDigit().unicode() + 1);
    // If the locale used the Latin digit, the replacement below would change nothing and the
    // comparison would prove nothing.
    ASSERT_NE(one, QLatin1Char('1'));
    // The range -1 to 0 gives two entries, normal speed and then half speed, so position 1 is the
    // slower one.
    EXPECT_EQ(VNVideoPlayer::MakePlaybackRateList(-1, 0, 0, exponents).GetNames().at(1),
        QString(slower).replace(QLatin1Char('1'), one).arg(2));
    // The entries looked up from here on are compared with the unchanged texts, so the default
    // locale has to be back first.
    QLocale::setDefault(QLocale::c());

    ScriptedVideoPlayer* player = GivePlayer(mMovie);
    ZListType rates = mMovie->property("PlaybackRateProperty").value<ZListType>();
    // Looked up by its text because the position depends on the range of exponents the player
    // offers.
    const int half = rates.GetNames().indexOf(slower.arg(2));
    ASSERT_GE(half, 0);
    EXPECT_EQ(rates.GetNames().at(rates.GetIndex()), faster.arg(1));
    rates.SetIndex(half);
    mMovie->setProperty("PlaybackRateProperty", QVariant::fromValue(rates));
    // Half speed is two to the power of -1.
    EXPECT_EQ(player->GetPlaybackRateExponent(), -1);
    EXPECT_EQ(mMovie->property("PlaybackRateProperty").value<ZListType>().GetIndex(), half);
    // One index before the list and one past its end. Both must leave the -1 set above, so a
    // rejected write does not fall back to normal speed either.
    for (int index : { -1, 99 }) {
        rates.SetIndex(index);
        mMovie->setProperty("PlaybackRateProperty", QVariant::fromValue(rates));
        EXPECT_EQ(player->GetPlaybackRateExponent(), -1) << index;
    }
}

TEST_F(VNVideoPlayerPropertiesTest, RightToLeftTheFrameStepsSwapTheirEnds)
{
    // Set before the player is given, so the display is built up and updated right to left from
    // the start.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ScriptedVideoPlayer* player = GivePlayer(mMovie);
    mMovie->UpdateDisplayMode();
    const MetaRecord first = ReadMeta(*mMovie, "FirstFrameProperty");
    EXPECT_EQ(first["displayName"], Text(10111));
    // In this direction the first-frame entry takes the icon of the jump to the end, to match what
    // the command does below.
    EXPECT_EQ(first["icon"], QStringLiteral("control_JumpToEnd.ico"));
    EXPECT_EQ(ReadMeta(*mMovie, "NextFrameProperty")["icon"], QStringLiteral("control_PreviousFrame.ico"));
    // The movie has to stand at its beginning, otherwise being near the end afterwards would prove
    // nothing.
    ASSERT_EQ(player->GetCurrentTime(), 0);
    emit mMovie->FirstFrameTriggered();
    // The scripted movie is 10000 long. The limit is lower because the last frame may start
    // somewhat before the end.
    EXPECT_GT(player->GetCurrentTime(), 9000) << "the first-frame command goes to the end";

    QApplication::setLayoutDirection(Qt::LeftToRight);
    // The text is made when it is asked for: changing the direction is enough, with no update of
    // the display in between.
    EXPECT_EQ(ReadMeta(*mMovie, "FirstFrameProperty")["displayName"], Text(10106));
}

TEST_F(VNVideoPlayerPropertiesTest, AFrameRateIsSetOnceAndARefusedOneIsAnnouncedBack)
{
    ScriptedVideoPlayer* player = GivePlayer(mMovie);
    // Tells of an accepted rate and carries the new value.
    QSignalSpy changed(mMovie, &VNVideoPlayer::NotifyPlaybackFrameRateChanged);
    QSignalSpy refreshed(mMovie, &VNVideoPlayer::UpdateProperty);
    mMovie->setProperty("PlaybackFrameRateProperty", QVariant::fromValue(ZDoubleType(15.0)));
    EXPECT_DOUBLE_EQ(player->GetPlaybackFrameRate().Value(), 15.0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 15.0);
    // An accepted write sends no refresh of its own; the refresh is the answer to a write that was
    // turned down.
    EXPECT_EQ(refreshed.count(), 0);
    // The same rate again sets nothing; the panel is told to show the player's rate.
    mMovie->setProperty("PlaybackFrameRateProperty", QVariant::fromValue(ZDoubleType(15.0)));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(VNVideoPlayerPropertiesTest, TypedValuesThatAreNoTimeOrRateChangeNothingInAnyLocale)
{
    // A run with its file set is shown so that the sync properties have something to write to.
    // Without one, unchanged values would say little about the checks on the input.
    ShowRunMovie();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* mProperty;
        double mValue;
    };
    // NaN compares false with everything, so a plain test for too small or too large lets it
    // through; it needs a check of its own beside the infinities and the values out of range.
    const Case cases[] = {
        { "SyncDataTimeProperty", std::nan("") },
        { "SyncDataTimeProperty", infinity },
        { "SyncDataTimeProperty", -infinity },
        // Beyond the widest data range and the movie's length around it.
        { "SyncDataTimeProperty", 1e39 },
        { "SyncOffsetProperty", std::nan("") },
        { "SyncOffsetProperty", -1e39 },
        { "SyncMovieTimeProperty", infinity },
        { "PlaybackFrameRateProperty", std::nan("") },
        { "PlaybackFrameRateProperty", infinity },
        { "PlaybackFrameRateProperty", 0.0 },
        { "PlaybackFrameRateProperty", -25.0 },
        { "PlaybackFrameRateProperty", 1e6 },
    };
    // The second locale writes its decimals with a comma, so a value that passes through text on
    // its way would show here.
    for (const QLocale& locale : { QLocale::c(), QLocale(QLocale::German, QLocale::Germany) }) {
        QLocale::setDefault(locale);
        for (const Case& entry : cases) {
            SCOPED_TRACE(std::string(entry.mProperty) + " " + std::to_string(entry.mValue) + " "
                + locale.name().toStdString());
            // Read anew for each case and compared after the write, so a case is measured against
            // the rate just before it.
            const ZFrameRate rate = mMovie->GetPlayer()->GetPlaybackFrameRate();
            mMovie->setProperty(entry.mProperty, QVariant::fromValue(ZDoubleType(entry.mValue)));
            EXPECT_DOUBLE_EQ(mMovie->GetSyncDataTimeProperty().mNumber, 0.0);
            EXPECT_DOUBLE_EQ(mMovie->GetSyncOffsetProperty().mNumber, 0.0);
            EXPECT_DOUBLE_EQ(mMovie->GetSyncMovieTimeProperty().mNumber, 0.0);
            // The file set is asked as well as the display, since the offset is stored there.
            EXPECT_DOUBLE_EQ(ShownSet()->GetSyncOffset(), 0.0);
            EXPECT_EQ(mMovie->GetPlayer()->GetPlaybackFrameRate(), rate);
        }
    }
}

TEST_F(VNVideoPlayerPropertiesTest, ADataTimeSetsTheOffsetOnceAndTheOtherTwoStayReadOnly)
{
    ScriptedVideoPlayer* player = ShowRunMovie();
    // The player counts in milliseconds while the sync properties count in seconds, so the movie
    // stands at 1.0.
    player->SlotSetCurrentTime(1000);
    mMovie->setProperty("SyncDataTimeProperty", QVariant::fromValue(ZDoubleType(4.0)));
    EXPECT_DOUBLE_EQ(mMovie->GetSyncDataTimeProperty().mNumber, 4.0);
    // The offset is movie time minus data time: 1.0 - 4.0 = -3.0.
    EXPECT_DOUBLE_EQ(ShownSet()->GetSyncOffset(), -3.0);
    // The same data time again is no change, wherever the movie stands meanwhile.
    player->SlotSetCurrentTime(2000);
    mMovie->setProperty("SyncDataTimeProperty", QVariant::fromValue(ZDoubleType(4.0)));
    // Working the offset out again at the new position would give 2.0 - 4.0 = -2.0.
    EXPECT_DOUBLE_EQ(ShownSet()->GetSyncOffset(), -3.0);
    mMovie->setProperty("SyncOffsetProperty", QVariant::fromValue(ZDoubleType(1.5)));
    // Disabled in the metadata only keeps the panel from editing the entry; a write through the
    // property still sets the offset.
    EXPECT_DOUBLE_EQ(ShownSet()->GetSyncOffset(), 1.5);

    // The first pass looks at the entries outside sync mode and the second inside it, where they
    // might be expected to open up.
    for (bool syncing : { false, true }) {
        if (syncing)
            mMovie->EnterSyncMode();
        for (const char* name : { "SyncMovieTimeProperty", "SyncOffsetProperty" }) {
            SCOPED_TRACE(name);
            EXPECT_EQ(ReadMeta(*mMovie, name)["enabled"], QStringLiteral("false"));
        }
        EXPECT_EQ(ReadMeta(*mMovie, "SyncDataTimeProperty")["enabled"], QStringLiteral("true"));
    }
    mMovie->ExitSyncMode();
}

TEST_F(VNVideoPlayerPropertiesTest, AnotherRunIsChosenAsAnUndoStepUntilAnAnalysisExists)
{
    ShowRunMovie();
    mControl->CreateEmptyRun();
    const QUuid second = mControl->GetRunUid(Run(2));
    // The file set must be in the source before the list is renewed. The member pointer used for
    // that works on mMovie, which is no FileSetAccess, because a function brought in by a using
    // declaration keeps VNVideoPlayer as the class in its pointer type.
    mSource->CreateFileSet(second, 2);
    (mMovie->*&FileSetAccess::UpdateAvailableFileSets)();
    const ZListType sets = mMovie->property("AvailableFileSets").value<ZListType>();
    ASSERT_EQ(sets.GetNames().size(), 2);
    // The run already shown stays selected although another one has joined the list.
    EXPECT_EQ(sets.GetIndex(), 0);
    const MetaRecord entry = ReadMeta(*mMovie, "AvailableFileSets");
    EXPECT_EQ(entry["enabled"], QStringLiteral("true"));
    EXPECT_EQ(entry["displayName"], mControl->GetRunName(Run(1)));
    EXPECT_EQ(entry["facing"], QStringLiteral("2"));

    // Choosing an entry means writing the list back with another index; the names are the ones
    // just read.
    mMovie->setProperty("AvailableFileSets", QVariant::fromValue(ZListType(1, sets.GetNames())));
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), Text(10325).arg(sets.GetNames().at(1)));
    EXPECT_EQ(mMovie->GetCurrentFileSetID(), second);
    // The list has two entries, so index 7 points at nothing.
    mMovie->setProperty("AvailableFileSets", QVariant::fromValue(ZListType(7, sets.GetNames())));
    EXPECT_EQ(MainStack()->count(), 1) << "an entry out of the list changes nothing";

    // An overlay for the chosen run is enough to lock the choice; analysis mode itself is not
    // entered.
    ASSERT_NE(mMovie->CreateAnalysisOverlay(second, mMovie->GetPlayer(), mMovie->GetPlayer(), nullptr, false),
        nullptr);
    EXPECT_EQ(ReadMeta(*mMovie, "AvailableFileSets")["enabled"], QStringLiteral("false"));
}

TEST_F(VNVideoPlayerPropertiesTest, TheDialogsTakeTheCategoriesOfTheEntriesTheyShow)
{
    GivePlayer(mMovie);
    mMovie->UpdateDisplayMode();
    EXPECT_EQ(ReadMeta(*mMovie, "PlaybackVolumeProperty")["Category"], Text(11020));
    EXPECT_EQ(ReadMeta(*mMovie, "SyncOffsetProperty")["Category"], Text(12853));
    // Sets a known value before the spy is attached, so the count does not depend on the default
    // and this write is not counted.
    mMovie->setProperty("PlayOnPageActivated", true);
    QSignalSpy activation(mMovie, &VNVideoPlayer::NotifyPlayOnActivateChanged);
    mMovie->setProperty("PlayOnPageActivated", true);
    mMovie->setProperty("PlayOnPageActivated", false);
    // Of the two writes under the spy, true repeats the value and only false changes it.
    EXPECT_EQ(activation.count(), 1) << "only a change is announced";
}

TEST_F(VNVideoPlayerPropertiesTest, AnotherRunsMovieLoadedDuringAnAnalysisAsksForOneRebuild)
{
    ShowRunMovie();
    mControl->CreateEmptyRun();
    const QUuid second = mControl->GetRunUid(Run(2));
    mSource->CreateFileSet(second, 2);
    // Both runs need an overlay, so that the display can go back into analysis on the second movie
    // as it was on the first.
    for (const QUuid& run : { mRunId, second })
        ASSERT_NE(
            mMovie->CreateAnalysisOverlay(run, mMovie->GetPlayer(), mMovie->GetPlayer(), nullptr, false),
            nullptr);
    mMovie->EnterAnalysisMode();
    ASSERT_TRUE(mMovie->IsInAnalysisMode());
    // Lets the rebuild asked for by entering the analysis run out before the spy starts to count.
    QCoreApplication::processEvents();
    QSignalSpy requests(mMovie, &VNVideoPlayer::RebuildRequest);
    // Leaving the analysis, the other movie and entering its analysis each ask.
    ZUndoStack::Instance()->Push(
        new ReplaceSensorVideoCommand(mMovie, mSource.get(), second, QStringLiteral("r")));
    // The command leaves and enters the mode within the push, so the display is in analysis again
    // before events are processed.
    EXPECT_TRUE(mMovie->IsInAnalysisMode());
    EXPECT_EQ(mMovie->GetCurrentFileSetID(), second);
    QCoreApplication::processEvents();
    // Several requests in the same turn of the event loop are merged into one signal.
    EXPECT_EQ(requests.count(), 1);
    mMovie->ExitAnalysisMode();
    // The command on the stack holds pointers to the display and the source, so it is removed
    // while both are still there.
    ZUndoStack::Instance()->Clear();
}

TEST_F(VNVideoPlayerPropertiesTest, RebuildsAskedForInOneTurnAreCarriedOutOnce)
{
    GivePlayer(mMovie);
    QSignalSpy requests(mMovie, &VNVideoPlayer::RebuildRequest);
    mMovie->RequestRebuild(QStringLiteral("first"));
    // Entering sync mode asks for a rebuild itself, which makes it the second of the three
    // requests.
    mMovie->EnterSyncMode();
    mMovie->RequestRebuild(QStringLiteral("third"));
    // The count is already one before events are processed: the first request is signalled at once
    // and the later ones join it.
    EXPECT_EQ(requests.count(), 1);
    // Processing events ends the turn; after that a request is signalled again.
    QCoreApplication::processEvents();
    mMovie->RequestRebuild(QStringLiteral("next turn"));
    EXPECT_EQ(requests.count(), 2);
    QCoreApplication::processEvents();
    mMovie->ExitSyncMode();
}

} // namespace
