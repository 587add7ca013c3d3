#pragma once
#include <QUuid>

// A tool widget of a page's tool palette as its commands find it again: its id and its kind.
class IBaseToolPaletteWidget
{
public:
    virtual ~IBaseToolPaletteWidget() = default;
    virtual QUuid GetOwnerId(int& kind) = 0;
};
