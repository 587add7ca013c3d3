#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"
#include "tests/support/videoanalysis/TestDisplaySection.h"

#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/movie/SetFrameTrackCommand.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace {
// A track saved with its experiment into a file and opened again, as the program does it: the
// repository writes the data sets, the movie display its overlay.
class TrackerDocumentTest : public TrackingFixture
{
protected:
    TrackerDocumentTest()
        : mDocument(Services(), mFolder.path())
    {
        // The hooks capture this and read mOverlay when they run, so a save after a reopening
        // writes the overlay that is current then.
        mDisplay.mSave = [this](QDomElement& element) { mOverlay->Save(element); };
        mDisplay.mLoad = [this](QDomElement& element) {
            mLoadedEntries = element.elementsByTagName(QStringLiteral("Measurement")).size();
            // The old overlay is deleted before the new one is filled, so pointers to it and to
            // its trackers or markers must not be used after a load.
            DeleteVideoOverlay(mOverlay);
            mOverlay = MakeRealOverlay(2);
            mOverlay->Load(element);
        };
    }

    // The overlay and its measurements go while the staging folder their files are in is still there.
    ~TrackerDocumentTest() override
    {
        DeleteVideoOverlay(mOverlay);
        // Cleared because the base class is destroyed after this body and must not find a pointer
        // to the deleted overlay.
        mOverlay = nullptr;
        mRepository->Reset();
    }

    DocumentServices Services()
    {
        DocumentServices services;
        services.mDataRepository = [] { return static_cast<ISavable*>(ZDataRepository::Instance()); };
        services.mPageToolManager = [this] { return static_cast<ISavable*>(&mDisplay); };
        return services;
    }

    // Thirty frames to the second, so frame 3 lies at 0.1 s. Points are stored and looked up
    // through this one function, which gives the same double both times.
    static double Time(int frame) { return frame / 30.0; }

    void ShowFrame(int frame)
    {
        OrvikVideo::OverlayFrame shown;
        shown.mTime = Time(frame);
        mOverlay->SetCurrentFrame(shown);
    }

    // View, scene and image are all 640 by 480 and rendered one to one, so a scene position can be
    // used directly as a pixel position in the result.
    QImage Drawn()
    {
        mPlayer->resize(640, 480);
        mOverlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
        mScene.setSceneRect(0, 0, 640, 480);
        QImage image(640, 480, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        mScene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
        return image;
    }

    // Saved, closed and opened again; the one track of the overlay read from the file.
    ZSinglePointTracker* SavedAndOpened(const QString& name)
    {
        const QString path = QDir(mFolder.path()).filePath(name);
        mDocument.SetFilePath(path);
        // A save that reports success also has to leave a real file behind. Each failure on the
        // way, including an overlay without exactly one track, ends in a null result for the
        // caller to assert on.
        if (!mDocument.Save() || !QFileInfo(path).isFile())
            return nullptr;
        // Emptied before loading, so that values found afterwards come from the file and not from
        // data sets still in memory.
        mRepository->Reset();
        mDocument.Reset();
        if (!mDocument.Load(path, false, 0) || mOverlay->GetTrackedObjects().size() != 1)
            return nullptr;
        return dynamic_cast<ZSinglePointTracker*>(mOverlay->GetTrackedObjects().first());
    }

    // Declared before the document, whose staging folder lies inside it.
    QTemporaryDir mFolder;
    // Must stand before mDocument: members are built in this order, and the services given to the
    // document hold the address of this one.
    TestDisplaySection mDisplay;
    VelmarinDocument mDocument;
    // Stays at -1 until the load hook runs, which tells a hook that was not called from a file
    // without entries.
    int mLoadedEntries = -1;
};
} // namespace

TEST_F(TrackerDocumentTest, ATrackSavedInTheExperimentFileOpensWithItsMeasurementsLookAndVectors)
{
    ZSinglePointTracker* tracker = NewTracker();
    // A curved path, so that the acceleration is not zero: frame 4 lies at x = 150 + 40 = 190 and
    // y = 300 - 48 + 16 = 268.
    for (int frame = 0; frame < 8; ++frame)
        tracker->SetTrackPointAt(Time(frame), 150.0 + 10 * frame, 300.0 - 12 * frame + frame * frame);
    // The surrounding blanks are there to be trimmed; the name is expected back as "Ball", also as
    // data set label and tool tip.
    tracker->SetName(QStringLiteral("  Ball  "));
    tracker->SetMarkerShape(ZTrackObject::Circle);
    tracker->SetMarkerSize(ZTrackObject::Large);
    tracker->SetColor(QColor(200, 0, 0));
    tracker->SetShowVelocityVectors(ZTrackObject::Always);
    tracker->SetVectorsSkipFrames(2);
    tracker->SetShowAccelVectors(ZTrackObject::CurrentFrame);
    tracker->SetVelocityVectorsZoom(2);
    ShowFrame(4);
    const QImage before = Drawn();
    // Copies of the numbers, since the storages do not outlive the reopening. The map's keys come
    // out ascending, so the later comparison also requires the quantities in ascending order.
    QMap<int, QVector<double>> values;
    for (int quantity : tracker->GetQuantities())
        values.insert(quantity, Values(tracker->GetStorage(quantity)));
    const QLineF velocity = tracker->GetMarker(Time(4))->GetVelocityLine(0);

    ZSinglePointTracker* reopened = SavedAndOpened(QStringLiteral("tracking.vlm"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(mLoadedEntries, 14);
    EXPECT_EQ(reopened->GetName(), QStringLiteral("Ball"));
    // Every quantity's rows came back from the file's data sets.
    ASSERT_EQ(reopened->GetQuantities(), values.keys());
    for (int quantity : reopened->GetQuantities()) {
        SCOPED_TRACE(quantity);
        const QVector<double> loaded = Values(reopened->GetStorage(quantity));
        ASSERT_EQ(loaded.size(), values[quantity].size());
        for (int row = 0; row < loaded.size(); ++row)
            EXPECT_NEAR(loaded[row], values[quantity][row], 1e-9) << row;
        EXPECT_EQ(reopened->GetStorage(quantity)->GetLabel(), QStringLiteral("Ball"));
    }
    // The overlay is a new one and has to be told the shown frame again before visibility and
    // vectors can be compared.
    ShowFrame(4);
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        ZTrackObjectMarker* marker = reopened->GetMarker(Time(frame));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetShape(), int(ZTrackObjectMarker::Circle));
        EXPECT_EQ(marker->GetFillColor(), QColor(200, 0, 0));
        EXPECT_EQ(marker->toolTip(), QStringLiteral("Ball"));
        // Markers 0 to 4 are visible and 5 to 7 hidden. The vector checks below are combined with
        // visibility, so what a hidden marker reports about its vectors does not matter.
        EXPECT_EQ(marker->isVisible(), frame <= 4);
        // Every second marker up to the shown frame; the first has no centred velocity.
        EXPECT_EQ(marker->isVisible() && marker->IsVelocityShown(), frame == 2 || frame == 4);
        EXPECT_EQ(marker->isVisible() && marker->IsAccelerationShown(), frame == 4);
    }
    const QLineF reopenedVelocity = reopened->GetMarker(Time(4))->GetVelocityLine(0);
    EXPECT_NEAR(reopenedVelocity.dx(), velocity.dx(), 1e-3);
    EXPECT_NEAR(reopenedVelocity.dy(), velocity.dy(), 1e-3);
    const QImage after = Drawn();
    // The reopened track, in bin/test-output for people to look at.
    const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output");
    QDir().mkpath(pictures);
    after.save(pictures + QStringLiteral("/tracking-reopened.png"));
    // The points of frames 5 to 7 are compared too, although their markers are hidden in both
    // pictures.
    for (int frame = 0; frame < 8; ++frame) {
        const QPoint place = mOverlay->mapToScene(*reopened->GetPicturePoint(Time(frame))).toPoint();
        EXPECT_EQ(after.pixelColor(place), before.pixelColor(place)) << frame;
    }

    // A loaded point clicked again, then the click undone: the point and its world values come back.
    const std::optional<QPointF> old = reopened->GetPicturePoint(Time(3));
    ASSERT_TRUE(old.has_value());
    const QVector<double> xs = Values(reopened->GetStorage(ZSinglePointTracker::XPosition));
    // Frame 3 was stored at (180, 273), so a click at (400, 100) surely moves it. The changed x
    // values are checked before the undo, as otherwise a click without effect would pass as well.
    SetFrameTrackCommand click(mOverlay, QStringLiteral("mark"), reopened, Time(3), Time(3), 400.0, 100.0);
    click.redo();
    EXPECT_NE(Values(reopened->GetStorage(ZSinglePointTracker::XPosition)), xs);
    click.undo();
    const std::optional<QPointF> back = reopened->GetPicturePoint(Time(3));
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x(), old->x(), 1e-6);
    EXPECT_NEAR(back->y(), old->y(), 1e-6);
    const QVector<double> restored = Values(reopened->GetStorage(ZSinglePointTracker::XPosition));
    ASSERT_EQ(restored.size(), xs.size());
    for (int row = 0; row < xs.size(); ++row)
        EXPECT_NEAR(restored[row], xs[row], 1e-6) << row;
}
