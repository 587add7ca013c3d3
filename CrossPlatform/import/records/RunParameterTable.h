#pragma once
#include "CrossPlatform/import/records/RunParameterDefinition.h"
#include "CrossPlatform/import/records/RunRecord.h"

#include <QList>

#include <map>
#include <vector>

class QDomNode;
class QDomElement;

namespace ImportHelper {

// The runs of an older file with the definitions of the seven built-in run parameters, written as the
// RunParameters element of the DataRepository section. Owned by its importer; main thread.
class RunParameterTable
{
public:
    // The reserved run id of the template set.
    static const QUuid TemplateRunId;

    RunParameterTable();

    void AddRun(const RunRecord& run);
    int GetRunCount() const { return int(mRuns.size()); }
    // Inserts an empty definition for a missing key.
    RunParameterDefinition& GetDefinition(int key);
    bool FindRun(int32_t runNumber, RunRecord& run) const;
    int CollectRuns(bool numberedOnly, QList<RunRecord>& runs) const;

    int32_t mDefaultSamplingMode = 1;

    static void WriteRunParameters(RunParameterTable& table, QDomNode& parent);
    static void WriteRunParameterDefinition(const RunParameterDefinition& definition, QDomNode& parent);
    void WriteRunParameterSet(const RunRecord& run, QDomElement& group);

private:
    std::map<int, RunParameterDefinition> mDefinitions;
    std::vector<RunRecord> mRuns;
};

} // namespace ImportHelper
