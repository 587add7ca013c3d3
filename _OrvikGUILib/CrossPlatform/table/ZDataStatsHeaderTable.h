#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportStatisticsSelection.h"

// The one-column section left of the statistics rows: the label of each shown statistic. Its rows
// follow its own copy of the statistics selection; the container places it. GUI thread.
class ZDataStatsHeaderTable : public ZTableSection
{
    Q_OBJECT

public:
    explicit ZDataStatsHeaderTable(QGraphicsItem* parent);

    void SetStatistics(const ZTableSupport::StatisticsSelection& selection);
    const ZTableSupport::StatisticsSelection& GetStatistics() const { return mStatistics; }
    // The widest label + 10.
    double RequiredWidth() const;
    QString GetCellText(int row, int column) const override;

private:
    ZTableSupport::StatisticsSelection mStatistics;
};
