#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsWidget>
#include <QRectF>
#include <QString>

#include <memory>

class QSvgRenderer;
class ZTimer;
class ZTimerElapsedEventArgs;

// A round badge button with an SVG icon on a display or tool: a blue-rimmed translucent disc that turns
// solid while pressed, at least 44 by 44 (times the control scale). A press that ends inside it clicks;
// touch works as the mouse. It can fade through Alpha (0 hides it) and tick on an optional timer of the
// program's time source. A missing or unreadable icon draws nothing and is logged. Main thread only.
class ZVisualControlElement : public QGraphicsWidget, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(double Alpha READ GetAlpha WRITE SetAlpha)

public:
    static constexpr int MinimumSide = 44;
    static constexpr double HoverScale = 1.1;

    explicit ZVisualControlElement(const QString& iconFile, QGraphicsItem* parent = nullptr);
    ~ZVisualControlElement() override;
    ZVisualControlElement(const ZVisualControlElement&) = delete;
    ZVisualControlElement& operator=(const ZVisualControlElement&) = delete;

    // False for the current path; otherwise whether the new icon loaded.
    bool SetIconFile(const QString& path);
    const QString& GetIconFile() const { return mIconFile; }
    QRectF GetIconRect() const { return mIconRect; }
    QSizeF GetElementSize() const { return mElementSize; }
    double GetAlpha() const { return mAlpha; }
    // Shown exactly while above 0.
    void SetAlpha(double alpha);
    bool IsHovered() const { return mHovered; }
    bool IsPressed() const { return mPressed; }
    double GetScale() const { return mScale; }
    // Ticks every mTimerInterval ms with SignalTimerTimout.
    void StartTimer();
    void StopTimer();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool mGrowOnHover = false;
    int mTimerInterval = 0;

signals:
    void SignalVisualControlElementClicked();
    void SignalVisualControlElementFocusOut();
    void SignalTimerTimout();

protected:
    bool sceneEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

private:
    void OnTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    QSvgRenderer* mRenderer;
    double mAlpha = 1.0;
    QString mIconFile;
    QSizeF mElementSize;
    QRectF mIconRect;
    double mScale = 1.0;
    std::unique_ptr<ZTimer> mTimer;
    bool mTimerConnected = false;
    bool mHovered = false;
    bool mPressed = false;
};
