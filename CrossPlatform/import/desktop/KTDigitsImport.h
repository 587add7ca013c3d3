#pragma once
#include "CrossPlatform/import/desktop/KTDataDisplayImport.h"

// An older digits display over several sources: one item per source, sharing the display's area side by
// side or stacked. Main thread.
class KTDigitsImport : public KTDataDisplayImport
{
public:
    KTDigitsImport(const QRectF& pageRect, const KT19ExperimentImport& importer);

    void ReadSettings(Compartment& settings) override;
    void WriteItems(QDomElement& page) override;

    bool IsStackedVertically() const { return mStacked; }

private:
    bool mStacked = false;
};
