#pragma once
#include <QFont>
#include <QToolButton>

// A tool button that opens the font dialog on a click, starting from its font, and tells when the user
// confirmed a different font. The base of the font editors; main thread.
class ZFontButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ZFontButton(QWidget* parent = nullptr);

    // The font the dialog starts from; not the button's own face.
    const QFont& GetFont() const { return mFont; }
    void SetFont(const QFont& font) { mFont = font; }

signals:
    void FinishedEditingFont();

private slots:
    void SlotClicked();

protected:
    QFont mFont;
};
