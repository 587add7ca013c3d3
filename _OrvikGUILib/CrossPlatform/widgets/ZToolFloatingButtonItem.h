#pragma once
#include <QColor>
#include <QGraphicsSvgItem>
#include <QString>

class QSvgRenderer;

// One small round picture button that floats beside a graph tool, axis or pane for the actions that fit
// it. Its container shows it and removes it; it tells of clicks. Main thread only.
class ZToolFloatingButtonItem : public QGraphicsSvgItem
{
    Q_OBJECT
    Q_PROPERTY(double Alpha READ GetAlpha WRITE SetAlpha)
    Q_PROPERTY(QString Name READ GetName)

public:
    // Side of a button at normal scale; also the step of buttons in a column and of their placements.
    static constexpr int ButtonSize = 44;
    // Margin between the bounds and the picture.
    static constexpr int Inset = 3;
    static constexpr double HoverScale = 1.1;

    ZToolFloatingButtonItem(const QString& svgPath, const QPointF& position, QGraphicsItem* parent);
    ~ZToolFloatingButtonItem() override;
    ZToolFloatingButtonItem(const ZToolFloatingButtonItem&) = delete;
    ZToolFloatingButtonItem& operator=(const ZToolFloatingButtonItem&) = delete;

    double GetAlpha() const { return mAlpha; }
    void SetAlpha(double alpha);
    QString GetName() const { return mName; }
    bool IsHovered() const { return mHovered; }
    double GetScale() const { return mScale; }
    void SetCircleBackground(bool on) { mCircleBackground = on; }
    bool HasCircleBackground() const { return mCircleBackground; }

    // 1 left of the rectangle near its top, 2 right of it, 3 above its left end, 4 above its right end;
    // any other placement leaves the button where it is, as does mKeepVisible.
    void PlaceAroundRect(const QRectF& rect);
    void Repaint() { update(); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int mPlacement = 0;
    // Set by the owner so that the button stays while the others go.
    bool mKeepVisible = false;
    int mFadeDelay = 2000;

signals:
    void SignalTimerTimout();
    void SignalVisualControlElementClicked();
    void AboutToBeDeleted();

public slots:
    void SlotHideFloatingButton() { hide(); }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void SetHoverScale(double scale);

    QSvgRenderer* mRenderer;
    QString mName;
    double mAlpha = 1.0;
    double mScale = 1.0;
    bool mHovered = false;
    bool mCircleBackground = false;
    QColor mCircleFill { 255, 255, 255, 160 };
    QColor mCircleRim { 0, 0, 0, 111 };
};
