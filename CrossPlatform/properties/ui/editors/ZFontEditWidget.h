#pragma once
#include <QFont>
#include <QVariant>
#include <QWidget>

class QLabel;
class QtProperty;
class ZFontButton;

// A font of the property panel: a sample "A" in the font, its family (or the values-differ text around
// it) and a "..." button that opens the font dialog. Return, Enter and Escape on the button are left to
// the panel's cell editing. Made by the editor factories for one property item; main thread.
class ZFontEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZFontEditWidget(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    QFont GetValue() const { return mFont; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void ValueChanged();

public slots:
    void SetValue(QVariant value);

private slots:
    void FinishedEditingFont();

private:
    void ShowFont();

    QFont mFont;
    QLabel* mPixmapLabel;
    QLabel* mTextLabel;
    ZFontButton* mButton;
};
