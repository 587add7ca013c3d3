#pragma once
#include <QWidget>

// The digital output tool's page while no digital output is on: the instruction text, top-aligned.
class InstructionOutputTextWidget : public QWidget
{
public:
    explicit InstructionOutputTextWidget(QWidget* parent = nullptr);
};
