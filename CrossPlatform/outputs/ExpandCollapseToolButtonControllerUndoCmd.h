#pragma once
#include <QUndoCommand>
#include <QUuid>

class ZToolButtonController;

// A tool-palette tool's own expand button opened or closed. It keeps the tool's kind and id and finds
// the button again on the active page; a tool that is none of the palette's kinds finds nothing.
class ExpandCollapseToolButtonControllerUndoCmd : public QUndoCommand
{
public:
    // controllerOwner: the tool widget whose button changed, an IBaseToolPaletteWidget.
    ExpandCollapseToolButtonControllerUndoCmd(QObject* controllerOwner, const QString& text, bool expanded);

    void redo() override;
    void undo() override;

    int GetToolKind() const { return mToolKind; }
    QUuid GetToolId() const { return mToolId; }

protected:
    // The button on the active page's tool palette, or null.
    virtual ZToolButtonController* FindController() const;

private:
    void Apply(bool expanded);

    bool mExpanded;
    int mToolKind = 0;
    QUuid mToolId;
};
