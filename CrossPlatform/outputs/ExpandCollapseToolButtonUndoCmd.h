#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class DigitalOutputWidgetContainer;

// An expansion-port panel expanded or collapsed. It finds the panel again by its interface's EUID, so
// after the panels were cleared it does nothing.
class ExpandCollapseToolButtonUndoCmd : public QUndoCommand
{
public:
    ExpandCollapseToolButtonUndoCmd(
        DigitalOutputWidgetContainer* container, const QUuid& euid, bool expanded);

    void redo() override;
    void undo() override;

private:
    void Apply(bool expanded);

    QPointer<DigitalOutputWidgetContainer> mContainer;
    QUuid mEuid;
    bool mExpanded;
};
