#include "hardware/measurements/OrvikOutput.h"

#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/OutputNameChangedEventArgs.h"

#include <QDomElement>

namespace {

// The outputs the set-up panel offers as usable; the others are shown greyed out.
bool IsAvailableOutputId(int outputId)
{
    switch (outputId) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 9:
    case 13:
    case 14:
    case 19:
        return true;
    default:
        return false;
    }
}

} // namespace

OrvikOutput::OrvikOutput(int outputId)
    : mEUID(ZExperimentUIDManager::Instance().CreateUID())
    , mOutputId(outputId)
    , mAvailable(IsAvailableOutputId(outputId))
{
    QDomElement element;
    if (!ZDatasheetCatalog::Instance().GetOutputElement(outputId, element))
        return;
    mName = ZHWResourceInfo::Instance().TranslateSensorString(element.attribute(QStringLiteral("NameTag")));
    mOrdinal = element.attribute(QStringLiteral("Ordinal")).toInt();
    if (!mName.isEmpty() && mOrdinal != 0)
        mName = mName.arg(mOrdinal);
}

Korvel::IInterface* OrvikOutput::GetInterface()
{
    return mInterface;
}

QString OrvikOutput::GetDisplayName()
{
    if (!mInterface)
        return mName;
    return JoinValueAndUnit(mName, mInterface->GetName(), true, false);
}

bool OrvikOutput::HasInterfaceName()
{
    return mInterface && !mInterface->GetName().isEmpty();
}

void OrvikOutput::SetName(const QString& name)
{
    const QString oldName = mName;
    mName = name;
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::OutputNameChangedEventArgs arguments(this, name, oldName);
        hub->OnOutputNameChanged.Raise(*this, arguments);
    }
}

bool OrvikOutput::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (!mInterface)
        return false;
    const bool accepted = mInterface->ApplyOutputState(this);
    mEnabled = enabled && accepted;
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::OutputChangedEventArgs arguments(mInterface, mEnabled);
        hub->OnOutputEnabledChanged.Raise(*this, arguments);
    }
    return accepted;
}

bool OrvikOutput::SetMode(int mode)
{
    const int previous = mMode;
    mMode = mode;
    switch (mode) {
    case Off:
        return SetEnabled(false);
    case On:
        return SetEnabled(true);
    case Auto:
        if (previous == Off)
            return SetEnabled(false);
        if (previous == On) {
            // While sampling the output stays on until the run stops.
            OrvikHardware* hub = OrvikHardware::AvailableInstance();
            return hub && hub->IsSampling() ? false : SetEnabled(false);
        }
        return false;
    default:
        return false;
    }
}

bool OrvikOutput::SetDCVoltage(double volts)
{
    mDCVoltage = volts;
    if (!mInterface)
        return false;
    return mEnabled ? mInterface->UpdateOutputDcVoltage(this) : true;
}

int OrvikOutput::AddUse()
{
    return ++mUseCount;
}

int OrvikOutput::ReleaseUse()
{
    if (mUseCount > 0)
        --mUseCount;
    return mUseCount;
}
