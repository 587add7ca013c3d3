/*
 * Saves a camera display to XML, loads the element into a second display and compares the two. The
 * link to a sensor is its id in the markup, so the second test breaks the link by replacing that
 * id and expects a display without sensor and source. SavedMarkup and Open are the two halves of
 * the round trip.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "hardware/measurements/IVideoSensor.h"
#include "hardware/measurements/VideoSensor.h"
#include "tests/CrossPlatform/movie/CameraCommandFixture.h"
#include "tests/support/PrintQString.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/datasources/IVideoDataSource.h"

#include <QDomDocument>

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

class VNVideoPlayerSensorFileTest : public CameraCommandFixture
{
protected:
    // The display's element as the experiment file holds it.
    static QString SavedMarkup(VNVideoPlayer* display)
    {
        // Save gets a parent element to write into, so a root is made for it, and Open later hands
        // the same root to Load.
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("Root"));
        document.appendChild(root);
        display->Save(root);
        return document.toString();
    }
    // Returns nothing because a fatal assertion can only be used in a void function. If the markup
    // does not parse, only this helper ends and the test goes on.
    static void Open(VNVideoPlayer* display, const QString& markup)
    {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(markup));
        QDomElement root = document.documentElement();
        display->Load(root);
    }
};

} // namespace

TEST_F(VNVideoPlayerSensorFileTest, ADisplayOfAVideoSensorReopensOnTheSameSensorSourceAndRecorder)
{
    VideoSensor* sensor = mHub->AddVideoFileSensor(Camera(), true, true);
    ASSERT_NE(sensor, nullptr);
    VNVideoPlayer* display = NewDisplay();
    display->OpenCamera(Camera(), NullDeviceUID, QUuid(), true);
    ASSERT_EQ(display->GetRecorderSensor(), sensor);
    ASSERT_NE(display->GetVideoDataSource(), nullptr);
    IVideoRecorder* recorder = display->GetRecorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder, sensor->GetRecorder());
    const int mode = display->GetDisplayMode();
    const QString markup = SavedMarkup(display);
    // The id has to be in the markup, as it is what leads back to the sensor on loading.
    EXPECT_TRUE(markup.contains(sensor->GetEUID().toString())) << markup.toStdString();

    VNVideoPlayer* reopened = NewDisplay();
    Open(reopened, markup);
    EXPECT_EQ(reopened->GetRecorderSensor(), sensor);
    EXPECT_EQ(reopened->GetVideoDataSource(), display->GetVideoDataSource());
    EXPECT_EQ(reopened->GetRecorder(), recorder) << "the sensor's own recorder, not a new one";
    EXPECT_EQ(reopened->GetDisplayMode(), mode);
    EXPECT_EQ(reopened->GetRecorder()->GetCameraID(), Camera());
    // Catches a value that is saved but not restored, even if none of the getters above would show
    // it.
    EXPECT_EQ(SavedMarkup(reopened), markup) << "saved again, the same element";

    // The reopened display lets the sensor's recorder go with it; the sensor keeps it.
    delete reopened;
    EXPECT_EQ(sensor->GetRecorder(), recorder);
    // The first display still works with the same recorder, so deleting the second one must
    // release only its own hold.
    EXPECT_EQ(display->GetRecorder(), recorder);
}

TEST_F(VNVideoPlayerSensorFileTest, ASensorGoneSinceTheSaveOpensTheDisplayWithoutIt)
{
    VideoSensor* sensor = mHub->AddVideoFileSensor(Camera(), true, true);
    ASSERT_NE(sensor, nullptr);
    VNVideoPlayer* display = NewDisplay();
    display->OpenCamera(Camera(), NullDeviceUID, QUuid(), true);
    QString markup = SavedMarkup(display);
    // A new id in the same format keeps the markup well formed while no sensor in the hub answers
    // to it.
    markup.replace(sensor->GetEUID().toString(), QUuid::createUuid().toString());
    VNVideoPlayer* reopened = NewDisplay();
    Open(reopened, markup);
    EXPECT_EQ(reopened->GetRecorderSensor(), nullptr);
    EXPECT_EQ(reopened->GetVideoDataSource(), nullptr);
    reopened->DropRecorder();
}
