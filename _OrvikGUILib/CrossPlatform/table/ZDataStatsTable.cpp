/*
 * Turns the statistics a data bundle holds for a column's input into cell texts. SetStatistics
 * makes one row per ticked id. GetCellText goes from column to input and from row to id, then
 * picks that entry of the input's record. The bundle's two events lead to a repaint alone, as no
 * text is kept here.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <cmath>
#include <limits>

namespace {
constexpr int CountStatistic = 4;
}

ZDataStatsTable::ZDataStatsTable(QGraphicsItem* parent, ZData::IDataBundle* bundle)
    : ZTableSection(parent, true, false)
    , mBundle(bundle)
{
    if (mBundle) {
        mBundle->DataStatsChanged.AddHandler(ZTwoArgDelegate(this, &ZDataStatsTable::OnStatisticsChanged));
        mBundle->InputNumberFormatterChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataStatsTable::OnInputNumberFormatterChanged));
    }
    setObjectName(QStringLiteral("ZDataStatsTable"));
}

ZDataStatsTable::~ZDataStatsTable()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // The bundle may be gone before this section, so the repository is asked about the pointer
    // before it is dereferenced. While the bundle lives, both handlers must come off, or its next
    // event would call a destroyed section.
    if (mBundle && repository && repository->HoldsBundle(mBundle)) {
        mBundle->DataStatsChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataStatsTable::OnStatisticsChanged));
        mBundle->InputNumberFormatterChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataStatsTable::OnInputNumberFormatterChanged));
    }
}

void ZDataStatsTable::SetStatistics(const ZTableSupport::StatisticsSelection& selection)
{
    mStatistics = selection;
    RemoveRows(0, GetRowCount());
    const int ticked = mStatistics.GetTickedIds().size();
    if (ticked > 0)
        AppendRows(ticked);
    update();
}

QString ZDataStatsTable::GetCellText(int row, int column) const
{
    const QString missing = QStringLiteral("--");
    const ZTableSupport::CellInfo info = GetColumnInfo(column);
    if (!info.source || info.inputIndex < 0)
        return missing;
    const ZStatisticsRecord record = info.source->GetInputStatistics(info.inputIndex);
    const QList<int> ids = mStatistics.GetTickedIds();
    if (record.mStatistics.isEmpty() || row < 0 || row >= ids.size())
        return missing;
    const int id = ids.at(row);
    // The ticked ids come from the selection and the record from the bundle, so an id can lie past
    // the record's end: id 6 in a record of 5 entries shows the missing mark.
    if (id >= record.mStatistics.size())
        return missing;
    const ZPhysicalQuantity& statistic = record.mStatistics.at(id);
    if (!statistic.IsValid() || std::isnan(statistic.GetValue()))
        return missing;
    if (id == CountStatistic) {
        const double count = statistic.GetValue();
        // Converting a double outside the qint64 range is undefined. The limit rounds up to 2^63
        // as a double, so the strict comparison keeps that value out, and infinity too. The
        // conversion drops any fraction.
        if (!(std::fabs(count) < double(std::numeric_limits<qint64>::max())))
            return missing;
        return QString::number(qint64(count));
    }
    ZNumberFormatter formatter = info.source->GetInputNumberFormatter(info.inputIndex);
    return formatter.FormatValue(statistic.GetValue());
}

void ZDataStatsTable::OnColumnsInserted(int, int)
{
}

void ZDataStatsTable::OnStatisticsChanged(ZData::IDataBundle&, ZData::ZDataStatsEventArgs&)
{
    update();
}

void ZDataStatsTable::OnInputNumberFormatterChanged(
    ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs&)
{
    update();
}

void ZDataStatsTable::Save(QDomElement&)
{
}

void ZDataStatsTable::Load(QDomElement&)
{
}
