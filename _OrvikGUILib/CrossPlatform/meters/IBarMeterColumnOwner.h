#pragma once

#include <QString>

class QColor;
class ZDataToken;
class ZDataValue;
class ZStatisticsRecord;

// What the columns and the bar area of a bar meter ask of the meter that holds them. Column indexes
// count from 0 in layout order. Main thread only.
class IBarMeterColumnOwner
{
public:
    virtual ~IBarMeterColumnOwner() = default;

    virtual int GetColumnCount() const = 0;
    // Columns whose bundle has a data source on its input.
    virtual int GetDataColumnCount() const = 0;
    // The newest value of the column, its text and the colour of its data set; false when the index is
    // no column or the column shows no data set.
    virtual bool GetColumnValue(int column, ZDataValue& value, QString& text, QColor& colour) const = 0;
    // The statistic the columns show; false while they show none.
    virtual bool GetSelectedStatistic(int& index) const = 0;
    // The user's requests from a column; the product meter records them as undo steps.
    virtual void ChangeColumnMeasurement(int column, const ZDataToken& current, const ZDataToken& requested)
        = 0;
    virtual void ChangeColumnUnit(int column, int oldUnit, int newUnit) = 0;
    virtual void UpdateBars() = 0;
    virtual void OnColumnStatistics(const ZStatisticsRecord& statistics) = 0;
    virtual void SelectColumn(int column) = 0;
    // Side 0 none, 2 before the column, 3 after it; column -1 takes the indicator away.
    virtual void ShowDropIndicator(int column, int side) = 0;
    virtual void MoveColumn(int from, int to) = 0;
    virtual bool IsHorizontal() const = 0;
    virtual bool AcceptsToken(const ZDataToken& token) const = 0;
};
