#include "framework/constants/RepositoryConstants.h"

namespace RepositoryConstants {
const QString ExportRecordEnd = QStringLiteral("\n");
QString DefaultDataSetName = QStringLiteral("Set");
QString ParameterLabelFormat = QStringLiteral("%1: %2");
QMap<int, QString> ParameterValueTexts;
}
