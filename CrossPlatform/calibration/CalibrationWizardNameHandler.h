#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QString>
#include <QUuid>

class QTreeWidgetItem;

namespace Korvel {
class IKorvel;
class ISensor;
class SensorConstantEventArgs;
class SensorEventArgs;
} // namespace Korvel

namespace ZData {
class IDataSource;
class ISensorMeasurement;
class ZNameChangedEventArgs;
} // namespace ZData

// Keeps one tree item of a calibration page showing the current name of its sensor or measurement:
// label kind 0 the sensor's name, 1 the measurement's, 2 both. It follows the renames and the range
// constants after which the name may read differently. The page that made the item owns the handler.
// Main thread.
class CalibrationWizardNameHandler : public ZEventHandlerHost
{
public:
    enum LabelKind : int { SensorLabelKind = 0, MeasurementLabelKind = 1, BothLabelKind = 2 };

    CalibrationWizardNameHandler(
        bool checkBoxItem, int labelKind, const QUuid& measurement, QTreeWidgetItem* item, bool updateNow);
    ~CalibrationWizardNameHandler() override;
    CalibrationWizardNameHandler(const CalibrationWizardNameHandler&) = delete;
    CalibrationWizardNameHandler& operator=(const CalibrationWizardNameHandler&) = delete;

    void UpdateItem();
    QString ComposeLabel() const;
    QString MeasurementLabel(ZData::ISensorMeasurement* measurement) const;
    static QString SensorLabel(Korvel::ISensor* sensor);

private:
    ZData::ISensorMeasurement* FindMeasurement() const;
    bool FollowsSensorNames() const { return mLabelKind != MeasurementLabelKind; }
    bool FollowsMeasurementNames() const { return mLabelKind != SensorLabelKind; }
    void OnSensorRenamed(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnSensorConstantChanged(Korvel::IKorvel& hub, Korvel::SensorConstantEventArgs& arguments);
    void OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& arguments);

    bool mCheckBoxItem;
    int mLabelKind;
    QUuid mMeasurementId;
    QTreeWidgetItem* mItem;
    bool mFollowsSource = false;
};
