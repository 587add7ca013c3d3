#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNHistogramDisplay;

// A change of the histogram display's bin width; its creator sets the text. Never merges; does
// nothing once the display is gone.
class VNRedoUndoBinWidth : public QUndoCommand
{
public:
    VNRedoUndoBinWidth(VNHistogramDisplay* display, double newWidth, double oldWidth);

    double GetNewWidth() const { return mNewWidth; }
    double GetOldWidth() const { return mOldWidth; }
    void redo() override;
    void undo() override;

private:
    QPointer<VNHistogramDisplay> mDisplay;
    double mNewWidth;
    double mOldWidth;
};
