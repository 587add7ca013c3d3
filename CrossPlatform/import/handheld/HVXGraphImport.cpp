/*
 * Rebuilds a handheld graph as a line graph item. ReadInputs() comes first, since AddPlotRecord()
 * picks its input from that list by number and stores a copy with the axis ranges. WriteItems()
 * then turns the records into items through BuildItems(), which has MakeBundle() pair a horizontal
 * and a vertical source for a record. Sources are looked up in the importer, so its data
 * repository step must have run by then.
 */
#include "CrossPlatform/import/handheld/HVXGraphImport.h"

#include "CrossPlatform/import/handheld/HVXDataImport.h"
#include "CrossPlatform/import/handheld/HVXExperimentImport.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "CrossPlatform/import/items/DataBundle.h"
#include "CrossPlatform/import/items/GraphItem.h"
#include "CrossPlatform/import/items/GraphPlotArea.h"
#include "CrossPlatform/import/records/DataMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"

#include <QDomElement>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int32_t HandheldTimeUnit = 256;
constexpr int32_t HandheldAxisCount = 3;
constexpr double HandheldDefaultSpan = 10.0;

// A range from the file as the scale takes it: reversed ends swapped, no numbers as (0, 0) so that the
// scale chooses its own.
void CleanRange(double& minimum, double& maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
        minimum = 0.0;
        maximum = 0.0;
    } else if (minimum > maximum) {
        std::swap(minimum, maximum);
    }
}

} // namespace

HVXGraphImport::HVXGraphImport(const HVXExperimentImport& importer)
    : HVXDataDisplayImport(QStringLiteral("VNLineGraph"), importer)
{
}

HVXGraphImport::~HVXGraphImport() = default;

void HVXGraphImport::ReadInputs(HVXGraphCompartment& graph)
{
    mTimeAxis = HVXRead::Int(graph, 1);
    const int32_t count = HVXRead::Clamp(HVXRead::Int(graph, 7), MaximumInputs, "graph inputs");
    // Prepending puts the last input first, and an x-y graph takes its horizontal axis from
    // position 0: file inputs 1, 2, 3 with one match each become 3, 2, 1, so 3 is plotted across
    // and 2 up.
    const bool reversed = mTimeAxis == 0 && count >= 2;
    for (int32_t j = 1; j <= count; ++j) {
        HVXGraphInputCompartment input;
        if (!HVXRead::Child(graph, 8, j, input))
            continue;
        for (const Input& matched : MatchInputs(HVXRead::Int(input, 0, 1, -1), HVXRead::Int(input, 1))) {
            if (reversed)
                mInputs.prepend(matched);
            else
                mInputs.append(matched);
        }
    }
}

// The file stores a minimum and a span, not a maximum: 2 and 5 give 2 to 7. With another axis
// count the record keeps its ranges of (0, 0), which leave the choice to the scale.
void HVXGraphImport::ReadAxisRanges(HVXGraphCompartment& graph, PlotRecord& record) const
{
    if (HVXRead::Int(graph, 9) != HandheldAxisCount)
        return;
    HVXGraphAxisCompartment horizontal;
    HVXRead::Child(graph, 10, 1, horizontal);
    const double m1 = HVXRead::DoubleOr(horizontal, 1);
    double s1 = HVXRead::DoubleOr(horizontal, 2);
    // A horizontal span of 0 becomes 10, so a minimum of 2 gives 2 to 12.
    if (s1 == 0.0)
        s1 = HandheldDefaultSpan;
    record.mHorizontalMinimum = m1;
    record.mHorizontalMaximum = m1 + s1;
    // Without a vertical axis its range starts from the horizontal values, read again so that the
    // default span does not carry over.
    double m2 = HVXRead::DoubleOr(horizontal, 1);
    double s2 = HVXRead::DoubleOr(horizontal, 2);
    HVXGraphAxisCompartment vertical;
    if (HVXRead::Child(graph, 10, 2, vertical)) {
        m2 = HVXRead::DoubleOr(vertical, 1);
        s2 = HVXRead::DoubleOr(vertical, 2);
    }
    record.mVerticalMinimum = m2;
    record.mVerticalMaximum = m2 + s2;
    // Done after the addition, because a negative span reverses the ends: 10 and -4 give (10, 6),
    // which becomes (6, 10).
    CleanRange(record.mHorizontalMinimum, record.mHorizontalMaximum);
    CleanRange(record.mVerticalMinimum, record.mVerticalMaximum);
}

// An input number outside the list still appends a record, marked as having no input; BuildItems()
// and RunsOutsideTheirRanges() pass over it.
void HVXGraphImport::AddPlotRecord(HVXGraphCompartment& graph, int32_t input)
{
    PlotRecord record;
    ReadAxisRanges(graph, record);
    if (input >= 1 && input - 1 < mInputs.size()) {
        record.mInput = mInputs[input - 1];
        record.mHasInput = true;
    }
    mPlotRecords.append(record);
}

// The index must be valid in mPlotRecords. A time graph uses the record's one source for both
// axes; an x-y graph uses the first two inputs, which exist because IsTimeGraph() is true for
// fewer than two. The run number comes from the record in both cases.
void HVXGraphImport::MakeBundle(int index, VelmarinImportHelper::DataBundle& bundle) const
{
    const PlotRecord& record = mPlotRecords[index];
    VelmarinImportHelper::BundleInput inputs[2];
    const HVXDataImport* sources[2] = { nullptr, nullptr };
    for (int i = 0; i < 2; ++i) {
        inputs[i].mIndex = i;
        inputs[i].mTrackLatestDataSet = false;
    }
    if (IsTimeGraph()) {
        const HVXDataImport* source = mImporter.FindDataImport(record.mInput.mSourceId);
        sources[0] = sources[1] = source;
        if (source) {
            inputs[0].mMeasurementId = source->GetAxisSourceEuid(0, false);
            inputs[0].mConverterBaseUnit = HandheldTimeUnit;
            inputs[0].mConverterUnit = HandheldTimeUnit;
            inputs[1].mMeasurementId = source->GetAxisSourceEuid(1, true);
            inputs[1].mConverterBaseUnit = source->GetDisplayUnitId();
            inputs[1].mConverterUnit = source->GetUnitId();
        }
    } else {
        for (int i = 0; i < 2; ++i) {
            const Input& input = mInputs[i];
            const HVXDataImport* source = mImporter.FindDataImport(input.mSourceId);
            sources[i] = source;
            if (!source)
                continue;
            // A source id of 0 stands for the time: the horizontal input takes the time source.
            const bool own = input.mSourceId != 0 || i != 0;
            inputs[i].mMeasurementId = source->GetAxisSourceEuid(i, own);
            inputs[i].mConverterBaseUnit = source->GetDisplayUnitId();
            inputs[i].mConverterUnit = source->GetUnitId();
        }
    }
    for (int i = 0; i < 2; ++i) {
        const HVXDataImport* source = sources[i];
        if (!source)
            continue;
        QUuid run = source->GetRunEuid(record.mInput.mRunNumber);
        // A source without a run EUID of its own takes the one from the import that owns its
        // measurement; if that has none either, the data set id stays null.
        if (run.isNull())
            if (const HVXDataImport* owner = mImporter.FindDataImportByEuid(source->GetMeasurementEuid()))
                run = owner->GetRunEuid(record.mInput.mRunNumber);
        inputs[i].mDataSetId = run;
    }
    bundle.AddInput(inputs[0]);
    bundle.AddInput(inputs[1]);
}

// Expects an empty list: the first record with a known source creates the one item, and later
// records only join plot areas with the same horizontal measurement.
void HVXGraphImport::BuildItems(QList<VelmarinImportHelper::GraphItem>& items) const
{
    for (int r = 0; r < mPlotRecords.size(); ++r) {
        const PlotRecord& record = mPlotRecords[r];
        if (!record.mHasInput || !mImporter.FindDataImport(record.mInput.mSourceId))
            continue;
        VelmarinImportHelper::DataBundle bundle;
        MakeBundle(r, bundle);
        if (items.isEmpty()) {
            VelmarinImportHelper::GraphPlotArea area(1);
            area.AddBundle(0, bundle);
            area.SetIndependentRange(record.mHorizontalMinimum, record.mHorizontalMaximum);
            area.SetAxisRange(0, record.mVerticalMinimum, record.mVerticalMaximum);
            VelmarinImportHelper::GraphItem item;
            item.AddPlotArea(area);
            item.SetRect(mPageRect);
            items.append(item);
            continue;
        }
        for (VelmarinImportHelper::GraphItem& item : items) {
            for (int p = 0; p < item.mPlotAreas.size(); ++p) {
                // A copy, so changes are lost unless SetPlotArea() puts it back.
                VelmarinImportHelper::GraphPlotArea area = item.mPlotAreas[p];
                if (!area.SharesIndependentMeasurement(bundle))
                    continue;
                int axis = 0;
                if (!area.SharesDependentMeasurement(0, bundle)) {
                    area.AddAxis();
                    axis = area.GetAxisCount() - 1;
                }
                area.SetIndependentRange(record.mHorizontalMinimum, record.mHorizontalMaximum);
                area.SetAxisRange(axis, record.mVerticalMinimum, record.mVerticalMaximum);
                area.AddBundle(axis, bundle);
                item.SetPlotArea(p, area);
            }
        }
    }
}

// Example: with a horizontal range of 0 to 10 and no vertical one, a data set with points only at
// 12 and 15 is listed, while a single point at 10 keeps it out, as both ends count as inside. An
// x-y graph gives an empty list.
QStringList HVXGraphImport::RunsOutsideTheirRanges() const
{
    QStringList runs;
    if (!IsTimeGraph())
        return runs;
    for (const PlotRecord& record : mPlotRecords) {
        const HVXDataImport* source
            = record.mHasInput ? mImporter.FindDataImport(record.mInput.mSourceId) : nullptr;
        // A range of (0, 0) is chosen by the scale itself, which shows every value.
        const bool horizontal = record.mHorizontalMinimum < record.mHorizontalMaximum;
        const bool vertical = record.mVerticalMinimum < record.mVerticalMaximum;
        const QUuid run = source ? source->GetRunEuid(record.mInput.mRunNumber) : QUuid();
        // A null source gives a null run, so this test also guards the use of source below.
        if (run.isNull() || (!horizontal && !vertical))
            continue;
        const ImportHelper::DataMeasurement& measurement = source->GetMeasurement();
        for (int i = 0; i < measurement.GetDataSetCount(); ++i) {
            const ImportHelper::DataSetRecord* set = measurement.GetDataSet(i);
            if (!set || set->mDataSetId != run || set->GetCount() == 0)
                continue;
            std::vector<double> x;
            std::vector<double> y;
            set->GetPoints(0, set->GetCount(), x, y);
            // The search ends at the first point inside, or at the end of the shorter list. A NaN
            // fails the comparisons, so it is not inside a given range.
            bool shown = false;
            for (size_t p = 0; p < y.size() && p < x.size() && !shown; ++p)
                shown = (!horizontal
                            || (x[p] >= record.mHorizontalMinimum && x[p] <= record.mHorizontalMaximum))
                    && (!vertical || (y[p] >= record.mVerticalMinimum && y[p] <= record.mVerticalMaximum));
            if (!shown && !y.empty())
                runs << set->mName;
        }
    }
    // Several records can plot the same run, which would repeat its name.
    runs.removeDuplicates();
    return runs;
}

void HVXGraphImport::WriteItems(QDomElement& page)
{
    QList<VelmarinImportHelper::GraphItem> items;
    BuildItems(items);
    for (VelmarinImportHelper::GraphItem& item : items) {
        item.SetRect(mPageRect);
        item.Save(page);
    }
}
