/*
 * Reads which data sources an older display shows and turns them into inputs for new items.
 * ReadDisplay fills mSources in file order and only then hands the settings child to ReadSettings,
 * so a derived kind can use the sources while it reads its settings. Later lookups go by position
 * or by reference and ask the importer each time; no pointer is kept. A source that is not found
 * gives a null pointer or a default input, not an error.
 */
#include "CrossPlatform/import/desktop/KTDataDisplayImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KT19ExperimentImport.h"
#include "CrossPlatform/import/desktop/KTDataImport.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/records/RepositoryElements.h"

#include <QDebug>

#include <array>

namespace {

enum KtDataDisplayRecordId : uint16_t {
    KtDisplaySourceNameRecord = 2,
    KtDisplaySourceIdRecord = 3,
    KtDisplaySourceRunRecord = 4,
    KtDisplayToolBarRecord = 5,
    KtDisplaySettingsChild = 7
};
constexpr uint32_t KtDisplayLongestSourceName = 32;

} // namespace

KTDataDisplayImport::KTDataDisplayImport(const QRectF& pageRect, const KT19ExperimentImport& importer)
    : KTDisplayImport(pageRect)
    , mImporter(importer)
{
}

void KTDataDisplayImport::ReadDisplay(Compartment& display)
{
    int32_t toolBar = 0;
    // Without the record the flag keeps the base class's default of true; with it, only the value
    // 1 shows the tool bar.
    if (KTRead::Int(display, KtDisplayToolBarRecord, toolBar))
        mToolBarShownWhenLocked = toolBar == 1;
    // Name, id and run are parallel records numbered from 1: instance n of each describes source
    // n, and the first n that lacks one of the three ends the list.
    for (int32_t n = 1;; ++n) {
        std::array<char16_t, KtDisplayLongestSourceName> name {};
        SourceReference reference;
        if (display.GetTextFixed(KtDisplaySourceNameRecord, KtDisplayLongestSourceName, name.data(), n)
                != Compartment::Ok
            || display.GetInt32(KtDisplaySourceIdRecord, reference.mSourceId, n) != Compartment::Ok
            || display.GetUInt32(KtDisplaySourceRunRecord, reference.mRun, n) != Compartment::Ok)
            break;
        // Tested after the reads, so the message appears only when a 65th source is really there.
        if (int32_t(mSources.size()) == MaximumSources) {
            qDebug().noquote() << "KTDataDisplayImport : a display shows only" << MaximumSources
                               << "sources; the others are left out";
            break;
        }
        int length = 0;
        // A name that fills all 32 characters has no terminating zero, so the array size has to
        // bound the scan too.
        while (length < int(name.size()) && name[size_t(length)] != 0)
            ++length;
        reference.mName = QString(reinterpret_cast<const QChar*>(name.data()), length);
        mSources.push_back(reference);
    }
    KTRead::Clear(display);
    if (std::unique_ptr<Compartment> settings = KTRead::Child(display, KtDisplaySettingsChild, 1))
        ReadSettings(*settings);
}

KTDataImport* KTDataDisplayImport::FindSource(const SourceReference& reference) const
{
    // The run takes no part in the lookup: references to two runs of one source give the same
    // import, and DataSetEuid tells the runs apart.
    return mImporter.FindDataImport(reference.mSourceId, reference.mName);
}

KTDataImport* KTDataDisplayImport::FindSource(int32_t position) const
{
    if (position < 0 || size_t(position) >= mSources.size())
        return nullptr;
    return FindSource(mSources[size_t(position)]);
}

QUuid KTDataDisplayImport::DataSetEuid(const KTDataImport& source, uint32_t run)
{
    // Run numbers are compared as unsigned, so a stored -1 matches run 4294967295. The first match
    // wins.
    for (const KTDataImport::ValueSet& values : source.GetValueSets())
        if (uint32_t(values.mRunNumber) == run)
            return values.mRunEuid;
    return QUuid();
}

QUuid KTDataDisplayImport::AxisMeasurement(const KTDataImport& source, int32_t axis)
{
    // A null independent measurement would leave the display without a horizontal axis to draw on.
    const QUuid euid = source.GetAxisSourceEuid(axis);
    return euid.isNull() && axis == 0 ? ImportHelper::MasterTimeEuid() : euid;
}

int32_t KTDataDisplayImport::ColumnUnit(const KTDataImport& source, int32_t column)
{
    const std::vector<KTDataImport::Column>& columns = source.GetColumns();
    return column >= 0 && size_t(column) < columns.size() ? columns[size_t(column)].mUnitId : -1;
}

VelmarinImportHelper::BundleInput KTDataDisplayImport::MakeInput(int32_t position) const
{
    VelmarinImportHelper::BundleInput input;
    const KTDataImport* source = FindSource(position);
    if (!source)
        return input;
    input.mIndex = position;
    input.mMeasurementId = source->GetMeasurementEuid();
    input.mDataSetId = DataSetEuid(*source, mSources[size_t(position)].mRun);
    input.mConverterBaseUnit = source->GetDisplayUnitId();
    // The last column's unit, index 1 for two columns. Without columns the index is -1, which
    // ColumnUnit answers with -1.
    input.mConverterUnit = ColumnUnit(*source, int32_t(source->GetColumns().size()) - 1);
    return input;
}

VelmarinImportHelper::BundleInput KTDataDisplayImport::MakeColumnInput(int32_t position, int32_t column) const
{
    VelmarinImportHelper::BundleInput input;
    const KTDataImport* source = FindSource(position);
    if (!source)
        return input;
    // The column number serves as the axis number, so column 0 falls back to the master time when
    // the source names no measurement for it.
    input.mMeasurementId = AxisMeasurement(*source, column);
    input.mDataSetId = DataSetEuid(*source, mSources[size_t(position)].mRun);
    input.mConverterBaseUnit = source->GetUnitId(column);
    input.mConverterUnit = ColumnUnit(*source, column);
    return input;
}
