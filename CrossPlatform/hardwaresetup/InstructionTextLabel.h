#pragma once
#include <QLabel>

// A hint of the hardware set-up view that is only there while it has something to say: an empty
// text hides it. The texts come from the text table and name no device, so they are shown as plain
// text. Main thread.
class InstructionTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit InstructionTextLabel(QWidget* parent = nullptr);
    ~InstructionTextLabel() override;

public slots:
    void SetInstructionText(const QString& text);
};
