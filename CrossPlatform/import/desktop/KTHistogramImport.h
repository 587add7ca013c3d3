#pragma once
#include "CrossPlatform/import/desktop/KTGraphImport.h"

namespace VelmarinImportHelper {
class HistogramItem;
} // namespace VelmarinImportHelper

// An older histogram: one item, one axis per plot drawn in its run's colour, the bins as the first
// plot set them. Main thread.
class KTHistogramImport : public KTGraphImport
{
public:
    struct BinRecord
    {
        bool mFirstMode = false;
        bool mSecondMode = false;
        double mWidth = 1.0;
    };

    KTHistogramImport(const QRectF& pageRect, const KT19ExperimentImport& importer);
    ~KTHistogramImport() override;

    void ReadSettings(Compartment& settings) override;
    void WriteItems(QDomElement& page) override;
    std::unique_ptr<VelmarinImportHelper::HistogramItem> BuildItems() const;

    const std::vector<BinRecord>& GetBins() const { return mBins; }

protected:
    void ReadPlot(Compartment& plot, int32_t position, PlotRecord& record) override;

private:
    std::vector<BinRecord> mBins;
};
