#include "CrossPlatform/meters/VNDataMeter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/core/numeric/CheckedNameList.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

namespace {

const QString MeterElement = QStringLiteral("VNDataMeter");
const QString MeterStyleKey = QStringLiteral("MeterStyle");
const QString MeterAutoScaleKey = QStringLiteral("AutoScale");
const QString MeterShowScaleValuesKey = QStringLiteral("ShowScaleValues");
const QString MeterShowUnitsKey = QStringLiteral("ShowUnits");
const QString MeterAngularKey = QStringLiteral("DataAngular");
const QString MeterStatisticsKey = QStringLiteral("Statistics");
const QString MeterBundleKey = QStringLiteral("DataBundle");
const QString MeterMeasurementPickerKey = QStringLiteral("MeasurementPicker");
const QString MeterRunPickerKey = QStringLiteral("RunPicker");

QString MeterFlagText(bool flag)
{
    return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool MeterFlag(const QDomElement& element, const QString& key)
{
    return element.attribute(key) == QLatin1String("TRUE");
}

} // namespace

void VNDataMeter::SaveState(QDomElement& element)
{
    if (!mMeter)
        return;
    mMeter->SaveState(element);
    element.setAttribute(MeterAngularKey, MeterFlagText(IsAngularData()));
}

void VNDataMeter::RestoreState(QDomElement& element)
{
    if (!mMeter)
        return;
    mMeter->SetAngularData(MeterFlag(element, MeterAngularKey));
    SlotUnitRangeChanged();
    update();
    emit UpdateProperties(true);
    mMeter->RestoreState(element);
    SlotUnitRangeChanged();
}

void VNDataMeter::Save(QDomElement& parent)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(MeterElement);
    parent.appendChild(element);
    element.setAttribute(MeterStyleKey, mMeter ? mMeter->GetMeterStyle() : mMeterStyle.GetIndex());
    element.setAttribute(MeterAutoScaleKey, MeterFlagText(GetAutoScale()));
    element.setAttribute(MeterShowScaleValuesKey, MeterFlagText(mShowScaleValues));
    element.setAttribute(MeterShowUnitsKey, MeterFlagText(mShowMeterUnits));
    SaveState(element);

    CheckedNameList statistics;
    statistics.mNames = mStatistics.mNames;
    for (auto check = mStatistics.mChecks.cbegin(); check != mStatistics.mChecks.cend(); ++check)
        statistics.mChecked[check.key()] = check.value();
    statistics.mEnabled = mStatistics.mState;
    XmlWriteCheckedNameList(element, MeterStatisticsKey, statistics);

    QDomElement bundle = document.createElement(MeterBundleKey);
    if (mBundle)
        mBundle->SaveInput(mInputIndex, bundle);
    element.appendChild(bundle);
    const std::pair<const QString*, ZDataSelectorGraphicsItem*> selectors[]
        = { { &MeterMeasurementPickerKey, mMeasurementSelector }, { &MeterRunPickerKey, mRunSelector } };
    for (const auto& [name, selector] : selectors) {
        QDomElement child = document.createElement(*name);
        if (selector)
            selector->Save(child);
        element.appendChild(child);
    }
}

void VNDataMeter::Load(QDomElement& given)
{
    // The page hands over the element that it gave Save, which holds the display's own element.
    QDomElement element = given.firstChildElement(MeterElement);
    if (element.isNull())
        element = given;

    if (element.hasAttribute(MeterStyleKey) && mMeter) {
        bool ok = false;
        const int style = XmlIntAttributeOr(element, MeterStyleKey, mMeter->GetMeterStyle(), &ok);
        if (ok && style >= 0 && style < ZMeter::StyleCount) {
            mMeter->SetMeterStyle(style);
            mMeterStyle.SetIndex(mMeter->GetMeterStyle());
        } else {
            qWarning().noquote() << QStringLiteral(
                "VNDataMeter: meter style \"%1\" is none of the %2 styles; "
                "the meter keeps style %3")
                                        .arg(element.attribute(MeterStyleKey))
                                        .arg(ZMeter::StyleCount)
                                        .arg(mMeter->GetMeterStyle());
        }
    }
    // Opening a file is no change of the user's: the flag is set without an undo step.
    if (element.hasAttribute(MeterAutoScaleKey))
        SetAutoScale(MeterFlag(element, MeterAutoScaleKey), false);
    if (element.hasAttribute(MeterShowScaleValuesKey))
        SetShowScaleValues(MeterFlag(element, MeterShowScaleValuesKey));
    if (element.hasAttribute(MeterShowUnitsKey))
        SetShowMeterUnits(MeterFlag(element, MeterShowUnitsKey));

    mStatistics.mChecks.clear();
    CheckedNameList statistics;
    if (XmlReadCheckedNameList(element, MeterStatisticsKey, statistics)) {
        ZCheckListWithStateType loaded = mStatistics;
        for (auto check = statistics.mChecked.cbegin(); check != statistics.mChecked.cend(); ++check) {
            // Only the display's own entries carry a mark.
            if (check.key() >= 0 && check.key() < loaded.mNames.size())
                loaded.mChecks[check.key()] = check.value();
        }
        loaded.mState = statistics.mEnabled;
        SetStatistics(loaded);
    }

    QDomElement bundle = element.firstChildElement(MeterBundleKey);
    if (mBundle && !bundle.isNull())
        mBundle->LoadInput(mInputIndex, bundle);
    for (ZDataSelectorGraphicsItem* selector : { mMeasurementSelector, mRunSelector })
        if (selector)
            selector->SetData(mInputIndex, mBundle);
    QDomElement measurement = element.firstChildElement(MeterMeasurementPickerKey);
    if (mMeasurementSelector && !measurement.isNull())
        mMeasurementSelector->Load(measurement);
    QDomElement run = element.firstChildElement(MeterRunPickerKey);
    if (mRunSelector && !run.isNull())
        mRunSelector->Load(run);
    RestoreState(element);
}
