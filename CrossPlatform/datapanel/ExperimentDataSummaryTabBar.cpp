#include "CrossPlatform/datapanel/ExperimentDataSummaryTabBar.h"

#include <QMouseEvent>
#include <QWheelEvent>

ExperimentDataSummaryTabBar::ExperimentDataSummaryTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setObjectName(QStringLiteral("ExperimentDataSummaryTabBar"));
    setDrawBase(false);
}

void ExperimentDataSummaryTabBar::mousePressEvent(QMouseEvent* event)
{
    mPressedIndex = currentIndex();
    QTabBar::mousePressEvent(event);
    // A press on the current tab changed nothing; a later change from code is no click.
    mPressedIndex = -1;
}

void ExperimentDataSummaryTabBar::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}
