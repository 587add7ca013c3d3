#include "CrossPlatform/pages/VNFrame.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

const char* const VNFrame::GenericToolButtonName = "GenericToolPaletteToolButton";
const char* const VNFrame::GenericLabelName = "GenericToolPaletteWidgetLabel";

namespace {
// Both style-feature masks of the tool button: its menu indicator is always drawn.
constexpr quint32 MenuIndicatorFeature = 16;
constexpr int NumberEditMode = 4;
constexpr Qt::Alignment LeftCentred = Qt::AlignLeft | Qt::AlignVCenter;

void NameControl(QWidget* control, const char* objectName, const char* fallback)
{
    const char* name = objectName ? objectName : fallback;
    if (name)
        control->setObjectName(QString::fromLatin1(name));
    control->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}
} // namespace

VNFrame::VNFrame(QWidget* parent)
    : QFrame(parent, Qt::WindowFlags())
{
}

QCheckBox* VNFrame::CreateToolPaletteCheckBox(
    QWidget* parent, QGridLayout* grid, int row, int column, const QString& text, const char* objectName)
{
    auto* box = new QCheckBox(text, parent);
    NameControl(box, objectName, nullptr);
    grid->addWidget(box, row, column, 1, -1);
    return box;
}

ZToolButton* VNFrame::CreateToolPaletteToolButton(
    QWidget* parent, QGridLayout* grid, int row, int column, QMenu* menu, const char* objectName)
{
    auto* button = new ZToolButton(parent, MenuIndicatorFeature, MenuIndicatorFeature);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    NameControl(button, objectName, GenericToolButtonName);
    grid->addWidget(button, row, column, 1, -1);
    return button;
}

ZNumberEdit* VNFrame::CreateToolPaletteNumberEdit(QWidget* parent, QGridLayout* grid, int row, int column,
    int columnSpan, const char* slot, const char* objectName)
{
    auto* edit = new ZNumberEdit(NumberEditMode, 0.0, parent);
    NameControl(edit, objectName, nullptr);
    grid->addWidget(edit, row, column, 1, columnSpan);
    if (slot)
        connect(edit, SIGNAL(textEdited(const QString&)), this, slot);
    return edit;
}

QPushButton* VNFrame::CreateToolPalettePushButton(
    QWidget* parent, QGridLayout* grid, int row, int column, const QString& text, const QString& toolTip)
{
    auto* button = new QPushButton(text, parent);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    grid->addWidget(button, row, column, LeftCentred);
    return button;
}

QLabel* VNFrame::CreateToolPaletteLabel(
    QWidget* parent, QGridLayout* grid, int row, int column, const QString& text, const char* objectName)
{
    auto* label = new QLabel(text, parent);
    NameControl(label, objectName, GenericLabelName);
    grid->addWidget(label, row, column, 1, 1, LeftCentred);
    return label;
}

QLabel* VNFrame::CreateToolPaletteSpanningLabel(QWidget* parent, QGridLayout* grid, int row, int column,
    int columnSpan, const QString& text, const char* objectName, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    NameControl(label, objectName, GenericLabelName);
    grid->addWidget(label, row, column, 1, columnSpan, alignment | Qt::AlignVCenter);
    return label;
}

QAction* VNFrame::AddMenuActionWithData(QMenu* menu, const QString& text, const QVariant& data)
{
    QAction* action = menu->addAction(text);
    action->setData(data);
    return action;
}
