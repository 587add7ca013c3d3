#include "CrossPlatform/import/records/DataSource.h"

#include "CrossPlatform/import/records/DataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

namespace ImportHelper {

bool DataSource::LookUpUnitText(const QString& text, qint64& value)
{
    const QMap<QString, qint64>& units = ZHWResourceInfo::Instance().GetUnitTextMap();
    auto found = units.constFind(text);
    if (found == units.constEnd() && text.startsWith(QLatin1String("deg")))
        found = units.constFind(QChar(0x00B0) + text.mid(3));
    if (found == units.constEnd())
        return false;
    value = found.value();
    return true;
}

void DataSource::SetUnitFromText(const QString& text)
{
    qint64 value = 0;
    if (!text.isEmpty() && LookUpUnitText(text, value)) {
        mGenericType = int32_t(value >> 32);
        mDefaultUnit = int32_t(value & 0xFFFFFFFF);
        mBaseUnit = mDefaultUnit;
        return;
    }
    mGenericType = 0;
    mDefaultUnit = CustomUnit;
    mBaseUnit = CustomUnit;
    mCustomUnitText = text;
}

void DataSource::ApplyUnitTo(ZData::IDataSource& source) const
{
    if (mDefaultUnit == CustomUnit) {
        if (!mCustomUnitText.isEmpty())
            source.SetCustomUnitString(mCustomUnitText, 0);
        return;
    }
    if (mDefaultUnit < 0)
        return;
    // Through a custom unit, so that the base unit moves to the catalog unit with the default one, as
    // a loaded element sets both.
    source.SetCustomUnitString(QStringLiteral("?"), 0);
    source.SetDefaultUnit(mDefaultUnit);
    if (source.GetDefaultUnit() != mDefaultUnit)
        qWarning().noquote() << "ImportHelper::DataSource : the unit" << mDefaultUnit << "of"
                             << mName.left(64) << "was not taken";
}

void DataSource::WriteAttributes(QDomElement&)
{
}

QDomElement DataSource::WriteCommon(DataSource& record, QDomNode& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("DataSource"));
    parent.appendChild(element);
    XmlWriteIntAttribute(element, QStringLiteral("DataMeasSourceType"), record.mTypeCode);
    element.setAttribute(QStringLiteral("MeasurementName"), record.mName);
    element.setAttribute(QStringLiteral("LongName"), record.mName);
    element.setAttribute(QStringLiteral("ShortName"), QString());
    element.setAttribute(QStringLiteral("SymbolName"), QString());
    XmlWriteIntAttribute(element, QStringLiteral("BaseUnit"), record.mBaseUnit);
    XmlWriteIntAttribute(element, QStringLiteral("DefaultUnit"), record.mDefaultUnit);
    XmlWriteIntAttribute(element, QStringLiteral("NamingConvention"), 2);
    element.setAttribute(QStringLiteral("EUID"), record.mEuid.toString());
    XmlWriteIntAttribute(element, QStringLiteral("GenericType"), record.mGenericType);
    XmlWriteBoolAttribute(element, QStringLiteral("Visible"), record.mVisible);
    if (!record.mCustomUnitText.isEmpty())
        element.setAttribute(QStringLiteral("CustomUnitString"), record.mCustomUnitText);
    XmlWriteBoolAttribute(element, QStringLiteral("ShowUnits"), true);
    XmlWriteDoubleAttribute(element, QStringLiteral("DefaultPrecision"), 2.0);
    if (record.mHasDisplayRange) {
        XmlWriteDoubleAttribute(element, QStringLiteral("DefaultAccuracy"), record.mAccuracy);
        XmlWriteDoubleAttribute(
            element, QStringLiteral("DefaultMinimumDisplayValue"), record.mMinimumDisplayValue);
        XmlWriteDoubleAttribute(
            element, QStringLiteral("DefaultMaximumDisplayValue"), record.mMaximumDisplayValue);
    } else {
        XmlWriteDoubleAttribute(element, QStringLiteral("DefaultMinimumDisplayValue"), 0.0);
        XmlWriteDoubleAttribute(element, QStringLiteral("DefaultMaximumDisplayValue"), 10.0);
    }
    if (record.mHasNumberFormat)
        XmlWriteNumberFormatter(element, QStringLiteral("DataSourceNumberFormatter"), record.mNumberFormat);
    return element;
}

QDomElement DataSource::WriteSourceElement(DataSource& record, QDomNode& parent)
{
    QDomElement element = WriteCommon(record, parent);
    record.WriteAttributes(element);
    return element;
}

QDomElement DataSource::WriteMeasurementElement(DataMeasurement& record, QDomNode& parent)
{
    QDomElement element = WriteCommon(record, parent);
    record.WriteAttributes(element);
    record.WriteDataSets(element);
    return element;
}

} // namespace ImportHelper
