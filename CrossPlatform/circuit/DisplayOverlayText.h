#pragma once
#include <QGraphicsWidget>
#include <QString>

class CircuitComponentLabelItem;
class DisplayGraphicsItem;

// The short hint shown over a meter's symbol: a red-framed label, a child of the meter, kept upright
// as the meter turns. Owns its label. Main thread only.
class DisplayOverlayText : public QGraphicsWidget
{
    Q_OBJECT

public:
    static constexpr double LabelZ = 95;

    DisplayOverlayText(const QString& text, DisplayGraphicsItem* display);
    ~DisplayOverlayText() override;

    void SetRotation(double angle);
    void UpdatePosition(int angle);
    CircuitComponentLabelItem* GetLabel() const { return mLabel; }

private:
    CircuitComponentLabelItem* mLabel;
    DisplayGraphicsItem* mDisplay;
};
