#include "CrossPlatform/datapanel/ExperimentDataItemDelegate.h"

ExperimentDataItemDelegate::ExperimentDataItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}
