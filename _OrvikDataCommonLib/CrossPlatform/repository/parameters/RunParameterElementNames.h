/*
 * Holds the XML names for saved run and trial parameters, so that writing and reading share the
 * same texts. ZDataParameterManager creates its group and list elements under these names in Save
 * and searches for the same names in Load. As constants at namespace scope the strings have
 * internal linkage, so every source file that includes the header gets its own copies, constructed
 * during static initialization.
 */
#pragma once

#include <QString>

// Element and attribute names of the run and trial parameters inside the repository's "RunParameters"
// element.
namespace RunParameterElementNames {
const QString RunParameters = QStringLiteral("RunParameters");
const QString RunParameterGroup = QStringLiteral("RunParameterGroup");
const QString TrialParameterGroup = QStringLiteral("TrialParameterGroup");
// Load takes a missing TrialParameterGroup or DataParameterList as the mark of an older file and
// fills in defaults, so changing either text would make existing files load through those branches
// without an error.
const QString DataParameterList = QStringLiteral("DataParameterList");
const QString DataParameterID = QStringLiteral("DataParameterID");
const QString ID = QStringLiteral("ID");

const QString RunParameterDefinition = QStringLiteral("RunParameterDefinition");
const QString RunParameterID = QStringLiteral("RunParameterID");
const QString RunParameterAttributes = QStringLiteral("RunParameterAttributes");
const QString RunParameterName = QStringLiteral("RunParameterName");
const QString RunParameterSet = QStringLiteral("RunParameterSet");

const QString DataParameterDefinition = QStringLiteral("DataParameterDefinition");
const QString DataParameterAttributes = QStringLiteral("DataParameterAttributes");
const QString DataParameterName = QStringLiteral("DataParameterName");
const QString DataParameterSet = QStringLiteral("DataParameterSet");

const QString ParameterPreset = QStringLiteral("ParameterPreset");
const QString ParameterValue = QStringLiteral("ParameterValue");
const QString Value = QStringLiteral("Value");

const QString RunNumber = QStringLiteral("RunNumber");
const QString RunName = QStringLiteral("RunName");
const QString RunStartTime = QStringLiteral("RunStartTime");
const QString RunStopTime = QStringLiteral("RunStopTime");
const QString RecordingStartTime = QStringLiteral("RecordingStartTime");
const QString SampleRates = QStringLiteral("SampleRates");
const QString SensorID = QStringLiteral("SensorID");
const QString Period = QStringLiteral("Period");
const QString SamplingMode = QStringLiteral("SamplingMode");
const QString TrialID = QStringLiteral("TrialID");
const QString RunComment = QStringLiteral("RunComment");
const QString TrialNumber = QStringLiteral("TrialNumber");
const QString TrialName = QStringLiteral("TrialName");
} // namespace RunParameterElementNames
