/*
 * Answers each undo text of the tool as a fixed literal without reading any object state, so the
 * methods need no call order and a derived class can override one and keep the others.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMultiPlotAreaCoordinatesToolUITextProvider.h"

QString ZMultiPlotAreaCoordinatesToolUITextProvider::GetCreateToolText() const
{
    // QStringLiteral builds the string's data at compile time, so a call needs no conversion from
    // a narrow literal.
    return QStringLiteral("ZMP Create Multi-Plot Area Coordinates Tool");
}

QString ZMultiPlotAreaCoordinatesToolUITextProvider::GetMoveToolText() const
{
    return QStringLiteral("ZMP Move multi plot area coordinates tool");
}

QString ZMultiPlotAreaCoordinatesToolUITextProvider::GetDeleteToolText() const
{
    return QStringLiteral("ZMP Delete multi plot area coordinates tool");
}

QString ZMultiPlotAreaCoordinatesToolUITextProvider::GetReleaseMouseText() const
{
    return QStringLiteral("ZMP Release mouse of multi plot area coordinates tool");
}

QString ZMultiPlotAreaCoordinatesToolUITextProvider::GetMoveLabelText() const
{
    return QStringLiteral("ZMP Move Multi-Plot Area Coordinates Tool Label");
}

QString ZMultiPlotAreaCoordinatesToolUITextProvider::GetStepUpText() const
{
    return QStringLiteral("ZMP Move Multi-Plot Area tool step up");
}

QString ZMultiPlotAreaCoordinatesToolUITextProvider::GetStepDownText() const
{
    return QStringLiteral("ZMP Move Multi-Plot Area tool step down");
}
