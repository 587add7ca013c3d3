/*
 * Checks the rows of cameras and user-built timers: their menus, their toggles, the undo of both,
 * and which events a row takes as its own. Cameras come from scripted video services that the
 * fixture hands to mHub, so a test can unplug one at will. A removed camera stays known to the hub
 * under its EUID, which is what lets an undo return the same object. Timer rows stand on a
 * measurement, and the sensor behind that measurement decides which renames they follow.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/FixedCustomTimer.h"
#include "tests/support/video/ScriptedVideoServices.h"

#include "CrossPlatform/hardwaresetup/CustomTimerSensorWidget.h"
#include "CrossPlatform/hardwaresetup/VideoSensorWidget.h"
#include "CrossPlatform/movie/RemoveDisconnectedVideoSensorCommand.h"
#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/VideoSensor.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

class VideoAndTimerRowsTest : public HardwareRowsFixture
{
protected:
    // The base fixture goes first because mHub is needed here. Its ASSERT failures only leave its
    // own SetUp, so they have to be asked for before going on.
    void SetUp() override
    {
        HardwareRowsFixture::SetUp();
        if (HasFatalFailure())
            return;
        mVideo = std::make_unique<ScriptedVideoServices>(
            QStringList { QStringLiteral("Camera"), QStringLiteral("Second") }, QStringList {});
        // The hub is given the address of services that mVideo owns, so mVideo has to live as long
        // as the hub may use them.
        mHub->SetVideoServices(&mVideo->Services());
    }
    // The reverse of SetUp: the base tears its part down while the video services still exist, and
    // only then are they freed. If SetUp stopped early, mVideo is still empty and the reset does
    // nothing.
    void TearDown() override
    {
        HardwareRowsFixture::TearDown();
        mVideo.reset();
    }
    // The name is turned into a device id by the scripted services, so it has to be one of the two
    // names given to them in SetUp.
    VideoSensor* AddCamera(const QString& name = QStringLiteral("Camera"))
    {
        return mHub->AddVideoFileSensor(
            mVideo->Devices().IdOf(OrvikVideo::DeviceType::Video, name), true, true);
    }
    // Finds the name label by its missing object name, and gives nullptr if every label in the row
    // has one.
    static QLabel* Name(QWidget& row)
    {
        for (QLabel* label : row.findChildren<QLabel*>()) {
            if (label->objectName().isEmpty())
                return label;
        }
        return nullptr;
    }

    std::unique_ptr<ScriptedVideoServices> mVideo;
};

} // namespace

TEST_F(VideoAndTimerRowsTest, APresentCameraIsRemovedAtOnceAndComesBackWithTheUndo)
{
    VideoSensor* camera = AddCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->IsConnected());
    // Kept apart so that the lookups below go by id and can tell a camera in use from a removed
    // one.
    const QUuid euid = camera->GetEUID();
    VideoSensorWidget row(camera, nullptr);
    const int before = Stack()->count();

    // Dismissed, or a left click: nothing.
    AnswerMenu(QStringLiteral("VideoSensorMenu"), false);
    QTest::mousePress(&row, Qt::RightButton);
    QTest::mousePress(&row, Qt::LeftButton);
    EXPECT_EQ(Stack()->count(), before);

    AnswerMenu(QStringLiteral("VideoSensorMenu"), true);
    // A connected camera is removed without a question. No answer is scripted for one, and the
    // request list is checked to be empty further down.
    QTest::mousePress(&row, Qt::RightButton);
    EXPECT_EQ(mMenuEntries, QStringList { ZResourceManager::GetString(10467) });
    ASSERT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(TopText(), ZResourceManager::GetString(10324).arg(QStringLiteral("Camera")));
    EXPECT_EQ(mHub->FindVideoSensor(euid), nullptr);
    // The removed camera is the same object, held by the hub, so the pointer stays usable and the
    // undo can put it back.
    EXPECT_EQ(mHub->FindRemovedVideoSensor(euid), camera);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mHub->FindVideoSensor(euid), camera);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mHub->FindVideoSensor(euid), nullptr);
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("ExperimentSetupConfirmDialog")).isEmpty());
    ZUndoStack::Instance()->Undo();
}

TEST_F(VideoAndTimerRowsTest, AnUnpluggedCameraIsRemovedOnlyAfterTheQuestion)
{
    VideoSensor* camera = AddCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(mVideo->LastCamera(), nullptr);
    // The camera is unplugged before the row is built, so the row starts out with a disconnected
    // camera and must ask before removing it.
    mVideo->LastCamera()->RaiseConnection(false);
    ASSERT_FALSE(camera->IsConnected());
    VideoSensorWidget row(camera, nullptr);
    const int before = Stack()->count();

    AnswerMenu(QStringLiteral("VideoSensorMenu"), true);
    AnswerConfirmation(QDialog::Rejected);
    QTest::mousePress(&row, Qt::RightButton);
    EXPECT_EQ(Stack()->count(), before);
    AnswerMenu(QStringLiteral("VideoSensorMenu"), true);
    AnswerConfirmation(QDialog::Accepted);
    QTest::mousePress(&row, Qt::RightButton);
    EXPECT_EQ(Stack()->count(), before + 1);
    // The camera is still read after its removal, which works because the hub keeps removed
    // cameras.
    EXPECT_EQ(mHub->FindVideoSensor(camera->GetEUID()), nullptr);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mHub->FindVideoSensor(camera->GetEUID()), camera);

    // The command for a camera without its device does the same by itself.
    RemoveDisconnectedVideoSensorCommand command(camera);
    // The command is run by hand without being pushed, so the undo stack has no part in this
    // section.
    command.redo();
    EXPECT_EQ(mHub->FindRemovedVideoSensor(camera->GetEUID()), camera);
    command.undo();
    EXPECT_EQ(mHub->FindVideoSensor(camera->GetEUID()), camera);
    // A second undo with no redo in between finds nothing kept from a removal and must leave the
    // camera in the hub as it is.
    command.undo();
    EXPECT_EQ(mHub->FindVideoSensor(camera->GetEUID()), camera) << "nothing kept, nothing restored";
}

TEST_F(VideoAndTimerRowsTest, TheCameraToggleSwitchesItAndTheRowFollowsOnlyItsOwnCamera)
{
    VideoSensor* camera = AddCamera();
    VideoSensor* second = AddCamera(QStringLiteral("Second"));
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(second, nullptr);
    VideoSensorWidget row(camera, nullptr);
    QToolButton* toggle = row.GetToggleButton();
    ASSERT_NE(toggle, nullptr);
    // The test does not assume that a new camera is on. It reads the state and derives the rest:
    // starting on, the click gives text 13101 and switches off; starting off, it gives 13100 and
    // switches on.
    ASSERT_EQ(toggle->isChecked(), camera->IsEnabled());
    const bool on = camera->IsEnabled();

    toggle->click();
    EXPECT_EQ(TopText(), ZResourceManager::GetString(on ? 13101 : 13100));
    EXPECT_EQ(camera->IsEnabled(), !on);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(camera->IsEnabled(), on);
    EXPECT_EQ(toggle->isChecked(), on);
    // The second camera is switched directly, without an undo step. The row must leave its toggle
    // alone, as the event is about another camera.
    second->SetEnabled(!second->IsEnabled());
    EXPECT_EQ(toggle->isChecked(), on);

    camera->SetName(QStringLiteral("<img src=x>"));
    EXPECT_EQ(Name(row)->text(), QStringLiteral("<img src=x>"));
    LogCapture log;
    Korvel::VideoSensorConnectionEventArgs others(second, false);
    mHub->OnVideoSensorDisconnected.Raise(*mHub, others);
    mHub->OnVideoSensorConnected.Raise(*mHub, others);
    // Ignoring another camera's event changes nothing that can be seen, so the log line is the
    // evidence that the event arrived and was turned down.
    EXPECT_TRUE(log.Contains(QStringLiteral("we didn't enable the name & icon")));
    Korvel::VideoSensorConnectionEventArgs ours(camera, false);
    // The same two events, now for the row's own camera, grey out the name and bring it back.
    mHub->OnVideoSensorDisconnected.Raise(*mHub, ours);
    EXPECT_FALSE(Name(row)->isEnabled());
    mHub->OnVideoSensorConnected.Raise(*mHub, ours);
    EXPECT_TRUE(Name(row)->isEnabled());
    EXPECT_TRUE(log.Contains(QStringLiteral("we'll enable the name & icon")));
}

TEST_F(VideoAndTimerRowsTest, ATimerRowShowsItsMeasurementAndSwitchesItsSensor)
{
    OrvikInterface* rq940 = PlugRQ940({ 1, 2 });
    ASSERT_NE(rq940, nullptr);
    OrvikSensor* sensor = SensorOn(rq940, 1);
    OrvikMeasurement* measurement = sensor->FindMeasurementById(1);
    ASSERT_NE(measurement, nullptr);
    // The timer is built on the measurement and the row on the timer. Declared in this order, they
    // are destroyed in reverse, so the row goes first.
    FixedCustomTimer timer(measurement);
    CustomTimerSensorWidget row(&timer, {}, nullptr);
    EXPECT_EQ(Name(row)->text(), measurement->GetName());
    QToolButton* toggle = row.GetToggleButton();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());

    // The timer has no switch of its own here: the toggle turns off the sensor that owns the
    // measurement.
    toggle->click();
    EXPECT_EQ(TopText(), ZResourceManager::GetString(13101));
    EXPECT_FALSE(sensor->IsOn());
    EXPECT_FALSE(toggle->isChecked());
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(toggle->isChecked());
    // Another sensor switched off elsewhere leaves the row alone.
    SensorOn(rq940, 2)->SetUserTurnedOn(false);
    EXPECT_TRUE(toggle->isChecked());

    // Only names of the user-built timers' sensor count; the sensor's own new name is taken.
    measurement->SetName(QStringLiteral("Renamed"));
    // The measurement belongs to an ordinary sensor on the interface, not to the one with
    // TimerSensorId, so its new name is not taken.
    EXPECT_NE(Name(row)->text(), QStringLiteral("Renamed"));
    sensor->SetName(QStringLiteral("Gate <1>"));
    EXPECT_EQ(Name(row)->text(), QStringLiteral("Gate <1>"));
    // With no ports a click selects nothing.
    QList<Korvel::InterfaceChannelCollection> selected;
    QObject::connect(&row,
        qOverload<const Korvel::InterfaceChannelCollection&>(&SensorWidgetBase::SensorSelected),
        [&selected](const Korvel::InterfaceChannelCollection& channels) { selected << channels; });
    QTest::mousePress(&row, Qt::LeftButton);
    // The row was built with an empty list of ports, so a left click has nothing to announce and
    // emits no signal.
    EXPECT_TRUE(selected.isEmpty());
}

TEST_F(VideoAndTimerRowsTest, ATimerMeasurementRenamedTakesTheRowAlong)
{
    // The sensor comes from the catalog under the fixed id that timer rows compare with. Without
    // it the rename rule cannot be tried, so the test is skipped and not failed.
    OrvikSensor* timing = mHub->AddUnconnectedSensor(CustomTimerSensorWidget::TimerSensorId);
    if (!timing)
        GTEST_SKIP() << "the catalog has no timer sensor";
    // A timer's measurement on the sensor that owns the user-built timers.
    OrvikMeasurement measurement;
    // This link makes the rename count. The measurement is a local declared before the timer and
    // the row, so it outlives both.
    measurement.SetSensor(timing);
    measurement.SetName(QStringLiteral("Speed"));
    FixedCustomTimer timer(&measurement);
    CustomTimerSensorWidget row(&timer, {}, nullptr);
    EXPECT_EQ(Name(row)->text(), QStringLiteral("Speed"));
    // The same kind of rename that the previous test saw ignored is followed here, because the
    // measurement now sits on the timer sensor.
    measurement.SetName(QStringLiteral("Speed <a>"));
    EXPECT_EQ(Name(row)->text(), QStringLiteral("Speed <a>"));
    EXPECT_EQ(Name(row)->textFormat(), Qt::PlainText);
}
