#pragma once
#include "video/services/NullVideoExposure.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QVector>

// Exposure controls of a camera the test describes: each group's record (range, step, default,
// whether the camera switches it to automatic itself) is set by the test, and the levels and flags
// written are kept as a camera keeps them. Counts how often the controls were read; journals every
// write that reached the camera; a parameter the test lists as refused is left as it is (logged).
class ScriptedVideoExposure : public OrvikVideo::NullVideoExposure
{
public:
    explicit ScriptedVideoExposure(QObject* parent = nullptr);

    // A supported control with that range.
    void SetRange(OrvikVideo::ExposureParameters::Group group, qint32 minimum, qint32 maximum, qint32 step,
        qint32 defaultValue, bool autoConfigurable = false);
    void SetRecord(
        OrvikVideo::ExposureParameters::Group group, const OrvikVideo::ExposureParameterInfo& info);
    bool AutoFlag(OrvikVideo::ExposureParameters::Group group) const { return mAutoFlags[group]; }

    void InitializeControls() override;
    bool GetBoolValue(OrvikVideo::ExposureParameters::Enum parameter) const override;
    void SetBoolValue(OrvikVideo::ExposureParameters::Enum parameter, bool value) override;
    qint32 GetValue(OrvikVideo::ExposureParameters::Enum parameter) const override;
    void SetValue(OrvikVideo::ExposureParameters::Enum parameter, qint32 value) override;

    int mInitializeCount = 0;
    // What the camera holds, by parameter.
    QMap<int, qint32> mValues;
    QMap<int, bool> mCameraAutoFlags;
    // Parameters whose writes the camera refuses.
    QSet<int> mRefused;
    // The writes that reached the camera, in order: the parameter and the value (a flag as 0 or 1).
    QVector<QPair<int, qint32>> mWrites;
};
