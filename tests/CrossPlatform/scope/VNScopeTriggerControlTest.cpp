/*
 * Drives a scope trigger control through key presses, mouse drags, properties, axis ranges and
 * file attributes, then checks both the control and the trigger manager that its settings are
 * passed on to. The level and edge reach the manager as threshold and behavior, while the time
 * axis supplies the lengths before and after the trigger, the sample period and the frame mode.
 * That time window follows the axis while the page is shown; once it is hidden, the manager keeps
 * the last one. Events are sent straight to the control through the scene.
 */
#include "tests/CrossPlatform/scope/ScopeOnPage.h"

#include "CrossPlatform/properties/ZListWithStateType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace {

class ScopeTriggerControlTest : public ScopeOnPage
{
protected:
    // A QKeyEvent starts out accepted, so a false result means that the handling of the key called
    // ignore().
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool* accepted = nullptr)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        mScene.sendEvent(mControl, &event);
        if (accepted)
            *accepted = event.isAccepted();
    }
    // The local position is worked out afresh for each event because the handle moves during a
    // drag, which changes what mapFromScene returns. A move carries no causing button, as in Qt's
    // own events; whether the left button is held is told by the buttons argument alone.
    void Mouse(QEvent::Type type, const QPointF& scenePos, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        event.setPos(mControl->mapFromScene(scenePos));
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(buttons);
        mScene.sendEvent(mControl, &event);
    }
    double Pre() const { return mManager->GetDataLengths().first.GetValue(); }
    double Post() const { return mManager->GetDataLengths().second.GetValue(); }
};

} // namespace

TEST_F(ScopeTriggerControlTest, ANewTriggerStartsAsARisingEdgeAtZeroInFrameModeOneSwitchedOff)
{
    EXPECT_EQ(mManager->GetThreshold().GetValue(), 0.0);
    EXPECT_EQ(mManager->GetBehavior(), VNScopeTriggerControl::RisingEdge);
    EXPECT_EQ(mManager->GetFrameMode(), 1);
    EXPECT_FALSE(mManager->GetActive());
    EXPECT_EQ(mControl->GetPointsPerTrace(), 500.0);
    // rgb() leaves out the alpha channel, so only red, green and blue are compared.
    EXPECT_EQ(mControl->CurrentFillColor().rgb(), QColor(185, 219, 233).rgb());
}

// The property holds a list index and an on/off state, and the index is not the edge code: index 0
// selects RisingEdge (2) and index 1 selects FallingEdge (3). The log fixes the order of the
// calls, with the manager enabled before it receives the edge.
TEST_F(ScopeTriggerControlTest, TheTriggerSettingsPropertySendsTheStateThenTheEdge)
{
    TriggerManagerLog log;
    log.Listen(mManager);
    const ZListWithStateType fresh = mScope->property("PropTriggerSettings").value<ZListWithStateType>();
    ASSERT_EQ(fresh.GetNames().size(), 2);
    EXPECT_EQ(fresh.GetIndex(), 0);
    EXPECT_FALSE(fresh.mState);

    ZListWithStateType falling(1, fresh.GetNames(), true);
    mScope->setProperty("PropTriggerSettings", QVariant::fromValue(falling));
    EXPECT_EQ(log.mEntries, QStringList({ "enabled", "behavior 3" }));
    EXPECT_EQ(mControl->GetTriggerType(), VNScopeTriggerControl::FallingEdge);

    mScope->setProperty(
        "PropTriggerSettings", QVariant::fromValue(ZListWithStateType(0, fresh.GetNames(), true)));
    EXPECT_EQ(mManager->GetBehavior(), VNScopeTriggerControl::RisingEdge);
}

TEST_F(ScopeTriggerControlTest, TheTimeWindowFollowsTheTimeAxis)
{
    struct Case
    {
        double minimum, maximum;
        double pre, post, period;
        int frameMode;
    };
    // A minimum above zero leaves no time before the trigger, and a maximum below zero counts by
    // its size. The frame mode goes with the visible width rather than the sum of the spans: -0.5
    // to -0.1 is 0.4 wide and stays in mode 1 although the spans add up to 0.6, while -0.5 to 0.1
    // is 0.6 wide and gives mode 2. A width of exactly 0.5 is still mode 1.
    const Case cases[] = {
        { -0.02, 0.08, 0.02, 0.08, 0.0002, 1 },
        { 0.01, 0.1, 0.0, 0.1, 0.0002, 1 },
        { -0.5, 0.1, 0.5, 0.1, 0.0012, 2 },
        { -0.5, -0.1, 0.5, 0.1, 0.0012, 1 },
        { 0.0, 0.5, 0.0, 0.5, 0.001, 1 },
        { 0.0, 0.75, 0.0, 0.75, 0.0015, 2 },
        { -0.2, 0.2, 0.2, 0.2, 0.0008, 1 },
    };
    ShowTime(0.0, 1.0);
    ASSERT_EQ(mControl->GetTimeAxisKind(), VNScopeTriggerControl::TimeMeasurementKind);
    ASSERT_EQ(mControl->GetTimeAxisUnit(), VNScopeTriggerControl::SecondsUnit);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " to " << c.maximum);
        PlotArea()->GetIndependentAxis()->SetRange(c.minimum, c.maximum);
        EXPECT_NEAR(mControl->GetPreTriggerSpan(), c.pre, 1e-12);
        EXPECT_NEAR(mControl->GetPostTriggerSpan(), c.post, 1e-12);
        EXPECT_NEAR(mControl->GetSamplePeriod(), c.period, 1e-12);
        EXPECT_EQ(mControl->GetFrameMode(), c.frameMode);
        EXPECT_EQ(mManager->GetFrameMode(), c.frameMode);
        EXPECT_NEAR(Pre(), c.pre, 1e-12);
        EXPECT_NEAR(Post(), c.post, 1e-12);
    }
}

TEST_F(ScopeTriggerControlTest, AnInactiveScopeNeitherRecomputesNorPushesItsWindow)
{
    ShowTime(-0.02, 0.08);
    mScope->PageHidden(false);
    PlotArea()->GetIndependentAxis()->SetRange(-0.1, 0.2);
    EXPECT_NEAR(Post(), 0.08, 1e-12);
    // The level is not held back with the window: it reaches the manager even while the page is
    // hidden.
    mControl->SetTriggerLevel(1.5);
    EXPECT_EQ(mManager->GetThreshold().GetValue(), 1.5);
    mScope->PageShown();
    // Once the page is shown again, an update picks up the range that was set in the meantime, so
    // the length after the trigger goes from 0.08 to 0.2.
    mControl->UpdateTimeWindow();
    EXPECT_NEAR(Post(), 0.2, 1e-12);
}

TEST_F(ScopeTriggerControlTest, DraggingTheArrowUpSetsTheLevelOfThePixelItReaches)
{
    ZLinearAxis* level = PlotArea()->GetAxis(ZPlotArea::LeftAxis, 0);
    level->SetRange(-5.0, 5.0);
    mControl->SetTriggerLevel(1.0);
    const QPointF start = mControl->sceneBoundingRect().center();
    // The pixel is read before the drag, as the expected level is the value 40 pixels above it.
    // Scene y grows downwards, so moving up subtracts.
    const double startPixel = level->ValueToPixel(1.0);
    Mouse(QEvent::GraphicsSceneMousePress, start, Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseMove, start - QPointF(0, 40), Qt::LeftButton);
    Mouse(QEvent::GraphicsSceneMouseRelease, start - QPointF(0, 40), Qt::NoButton);
    EXPECT_NEAR(mControl->GetLevel().GetValue(), level->PixelToValue(startPixel - 40), 1e-9);
    // Guards the direction separately, since the comparison above relies on the axis's own
    // conversion.
    EXPECT_GT(mControl->GetLevel().GetValue(), 1.0);
    EXPECT_EQ(mManager->GetThreshold().GetValue(), mControl->GetLevel().GetValue());

    // Moving without the button held changes nothing.
    const double before = mControl->GetLevel().GetValue();
    Mouse(QEvent::GraphicsSceneMouseMove, start - QPointF(0, 80), Qt::NoButton);
    EXPECT_EQ(mControl->GetLevel().GetValue(), before);
}

TEST_F(ScopeTriggerControlTest, KeysSetEdgeAndLevelAndNudgeTheHandle)
{
    mControl->setFocus();
    TriggerManagerLog log;
    log.Listen(mManager);
    // The trigger starts on the rising edge, so F comes first to make both keys cause a real
    // change.
    Key(Qt::Key_F);
    EXPECT_EQ(mManager->GetBehavior(), VNScopeTriggerControl::FallingEdge);
    Key(Qt::Key_R);
    EXPECT_EQ(mManager->GetBehavior(), VNScopeTriggerControl::RisingEdge);
    EXPECT_EQ(log.mEntries, QStringList({ "behavior 3", "behavior 2" }));

    // A digit sets the level to that number outright, and the plain arrows then step it by 0.1:
    // 7.0, 7.1, and after two steps down 6.9. The tolerance is there because 0.1 has no exact
    // binary form.
    Key(Qt::Key_7);
    EXPECT_EQ(mControl->GetLevel().GetValue(), 7.0);
    Key(Qt::Key_Up);
    EXPECT_NEAR(mControl->GetLevel().GetValue(), 7.1, 1e-12);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_NEAR(mControl->GetLevel().GetValue(), 6.9, 1e-12);

    const QPointF at = mControl->pos();
    bool accepted = true;
    // With Control held, the arrow moves the handle by one pixel instead of changing the level,
    // and the event is left unaccepted.
    Key(Qt::Key_Up, Qt::ControlModifier, &accepted);
    EXPECT_FALSE(accepted);
    EXPECT_NEAR(mControl->GetLevel().GetValue(), 6.9, 1e-12);
    EXPECT_EQ(mControl->pos(), at - QPointF(0, 1));
    Key(Qt::Key_Left);
    // The offset is counted from the position before both moves: one pixel up from Control+Up and
    // five to the left from Left.
    EXPECT_EQ(mControl->pos(), at - QPointF(5, 1));
    Key(Qt::Key_Q, Qt::NoModifier, &accepted);
    EXPECT_FALSE(accepted);
}

TEST_F(ScopeTriggerControlTest, TheHandleSitsOnePixelBesideTheTriggerPoint)
{
    ZLinearAxis* level = PlotArea()->GetAxis(ZPlotArea::LeftAxis, 0);
    ZLinearAxis* time = PlotArea()->GetIndependentAxis();
    level->SetRange(-2.0, 2.0);
    time->SetRange(-1.0, 1.0);
    mControl->SetTriggerLevel(0.5);
    const QPointF centre = mControl->sceneBoundingRect().center();
    // ValueToPixel is relative to its axis, so each axis's scene position is added to get a point
    // comparable with the centre of the handle.
    const QPointF point(
        time->scenePos().x() + time->ValueToPixel(0.0), level->scenePos().y() + level->ValueToPixel(0.5));
    EXPECT_NEAR(centre.x(), point.x() + 1, 1e-9);
    EXPECT_NEAR(centre.y(), point.y() + 1, 1e-9);
}

TEST_F(ScopeTriggerControlTest, TheArrowPointsWithTheEdgeInTheColoursOfTheState)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    const auto draw = [&] {
        // Each drawing starts on white again, otherwise the first arrow would still show in the
        // second check.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The painter is not translated, so image pixels equal the control's local coordinates.
        // Option and widget are null, which means paint must manage without them.
        mControl->paint(&painter, nullptr, nullptr);
    };
    const QPointF centre = mControl->rect().center();
    // A shaft pixel below the tip for a rising edge, above it for a falling one.
    const QPoint below(int(centre.x()), int(centre.y()) + 15);
    const QPoint above(int(centre.x()), int(centre.y()) - 15);
    draw();
    EXPECT_NE(image.pixelColor(below), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(above), QColor(Qt::white));
    mControl->SetTriggerType(VNScopeTriggerControl::FallingEdge);
    mControl->SetTriggerEnabled(true);
    draw();
    EXPECT_EQ(image.pixelColor(below), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(above), QColor(Qt::white));
    EXPECT_EQ(mControl->CurrentFillColor().rgb(), QColor(255, 66, 7).rgb());
}

// All cases load into the same control, so "missing" also shows that absent attributes reset the
// 1000 points, edge 3 and level 1.25 left by "saved" instead of keeping them.
TEST_F(ScopeTriggerControlTest, TriggerAttributesFromAFileReachTheTriggerOnlyAsUsableValues)
{
    struct Case
    {
        const char* name;
        QString attributes;
        double points;
        int type;
        double level;
    };
    const Case cases[] = {
        { "saved",
            "ScopeDisplayTriggerType='3' ScopeDisplayTriggerLevel='1.25' "
            "ScopeDisplayTriggerPointsPerTrace='1000'",
            1000, 3, 1.25 },
        { "missing", "", 500, 0, 0.0 },
        { "not a number", "ScopeDisplayTriggerLevel='nan' ScopeDisplayTriggerPointsPerTrace='nan'", 500, 0,
            0.0 },
        { "infinite", "ScopeDisplayTriggerLevel='inf' ScopeDisplayTriggerPointsPerTrace='inf'", 500, 0, 0.0 },
        { "zero points", "ScopeDisplayTriggerPointsPerTrace='0'", 500, 0, 0.0 },
        { "negative points", "ScopeDisplayTriggerPointsPerTrace='-5'", 50, 0, 0.0 },
        { "huge points", "ScopeDisplayTriggerPointsPerTrace='1e9'",
            VNScopeTriggerControl::MaximumPointsPerTrace, 0, 0.0 },
        { "unknown edge", "ScopeDisplayTriggerType='42'", 500, 2, 0.0 },
        { "negative edge code", "ScopeDisplayTriggerType='-1'", 500, 2, 0.0 },
    };
    ShowTime(-0.02, 0.08);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        ASSERT_TRUE(
            document.setContent(QStringLiteral("<ScopeDisplayTriggerElement %1/>").arg(c.attributes)));
        mControl->LoadTriggerAttributes(document.documentElement());
        EXPECT_EQ(mControl->GetPointsPerTrace(), c.points);
        EXPECT_EQ(mManager->GetBehavior(), c.type);
        EXPECT_EQ(mManager->GetThreshold().GetValue(), c.level);
        // Recomputing with the loaded point count would bring out a bad value as an infinite or
        // undefined rate or length.
        mControl->UpdateTimeWindow();
        EXPECT_TRUE(std::isfinite(mManager->GetSamplingRate().GetValue()));
        EXPECT_TRUE(std::isfinite(Pre()));
        EXPECT_TRUE(std::isfinite(Post()));
        EXPECT_GE(Pre(), 0.0);
    }
}
