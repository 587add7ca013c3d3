/*
 * Tests the adapter that shows a video recorder as rows of a property panel. The tests build an
 * adapter on a scripted recorder, write a row through its setter, its Qt property or a trigger
 * signal, and look at the recorder and the main undo stack. In the other direction they change the
 * recorder or emit its notices and check which rows are refreshed. Others read the metadata that
 * shows, hides or disables rows, and the lists of rates, sizes and cameras.
 */
#include "CrossPlatform/propertyadapters/video/PropertyVideoRecorderAdapter.h"

#include "CrossPlatform/movie/ExposureSettingCommand.h"
#include "CrossPlatform/movie/FrameParametersCommand.h"
#include "CrossPlatform/movie/RecordVolumeCommand.h"
#include "CrossPlatform/movie/ResetExposureDefaultsCommand.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/CrossPlatform/propertyadapters/RowRefreshRecorder.h"
#include "tests/CrossPlatform/propertyadapters/video/VideoAdapterFixture.h"
#include "tests/support/PrintQString.h"
#include "video/services/IVideoExposure.h"

#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

class PropertyVideoRecorderAdapterTest : public VideoAdapterFixture
{
protected:
    // The rows refreshed since the recorder was made or last cleared, in order.
    static QStringList Updated(RowRefreshRecorder& rows)
    {
        // Keeps repeats and order, so a comparison with a list also fails when a row is refreshed
        // twice.
        QStringList names;
        for (const RowRefreshRecorder::Refresh& refresh : qAsConst(rows.mRefreshes))
            names << QString::fromLatin1(refresh.mProperty);
        return names;
    }
};

TEST_F(PropertyVideoRecorderAdapterTest, RatesReadAsTextsAndOnlyAMatchingRateIsChosen)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    // The rates lie slightly off round numbers on purpose: 15.0001 reads as "15", and the current
    // 29.9705 still selects 29.97, entry 1, although the two differ by 0.0005.
    OfferRates(*recorder, { 15.0001, 29.97, 30.0 }, 29.9705);
    PropertyVideoRecorderAdapter adapter(recorder);
    const ZListType rates = adapter.property("FrameRateProperty").value<ZListType>();
    EXPECT_EQ(rates.GetNames(), (QStringList { "15", "29.97", "30" }));
    EXPECT_EQ(rates.GetIndex(), 1);

    // A rate in no list selects nothing, and showing the panel writes nothing back.
    OfferRates(*recorder, { 15.0, 30.0 }, 25.0);
    // The adapter was built on the old rates, so it is told to read the recorder again.
    adapter.RefreshFromRecorder();
    const ZListType none = adapter.GetFrameRate();
    EXPECT_EQ(none.GetNames(), (QStringList { "15", "30" }));
    EXPECT_EQ(none.GetIndex(), -1);
    // A list with index -1 is what the panel holds when no rate matches. Writing it back must
    // neither push a command nor move the recorder from 25.
    adapter.SetFrameRate(none);
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_DOUBLE_EQ(recorder->GetFrameRate().Value(), 25.0);
}

TEST_F(PropertyVideoRecorderAdapterTest, ARateChoiceIsOneUndoStepNamingSizeAndRate)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    OfferRates(*recorder, { 7.5, 15.0, 30.0 }, 30.0);
    PropertyVideoRecorderAdapter adapter(recorder);
    ZListType rates = adapter.GetFrameRate();
    rates.SetIndex(0);
    // Written by property name, as a panel would. setProperty on an undeclared name only adds a
    // dynamic property and pushes nothing, so the count below also catches a wrong name.
    adapter.setProperty("FrameRateProperty", QVariant::fromValue(rates));
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(
        MainStack()->text(0), Text(FrameParametersCommand::SizeAndRateText).arg(640).arg(480).arg("7.5"));
    EXPECT_EQ(PropertyVideoRecorderAdapter::FrameParametersText(QSize(320, 240), 30.0),
        Text(FrameParametersCommand::SizeAndRateText).arg(320).arg(240).arg("30"));
}

TEST_F(PropertyVideoRecorderAdapterTest, AVolumeDragIsOneStepAndThePanelFollowsItsUndo)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    recorder->SetVolume(70);
    PropertyVideoRecorderAdapter adapter(recorder);
    RowRefreshRecorder updates(adapter);
    // Three writes are merged into one command that keeps the first old value, so the undo below
    // returns to 70 and not to 50.
    for (int volume : { 60, 50, 40 })
        adapter.setProperty("RecordVolumeProperty", QVariant::fromValue(ZIntRangeSliderType(0, 100, volume)));
    EXPECT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(recorder->GetVolume(), 40);
    // Drops the refreshes of the drag, so that only those caused by the undo are compared.
    updates.mRefreshes.clear();
    MainStack()->undo();
    EXPECT_EQ(recorder->GetVolume(), 70);
    EXPECT_EQ(Updated(updates), QStringList { "RecordVolumeProperty" });
    EXPECT_EQ(adapter.GetRecordVolume().mValue, 70);
    // The same volume again is no step.
    adapter.SetRecordVolume(ZIntRangeSliderType(0, 100, 70));
    // Looks at the index, not the count: the undone command stays on the stack for redo, so the
    // count is 1 either way, while a new push would raise the index to 1.
    EXPECT_EQ(MainStack()->index(), 0);
}

TEST_F(PropertyVideoRecorderAdapterTest, AnotherRecorderGetsTheOneUseAndTheOneConnection)
{
    ScriptedCameraRecorder* first = NewRecorder();
    ScriptedCameraRecorder* second = NewRecorder(QStringLiteral("Second"));
    // The counts are taken before the adapter exists, so the checks below measure only the use it
    // adds or gives back.
    const int firstUses = UseCount(first);
    const int secondUses = UseCount(second);
    auto adapter = std::make_unique<PropertyVideoRecorderAdapter>(first);
    EXPECT_EQ(UseCount(first), firstUses + 1);
    // Setting the same recorder again must not take a second use.
    adapter->SetRecorder(first);
    EXPECT_EQ(UseCount(first), firstUses + 1);

    adapter->SetRecorder(second);
    // SetRecorder has already connected the second recorder. A further connection would report its
    // volume change twice, and the comparison below allows one entry.
    adapter->ConnectRecorder();
    EXPECT_EQ(UseCount(first), firstUses);
    EXPECT_EQ(UseCount(second), secondUses + 1);
    RowRefreshRecorder updates(*adapter);
    // The first recorder was let go, so this change must not reach the panel.
    first->SetVolume(12);
    second->SetVolume(13);
    EXPECT_EQ(Updated(updates), QStringList { "RecordVolumeProperty" });
    EXPECT_EQ(
        adapter->GetCamera().GetNames().value(adapter->GetCamera().GetIndex()), QStringLiteral("Second"));

    // None: the use is given back and the lists stay as they were.
    adapter->SetRecorder(nullptr);
    EXPECT_EQ(UseCount(second), secondUses);
    EXPECT_FALSE(adapter->IsConnected());
    EXPECT_FALSE(adapter->GetCamera().GetNames().isEmpty());
    second->SetVolume(14);
    // Still the one refresh from before: neither dropping the recorder nor the volume 14 added
    // another.
    EXPECT_EQ(updates.mRefreshes.size(), 1);
    adapter->SetRecorder(first);
    // Destroying the adapter gives the use back too, without SetRecorder being called with null.
    adapter.reset();
    EXPECT_EQ(UseCount(first), firstUses);
}

TEST_F(PropertyVideoRecorderAdapterTest, DeviceNamesArePlainTextAndAChoiceNamesTheDevice)
{
    // The name carries markup and a line break. The list must keep the tags as plain characters
    // and turn the break into a space, so that the entry stays on one line.
    mVideo->Devices().Arrive(DeviceType::Video, QStringLiteral("<b>Lab</b>\ncam"));
    ScriptedCameraRecorder* recorder = NewRecorder();
    PropertyVideoRecorderAdapter adapter(recorder);
    ZListType cameras = adapter.GetCamera();
    const int lab = cameras.GetNames().indexOf(QStringLiteral("<b>Lab</b> cam"));
    // indexOf gives -1 for a missing name, and the failure then prints the whole list.
    ASSERT_GE(lab, 0) << qPrintable(cameras.GetNames().join(QStringLiteral(" | ")));
    EXPECT_EQ(cameras.GetNames().at(cameras.GetIndex()), QStringLiteral("Camera"));
    cameras.SetIndex(lab);
    adapter.SetCamera(cameras);
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), Text(10308).arg(QStringLiteral("<b>Lab</b> cam")));
    // An index past the list is no choice.
    cameras.SetIndex(99);
    adapter.SetCamera(cameras);
    EXPECT_EQ(MainStack()->count(), 1);
}

// The stand-in of an analysed movie ("ball") and a named source without a device are no cameras to
// choose; the cameras stay.
TEST_F(PropertyVideoRecorderAdapterTest, TheCameraListLeavesOutAMoviesStandIn)
{
    ScriptedDeviceEnumerator& devices = mVideo->Devices();
    devices.Arrive(DeviceType::Video, QStringLiteral("Lab cam"));
    const QUuid ball = devices.AddUnconnectedDevice(DeviceType::Video, QStringLiteral("ball"), false);
    devices.KeepApart(ball);
    devices.AddExternalDevice(DeviceType::Video, QStringLiteral("screen"));
    ScriptedCameraRecorder* recorder = NewRecorder();
    PropertyVideoRecorderAdapter adapter(recorder);
    const QStringList cameras = adapter.GetCamera().GetNames();
    EXPECT_TRUE(cameras.contains(QStringLiteral("Lab cam")))
        << qPrintable(cameras.join(QStringLiteral(" | ")));
    EXPECT_TRUE(cameras.contains(QStringLiteral("Camera")))
        << qPrintable(cameras.join(QStringLiteral(" | ")));
    EXPECT_FALSE(cameras.contains(QStringLiteral("ball"))) << qPrintable(cameras.join(QStringLiteral(" | ")));
    EXPECT_FALSE(cameras.contains(QStringLiteral("screen")))
        << qPrintable(cameras.join(QStringLiteral(" | ")));
}

TEST_F(PropertyVideoRecorderAdapterTest, AnExposureLevelSnapsToTheCamerasStepsAsOneStep)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    // From 1 to 11 in steps of 2, the levels are 1, 3, 5, 7, 9 and 11. The 6 asked for below lies
    // between two of them and becomes 5, in the command as well as in the camera.
    recorder->Exposure()->SetRange(ExposureParameters::ExposureGroup, 1, 11, 2, 3);
    PropertyVideoRecorderAdapter adapter(recorder);
    RowRefreshRecorder updates(adapter);
    adapter.SetExposure(ZIntRangeSliderType(1, 11, 6));
    ASSERT_EQ(MainStack()->count(), 1);
    const auto* command = dynamic_cast<const ExposureSettingCommand*>(MainStack()->command(0));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->id(), 49);
    EXPECT_EQ(command->GetNewValue(), 5);
    EXPECT_EQ(recorder->GetExposure()->GetValue(ExposureParameters::Exposure), 5);
    // The camera's own notice comes first; the adapter then refreshes the row and the rate.
    EXPECT_EQ(Updated(updates).mid(Updated(updates).size() - 2),
        (QStringList { "ExposureProperty", "FrameRateProperty" }));

    // The camera's own value pushes nothing, whatever the snap makes of it.
    adapter.SetExposure(ZIntRangeSliderType(1, 11, 5));
    EXPECT_EQ(MainStack()->count(), 1);
}

TEST_F(PropertyVideoRecorderAdapterTest, AutomaticSwitchesPushOnlyChangesAndBacklightAlwaysRefreshes)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    PropertyVideoRecorderAdapter adapter(recorder);
    RowRefreshRecorder updates(adapter);
    const bool brightness = adapter.GetAutoBrightness();
    adapter.SetAutoBrightness(brightness);
    // Writes back the value just read: nothing is pushed, yet the backlight row is refreshed. The
    // brightness switch above refreshes nothing in the same situation.
    adapter.SetAutoBacklightComp(adapter.GetAutoBacklightComp());
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_EQ(Updated(updates), QStringList { "BacklightCompProperty" });

    updates.mRefreshes.clear();
    adapter.setProperty("AutoBrightnessProperty", !brightness);
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->command(0)->id(), 54);
    // The state text goes with the new value, the opposite of the one read at the start: 5033 when
    // the switch was on and is now turned off, 5032 the other way round.
    EXPECT_EQ(MainStack()->text(0), Text(12887).arg(Text(12871), Text(brightness ? 5033 : 5032)));
    EXPECT_EQ(adapter.GetAutoBrightness(), !brightness);
    EXPECT_EQ(Updated(updates).value(0), QStringLiteral("BrightnessProperty"));
}

TEST_F(PropertyVideoRecorderAdapterTest, ExposureNoticesReachTheirRowsAndOthersAreIgnored)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    PropertyVideoRecorderAdapter adapter(recorder);
    RowRefreshRecorder updates(adapter);
    IVideoExposure* exposure = recorder->GetExposure();
    emit exposure->ValueChanged(ExposureParameters::AutoBrightness, 1);
    emit exposure->BoolValueChanged(ExposureParameters::AutoWhiteBalance, true);
    // An id for which the adapter has no row. The three refreshes below come from the first two
    // notices: one row for the brightness value, two for the white balance switch.
    emit exposure->ValueChanged(static_cast<ExposureParameters::Enum>(11), 1);
    EXPECT_EQ(Updated(updates),
        (QStringList { "BrightnessProperty", "WhiteBalanceProperty", "AutoWhiteBalanceProperty" }));
}

TEST_F(PropertyVideoRecorderAdapterTest, TheResetOfThePictureIsOneStepNamedForTheRecorder)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    PropertyVideoRecorderAdapter adapter(recorder);
    emit adapter.SetExposureDefaultsTriggered();
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->command(0)->id(), ResetExposureDefaultsCommand::Id);
    EXPECT_EQ(MainStack()->text(0), Text(12886).arg(recorder->GetName()));
}

// What one row should show. An empty mEnabled means that the attribute is not compared, unlike an
// empty text that is itself the expected value.
struct FacingCase
{
    const char* mProperty;
    const char* mFacing;
    const char* mEnabled;
};

TEST_F(PropertyVideoRecorderAdapterTest, RowsFollowTheRecorderTheAudioSwitchAndTheExposureDialog)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    PropertyVideoRecorderAdapter adapter(recorder);
    const FacingCase shown[] = { { "FrameRateProperty", "1", "true" }, { "CameraProperty", "1", "true" },
        { "MicrophoneProperty", "1", "true" }, { "RecordVolumeProperty", "1", "true" },
        { "RecordMuteProperty", "5", "true" }, { "ExposureDialogProperty", "0", "true" },
        { "AdvancedConfigurationProperty", "0", "true" }, { "AdvancedAudioConfigurationProperty", "0", "" },
        { "AdvancedVCompressionConfigurationProperty", "5", "false" }, { "ExposureProperty", "1", "" },
        { "SetExposureDefaultsProperty", "5", "true" }, { "SaveRecorderDefaultsProperty", "1", "true" } };
    for (const FacingCase& row : shown) {
        EXPECT_EQ(Meta(adapter, row.mProperty, "facing"), QString::fromLatin1(row.mFacing)) << row.mProperty;
        // Looks at the first character, which is the terminating zero for an empty text.
        if (*row.mEnabled)
            EXPECT_EQ(Meta(adapter, row.mProperty, "enabled"), QString::fromLatin1(row.mEnabled))
                << row.mProperty;
    }
    // Picture rows sit one level deeper: their category splits into two titles, of which the first
    // is the camera row's whole category.
    EXPECT_EQ(ZPropertyMetaData::SplitCategory(Meta(adapter, "ExposureProperty", "Category")),
        (QStringList { Text(11021), Text(12860) }));
    EXPECT_EQ(Meta(adapter, "CameraProperty", "Category"), Text(11021));

    // Hides the three sound rows only; the camera row keeps its facing.
    adapter.SetShowAudio(false);
    for (const char* row : { "MicrophoneProperty", "RecordVolumeProperty", "RecordMuteProperty" })
        EXPECT_EQ(Meta(adapter, row, "facing"), QStringLiteral("0")) << row;
    EXPECT_EQ(Meta(adapter, "CameraProperty", "facing"), QStringLiteral("1"));

    adapter.SetExposureOnly(true);
    for (const char* row : { "FrameRateProperty", "CameraProperty", "SaveRecorderDefaultsProperty" })
        EXPECT_EQ(Meta(adapter, row, "facing"), QStringLiteral("0")) << row;
    // Unlike the rows above, this one keeps facing 5 in the exposure mode, and it does so without
    // a recorder as well.
    EXPECT_EQ(Meta(adapter, "AdvancedVCompressionConfigurationProperty", "facing"), QStringLiteral("5"));
    EXPECT_TRUE(Meta(adapter, "GainProperty", "Category").isEmpty());
    EXPECT_EQ(Meta(adapter, "ExposureDialogProperty", "Category"), Text(11021));

    // A range the driver reports back to front leaves its row disabled.
    adapter.SetExposureOnly(false);
    // The minimum 50 lies above the maximum 10. The row is disabled, and the slider falls back to
    // 0 to 100 and does not take over the reversed limits.
    recorder->Exposure()->SetRange(ExposureParameters::GainGroup, 50, 10, 1, 20);
    adapter.RefreshFromRecorder();
    EXPECT_EQ(Meta(adapter, "GainProperty", "enabled"), QStringLiteral("false"));
    EXPECT_EQ(adapter.GetGain().mMinimum, 0);
    EXPECT_EQ(adapter.GetGain().mMaximum, 100);
}

TEST_F(PropertyVideoRecorderAdapterTest, WithoutARecorderNothingShowsAndNothingIsPushed)
{
    PropertyVideoRecorderAdapter adapter(nullptr);
    // Without a recorder the getters answer with fixed defaults: full volume, not muted and no
    // rate selected.
    EXPECT_EQ(adapter.GetRecordVolume(), ZIntRangeSliderType(0, 100, 100));
    EXPECT_FALSE(adapter.GetRecordMute());
    EXPECT_EQ(adapter.GetFrameRate().GetIndex(), -1);
    adapter.SetRecordMute(true);
    adapter.SetExposure(ZIntRangeSliderType(0, 100, 30));
    emit adapter.SetExposureDefaultsTriggered();
    EXPECT_EQ(MainStack()->count(), 0);
    // The adapter keeps the level it was given although there is no recorder to pass it to and no
    // command was pushed.
    EXPECT_EQ(adapter.GetExposure().mValue, 30);
    EXPECT_EQ(Meta(adapter, "CameraProperty", "facing"), QStringLiteral("0"));
    EXPECT_EQ(Meta(adapter, "CameraProperty", "enabled"), QStringLiteral("false"));
    EXPECT_EQ(Meta(adapter, "AdvancedVCompressionConfigurationProperty", "facing"), QStringLiteral("5"));
}

} // namespace

namespace {

TEST_F(PropertyVideoRecorderAdapterTest, AFrameSizeChoiceNamesTheSizeAndTheRateKept)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    OrvikVideo::VideoParameters small;
    small.mFrameSize = QSize(320, 240);
    small.mFrameRates = { 15.0, 30.0 };
    OfferRates(*recorder, { 15.0, 30.0 }, 30.0);
    // Put in front, the small size becomes entry 0 and the recorder's present 640 by 480 moves to
    // entry 1.
    recorder->mVideoFormats.prepend(small);
    PropertyVideoRecorderAdapter adapter(recorder);
    ZListType sizes = adapter.GetFrameSize();
    ASSERT_EQ(
        sizes.GetNames(), (QStringList { Text(10278).arg(320).arg(240), Text(10278).arg(640).arg(480) }));
    EXPECT_EQ(sizes.GetIndex(), 1);
    sizes.SetIndex(0);
    adapter.setProperty("FrameSizeProperty", QVariant::fromValue(sizes));
    ASSERT_EQ(MainStack()->count(), 1);
    // Only the size was chosen. The new size also offers 30, so the current rate is kept and named
    // in the step.
    EXPECT_EQ(MainStack()->text(0), PropertyVideoRecorderAdapter::FrameParametersText(QSize(320, 240), 30.0));
}

} // namespace

namespace {

TEST_F(
    PropertyVideoRecorderAdapterTest, TheRecorderDialogHidesThePictureAndABackwardsRateRangeDisablesTheRate)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    OfferRates(*recorder, { 15.0, 30.0 }, 30.0);
    PropertyVideoRecorderAdapter adapter(recorder);
    // The dialog notice is sent through the interface, the way a display reaches its adapter.
    IVideoDisplayAdapter& asDisplaySees = adapter;
    asDisplaySees.OnRecorderDialogOpen(true);
    EXPECT_EQ(Meta(adapter, "BrightnessProperty", "facing"), QStringLiteral("0"));
    EXPECT_EQ(Meta(adapter, "SetExposureDefaultsProperty", "facing"), QStringLiteral("0"));
    // While the recorder dialog is open the camera row carries no category title.
    EXPECT_TRUE(Meta(adapter, "CameraProperty", "Category").isEmpty());
    asDisplaySees.OnRecorderDialogOpen(false);
    EXPECT_EQ(Meta(adapter, "BrightnessProperty", "facing"), QStringLiteral("1"));

    EXPECT_EQ(Meta(adapter, "FrameRateProperty", "enabled"), QStringLiteral("true"));
    // Minimum 60 above maximum 15. No refresh is called before the next check, so the metadata
    // must be worked out from the recorder each time it is asked for.
    recorder->mMinFrameRate = ZFrameRate(60.0);
    recorder->mMaxFrameRate = ZFrameRate(15.0);
    EXPECT_EQ(Meta(adapter, "FrameRateProperty", "enabled"), QStringLiteral("false"));
}

} // namespace

namespace {

// The test program runs in a profile of its own, so the saved defaults land there.
TEST_F(PropertyVideoRecorderAdapterTest, SavingTheDefaultsWritesTheRecordersSettings)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    recorder->SetVolume(35);
    PropertyVideoRecorderAdapter adapter(recorder);
    emit adapter.SaveRecorderDefaultsTriggered();
    ZSettings settings;
    settings.beginGroup(VideoRecorderSettingsKeys::VideoRecorderGroup);
    // Compared as text, because a settings store may hand the number back as a string.
    EXPECT_EQ(settings.value(QStringLiteral("CaptureVolume")).toString(), QStringLiteral("35"));
    // Saving the defaults is not a step that can be undone.
    EXPECT_EQ(MainStack()->count(), 0);
}

} // namespace
