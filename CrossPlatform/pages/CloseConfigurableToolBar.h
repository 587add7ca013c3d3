#pragma once
#include <QPointer>
#include <QUndoCommand>

class ConfigurableToolBar;

// Closes or reopens a page palette; undo does the opposite. Nothing once the palette is gone.
class CloseConfigurableToolBar : public QUndoCommand
{
public:
    CloseConfigurableToolBar(ConfigurableToolBar* palette, bool closed);

    void redo() override;
    void undo() override;

private:
    void Apply(bool closed);

    QPointer<ConfigurableToolBar> mPalette;
    bool mClosed;
};
