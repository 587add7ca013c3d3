#include "CrossPlatform/displays/RegisterDisplays.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEditGraphicsItem.h"
#include "CrossPlatform/circuit/VNCircuitDisplay.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "CrossPlatform/graphtools/VNGraphSingleRunSelectionTool.h"
#include "CrossPlatform/meters/VNBarMeter.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/meters/VNDataMeter.h"
#include "CrossPlatform/movie/VNImageAnalysis.h"
#include "CrossPlatform/movie/VNVideoAnalysis.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/propertyadapters/RendererAdapterFactory.h"
#include "CrossPlatform/scope/VNHistogramDisplay.h"
#include "CrossPlatform/scope/VNScope.h"
#include "CrossPlatform/scope/VNSpectralAnalyzer.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/tables/VNDataTableCommands.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

void RegisterDisplays()
{
    const std::pair<const QString*, NamedCreatorRegistry::Creator> displays[] = {
        { &DisplayClassNames::LineGraphClass, &VNLineGraph::Create },
        { &DisplayClassNames::SpecialLineGraphClass, &VNSelvakSpecialLineGraph::Create },
        { &DisplayClassNames::DataDigitsClass, &VNDataDigits::Create },
        { &DisplayClassNames::DataMeterClass, &VNDataMeter::Create },
        { &DisplayClassNames::BarMeterClass, &VNBarMeter::Create },
        { &DisplayClassNames::ScopeClass, &VNScope::Create },
        { &DisplayClassNames::HistogramDisplayClass, &VNHistogramDisplay::Create },
        { &DisplayClassNames::SpectralAnalyzerClass, &VNSpectralAnalyzer::Create },
        { &DisplayClassNames::DataTableClass, &VNDataTable::Create },
        { &DisplayClassNames::TrialTableClass, &VNTrialTable::Create },
        { &DisplayClassNames::CircuitDisplayClass, &VNCircuitDisplay::Create },
        { &DisplayClassNames::VideoPlayerClass, &VNVideoPlayer::Create },
        { &DisplayClassNames::ImageAnalysisClass, &OrvikVideo::VNImageAnalysis::Create },
        { &DisplayClassNames::VideoAnalysisClass, &OrvikVideo::VNVideoAnalysis::Create },
    };
    // The product renderers of the displays own their property-panel objects from now on.
    IRendererAdapterFactory::Install(&RendererAdapterFactory::Instance());
    // The measurement renderers make the product's curve fits, with their boxes.
    VNCurveFit::InstallCreator();
    // Their selections are the product's single-run tools.
    VNGraphSingleRunSelectionTool::InstallCreator();
    IDataTableCommandFactory::Install(&VNDataTableCommands::Instance());
    // A table's formula strip is the calculator's editor, with the model-range action, committing its edits.
    VNDataTable::SetCalculationEditorCreator([](QGraphicsItem* parent) -> QGraphicsWidget* {
        return new CalculatorTextEditGraphicsItem(parent, true, true);
    });
    NamedCreatorRegistry& registry = NamedCreatorRegistry::Instance();
    // Each application object of a process starts up through here; the registry would warn of the
    // second registration.
    for (const auto& [className, creator] : displays) {
        if (!registry.IsRegistered(*className))
            registry.Register(*className, creator);
    }
}
