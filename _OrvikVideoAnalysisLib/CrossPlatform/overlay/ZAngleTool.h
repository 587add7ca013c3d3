#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMeasuringTool.h"

class ZCirclePrimitive;
class ZLinePrimitive;

// The angle at a vertex handle between two arms to the other handles, measured in the picture and
// read out in degrees on the far side of the vertex from the opening. Main thread.
class ZAngleTool : public ZMeasuringTool
{
public:
    explicit ZAngleTool(QGraphicsObject* overlay);

    void SetInitialPosition() override;
    void Update() override;
    void UpdateAppearance() override;
    void SetToolTip(const QString& text) override;

    // Degrees from 0 to 180; kept while an arm has no length.
    double GetAngle() const { return mValue; }
    ZLinePrimitive* GetArm(int index) { return index == 0 ? mFirstArm : mSecondArm; }

    void Load(QDomElement& element) override;

    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZAngleTool(overlay); }

protected:
    StoreKind GetStoreKind() const override { return { 12, 2561, 14 }; }
    QString& StoreName() const override;

private:
    ZLinePrimitive* mFirstArm = nullptr;
    ZLinePrimitive* mSecondArm = nullptr;
    // Never shown: it carries the label's anchor in tool coordinates.
    ZCirclePrimitive* mAnchor = nullptr;
};
