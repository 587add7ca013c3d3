// The rows the sensor adapter shows for its sensor, and how.
#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/sensors/ExperimentRecording.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomElement>

#include <cfloat>

namespace {

// Stands for no limit in the double ranges below; each use passes it negated as the lower end.
constexpr double Unbounded = double(FLT_MAX);

// Ties a property name to the ids of its texts. The display name is always set from the table; an
// id of 0 in either other field leaves that text unset, so a branch of GetMetaData can supply it,
// as for ISEConfiguration.
struct RowTexts
{
    const char* mName;
    int mDisplayName;
    int mWhatsThis;
    int mToolTip;
};

// The rows whose texts are all plain text ids; 0 is no tool tip.
constexpr RowTexts Rows[] = {
    { "Gain", 10629, 10630, 10631 },
    { "Gain2", 10632, 10633, 10634 },
    { "Resolution", 10651, 10652, 10653 },
    { "LinearScaleText", 10654, 10655, 10656 },
    { "RotationDistance", 10657, 10658, 10659 },
    { "RestoreParam1", 13110, 13110, 13110 },
    { "OriginalSensorName", 10614, 10615, 10616 },
    { "SensorName", 10617, 10618, 10619 },
    { "SensorID", 10620, 10621, 10622 },
    { "SensorTurnedOn", 13097, 13098, 13097 },
    { "SamplePeriod", 10623, 10624, 10625 },
    { "SensorCalibration", 10626, 10627, 10628 },
    { "DefaultSampleRate", 10639, 10640, 10641 },
    { "MaxSampleRate", 10642, 10643, 10644 },
    { "MinSampleRate", 10645, 10646, 10647 },
    { "SensorModelNumber", 10648, 10649, 10650 },
    { "CapCoefficient", 12806, 0, 12806 },
    { "CoefficientGroup", 42441, 13631, 42441 },
    { "OzoneSensitivity", 42337, 42338, 42338 },
    { "ZeroOnStart", 10668, 10669, 10670 },
    { "ChangeSign", 36241, 10678, 10679 },
    { "ZeroSensorCommand", 10671, 10672, 10673 },
    { "UnzeroSensorCommand", 10674, 10675, 10676 },
    { "PreferredColor", 13249, 13250, 0 },
    { "ISEConfiguration", 13112, 0, 13112 },
};

QString Text(int id)
{
    return ZResourceManager::GetString(id);
}

// Disables the row as well as hiding it, so it cannot be edited even where only the enabled state
// is looked at.
void Hide(ZPropertyMetaData& data)
{
    data.SetEnabled(false);
    data.SetVisible(false);
}

bool IsCapSensorId(int id)
{
    return id == 236 || id == 267 || id == 2049;
}

// The constants of these sensors are set through their own tools.
bool HidesConstants(Korvel::ISensor* sensor)
{
    auto* model = dynamic_cast<OrvikSensor*>(sensor);
    return model && (model->GetSensorID() == 21131 || model->GetSensorID() == 23013);
}

} // namespace

// Builds "name plus unit" for a constant, which must not be null. With alternate set, a non-empty
// custom name replaces the normal one before the unit is added. Unit types 0 and -1 add no unit.
QString PropertySensorAdapter::ConstantLabel(Korvel::IMeasurement* constant, bool alternate) const
{
    QString label = constant->GetName();
    // The custom entry's constant carries its own name in the sensor model.
    if (auto* model = dynamic_cast<OrvikMeasurement*>(constant);
        alternate && model && !model->GetCustomName().isEmpty())
        label = model->GetCustomName();
    const int unit = constant->GetUnitType();
    if (unit != 0 && unit != -1)
        label = BuildMeasurementLabel(label, ZHWResourceInfo::Instance().GetUnitName(unit), false, false);
    return label;
}

// Describes the number row of a constant; ParamListMetaData describes its preset row. Without
// presets only the number row shows, with plain presets only the list, and with a custom entry
// both.
void PropertySensorAdapter::ParamMetaData(ZPropertyMetaData& data, const QString& name)
{
    // The last character is the one-based constant number: SensorParam1 gives index 0. A character
    // that is no digit converts to 0, which gives -1 and hides the row.
    const int k = name.right(1).toInt() - 1;
    const QVector<Korvel::IMeasurement*> constants = Constants();
    if (HidesConstants(mSensor) || k < 0 || k >= constants.size() || k >= ConstantCount) {
        data.SetVisible(false);
        return;
    }
    const SensorConstantChoice& choice = mChoices[size_t(k)];
    // Plain presets leave nothing to type, so the list row is enough. With a custom entry the
    // number stays visible but is editable only while that entry is chosen.
    if (!choice.mValues.isEmpty() && !choice.mHasCustom) {
        data.SetVisible(false);
        return;
    }
    Korvel::IMeasurement* constant = constants[k];
    const QString label = ConstantLabel(constant, choice.mHasCustom);
    data.SetDoubleRangeWithStep(-Unbounded, Unbounded, 0.001, 6, 1);
    data.SetDisplayName(label);
    const QString description = constant->GetDescription();
    data.SetWhatsThis(description.isEmpty() ? label : description);
    // Constants of the sensors 21000 to 21999 are all editable here.
    data.SetEnabled(choice.mValues.isEmpty() || choice.IsCustomChosen());
}

void PropertySensorAdapter::ParamListMetaData(ZPropertyMetaData& data, const QString& name)
{
    // The number stands before the closing L: in SensorParam2L, 13 characters long, it is at
    // position 11 and gives index 1.
    const int k = name.mid(name.size() - 2, 1).toInt() - 1;
    const QVector<Korvel::IMeasurement*> constants = Constants();
    if (k < 0 || k >= constants.size() || k >= ConstantCount || mChoices[size_t(k)].mValues.isEmpty()) {
        data.SetVisible(false);
        return;
    }
    Korvel::IMeasurement* constant = constants[k];
    const QString label = ConstantLabel(constant, false);
    data.SetDoubleRangeWithStep(-Unbounded, Unbounded, 0.001, 6, 1);
    data.SetDisplayName(label);
    const QString description = constant->GetDescription();
    data.SetWhatsThis(description.isEmpty() ? label : description);
}

// Compares the first constant with the Value attribute that the datasheet catalog holds for the
// same measurement id. A missing constant, catalog entry or readable value counts as not at
// default, which leaves the restore command enabled.
bool PropertySensorAdapter::IsParam1AtDefault() const
{
    Korvel::IMeasurement* first = Constant(1);
    QDomElement sensor;
    if (!first || !ZDatasheetCatalog::Instance().GetSensorElement(mSensor->GetSensorID(), sensor))
        return false;
    const QDomElement measurement = FindMeasurementElementById(sensor, first->GetID());
    if (measurement.isNull() || !measurement.hasAttribute(QStringLiteral("Value")))
        return false;
    bool ok = false;
    const double value = measurement.attribute(QStringLiteral("Value")).toDouble(&ok);
    // The comparison is exact, so even a tiny difference counts as a changed constant.
    return ok && value == first->GetConstantValue();
}

// Works in two passes: the table gives the common texts, then the branch for the name sets
// visibility, editing and ranges and may replace texts. Names without a branch, such as
// SensorName, keep what the table gave them. Without a sensor the bare description is returned,
// because the later steps all need one.
QString PropertySensorAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    if (!mSensor)
        return data.ToXml();
    data.SetFacing(1);
    data.SetLevel(7);
    for (const RowTexts& row : Rows) {
        if (propertyName != QLatin1String(row.mName))
            continue;
        data.SetDisplayName(Text(row.mDisplayName));
        if (row.mWhatsThis)
            data.SetWhatsThis(Text(row.mWhatsThis));
        if (row.mToolTip)
            data.SetToolTip(Text(row.mToolTip));
        break;
    }
    const int id = mSensor->GetSensorID();
    const bool busy = mSensor->IsBusySampling();
    // Hides a row the sensor has no use for and disables a visible one while sampling. It never
    // enables anything, so a row disabled earlier stays disabled.
    const auto visibleUnlessBusy = [&](bool visible) {
        if (!visible)
            Hide(data);
        else if (busy)
            data.SetEnabled(false);
    };
    const QString& name = propertyName;
    if (name == QLatin1String("Gain")) {
        visibleUnlessBusy(mSensor->HasGainSetting());
    } else if (name == QLatin1String("Gain2")) {
        visibleUnlessBusy(mSensor->HasGainSetting() && mSensor->GetInputCount() > 1);
    } else if (name == QLatin1String("Resolution")) {
        visibleUnlessBusy(mSensor->HasResolutionSetting());
    } else if (name == QLatin1String("LinearScaleText")) {
        visibleUnlessBusy(mSensor->HasRotationPresets());
    } else if (name == QLatin1String("RotationDistance")) {
        if (mSensor->HasRotationPresets()) {
            data.SetEnabled(mCustomScaleChosen);
            data.SetDoubleRange(-Unbounded, Unbounded, 4, 1);
        }
        // Comes after the custom-scale test on purpose: in the other order, that test could enable
        // the row again during sampling.
        visibleUnlessBusy(mSensor->HasRotationPresets());
    } else if (name == QLatin1String("RestoreParam1")) {
        data.SetShowDisplayName(true);
        const bool shown = id == 2033 || id == 2090;
        data.SetVisible(shown);
        // The command is offered only while there is something to restore.
        if (shown)
            data.SetEnabled(!IsParam1AtDefault());
    } else if (name == QLatin1String("SensorTurnedOn")) {
        data.SetEnabled(!ExperimentRecording::IsRecording());
    } else if (name == QLatin1String("ISEConfiguration")) {
        // Passing the three texts in one arg call fills the places in a single pass, so a percent
        // sign followed by a digit inside one text is not taken for a place.
        data.SetWhatsThis(QStringLiteral("%1<br><br><b>%2</b>%3").arg(Text(13113), Text(13114), Text(13115)));
        const bool shown = id == 2021 || id == 2088;
        data.SetVisible(shown);
        data.SetEnabled(shown && !ExperimentRecording::IsRecording());
        data.SetUserControlledUndoCommand(true);
        // Describing this row also changes state: it notes which ISE the sensor has at this
        // moment, -1 for none. Calling GetMetaData for this name is therefore not a pure query.
        mShownIseId = GetConfiguredIseId();
    } else if (name == QLatin1String("MaxSampleRate") || name == QLatin1String("MinSampleRate")
        || name == QLatin1String("SensorModelNumber")) {
        data.SetEnabled(false);
    } else if (name == QLatin1String("CapCoefficient")) {
        if (IsCapSensorId(id)) {
            // The 10 filled in for sensor 2049 is the same count as CapItemCount in the device
            // file; keep them equal, or the help and the refusal text disagree.
            data.SetWhatsThis(id == 2049 ? Text(13311).arg(10) : Text(12807));
            data.SetEnabled(true);
            data.SetUserControlledUndoCommand(true);
        } else {
            Hide(data);
        }
    } else if (name == QLatin1String("CoefficientGroup")) {
        if (IsCapSensorId(id)) {
            // This may be the first call in a pop-up that asks the device for the cap text, and so
            // may take long. Without a recognised group, 1 or 2, the row stays out of sight.
            data.SetVisible(GetCoefficientGroup() > 0);
            data.SetUserControlledUndoCommand(true);
            data.SetEnabled(false);
        } else {
            Hide(data);
        }
    } else if (name == QLatin1String("OzoneSensitivity")) {
        if (id != 2084)
            Hide(data);
    } else if (name.size() == 12 && name.startsWith(QLatin1String("SensorParam"))) {
        // The length tells the two kinds of constant rows apart: SensorParam1 has 12 characters,
        // SensorParam1L has 13. Only single-digit constant numbers fit this scheme.
        ParamMetaData(data, name);
    } else if (name.size() == 13 && name.startsWith(QLatin1String("SensorParam")) && name.endsWith('L')) {
        ParamListMetaData(data, name);
    } else if (name == QLatin1String("ZeroOnStart")) {
        if (mSensor->SupportsZeroOnStart())
            data.SetCheckable(true);
        else
            Hide(data);
    } else if (name == QLatin1String("ChangeSign")) {
        if (mSensor->CanChangeSign())
            data.SetCheckable(true);
        else
            Hide(data);
    } else if (name == QLatin1String("ZeroSensorCommand") || name == QLatin1String("UnzeroSensorCommand")) {
        if (mSensor->SupportsZeroOnStart()) {
            // The zero and unzero rows are commands, so they carry no check mark, unlike
            // ZeroOnStart, though the same sensor ability decides whether they show.
            data.SetCheckable(false);
            data.SetShowDisplayName(true);
        } else {
            Hide(data);
        }
    } else if (name == QLatin1String("PreferredColor")) {
        data.SetUserControlledUndoCommand(true);
    }
    return data.ToXml();
}
