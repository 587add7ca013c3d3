#pragma once
#include <QToolButton>

class QStyleOptionToolButton;

// The program's tool button: hides or forces style features (by default the menu indicator), fades
// through the Alpha property, can stand vertical, and opens its drop-down menu at the right screen
// place when it sits in a widget embedded in a zoomed page.
class ZToolButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(double Alpha READ GetAlpha WRITE SetAlpha)

public:
    // QStyleOptionToolButton::HasMenu.
    static constexpr quint32 DefaultFeaturesCleared = 16;

    explicit ZToolButton(QWidget* parent = nullptr);
    ZToolButton(QWidget* parent, quint32 featuresCleared, quint32 featuresSet);
    explicit ZToolButton(Qt::Orientation orientation, QWidget* parent = nullptr);

    double GetAlpha() const { return mAlpha; }
    void SetAlpha(double alpha);
    Qt::Orientation GetOrientation() const { return mOrientation; }
    quint32 GetFeaturesCleared() const { return mFeaturesCleared; }
    quint32 GetFeaturesSet() const { return mFeaturesSet; }

    // Public so that widgets drawing like this button can fill their option the same way.
    void initStyleOption(QStyleOptionToolButton* option) const;
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 mFeaturesCleared = DefaultFeaturesCleared;
    quint32 mFeaturesSet = 0;
    double mAlpha = 1.0;
    Qt::Orientation mOrientation = Qt::Horizontal;
};
