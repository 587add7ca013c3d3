#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VectorDisplayWidget;

// The base of the vector display's undo steps: the panel, guarded (a step whose panel is gone does
// nothing), and the panel's interface, which a merge must share.
class VectorDisplayCommand : public QUndoCommand
{
public:
    VectorDisplayCommand(VectorDisplayWidget* panel, int id);
    ~VectorDisplayCommand() override;

    int id() const override { return mId; }
    bool mergeWith(const QUndoCommand* other) override;
    // "Change <tool>: <property>".
    void SetCommandText(const QString& property);

protected:
    bool IsSamePanel(const VectorDisplayCommand& other) const;
    // Sends the panel's settings after a step and counts it.
    static void Finish(VectorDisplayWidget* panel, int step);

    bool mFirstRedo = true;
    int mId = -1;
    QPointer<VectorDisplayWidget> mPanel;
    QUuid mOwnerId;
};
