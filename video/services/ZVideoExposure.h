#pragma once
#include "video/services/IVideoExposure.h"

namespace OrvikVideo {

// What the exposure controls share whatever the camera interface: the seven group records the back
// end fills, the automatic flags kept for controls the camera cannot switch itself, the reset to
// defaults, the camera choice and the saved exposure setting. A camera back end reads and writes
// the camera and calls the setters here so that the flags and signals follow. Main thread only.
class ZVideoExposure : public IVideoExposure
{
    Q_OBJECT

public:
    explicit ZVideoExposure(QObject* parent = nullptr);
    ~ZVideoExposure() override;

    ExposureParameterInfo GetParameterInfo(int parameter) const override;
    // Switching a control the camera cannot make automatic to automatic puts it back to its default.
    void SetBoolValue(ExposureParameters::Enum parameter, bool value) override;
    // Held inside a supported control's range; refused for a range the camera gave upside down.
    void SetValue(ExposureParameters::Enum parameter, qint32 value) override;
    void ResetToDefault(ExposureParameters::Enum parameter) override;
    QUuid GetDevice() const override { return mDevice; }
    // A new camera reads its controls; no camera empties the Exposure record.
    void SetDevice(const QUuid& device) override;

    // The Exposure control only, while the camera has it.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

protected:
    // The value snapped to the step and held inside a supported control's range (logged when
    // moved); false, logged, when that range's minimum lies above its maximum.
    bool FitToRange(int parameter, qint32& value) const;

    QUuid mDevice;
    ExposureParameterInfo mParameterInfo[ExposureParameters::GroupCount];
    bool mAutoFlags[ExposureParameters::GroupCount] = {};
    bool mApplyingDefault = false;
};

} // namespace OrvikVideo
