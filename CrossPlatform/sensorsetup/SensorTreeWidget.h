#pragma once
#include <QTreeWidget>

// The list of the add-sensor popup: Return and Enter act like a click on the current item.
class SensorTreeWidget : public QTreeWidget
{
public:
    explicit SensorTreeWidget(QWidget* parent = nullptr);
    ~SensorTreeWidget() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
