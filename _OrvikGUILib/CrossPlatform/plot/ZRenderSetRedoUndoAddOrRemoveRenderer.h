#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZHeldRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZScaleSnapshot.h"

#include <QList>
#include <QString>
#include <QUndoCommand>

#include <memory>

class ZRenderSet;

// Base of the steps that add or remove one token's data in a render set. Undo gives both axes back
// the scales they had when the step was made. While it holds the token's renderers it is their owner;
// when it goes it deletes the renderers it holds at that time. Once the render set is gone it does
// nothing. Main thread only.
class ZRenderSetRedoUndoAddOrRemoveRenderer : public QUndoCommand, public ZHeldRendererOwner
{
public:
    ZRenderSetRedoUndoAddOrRemoveRenderer(
        ZRenderSet* renderSet, const ZDataToken& token, const QString& name);
    ~ZRenderSetRedoUndoAddOrRemoveRenderer() override;
    ZRenderSetRedoUndoAddOrRemoveRenderer(const ZRenderSetRedoUndoAddOrRemoveRenderer&) = delete;
    ZRenderSetRedoUndoAddOrRemoveRenderer& operator=(const ZRenderSetRedoUndoAddOrRemoveRenderer&) = delete;

    void redo() override { }
    void undo() override;

    // The list operations of the renderers it holds.
    void OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer) override;
    void OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer) override;
    void OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken token) override;

    // "Adding" or "removing" the name: with the data set's name for one run, with the number of runs
    // for a whole measurement that exists, else the name alone.
    static QString DescribeChange(
        const ZRenderSet& renderSet, const ZDataToken& token, const QString& name, bool adding);

    const ZDataToken& GetToken() const { return mToken; }
    const QString& GetName() const { return mName; }
    const QList<ZTwoDimensionDataRender*>& GetHeldRenderers() const { return mRenderers; }
    const QList<ZTwoDimensionDataRender*>& GetHeldParkedRenderers() const { return mParkedRenderers; }
    bool OwnsRenderers() const { return mRenderersOwned; }

protected:
    // Null once the render set is gone.
    ZRenderSet* GetRenderSet() const;
    // The token's renderers leave the render set for this step, and its input goes.
    void TakeOut();
    // The held renderers go back to the render set, and the token is an input again.
    void PutBack();

private:
    ZRenderSet* mRenderSet = nullptr;
    std::weak_ptr<void> mRenderSetLifetime;
    ZDataToken mToken;
    QString mName;
    bool mRenderersOwned = false;
    QList<ZTwoDimensionDataRender*> mRenderers;
    QList<ZTwoDimensionDataRender*> mParkedRenderers;
    ZScaleSnapshot mDependentBefore;
    ZScaleSnapshot mIndependentBefore;
};
