#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QUndoCommand>

// Makes a user-entered data measurement of that name with its first data set; undo deletes it (kept
// for redo), a later redo brings the same measurement back. A creation that gave no measurement is
// tried again by the next redo. Main thread only.
class CreateUserEnteredDataSourceCommand : public QUndoCommand
{
public:
    CreateUserEnteredDataSourceCommand(const QString& text, const QString& name, bool tracksRuns);

    void undo() override;
    void redo() override;

    // The measurement and its first data set once made.
    const ZDataToken& GetToken() const { return mToken; }

private:
    void Create();

    bool mFirstRedo = true;
    bool mTracksRuns;
    QString mName;
    ZDataToken mToken;
};
