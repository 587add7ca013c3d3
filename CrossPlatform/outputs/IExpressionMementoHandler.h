#pragma once

struct ExpressionMemento;

// A parameter that can follow a restored expression again.
class IExpressionMementoHandler
{
public:
    virtual ~IExpressionMementoHandler() = default;
    virtual void RestoreFromMemento(const ExpressionMemento& memento) = 0;
};
