#include "framework/constants/LabelTemplates.h"

namespace LabelTemplates {
QString UnitTemplate;
QString LabelTemplate;
QString TwoLineLabelTemplate;
QString ValueUnitTemplate;
QString ValueUnitTemplateAlternate;
QString ValueUnitTemplateCompact;
QString SimpleValueUnitTemplate;
QString PairTemplate;
QString ParameterDataSetName;
QString AllTrialsDataSetName;
const QString AllTrialsDataSetNameText = QStringLiteral("All Trials");
}
