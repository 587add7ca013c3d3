#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"

#include <QUndoCommand>
#include <QUuid>

namespace ZData {
class IDataBundle;
}

// Applies one change to the adapter chain of a display's bundle input, undoably: undo applies the
// inverse change built from the adapter of that kind the input had at construction. While the command
// lives it holds a use of the input's data source. The bundle is found again by its filed id, so once
// the repository has let it go (or it never was filed) undo and redo do nothing. Main thread only.
class DataBundleUndoAdapterTokenChange : public QUndoCommand
{
public:
    DataBundleUndoAdapterTokenChange(ZData::IDataBundle* bundle, int inputIndex, const ZAdapterToken& change);
    ~DataBundleUndoAdapterTokenChange() override;

    const ZAdapterToken& GetNewAdapterToken() const { return mNewAdapterToken; }
    const ZAdapterToken& GetOldAdapterToken() const { return mOldAdapterToken; }

    void undo() override;
    void redo() override;

private:
    ZData::IDataBundle* Bundle() const;

    int mInputIndex;
    QUuid mBundleId;
    ZDataToken mInputToken;
    ZAdapterToken mNewAdapterToken;
    ZAdapterToken mOldAdapterToken;
};
