#pragma once
#include <QFrame>

// The set-up view's place for the sensors displaced from their interfaces. Least form: an empty,
// hidden frame that holds the place in the view's column; the absent sensors are listed by the
// panel's main widget meanwhile. Main thread.
class DisplacementSensorWidget : public QFrame
{
    Q_OBJECT

public:
    explicit DisplacementSensorWidget(QWidget* parent = nullptr);
    ~DisplacementSensorWidget() override;
};
