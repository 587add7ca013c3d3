#pragma once

#include <QMap>
#include <QPointer>
#include <QUndoCommand>

class CalculatorWidget;

// Shows or hides parts of the calculator window. Toggles pushed one after the other merge; a part
// toggled off and on again drops out of the map.
class ChangeCalculatorComponentsVisibilityCommand : public QUndoCommand
{
public:
    ChangeCalculatorComponentsVisibilityCommand(CalculatorWidget* window, int component, bool visible);

    int id() const override { return 2; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

    const QMap<int, bool>& GetChanges() const { return mChanges; }

private:
    void Apply(bool forward);

    QPointer<CalculatorWidget> mWindow;
    QMap<int, bool> mChanges;
};
