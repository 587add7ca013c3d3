#pragma once
#include "framework/constants/TextLookup.h"

#include <QString>
#include <QUuid>

// Fixed identifiers of built-in measurements, run parameters and interfaces. Experiment files hold
// these values, so they never change.
namespace DataModelIdentifiers {
extern const QUuid FrequencyMeasurementId;
extern const QUuid IndexMeasurementId;
extern const QUuid RepositoryIndexMeasurementId;
extern const QUuid WavelengthMeasurementId;
extern const QUuid AutoRunDataSetId; // the special automatic run, run number -2
extern const QUuid RunChoiceId;
extern const QUuid VideoSnapshotInterfaceId;
extern const QUuid ParameterTokenSourceId; // source of tokens that refer to a run or trial parameter
extern const QUuid RunParameterGroup;
extern const QUuid TrialParameterGroup;
}

// The run and trial parameters the data-parameter manager creates, with their placeholder names;
// the start-up gives each its localised name.
namespace BuiltInParameters {
enum BuiltInParameter {
    RunNumberParameter,
    RunNameParameter,
    RunStartTimeParameter,
    RunStopTimeParameter,
    RecordingStartParameter,
    SamplingRatesParameter,
    RecordingModeParameter,
    RunTrialParameter,
    RunCommentParameter,
    TrialNumberParameter,
    TrialNameParameter,
    BuiltInParameterCount
};

extern const QUuid BuiltInParameterIds[BuiltInParameterCount];
extern QString BuiltInParameterNames[BuiltInParameterCount];
// 0 where the placeholder stays.
extern const int BuiltInParameterTextIds[BuiltInParameterCount];

void FillBuiltInParameterNames(const TextLookup& lookup);
}

using namespace DataModelIdentifiers;
using namespace BuiltInParameters;
