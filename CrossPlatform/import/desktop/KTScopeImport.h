#pragma once
#include "CrossPlatform/import/desktop/KTGraphImport.h"

#include <array>

namespace VelmarinImportHelper {
class ScopeItem;
} // namespace VelmarinImportHelper

// An older oscilloscope: one item, one axis per channel, each spanning five divisions either side of
// zero at the channel's volts per division. Main thread.
class KTScopeImport : public KTGraphImport
{
public:
    // Volts per division by scale index.
    static constexpr std::array<double, 12> VerticalScale
        = { 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0 };

    KTScopeImport(const QRectF& pageRect, const KT19ExperimentImport& importer);
    ~KTScopeImport() override;

    void ReadSettings(Compartment& settings) override;
    void WriteItems(QDomElement& page) override;
    std::unique_ptr<VelmarinImportHelper::ScopeItem> BuildItems() const;

    // Per channel, in plot order: its scale index, held in the table.
    const std::vector<int32_t>& GetScaleIndexes() const { return mScaleIndexes; }
    // The index held in the table; one outside it is logged.
    static int32_t HeldScaleIndex(int32_t index);

protected:
    void ReadPlot(Compartment& plot, int32_t position, PlotRecord& record) override;

private:
    std::vector<int32_t> mScaleIndexes;
    double mIndependentMinimum = 0.0;
    double mIndependentMaximum = 0.0;
    double mTriggerLevel = 0.0;
    bool mTriggerEnabled = false;
    bool mOneShot = false;
};
