#pragma once
#include <QPixmap>
#include <QString>
#include <QWidgetAction>

// A menu entry with a picture beside a text and a value its creator gives (the index of the catalog
// timer it stands for). The text is shown as plain text. Main thread.
class ImageTextWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    ImageTextWidgetAction(const QPixmap& picture, const QString& text, int value, QObject* parent);

    const QPixmap& GetPicture() const { return mPicture; }
    const QString& GetText() const { return mText; }
    int GetValue() const { return mValue; }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    const QPixmap mPicture;
    const QString mText;
    const int mValue;
};
