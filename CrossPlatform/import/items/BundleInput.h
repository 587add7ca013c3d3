#pragma once
#include <QDomElement>
#include <QUuid>

namespace VelmarinImportHelper {

// One input of an imported display's data bundle: which measurement and run it shows, and the unit it
// converts to. A value; main thread.
class BundleInput
{
public:
    // Appends a "BundleInput" element to the parent; the unit converter only when both units are set.
    void Save(QDomElement parent) const;
    bool HasConversion() const { return mConverterBaseUnit != -1 && mConverterUnit != -1; }

    int mIndex = 0;
    QUuid mMeasurementId;
    QUuid mDataSetId;
    bool mTrackLatestDataSet = true;
    int mConverterBaseUnit = -1;
    int mConverterUnit = -1;
};

} // namespace VelmarinImportHelper
