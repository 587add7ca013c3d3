#pragma once
#include <QDir>
#include <QFrame>
#include <QVariant>

class QLineEdit;
class QtProperty;
class ZToolButton;

// A folder or file of the property panel: its path, elided in the middle to the field's width, and an
// open button that asks for a folder (with the item's "show folders only" option) or a file through the
// user asker. A choice is taken only when it exists. Made by the editor factories; main thread.
class ZDirEditor : public QFrame
{
    Q_OBJECT

public:
    explicit ZDirEditor(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    QDir GetValue() const { return mDir; }

signals:
    void ValueChanged();

protected slots:
    void SlotClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdatePathText();

    int mOptions = 0;
    QString mFilters;
    QString mTitle;
    QLineEdit* mLineEdit;
    ZToolButton* mButton;
    QDir mDir { QString() };
};
