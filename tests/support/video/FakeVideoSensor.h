#pragma once

#include "hardware/measurements/IVideoSensor.h"

#include <QStringList>

// A camera as the video data sources drive it: it remembers what it was told (hold, pre-start, the
// capture file, each recording begun) in a call log and answers with the values the test sets.
class FakeVideoSensor : public Korvel::IVideoSensor
{
public:
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    QString GetName() override { return mCameraName; }
    void SetName(const QString& name) override { mCameraName = name; }
    QString GetDeviceDisplayName() override { return mCameraName; }
    void SetInterface(Korvel::IInterface*) override { }
    int GetSensorID() override { return 33001; }
    QUuid GetEUID() override { return mEUID; }
    bool IsConnected() override { return true; }
    Korvel::IInterface* GetInterface() override { return nullptr; }
    QVector<Korvel::IVideoMeasurement*> GetMeasurements() override { return mMeasurements; }
    void SetActive(bool active) override { mActive = active; }
    bool IsActive() override { return mActive; }
    void SetEnabled(bool) override { }
    bool IsEnabled() override { return true; }
    bool IsActiveAndEnabled() override { return mActive; }
    bool HasNoRecordedData() override { return true; }
    bool IsRecording() override { return false; }
    void BeginRecording() override { mCalls << QStringLiteral("BeginRecording"); }
    void EndRecording() override { mCalls << QStringLiteral("EndRecording"); }
    QString GetRecordingName() override { return mCaptureFile; }
    void SetRecordingName(const QString& name) override { mCaptureFile = name; }
    QString GetRecordingNumberText() override { return QString(); }
    double GetSyncOffset() override { return mSyncOffset; }
    OrvikVideo::IVideoRecorder* GetRecorder() override { return nullptr; }
    QUuid GetCameraID() override { return QUuid(); }
    QUuid GetMicrophoneID() override { return QUuid(); }
    QUuid GetVCompressionID() override { return QUuid(); }
    bool DoesSnapshots() override { return mSnapshots; }
    void SetPreviewOnly(bool) override { }
    bool IsPreviewOnly() override { return false; }
    void SetSyncToRecordingStart(bool) override { }
    bool IsSyncToRecordingStart() override { return false; }
    bool IsCameraStatusSeven() override { return false; }
    bool IsCameraStatusZeroOrTwo() override { return true; }
    bool HasPreExistingRecorder() override { return false; }
    bool ChooseDevices(QUuid, QUuid, QUuid) override { return true; }
    void ReleaseDevices() override { }
    void SetHoldRecording(int hold) override { mCalls << QStringLiteral("Hold %1").arg(hold); }
    void SetPreStart(bool preStart) override
    {
        mCalls << QStringLiteral("PreStart %1").arg(preStart ? QStringLiteral("on") : QStringLiteral("off"));
    }
    bool CanRecord() override { return mCanRecord; }
    QString GetCameraName() override { return mCameraName; }
    QString GetFileExtension() override { return QStringLiteral(".avi"); }

    QString mCameraName = QStringLiteral("Cam");
    QVector<Korvel::IVideoMeasurement*> mMeasurements;
    QUuid mEUID = QUuid::createUuid();
    bool mActive = true;
    bool mCanRecord = true;
    bool mSnapshots = false;
    double mSyncOffset = -0.25;
    QString mCaptureFile;
    QStringList mCalls;
};
