#pragma once
#include "CrossPlatform/circuit/LightComponentGraphicsItem.h"

#include <QColor>

// A lamp: a resistance for the netlist that glows by the power the run puts through it. Main thread
// only.
class LampGraphicsItem : public LightComponentGraphicsItem
{
    Q_OBJECT

public:
    static constexpr int Type = UserType + 26;
    static constexpr int OhmUnit = 4352;
    static constexpr double DefaultOhms = 30;

    // Beyond the glow's radius, the width over which it fades into the page.
    static constexpr double GlowFade = 20;

    // How a power in watts shows: its level g and value v, the glow's radius, its core colour and the
    // yellow round it.
    struct Glow
    {
        int mG;
        int mV;
        int mRadius;
        QColor mInner;
        QColor mOuter;
    };

    LampGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);

    QString GetValueName() const override;
    int GetComponentType() const override;
    bool IsCurrentLimiting() const override { return true; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    double GetResistance() const { return mValue; }
    // None for a current of 0.001 A or less.
    bool HasGlow() const;
    static Glow GlowForPower(double watts);
    // Where the glow is centred, in item coordinates.
    static QPointF GlowCentre();
    // How far from its centre the glow is drawn: its radius, then the fade.
    static double GlowReach(const Glow& glow);
};
