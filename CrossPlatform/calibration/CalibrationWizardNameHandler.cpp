/*
 * Builds the text of one tree item from live objects and rewrites it when an event may have
 * changed that text. Only the measurement's identifier is kept, so each refresh looks the
 * measurement up in the repository and reaches its sensor from there. The label kind decides which
 * events are attached; the handlers that follow end in UpdateItem, which composes the label and
 * writes it to the item or to its check box. The destructor detaches the handlers, and the tree
 * item has to outlive this object because UpdateItem dereferences it.
 */
#include "CrossPlatform/calibration/CalibrationWizardNameHandler.h"

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorConstantEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/IMeasurement.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace {

constexpr int SensorAndMeasurementText = 11890;

// The null test comes first, so callers may pass the result of a lookup unchecked. One failed
// condition is enough to keep the range out of the label.
bool IsLiveCalibratable(Korvel::ISensor* sensor)
{
    return sensor && sensor->HasCalibration() && sensor->IsConnected() && sensor->IsOn();
}

} // namespace

CalibrationWizardNameHandler::CalibrationWizardNameHandler(
    bool checkBoxItem, int labelKind, const QUuid& measurement, QTreeWidgetItem* item, bool updateNow)
    : mCheckBoxItem(checkBoxItem)
    , mLabelKind(labelKind)
    , mMeasurementId(measurement)
    , mItem(item)
{
    using H = CalibrationWizardNameHandler;
    // Kind 0 attaches to sensor renames, kind 1 to range constants, kind 2 to both. Without a hub
    // the handler still works, but hears nothing from the hardware.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        if (FollowsSensorNames())
            hub->OnSensorNameChanged.AddHandler(ZTwoArgDelegate(this, &H::OnSensorRenamed));
        if (FollowsMeasurementNames())
            hub->OnSensorRangeChanged.AddHandler(ZTwoArgDelegate(this, &H::OnSensorConstantChanged));
    }
    if (FollowsMeasurementNames()) {
        if (ZData::ISensorMeasurement* source = FindMeasurement()) {
            source->NameChanged.AddHandler(ZTwoArgDelegate(this, &H::OnNameChanged));
            // Remembers that a source was really attached, so the destructor looks for one only in
            // that case.
            mFollowsSource = true;
        }
    }
    // For a check box item the box must already be set on the tree when this is asked for,
    // otherwise UpdateItem finds no widget to write to.
    if (updateNow)
        UpdateItem();
}

CalibrationWizardNameHandler::~CalibrationWizardNameHandler()
{
    using H = CalibrationWizardNameHandler;
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnSensorNameChanged.RemoveHandler(ZTwoArgDelegate(this, &H::OnSensorRenamed));
        hub->OnSensorRangeChanged.RemoveHandler(ZTwoArgDelegate(this, &H::OnSensorConstantChanged));
    }
    // The source is looked up again instead of being kept as a pointer, since the measurement may
    // have left the repository in the meantime; then there is nothing to detach from.
    if (mFollowsSource) {
        if (ZData::ISensorMeasurement* source = FindMeasurement())
            source->NameChanged.RemoveHandler(ZTwoArgDelegate(this, &H::OnNameChanged));
    }
}

ZData::ISensorMeasurement* CalibrationWizardNameHandler::FindMeasurement() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->GetSensorMeasurement(mMeasurementId) : nullptr;
}

QString CalibrationWizardNameHandler::SensorLabel(Korvel::ISensor* sensor)
{
    // The name as lists show it, with its port where the sensor needs one.
    return sensor ? sensor->GetQualifiedName() : QString();
}

// Starts from the long display name and adds the selected range only if the sensor is live and its
// calibration has a selected input. Each missing link on the way to the calibration falls back to
// the plain name.
QString CalibrationWizardNameHandler::MeasurementLabel(ZData::ISensorMeasurement* measurement) const
{
    if (!measurement)
        return QString();
    QString label = measurement->GetDisplayLongName();
    Korvel::ISensor* sensor = measurement->GetSensor();
    if (!IsLiveCalibratable(sensor))
        return label;
    // The repository's measurement and the hardware's are separate objects, matched by their
    // shared identifier.
    Korvel::IMeasurement* hardware = sensor->FindMeasurementByEuid(measurement->GetEUID());
    Korvel::ICalibration* calibration = hardware ? hardware->GetCalibration() : nullptr;
    if (calibration && calibration->HasSelectedInput())
        label = BuildMeasurementLabel(label, calibration->GetSelectedRangeName(), false, false);
    return label;
}

QString CalibrationWizardNameHandler::ComposeLabel() const
{
    ZData::ISensorMeasurement* measurement = FindMeasurement();
    if (!measurement)
        return QString();
    switch (mLabelKind) {
    case SensorLabelKind:
        return SensorLabel(measurement->GetSensor());
    case MeasurementLabelKind:
        return MeasurementLabel(measurement);
    case BothLabelKind:
        // Both names go into one arg call, which replaces the markers in a single pass. With two
        // chained calls, a sensor name containing "%2" would be taken for a marker itself.
        return ZResourceManager::GetString(SensorAndMeasurementText)
            .arg(SensorLabel(measurement->GetSensor()), MeasurementLabel(measurement));
    // The kind is a plain int, so a value such as 3 can arrive here and gives an empty label.
    default:
        return QString();
    }
}

void CalibrationWizardNameHandler::UpdateItem()
{
    if (!mItem)
        return;
    QTreeWidget* tree = mItem->treeWidget();
    if (mCheckBoxItem) {
        // An item without a tree, or with no check box in column 0, gets no text in this branch.
        if (auto* box = tree ? qobject_cast<QCheckBox*>(tree->itemWidget(mItem, 0)) : nullptr) {
            box->setText(ComposeLabel());
            // The item doesn't follow the size of its widget, so the hint is renewed after the
            // text and before the column is fitted below.
            mItem->setSizeHint(0, box->sizeHint());
        }
    } else {
        mItem->setText(0, ComposeLabel());
    }
    if (tree)
        tree->resizeColumnToContents(0);
}

// The renamed sensor isn't compared with the item's own: any rename rebuilds the label, which
// costs little and also covers a changed qualified name.
void CalibrationWizardNameHandler::OnSensorRenamed(Korvel::IKorvel&, Korvel::SensorEventArgs&)
{
    UpdateItem();
}

void CalibrationWizardNameHandler::OnSensorConstantChanged(
    Korvel::IKorvel&, Korvel::SensorConstantEventArgs& arguments)
{
    Korvel::ISensor* sensor = arguments.mSensor;
    if (!IsLiveCalibratable(sensor))
        return;
    // Searching the reporting sensor for this item's measurement serves as the filter: a sensor
    // that lacks it gives null and the event is dropped.
    Korvel::IMeasurement* hardware = sensor->FindMeasurementByEuid(mMeasurementId);
    Korvel::ICalibration* calibration = hardware ? hardware->GetCalibration() : nullptr;
    // Without a selected input the label carries no range name, so a changed constant can't alter
    // it.
    if (calibration && calibration->HasSelectedInput())
        UpdateItem();
}

void CalibrationWizardNameHandler::OnNameChanged(ZData::IDataSource&, ZData::ZNameChangedEventArgs&)
{
    UpdateItem();
}
