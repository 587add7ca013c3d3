#pragma once
#include "CrossPlatform/import/desktop/KTGraphImport.h"

namespace VelmarinImportHelper {
class FFTItem;
} // namespace VelmarinImportHelper

// An older spectrum display: one item, one axis per plot with the plot's ranges. Main thread.
class KTFFTImport : public KTGraphImport
{
public:
    KTFFTImport(const QRectF& pageRect, const KT19ExperimentImport& importer);
    ~KTFFTImport() override;

    void ReadSettings(Compartment& settings) override;
    void WriteItems(QDomElement& page) override;
    std::unique_ptr<VelmarinImportHelper::FFTItem> BuildItems() const;

protected:
    void ReadPlot(Compartment& plot, int32_t position, PlotRecord& record) override;
};
