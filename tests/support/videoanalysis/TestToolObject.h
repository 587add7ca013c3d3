#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"

// A tool of a given kind with a number of drag handles at (10, 10), (20, 20), ...; counts its updates
// and places its handles at their default positions plus the placement offset.
class TestToolObject : public ZToolObject
{
public:
    TestToolObject(QGraphicsObject* overlay, int kind, int handleCount);

    void SetToolTip(const QString& text) override { setToolTip(text); }
    void Update() override { ++mUpdates; }
    void UpdateAppearance() override { ++mAppearanceUpdates; }
    void SetInitialPosition() override;

    using ZToolObject::ConnectHandles;
    QList<ZDragHandle*>& Handles() { return mHandles; }
    QList<QGraphicsItem*>& LabelItems() { return mLabelItems; }

    int mUpdates = 0;
    int mAppearanceUpdates = 0;
    QSizeF mPlacement;
};
