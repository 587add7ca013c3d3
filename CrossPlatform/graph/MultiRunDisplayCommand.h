#pragma once
#include <QUndoCommand>

#include <memory>

class VNMultiRunDisplay;

// The base of the undo steps of a multi-run display's lists: it keeps the display without owning it
// and hands it out only while the display lives. Main thread only.
class MultiRunDisplayCommand : public QUndoCommand
{
public:
    MultiRunDisplayCommand(VNMultiRunDisplay* display, const QString& text);

protected:
    // Null once the display is gone.
    VNMultiRunDisplay* Display() const;

private:
    VNMultiRunDisplay* mDisplay;
    std::weak_ptr<const int> mAlive;
};
