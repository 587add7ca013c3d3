/*
 * Writes one bundle input as an element under the given parent, with its position, measurement and
 * run as attributes. When the input has a conversion, a unit converter adapter is nested inside
 * that element.
 */
#include "CrossPlatform/import/items/BundleInput.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

namespace VelmarinImportHelper {

namespace {
// The unit-converter adapter and the rank the bundle gives it.
constexpr int UnitConverterAdapterType = 1003;
constexpr int UnitConverterAdapterRank = 50;
} // namespace

void BundleInput::Save(QDomElement parent) const
{
    // Elements have to come from the parent's own document. The parent is passed by value, but it
    // is a handle on a shared node, so the caller's tree gets the child.
    QDomElement input = parent.ownerDocument().createElement(QStringLiteral("BundleInput"));
    parent.appendChild(input);
    XmlWriteIntAttribute(input, QStringLiteral("BundleIndex"), mIndex);
    input.setAttribute(QStringLiteral("BundleMeasID"), mMeasurementId.toString());
    input.setAttribute(QStringLiteral("BundleDataSetID"), mDataSetId.toString());
    XmlWriteBoolAttribute(input, QStringLiteral("InputTrackLatestDataSet"), mTrackLatestDataSet);
    // One unit alone is not enough: an input with a base unit of 5 and a converter unit still at
    // -1 gets no adapter.
    if (!HasConversion())
        return;
    QDomElement adapter = parent.ownerDocument().createElement(QStringLiteral("DataAdapter"));
    input.appendChild(adapter);
    XmlWriteIntAttribute(adapter, QStringLiteral("DataAdapterType"), UnitConverterAdapterType);
    XmlWriteIntAttribute(adapter, QStringLiteral("DataAdapterRank"), UnitConverterAdapterRank);
    XmlWriteIntAttribute(adapter, QStringLiteral("ConverterBaseUnit"), mConverterBaseUnit);
    XmlWriteIntAttribute(adapter, QStringLiteral("ConverterConverterUnit"), mConverterUnit);
}

} // namespace VelmarinImportHelper
