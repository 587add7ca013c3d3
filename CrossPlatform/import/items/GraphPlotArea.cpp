/*
 * Compares a new curve with the first curve of an axis, by measurement or by unit conversion, and
 * saves the plot area in its graph form. The comparisons go through FirstPairOf, so an axis
 * without curves, or a curve that is not a pair, shares nothing.
 */
#include "CrossPlatform/import/items/GraphPlotArea.h"

#include "CrossPlatform/import/items/PlotAreaXml.h"

namespace VelmarinImportHelper {

const DataBundle* GraphPlotArea::FirstPairOf(int axis, const DataBundle& bundle) const
{
    // The axis is checked before it is used as an index. The pointer returned leads into mAxes, so
    // it holds only while the axes and their curves are left unchanged.
    if (!HasAxis(axis) || mAxes[axis].mBundles.isEmpty() || bundle.mInputs.size() != 2)
        return nullptr;
    const DataBundle& first = mAxes[axis].mBundles.first();
    return first.mInputs.size() == 2 ? &first : nullptr;
}

bool GraphPlotArea::SharesIndependentMeasurement(const DataBundle& bundle) const
{
    const DataBundle* first = FirstPairOf(0, bundle);
    // Runs are not compared, so two runs of the same measurement count as sharing it.
    return first && first->mInputs[0].mMeasurementId == bundle.mInputs[0].mMeasurementId;
}

bool GraphPlotArea::SharesDependentMeasurement(int axis, const DataBundle& bundle) const
{
    const DataBundle* first = FirstPairOf(axis, bundle);
    return first && first->mInputs[1].mMeasurementId == bundle.mInputs[1].mMeasurementId;
}

bool GraphPlotArea::SharesDependentConversion(int axis, const DataBundle& bundle) const
{
    const DataBundle* first = FirstPairOf(axis, bundle);
    // Two curves without a conversion have -1 for both units and so match. The measurements
    // themselves are not compared here.
    return first && first->mInputs[1].mConverterBaseUnit == bundle.mInputs[1].mConverterBaseUnit
        && first->mInputs[1].mConverterUnit == bundle.mInputs[1].mConverterUnit;
}

void GraphPlotArea::Save(QDomElement& content)
{
    PlotAreaXml::Save(content, PlotAreaXml::Graph, *this);
}

} // namespace VelmarinImportHelper
