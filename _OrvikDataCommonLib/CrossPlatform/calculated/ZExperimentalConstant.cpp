/*
 * Gives a constant its identity, its units and its saved settings on top of the base class that
 * holds the value. The default constructor starts with a null id and not user-defined, and
 * LoadSourceSettings then reads the saved state over that.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/SingleValueElementNames.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

ZExperimentalConstant::ZExperimentalConstant(const QUuid& euid, bool userDefined)
    : ZSingleValueSourceFace<ZData::IExperimentalConstant>(euid)
    , mIsUserDefined(userDefined)
{
}

ZExperimentalConstant::ZExperimentalConstant()
    : ZExperimentalConstant(QUuid(), false)
{
}

void ZExperimentalConstant::SetDefinedUnit(int32_t genericType, int32_t unit)
{
    // One unit code fills both arguments of StoreUnits, so the two units start out equal.
    StoreGenericType(genericType);
    StoreUnits(unit, unit);
}

void ZExperimentalConstant::SetCustomUnitText(const QString& text)
{
    ApplyCustomUnit(text, false, 0);
}

void ZExperimentalConstant::SaveSourceSettings(QDomElement& element)
{
    ZSingleValueDataSource::SaveSourceSettings(element);
    XmlWriteIntAttribute(element, SingleValueElementNames::ConstantType, mConstantType);
    XmlWriteBoolAttribute(element, SingleValueElementNames::IsUserDefined, mIsUserDefined);
}

void ZExperimentalConstant::LoadSourceSettings(QDomElement& element)
{
    ZSingleValueDataSource::LoadSourceSettings(element);
    // IsDataEditable answers with this flag, so loading also settles whether the constant can be
    // edited.
    XmlReadBoolAttribute(element, SingleValueElementNames::IsUserDefined, mIsUserDefined);
    mConstantType = XmlIntAttributeOr(element, SingleValueElementNames::ConstantType, 0);
}
