#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class BallisticLauncherWidget;

// The base of the launcher's and dropper's undo steps: the panel, guarded (a step whose panel is gone
// does nothing), and the panel's interface and owner kind, which a merge must share.
class BallisticLauncherCommand : public QUndoCommand
{
public:
    BallisticLauncherCommand(BallisticLauncherWidget* panel, int propertyTextId, int id);
    ~BallisticLauncherCommand() override;

    int id() const override { return mId; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    bool IsSamePanel(const BallisticLauncherCommand& other) const;

    bool mFirstRedo = true;
    int mId = -1;
    QPointer<BallisticLauncherWidget> mPanel;
    QUuid mOwnerId;
    int mOwnerKind = 0;
};
