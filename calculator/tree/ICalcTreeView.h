#pragma once
#include <QString>

// A view that shows a syntax tree as nested items, for the parser tester. Items are the view's own
// handles; null stands for the top level. Item kinds and marks are the view's to interpret.
class ICalcTreeView
{
public:
    virtual ~ICalcTreeView() = default;
    virtual void* AddItem(int depth, int itemKind, const QString& text, void* parent) = 0;
    virtual void MarkItem(void* item, int mark) = 0;
};
