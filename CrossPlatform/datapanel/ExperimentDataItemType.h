#pragma once

// The Qt item types of the experiment data pages' rows; the tree draws each by its type.
enum ExperimentDataItemType : int {
    SpacerItemType = 1010,
    GroupCloseItemType = 1011,
    GroupHeaderItemType = 1012,
    MeasurementItemType = 1013,
    DataSetItemType = 1014,
    BorderedItemType = 1015,
    NoDataMessageItemType = 1016,
    NoSensorsMessageItemType = 1017,
    NoCalculationsMessageItemType = 1018,
    BoxedItemType = 1019,
    EmptyItemType = 1020,
    TrialItemType = 1021,
    NoSnapshotsMessageItemType = 1022
};
