#pragma once
#include "CrossPlatform/import/handheld/HVXDataDisplayImport.h"
#include "CrossPlatform/import/handheld/HVXRoleCompartment.h"

// The handheld's table window as a data table of its entries and columns. Main thread.
class HVXTableImport : public HVXDataDisplayImport
{
public:
    // Entries and columns read from one table.
    static constexpr int32_t MaximumColumns = 256;

    explicit HVXTableImport(const HVXExperimentImport& importer);

    void ReadTable(HVXTableCompartment& table);
    void WriteItems(QDomElement& page) override;
};
