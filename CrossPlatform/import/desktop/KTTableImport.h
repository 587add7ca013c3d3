#pragma once
#include "CrossPlatform/import/desktop/KTDataDisplayImport.h"

#include <vector>

// An older table: one table whose bundle holds the data columns of every source shown, the shared
// independent column first when one column shows it. Main thread.
class KTTableImport : public KTDataDisplayImport
{
public:
    // The data set a table's shared independent column stands for.
    static const QUuid FixedDataSetId;

    KTTableImport(const QRectF& pageRect, const KT19ExperimentImport& importer);

    void ReadSettings(Compartment& settings) override;
    void WriteItems(QDomElement& page) override;

    // Per column, in column order: whether it shows the independent column.
    const std::vector<bool>& GetIndependentColumns() const { return mIndependent; }

private:
    std::vector<bool> mIndependent;
};
