#pragma once
#include "CrossPlatform/import/handheld/HVXDisplayImport.h"

#include <QList>

#include <cstdint>

class HVXDataImport;
class HVXExperimentImport;

// A display of the file's data sources: its inputs, each a data source of the importer and a run.
// Main thread.
class HVXDataDisplayImport : public HVXDisplayImport
{
public:
    struct Input
    {
        int32_t mSourceId = -1;
        QString mName;
        int32_t mRunNumber = 0;
    };

    HVXDataDisplayImport(const QString& contentClassName, const HVXExperimentImport& importer);

    virtual void ReadSettings(HVXCompartment&) { }

    // One input per data import of that handheld id, in list order; run 0 is the import's latest. The
    // caller places them among its inputs.
    QList<Input> MatchInputs(int32_t sourceId, int32_t runNumber) const;
    const QList<Input>& GetInputs() const { return mInputs; }

protected:
    QList<Input> mInputs;
    const HVXExperimentImport& mImporter;
};
