#pragma once

#include <QString>

// Attribute and element names that a data measurement adds to its data source's saved settings.
namespace MeasurementElementNames {
const QString DataGroup = QStringLiteral("DataGroup");
const QString NeverPreviews = QStringLiteral("DataMeasNeverPreviews");
const QString ExpectsFramedData = QStringLiteral("DataMeasExpectsFramedData");
const QString DataSet = QStringLiteral("DataSet");
const QString NextScopeSnapshotMap = QStringLiteral("NextScopeSnapshotMap");
const QString NextFFTSnapshotMap = QStringLiteral("NextFFTSnapshotMap");
const QString NextSnapshotElement = QStringLiteral("NextSnapshotElement");
const QString KeyDataGroupType = QStringLiteral("KeyDataGroupType");
const QString KeyDataGroupNumber = QStringLiteral("KeyDataGroupNumber");
const QString DataGroupNumber = QStringLiteral("DataGroupNumber");
} // namespace MeasurementElementNames
