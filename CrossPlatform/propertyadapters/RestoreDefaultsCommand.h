#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class IDataSelector;

// Puts a display's label options back to their defaults in one undo step: the measurement selector's
// naming convention, symbol and units, the run selector's run name and symbol, the customised flags
// of both and, when the label is a data source's, the source's symbol and units. Undo brings back
// what each held before, the customised flags too, so that the defaults can be restored again. The
// selectors and the source are not owned: one that has gone since is skipped (the source is found
// again in the repository). Owned by the undo stack; main thread.
class RestoreDefaultsCommand : public QUndoCommand
{
public:
    struct Options
    {
        int mNamingConvention = 2;
        bool mMeasurementSymbol = false;
        bool mUnits = true;
        bool mRunName = true;
        bool mRunSymbol = true;
    };

    // Records the present options of both selectors and of the source (a null id: none).
    RestoreDefaultsCommand(
        IDataSelector* selector, IDataSelector* runSelector, const QUuid& source, const Options& defaults);

    void redo() override;
    void undo() override;

private:
    struct Held
    {
        Options mOptions;
        bool mCustomized = false;
        bool mRunCustomized = false;
        bool mSourceSymbol = false;
        bool mSourceUnits = true;
    };

    IDataSelector* Selector() const;
    IDataSelector* RunSelector() const;
    void Apply(const Held& held);

    IDataSelector* mSelector;
    IDataSelector* mRunSelector;
    QPointer<QObject> mSelectorObject;
    QPointer<QObject> mRunSelectorObject;
    QUuid mSource;
    Held mBefore;
    Held mDefaults;
};
