#pragma once
#include "CrossPlatform/import/desktop/KTDisplayImport.h"
#include "CrossPlatform/import/items/BundleInput.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

class KT19ExperimentImport;
class KTDataImport;

// An older display that shows data sources: it reads the tool-bar flag and the sources it shows, then
// its own settings; the kinds turn them into items over the imported data sources. Main thread.
class KTDataDisplayImport : public KTDisplayImport
{
public:
    // What a display names of one data source: the older source's kind and name, and the run.
    struct SourceReference
    {
        int32_t mSourceId = 0;
        QString mName;
        uint32_t mRun = 0;
    };
    // The most sources one display is read with.
    static constexpr int32_t MaximumSources = 64;

    KTDataDisplayImport(const QRectF& pageRect, const KT19ExperimentImport& importer);

    void ReadDisplay(Compartment& display) override;
    // The display-settings compartment.
    virtual void ReadSettings(Compartment&) { }

    const std::vector<SourceReference>& GetSources() const { return mSources; }
    // The imported data source the reference names; null when it was not imported.
    KTDataImport* FindSource(const SourceReference& reference) const;
    KTDataImport* FindSource(int32_t position) const;

    // The data set of the source's run; null when the source holds no such run.
    static QUuid DataSetEuid(const KTDataImport& source, uint32_t run);
    // The measurement of that axis of the source; a sensor's independent axis is the experiment's time.
    static QUuid AxisMeasurement(const KTDataImport& source, int32_t axis);
    // The unit of data column column; -1 when there is none.
    static int32_t ColumnUnit(const KTDataImport& source, int32_t column);

protected:
    // The input of a digits or meter item for the source at that position.
    VelmarinImportHelper::BundleInput MakeInput(int32_t position) const;
    // The input of a table column for data column column of the source at that position.
    VelmarinImportHelper::BundleInput MakeColumnInput(int32_t position, int32_t column) const;

    std::vector<SourceReference> mSources;
    const KT19ExperimentImport& mImporter;
};
