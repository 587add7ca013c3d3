#pragma once
#include "CrossPlatform/import/desktop/KTDataDisplayImport.h"

#include <memory>
#include <vector>

class QColor;

namespace VelmarinImportHelper {
class DataBundle;
class GraphItem;
} // namespace VelmarinImportHelper

// An older graph: one plot per source shown. Plots over the same independent measurement join one
// graph (on one axis, on an axis of their own or in a plot area of their own, by the older layout);
// the others make graphs of their own that share the display's area. The oscilloscope, spectrum and
// histogram read their plots in their own ways and always make one item. Main thread.
class KTGraphImport : public KTDataDisplayImport
{
public:
    struct PlotRecord
    {
        double mIndependentMinimum = 0.0;
        double mIndependentMaximum = 0.0;
        double mDependentMinimum = 0.0;
        double mDependentMaximum = 0.0;
        SourceReference mSource;
    };
    // The most plots one display is read with.
    static constexpr int32_t MaximumPlots = 64;
    static constexpr int32_t SideBySide = 1;

    KTGraphImport(const QRectF& pageRect, const KT19ExperimentImport& importer);
    ~KTGraphImport() override;

    void ReadSettings(Compartment& settings) override;
    void WriteItems(QDomElement& page) override;
    std::vector<std::unique_ptr<VelmarinImportHelper::GraphItem>> BuildItems() const;

    const std::vector<PlotRecord>& GetPlots() const { return mPlots; }
    int32_t GetLayout() const { return mLayout; }
    int32_t GetSplitDirection() const { return mSplitDirection; }

protected:
    // Every plot compartment of the settings, each read by ReadPlot.
    void ReadPlots(Compartment& settings);
    // The plot's own records into the record; position counts from 0.
    virtual void ReadPlot(Compartment& plot, int32_t position, PlotRecord& record);
    // The pair of inputs of the plot at that position; its run's colour too when colour is given.
    VelmarinImportHelper::DataBundle MakePlotBundle(int32_t position, QColor* colour = nullptr) const;
    // The data source of the plot at that position; null when it was not imported.
    KTDataImport* FindPlotSource(int32_t position) const;

    std::vector<PlotRecord> mPlots;
    int32_t mSplitDirection = 0;
    int32_t mLayout = 0;

private:
    bool IsOverlayLayout() const { return mLayout == 1 || mLayout == 2; }
};
