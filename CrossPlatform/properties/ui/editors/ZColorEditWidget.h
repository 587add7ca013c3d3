#pragma once
#include <QColor>
#include <QVariant>
#include <QWidget>

class QLabel;
class QToolButton;
class QtProperty;

// A colour of the property panel: a swatch, the values-differ text while the shown objects differ, and
// a "..." button that opens the colour dialog. Return, Enter and Escape on the button are left to the
// panel's cell editing. Made by the editor factories for one property item; main thread.
class ZColorEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZColorEditWidget(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    QColor GetValue() const { return mColor; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void ValueChanged();

public slots:
    void SetValue(QVariant value);

private slots:
    void buttonClicked();

private:
    QColor mColor;
    QLabel* mTextLabel;
    QLabel* mPixmapLabel;
    QToolButton* mButton;
    QString mTitle;
};
