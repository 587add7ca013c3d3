#pragma once
#include <QLabel>

class QActionEvent;

// A label that mirrors the first view-model action added to it: its text, visibility and enabled
// state. Its text is plain text, since it shows sensor names and controller messages.
class QActionLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)

public:
    explicit QActionLabel(QWidget* parent);
    ~QActionLabel() override;

signals:
    void signalActionTextChanged();

public slots:
    void slotActionEnabledChanged(bool enabled);
    void slotActionVisibleChanged(bool visible);
    void slotActionTextChanged();
    void slotActionIconChanged() { }
    void slotActionDataChanged() { }

protected:
    void paintEvent(QPaintEvent* event) override;
    void actionEvent(QActionEvent* event) override;
};
