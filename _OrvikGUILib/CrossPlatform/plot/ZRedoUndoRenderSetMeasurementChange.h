#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZHeldRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZScaleSnapshot.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUndoCommand>
#include <QVector>

#include <memory>

class ZDataRenderBasicProperties;
class ZRenderSet;

// Changes the measurement that a render set shows. Redo takes the render set's inputs out with their
// renderers (into the old lists) and gives back the new measurement with its renderers (made at the
// first redo); undo the reverse, and both axes get back the scales they had before. When replacing,
// only the first input and its renderers give way; the other inputs stay, after the new one. The
// appearance of each measurement that leaves is kept with the step and comes back with it. A
// data-parameter measurement is shown through the data set its calculation hands out, which the step
// releases when it goes.
// While it holds renderers it is their owner; when it goes it deletes those that its last redo or
// undo took. Main thread only.
class ZRedoUndoRenderSetMeasurementChange : public QUndoCommand, public ZHeldRendererOwner
{
public:
    ZRedoUndoRenderSetMeasurementChange(
        ZRenderSet* renderSet, const ZDataToken& newToken, const ZDataToken& extraToken, const QString& name);
    ~ZRedoUndoRenderSetMeasurementChange() override;
    ZRedoUndoRenderSetMeasurementChange(const ZRedoUndoRenderSetMeasurementChange&) = delete;
    ZRedoUndoRenderSetMeasurementChange& operator=(const ZRedoUndoRenderSetMeasurementChange&) = delete;

    void redo() override;
    void undo() override;

    // The list operations of the renderers it holds.
    void OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer) override;
    void OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer) override;
    void OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken token) override;

    const QList<ZTwoDimensionDataRender*>& GetOldRenderers() const { return mOldRenderers; }
    const QList<ZTwoDimensionDataRender*>& GetOldDeletedRenderers() const { return mOldDeletedRenderers; }
    const QList<ZTwoDimensionDataRender*>& GetNewRenderers() const { return mNewRenderers; }
    const QList<ZTwoDimensionDataRender*>& GetNewDeletedRenderers() const { return mNewDeletedRenderers; }
    const ZDataToken& GetOldToken() const { return mOldToken; }
    const ZDataToken& GetNewToken() const { return mNewToken; }
    const ZDataToken& GetExtraToken() const { return mExtraToken; }
    // The plot area's independent measurement when the step was made, and the one a redo chose for a
    // plot area that showed none yet (the new measurement's own time, say).
    const ZDataToken& GetIndependentToken() const { return mIndependentToken; }
    const ZDataToken& GetCreatedIndependentToken() const { return mCreatedIndependentToken; }

    bool IsReplacing() const { return mReplace; }
    // The runs the plot area named for the new measurement, and whether it asked to use them.
    const QVector<ZAvailableDataSetListItem>& GetOwnerList() const { return mOwnerList; }
    bool IsOwnerListValid() const { return mOwnerListValid; }
    // The appearance records kept by the last redo (of the measurements it took out) and the last undo.
    const QMap<QUuid, ZDataRenderBasicProperties*>& GetPropertiesAtRedo() const { return mPropertiesAtRedo; }
    const QMap<QUuid, ZDataRenderBasicProperties*>& GetPropertiesAtUndo() const { return mPropertiesAtUndo; }

protected:
    ZRedoUndoRenderSetMeasurementChange(ZRenderSet* renderSet, const ZDataToken& newToken,
        const ZDataToken& extraToken, const QString& name, bool replace);
    // Null once the render set is gone.
    ZRenderSet* GetRenderSet() const;
    // The render set's inputs become the shown tokens, then the kept ones; the renderers given back
    // join it, and only with make and none given back does it make renderers. It ends the input change
    // that redo and undo begin once the renderers given back are in.
    void ShowTokens(const QList<ZDataToken>& shown, const QList<ZDataToken>& kept,
        QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked, bool make);
    // A plot area without independent measurement takes the new measurement's natural one.
    void ChooseIndependentMeasurement();
    // The plot area and the render set read the token as the independent measurement.
    void ShowIndependentMeasurement(const ZDataToken& token);
    // Copies of the render set's appearance records of the tokens' measurements (replacing older
    // copies), and the records kept given back to the render set.
    void KeepProperties(const QList<ZDataToken>& tokens, QMap<QUuid, ZDataRenderBasicProperties*>& kept);
    void GiveBackProperties(QMap<QUuid, ZDataRenderBasicProperties*>& kept);
    // A data-parameter token now shown: its data set goes to its calculation, the renderers are linked
    // again and the plot area hears of its first input.
    void HandDataSetToCalculation();
    void TellShown(const ZDataToken& token);

private:
    ZRenderSet* mRenderSet = nullptr;
    std::weak_ptr<void> mRenderSetLifetime;
    ZDataToken mNewToken;
    ZDataToken mExtraToken;
    ZDataToken mOldToken;
    ZDataToken mIndependentToken;
    ZDataToken mCreatedIndependentToken;
    QList<ZTwoDimensionDataRender*> mOldRenderers;
    QList<ZTwoDimensionDataRender*> mOldDeletedRenderers;
    QList<ZTwoDimensionDataRender*> mNewRenderers;
    QList<ZTwoDimensionDataRender*> mNewDeletedRenderers;
    bool mHoldsOld = false;
    bool mHoldsNew = false;
    bool mReplace = false;
    bool mRedone = false;
    // The inputs that the last redo took out, and the renderers' order before it.
    QList<ZDataToken> mOldInputs;
    QList<ZTwoDimensionDataRender*> mOrderBefore;
    ZScaleSnapshot mDependentBefore;
    ZScaleSnapshot mIndependentBefore;
    ZScaleSnapshot mDependentAtUndo;
    ZScaleSnapshot mIndependentAtUndo;
    QVector<ZAvailableDataSetListItem> mOwnerList;
    bool mOwnerListValid = false;
    // Set when mNewToken is the data set a data-parameter calculation handed out.
    bool mHandedOut = false;
    QMap<QUuid, ZDataRenderBasicProperties*> mPropertiesAtRedo;
    QMap<QUuid, ZDataRenderBasicProperties*> mPropertiesAtUndo;
};
