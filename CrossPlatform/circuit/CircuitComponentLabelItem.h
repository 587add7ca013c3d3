#pragma once
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QSizeF>
#include <QString>

class EditableComponentGraphicsItem;

// The value of an editable component with its unit, drawn in a half-transparent box beside it. A child
// item of the diagram, not of the component, so that it stays upright when the component turns; the
// component owns it. Main thread only.
class CircuitComponentLabelItem : public QGraphicsSimpleTextItem
{
public:
    static constexpr double Gap = 2;

    CircuitComponentLabelItem(QGraphicsItem* diagramItem, EditableComponentGraphicsItem* component);
    // A label deleted with the diagram before its component leaves the component without it.
    ~CircuitComponentLabelItem() override;

    // The component is deleting the label itself.
    void DetachFromComponent() { mComponent = nullptr; }

    // Measures the text with the appearance font and shows it; the same text in the same font again
    // changes nothing.
    void SetLabelText(const QString& text);
    // Above the component at 0 degrees, below at 180, beside it at 90 and 270.
    virtual void PlaceLabel(double rotation);

    QSizeF GetTextSize() const { return mTextSize; }
    const QString& GetText() const { return mText; }
    // The appearance font, or the default font without an appearance object.
    static QFont LabelFont();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    EditableComponentGraphicsItem* mComponent;
    QSizeF mTextSize;
    double mOpacity = 0.5;
    QString mText;
    // The font mTextSize was measured in; unset until the first text.
    QFont mMeasuredFont;
    bool mMeasured = false;
    QPen mPen { Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin };
};
