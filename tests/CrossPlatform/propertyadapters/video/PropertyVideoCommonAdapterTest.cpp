#include "CrossPlatform/propertyadapters/video/PropertyVideoCommonAdapter.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/propertyadapters/video/PropertyVideoRecorderAdapter.h"
#include "CrossPlatform/propertyadapters/video/VideoDisplayAdapterFactory.h"
#include "tests/CrossPlatform/propertyadapters/video/VideoAdapterFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Facts = PropertyVideoCommonAdapter::Facts;

QString Attribute(const char* property, const Facts& facts, const char* attribute)
{
    const QString name = QString::fromLatin1(property);
    return ZMetaDataAttributes::Read(name, PropertyVideoCommonAdapter::MetaDataOf(name, facts))
        .Value(QString::fromLatin1(attribute));
}

// One display situation and what each row shows: facing and enabled of the open, sync and analyse
// rows, and the analyse row's tool-bar separator ("" when not set).
struct RowCase
{
    const char* mWhat;
    Facts mFacts;
    const char* mOpen[2];
    const char* mSync[2];
    const char* mAnalyze[2];
    const char* mAnalyzeSeparator;
};

Facts With(int state, int mode, std::function<void(Facts&)> change = {})
{
    Facts facts;
    facts.mState = state;
    facts.mMode = mode;
    if (change)
        change(facts);
    return facts;
}

TEST(PropertyVideoCommonAdapterRows, EachDisplayStateShowsAndEnablesItsRows)
{
    const RowCase cases[] = {
        { "empty", With(0, 0), { "0", "false" }, { "0", "false" }, { "0", "false" }, "true" },
        { "movie file", With(1, 1, [](Facts& f) { f.mFile = f.mHasPlayer = true; }), { "6", "true" },
            { "2", "true" }, { "2", "true" }, "" },
        { "movie while analysing", With(1, 1, [](Facts& f) { f.mFile = f.mHasPlayer = f.mAnalysis = true; }),
            { "6", "false" }, { "2", "false" }, { "2", "true" }, "" },
        { "still image", With(2, 2, [](Facts& f) { f.mStillImage = true; }), { "6", "true" },
            { "0", "false" }, { "2", "true" }, "" },
        { "still image, analysing", With(2, 2, [](Facts& f) { f.mStillImage = f.mAnalysis = true; }),
            { "6", "false" }, { "0", "false" }, { "2", "true" }, "" },
        { "still image, controller recording",
            With(2, 2, [](Facts& f) { f.mStillImage = true, f.mIdle = false; }), { "6", "true" },
            { "0", "false" }, { "2", "false" }, "" },
        { "camera's frozen picture", With(2, 3, [](Facts& f) { f.mStillImage = f.mHasRecorder = true; }),
            { "0", "false" }, { "0", "false" }, { "0", "true" }, "true" },
        { "camera", With(3, 3, [](Facts& f) { f.mHasRecorder = true; }), { "0", "false" }, { "0", "false" },
            { "0", "false" }, "true" },
        { "camera, analysis mode", With(3, 1, [](Facts& f) { f.mHasRecorder = f.mBusy = true; }),
            { "0", "false" }, { "0", "false" }, { "2", "false" }, "true" },
        { "sensor camera gone, no runs", With(4, 4, [](Facts& f) { f.mHasRecorder = true; }),
            { "0", "false" }, { "2", "false" }, { "2", "false" }, "" },
        { "sensor camera with runs",
            With(5, 5,
                [](Facts& f) {
                    f.mHasRecorder = f.mVideoData = f.mVideoIdKnown = f.mHasPlayer = f.mFile = true;
                }),
            { "6", "true" }, { "2", "true" }, { "2", "true" }, "" },
        { "sensor camera with an unknown run",
            With(5, 5, [](Facts& f) { f.mHasRecorder = f.mVideoData = f.mHasPlayer = true; }),
            { "6", "true" }, { "2", "false" }, { "2", "false" }, "" },
        { "sensor camera busy",
            With(5, 5,
                [](Facts& f) { f.mHasRecorder = f.mVideoData = f.mVideoIdKnown = f.mBusy = f.mFile = true; }),
            { "6", "true" }, { "2", "false" }, { "2", "false" }, "" },
        { "failed player", With(0, 1, [](Facts& f) { f.mHasPlayer = f.mFailed = true; }), { "6", "true" },
            { "0", "false" }, { "0", "false" }, "true" },
        { "state 6", With(6, 1, [](Facts& f) { f.mFile = true; }), { "0", "false" }, { "0", "false" },
            { "0", "true" }, "true" },
        { "camera source ready", With(0, 0, [](Facts& f) { f.mSourceReady = true; }), { "6", "true" },
            { "0", "false" }, { "0", "false" }, "true" },
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.mWhat);
        EXPECT_EQ(Attribute("FileOpenProperty", c.mFacts, "facing"), c.mOpen[0]);
        EXPECT_EQ(Attribute("FileOpenProperty", c.mFacts, "enabled"), c.mOpen[1]);
        EXPECT_EQ(Attribute("SyncVideoProperty", c.mFacts, "facing"), c.mSync[0]);
        EXPECT_EQ(Attribute("SyncVideoProperty", c.mFacts, "enabled"), c.mSync[1]);
        EXPECT_EQ(Attribute("AnalyzeVideoProperty", c.mFacts, "facing"), c.mAnalyze[0]);
        EXPECT_EQ(Attribute("AnalyzeVideoProperty", c.mFacts, "enabled"), c.mAnalyze[1]);
        EXPECT_EQ(Attribute("AnalyzeVideoProperty", c.mFacts, "toolBarSeparatorAfter"), c.mAnalyzeSeparator);
    }
}

TEST(PropertyVideoCommonAdapterRows, TheSyncTipNamesANonZeroOffset)
{
    ASSERT_TRUE(LoadEnglishMovieTexts());
    Facts facts = With(1, 1);
    const QString none = Attribute("SyncVideoProperty", facts, "toolTip");
    facts.mTimeOffset = 1.5;
    const QString offset = Attribute("SyncVideoProperty", facts, "toolTip");
    EXPECT_NE(none, offset);
    EXPECT_TRUE(offset.startsWith(none)) << qPrintable(offset);
    EXPECT_TRUE(offset.contains(QStringLiteral("1.5"))) << qPrintable(offset);
}

class PropertyVideoCommonAdapterTest : public VideoAdapterFixture
{
protected:
    QGraphicsScene mScene;
};

TEST_F(PropertyVideoCommonAdapterTest, TheInstalledFactoryGivesAnEmptyDisplayRowsThatShowNowhere)
{
    IVideoDisplayAdapterFactory::Install(&VideoDisplayAdapterFactory::Instance());
    auto* display = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
    mScene.addItem(display);
    QList<QPair<QObject*, bool>> objects;
    display->GetPropertyObjects(objects);
    PropertyVideoCommonAdapter* adapter = nullptr;
    for (const auto& entry : objects) {
        if (auto* common = qobject_cast<PropertyVideoCommonAdapter*>(entry.first))
            adapter = common;
    }
    ASSERT_NE(adapter, nullptr);
    EXPECT_FALSE(adapter->GetAnalyzeVideo());
    for (const char* row : { "FileOpenProperty", "SyncVideoProperty", "AnalyzeVideoProperty" })
        EXPECT_EQ(Meta(*adapter, row, "facing"), QStringLiteral("0")) << row;
    QSignalSpy updates(adapter, &PropertyAdapter::UpdateProperty);
    adapter->OnRunChoiceCancelled();
    EXPECT_EQ(updates.size(), 3);
    delete display;
    IVideoDisplayAdapterFactory::Install(nullptr);
}

} // namespace

namespace {

// The display's own recorder adapter opens the exposure dialog beside the live picture and shows
// there only the picture settings, for the time the dialog is open.
TEST_F(PropertyVideoCommonAdapterTest, TheDisplaysRecorderAdapterOpensTheExposureDialogOverTheCamera)
{
    IVideoDisplayAdapterFactory::Install(&VideoDisplayAdapterFactory::Instance());
    auto* display = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
    mScene.addItem(display);
    display->setGeometry(0, 0, 480, 320);
    display->SetHostID(QUuid::createUuid());
    ScriptedCameraRecorder* recorder = NewRecorder();
    display->SetRecorder(recorder, Camera(), OrvikVideo::NullDeviceUID, QUuid(), nullptr, nullptr);
    QList<QPair<QObject*, bool>> objects;
    display->GetPropertyObjects(objects);
    PropertyVideoRecorderAdapter* adapter = nullptr;
    for (const auto& entry : objects) {
        if (auto* found = qobject_cast<PropertyVideoRecorderAdapter*>(entry.first))
            adapter = found;
    }
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetRecorder(), recorder);
    EXPECT_EQ(Meta(*adapter, "ExposureDialogProperty", "facing"), QStringLiteral("4"));

    TrackingWorkspace workspace;
    emit adapter->ExposureDialogTriggered();
    ASSERT_NE(recorder->GetVideoWindow(), nullptr);
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mObjects.value(0).data(), adapter);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mFlags, QList<int> { 1 });
    // The dialog closed: the recording rows are back.
    EXPECT_EQ(Meta(*adapter, "FrameRateProperty", "facing"), QStringLiteral("1"));
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    delete display;
    IVideoDisplayAdapterFactory::Install(nullptr);
}

// The display's recorder dialog shows its recorder adapter's objects without the picture rows while
// it is open, and the rows come back when it closes.
TEST_F(PropertyVideoCommonAdapterTest, TheRecorderDialogLeavesThePictureRowsOutOnlyWhileItIsOpen)
{
    IVideoDisplayAdapterFactory::Install(&VideoDisplayAdapterFactory::Instance());
    auto* display = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
    mScene.addItem(display);
    display->setGeometry(0, 0, 480, 320);
    display->SetHostID(QUuid::createUuid());
    ScriptedCameraRecorder* recorder = NewRecorder();
    display->SetRecorder(recorder, Camera(), OrvikVideo::NullDeviceUID, QUuid(), nullptr, nullptr);
    QList<QPair<QObject*, bool>> objects;
    display->GetPropertyObjects(objects);
    PropertyVideoRecorderAdapter* adapter = nullptr;
    for (const auto& entry : objects) {
        if (auto* found = qobject_cast<PropertyVideoRecorderAdapter*>(entry.first))
            adapter = found;
    }
    ASSERT_NE(adapter, nullptr);
    ASSERT_NE(display->GetRecorderVideoWidget(), nullptr);

    TrackingWorkspace workspace;
    QString facingWhileOpen;
    workspace.mWhileItemPropertyDialogOpen
        = [&] { facingWhileOpen = Meta(*adapter, "BrightnessProperty", "facing"); };
    ASSERT_TRUE(QMetaObject::invokeMethod(display, "SlotRecorderDialogClicked"));
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mObjects.value(0).data(), adapter);
    EXPECT_EQ(facingWhileOpen, QStringLiteral("0"));
    EXPECT_EQ(Meta(*adapter, "BrightnessProperty", "facing"), QStringLiteral("1"));
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    delete display;
    IVideoDisplayAdapterFactory::Install(nullptr);
}

} // namespace
