#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/macros/OrvikMacroConstant.h"
#include "hardware/macros/OrvikPolynomialCalSet.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomElement>

namespace {

namespace SavedNames = HardwareDatasheetNames;

constexpr int NotInternalBit = 1;
constexpr int NotSuppressedBit = 2;

} // namespace

bool OrvikMeasurement::Save(QDomElement& element)
{
    XmlWriteIntAttribute(element, SavedNames::Id, mID);
    element.setAttribute(SavedNames::Name, mName);
    element.setAttribute(SavedNames::EuidKey, mEUID.toString());
    if (mIsISE)
        XmlWriteIntAttribute(element, SavedNames::ConfiguredISEStateKey,
            (mInternal ? 0 : NotInternalBit) | (mSuppressed ? 0 : NotSuppressedBit));
    if (!mStoreValueOnSensor && dynamic_cast<OrvikMacroConstant*>(mMacro.get()))
        XmlWriteDoubleAttribute(element, SavedNames::Value, GetConstantValue());
    if (mMacro && mMacro->CanChangeSign() && mMacro->IsInverted())
        XmlWriteBoolAttribute(element, SavedNames::ChangeSignKey, true);
    if (const OrvikPolynomialCalSet* set = CalibrationSet())
        set->Save(element);
    return true;
}

bool OrvikMeasurement::Load(const QDomElement& element)
{
    if (ZLocaleSettings::GetDocumentLoadFlag())
        mName = element.attribute(SavedNames::Name);
    mEUID = QUuid(element.attribute(SavedNames::EuidKey));
    int iseState = 0;
    if (mIsISE && XmlReadIntAttribute(element, SavedNames::ConfiguredISEStateKey, iseState)) {
        mInternal = (iseState & NotInternalBit) == 0;
        SetSuppressed((iseState & NotSuppressedBit) == 0);
    }
    double value = 0.0;
    if (!mStoreValueOnSensor && dynamic_cast<OrvikMacroConstant*>(mMacro.get())
        && XmlReadDoubleAttribute(element, SavedNames::Value, value))
        SetConstantValue(value);
    bool changeSign = false;
    if (mMacro && XmlReadBoolAttribute(element, SavedNames::ChangeSignKey, changeSign)
        && mMacro->CanChangeSign())
        mMacro->SetInverted(changeSign);
    OrvikPolynomialCalSet* set = CalibrationSet();
    if (set && !element.firstChildElement(SavedNames::PolynomialCalElement).isNull())
        set->Load(element);
    return true;
}
