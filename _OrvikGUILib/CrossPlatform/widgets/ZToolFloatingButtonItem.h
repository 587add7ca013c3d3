#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QGraphicsSvgItem>
#include <QString>

#include <memory>

class QSvgRenderer;
class ZClockedPropertyAnimation;
class ZTimer;
class ZTimerElapsedEventArgs;

// One small round picture button that floats beside a graph tool, axis or pane for the actions that fit
// it. Its container shows it, fades it and removes it; it tells of clicks. A checkable button shows one
// of two pictures. The fade delay and the fades run on the program's time source. Main thread only.
class ZToolFloatingButtonItem : public QGraphicsSvgItem, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(double Alpha READ GetAlpha WRITE SetAlpha)
    Q_PROPERTY(bool Checked READ IsChecked WRITE SetChecked)
    Q_PROPERTY(bool Checkable READ IsCheckable)
    Q_PROPERTY(QString Name READ GetName)

public:
    // Side of a button at normal scale; also the step of buttons in a column and of their placements.
    static constexpr int ButtonSize = 44;
    // Margin between the bounds and the picture.
    static constexpr int Inset = 3;
    static constexpr double HoverScale = 1.1;
    static constexpr int DefaultFadeDelayMs = 2000;
    static constexpr int ShowMs = 100;
    static constexpr int FadeMs = 400;
    // A button at or below this Alpha is not faded again.
    static constexpr double FadeThreshold = 0.2;

    ZToolFloatingButtonItem(const QString& svgPath, const QPointF& position, QGraphicsItem* parent);
    // A checkable button: the checked picture is its SVG file.
    ZToolFloatingButtonItem(const QString& checkedPath, const QString& uncheckedPath, const QPointF& position,
        QGraphicsItem* parent);
    ~ZToolFloatingButtonItem() override;
    ZToolFloatingButtonItem(const ZToolFloatingButtonItem&) = delete;
    ZToolFloatingButtonItem& operator=(const ZToolFloatingButtonItem&) = delete;

    double GetAlpha() const { return mAlpha; }
    void SetAlpha(double alpha);
    bool IsChecked() const { return mChecked; }
    void SetChecked(bool checked);
    bool IsCheckable() const { return mCheckable; }
    // Makes the renderers of the two pictures of a checkable button.
    void SetCheckImages(const QString& checkedPath, const QString& uncheckedPath);
    QString GetName() const { return mName; }
    bool IsHovered() const { return mHovered; }
    double GetScale() const { return mScale; }
    void SetCircleBackground(bool on) { mCircleBackground = on; }
    bool HasCircleBackground() const { return mCircleBackground; }
    // Null once the animation is gone.
    ZClockedPropertyAnimation* GetAlphaAnimation() const { return mAlphaAnimation; }

    // Starts the fade delay; its end emits SignalTimerTimout.
    void StartFadeTimer();
    void StopFadeTimer();
    bool IsFadeTimerIdle() const;

    // 1 left of the rectangle near its top, 2 right of it, 3 above its left end, 4 above its right end;
    // any other placement leaves the button where it is, as does mKeepVisible.
    void PlaceAroundRect(const QRectF& rect);
    void Repaint() { update(); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int mPlacement = 0;
    // Set by the owner so that the button stays while the others go.
    bool mKeepVisible = false;
    int mFadeDelay = DefaultFadeDelayMs;

signals:
    void SignalTimerTimout();
    void SignalVisualControlElementClicked();
    // The pointer came onto the button.
    void SignalHovered();
    void AboutToBeDeleted();

public slots:
    void SlotHideFloatingButton() { hide(); }
    void onObjectDestroyed(QObject* obj = nullptr);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void SetHoverScale(double scale);
    void OnFadeTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    QSvgRenderer* mRenderer;
    QSvgRenderer* mCheckedRenderer = nullptr;
    QSvgRenderer* mUncheckedRenderer = nullptr;
    bool mCheckable = false;
    bool mChecked = false;
    ZClockedPropertyAnimation* mAlphaAnimation = nullptr;
    std::unique_ptr<ZTimer> mFadeTimer;
    QString mName;
    double mAlpha = 1.0;
    double mScale = 1.0;
    bool mHovered = false;
    bool mCircleBackground = false;
    QColor mCircleFill { 255, 255, 255, 160 };
    QColor mCircleRim { 0, 0, 0, 111 };
};
