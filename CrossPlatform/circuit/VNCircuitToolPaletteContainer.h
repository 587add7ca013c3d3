#pragma once
#include <QGraphicsWidget>
#include <QVector>

class ImageItem;
class QGraphicsLinearLayout;
class QGraphicsSceneMouseEvent;

// The column of the circuit palette: one picture per kind offered, the resistor, lamp and capacitor
// in the symbols of the present style. Main thread only.
class VNCircuitToolPaletteContainer : public QGraphicsWidget
{
    Q_OBJECT

public:
    // 1 the US symbols, any other the international ones.
    VNCircuitToolPaletteContainer(int style, QGraphicsItem* parent);

    void SetComponentStyle(int style);
    // The pictures in the column, top to bottom.
    QList<ImageItem*> GetShownItems() const;

signals:
    void SignalStartDrag(QGraphicsSceneMouseEvent* event, int itemType);

private:
    struct SwitchableEntry
    {
        int mPosition;
        ImageItem* mUS;
        ImageItem* mInternational;
    };

    ImageItem* MakeItem(const char* fileName, int kind, int tip);

    QGraphicsLinearLayout* mLayout;
    QVector<SwitchableEntry> mSwitchableEntries;
};
