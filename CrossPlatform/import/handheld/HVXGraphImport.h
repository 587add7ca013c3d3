#pragma once
#include "CrossPlatform/import/handheld/HVXDataDisplayImport.h"
#include "CrossPlatform/import/handheld/HVXRoleCompartment.h"
#include <QStringList>

#include <QList>

namespace VelmarinImportHelper {
class DataBundle;
class GraphItem;
} // namespace VelmarinImportHelper

// A graph of the handheld's graph window as a line graph: a time graph of its first and last inputs,
// or an x-y graph of its last input against the one before. Main thread.
class HVXGraphImport : public HVXDataDisplayImport
{
public:
    static constexpr int32_t MaximumInputs = 64;

    struct PlotRecord
    {
        double mHorizontalMinimum = 0.0;
        double mHorizontalMaximum = 0.0;
        double mVerticalMinimum = 0.0;
        double mVerticalMaximum = 0.0;
        bool mHasInput = false;
        Input mInput;
    };

    explicit HVXGraphImport(const HVXExperimentImport& importer);
    ~HVXGraphImport() override;

    void ReadInputs(HVXGraphCompartment& graph);
    // input: from 1.
    void AddPlotRecord(HVXGraphCompartment& graph, int32_t input);
    void ReadAxisRanges(HVXGraphCompartment& graph, PlotRecord& record) const;
    void MakeBundle(int index, VelmarinImportHelper::DataBundle& bundle) const;
    void BuildItems(QList<VelmarinImportHelper::GraphItem>& items) const;
    void WriteItems(QDomElement& page) override;

    bool IsTimeGraph() const { return mTimeAxis != 0 || mInputs.size() < 2; }
    const QList<PlotRecord>& GetPlotRecords() const { return mPlotRecords; }
    // The names of the runs a time graph plots whose values all lie outside the axis ranges the
    // file gives: the graph draws them where nobody sees them.
    QStringList RunsOutsideTheirRanges() const;

private:
    int32_t mTimeAxis = 0;
    QList<PlotRecord> mPlotRecords;
};
