#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QDomDocument>
#include <QDomElement>
#include <QUndoCommand>
#include <QUuid>

class ZDataBundle;

namespace ZData {
class IDataBundle;
}

// Replaces the data (measurement and run) that one input of a display's bundle shows, undoably: the
// input's whole state is saved before the change and after the first redo, and later steps only load
// a saved state. While the command lives it holds a use of both sources its tokens name. The bundle is
// found again by its filed id, so once the repository has let it go (or it never was filed) undo and
// redo do nothing. Main thread only.
class DataBundleUndoDataTokenChange : public QUndoCommand
{
public:
    DataBundleUndoDataTokenChange(ZData::IDataBundle* bundle, int inputIndex, const ZDataToken& newToken);
    ~DataBundleUndoDataTokenChange() override;

    void SetInputIndex(int inputIndex) { mInputIndex = inputIndex; }
    int GetInputIndex() const { return mInputIndex; }
    const ZDataToken& GetNewToken() const { return mNewToken; }
    const ZDataToken& GetOldToken() const { return mOldToken; }

    void undo() override;
    void redo() override;

private:
    ZDataBundle* Bundle() const;

    int mInputIndex;
    QUuid mBundleId;
    QDomDocument mDocument;
    QDomElement mNewData;
    QDomElement mOldData;
    ZDataToken mNewToken;
    ZDataToken mOldToken;
    bool mFirstRedo = true;
};
