#pragma once
#include <QPointer>
#include <QUndoCommand>

class ConfigurableToolBar;

// Closes or reopens a page palette; undo does the opposite. Nothing once the palette is gone.
class CloseConfigurableToolBar : public QUndoCommand
{
public:
    CloseConfigurableToolBar(ConfigurableToolBar* palette, bool close);

    void redo() override;
    void undo() override;

private:
    QPointer<ConfigurableToolBar> mPalette;
    bool mClose;
};
