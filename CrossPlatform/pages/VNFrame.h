#pragma once
#include <QFrame>
#include <QVariant>

class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class ZNumberEdit;
class ZToolButton;

// The frame of the tool widgets that the tool palette shows for outputs and accessories, with the
// factories of their small controls, so every tool widget uses the same control kinds, object names,
// size policies and alignments. Each factory makes the control with the parent given, places it in
// the grid and returns it; the parent owns it. Main thread only.
class VNFrame : public QFrame
{
public:
    explicit VNFrame(QWidget* parent);

    // Spans to the last column.
    QCheckBox* CreateToolPaletteCheckBox(
        QWidget* parent, QGridLayout* grid, int row, int column, const QString& text, const char* objectName);
    // Always draws its menu indicator and opens the menu at once; spans to the last column.
    ZToolButton* CreateToolPaletteToolButton(
        QWidget* parent, QGridLayout* grid, int row, int column, QMenu* menu, const char* objectName);
    // With a slot signature (as QObject::connect takes it by name), the edit's textEdited goes to
    // that slot of this frame.
    ZNumberEdit* CreateToolPaletteNumberEdit(QWidget* parent, QGridLayout* grid, int row, int column,
        int columnSpan, const char* slot, const char* objectName);
    QPushButton* CreateToolPalettePushButton(
        QWidget* parent, QGridLayout* grid, int row, int column, const QString& text, const QString& toolTip);
    // One cell.
    QLabel* CreateToolPaletteLabel(
        QWidget* parent, QGridLayout* grid, int row, int column, const QString& text, const char* objectName);
    // Vertically centred with the alignment given.
    QLabel* CreateToolPaletteSpanningLabel(QWidget* parent, QGridLayout* grid, int row, int column,
        int columnSpan, const QString& text, const char* objectName, Qt::Alignment alignment);

    QAction* AddMenuActionWithData(QMenu* menu, const QString& text, const QVariant& data);

    // The names of controls made without one, for style sheets and tests.
    static const char* const GenericToolButtonName;
    static const char* const GenericLabelName;
};
