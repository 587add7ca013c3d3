#pragma once
#include <QUndoCommand>

class DataBundleUndoDataTokenChange;
class ZDataToken;

namespace ZData {
class IDataBundle;
}

// What a display pushes when the user chooses another measurement in one of its selectors: the
// display's state snapshot taken before the change (optional) and the change of the input's data token,
// redone in that order and undone in reverse. It owns both. Main thread only.
class DataSelectorUndoCommand : public QUndoCommand
{
public:
    DataSelectorUndoCommand(
        QUndoCommand* stateCommand, ZData::IDataBundle* bundle, int inputIndex, const ZDataToken& newToken);
    ~DataSelectorUndoCommand() override;

    // The table display points its own selector command at the input before each step.
    void SetInputIndex(int inputIndex);
    DataBundleUndoDataTokenChange* GetTokenChange() const { return mTokenChange; }
    QUndoCommand* GetStateCommand() const { return mStateCommand; }

    void undo() override;
    void redo() override;

private:
    QUndoCommand* mStateCommand; // owned, may be null
    DataBundleUndoDataTokenChange* mTokenChange; // owned
};
