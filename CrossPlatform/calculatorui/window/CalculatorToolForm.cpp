/*
 * Builds the widget tree of the calculator window in code and gives it its first texts. setupUi
 * stacks the parts from top to bottom: the container with tool row, table and expression frame,
 * then the insert buttons, the button pad and the hint label. The two button helpers add to a
 * layout as they create, so the order of the calls is the order on screen. Every widget gets a
 * parent, and Qt deletes it with that parent. retranslateUi runs last, because it writes to
 * widgets that setupUi has to create first.
 */
#include "CrossPlatform/calculatorui/window/CalculatorToolForm.h"

#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"
#include "CrossPlatform/calculatorui/window/CalculatorExpressionFrame.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
void DressPanel(QFrame* frame)
{
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
}

// Appends to the layout at once, so the buttons stand from left to right in the order of the
// calls. The parent owns the button; the caller keeps only a pointer.
ZToolButton* NewFormButton(QWidget* parent, QHBoxLayout* layout, const char* name)
{
    auto* button = new ZToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    layout->addWidget(button);
    return button;
}

ZToolButton* NewInsertButton(QWidget* parent, QHBoxLayout* layout, const char* name)
{
    ZToolButton* button = NewFormButton(parent, layout, name);
    // InstantPopup opens the button's menu on the press itself, without the delay of the default
    // mode. The text-only style is a starting value that a caller may replace, as
    // InsertMeasurement does.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
} // namespace

void Ui::CalculatorTool::setupUi(QFrame* window)
{
    // The name is only a fallback: CalculatorWidget names itself before it calls SetUpForm, and
    // such a name is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("CalculatorTool"));
    window->resize(238, 514);
    DressPanel(window);

    verticalLayout = new QVBoxLayout(window);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(3);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    // The tool row, the table and the expression frame share this frame, so hiding or resizing it
    // acts on all three together.
    CalcContainerFrame = new QFrame(window);
    CalcContainerFrame->setObjectName(QStringLiteral("CalcContainerFrame"));
    CalcContainerFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    CalcContainerFrame->setMinimumSize(0, 0);
    DressPanel(CalcContainerFrame);
    verticalLayout_2 = new QVBoxLayout(CalcContainerFrame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(3, 3, 3, 1);

    CalcMainToolsFrame = new QFrame(CalcContainerFrame);
    CalcMainToolsFrame->setObjectName(QStringLiteral("CalcMainToolsFrame"));
    CalcMainToolsFrame->setMinimumSize(0, 0);
    DressPanel(CalcMainToolsFrame);
    horizontalLayout = new QHBoxLayout(CalcMainToolsFrame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(3);
    horizontalLayout->setContentsMargins(0, 3, 0, 3);
    AddCalc = NewFormButton(CalcMainToolsFrame, horizontalLayout, "AddCalc");
    // MenuButtonPopup splits the button: its arrow opens the menu, while a click on the rest
    // triggers the button itself.
    AddCalc->setPopupMode(QToolButton::MenuButtonPopup);
    AddCalc->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    DelCalc = NewFormButton(CalcMainToolsFrame, horizontalLayout, "DelCalc");
    DelCalc->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AcceptCalc = NewFormButton(CalcMainToolsFrame, horizontalLayout, "AcceptCalc");
    // With TabFocus the button can be reached by the Tab key, but a mouse click on it does not
    // take the keyboard focus from the widget that has it.
    AcceptCalc->setFocusPolicy(Qt::TabFocus);
    AcceptCalc->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    MoveCalcUp = NewFormButton(CalcMainToolsFrame, horizontalLayout, "MoveCalcUp");
    MoveCalcDown = NewFormButton(CalcMainToolsFrame, horizontalLayout, "MoveCalcDown");
    MoveCalcDown->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The expanding spacer takes the spare width and so keeps the buttons packed at the left edge.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addWidget(CalcMainToolsFrame);

    CalcEntryWidget = new CalculatorTableView(CalcContainerFrame);
    CalcEntryWidget->setObjectName(QStringLiteral("CalcEntryWidget"));
    CalcEntryWidget->setMinimumHeight(140);
    // This is the largest size Qt allows a widget, so only the minimum height of 140 limits the
    // table here.
    CalcEntryWidget->setMaximumSize(16777215, 16777215);
    // Sections start at 10 pixels, the least allowed here, and the last column stretches over the
    // width that remains. Columns before it stay that narrow until they are given a width.
    CalcEntryWidget->horizontalHeader()->setMinimumSectionSize(10);
    CalcEntryWidget->horizontalHeader()->setDefaultSectionSize(10);
    CalcEntryWidget->horizontalHeader()->setStretchLastSection(true);
    CalcEntryWidget->verticalHeader()->setDefaultSectionSize(20);
    verticalLayout_2->addWidget(CalcEntryWidget);

    CalcExpressionFrame = new CalculatorExpressionFrame(CalcContainerFrame);
    CalcExpressionFrame->setObjectName(QStringLiteral("CalcExpressionFrame"));
    CalcExpressionFrame->setMinimumHeight(20);
    DressPanel(CalcExpressionFrame);
    verticalLayout_2->addWidget(CalcExpressionFrame);
    verticalLayout->addWidget(CalcContainerFrame);

    CalcMenuToolsFrame = new QFrame(window);
    CalcMenuToolsFrame->setObjectName(QStringLiteral("CalcMenuToolsFrame"));
    DressPanel(CalcMenuToolsFrame);
    horizontalLayout_2 = new QHBoxLayout(CalcMenuToolsFrame);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    InsertMeasurement = NewInsertButton(CalcMenuToolsFrame, horizontalLayout_2, "InsertMeasurement");
    // Replaces the text-only style that NewInsertButton has just set; the other insert buttons
    // keep it.
    InsertMeasurement->setToolButtonStyle(Qt::ToolButtonIconOnly);
    InsertMeasurement->setArrowType(Qt::NoArrow);
    InsertSuper = NewInsertButton(CalcMenuToolsFrame, horizontalLayout_2, "InsertSuper");
    InsertSub = NewInsertButton(CalcMenuToolsFrame, horizontalLayout_2, "InsertSub");
    InsertLCGreek = NewInsertButton(CalcMenuToolsFrame, horizontalLayout_2, "InsertLCGreek");
    InsertUCGreek = NewInsertButton(CalcMenuToolsFrame, horizontalLayout_2, "InsertUCGreek");
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(CalcMenuToolsFrame);

    CalcFunctionFrame = new CalculatorButtons(window);
    CalcFunctionFrame->setObjectName(QStringLiteral("CalcFunctionFrame"));
    CalcFunctionFrame->setMinimumSize(0, 0);
    DressPanel(CalcFunctionFrame);
    verticalLayout->addWidget(CalcFunctionFrame);

    CalcHintLabel = new QLabel(window);
    CalcHintLabel->setObjectName(QStringLiteral("CalcHintLabel"));
    CalcHintLabel->setMinimumHeight(220);
    CalcHintLabel->setFrameShape(QFrame::Box);
    // Hints are read as markup, so a literal "<" in a hint text has to be escaped to show up.
    CalcHintLabel->setTextFormat(Qt::RichText);
    CalcHintLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CalcHintLabel->setWordWrap(true);
    verticalLayout->addWidget(CalcHintLabel);
    // Being last in the column, this spacer can take up spare height below the hint label, for
    // instance when parts above it are hidden.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    retranslateUi(window);
}

// Looks the words up in the translation context "CalculatorTool" at the time of the call, so a
// second call picks up another language. It also overwrites texts set since set-up and empties the
// hint label. The symbols on the insert buttons are literals and do not go through translation.
void Ui::CalculatorTool::retranslateUi(QFrame* window)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("CalculatorTool", text); };
    window->setWindowTitle(tr("Frame"));
    AddCalc->setText(tr("New"));
    DelCalc->setText(tr("Delete"));
    AcceptCalc->setText(tr("Accept"));
    MoveCalcUp->setText(tr("Up"));
    MoveCalcDown->setText(tr("Dn"));
    InsertMeasurement->setText(tr("Meas"));
    InsertSuper->setText(QStringLiteral("x\u2070"));
    InsertSub->setText(QStringLiteral("x\u2080"));
    InsertLCGreek->setText(QStringLiteral("\u03b1"));
    InsertUCGreek->setText(QStringLiteral("A"));
    CalcHintLabel->setText(QString());
}
