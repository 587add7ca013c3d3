#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QPointer>
#include <QUndoCommand>

class VNDataHeaderTable;

// The base of the commands that put a new run or trial parameter, or a calculation of them, into a
// table column: the guarded header, the column, whether the first redo starts the name entry, whether
// it is the first redo, and whether the new calculation was given its expression. Kinds: 1014 run
// parameter, 1015 trial parameter, 1016 and 1017 their calculations. GUI thread.
class VNCreateDataParameterBaseCommand : public QUndoCommand
{
public:
    static constexpr int RunParameterKind = 1014;
    static constexpr int TrialParameterKind = 1015;
    static constexpr int RunCalculationKind = 1016;
    static constexpr int TrialCalculationKind = 1017;

    VNCreateDataParameterBaseCommand(
        VNDataHeaderTable* header, int column, bool nameEntry, const QString& text);

    bool IsExpressionGiven() const { return mExpressionGiven; }
    const ZDataToken& GetNewToken() const { return mNewToken; }

protected:
    // The header is a trial table's and some column other than this one shows a run kind.
    bool IsTrialHeader() const;
    bool OtherColumnShowsRunKind() const;
    // Binds the column to the new token after recording the previous one, selects the header cell
    // and, on the first redo with name entry, starts the entry (a calculation's name in the header,
    // else the measurement selector's name edit).
    void BindNewToken(bool calculation);
    // Restores the parameter and undeletes its source; false when either fails.
    bool RestoreParameterAndSource() const;
    // Clears the column and deletes the parameter and its source keeping them for undo.
    void ClearAndDelete() const;

    QPointer<VNDataHeaderTable> mHeader;
    int mColumn;
    bool mNameEntry;
    bool mFirstRedo = true;
    bool mExpressionGiven = false;
    ZDataToken mPreviousToken;
    ZDataToken mNewToken;
};
