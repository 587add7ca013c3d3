/*
 * Translates a handheld source id and run number into display inputs by searching the importer's
 * data imports.
 */
#include "CrossPlatform/import/handheld/HVXDataDisplayImport.h"

#include "CrossPlatform/import/handheld/HVXDataImport.h"
#include "CrossPlatform/import/handheld/HVXExperimentImport.h"

HVXDataDisplayImport::HVXDataDisplayImport(
    const QString& contentClassName, const HVXExperimentImport& importer)
    : HVXDisplayImport(contentClassName)
    , mImporter(importer)
{
}

QList<HVXDataDisplayImport::Input> HVXDataDisplayImport::MatchInputs(
    int32_t sourceId, int32_t runNumber) const
{
    QList<Input> inputs;
    for (const std::unique_ptr<HVXDataImport>& item : mImporter.GetDataImports()) {
        if (item->GetSourceId() != sourceId)
            continue;
        Input input;
        input.mSourceId = sourceId;
        // Run 0 becomes the number of value sets: 3 for an import with three, and still 0 for one
        // with none.
        input.mRunNumber = runNumber != 0 ? runNumber : int32_t(item->GetValueSets().size());
        inputs.append(input);
    }
    return inputs;
}
