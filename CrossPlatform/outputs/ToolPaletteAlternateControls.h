#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"

#include <QLabel>
#include <QObject>
#include <QPointer>

// The number edit and the label that a tool-palette number parameter shows in its value state.
class ToolPaletteAlternateControls : public QObject
{
    Q_OBJECT

public:
    ToolPaletteAlternateControls(ZNumberEdit* numberEdit, QLabel* label, QObject* parent = nullptr);

    ZNumberEdit* GetNumberEdit() const { return mNumberEdit; }
    QLabel* GetLabel() const { return mLabel; }
    void SetVisible(bool visible);

signals:
    void ValueChanged(double value, int inputType);

public slots:
    // The typed number as a value of input type 0.
    void SlotNumberEditTextEdited(const QString& text);

private:
    QPointer<ZNumberEdit> mNumberEdit;
    QPointer<QLabel> mLabel;
};
