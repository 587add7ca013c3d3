#pragma once
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/video/ScriptedCameraRecorder.h"
#include "tests/support/video/ScriptedVideoExposure.h"
#include "tests/support/video/ScriptedVideoServices.h"
#include "video/services/ZVideoServices.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

// The hub over the starter catalog and the repository with scripted video services (cameras "Camera" and
// "Second", scripted recorders with scripted picture controls), the English texts and the program's undo
// stack with recording on; movie displays in a scene offscreen.
class CameraCommandFixture : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadEnglishMovieTexts());
        mVideo = std::make_unique<ScriptedVideoServices>(
            QStringList { QStringLiteral("Camera"), QStringLiteral("Second") });
        mVideo->Devices().EnumerateDevices(false);
        mHub->SetVideoServices(&mVideo->Services());
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        for (QPointer<VNVideoPlayer>& display : mDisplays)
            delete display.data();
        mDisplays.clear();
        for (OrvikVideo::IVideoRecorder* recorder : mHeld)
            mVideo->Services().ReleaseVideoRecorder(recorder);
        mHeld.clear();
        RecordingControllerFixture::TearDown();
        mVideo.reset();
    }

    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString TopText()
    {
        return Stack()->index() > 0 ? Stack()->command(Stack()->index() - 1)->text() : QString();
    }
    static void Push(QUndoCommand* command) { ZUndoStack::Instance()->Push(command); }
    static void Undo() { ZUndoStack::Instance()->Undo(); }
    static void Redo() { ZUndoStack::Instance()->Redo(); }

    QUuid Camera(const QString& name = QStringLiteral("Camera"))
    {
        return mVideo->Devices().IdOf(OrvikVideo::DeviceType::Video, name);
    }
    // A shared recorder connected to the camera; the test's use is given back at the end.
    ScriptedCameraRecorder* NewRecorder(const QString& camera = QStringLiteral("Camera"))
    {
        OrvikVideo::IVideoRecorder* recorder = mVideo->Services().CreateVideoRecorder(nullptr);
        mHeld.append(recorder);
        recorder->Connect(Camera(camera), QUuid(), QUuid());
        return dynamic_cast<ScriptedCameraRecorder*>(recorder);
    }
    // Gives the test's use back now, as a display does when it lets the recorder go.
    void LetGo(OrvikVideo::IVideoRecorder* recorder)
    {
        if (mHeld.removeOne(recorder))
            mVideo->Services().ReleaseVideoRecorder(recorder);
    }
    int UseCount(OrvikVideo::IVideoRecorder* recorder)
    {
        const int count = mVideo->Services().RetainVideoRecorder(recorder) - 1;
        mVideo->Services().ReleaseVideoRecorder(recorder);
        return count;
    }
    VNVideoPlayer* NewDisplay(int type = VNVideoPlayer::MovieDisplay)
    {
        auto* display = new VNVideoPlayer(nullptr, type);
        mScene.addItem(display);
        display->setGeometry(0, 0, 480, 320);
        display->SetHostID(QUuid::createUuid());
        mDisplays.append(display);
        return display;
    }

    std::unique_ptr<ScriptedVideoServices> mVideo;
    QGraphicsScene mScene;
    QList<QPointer<VNVideoPlayer>> mDisplays;
    QList<OrvikVideo::IVideoRecorder*> mHeld;
};
