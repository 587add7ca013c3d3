#pragma once

// The pages of the experiment data view; a page's tab index equals its kind.
enum ExperimentDataPageKind : int {
    SensorsPageKind = 0,
    UserEnteredDataPageKind = 1,
    CalculationsPageKind = 2,
    VideoAnalysisPageKind = 3,
    HistogramPageKind = 4,
    SenseAndControlPageKind = 5,
    PageKindCount = 6
};
