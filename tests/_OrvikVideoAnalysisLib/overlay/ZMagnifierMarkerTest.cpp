/*
 * Exercises the magnifier glass and the track object marker through their getters and through the
 * pixels they paint. Most tests put an item into a bare scene with a test appearance provider,
 * change its state and then read a value or a rendered image. The last test builds a whole overlay
 * over a grid frame, with the scale at 1 so that frame, overlay and image coordinates agree. Pixel
 * checks compare exact colours, which works because the images are drawn without antialiasing.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMagnifierPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/VideoOverlayFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/videoanalysis/TestAppearanceProvider.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {
// One flat colour over the whole frame means that a single sampled pixel tells whether it was
// copied from this frame.
QPixmap Filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return QPixmap::fromImage(image);
}

// Draws the source rectangle one to one, so a scene point lands at its offset from the rectangle's
// top left corner: with a source of (-20, -20, 40, 40) the scene's origin is pixel (20, 20).
QImage Render(QGraphicsScene& scene, QRectF source)
{
    QImage image(source.size().toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the scene has no background brush to cover them, so
    // black marks what no item painted.
    image.fill(Qt::black);
    QPainter painter(&image);
    // Smoothed edges would add blended colours and break the comparisons with exact colours and
    // colour sets.
    painter.setRenderHint(QPainter::Antialiasing, false);
    scene.render(&painter, QRectF(QPointF(0, 0), source.size()), source);
    return image;
}

// The colours of the pixels the marker paints, as a set of names.
QSet<QString> Colours(const QImage& image)
{
    QSet<QString> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours << image.pixelColor(x, y).name();
    }
    return colours;
}
} // namespace

class ZMagnifierMarkerTest : public ::testing::Test
{
protected:
    // Declared before the scene so that it is destroyed after it: the scene deletes its items
    // while the provider they were given still exists.
    TestAppearanceProvider mProvider;
    QGraphicsScene mScene;
};

TEST_F(ZMagnifierMarkerTest, TheWheelChangesTheMagnificationWithinItsLimits)
{
    auto* magnifier = new ZMagnifierPrimitive(nullptr, &mProvider);
    mScene.addItem(magnifier);
    magnifier->SetMinMagnification(1.5);
    magnifier->SetMaxMagnification(4.0);
    // Sends one wheel event straight to the item, with no view involved, and returns the
    // magnification that results.
    const auto turn = [&](int delta) {
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setDelta(delta);
        mScene.sendEvent(magnifier, &wheel);
        return magnifier->GetMagnification();
    };
    // The magnification starts at 2.0 and a notch of 120 adds 0.5. Two more notches after 3.0
    // reach the maximum of 4.0, and the next one must leave it there.
    EXPECT_DOUBLE_EQ(turn(120), 2.5);
    EXPECT_DOUBLE_EQ(turn(120), 3.0);
    turn(120);
    turn(120);
    EXPECT_DOUBLE_EQ(turn(120), 4.0);
    // A wheel event without a delta must not count as a step in either direction.
    EXPECT_DOUBLE_EQ(turn(0), 4.0);
    // Five notches down lead from 4.0 through 3.5, 3.0, 2.5 and 2.0 to 1.5, so the sixth one tests
    // the lower limit.
    for (int i = 0; i < 5; ++i)
        turn(-120);
    EXPECT_DOUBLE_EQ(turn(-120), 1.5);
    EXPECT_EQ(magnifier->GetText(), QStringLiteral("1.5x"));
    // Limits pull the magnification in.
    magnifier->SetMinMagnification(2.0);
    EXPECT_DOUBLE_EQ(magnifier->GetMagnification(), 2.0);
    // This maximum lies below the minimum of 2.0 set just before; the limit set last decides, and
    // the value drops to 1.8.
    magnifier->SetMaxMagnification(1.8);
    EXPECT_DOUBLE_EQ(magnifier->GetMagnification(), 1.8);
}

TEST_F(ZMagnifierMarkerTest, TheGlassShowsGreyWhereItsSourceLeavesTheFrameAndCopiesOnlyWhileVisible)
{
    auto* magnifier = new ZMagnifierPrimitive(nullptr, &mProvider);
    mScene.addItem(magnifier);
    magnifier->hide();
    magnifier->SetImage(Filled(QSize(640, 480), Qt::red));
    // The source is centred on the target, so half of it to the left and half of it above fall
    // outside the frame.
    magnifier->SetTarget(QPointF(0, 0));
    // Hidden: nothing copied yet.
    EXPECT_NE(magnifier->GetSourceImage().toImage().pixelColor(150, 150), QColor(Qt::red));
    magnifier->Show(true);
    const QImage source = magnifier->GetSourceImage().toImage();
    ASSERT_EQ(source.size(), QSize(200, 200));
    // With a radius of 100, source pixel (100, 100) is the target (0, 0). Pixel (50, 50) therefore
    // stands for frame point (-50, -50), which does not exist and is filled with grey.
    EXPECT_EQ(source.pixelColor(50, 50), QColor(Qt::gray));
    EXPECT_EQ(source.pixelColor(150, 50), QColor(Qt::gray));
    EXPECT_EQ(source.pixelColor(50, 150), QColor(Qt::gray));
    // The first pixel inside the frame; an offset wrong by one towards the top left would show
    // grey here.
    EXPECT_EQ(source.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(source.pixelColor(199, 199), QColor(Qt::red));

    // A plain show (as a drag handle does it) shows the frame of now, not an old one.
    magnifier->hide();
    // The frame changes while the glass is hidden, so the copy has to be made when it is shown
    // again.
    magnifier->SetImage(Filled(QSize(640, 480), Qt::blue));
    magnifier->show();
    EXPECT_EQ(magnifier->GetSourceImage().toImage().pixelColor(150, 150), QColor(Qt::blue));

    // The glass follows the pointer: no part of it may take the overlay's hover away.
    EXPECT_FALSE(magnifier->acceptHoverEvents());
    // Hover acceptance is a flag of each item and is not inherited, so the children are checked
    // one by one.
    for (QGraphicsItem* part : magnifier->childItems())
        EXPECT_FALSE(part->acceptHoverEvents());
    magnifier->SetRadius(50);
    EXPECT_EQ(magnifier->GetSourceImage().size(), QSize(100, 100));
    // Back to the radius of 100, so that the halving below starts from a source 200 wide.
    magnifier->SetRadius(100);

    // A view scale of 2 halves the source; the picture child scales by magnification times it.
    magnifier->SetViewScale(2.0);
    EXPECT_EQ(magnifier->GetSourceImage().size(), QSize(100, 100));
    // Magnification 2.0 times view scale 2.0. The check relies on the picture being the first
    // child.
    EXPECT_DOUBLE_EQ(magnifier->childItems().first()->scale(), 4.0);
}

TEST_F(ZMagnifierMarkerTest, TheMagnificationIsSavedAndDamagedValuesAreRefusedOnLoad)
{
    ZMagnifierPrimitive magnifier(nullptr, &mProvider);
    magnifier.SetMinMagnification(1.5);
    magnifier.SetMaxMagnification(4.0);
    // One notch moves the value from 2.0 to 2.5, so the saved number can't be mistaken for the
    // starting value.
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setDelta(120);
    mScene.addItem(&magnifier);
    mScene.sendEvent(&magnifier, &wheel);
    // A scene owns the items added to it, so this magnifier, which lives on the stack, is taken
    // out once the event is delivered.
    mScene.removeItem(&magnifier);
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("VideoOverlay"));
    magnifier.Save(parent);
    EXPECT_EQ(
        parent.firstChildElement(QStringLiteral("Magnifier")).attribute(QStringLiteral("Magnification")),
        QStringLiteral("2.5"));

    struct Case
    {
        const char* mText;
        double mLoaded;
        bool mLogged;
    };
    // Text that gives no finite positive number keeps the value held before. A finite number above
    // the limit is pulled to 4.0 instead, but is logged as well.
    const Case cases[] = {
        { "3", 3.0, false },
        { "nan", 2.5, true },
        { "0", 2.5, true },
        { "-2", 2.5, true },
        { "100", 4.0, true },
        { "inf", 2.5, true },
    };
    for (const Case& test : cases) {
        // The clone is deep, so damaging its attribute leaves the good element intact for the next
        // case.
        QDomElement saved = parent.cloneNode().toElement();
        saved.firstChildElement().setAttribute(
            QStringLiteral("Magnification"), QString::fromLatin1(test.mText));
        ZMagnifierPrimitive target(nullptr, &mProvider);
        target.SetMinMagnification(1.5);
        target.SetMaxMagnification(4.0);
        // Loading the good element first gives the target 2.5. A refused value must keep that,
        // which a fall back to the starting 2.0 would fail.
        target.Load(parent);
        // Made after the good load, so that the messages looked at belong to the second load.
        LogCapture log;
        target.Load(saved);
        EXPECT_DOUBLE_EQ(target.GetMagnification(), test.mLoaded) << test.mText;
        EXPECT_EQ(log.Contains(QStringLiteral("Magnification")), test.mLogged) << test.mText;
    }
    // Without the child the magnification stays.
    QDomElement empty = document.createElement(QStringLiteral("VideoOverlay"));
    magnifier.Load(empty);
    EXPECT_DOUBLE_EQ(magnifier.GetMagnification(), 2.5);
}

TEST_F(ZMagnifierMarkerTest, ACrossedOutMarkerDrawsOnlyTheCross)
{
    mProvider.mMarkerPenWidth = 2.0;
    auto* marker = new ZTrackObjectMarker(nullptr, &mProvider);
    mScene.addItem(marker);
    marker->show();
    marker->SetOutlineColor(Qt::green);
    marker->SetFillColor(Qt::blue);
    marker->SetCurrent(true);
    const QRectF area(-20, -20, 40, 40);
    QImage image = Render(mScene, area);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_TRUE(Colours(image).contains(QColor(Qt::green).name()));

    marker->SetCrossOut2(true);
    image = Render(mScene, area);
    // Comparing the whole set proves that the blue fill is gone from the entire area, not just
    // from the centre.
    EXPECT_EQ(Colours(image), QSet<QString>({ QColor(Qt::black).name(), QColor(Qt::green).name() }));
    // The cross passes through the centre; the ring of the current marker is gone.
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(20, 20 - 10), QColor(Qt::black));
}

TEST_F(ZMagnifierMarkerTest, BoundsGrowForTheCurrentMarkerAndForShownVectors)
{
    mProvider.mMarkerPenWidth = 2.0;
    ZTrackObjectMarker marker(nullptr, &mProvider);
    const QRectF plain = marker.boundingRect();
    EXPECT_EQ(plain, QRectF(-9, -9, 17, 17));
    marker.SetCurrent(true);
    // The current marker needs 2 more on each side: (-9, -9, 17, 17) becomes (-11, -11, 21, 21).
    EXPECT_EQ(marker.boundingRect(), plain.adjusted(-2, -2, 2, 2));
    marker.SetCurrent(false);

    marker.SetVelocity(QPointF(30, 0));
    // A velocity alone must not widen the bounds while the vectors are switched off.
    EXPECT_EQ(marker.boundingRect(), plain);
    marker.SetShowVelocityVectors(true);
    // The vector runs from 0 to 30 and is padded by 6 all round, so it covers x from -6 to 36.
    // United with the plain bounds this gives (-9, -9, 45, 17).
    EXPECT_EQ(marker.boundingRect(), plain.united(QRectF(-6, -6, 42, 12)));
    marker.ClearVelocity();
    // The vectors are still switched on here; without a velocity there is nothing to make room
    // for.
    EXPECT_EQ(marker.boundingRect(), plain);
}

TEST_F(ZMagnifierMarkerTest, VectorComponentsFollowTheAxesAngleAndHeadsNeedLength)
{
    ZTrackObjectMarker marker(nullptr, &mProvider);
    marker.SetVelocityScale(2.0);
    marker.SetVelocity(QPointF(3, 4));
    EXPECT_EQ(marker.GetVelocityLine(0).p2(), QPointF(6, 8));
    EXPECT_EQ(marker.GetVelocityLine(1).p2(), QPointF(6, 0));
    EXPECT_EQ(marker.GetVelocityLine(2).p2(), QPointF(0, 8));
    marker.SetAxesAngle(90);
    // With the axes turned by 90 degrees the two parts change places, and they still add up to (6,
    // 8). A tolerance is needed because the cosine of 90 degrees is not exactly 0 in floating
    // point.
    EXPECT_NEAR(marker.GetVelocityLine(1).p2().x(), 0, 1e-9);
    EXPECT_NEAR(marker.GetVelocityLine(1).p2().y(), 8, 1e-9);
    EXPECT_NEAR(marker.GetVelocityLine(2).p2().x(), 6, 1e-9);
    EXPECT_NEAR(marker.GetVelocityLine(2).p2().y(), 0, 1e-9);

    // A vector 5 long has its head; the component across the axes, also 5 long, has none.
    auto* drawn = new ZTrackObjectMarker(nullptr, &mProvider);
    mScene.addItem(drawn);
    drawn->show();
    // A tiny black marker on the black background keeps its body out of the pixels examined.
    drawn->SetSize(1);
    drawn->SetOutlineColor(Qt::black);
    drawn->SetFillColor(Qt::black);
    drawn->SetVectorPens(QPen(Qt::white, 0), QPen(Qt::red, 0));
    drawn->SetCurrent(true);
    drawn->SetShowVelocityVectors(true);
    drawn->SetShowVelocityVectorsResultant(false);
    drawn->SetShowVelocityVectorsY(true);
    // Straight along the y axis, the y part and the resultant are the same line of length 5, so
    // length can't explain a difference between them.
    drawn->SetVelocity(QPointF(0, 5));
    const auto whiteBeside = [&](double y) {
        // The head is two wide at its back: pixels left and right of the line are white only there.
        const QImage image = Render(mScene, QRectF(-10, -10, 30, 30));
        // The area starts at -10, so the line at x = 0 is column 10 and its neighbours are columns
        // 9 and 11.
        return image.pixelColor(9, int(10 + y)) == QColor(Qt::white)
            || image.pixelColor(11, int(10 + y)) == QColor(Qt::white);
    };
    EXPECT_FALSE(whiteBeside(5));
    drawn->SetShowVelocityVectorsY(false);
    drawn->SetShowVelocityVectorsResultant(true);
    EXPECT_TRUE(whiteBeside(5));
}

// A 640 by 480 grid frame under an overlay with the magnifier on and three markers, for people to look
// at in overlay_magnifier.png.
class ZOverlayRenderTest : public VideoOverlayFixture
{
};

TEST_F(ZOverlayRenderTest, TheMagnifierAndMarkersDrawOverTheFrame)
{
    mPlayer->resize(640, 480);
    QImage grid(640, 480, QImage::Format_RGB32);
    grid.fill(Qt::white);
    {
        // The inner scope ends the painter before the grid is turned into pixmaps.
        QPainter painter(&grid);
        painter.setPen(Qt::darkGray);
        for (int x = 0; x < 640; x += 40)
            painter.drawLine(x, 0, x, 479);
        for (int y = 0; y < 480; y += 40)
            painter.drawLine(0, y, 639, y);
        painter.fillRect(300, 220, 40, 40, Qt::darkBlue);
    }
    auto* picture = new QGraphicsPixmapItem(QPixmap::fromImage(grid), mPlayer);
    // Puts the grid behind siblings that keep the default z value of 0.
    picture->setZValue(-1);
    ZVideoOverlay* overlay = Make(0);
    OrvikVideo::VideoInfo info;
    info.mFrameSize = QSize(640, 480);
    // 100 frames at 10 per second last 10 seconds, so the frame time of 1.0 used below lies inside
    // the video.
    info.mStopFrameTime = 10.0;
    info.mFramesPerSecond = 10.0;
    info.mNumberOfFrames = 100;
    overlay->SetVideoInfo(info);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    overlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
    OrvikVideo::OverlayFrame frame;
    frame.mTime = 1.0;
    frame.mPixmap = QPixmap::fromImage(grid);
    overlay->SetCurrentFrame(frame);
    overlay->SetShowMagnifier(true);

    struct Placed
    {
        QPointF mCentre;
        QColor mColour;
        bool mCurrent;
    };
    const Placed placed[] = {
        { { 100, 100 }, Qt::red, false },
        { { 120, 400 }, Qt::magenta, false },
        { { 520, 120 }, Qt::green, true },
    };
    for (const Placed& place : placed) {
        auto* marker = new ZTrackObjectMarker(overlay);
        marker->setPos(place.mCentre);
        // Outline and fill share a colour, so the centre check does not depend on which of them
        // covers that pixel.
        marker->SetOutlineColor(place.mColour);
        marker->SetFillColor(place.mColour);
        marker->SetCurrent(place.mCurrent);
        marker->SetVectorPens(QPen(Qt::blue, 2), QPen(Qt::red, 2));
        marker->SetShowVelocityVectors(true);
        marker->SetVelocity(QPointF(-60, 45));
        marker->show();
    }

    const QImage image = Render(mScene, QRectF(0, 0, 640, 480));
    // The picture goes to the working directory for viewing; the test itself is decided by the
    // centre pixels, which must keep the marker's colour although vectors are shown.
    image.save(QDir::current().filePath(QStringLiteral("overlay_magnifier.png")));
    for (const Placed& place : placed)
        EXPECT_EQ(image.pixelColor(place.mCentre.toPoint()), place.mColour)
            << place.mColour.name().toStdString();
}
