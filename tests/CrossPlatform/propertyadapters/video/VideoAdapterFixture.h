#pragma once
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/video/ScriptedVideoExposure.h"
#include "tests/support/video/ScriptedVideoServices.h"

#include <QUndoStack>

#include <memory>

// The hub over the starter catalog with scripted video services (cameras "Camera" and "Second",
// microphone "Microphone"), the shipped English texts and a fresh application undo stack.
class VideoAdapterFixture : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadEnglishMovieTexts());
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mVideo = std::make_unique<ScriptedVideoServices>(
            QStringList { QStringLiteral("Camera"), QStringLiteral("Second") });
        mVideo->Devices().EnumerateDevices(false);
        mHub = &CreateHardware();
        mHub->SetVideoServices(&mVideo->Services());
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        for (OrvikVideo::IVideoRecorder* recorder : mMade)
            mVideo->Services().ReleaseVideoRecorder(recorder);
        mMade.clear();
        StarterCatalogFixture::TearDown();
        mVideo.reset();
    }

    QUuid Camera(const QString& name = QStringLiteral("Camera"))
    {
        return mVideo->Devices().IdOf(OrvikVideo::DeviceType::Video, name);
    }
    // A recorder of the camera with one use the fixture gives back at the end.
    ScriptedCameraRecorder* NewRecorder(const QString& camera = QStringLiteral("Camera"))
    {
        OrvikVideo::IVideoRecorder* recorder = mVideo->Services().CreateVideoRecorder(nullptr);
        mMade.append(recorder);
        recorder->Connect(Camera(camera), QUuid(), QUuid());
        return dynamic_cast<ScriptedCameraRecorder*>(recorder);
    }
    // One frame size whose offered rates the test names, with the current size and rate.
    static void OfferRates(ScriptedCameraRecorder& recorder, const QList<double>& rates, double current)
    {
        OrvikVideo::VideoParameters format;
        format.mFrameSize = QSize(640, 480);
        format.mFrameRates = rates;
        recorder.mVideoFormats = { format };
        *recorder.mFrameSize = QSize(640, 480);
        recorder.mFrameRate = OrvikVideo::ZFrameRate(current);
    }
    int UseCount(OrvikVideo::IVideoRecorder* recorder)
    {
        const int count = mVideo->Services().RetainVideoRecorder(recorder) - 1;
        mVideo->Services().ReleaseVideoRecorder(recorder);
        return count;
    }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    // One attribute of the adapter's metadata for the property; empty when it is not set.
    template <typename Adapter>
    static QString Meta(Adapter& adapter, const QString& property, const char* attribute)
    {
        return ZMetaDataAttributes::Read(property, adapter.GetMetaData(property))
            .Value(QString::fromLatin1(attribute));
    }

    std::unique_ptr<ScriptedVideoServices> mVideo;
    OrvikHardware* mHub = nullptr;
    QList<OrvikVideo::IVideoRecorder*> mMade;
};
