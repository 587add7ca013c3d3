#pragma once
#include <QtGlobal>

// The settings a formula was parsed under: angles in degrees, the decimal comma (arguments are then
// separated by ';') and a third flag that is only kept and saved. A plain value.
struct ZCalcExpressionSettings
{
    quint8 usesDeg = 0;
    quint8 usesDC = 0;
    quint8 usesTM = 0;
};
