/*
 * Pairs text ids with the stored values of graph options and builds the localised tables from them
 * on demand. Several tables can be filled from the same rows, yet each keeps its own copy of the
 * texts.
 */
#include "framework/constants/ChoiceTables.h"

namespace ChoiceTables {
const QVector<ChoiceRow> LineStyleRows
    = { { 11174, 0 }, { 11175, 1 }, { 11176, 2 }, { 11177, 3 }, { 11178, 4 }, { 11179, 5 }, { 11180, 6 } };
// The values are sizes, not positions: the first choice stands for 4, the last for 10.
const QVector<ChoiceRow> SizeRows = { { 11181, 4 }, { 11182, 6 }, { 11183, 8 }, { 11184, 10 } };
const QVector<ChoiceRow> LineThicknessRows = { { 11185, 1 }, { 11186, 2 }, { 11187, 3 } };
const QVector<ChoiceRow> PointStyleRows = { { 11188, 0 }, { 11189, 1 }, { 11190, 2 } };
const QVector<ChoiceRow> FurtherChoiceRows = { { 11752, 0 }, { 11753, 1 }, { 11754, 2 }, { 11755, 3 } };

ChoiceTable PreferenceLineStyles;
ChoiceTable PreferenceSizes;
ChoiceTable PreferenceLineThicknesses;
ChoiceTable PreferencePointStyles;
ChoiceTable RendererLineStyles;
ChoiceTable RendererSizes;
ChoiceTable RendererLineThicknesses;
ChoiceTable RendererPointStyles;
ChoiceTable RendererFurtherChoice;
ChoiceTable MeasurementDefaultsFurtherChoice;

bool FillChoiceTableIfEmpty(ChoiceTable& table, const QVector<ChoiceRow>& rows, const TextLookup& lookup)
{
    // A filled table keeps its texts even if the lookup's language has changed; it must be cleared
    // to be refilled.
    if (!table.isEmpty())
        return false;
    for (const ChoiceRow& row : rows)
        table.append(qMakePair(lookup(row.mTextId), row.mValue));
    return true;
}
}
