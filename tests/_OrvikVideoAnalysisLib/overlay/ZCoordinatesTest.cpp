/*
 * Checks how coordinate axes drawn over a video picture are placed, turned, labelled, saved,
 * copied and bound, and how they fix the world coordinates read from picture points. The tests
 * share the fixture's overlay, axes and calibration bar: the axes give origin and angle, the bar
 * gives metres per pixel, and World combines both for a point. Most drags go straight to the axes'
 * handle callbacks, while a derived fixture at the end sends real scene mouse events through a
 * view. Other tests build a second overlay from saved XML or from the first overlay and compare
 * the two. Picture coordinates grow downwards, so a positive angle turns the axes clockwise and
 * world y grows upwards at angle 0.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/AxesCalibrationFixture.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZArrowPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZGroupPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {
// Counts the ObjectChanged events of an overlay object.
class ChangeCounter : public ZEventHandlerHost
{
public:
    // The event's arguments are ignored, so the count tells that something was announced but not
    // which kind of change it was.
    void On(IOverlayObject*, const OverlayObjectChangeEventArgs&) { ++mCount; }
    int mCount = 0;
};

// Compares the two coordinates separately, so a failure names the one that is off. Tests whose
// values went through XML or the converter pass a wider tolerance than the default.
void ExpectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
}
} // namespace

class ZCoordinatesTest : public AxesCalibrationFixture
{
protected:
    // A drag of a handle as the handle sees it: the moves, then the release.
    void DragHandle(ZDragHandle* handle, const QPointF& to)
    {
        // The start callback gets the position from before the move, so it has to run ahead of
        // setPos; the finish callback comes last and puts a rotation handle back onto its axis.
        mAxes->OnHandleDragStarted(handle, handle->pos());
        handle->setPos(to);
        mAxes->OnHandleDragFinished(handle, to);
    }

    // Where the end of an axis lies in the picture.
    QPointF AxisEnd(bool xAxis)
    {
        // An arrow's position is relative to the axes group, which carries it inside the axes
        // item. Two steps up, group to axes and axes to their parent, therefore give picture
        // coordinates with the rotation included.
        ZArrowPrimitive* arrow = xAxis ? mAxes->GetXArrow() : mAxes->GetYArrow();
        return mAxes->mapToParent(mAxes->GetAxesGroup()->mapToParent(arrow->pos()));
    }
};

TEST_F(ZCoordinatesTest, NewAxesSitInTheDefaultRectangleWithTheServicesLabels)
{
    ASSERT_NE(mAxes, nullptr);
    EXPECT_EQ(mAxes->GetObjectType(), OverlayObjectType::CoordinatesTool);
    // In the 640 by 480 picture the rectangle's lower left corner is (96, 96 + 288) = (96, 384),
    // and that corner is the origin because the y axis points up.
    EXPECT_EQ(mAxes->DefaultAxesRect(), QRectF(96, 96, 448, 288));
    ExpectNear(mAxes->GetOriginInOverlay(), QPointF(96, 384));
    EXPECT_EQ(mAxes->GetAxesRotation(), 0.0);
    EXPECT_EQ(mAxes->GetAxesSize(), QSizeF(448, 288));
    ExpectNear(mAxes->GetOriginHandle()->pos(), QPointF(96, 384));
    // The rotation handles sit at 85% of the axis length: 96 + 0.85 * 448 = 476.8 along x, and 384
    // - 0.85 * 288 = 139.2 up y.
    ExpectNear(mAxes->GetXRotationHandle()->pos(), QPointF(96 + 0.85 * 448, 384));
    ExpectNear(mAxes->GetYRotationHandle()->pos(), QPointF(96, 384 - 0.85 * 288));
    EXPECT_EQ(mAxes->GetXLabelItem()->text(), QStringLiteral("XAxis"));
    EXPECT_EQ(mAxes->GetYLabelItem()->text(), QStringLiteral("YAxis"));
    mOverlay->SetOverlayState(OverlayState::UserInteraction);
    mAxes->SetHandlesVisible(true);
    // The axes have no use for the corner handle, so it has to stay hidden even when the handles
    // are switched on in the interactive state.
    EXPECT_FALSE(mAxes->GetCornerHandle()->isVisible());
    EXPECT_TRUE(mAxes->GetOriginHandle()->isVisible());
}

TEST_F(ZCoordinatesTest, DraggingTheOriginAndTurningAnAxisMoveTheWorldCoordinates)
{
    ChangeCounter changes;
    mAxes->ObjectChanged.AddHandler(ZTwoArgDelegate(&changes, &ChangeCounter::On));
    DragHandle(mAxes->GetOriginHandle(), QPointF(100, 400));
    // The origin sits on the handle, not one unit beside it.
    ExpectNear(mAxes->GetOriginInOverlay(), QPointF(100, 400));
    ExpectNear(mAxes->GetOriginHandle()->pos(), QPointF(100, 400));
    // One drag may announce several changes, as both the move and the release can raise the event,
    // so just a lower bound is checked.
    EXPECT_GE(changes.mCount, 1);

    // 1 m over a bar of 100 units.
    mCalibration->SetBarEnds({ QPointF(50, 100), QPointF(50, 200) });
    EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 0.01);
    // From the origin (100, 400) the point lies 50 units right and 100 up, which at 0.01 m per
    // unit is (0.5, 1.0). The sign of y flips against the picture.
    ExpectNear(World(QPointF(150, 300)), QPointF(0.5, 1.0), 1e-5);

    // Straight below the origin: 90 degrees clockwise, the y axis along +x of the picture.
    DragHandle(mAxes->GetXRotationHandle(), QPointF(100, 450));
    EXPECT_NEAR(mAxes->GetAxesRotation(), 90.0, 1e-9);
    const QPointF yEnd = AxisEnd(false);
    // The y axis now runs right from x = 100 and its full length would reach 388; the loose bound
    // checks the direction, not the length.
    EXPECT_GT(yEnd.x(), 150.0);
    EXPECT_NEAR(yEnd.y(), 400.0, 1e-6);
    // With the axes turned by 90 degrees, 50 units to the right of the origin are 0.5 m along y,
    // and 30 units below it are 0.3 m along x.
    ExpectNear(World(QPointF(150, 400)), QPointF(0.0, 0.5), 1e-5);
    ExpectNear(World(QPointF(100, 430)), QPointF(0.3, 0.0), 1e-5);

    // Turning by the y axis: dragged straight right of the origin the angle is 90 as well.
    DragHandle(mAxes->GetYRotationHandle(), QPointF(200, 400));
    EXPECT_NEAR(mAxes->GetAxesRotation(), 90.0, 1e-9);
    // Straight above the origin is where the y axis points at angle 0, so this drag levels the
    // axes again.
    DragHandle(mAxes->GetYRotationHandle(), QPointF(100, 300));
    EXPECT_NEAR(mAxes->GetAxesRotation(), 0.0, 1e-9);
    // Back onto the axis when the drag ends.
    EXPECT_NEAR(mAxes->GetYRotationHandle()->pos().x(), 100.0, 1e-6);
    EXPECT_LT(mAxes->GetYRotationHandle()->pos().y(), 400.0);
}

TEST_F(ZCoordinatesTest, AnAxisLeavingThePictureHasItsArrowWhereItLeaves)
{
    // The origin goes to x = 300 so that the two axes differ: 300 + 448 passes the right edge at
    // 640, while 400 - 288 = 112 is still inside the picture.
    DragHandle(mAxes->GetOriginHandle(), QPointF(300, 400));
    // The x axis is 448 long: its end at 748 lies beyond the picture's right edge.
    ExpectNear(AxisEnd(true), QPointF(640, 400));
    // The y axis (288 long) ends inside.
    ExpectNear(AxisEnd(false), QPointF(300, 112));
    // The whole text has to fit in the picture, so the label must follow the shortened arrow
    // instead of standing at the axis's full length.
    const QRectF label = mAxes->GetXLabelItem()->sceneBoundingRect();
    EXPECT_TRUE(QRectF(0, 0, 640, 480).contains(label)) << label.x() << " " << label.y();
}

TEST_F(ZCoordinatesTest, ANewLabelShowsAtTheNextLayoutAndResetLevelsTheAxes)
{
    mAxes->SetXLabel(QStringLiteral("t"));
    EXPECT_EQ(mAxes->GetXLabel(), QStringLiteral("t"));
    // Setting a label stores the text but leaves the drawn item alone; until the next layout the
    // getter and the item differ on purpose.
    EXPECT_EQ(mAxes->GetXLabelItem()->text(), QStringLiteral("XAxis"));
    DragHandle(mAxes->GetOriginHandle(), QPointF(200, 300));
    // The handle goes 60 right and 60 up from the origin, an angle of -45 degrees, so that the
    // reset below has both a moved origin and a rotation to undo.
    DragHandle(mAxes->GetXRotationHandle(), QPointF(260, 240));
    ChangeCounter changes;
    // The counter is attached after the drags, so what it counts comes from ResetAxes.
    mAxes->ObjectChanged.AddHandler(ZTwoArgDelegate(&changes, &ChangeCounter::On));
    mAxes->ResetAxes();
    EXPECT_GE(changes.mCount, 1);
    ExpectNear(mAxes->GetOriginInOverlay(), QPointF(96, 384));
    EXPECT_EQ(mAxes->GetAxesRotation(), 0.0);
    ExpectNear(World(QPointF(96, 384)), QPointF(0, 0), 1e-6);
    // Copying the axes onto themselves must be harmless; the copy from another object after it has
    // to work as usual.
    mAxes->CopyFrom(mAxes);
    ZCoordinates other(mOverlay);
    other.SetXLabel(QStringLiteral("s"));
    // The layout also brings the new label into the other axes' text item. CopyFrom then has to
    // carry label, origin and angle over and show the label at once, with no further layout call
    // by the test.
    other.LayoutAxes(QPointF(10, 20), QSizeF(50, 60), 30.0);
    mAxes->CopyFrom(&other);
    EXPECT_EQ(mAxes->GetXLabelItem()->text(), QStringLiteral("s"));
    ExpectNear(mAxes->GetOriginInOverlay(), QPointF(10, 20));
    EXPECT_NEAR(mAxes->GetAxesRotation(), 30.0, 1e-9);
}

TEST_F(ZCoordinatesTest, SavedAxesReadBackTheSameAndLaterVideoInformationLeavesThem)
{
    DragHandle(mAxes->GetOriginHandle(), QPointF(123, 321));
    // From (123, 321) the handle goes 100 right and 100 up. Up is negative y in the picture, so
    // the angle is atan2(-100, 100) = -45 degrees.
    DragHandle(mAxes->GetXRotationHandle(), QPointF(223, 221));
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("ToolObject"));
    mAxes->Save(saved);

    ZCoordinates loaded(mOverlay);
    loaded.Load(saved);
    // The numbers have been through XML text, hence the wider tolerance. The handle is checked as
    // well, since loading has to move it along with the origin.
    ExpectNear(loaded.GetOriginInOverlay(), QPointF(123, 321), 1e-4);
    EXPECT_NEAR(loaded.GetAxesRotation(), -45.0, 1e-4);
    EXPECT_EQ(loaded.GetAxesSize(), QSizeF(448, 288));
    ExpectNear(loaded.GetOriginHandle()->pos(), QPointF(123, 321), 1e-4);
    // New video information with another frame size would change a default placement. Axes that
    // were loaded have a place of their own and must keep it.
    OrvikVideo::VideoInfo info = mOverlay->GetVideoInfo();
    info.mFrameSize = QSize(800, 600);
    mOverlay->SetVideoInfo(info);
    ExpectNear(loaded.GetOriginInOverlay(), QPointF(123, 321), 1e-4);
}

TEST_F(ZCoordinatesTest, BadSavedAxesGiveUsableAxes)
{
    // Each case pairs a saved element with the axes expected from it. A non-finite origin falls
    // back to the default (96, 384) as a whole, even with a valid Y of 5, whereas a finite one is
    // clamped to the picture, so (-5000, 9000) becomes (0, 480). An unusable width or height gives
    // the default for both, as width 1e308 with height 20 shows. A missing origin element reads as
    // (0, 0), not as the default, and an unreadable rotation becomes 0 without spoiling the other
    // values.
    const struct
    {
        const char* text;
        QPointF origin;
        double rotation;
        QSizeF size;
    } cases[] = {
        { R"(<ToolObject Type="CoordinatesTool" Rotation="nan"><Origin X="nan" Y="5"/><Size Width="nan" Height="1"/>
             <ToolPosition><Point X="nan" Y="nan"/><Point X="1e308" Y="-1e308"/></ToolPosition></ToolObject>)",
            { 96, 384 }, 0.0, { 448, 288 } },
        { R"(<ToolObject Type="CoordinatesTool" Rotation="1e400"><Origin X="1e308" Y="-1e308"/><Size Width="-1" Height="-1"/></ToolObject>)",
            { 640, 0 }, 0.0, { 448, 288 } },
        { R"(<ToolObject Type="CoordinatesTool" Rotation="12.5"><Origin X="-5000" Y="9000"/><Size Width="1e308" Height="20"/></ToolObject>)",
            { 0, 480 }, 12.5, { 448, 288 } },
        { R"(<ToolObject Type="CoordinatesTool"/>)", { 0, 0 }, 0.0, { 448, 288 } },
        { R"(<ToolObject Type="CoordinatesTool" Rotation="***Bad value***"><Origin X="10" Y="20"/><Size Width="30" Height="40"/></ToolObject>)",
            { 10, 20 }, 0.0, { 30, 40 } },
    };
    for (const auto& bad : cases) {
        // Adds the XML to the failure messages, as the cases share the same checks and could not
        // be told apart otherwise.
        SCOPED_TRACE(bad.text);
        QDomDocument document;
        QDomElement element = ToolElement(document, QString::fromUtf8(bad.text));
        ZCoordinates loaded(mOverlay);
        loaded.Load(element);
        ExpectNear(loaded.GetOriginInOverlay(), bad.origin, 1e-6);
        EXPECT_EQ(loaded.GetAxesRotation(), bad.rotation);
        EXPECT_EQ(loaded.GetAxesSize(), bad.size);
        // A value that is not finite could still reach the handles while origin, angle and size
        // look right, so the handle positions are checked on their own.
        for (const QPointF& point : loaded.GetHandlePositions())
            EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()));
    }
}

TEST_F(ZCoordinatesTest, ABoundOriginHidesItsHandle)
{
    mOverlay->SetOverlayState(OverlayState::UserInteraction);
    IOverlayTrackedObject* object = mOverlay->CreateNamedTrackedObject(QStringLiteral("cart"), 1);
    // While an object is the origin, its position decides where the axes sit, so there is nothing
    // for the user to drag. Unbinding brings the handle back because the overlay is still in the
    // interactive state.
    mOverlay->SetOriginTrackedObject(object);
    EXPECT_EQ(mAxes->GetOriginBinding(), object);
    EXPECT_FALSE(mAxes->GetOriginHandle()->isVisible());
    mOverlay->SetOriginTrackedObject(nullptr);
    EXPECT_TRUE(mAxes->GetOriginHandle()->isVisible());
    mOverlay->SetOverlayState(OverlayState::Inactive);
    EXPECT_FALSE(mAxes->GetOriginHandle()->isVisible());
    EXPECT_FALSE(mAxes->GetXRotationHandle()->isVisible());
}

// A 640 by 480 grid frame with the axes and the calibration bar, for people to look at in
// overlay_axes_calibration.png.
TEST_F(ZCoordinatesTest, TheAxesAndCalibrationBarDrawOverTheFrame)
{
    mPlayer->resize(640, 480);
    QImage grid(640, 480, QImage::Format_RGB32);
    grid.fill(Qt::white);
    {
        QPainter painter(&grid);
        painter.setPen(Qt::lightGray);
        for (int x = 0; x < 640; x += 40)
            painter.drawLine(x, 0, x, 479);
        for (int y = 0; y < 480; y += 40)
            painter.drawLine(0, y, 639, y);
    }
    // The player becomes the parent and so the owner of the pixmap item. Its z value of -1 keeps
    // the grid beneath siblings with the default value of 0.
    auto* picture = new QGraphicsPixmapItem(QPixmap::fromImage(grid), mPlayer);
    picture->setZValue(-1);
    mOverlay->SetOverlayState(OverlayState::UserInteraction);
    mOverlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
    mAxes->SetColor(Qt::red);
    mAxes->SetSelected(true);
    mAxes->SetXLabel(QStringLiteral("x"));
    mAxes->SetYLabel(QStringLiteral("y"));
    // The labels set above reach their text items with a layout, so the axes are laid out again at
    // the same place, size and angle.
    mAxes->LayoutAxes(QPointF(96, 384), mAxes->GetAxesSize(), 0.0);
    mAxes->SyncHandles();
    mAxes->Update();
    mCalibration->SetColor(Qt::blue);
    mCalibration->SetSelected(true);

    QImage image(640, 480, QImage::Format_RGB32);
    // The image starts out defined, as a new QImage holds uninitialised pixels. The inner block
    // ends the painter before the image is saved and read.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        mScene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
    }
    image.save(QDir::current().filePath(QStringLiteral("overlay_axes_calibration.png")));
    // Looks at three pixels across the axis, for the x axis the rows 383 to 385, so that a line
    // drawn half a pixel off still counts. The light grey grid cannot pass because its green and
    // blue are far above 80.
    const auto redNear = [&image](const QPoint& point, bool alongX) {
        for (int step = -1; step <= 1; ++step) {
            const QPoint probe = point + (alongX ? QPoint(0, step) : QPoint(step, 0));
            const QColor colour = image.pixelColor(probe);
            if (colour.red() > 200 && colour.green() < 80 && colour.blue() < 80)
                return true;
        }
        return false;
    };
    // The probes lie between the origin and the rotation handles at x = 476.8 and y = 139.2, where
    // the plain line of the axis is drawn.
    for (int x : { 160, 240, 320, 420 })
        EXPECT_TRUE(redNear(QPoint(x, 384), true)) << "x axis at " << x;
    for (int y : { 200, 260, 330 })
        EXPECT_TRUE(redNear(QPoint(96, y), false)) << "y axis at " << y;
}

TEST_F(ZCoordinatesTest, AReopenedAnalysisHasTheSameWorldCoordinates)
{
    DragHandle(mAxes->GetOriginHandle(), QPointF(150, 350));
    // 100 right and 50 up from the origin is about -26.57 degrees, an angle at which swapped axes
    // or a wrong sign would show in the world coordinates.
    DragHandle(mAxes->GetXRotationHandle(), QPointF(250, 300));
    mCalibration->SetBarEnds({ QPointF(60, 400), QPointF(60, 100) });
    mCalibration->SetUnits(1281);
    mCalibration->SetLength(150.0);
    const QPointF probe(400, 120);
    // Taken through the first overlay before saving; the reopened one has to give the same world
    // point for this picture point.
    const QPointF before = World(probe);
    QDomDocument document;
    const QDomElement saved = Saved(mOverlay, document);
    ASSERT_FALSE(saved.isNull());

    OverlayObjectCreators creators;
    creators.mTrack = &TestTrackedObject::Create;
    auto* reopened = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(mPlayer, &mOwner, 2, nullptr, creators));
    QDomElement root = document.documentElement();
    reopened->Load(root);
    auto* axes = dynamic_cast<ZCoordinates*>(reopened->GetAxesTool());
    auto* calibration = dynamic_cast<ZCalibration*>(reopened->GetCalibrationTool());
    auto* converter = dynamic_cast<Z3DConverter*>(reopened->GetCoordinateSystemConverter());
    ASSERT_TRUE(axes && calibration && converter);
    ExpectNear(axes->GetOriginInOverlay(), QPointF(150, 350), 1e-4);
    EXPECT_NEAR(axes->GetAxesRotation(), mAxes->GetAxesRotation(), 1e-4);
    EXPECT_EQ(calibration->GetUnits(), 1281);
    // The bar is 300 units long and its length of 150 in unit 1281 comes to 1.5 m, so one pixel is
    // 0.005 m. Length, unit and bar ends must all have been loaded for this to hold.
    EXPECT_DOUBLE_EQ(calibration->GetMetresPerPixel(), 1.5 / 300.0);
    const auto after = converter->MapFromOverlay(probe);
    ASSERT_TRUE(after.has_value());
    EXPECT_NEAR(double(after->x()), before.x(), 1e-4);
    EXPECT_NEAR(double(after->y()), before.y(), 1e-4);
    // The loaded converter follows the loaded axes.
    axes->GetOriginHandle()->setPos(QPointF(400, 120));
    // The origin now lies on the probe itself, so the result must be (0, 0) whatever the angle and
    // the scale. Moving the handle item is enough, without the drag callbacks.
    const auto moved = converter->MapFromOverlay(probe);
    EXPECT_NEAR(double(moved->x()), 0.0, 1e-5);
    EXPECT_NEAR(double(moved->y()), 0.0, 1e-5);
}

TEST_F(ZCoordinatesTest, ACopiedAnalysisTakesTheAxesAndTheCalibrationBar)
{
    DragHandle(mAxes->GetOriginHandle(), QPointF(150, 350));
    DragHandle(mAxes->GetXRotationHandle(), QPointF(250, 250));
    mAxes->SetColor(Qt::green);
    mCalibration->SetBarEnds({ QPointF(60, 400), QPointF(60, 100) });
    mCalibration->SetUnits(1281);
    mCalibration->SetLength(150.0);

    OverlayObjectCreators creators;
    creators.mTrack = &TestTrackedObject::Create;
    // Here the first overlay is passed as the source to copy from, where the reopening test passes
    // null and loads XML.
    auto* copy = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(mPlayer, &mOwner, 1, mOverlay, creators));
    auto* axes = dynamic_cast<ZCoordinates*>(copy->GetAxesTool());
    auto* calibration = dynamic_cast<ZCalibration*>(copy->GetCalibrationTool());
    ASSERT_TRUE(axes && calibration);
    EXPECT_NE(axes, mAxes);
    ExpectNear(axes->GetOriginInOverlay(), QPointF(150, 350), 1e-6);
    EXPECT_NEAR(axes->GetAxesRotation(), -45.0, 1e-6);
    EXPECT_EQ(axes->GetColor(), QColor(Qt::green));
    EXPECT_EQ(axes->GetXLabel(), mAxes->GetXLabel());
    EXPECT_EQ(calibration->GetUnits(), 1281);
    // The bar's place and unit come over from the source, but not the length of 150: the copy
    // keeps 1.0.
    EXPECT_EQ(calibration->GetHandlePositions(), mCalibration->GetHandlePositions());
    // The length is the copy's own.
    EXPECT_EQ(calibration->GetLength(), 1.0);
}

// The axes dragged with the mouse in a view of the scene.
class ZCoordinatesMouseTest : public ZCoordinatesTest
{
protected:
    // Without scroll bars and frame, aligned to the top left and as large as the scene, the view
    // shows scene points at the same viewport pixels. The scene gets its activation event
    // directly, so the tests do not depend on the window system activating the view. The
    // interactive state makes the handles visible, which items need to receive the mouse.
    ZCoordinatesMouseTest()
    {
        mScene.setSceneRect(0, 0, 640, 480);
        mView.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mView.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mView.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        mView.setFrameShape(QFrame::NoFrame);
        mView.resize(640, 480);
        mView.show();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&mScene, &activate);
        mOverlay->SetOverlayState(OverlayState::UserInteraction);
        mOverlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
    }

    // Builds the event a view would pass to its scene. The last position is updated after sending,
    // so the event still carries the one before it, and the press position stays the same during a
    // drag for items that move relative to it.
    void Send(QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setWidget(mView.viewport());
        event.setScenePos(at);
        event.setScreenPos(mView.viewport()->mapToGlobal(mView.mapFromScene(at)));
        event.setLastScenePos(mLast);
        event.setButtonDownScenePos(Qt::LeftButton, mDown);
        event.setButton(button);
        event.setButtons(buttons);
        QApplication::sendEvent(&mScene, &event);
        mLast = at;
    }

    // As in Qt's own events, a move names no button but has the left one held, and the release
    // names the left one with none held. From (96, 384) to (100, 400) the first move goes to (98,
    // 392), so the handle follows in two steps.
    void MouseDrag(const QPointF& from, const QPointF& to)
    {
        mDown = mLast = from;
        Send(QEvent::GraphicsSceneMousePress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::GraphicsSceneMouseMove, (from + to) / 2.0, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::GraphicsSceneMouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::GraphicsSceneMouseRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // The scene belongs to a base class, so it exists before the view and outlives it.
    QGraphicsView mView { &mScene };
    QPointF mDown;
    QPointF mLast;
};

TEST_F(ZCoordinatesMouseTest, TheOriginAndAnAxisFollowTheMouse)
{
    MouseDrag(mAxes->GetOriginHandle()->scenePos(), QPointF(100, 400));
    ExpectNear(mAxes->GetOriginInOverlay(), QPointF(100, 400), 1e-6);
    ExpectNear(mAxes->GetOriginHandle()->pos(), QPointF(100, 400), 1e-6);
    // The handle's scene position is read again here, since the first drag moved it together with
    // the origin.
    MouseDrag(mAxes->GetXRotationHandle()->scenePos(), QPointF(100, 470));
    EXPECT_NEAR(mAxes->GetAxesRotation(), 90.0, 1e-9);
    // Back on the axis, straight below the origin.
    EXPECT_NEAR(mAxes->GetXRotationHandle()->pos().x(), 100.0, 1e-6);
    EXPECT_GT(mAxes->GetXRotationHandle()->pos().y(), 400.0);
}
