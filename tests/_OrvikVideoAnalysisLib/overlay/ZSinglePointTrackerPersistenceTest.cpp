/*
 * Saves tracks to DOM elements, loads them back and compares storages, markers, vectors and pixels
 * with what went in. Some tests load the element into the same overlay while the source track
 * still lives, so both tracks use the same data sets in the repository. The reopening test instead
 * resets the repository and builds a new overlay, which needs a fixed order: save, reset, load the
 * repository, delete the old overlay, load the new one. Further tests damage or trim the element
 * first and check what the load makes of it.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"
#include "tests/support/data/KeepValueFiles.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace {
class TrackerPersistenceTest : public TrackingFixture
{
protected:
    // Frames lie 1/30 second apart. Points are written and looked up through this one expression,
    // so both sides use exactly the same double.
    static double Time(int frame) { return frame / 30.0; }

    ZSinglePointTracker* Track(int frames)
    {
        ZSinglePointTracker* tracker = NewTracker();
        // x moves steadily and y follows a parabola, so the track has a changing y velocity and a
        // y acceleration of 2 px per frame squared. Frame 3, for example, lies at (180, 273).
        for (int frame = 0; frame < frames; ++frame)
            tracker->SetTrackPointAt(Time(frame), 150.0 + 10 * frame, 300.0 - 12 * frame + frame * frame);
        return tracker;
    }

    void ShowFrame(int frame)
    {
        // The overlay shows markers up to the current frame, so this decides which of them are
        // visible and which one counts as current for the vectors.
        OrvikVideo::OverlayFrame shown;
        shown.mTime = Time(frame);
        mOverlay->SetCurrentFrame(shown);
    }

    // The new element becomes the root of the caller's document. XML allows one root, so a test
    // that saves twice passes a fresh document each time.
    static QDomElement Saved(ZSinglePointTracker* tracker, QDomDocument& document)
    {
        QDomElement element = document.createElement(QStringLiteral("TrackedObject"));
        document.appendChild(element);
        tracker->Save(element);
        return element;
    }

    static QStringList Keys(const QDomElement& tracked)
    {
        // The keys come in document order, which lets a test compare the order as well as the
        // content. Without a Measurements child the null element yields no entries and the list is
        // empty.
        QStringList keys;
        const QDomElement measurements = tracked.firstChildElement(QStringLiteral("Measurements"));
        for (QDomElement entry = measurements.firstChildElement(QStringLiteral("Measurement"));
             !entry.isNull(); entry = entry.nextSiblingElement(QStringLiteral("Measurement")))
            keys << entry.attribute(QStringLiteral("Storage"));
        return keys;
    }

    // Drops the entries of the quantities not kept.
    static void KeepOnly(QDomElement& tracked, const QStringList& kept)
    {
        QDomElement measurements = tracked.firstChildElement(QStringLiteral("Measurements"));
        QDomElement entry = measurements.firstChildElement(QStringLiteral("Measurement"));
        while (!entry.isNull()) {
            // The next sibling is fetched before the removal, because a node taken out of its
            // parent no longer has siblings to step to.
            QDomElement next = entry.nextSiblingElement(QStringLiteral("Measurement"));
            if (!kept.contains(entry.attribute(QStringLiteral("Storage"))))
                measurements.removeChild(entry);
            entry = next;
        }
    }

    // The element is taken by value so that a temporary, such as the result of Saved, can be
    // passed; the copy still refers to the same DOM node. The caller gets a second track in the
    // current overlay, next to the one that was saved.
    ZSinglePointTracker* Loaded(QDomElement element)
    {
        auto* loaded = dynamic_cast<ZSinglePointTracker*>(CreateTrackObject(2, mOverlay));
        loaded->Load(element);
        return loaded;
    }

    QImage Drawn()
    {
        // Player, overlay, scene and image all measure 640 by 480 at scale 1, so a scene position
        // is also a pixel position. The pixel comparison of the reopening test depends on that.
        mPlayer->resize(640, 480);
        mOverlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
        mScene.setSceneRect(0, 0, 640, 480);
        QImage image(640, 480, QImage::Format_ARGB32);
        // A new QImage has undefined content, so it is filled before anything is painted;
        // otherwise two drawings could differ in their background.
        image.fill(Qt::white);
        QPainter painter(&image);
        mScene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
        return image;
    }

    // The experiment saved, closed and opened again: the repository first, then the overlay.
    ZSinglePointTracker* Reopened(ZSinglePointTracker* tracker)
    {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("Experiment"));
        document.appendChild(root);
        mRepository->Save(root);
        // The qualification is needed because the Saved of this class, which takes a tracker,
        // hides the inherited one that takes an overlay.
        QDomElement overlayElement = VideoOverlayFixture::Saved(mOverlay, document);
        // The data sets are looked up through the old track's storages, so this has to happen
        // while the repository still holds them, before the reset. A storage whose data set is not
        // found is passed over.
        for (int quantity : tracker->GetQuantities()) {
            ZDepositoryDataStorage* storage = tracker->GetStorage(quantity);
            if (ZDataSet* dataSet = mRepository->GetVideoAnalysisMeasurement(storage->GetMeasurementId())
                                        ->GetDataSet(storage->GetDataSetId()))
                KeepValueFiles(*dataSet);
        }
        // The old overlay outlives the reset and the load, and is deleted only when the repository
        // holds the reopened measurements. Its deletion therefore runs against them and would show
        // if it took them along.
        ZVideoOverlay* old = mOverlay;
        mRepository->Reset();
        // The run with number 4 is made anew after the reset and before the load, since the saved
        // track's measurements belong to that run.
        mRepository->CreateParameterRun(0, 4, QStringLiteral("Run 4"));
        mRepository->Load(root);
        DeleteVideoOverlay(old);
        mOverlay = MakeRealOverlay(2);
        // The overlay's Load is given the parent of the saved overlay element, not that element
        // itself.
        QDomElement display = overlayElement.parentNode().toElement();
        mOverlay->Load(display);
        // Anything but exactly one tracked object counts as a failed reopening. The null result,
        // also given when the object is of another type, is caught by the caller's assertion.
        if (mOverlay->GetTrackedObjects().size() != 1)
            return nullptr;
        return dynamic_cast<ZSinglePointTracker*>(mOverlay->GetTrackedObjects().first());
    }
};
} // namespace

// Compares the complete key list, so a quantity that is added, dropped or moved in the saved order
// fails here.
TEST_F(TrackerPersistenceTest, SavingWritesWhichDataSetHoldsEachQuantityInQuantityOrder)
{
    ZSinglePointTracker* tracker = Track(3);
    QDomDocument document;
    const QDomElement element = Saved(tracker, document);
    EXPECT_EQ(Keys(element),
        QStringList({ "xPosition", "yPosition", "xVelocity", "yVelocity", "xAcceleration", "yAcceleration",
            "cylRo", "cylFi", "cylRoVelocity", "cylFiVelocity", "cylRoAcceleration", "cylFiAcceleration",
            "TangentialVelocity", "ArcLength" }));
    // The base's keys come first, the measurements last.
    EXPECT_EQ(element.attribute(QStringLiteral("Name")), tracker->GetName());
    EXPECT_EQ(element.lastChildElement().tagName(), QStringLiteral("Measurements"));
    // Matches the text QUuid writes: lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12
    // within braces.
    const QRegularExpression uuid(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    const QDomElement x = element.firstChildElement(QStringLiteral("Measurements")).firstChildElement();
    EXPECT_TRUE(uuid.match(x.attribute(QStringLiteral("DataSetID"))).hasMatch());
    // The attributes are turned back into QUuid before comparing, so the check is on the
    // identifier and not on its spelling. The first entry is xPosition, as the key list above
    // established.
    EXPECT_EQ(QUuid(x.attribute(QStringLiteral("DataSourceID"))),
        tracker->GetStorage(ZSinglePointTracker::XPosition)->GetMeasurementId());
    EXPECT_EQ(QUuid(x.attribute(QStringLiteral("DataSetID"))),
        tracker->GetStorage(ZSinglePointTracker::XPosition)->GetDataSetId());
}

// Takes one track through a full close and reopen, then edits it, to show that a loaded point
// behaves like one that was clicked.
TEST_F(TrackerPersistenceTest, AReopenedTrackHasItsMarkersLookAndVectorsAndAReclickCanBeUndone)
{
    ZSinglePointTracker* tracker = Track(8);
    tracker->SetMarkerShape(ZTrackObject::Dot);
    tracker->SetMarkerSize(ZTrackObject::Large);
    tracker->SetColor(QColor(0, 0, 255));
    tracker->SetShowVelocityVectors(ZTrackObject::Always);
    tracker->SetShowAccelVectors(ZTrackObject::CurrentFrame);
    tracker->SetVelocityVectorsZoom(2);
    // Of the eight frames, 6 and 7 lie after the current one, so the drawing also covers markers
    // that must stay hidden.
    ShowFrame(5);
    const QImage before = Drawn();
    // The end point is copied out now, because Reopened deletes the overlay this track belongs to.
    QPointF velocityEnd = tracker->GetMarker(Time(4))->GetVelocityLine(0).p2();

    ZSinglePointTracker* reopened = Reopened(tracker);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->IsLoading());
    EXPECT_EQ(reopened->GetStorageCount(), 14);
    EXPECT_EQ(reopened->GetMarkerShape(), int(ZTrackObject::Dot));
    EXPECT_EQ(reopened->GetShowVelocityVectors(), int(ZTrackObject::Always));
    // The new overlay has not been given a current frame by the test yet; visibility and the
    // current-frame vectors below need the same one as before.
    ShowFrame(5);
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        ZTrackObjectMarker* marker = reopened->GetMarker(Time(frame));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetFillColor(), QColor(0, 0, 255));
        EXPECT_EQ(marker->isVisible(), frame <= 5);
        // The picture point of a loaded track is computed back from the stored world values
        // through the calibration, hence the tolerance instead of an exact comparison.
        const std::optional<QPointF> point = reopened->GetPicturePoint(Time(frame));
        ASSERT_TRUE(point.has_value());
        EXPECT_NEAR(point->x(), 150.0 + 10 * frame, 1e-3);
    }
    // Always puts the velocity on frame 4 although it is not current, while CurrentFrame puts the
    // acceleration on frame 5 and leaves frame 4 without.
    EXPECT_TRUE(reopened->GetMarker(Time(4))->IsVelocityShown());
    EXPECT_TRUE(reopened->GetMarker(Time(5))->IsAccelerationShown());
    EXPECT_FALSE(reopened->GetMarker(Time(4))->IsAccelerationShown());
    const QPointF reopenedEnd = reopened->GetMarker(Time(4))->GetVelocityLine(0).p2();
    EXPECT_NEAR(reopenedEnd.x(), velocityEnd.x(), 1e-3);
    EXPECT_NEAR(reopenedEnd.y(), velocityEnd.y(), 1e-3);
    const QImage after = Drawn();
    // Colours are compared at the place of each point only, not over the whole image. Frames 6 and
    // 7 are included, though their markers are hidden in both drawings.
    for (int frame = 0; frame < 8; ++frame) {
        const QPoint place = mOverlay->mapToScene(*reopened->GetPicturePoint(Time(frame))).toPoint();
        EXPECT_EQ(after.pixelColor(place), before.pixelColor(place)) << frame;
    }

    // A re-click on a loaded point, then its undo: the old point and its world values come back.
    std::optional<double> oldX;
    std::optional<double> oldY;
    // The old coordinates are fetched before the re-click overwrites them. They are picture
    // coordinates, and handing them back to SetTrackPointAt is the whole undo.
    ASSERT_TRUE(reopened->GetTrackPointAt(Time(3), oldX, oldY));
    ZDepositoryDataStorage* x = reopened->GetStorage(ZSinglePointTracker::XPosition);
    const QVector<double> xs = Values(x);
    reopened->SetTrackPointAt(Time(3), 400.0, 100.0);
    // With the origin at x = 100 and 100 px per unit, the value of frame 3 goes from (180 - 100) /
    // 100 = 0.8 to (400 - 100) / 100 = 3.0.
    EXPECT_NE(Values(x), xs);
    reopened->SetTrackPointAt(Time(3), oldX, oldY);
    const QVector<double> restored = Values(x);
    // The restored values went from world to picture and back, so they are compared with a
    // tolerance. The sizes are asserted first because the loop indexes both vectors.
    ASSERT_EQ(restored.size(), xs.size());
    for (int i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(restored[i], xs[i], 1e-6) << i;
}

// Loading completes a track from its positions: storages the element does not name are created,
// provided the positions belong to a run of the movie.
TEST_F(TrackerPersistenceTest, QuantitiesAFileLacksAreAddedInTheRunOfItsPositions)
{
    ZSinglePointTracker* source = Track(4);
    QDomDocument document;
    QDomElement element = Saved(source, document);
    // Six of the fourteen quantities stay in the element, so the load has to add the other eight,
    // from cylRo to ArcLength.
    KeepOnly(
        element, { "xPosition", "yPosition", "xVelocity", "yVelocity", "xAcceleration", "yAcceleration" });
    ZSinglePointTracker* loaded = Loaded(element);
    EXPECT_EQ(loaded->GetStorageCount(), 14);
    for (int quantity : loaded->GetQuantities())
        EXPECT_EQ(loaded->GetStorage(quantity)->GetRunNumber(), 4u) << quantity;
    // cylFi was among the entries dropped, so this unit was set on an added storage and not read
    // from the element.
    EXPECT_EQ(loaded->GetStorage(ZSinglePointTracker::CylFi)->GetUnit(), ZSinglePointTracker::DegreesUnit);
    QDomDocument again;
    EXPECT_EQ(Keys(Saved(loaded, again)).size(), 14);

    // Positions in user tables (no run of the movie) get no tables added.
    ZDepository* depository = mOverlay->GetDepository();
    ZDepositoryDataStorage* tableX
        = depository->AddStorage(ZDepositoryDataStorage::UserEnteredRun, 1280, 6, QStringLiteral("x"),
            QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("T"), nullptr, source, true);
    ZDepositoryDataStorage* tableY
        = depository->AddStorage(ZDepositoryDataStorage::UserEnteredRun, 1280, 6, QStringLiteral("y"),
            QStringLiteral("y"), QStringLiteral("y"), QStringLiteral("T"), nullptr, source, true);
    QDomDocument tables;
    QDomElement tracked = tables.createElement(QStringLiteral("TrackedObject"));
    QDomElement measurements = tables.createElement(QStringLiteral("Measurements"));
    tracked.appendChild(measurements);
    const std::pair<const char*, ZDepositoryDataStorage*> entries[]
        = { { "xPosition", tableX }, { "yPosition", tableY } };
    // The element is put together by hand with the two identifiers each entry needs, since no
    // tracker ever saved these tables as its positions.
    for (const auto& [key, storage] : entries) {
        QDomElement entry = tables.createElement(QStringLiteral("Measurement"));
        entry.setAttribute(QStringLiteral("Storage"), QString::fromLatin1(key));
        entry.setAttribute(QStringLiteral("DataSetID"), storage->GetDataSetId().toString());
        entry.setAttribute(QStringLiteral("DataSourceID"), storage->GetMeasurementId().toString());
        measurements.appendChild(entry);
    }
    ZSinglePointTracker* unattached = Loaded(tracked);
    EXPECT_EQ(unattached->GetQuantities(),
        QList<int>({ ZSinglePointTracker::XPosition, ZSinglePointTracker::YPosition }));
}

TEST_F(TrackerPersistenceTest, DamagedElementsLoadIntoABoundedConsistentTrack)
{
    // The tracks have five and three points. When y comes from the shorter one, no more than three
    // frames can have both coordinates.
    ZSinglePointTracker* first = Track(5);
    ZSinglePointTracker* second = Track(3);
    QDomDocument firstDocument;
    const QDomElement firstSaved = Saved(first, firstDocument);
    QDomDocument secondDocument;
    const QDomElement secondSaved = Saved(second, secondDocument);
    // Finds the entry of one key. A missing key gives a null element, whose attributes read as
    // empty text.
    const auto entryOf = [](const QDomElement& saved, const QString& key) {
        const QDomElement measurements = saved.firstChildElement(QStringLiteral("Measurements"));
        for (QDomElement entry = measurements.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement())
            if (entry.attribute(QStringLiteral("Storage")) == key)
                return entry;
        return QDomElement();
    };
    // One Measurement entry as plain text, so that a case can hold identifiers that do not parse.
    struct Entry
    {
        QString mKey;
        QString mDataSource;
        QString mDataSet;
    };
    // Takes the identifiers saved under one key and files them under another name. Called with
    // xPosition and zPosition, it makes an entry whose data set exists but whose key is unknown.
    const auto ids = [&](const QDomElement& saved, const QString& key, const QString& as) {
        const QDomElement entry = entryOf(saved, key);
        return Entry { as, entry.attribute(QStringLiteral("DataSourceID")),
            entry.attribute(QStringLiteral("DataSetID")) };
    };
    // The entries are written in the order given, which matters where two share a key. The
    // expected quantities cover the positions only, 0 for x and 1 for y, and the markers are
    // counted over frames 0 to 5.
    struct Case
    {
        const char* mName;
        bool mWithMeasurements;
        QVector<Entry> mEntries;
        QList<int> mQuantities;
        int mMarkers;
    };
    const QString x = QStringLiteral("xPosition");
    const QString y = QStringLiteral("yPosition");
    // A bad x entry costs only x: y still binds, giving { 1 }. Markers need both coordinates at
    // the same time, so such a track has none, and neither has the one without y.
    const Case cases[] = {
        { "no measurements", false, {}, {}, 0 },
        { "unknown key", true, { ids(firstSaved, x, QStringLiteral("zPosition")), ids(firstSaved, y, y) },
            { 1 }, 0 },
        { "key of no id", true,
            { ids(firstSaved, x, QStringLiteral("***Bad Value***")), ids(firstSaved, y, y) }, { 1 }, 0 },
        { "malformed ids", true,
            { { x, QStringLiteral("{nonsense}"), QStringLiteral("x") }, ids(firstSaved, y, y) }, { 1 }, 0 },
        { "the later of two entries wins", true,
            { ids(firstSaved, x, x), ids(secondSaved, x, x), ids(secondSaved, y, y) }, { 0, 1 }, 3 },
        { "without y", true, { ids(firstSaved, x, x) }, { 0 }, 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        QDomDocument document;
        QDomElement tracked = document.createElement(QStringLiteral("TrackedObject"));
        if (test.mWithMeasurements) {
            QDomElement measurements = document.createElement(QStringLiteral("Measurements"));
            for (const Entry& each : test.mEntries) {
                QDomElement entry = document.createElement(QStringLiteral("Measurement"));
                entry.setAttribute(QStringLiteral("Storage"), each.mKey);
                entry.setAttribute(QStringLiteral("DataSourceID"), each.mDataSource);
                entry.setAttribute(QStringLiteral("DataSetID"), each.mDataSet);
                measurements.appendChild(entry);
            }
            tracked.appendChild(measurements);
        }
        ZSinglePointTracker* loaded = Loaded(tracked);
        EXPECT_FALSE(loaded->IsLoading());
        QList<int> quantities = loaded->GetQuantities();
        // A track with positions gets its missing quantities; only the positions matter here.
        quantities.erase(std::remove_if(quantities.begin(), quantities.end(), [](int q) { return q > 1; }),
            quantities.end());
        EXPECT_EQ(quantities, test.mQuantities);
        int markers = 0;
        // Six frames reach one past the longer track, so a marker beyond its end would be counted
        // too.
        for (int frame = 0; frame < 6; ++frame)
            markers += loaded->GetMarker(Time(frame)) != nullptr;
        EXPECT_EQ(markers, test.mMarkers);
        // The loaded track goes before the next case, while the data sets it used stay with the
        // first two tracks; later cases bind the same ones again.
        delete loaded;
    }
}

// Out-of-range numbers are moved to the nearest limit, whereas text that is no number gives a
// default.
TEST_F(TrackerPersistenceTest, TheVectorSpacingAndOpacityOfAFileAreKeptInTheirRanges)
{
    ZSinglePointTracker* source = Track(3);
    source->SetVectorsSkipFrames(4);
    QDomDocument document;
    const QDomElement saved = Saved(source, document);
    EXPECT_EQ(saved.attribute(QStringLiteral("VectorsSkipFrames")), QStringLiteral("4"));
    struct Case
    {
        const char* mName;
        QString mSkip;
        QString mOpacity;
        int mLoadedSkip;
        int mLoadedOpacity;
    };
    // Opacity is held within 0 to 255, so -5 becomes 0 and 300 becomes 255. The spacing is raised
    // to 0 from below, while 100 passes unchanged. The defaults for unreadable text differ: 0 for
    // the spacing, 255 for the opacity.
    const Case cases[] = {
        { "as saved", QStringLiteral("4"), QStringLiteral("128"), 4, 128 },
        { "below the ranges", QStringLiteral("-3"), QStringLiteral("-5"), 0, 0 },
        { "above the opacity's range", QStringLiteral("100"), QStringLiteral("300"), 100, 255 },
        // An older file without the spacing: vectors on every marker, as before it was written.
        { "not numbers", QStringLiteral("every"), QStringLiteral("half"), 0, 255 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        // Copies of a QDomElement share one node, so a deep clone is needed to keep the attributes
        // set for one case out of the saved element and the next case.
        QDomElement element = saved.cloneNode(true).toElement();
        element.setAttribute(QStringLiteral("VectorsSkipFrames"), test.mSkip);
        element.setAttribute(QStringLiteral("Opacity"), test.mOpacity);
        ZSinglePointTracker* loaded = Loaded(element);
        EXPECT_EQ(loaded->GetVectorsSkipFrames(), test.mLoadedSkip);
        EXPECT_EQ(loaded->GetOpacity(), test.mLoadedOpacity);
        delete loaded;
    }
}

TEST_F(TrackerPersistenceTest, AShorterYSeriesJoinsByTimeAndExclusionsCrossMarkersOut)
{
    ZSinglePointTracker* source = Track(5);
    ZDepositoryDataStorage* y = source->GetStorage(ZSinglePointTracker::YPosition);
    // A table deletes y rows the tracker does not write: the x rows outnumber them.
    y->RemovePointAt(Time(1));
    // y now holds frames 0, 2 and 3 while x holds all five, so the same row number no longer means
    // the same time in both.
    y->RemovePointAt(Time(4));
    EXPECT_EQ(source->GetStorage(ZSinglePointTracker::XPosition)->GetCount(), 5u);
    QDomDocument document;
    ZSinglePointTracker* loaded = Loaded(Saved(source, document));
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(loaded->GetMarker(Time(frame)) != nullptr, frame != 1 && frame != 4) << frame;
    // Frame 3 is the fourth row of x but the third of y. Joined by time it gets its own y, 300 -
    // 36 + 9 = 273; joined by row it would find none.
    const std::optional<QPointF> point = loaded->GetPicturePoint(Time(3));
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->y(), 300.0 - 36 + 9, 1e-3);

    // An excluded x row crosses its marker out, in the living track and in one loaded after.
    ZDepositoryDataStorage* x = source->GetStorage(ZSinglePointTracker::XPosition);
    ZDataSet* dataSet
        = mRepository->GetVideoAnalysisMeasurement(x->GetMeasurementId())->GetDataSet(x->GetDataSetId());
    ASSERT_NE(dataSet, nullptr);
    QUuid exclusion;
    // The range counts rows of x, which still has every frame, so row 2 is frame 2. In the
    // shortened y, row 2 would be frame 3, which is checked below to stay uncrossed.
    dataSet->ExcludeRange(exclusion, 2, 2);
    EXPECT_TRUE(source->GetMarker(Time(2))->IsCrossedOut());
    EXPECT_FALSE(source->GetMarker(Time(3))->IsCrossedOut());
    QDomDocument again;
    // This track is created after the exclusion was made, so it has to find the excluded row while
    // loading instead of being told of a change.
    ZSinglePointTracker* reloaded = Loaded(Saved(source, again));
    EXPECT_TRUE(reloaded->GetMarker(Time(2))->IsCrossedOut());
    EXPECT_FALSE(reloaded->GetMarker(Time(0))->IsCrossedOut());
}
