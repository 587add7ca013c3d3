/*
 * Pins the names, file patterns and identifiers used for video, then exercises the small functions
 * that work on the same global tables. Those functions match a compressor against the ignore
 * table, fill the player texts and overlay tables, and count the uses of an id. The filled tables
 * outlive the test that filled them, so checks for an empty table depend on what ran earlier in
 * the process.
 */
#include "framework/constants/VideoConstants.h"

#include <gtest/gtest.h>

TEST(VideoConstants, NamesPatternsAndIdentifiers)
{
    QStringList names;
    for (const QByteArray& name : MoviePropertyNameList)
        names << QString::fromLatin1(name);
    EXPECT_EQ(names.join(QLatin1Char(',')),
        QStringLiteral("AvailableFileSets,CopyImageProperty,DoneRecordingProperty,FirstFrameProperty,"
                       "LastFrameProperty,NextFrameProperty,PlayProperty,PlayOnPageActivated,"
                       "PlaybackFrameRateProperty,PlaybackMuteProperty,PlaybackRateProperty,"
                       "PlaybackVolumeProperty,PlayerDialogProperty,PreviewProperty,PreviousFrameProperty,"
                       "RecordProperty,RecorderDialogProperty,SaveImageAsProperty,SaveMovieAsProperty,"
                       "SnapshotProperty,SyncDataTimeProperty,SyncMovieTimeProperty,SyncOffsetProperty,"
                       "SyncOffsetDialogProperty,TimeSlider"));
    // The single constants must keep the spelling their entries have in the list above.
    EXPECT_EQ(MoviePlaybackVolumeProperty, QByteArray("PlaybackVolumeProperty"));
    EXPECT_EQ(MovieTimeSliderProperty, QByteArray("TimeSlider"));
    EXPECT_EQ(MovieFilePatterns, QStringLiteral("*.3gp *.avi *.mov *.mp4 *.m4v"));
    EXPECT_EQ(
        ImageFilePatterns, QStringLiteral("*.bmp *.gif *.ico *.jpg *.jpeg *.png *.svg *.tiff *.wbmp *.webp"));
    EXPECT_EQ(TrackedObjectNamespace, QStringLiteral("TrackedObject"));
    // This id and the next differ in one digit only, the fourth: 8dfe against 8dff.
    EXPECT_EQ(DefaultDeviceId.toString(), QStringLiteral("{8dfe7bf1-ff1e-4f38-b286-11d231bfc796}"));
    EXPECT_EQ(NoDeviceId.toString(), QStringLiteral("{8dff7bf1-ff1e-4f38-b286-11d231bfc796}"));
    // The message has one place marker, which takes the word for the recorder.
    EXPECT_EQ(AudioRecorderAllocationMessage.arg(AudioRecorderWord),
        QStringLiteral("Failed to allocate memory for Audio Recorder"));
    EXPECT_EQ(OutputFileLogFormat, QStringLiteral("%1 Set Output File To: %2"));
    EXPECT_TRUE(MovieIdentifierPairs.isEmpty());
}

TEST(VideoConstants, IgnoredCompressorsMatchExactly)
{
    // \xAE is the Latin-1 byte of the registered sign, and converting the name back to Latin-1
    // compares it byte by byte. The space after the escape matters: a hex digit there would be
    // read as part of it.
    EXPECT_EQ(IgnoredCompressorTable[12].mName.toLatin1(), QByteArray("Intel Indeo\xAE Video 4.5"));
    EXPECT_EQ(
        IgnoredCompressorTable[13].mName.toLatin1(), QByteArray("Indeo\xAE video 5.10 Compression Filter"));
    // A disabled record with an empty name. Its type is 0 like the others, so a lookup of an empty
    // name with type 0 would hit it if only name and type were compared; the table below expects
    // false for that.
    EXPECT_FALSE(IgnoredCompressorTable[16].mEnabled);
    EXPECT_TRUE(IgnoredCompressorTable[16].mName.isEmpty());
    int enabled = 0;
    for (const IgnoredCompressor& record : IgnoredCompressorTable) {
        enabled += record.mEnabled ? 1 : 0;
        EXPECT_EQ(record.mEnumeratorType, 0);
    }
    // Counts the enabled records, so switching a single one on or off fails here even if its name
    // is not checked.
    EXPECT_EQ(enabled, 11);

    // A name is ignored only on an exact, case-sensitive match together with its type. "Microsoft
    // RLE" is therefore found with type 0 but not with type 1.
    const struct
    {
        QString name;
        int type;
        bool ignored;
    } cases[] = {
        { QStringLiteral("Microsoft RLE"), 0, true },
        { QStringLiteral("microsoft rle"), 0, false },
        { QStringLiteral("DV Video Encoder"), 0, false },
        { QStringLiteral("Microsoft RLE"), 1, false },
        { QString::fromLatin1("Intel Indeo\xAE Video 4.5"), 0, true },
        { QString(), 0, false },
        { QStringLiteral("Huffyuv v2.1.1"), 0, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsIgnoredByDefault(c.name, c.type), c.ignored) << c.name.toStdString();
}

TEST(VideoConstants, ReaderSubtypesAreTheMediaFormatIdentifiers)
{
    QStringList ids;
    for (const QUuid& id : ReaderNativeVideoSubtypes)
        ids << id.toString();
    // The ids differ only in their first group and share the rest, so a mix-up shows in the first
    // eight digits. Their order is pinned as well, which the check of position 3 below relies on.
    EXPECT_EQ(ids,
        (QStringList { "{00000015-0000-0010-8000-00aa00389b71}", "{00000016-0000-0010-8000-00aa00389b71}",
            "{00000014-0000-0010-8000-00aa00389b71}", "{32595559-0000-0010-8000-00aa00389b71}",
            "{32315659-0000-0010-8000-00aa00389b71}", "{56555949-0000-0010-8000-00aa00389b71}",
            "{3231564e-0000-0010-8000-00aa00389b71}" }));
    EXPECT_EQ(Yuy2VideoSubtype, ReaderNativeVideoSubtypes.at(3));
}

// Taken as the program starts: other tests of the program fill the table before this one runs.
const bool kVideoTextsEmptyAtStart = VideoPlayerTextList[BeforeStartText].isEmpty();

TEST(VideoConstants, PlayerTextsAndOverlayTables)
{
    EXPECT_TRUE(kVideoTextsEmptyAtStart);
    // Each text becomes its own id, so the joined line shows which id fills which slot. The slots
    // do not follow the order of the ids: 10371 stands between 13176 and 10351.
    FillVideoPlayerTexts([](int id) { return QString::number(id); });
    QStringList texts;
    for (const QString& text : VideoPlayerTextList)
        texts << text;
    EXPECT_EQ(texts.join(QLatin1Char(',')), QStringLiteral("10349,10350,13175,13176,10371,10351,10352"));

    // The first call finds the tables empty and fills them, the second leaves them alone and
    // returns false. This holds only if nothing in the process has filled them before.
    EXPECT_TRUE(FillOverlayTablesIfEmpty());
    EXPECT_FALSE(FillOverlayTablesIfEmpty());
    EXPECT_EQ(OverlayCursorShapes.value(1), Qt::ArrowCursor);
    // CrossCursor is not the default that value() gives for a missing key, so this shows that key
    // 0 is present.
    EXPECT_EQ(OverlayCursorShapes.value(0), Qt::CrossCursor);
    EXPECT_EQ(MagnifierZoomLevels, (QMap<int, double> { { 0, 0.0 }, { 1, 2.0 }, { 2, 4.0 } }));
    EXPECT_EQ(OverlayToolKinds, (QList<int> { 1288, 1287, 1282, 1281, 1280, 1283, 1284 }));
    // Stops the test here on a wrong size, because at() below must not be given an index out of
    // range.
    ASSERT_EQ(TrackGradientStops.size(), 5);
    EXPECT_EQ(TrackGradientStops.at(1), (QGradientStop { 0.25, QColor(Qt::green) }));
    EXPECT_EQ(TrackGradientStops.at(4), (QGradientStop { 1.0, QColor(Qt::white) }));
}

TEST(VideoConstants, DepositoryUseCountsRemoveBelowOne)
{
    QMap<QUuid, int>& counts = DepositoryUseCounts[0];
    // A fresh id keeps the counts independent of whatever else the global map holds.
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ(RetainDepositoryUse(counts, id), 1);
    EXPECT_EQ(RetainDepositoryUse(counts, id), 2);
    EXPECT_EQ(ReleaseDepositoryUse(counts, id), 1);
    // The count has gone 1, 2, 1 and now 0, and reaching 0 drops the entry from the map.
    EXPECT_EQ(ReleaseDepositoryUse(counts, id), 0);
    EXPECT_FALSE(counts.contains(id));
    // Releasing an id that is not in the map returns 0 and does not go negative.
    EXPECT_EQ(ReleaseDepositoryUse(counts, id), 0);
    EXPECT_TRUE(DepositoryUseCounts[1].isEmpty());
}
