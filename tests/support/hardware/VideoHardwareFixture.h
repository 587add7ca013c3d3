#pragma once
#include "hardware/manager/OrvikHardware.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/video/ScriptedVideoServices.h"

#include <memory>

// The hardware manager over the starter catalog with scripted video services: cameras "Camera" and
// "Second", the microphone "Microphone". The services outlive the manager.
class VideoHardwareFixture : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        mVideo = std::make_unique<ScriptedVideoServices>(
            QStringList { QStringLiteral("Camera"), QStringLiteral("Second") },
            QStringList { QStringLiteral("Microphone") });
        mHub = &CreateHardware();
        mHub->SetVideoServices(&mVideo->Services());
    }
    void TearDown() override
    {
        StarterCatalogFixture::TearDown();
        mVideo.reset();
    }

    QUuid CameraId(const QString& name = QStringLiteral("Camera"))
    {
        return mVideo->Devices().IdOf(OrvikVideo::DeviceType::Video, name);
    }

    std::unique_ptr<ScriptedVideoServices> mVideo;
    OrvikHardware* mHub = nullptr;
};
