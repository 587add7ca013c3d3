/*
 * Answers a device lister's questions from a table shared with the test. Each call reads the table
 * afresh, so a change the test makes shows in the next listing without telling the lister.
 */
#pragma once
#include "video/services/IQtDeviceLister.h"

#include <memory>

// What a scripted lister lists; the test changes it between listings.
struct ScriptedDeviceTable
{
    // Only CanList reports this flag; the lists are returned whatever it says.
    bool mCanList = true;
    QVector<OrvikVideo::ListedDevice> mCameras;
    QVector<OrvikVideo::ListedDevice> mAudioInputs;
    QVector<OrvikVideo::ListedDevice> mAudioOutputs;
    QString mDefaultAudioInput;
    QString mDefaultAudioOutput;
    QVector<OrvikVideo::ListedDevice> mVideoEncoders;
    QVector<OrvikVideo::ListedDevice> mAudioEncoders;
};

// A lister over a table the test keeps.
class ScriptedQtDeviceLister : public OrvikVideo::IQtDeviceLister
{
public:
    // The table must not be null, since the getters use it unchecked.
    explicit ScriptedQtDeviceLister(std::shared_ptr<ScriptedDeviceTable> table)
        : mTable(std::move(table))
    {
    }

    bool CanList() override { return mTable->mCanList; }
    QVector<OrvikVideo::ListedDevice> Cameras() override { return mTable->mCameras; }
    QVector<OrvikVideo::ListedDevice> AudioInputs() override { return mTable->mAudioInputs; }
    QVector<OrvikVideo::ListedDevice> AudioOutputs() override { return mTable->mAudioOutputs; }
    QString DefaultAudioInput() override { return mTable->mDefaultAudioInput; }
    QString DefaultAudioOutput() override { return mTable->mDefaultAudioOutput; }
    QVector<OrvikVideo::ListedDevice> VideoEncoders() override { return mTable->mVideoEncoders; }
    QVector<OrvikVideo::ListedDevice> AudioEncoders() override { return mTable->mAudioEncoders; }

private:
    // Shared ownership keeps the table alive for as long as either the lister or the test holds
    // it.
    std::shared_ptr<ScriptedDeviceTable> mTable;
};
