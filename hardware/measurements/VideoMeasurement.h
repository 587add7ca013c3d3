#pragma once
#include "framework/core/xml/ISavable.h"
#include "hardware/measurements/IVideoMeasurement.h"

class QDomElement;
class VideoSensor;

// One measurement of a camera, built from a "Measurement" element of the video sensor's datasheet
// and saved with its sensor. Owned by its video sensor. Main thread.
class VideoMeasurement : public Korvel::IVideoMeasurement, public ISavable
{
public:
    VideoMeasurement();

    QString GetName() override { return mName; }
    int GetID() override { return mID; }
    int GetMeasType() override { return mMeasType; }
    QUuid GetEUID() override { return mEUID; }
    void SetName(const QString& name) override;
    Korvel::IVideoSensor* GetVideoSensor() override;
    int GetIntegerHint() override { return 0; }
    bool IsAvailable() override { return true; }
    double GetNumericHint() override { return 0.0; }

    void SetVideoSensor(VideoSensor* sensor);
    VideoSensor* GetOwner() const { return mVideoSensor; }
    // Reads the id, the catalog's name and the unit type; the id of the parent element is the
    // sensor's catalog id. Always true.
    bool InitFromDatasheet(const QDomElement& element);
    QString GetDimensionLabel() const { return mDimensionLabel; }
    int GetDimensionUnitType() const { return mDimensionUnitType; }
    bool IsMeasurementValid() const { return mMeasurementIsValid; }

    void Save(QDomElement& element) override;
    // Missing attributes keep their values; the dimension keeps the datasheet's.
    void Load(QDomElement& element) override;

private:
    int mID = 0;
    int mMeasType = 0;
    QUuid mEUID;
    QString mName;
    VideoSensor* mVideoSensor = nullptr;
    bool mMeasurementIsValid = true;
    QString mDimensionLabel;
    int mDimensionUnitType = 0;
};
