#pragma once
#include "CrossPlatform/import/container/HVXCompartment.h"

// The compartments of a handheld experiment file by role: the class only names what the compartment
// holds, so that a reader of one role cannot be handed another's by mistake. Created empty (every read
// finds nothing) and filled by HVXRead::Child. One thread at a time.
enum class HVXRole {
    Experiment,
    ExperimentSetup,
    ExperimentData,
    Settings,
    GraphWindow,
    TableWindow,
    NotesWindow,
    Sensor,
    Timer,
    MeasurementData,
    GeneralData,
    DataList,
    ScaleOffsetInfo,
    ManualData,
    CalculationData,
    DataRunProperties,
    Graph,
    GraphInput,
    GraphAxis,
    Table,
    TableColumn
};

template <HVXRole R> class HVXRoleCompartment : public HVXCompartment
{
public:
    static constexpr HVXRole Role = R;
    // Holds no compartment until HVXRead::Child gives it one: a scratch compartment would cost a
    // temporary file for every item that a file lacks.
    HVXRoleCompartment()
        : HVXCompartment(nullptr)
    {
    }
    explicit HVXRoleCompartment(Compartment* compartment)
        : HVXCompartment(compartment)
    {
    }
};

using HVXExperimentCompartment = HVXRoleCompartment<HVXRole::Experiment>;
using HVXExperimentSetupCompartment = HVXRoleCompartment<HVXRole::ExperimentSetup>;
using HVXExperimentDataCompartment = HVXRoleCompartment<HVXRole::ExperimentData>;
using HVXSettingsCompartment = HVXRoleCompartment<HVXRole::Settings>;
using HVXGraphWindowCompartment = HVXRoleCompartment<HVXRole::GraphWindow>;
using HVXTableWindowCompartment = HVXRoleCompartment<HVXRole::TableWindow>;
using HVXNotesWindowCompartment = HVXRoleCompartment<HVXRole::NotesWindow>;
using HVXTolvaneSensorCompartment = HVXRoleCompartment<HVXRole::Sensor>;
using HVXTolvaneTimerCompartment = HVXRoleCompartment<HVXRole::Timer>;
using HVXMeasurementDataCompartment = HVXRoleCompartment<HVXRole::MeasurementData>;
using HVXGeneralDataCompartment = HVXRoleCompartment<HVXRole::GeneralData>;
using HVXDataListCompartment = HVXRoleCompartment<HVXRole::DataList>;
using HVXScaleOffsetInfoCompartment = HVXRoleCompartment<HVXRole::ScaleOffsetInfo>;
using HVXManualDataCompartment = HVXRoleCompartment<HVXRole::ManualData>;
using HVXCalculationDataCompartment = HVXRoleCompartment<HVXRole::CalculationData>;
using HVXDataRunPropertiesCompartment = HVXRoleCompartment<HVXRole::DataRunProperties>;
using HVXGraphCompartment = HVXRoleCompartment<HVXRole::Graph>;
using HVXGraphInputCompartment = HVXRoleCompartment<HVXRole::GraphInput>;
using HVXGraphAxisCompartment = HVXRoleCompartment<HVXRole::GraphAxis>;
using HVXTableCompartment = HVXRoleCompartment<HVXRole::Table>;
using HVXTableColumnCompartment = HVXRoleCompartment<HVXRole::TableColumn>;
