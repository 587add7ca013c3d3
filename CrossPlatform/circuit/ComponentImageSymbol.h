#pragma once
#include <QGraphicsWidget>
#include <QString>

class CircuitGraphicsItem;
class ZGraphicsSvgItem;

// The picture of a circuit component, in one orientation or in a horizontal and a vertical one. Its
// images are child items of the component, so that they move and turn with it; the symbol itself has
// no parent item and is owned by the component, the images by the symbol. Main thread only.
class ComponentImageSymbol : public QGraphicsWidget
{
    Q_OBJECT

public:
    explicit ComponentImageSymbol(CircuitGraphicsItem* component);
    ~ComponentImageSymbol() override;
    ComponentImageSymbol(const ComponentImageSymbol&) = delete;
    ComponentImageSymbol& operator=(const ComponentImageSymbol&) = delete;

    // One picture for every orientation.
    void SetSymbol(const QString& path);
    // Callers run UpdateOrientation next.
    void SetSymbols(const QString& horizontalPath, const QString& verticalPath);
    // Loads another file into both images; the stored paths stay.
    void ReloadSymbol(const QString& path);
    // Shows the image that fits the component's orientation.
    void UpdateOrientation();
    void HideImages();

    ZGraphicsSvgItem* GetHorizontalImage() const { return mHorizontalImage; }
    ZGraphicsSvgItem* GetVerticalImage() const { return mVerticalImage; }
    const QString& GetHorizontalPath() const { return mHorizontalPath; }
    const QString& GetVerticalPath() const { return mVerticalPath; }

    QRectF boundingRect() const override;

private:
    ZGraphicsSvgItem* MakeImage(const QString& path);

    CircuitGraphicsItem* mComponent;
    ZGraphicsSvgItem* mHorizontalImage = nullptr;
    ZGraphicsSvgItem* mVerticalImage = nullptr;
    QString mHorizontalPath;
    QString mVerticalPath;
};
