#pragma once
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ZToolButton;

namespace Ui {

// The tool palette's form: the button column (title frame, then the fifteen tool buttons in their
// visual order) and, beside it, the tool area with its title row and the scroll area of the tools.
// The palette replaces every text at set-up.
class PageToolPalette
{
public:
    QFrame* ButtonFrame = nullptr;
    QVBoxLayout* ButtonLayout = nullptr;
    QFrame* TitleFrame = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* TitleFrameLabel = nullptr;
    ZToolButton* CloseButton = nullptr;
    ZToolButton* VisibilityButton = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    ZToolButton* Setup = nullptr;
    ZToolButton* DigitalTimers = nullptr;
    ZToolButton* ExperimentData = nullptr;
    ZToolButton* Calibration = nullptr;
    ZToolButton* Calculator = nullptr;
    ZToolButton* SignalGenerator = nullptr;
    ZToolButton* DigitalOutput = nullptr;
    ZToolButton* CurveFitEditor = nullptr;
    ZToolButton* KobriFan = nullptr;
    ZToolButton* KobriMotor = nullptr;
    ZToolButton* VectorDisplay = nullptr;
    ZToolButton* BallisticLauncher = nullptr;
    ZToolButton* TriggerDropper = nullptr;
    ZToolButton* MeltTemp = nullptr;
    ZToolButton* GeigerCounter = nullptr;
    QFrame* AnimcationContainer = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* PaletteToolBarFrame = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* ToolPaletteTitle = nullptr;
    ZToolButton* PinButton = nullptr;
    QScrollArea* AnimationFrame = nullptr;

    void setupUi(QFrame* palette);
};

} // namespace Ui
