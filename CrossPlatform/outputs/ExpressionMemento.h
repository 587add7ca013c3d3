#pragma once
#include <QUuid>

class IExpressionMementoHandler;

// What a parameter leaves behind when the expression it followed is deleted, so that an undo of the
// deletion can tie it to the expression again.
struct ExpressionMemento
{
    IExpressionMementoHandler* mHandler = nullptr;
    QUuid mExpressionId;
    int mScope = -1;
    bool mWasInExpressionState = false;
};
