/*
 * Builds the widget tree of the tool palette and hands its parts out through the form's public
 * pointers. setupUi gives the palette itself no layout: the button column and the tool area are
 * placed side by side by fixed geometry. Inside those two, nested layouts do the placing, so the
 * order of the calls is the order on screen. The pointers are null until setupUi has run, and the
 * widgets belong to their Qt parents, so the form deletes nothing.
 */
#include "CrossPlatform/pages/PageToolPaletteForm.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Appends the new button to the layout, so the sequence of calls fixes the sequence in the column.
// The name becomes the Qt object name, by which findChild and style sheet selectors reach the
// widget.
ZToolButton* MakeToolButton(QFrame* parent, QVBoxLayout* layout, const char* name)
{
    auto* button = new ZToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    // A button that is given a menu opens it on the press itself, without triggering its own
    // action.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(button);
    return button;
}
} // namespace

void Ui::PageToolPalette::setupUi(QFrame* palette)
{
    palette->setObjectName(QStringLiteral("PageToolPalette"));
    // 76 is the width of the button column alone, so the palette starts out closed.
    palette->resize(76, 599);
    palette->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    palette->setFrameShape(QFrame::NoFrame);

    ButtonFrame = new QFrame(palette);
    ButtonFrame->setObjectName(QStringLiteral("ButtonFrame"));
    ButtonFrame->setGeometry(0, 0, 76, 591);
    ButtonFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    ButtonLayout = new QVBoxLayout(ButtonFrame);
    ButtonLayout->setObjectName(QStringLiteral("ButtonLayout"));

    TitleFrame = new QFrame(ButtonFrame);
    TitleFrame->setObjectName(QStringLiteral("TitleFrame"));
    gridLayout = new QGridLayout(TitleFrame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    TitleFrameLabel = new QLabel(TitleFrame);
    TitleFrameLabel->setObjectName(QStringLiteral("TitleFrameLabel"));
    gridLayout->addWidget(TitleFrameLabel, 0, 0);
    // Takes up the spare width between the label and the close button, which keeps the latter at
    // the right.
    gridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    CloseButton = new ZToolButton(TitleFrame);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    gridLayout->addWidget(CloseButton, 0, 5);
    // Both rows share the grid's columns. The spacers in columns 0 and 3 put spare width on either
    // side of the visibility button in column 1.
    gridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    gridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    VisibilityButton = new ZToolButton(TitleFrame);
    VisibilityButton->setObjectName(QStringLiteral("VisibilityButton"));
    gridLayout->addWidget(VisibilityButton, 1, 1);
    ButtonLayout->addWidget(TitleFrame);

    frame = new QFrame(ButtonFrame);
    frame->setObjectName(QStringLiteral("frame"));
    verticalLayout_2 = new QVBoxLayout(frame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(3);
    verticalLayout_2->setContentsMargins(3, 0, 3, 0);
    // The calls run in visual order, from top to bottom, which is not the numbering of the button
    // positions: CheckButton ties position 4 to the signal outputs, while the fifth button made
    // here is Calculator.
    Setup = MakeToolButton(frame, verticalLayout_2, "Setup");
    DigitalTimers = MakeToolButton(frame, verticalLayout_2, "DigitalTimers");
    ExperimentData = MakeToolButton(frame, verticalLayout_2, "ExperimentData");
    Calibration = MakeToolButton(frame, verticalLayout_2, "Calibration");
    Calculator = MakeToolButton(frame, verticalLayout_2, "Calculator");
    SignalGenerator = MakeToolButton(frame, verticalLayout_2, "SignalGenerator");
    DigitalOutput = MakeToolButton(frame, verticalLayout_2, "DigitalOutput");
    CurveFitEditor = MakeToolButton(frame, verticalLayout_2, "CurveFitEditor");
    KobriFan = MakeToolButton(frame, verticalLayout_2, "KobriFan");
    KobriMotor = MakeToolButton(frame, verticalLayout_2, "KobriMotor");
    VectorDisplay = MakeToolButton(frame, verticalLayout_2, "VectorDisplay");
    BallisticLauncher = MakeToolButton(frame, verticalLayout_2, "BallisticLauncher");
    TriggerDropper = MakeToolButton(frame, verticalLayout_2, "TriggerDropper");
    MeltTemp = MakeToolButton(frame, verticalLayout_2, "MeltTemp");
    GeigerCounter = MakeToolButton(frame, verticalLayout_2, "GeigerCounter");
    ButtonLayout->addWidget(frame);
    // Takes the height left over below the buttons, so that they stay packed at the top of a tall
    // palette.
    ButtonLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    AnimcationContainer = new QFrame(palette);
    AnimcationContainer->setObjectName(QStringLiteral("AnimcationContainer"));
    // Starts at the right edge of the 76 wide button column with a width of 0, which is the closed
    // state; opening it means giving it a width.
    AnimcationContainer->setGeometry(76, 0, 0, 591);
    AnimcationContainer->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    AnimcationContainer->setFocusPolicy(Qt::NoFocus);
    verticalLayout = new QVBoxLayout(AnimcationContainer);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    PaletteToolBarFrame = new QFrame(AnimcationContainer);
    PaletteToolBarFrame->setObjectName(QStringLiteral("PaletteToolBarFrame"));
    horizontalLayout_2 = new QHBoxLayout(PaletteToolBarFrame);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    ToolPaletteTitle = new QLabel(PaletteToolBarFrame);
    ToolPaletteTitle->setObjectName(QStringLiteral("ToolPaletteTitle"));
    horizontalLayout_2->addWidget(ToolPaletteTitle);
    horizontalLayout_2->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    PinButton = new ZToolButton(PaletteToolBarFrame);
    PinButton->setObjectName(QStringLiteral("PinButton"));
    PinButton->setCheckable(true);
    PinButton->setAutoRaise(true);
    horizontalLayout_2->addWidget(PinButton);
    verticalLayout->addWidget(PaletteToolBarFrame);

    AnimationFrame = new QScrollArea(AnimcationContainer);
    AnimationFrame->setObjectName(QStringLiteral("AnimationFrame"));
    // Ignored across the width, so the size hints of the scroll area do not hold the tool area
    // open and it can be narrowed down to nothing.
    AnimationFrame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    AnimationFrame->setFrameShadow(QFrame::Plain);
    AnimationFrame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the width of the viewport. With the horizontal scroll bar switched off,
    // a tool wider than the area would be cut off, not scrolled.
    AnimationFrame->setWidgetResizable(true);
    verticalLayout->addWidget(AnimationFrame);
}
