#pragma once
#include <QString>

// Templates of axis labels and value texts, and the names the data-parameter measurements give their
// data sets. Empty until the start-up routine assigns them; main thread writes, then read-only.
namespace LabelTemplates {
extern QString UnitTemplate;
extern QString LabelTemplate;
extern QString TwoLineLabelTemplate;
extern QString ValueUnitTemplate;
extern QString ValueUnitTemplateAlternate;
extern QString ValueUnitTemplateCompact;
extern QString SimpleValueUnitTemplate;
extern QString PairTemplate;
extern QString ParameterDataSetName;
// Set to the fixed English text AllTrialsDataSetNameText at start-up, in every language.
extern QString AllTrialsDataSetName;
extern const QString AllTrialsDataSetNameText;
}

using namespace LabelTemplates;
