#pragma once
#include <QUndoCommand>
#include <QUuid>

class IToolPaletteWidgetOwner;
namespace Korvel {
class IOutput;
}

// The base of the commands of a page's tool-palette tools. It keeps the tool's kind and id, never the
// tool widget, and finds the tool again on the active page each time it runs, so that a rebuilt panel
// is found and a closed one makes the command do nothing. Holds a use of the tool's output.
class ToolPaletteCommand : public QUndoCommand
{
public:
    ToolPaletteCommand(IToolPaletteWidgetOwner* tool, Korvel::IOutput* output, int commandId);
    ~ToolPaletteCommand() override;

    int id() const override { return mCommandId; }
    bool mergeWith(const QUndoCommand*) override { return false; }

    int GetToolKind() const { return mToolKind; }
    QUuid GetToolId() const { return mToolId; }
    QUuid GetOutputId() const { return mOutputId; }

protected:
    // The tool of the id on the active page's tool palette, or null.
    virtual IToolPaletteWidgetOwner* FindTool() const;

    bool mFirstRedo = true;

private:
    int mCommandId;
    int mToolKind = 0;
    QUuid mToolId;
    QUuid mOutputId;
};
