#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/propertyadapters/sensors/IPropertySensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/SensorConstantChoice.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>

#include <array>
#include <optional>

namespace Korvel {
class IKorvel;
class IMeasurement;
class ISensor;
class SensorConstantEventArgs;
class SensorEventArgs;
} // namespace Korvel

// The property-panel face of one general sensor: its name, ISE choice, zeroing and sign, gains,
// resolution, linear scale, cap coefficients and ozone sensitivity, its constants with their presets,
// its rates and the preferred colour of its measurements. Most rows exist only for some sensors; the
// metadata hides the others. Device procedures report their outcome through the user asker. The
// sensor is not owned and may be null; the adapter cache owns the adapter. Main thread.
class PropertySensorAdapter : public IPropertySensorAdapter, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(QString SensorName READ GetSensorName WRITE SetSensorName)
    Q_PROPERTY(ZListType ISEConfiguration READ GetISEConfiguration WRITE SetISEConfiguration)
    Q_PROPERTY(bool ChangeSign READ GetChangeSign WRITE SetChangeSign)
    Q_PROPERTY(bool ZeroOnStart READ GetZeroOnStart WRITE SetZeroOnStart)
    Q_PROPERTY(ZCommand ZeroSensorCommand READ GetCommand NOTIFY SignalZeroSensorPressed)
    Q_PROPERTY(ZCommand UnzeroSensorCommand READ GetCommand NOTIFY SignalUnzeroSensorPressed)
    Q_PROPERTY(ZListType Gain READ GetGain WRITE SetGain)
    Q_PROPERTY(ZListType Gain2 READ GetGain2 WRITE SetGain2)
    Q_PROPERTY(ZListType Resolution READ GetResolution WRITE SetResolution)
    Q_PROPERTY(ZListType LinearScaleText READ GetLinearScale WRITE SetLinearScale)
    Q_PROPERTY(double RotationDistance READ GetRotationDistance WRITE SetRotationDistance)
    Q_PROPERTY(QString CoefficientGroup READ GetCoefficientGroupText)
    Q_PROPERTY(QString CapCoefficient READ GetCapCoefficient WRITE SetCapCoefficient)
    Q_PROPERTY(QString OzoneSensitivity READ GetOzoneSensitivity WRITE SetOzoneSensitivity)
    Q_PROPERTY(ZListType SensorParam1L READ GetParam1L WRITE SetParam1L)
    Q_PROPERTY(double SensorParam1 READ GetParam1 WRITE SetParam1)
    Q_PROPERTY(ZCommand RestoreParam1 READ GetCommand NOTIFY SignalRestoreSensorParam)
    Q_PROPERTY(ZListType SensorParam2L READ GetParam2L WRITE SetParam2L)
    Q_PROPERTY(double SensorParam2 READ GetParam2 WRITE SetParam2)
    Q_PROPERTY(ZListType SensorParam3L READ GetParam3L WRITE SetParam3L)
    Q_PROPERTY(double SensorParam3 READ GetParam3 WRITE SetParam3)
    Q_PROPERTY(ZListType SensorParam4L READ GetParam4L WRITE SetParam4L)
    Q_PROPERTY(double SensorParam4 READ GetParam4 WRITE SetParam4)
    Q_PROPERTY(QString DefaultSampleRate READ GetDefaultSampleRate CONSTANT)
    Q_PROPERTY(QString MaxSampleRate READ GetMaxSampleRate)
    Q_PROPERTY(QString MinSampleRate READ GetMinSampleRate CONSTANT)
    Q_PROPERTY(QString SensorModelNumber READ GetSensorModelNumber CONSTANT)
    Q_PROPERTY(QString SensorID READ GetSensorID CONSTANT)
    Q_PROPERTY(bool SensorTurnedOn READ GetSensorTurnedOn WRITE SetSensorTurnedOn)
    Q_PROPERTY(QColor PreferredColor READ GetPreferredColor WRITE SetPreferredColor)

public:
    // The constants the panel publishes.
    static constexpr int ConstantCount = 4;

    explicit PropertySensorAdapter(Korvel::ISensor* sensor);
    ~PropertySensorAdapter() override;

    Korvel::ISensor* GetSensor() const { return mSensor; }

    QString GetSensorName() override;
    QString GetSensorID() override;
    // Opens the calibration tool for the ISE chosen with the alternate button.
    void OnPropertiesClosed() override;

    void SetSensorName(const QString& name);
    ZListType GetISEConfiguration() const;
    void SetISEConfiguration(const ZListType& value);
    bool GetChangeSign() const { return mChangeSign; }
    void SetChangeSign(bool change);
    bool GetZeroOnStart() const { return mZeroOnStart; }
    void SetZeroOnStart(bool zero);
    ZCommand GetCommand() const { return ZCommand(); }
    ZListType GetGain() const { return mGain; }
    void SetGain(const ZListType& value);
    ZListType GetGain2() const { return mGain2; }
    void SetGain2(const ZListType& value);
    ZListType GetResolution() const { return mResolution; }
    void SetResolution(const ZListType& value);
    ZListType GetLinearScale() const { return mLinearScale; }
    void SetLinearScale(const ZListType& value);
    double GetRotationDistance() const { return mRotationDistance; }
    void SetRotationDistance(double distance);
    // 0 none, 1 for caps before the 2211 series, 2 for later ones.
    int GetCoefficientGroup() const;
    QString GetCoefficientGroupText() const;
    QString GetCapCoefficient() const { return mCapCoefficient; }
    void SetCapCoefficient(const QString& text);
    QString GetOzoneSensitivity() const;
    void SetOzoneSensitivity(const QString& text);
    ZListType GetParam1L() const { return mChoices[0].mList; }
    void SetParam1L(const ZListType& value) { SetConstantChoice(1, value); }
    double GetParam1() const { return ConstantValue(1); }
    void SetParam1(double value);
    ZListType GetParam2L() const { return mChoices[1].mList; }
    void SetParam2L(const ZListType& value) { SetConstantChoice(2, value); }
    double GetParam2() const { return ConstantValue(2); }
    void SetParam2(double value) { SetConstant(2, value); }
    ZListType GetParam3L() const { return mChoices[2].mList; }
    void SetParam3L(const ZListType& value) { SetConstantChoice(3, value); }
    double GetParam3() const { return ConstantValue(3); }
    void SetParam3(double value) { SetConstant(3, value); }
    ZListType GetParam4L() const { return mChoices[3].mList; }
    void SetParam4L(const ZListType& value) { SetConstantChoice(4, value); }
    double GetParam4() const { return ConstantValue(4); }
    void SetParam4(double value) { SetConstant(4, value); }
    QString GetDefaultSampleRate() const;
    QString GetMaxSampleRate() const;
    QString GetMinSampleRate() const;
    QString GetSensorModelNumber() const;
    bool GetSensorTurnedOn() const { return mTurnedOn; }
    void SetSensorTurnedOn(bool on);
    QColor GetPreferredColor() const;
    void SetPreferredColor(const QColor& color);

    // The cap text and the ozone sensitivity come from the device, which may take a long time to
    // answer: each is read once per pop-up, and a refresh shows what was read. The adapter cache
    // forgets the reads when it hands the adapter to a pop-up, closing the pop-up or an upload does
    // too.
    void ForgetDeviceReads();

    // The measurement id of the ISE the sensor shows; -1 without one.
    int GetConfiguredIseId() const;
    bool IsParam1AtDefault() const;

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void SignalZeroSensorPressed();
    void SignalUnzeroSensorPressed();
    void SignalRestoreSensorParam();
    void SignalShowAlternateButton(const QString& text);
    void SignalHideAlternateButton();

public slots:
    void SlotZeroSensorPressed();
    void SlotUnzeroSensorPressed();
    void SlotRestoreSensorParam();
    void SlotAlternateButtonPressed();

private:
    void BuildGains();
    void BuildConstantChoices();
    QVector<Korvel::IMeasurement*> Constants() const;
    Korvel::IMeasurement* Constant(int number) const;
    double ConstantValue(int number) const;
    void SetConstantChoice(int number, const ZListType& value);
    void SetConstant(int number, double value);
    void MarkChanged();
    void Announce(const char* propertyName);
    QString RateText(double period) const;
    // The Ok box of a device procedure.
    void Tell(bool warning, int titleText, const QString& message) const;
    void ReportCapResult(bool sent, int code);
    // The interface's cap text; false when there is none or the interface gives none.
    bool ReadCapText(QString& cap) const;
    void ParamMetaData(class ZPropertyMetaData& data, const QString& name);
    void ParamListMetaData(ZPropertyMetaData& data, const QString& name);
    QString ConstantLabel(Korvel::IMeasurement* constant, bool alternate) const;

    void OnSensorTurnedOn(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorTurnedOff(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorChanged(Korvel::IKorvel& hub, Korvel::SensorConstantEventArgs& args);

    Korvel::ISensor* mSensor;
    ZListType mGain;
    ZListType mGain2;
    ZListType mResolution;
    QString mDefaultRateText;
    QString mCapCoefficient;
    ZListType mLinearScale;
    std::array<SensorConstantChoice, ConstantCount> mChoices;
    double mRotationDistance = 0;
    double mCustomRotationDistance = 0;
    bool mCustomScaleChosen = false;
    bool mZeroOnStart = true;
    bool mChangeSign = false;
    bool mTurnedOn = true;
    int mShownIseId = -1;
    int mChosenIseId = -1;
    bool mAlternatePending = false;
    // The device reads of this pop-up; empty until the first read.
    struct CapRead
    {
        bool mRead = false;
        QString mText;
    };
    mutable std::optional<CapRead> mCapRead;
    mutable std::optional<QString> mOzoneRead;
};
