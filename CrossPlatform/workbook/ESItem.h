#pragma once
#include <QFont>
#include <QGraphicsObject>
#include <QPen>

#include <limits>

class QGraphicsScene;

// The base of the start screen's items: text, font, pens, the hover state and the sizes the start
// screen's grid hands out, from which each kind derives its image, text and hit rectangles. Never
// made by itself. Main thread only.
class ESItem : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr double IdleOpacity = 0.75;

    ESItem(QGraphicsItem* parent, QGraphicsScene* scene);

    virtual void ResetPens();
    virtual void SetTextPen(const QPen& pen) { mTextPen = pen; }
    virtual QFont GetFont() const { return mFont; }
    virtual void SetFont(const QFont& font);
    virtual QString GetText() const { return mText; }
    virtual void SetText(const QString& text) { mText = text; }
    virtual void SetToolTipText(const QString& text) { setToolTip(text); }
    // The hover and click area: the image and text rectangles together.
    virtual QRectF ItemRect() const;
    virtual QRectF ImageRect() const;
    virtual QRectF TextRect() const;
    virtual QRectF CellRect() const;
    virtual int TextMargin() const;
    virtual double SceneAspectRatio() const;
    virtual QRectF ImageFrame() const { return QRectF(QPointF(), mImageSize); }
    virtual void FitText();
    virtual double TextBlockHeight(const QString& text, const QRectF& rect, const QFont& font) const;
    virtual double TextHeight(const QString& text, const QRectF& rect, const QFont& font) const;
    virtual double TextWidth(const QString& text, const QRectF& rect, const QFont& font) const;
    virtual void SetImageSize(double width, double height) { mImageSize = QSizeF(width, height); }
    virtual void SetCellSize(double width, double height);
    virtual QSizeF GetCellSize() const { return mCellSize; }
    virtual void SetItemSize(double width, double height);
    virtual double GetHorizontalGap() const { return mHorizontalGap; }
    virtual void SetHorizontalGap(double gap) { mHorizontalGap = gap; }
    virtual double GetVerticalGap() const { return mVerticalGap; }
    virtual void SetVerticalGap(double gap) { mVerticalGap = gap; }
    virtual void SetBusy(bool) { }
    virtual void SetUnavailable(bool) { }

    double GetHoverOpacity() const { return mHoverOpacity; }
    QSizeF GetImageSize() const { return mImageSize; }
    QSizeF GetItemSize() const { return mItemSize; }
    const QPen& GetTextPen() const { return mTextPen; }

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent*) override { }
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent*) override { }
    void dragLeaveEvent(QGraphicsSceneDragDropEvent*) override { }
    void dragMoveEvent(QGraphicsSceneDragDropEvent*) override { }
    void dropEvent(QGraphicsSceneDragDropEvent*) override { }

    // The most lines a text of several words may take when it is fitted.
    virtual int FitLineLimit() const { return std::numeric_limits<int>::max(); }
    // The painter's opacity and outline pen as the hover state wants them.
    void PreparePainter(QPainter& painter, double opacity) const;
    // Fits the text in rect, shrinking the font one size at a time: the pixel size when the font has
    // one (smallest 10), else the point size (smallest 8).
    void ShrinkToLines(const QRectF& rect, int lineLimit);
    // The size of the font as fitting counts it, and its smallest.
    static int FontSize(const QFont& font, int& minimum);
    static void SetFontSize(QFont& font, int size);

    QGraphicsScene* mScene;
    double mHoverOpacity = IdleOpacity;
    QString mText;
    QFont mFont;
    QPen mOutlinePen;
    QPen mHoverOutlinePen;
    QPen mTextPen;
    double mHorizontalGap = 0;
    double mVerticalGap = 0;
    QSizeF mItemSize;
    QSizeF mImageSize;
    QSizeF mCellSize;
};
