#pragma once

#include <QString>

// Element and attribute names of the repository's section of the experiment document; an entry of a
// source also carries the source's own (DataSourceElementNames).
namespace RepositoryElementNames {
const QString DataRepository = QStringLiteral("DataRepository");
const QString MasterTimeMeasurement = QStringLiteral("MasterTimeMeasurement");
const QString MasterDateTimeMeasurement = QStringLiteral("MasterDateTimeMeasurement");
const QString DataTimerMeasurement = QStringLiteral("DataTimerMeasurement");
const QString DataSource = QStringLiteral("DataSource");
const QString CurrentTrialID = QStringLiteral("CurrentTrialID");
const QString DataMeasSourceType = QStringLiteral("DataMeasSourceType");
} // namespace RepositoryElementNames
