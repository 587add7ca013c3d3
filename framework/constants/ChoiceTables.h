#pragma once
#include "framework/constants/TextLookup.h"

#include <QPair>
#include <QString>
#include <QVector>

// Option tables of the graph-appearance choices: localised option texts with their values, in the
// order the choice lists offer them. Each table starts empty and is filled by the first dialog or
// adapter that is built while it is empty.
namespace ChoiceTables {
struct ChoiceRow
{
    int mTextId;
    int mValue;
};
using ChoiceTable = QVector<QPair<QString, int>>;

extern const QVector<ChoiceRow> LineStyleRows;
extern const QVector<ChoiceRow> SizeRows;
extern const QVector<ChoiceRow> LineThicknessRows;
extern const QVector<ChoiceRow> PointStyleRows;
extern const QVector<ChoiceRow> FurtherChoiceRows;

// The preferences dialog's tables.
extern ChoiceTable PreferenceLineStyles;
extern ChoiceTable PreferenceSizes;
extern ChoiceTable PreferenceLineThicknesses;
extern ChoiceTable PreferencePointStyles;
// The property adapters' tables.
extern ChoiceTable RendererLineStyles;
extern ChoiceTable RendererSizes;
extern ChoiceTable RendererLineThicknesses;
extern ChoiceTable RendererPointStyles;
extern ChoiceTable RendererFurtherChoice;
extern ChoiceTable MeasurementDefaultsFurtherChoice;

// Fills the table from the rows when it is empty; false when it was filled already.
bool FillChoiceTableIfEmpty(ChoiceTable& table, const QVector<ChoiceRow>& rows, const TextLookup& lookup);
}

using namespace ChoiceTables;
