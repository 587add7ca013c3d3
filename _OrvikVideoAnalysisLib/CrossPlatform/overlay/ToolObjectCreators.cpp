#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ToolObjectFactory.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/Z3DConverter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZAngleTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZAnnotationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCaliperTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCircleTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLocationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"

// One entry per kind, in kind order; each tool's creator joins here when the tool exists.
const ToolObjectCreatorTable& ToolObjectCreators()
{
    static const ToolObjectCreatorTable creators {
        nullptr, // 0 None
        nullptr, // 1 Overlay
        nullptr, // 2 SinglePointTracker
        &Z3DConverter::Create, // 3 CoordinateSystemConverterTool
        &ZCoordinates::Create, // 4 CoordinatesTool
        &ZCalibration::Create, // 5 CalibrationTool
        &ZLocationTool::Create, // 6 LocationTool
        &ZCaliperTool::Create, // 7 DistanceTool
        &ZAngleTool::Create, // 8 AngleTool
        &ZCircleTool::Create, // 9 RadiusTool
        &ZAnnotationTool::Create, // 10 AnnotationTool
        &ZFrameFilter::Create, // 11 FrameFilter
        &ZAutoTrackingTool::Create, // 12 AutotrackingTool
        nullptr, // 13 Experiment
    };
    return creators;
}
