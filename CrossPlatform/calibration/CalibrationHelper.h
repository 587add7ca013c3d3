#pragma once
#include "CrossPlatform/calibration/CalibrationPoints.h"
#include "CrossPlatform/calibration/ProbeGroup.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class CalibrationWizard;
class ZDataToken;
class ZTimer;
class ZTimerElapsedEventArgs;

namespace Korvel {
class ICalibration;
class IKorvel;
class IMeasurement;
class ISensor;
class IStressStrainInterface;
class MeasurementAddedEventArgs;
class MeasurementRemovedEventArgs;
class PolynomialCalibrationChangedEventArgs;
class SensorConstantEventArgs;
class SensorEventArgs;
} // namespace Korvel

// The model behind the calibration wizard: what one pass chooses and measures (the sensor lists, the
// chosen measurement, instrument or constants source, the probes with their pending points and the
// calibration type), the lines through the points, and the undo commands that apply them. It follows
// the hardware hub, drops what goes away and tells the wizard. The pages read and write the members
// directly. Main thread only; the hardware objects it points to belong to the hardware manager.
class CalibrationHelper : public ZEventHandlerHost
{
public:
    // Calibration kind bits as the helper reads them.
    static constexpr int32_t CalibratableKinds = 0x387;
    static constexpr int32_t OnDeviceKind = 128;
    static constexpr int32_t ConstantKind = 256;
    static constexpr int32_t FixedStandardsKind = 512;
    static constexpr int32_t InstrumentKinds = 48;
    // How long a cuvette settles between its two readings.
    static constexpr int CuvetteSettleMs = 1200;
    // The smallest difference of two points that still gives a line.
    static constexpr double PointTolerance = 1e-6;

    explicit CalibrationHelper(CalibrationWizard* wizard);
    virtual ~CalibrationHelper();
    CalibrationHelper(const CalibrationHelper&) = delete;
    CalibrationHelper& operator=(const CalibrationHelper&) = delete;

    // Sensor lists and measurements.
    int RefreshSensorLists();
    QVector<Korvel::IMeasurement*> GetCalibratableMeasurements(Korvel::ISensor* sensor) const;
    QVector<Korvel::IMeasurement*> GetCalibratableMeasurementsAt(int index) const;
    QVector<Korvel::IMeasurement*> GetConstantMeasurements(Korvel::ISensor* sensor) const;
    Korvel::IMeasurement* FindSensorMeasurement(const QUuid& sensor, int genericId, bool last) const;
    bool GetSensorIdOf(const QUuid& sensor, int& sensorId) const;
    int GetInstrumentSensorId() const;
    bool GetGenericMeasurementName(int genericId, QString& name) const;
    bool GetAllCalibratableGenericIds(QVector<int>& ids);
    bool FindProbesByGenericId(int genericId, QString& name, QList<ProbeGroup>& groups) const;
    bool SelectMeasurement(const QUuid& sensor, const QUuid& measurement);
    bool IsInstrument(const QUuid& sensor) const;

    // Probes.
    bool AddProbe(Korvel::ICalibration* calibration);
    bool RemoveProbe(Korvel::ICalibration* calibration);
    void ClearProbes();
    int GetProbeCount() const { return mProbes.size(); }
    bool GetProbe(int index, Korvel::ICalibration** calibration) const;
    bool IsProbe(Korvel::ICalibration* calibration) const;
    bool IsProbeMeasurement(const QUuid& measurement) const;
    bool AllProbesFromSensorId(int sensorId) const;
    bool AnyProbeFromSensorId(int sensorId) const;
    int GetProbeSensorId(int index) const;
    bool GroupProbesBySensor(QList<ProbeGroup>& groups) const;
    int32_t GetCommonCalibrationKinds() const;
    bool IsKind512Calibration() const { return (GetCommonCalibrationKinds() & FixedStandardsKind) != 0; }
    bool IsOnDeviceCalibration() const { return (GetCommonCalibrationKinds() & OnDeviceKind) != 0; }
    QString GetProbeName(int index, bool withChannel) const;
    QString GetUnitsText(bool calibrated, bool genericFallback) const;

    // Points, lines and values.
    void SetStandardValue(int index, bool first, double value);
    void SetMeasuredValue(int index, bool first, double value);
    double GetStandardValue(int index, bool first) const;
    double GetMeasuredValue(int index, bool first) const;
    bool GetFactoryPoints(
        int index, double& measured1, double& standard1, double& measured2, double& standard2) const;
    void ResetPointsToFactory();
    // Source 0 the current calibration, 1 the pending points, any other the factory points.
    double ComputeLine(int source, int index, double& offset) const;
    bool ArePointsDistinct() const;
    // Every value finite and both pairs of every probe distinct.
    bool ArePointsUsable() const;
    double GetCurrentRawValue(int index) const;
    double GetCurrentValue(int index) const;
    QString FormatValue(double value) const;
    QString FormatValueWith(double value, ZNumberFormatter& formatter) const;
    void ClearZeroOffsets();
    void RestartCalibratableSensors();

    // Applying. ApplyCalibration refuses a degenerate line and answers false when a write failed.
    bool WritePointToSensors(bool first, double measured, double standard);
    bool RestoreSensorCalibrations();
    bool ApplyCalibration();
    bool ApplyConstants(const QVector<QUuid>& constants, const QVector<double>& values);
    // The readings settle on a single-shot timer of the program's time source; done hears whether the
    // reading was taken. False at once (done not called) for an unknown instrument, one without
    // measurements, or while a reading is under way.
    bool CalibrateCuvette(const QUuid& instrument, bool blank, std::function<void(bool)> done);
    bool CalibrateBlankTransmittance(const QUuid& instrument, std::function<void(bool)> done);
    bool IsReadingCuvette() const { return mReading != nullptr; }
    void SetFinishButtonText(const QString& text);

    // Instruments and the stored calibrations of the chosen one (mInstrumentUuid): the slots 0 to 3
    // of the instrument itself, calibrations kept with the experiment from 4 up, -1 none. Every change
    // is one undo step and refuses (false, nothing pushed) without a chosen instrument, without its
    // instrument measurement, or for an index of the wrong kind or that holds nothing.
    bool GetInstrumentName(const QUuid& sensor, QString& name) const;
    bool GetInstrumentUuids(QVector<QUuid>& uuids) const;
    bool GetCalibratableGenericIds(const QUuid& sensor, QVector<int>& ids) const;
    // The sensor's first shown measurement that keeps stored calibrations; null without one.
    Korvel::IMeasurement* FindInstrumentMeasurement(const QUuid& sensor) const;
    // The chosen instrument's first shown measurement of the generic id; the empty token without it.
    bool GetInstrumentDataToken(ZDataToken& token, int genericId) const;
    int32_t GetActiveInstrumentCalibration() const;
    bool UsesRawValues() const;
    bool IsSlotCalibration(int32_t index) const;
    bool IsLocalCalibration(int32_t index) const;
    // False when a local calibration equals that index's in name, date and time, units and
    // coefficients (NaN equals nothing).
    bool IsNewLocalCalibration(Korvel::ICalibration* calibration, int32_t index) const;
    void GetCalibrationNames(bool slotsOnly, QList<QString>& names) const;
    // The number of names; the slot count is the number of slot entries.
    int GetCalibrationList(
        bool slotsOnly, bool withDates, int& slotCount, QList<QString>& names, QList<int32_t>& indices) const;
    bool GetWorkingCalibrationName(QString& name) const;
    // Directly, without an undo step.
    void SetUseRawValues();
    void ClearUseRawValues();
    // The instrument's runs recorded for the calibration go in the same step, restorably.
    bool CalibrateInstrument(const QString& name, const QList<double>& coefficients);
    bool ChooseInstrumentCalibration(int32_t index);
    bool DeleteInstrumentCalibration(int32_t index);
    bool RenameInstrumentCalibration(int32_t index, const QString& name);
    bool StoreInstrumentCalibration(int32_t source, int32_t slot);
    bool ImportInstrumentCalibration(int32_t slot);
    // With no instrument chosen but the stress-strain apparatus, adds the apparatus instead.
    bool IgnoreInstrumentCalibration();
    // The wizard was aborted on that instrument page: one step removes the calibration runs and
    // restarts the wizard; its undo brings both back.
    bool CancelInstrumentCalibration(int pageId);
    // For good, not undoable.
    static void DeleteCalibrationRuns(Korvel::ICalibration* calibration);

    // The stress-strain apparatus (sensor 4000) and its constituents: a force sensor first, a rotary
    // motion sensor second.
    bool GetConstituentCandidates(QVector<QUuid>& first, QVector<QUuid>& second) const;
    // The pair chosen in the wizard, else the chosen apparatus's own.
    bool GetConstituents(QUuid& first, QUuid& second) const;
    bool SetConstituents(const QUuid& first, const QUuid& second);
    void ClearConstituents();
    // Inside a macro the caller opens: adds the apparatus with the chosen pair as undo steps; its
    // interface, or null.
    Korvel::IStressStrainInterface* AddStressStrainApparatus(QUuid& apparatus);
    // One step: the changed (or added) apparatus with its calibration; true when the calibration was
    // pushed.
    bool CalibrateStressStrainApparatus(const QString& name, const QList<double>& coefficients);
    bool GetConstituentDataToken(ZDataToken& token, bool second) const;
    static bool IsForceSensorId(int sensorId);
    static bool IsRotarySensorId(int sensorId);

    // Constants source.
    int GetConstantMeasurementCount() const;
    bool GetConstantsSourceName(QString& name) const;
    bool GetConstants(QVector<QUuid>& ids, QList<QString>& names, QList<QString>& units) const;
    bool GetConstantSources(QVector<QUuid>& ids, QList<QString>& names, QVector<int>& counts) const;
    bool GetConstantValue(const QUuid& measurement, double& value) const;

    CalibrationWizard* mWizard = nullptr;
    QVector<Korvel::ISensor*> mCalibratableSensors;
    QVector<Korvel::ISensor*> mInstruments;
    bool mStressStrainChosen = false;
    QUuid mNewApparatusUuid;
    QUuid mFirstConstituentUuid;
    QUuid mSecondConstituentUuid;
    QVector<Korvel::ISensor*> mConstituentCandidates;
    int32_t mCalibrationType = 1;
    QString mCustomMeasurementName;
    bool mPointsWrittenToSensors = false;
    bool mInterfaceCalibration = false;
    int32_t mWorkingCalibrationId = -1;
    // Around an instrument's recording pages: whether the pass is in them, whether the instrument used
    // raw values before, and whether the pass committed a new calibration.
    bool mRecordingInstrument = false;
    bool mRawValuesBeforeRecording = false;
    bool mInstrumentCommitted = false;
    std::array<int32_t, 2> mNewCalibrationUnits { { -1, -1 } };
    QVector<CalibrationPoints> mPoints;
    QVector<Korvel::ICalibration*> mProbes;
    Korvel::IMeasurement* mRemovedMeasurement = nullptr;
    Korvel::IMeasurement* mSelectedMeasurement = nullptr;
    int32_t mGenericMeasurementId = 0;
    QUuid mConstantsSensorUuid;
    QUuid mInstrumentUuid;
    ZNumberFormatter mFormatter;

private:
    struct CuvetteReading;

    void Subscribe(bool subscribe);
    Korvel::ISensor* FindSensor(const QUuid& sensor) const;
    Korvel::ICalibration* Effective(int index) const;
    static CalibrationPoints CurrentPoints(Korvel::ICalibration* calibration);
    bool IsProbeOf(int index, Korvel::ISensor* sensor) const;
    void DropProbesAndReport(int lost);
    bool StartReading(std::unique_ptr<CuvetteReading> reading);
    void OnReadingSettled(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void FinishCuvette(CuvetteReading& reading);
    void FinishBlankTransmittance(CuvetteReading& reading);

    Korvel::ICalibration* InstrumentCalibration() const;
    QString CalibrationName(Korvel::ICalibration* calibration, int32_t index) const;
    bool HoldsCalibration(Korvel::ICalibration* calibration, int32_t index) const;
    bool PushInstrumentCalibration(
        Korvel::ICalibration* calibration, const QString& name, const QList<double>& coefficients);
    Korvel::IStressStrainInterface* FindApparatus(const QUuid& apparatus) const;
    void AssignConstituent(Korvel::ISensor* added);

    void OnSensorAdded(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnSensorAvailable(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnSensorDeactivated(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnSensorGone(Korvel::ISensor* sensor, bool instrumentsKept);
    void OnMeasurementAdded(Korvel::IKorvel& hub, Korvel::MeasurementAddedEventArgs& arguments);
    void OnMeasurementRemoved(Korvel::IKorvel& hub, Korvel::MeasurementRemovedEventArgs& arguments);
    void OnPolynomialCalibrationChanged(
        Korvel::IKorvel& hub, Korvel::PolynomialCalibrationChangedEventArgs& arguments);
    void OnSensorConstantChanged(Korvel::IKorvel& hub, Korvel::SensorConstantEventArgs& arguments);

    std::unique_ptr<CuvetteReading> mReading;
    std::unique_ptr<ZTimer> mCuvetteTimer;
};
