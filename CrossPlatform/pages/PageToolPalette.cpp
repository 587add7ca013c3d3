/*
 * Runs a page's tool palette: a column of buttons beside a resizable, scrolling area that holds
 * the tool panels. One table describes the buttons, and its order, the list position, ties
 * mButtons to mToolWidgets; outside callers pass a separate tool index that is translated to a
 * position first. Some panels are created here and deleted with the palette, while others come
 * from PageToolManager and are shared between pages. The shared ones enter this palette's layout
 * when it is shown and leave it when it is hidden. mToolAreaWidth carries the wanted panel width
 * between dragging, resizing and the main window's limit.
 */
#include "CrossPlatform/pages/PageToolPalette.h"

#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/outputs/DigitalOutputTool.h"
#include "CrossPlatform/outputs/KobriFanTool.h"
#include "CrossPlatform/outputs/KobriMotorTool.h"
#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/pages/CurveFitEditorTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/sensortools/BallisticLauncherTool.h"
#include "CrossPlatform/sensortools/GeigerCounterTool.h"
#include "CrossPlatform/sensortools/MeltTempTool.h"
#include "CrossPlatform/sensortools/TriggerDropperTool.h"
#include "CrossPlatform/sensortools/VectorDisplayTool.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "CrossPlatform/workbook/ChangeWidgetsVisibilityCommand.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalMapper>
#include <QStateMachine>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// Where a button's picture comes from.
enum class IconSource { File, OutputType, AccessoryType, Sensor };

// Fixed description of one button. It holds no widget itself, so a single constant table can serve
// several palettes.
struct ButtonSpec
{
    // Pointer to a member of the form. SetupButtons applies it to its own palette, which gives
    // that palette's button, so setupUi must have run before it is used.
    ZToolButton* Ui::PageToolPalette::*mFormButton;
    const char* mObjectName;
    IconSource mIconSource;
    // Read for IconSource::File alone; entries with a catalogue source leave it null.
    const char* mIconFile;
    // Which catalogue this id belongs to depends on mIconSource: output types, accessory types or
    // sensors. File entries hold 0, which is not read.
    int mCatalogId;
    // Up to three caption lines in display order, with 0 marking an unused line.
    int mTextIds[3];
    int mToolTipId;
};

// In list order, the order of positions, settings and the saved state.
const ButtonSpec ButtonSpecs[PageToolPalette::ButtonCount] = {
    { &Ui::PageToolPalette::Setup, "ObjNameSetup", IconSource::File, "tool_HardwareSetup.ico", 0,
        { 13194, 13195, 0 }, 11718 },
    { &Ui::PageToolPalette::ExperimentData, "ObjNameExperimentData", IconSource::File,
        "tool_ExperimentData.ico", 0, { 13198, 13199, 0 }, 11724 },
    { &Ui::PageToolPalette::Calibration, "ObjNameCalibration", IconSource::File, "tool_Calibration.ico", 0,
        { 10210, 0, 0 }, 10211 },
    { &Ui::PageToolPalette::Calculator, "ObjNameCalculator", IconSource::File, "tool_Calculator.ico", 0,
        { 10212, 0, 0 }, 10213 },
    { &Ui::PageToolPalette::SignalGenerator, "ObjNameSignalGenerator", IconSource::File,
        "tool_SignalGenerator.ico", 0, { 13201, 13202, 0 }, 10215 },
    { &Ui::PageToolPalette::DigitalTimers, "ObjNameDigitalTimer", IconSource::File,
        "tool_PhotogateTimerSetup.ico", 0, { 13196, 13197, 0 }, 10217 },
    { &Ui::PageToolPalette::CurveFitEditor, "ObjNameCurveFitEditor", IconSource::File, "Expression.ico", 0,
        { 13205, 13206, 13207 }, 18115 },
    { &Ui::PageToolPalette::DigitalOutput, "ObjNameDigitalOutput", IconSource::File, "tool_DigitalOutput.ico",
        0, { 13203, 13204, 0 }, 10219 },
    { &Ui::PageToolPalette::KobriFan, "ObjNameKobriFan", IconSource::OutputType, nullptr, 7,
        { 13208, 13209, 13210 }, 13125 },
    { &Ui::PageToolPalette::KobriMotor, "ObjNameKobriMotor", IconSource::OutputType, nullptr, 12,
        { 13561, 13562, 13563 }, 13564 },
    { &Ui::PageToolPalette::VectorDisplay, "ObjNameVectorDisplay", IconSource::AccessoryType, nullptr, 3,
        { 13508, 13509, 0 }, 13510 },
    { &Ui::PageToolPalette::BallisticLauncher, "ObjNameBallisticLauncher", IconSource::AccessoryType, nullptr,
        2, { 13527, 13528, 0 }, 13529 },
    { &Ui::PageToolPalette::TriggerDropper, "ObjNameTriggerDropper", IconSource::AccessoryType, nullptr, 5,
        { 13626, 13627, 0 }, 13628 },
    { &Ui::PageToolPalette::MeltTemp, "ObjNameMeltTemp", IconSource::Sensor, nullptr, 2080,
        { 13588, 13589, 13590 }, 13591 },
    { &Ui::PageToolPalette::GeigerCounter, "ObjNameGeigerCounter", IconSource::Sensor, nullptr, 2079,
        { 13603, 13604, 13605 }, 13606 },
};

// Tool index (0 to 15) to list position.
const int PositionOfIndex[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 9, 13, 14, 12 };
// Must equal the number of entries in PositionOfIndex, because PositionOfToolIndex checks its
// argument against this count before reading the array.
constexpr int ToolIndexCount = 16;
// Also the dividing line for button visibility: positions 0 to 3 take it from the settings in
// CreateTools, and positions from 4 on take it from CheckButton in SetupButtons.
constexpr int SignalGeneratorPosition = 4;
constexpr int ResizeEdgeWidth = 5;
const QChar HyphenationMark(0x00AF);

// File icons are returned as loaded. The catalogue sources merely choose a path in the switch, and
// the common code after it loads the picture and reduces it.
QIcon ButtonIcon(const ButtonSpec& spec)
{
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    QString path;
    switch (spec.mIconSource) {
    case IconSource::File:
        return ZImageIcon::Load(QString::fromLatin1(spec.mIconFile));
    case IconSource::OutputType:
        path = catalog.GetOutputTypeIconPath(spec.mCatalogId);
        break;
    case IconSource::AccessoryType:
        path = catalog.GetAccessoryTypeIconPath(spec.mCatalogId);
        break;
    case IconSource::Sensor:
        path = catalog.GetIconPath(spec.mCatalogId);
        break;
    }
    const QIcon icon = ZImageIcon::LoadPath(path);
    // Asking for a 32 by 32 pixmap gives the catalogue pictures a common size limit. A null icon
    // is passed on as it is, so the caller still sees that nothing was loaded.
    return icon.isNull() ? icon : QIcon(icon.pixmap(32, 32));
}

// Joins the used caption lines with line breaks. Ids { 13194, 13195, 0 } give two lines with one
// break between them; the 0 is skipped, so no empty third line appears.
QString ButtonText(const ButtonSpec& spec)
{
    QStringList parts;
    for (int id : spec.mTextIds) {
        if (id != 0)
            parts.append(ZResourceManager::GetString(id));
    }
    return parts.join(QLatin1Char('\n'));
}

// Computed once per process.
QSize DefaultToolAreaSize(400, -1);

} // namespace

PageToolPalette::PageToolPalette(QWidget* parent)
    : ConfigurableToolBar(parent)
{
    SetupTitleBar();
}

// Teardown order matters: tools are detached from the frame first, the state machine is silenced
// before it stops, and the curve fit handler is removed before the editor that leads to its panel
// is deleted.
PageToolPalette::~PageToolPalette()
{
    // The shared tools outlive every page.
    for (QWidget* tool : mToolWidgets) {
        // A widget deletes its children, so a shared tool left in mToolFrame would be destroyed
        // with this palette. A tool that another palette has adopted has a different parent by now
        // and must stay where it is.
        if (tool && mToolFrame && tool->parentWidget() == mToolFrame) {
            tool->hide();
            tool->setParent(nullptr);
        }
    }
    if (mStateMachine) {
        // Stopping and deleting the machine must not emit signals into a palette that is already
        // being taken apart.
        mStateMachine->blockSignals(true);
        mStateMachine->stop();
        delete mStateMachine;
        mStateMachine = nullptr;
    }
    // The loop above has detached these tools as well, so the frame no longer deletes them and
    // they need explicit deletes.
    for (KobriCartOutputTool* tool : HeldTools())
        delete tool;
    for (WorkbookPageAccessoryTool* tool : AccessoryTools())
        delete tool;
    delete mSignalGenerator;
    if (mCurveFitEditor && mCurveFitEditor->GetPanel())
        mCurveFitEditor->GetPanel()->CurveFitChangedEvent.RemoveHandler(
            ZTwoArgDelegate(this, &PageToolPalette::OnCurveFitChanged));
    delete mCurveFitEditor;
    delete mButtonMapper;
    Subscribe(false);
}

// Builds the whole palette in an order the steps depend on. setupUi creates the form's widgets,
// SetupButtons fills mButtons, CreateTools needs both mButtons and mToolLayout, and the click
// mapping then runs over the finished button list.
void PageToolPalette::SetupTitleBar()
{
    ZSettings settings;
    const bool toolLabels = settings.ReadBool(QStringLiteral("ToolLabels"), true);

    setupUi(this);
    ConfigurableToolBar::SetupTitleBar();
    if (QLabel* title = GetTitleLabel()) {
        title->setVisible(toolLabels);
        title->setText(ZResourceManager::GetString(10143));
    }
    // Queued, so the slot runs once control is back in the event loop. ToggleToolWidget relies on
    // this: it emits the signal before it toggles the button, yet the scrolling happens after the
    // toggle.
    connect(this, &PageToolPalette::SignalBringIntoView, this, &PageToolPalette::SlotBringIntoView,
        Qt::QueuedConnection);
    connect(this, &PageToolPalette::SignalBringBottomIntoView, this,
        &PageToolPalette::SlotBringBottomIntoView, Qt::QueuedConnection);

    ButtonLayout->setContentsMargins(0, 0, 0, 0);
    ButtonLayout->setSpacing(3);
    mButtonFrame = ButtonFrame;
    mToolArea = AnimcationContainer;
    // The strip of the tool area's outer margin is the edge that resizes it (the frame keeps its own
    // contents margins for its frame, so the strip is its layout's).
    if (layoutDirection() == Qt::RightToLeft)
        verticalLayout->setContentsMargins(ResizeEdgeWidth, 0, 0, 0);
    else
        verticalLayout->setContentsMargins(0, 0, ResizeEdgeWidth, 0);
    mToolArea->show();
    mToolArea->installEventFilter(this);
    mToolArea->setMouseTracking(true);

    mPinButton = PinButton;
    mPinButton->installEventFilter(this);
    mPinButton->setIcon(ZImageIcon::Load(QStringLiteral("general_Pin.ico")));
    mPinButton->setToolTip(ZResourceManager::GetString(10746));
    connect(mPinButton, &QToolButton::clicked, this, &PageToolPalette::SlotToolPalettePinned);
    ToolPaletteTitle->setText(ZResourceManager::GetString(10899));

    SetupButtons(toolLabels);

    mScrollArea = AnimationFrame;
    mScrollArea->setFocusPolicy(Qt::NoFocus);
    mScrollArea->installEventFilter(this);
    mScrollArea->verticalScrollBar()->setMinimumWidth(0);
    mToolLayout = new QVBoxLayout;
    mToolLayout->setSpacing(0);
    mToolLayout->setContentsMargins(0, 0, 0, 0);

    // Needs mToolLayout but runs before mToolFrame exists, so tools added to the layout here have
    // no parent yet.
    CreateTools();

    mToolFrame = new QFrame;
    mToolFrame->setObjectName(QStringLiteral("InternalAnimationFrame"));
    mToolFrame->setFrameShape(QFrame::NoFrame);
    mToolFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Installing the layout makes the frame the parent of the tools already in it. The destructor
    // and the scrolling slots recognise this palette's tools by that parent.
    mToolFrame->setLayout(mToolLayout);
    mScrollArea->setWidget(mToolFrame);
    mScrollArea->show();

    mToolAreaSlide = new QPropertyAnimation(this, "geometry", this);
    mToolAreaSlide->setDuration(800);
    mInitialSlide = new QPropertyAnimation(this, "geometry", this);
    mInitialSlide->setDuration(1);
    // Both animations move the palette's own geometry and report to the same slots. The 1 ms one
    // therefore goes through the same steps as the 800 ms slide without visible motion.
    for (QPropertyAnimation* slide : { mToolAreaSlide, mInitialSlide }) {
        slide->setEasingCurve(QEasingCurve::OutExpo);
        connect(slide, &QPropertyAnimation::valueChanged, this, &PageToolPalette::SlotValueChanged);
        connect(slide, &QPropertyAnimation::finished, this, &PageToolPalette::SlideAnimationFinished);
    }
    ReplaceStateMachine(false);

    // Created without a parent, so the destructor has to delete it.
    mButtonMapper = new QSignalMapper;
    for (int position = 0; position < mButtons.size(); ++position) {
        QAbstractButton* button = mButtons.at(position);
        connect(button, &QAbstractButton::clicked, mButtonMapper, qOverload<>(&QSignalMapper::map));
        // The mapped number is the list position, not the tool index that callers of the public
        // methods use.
        mButtonMapper->setMapping(button, position);
    }
    connect(mButtonMapper, &QSignalMapper::mappedInt, this, &PageToolPalette::SlotToolButtonClicked);

    Subscribe(true);

    // The height of -1 makes the initial size invalid, so the first palette measures and later
    // ones reuse the result. With a scroll bar hint of 17 the width starts at 417, and a hardware
    // setup hint of 450 raises it to 450.
    if (!DefaultToolAreaSize.isValid()) {
        int width = 400 + mScrollArea->verticalScrollBar()->sizeHint().width();
        if (PageToolManager* manager = PageToolManager::Instance())
            width = qMax(width, manager->GetHardwareSetupTool()->sizeHint().width());
        DefaultToolAreaSize = QSize(width, mScrollArea->sizeHint().height());
    }
    mToolAreaWidth = DefaultToolAreaSize.width();

    // Equal minimum and maximum fix the column's width, so that resizing the palette changes the
    // tool area alone.
    mButtonFrame->setMinimumWidth(mButtonColumnSize.width());
    mButtonFrame->setMaximumWidth(mButtonColumnSize.width());
    setMouseTracking(true);
    // The palette starts at the width of its button column, with no room given to the tool area.
    resize(mButtonColumnSize.width(), height());
}

// Fills mButtons in table order, which makes an index into it a list position. It must run once
// per palette, since it appends.
void PageToolPalette::SetupButtons(bool toolLabels)
{
    for (const ButtonSpec& spec : ButtonSpecs) {
        ZToolButton* button = this->*spec.mFormButton;
        const QIcon icon = ButtonIcon(spec);
        QString text = ButtonText(spec);
        QString name = text;
        // The mark shows where a word is split over two lines. The parts "Gene", mark, line break,
        // "rator" become "Gene-" above "rator" on the button, but "Generator" in the name given to
        // AddConfigurableObject.
        if (text.contains(HyphenationMark)) {
            text.replace(HyphenationMark, QLatin1Char('-'));
            // The mark goes together with its line break first. Removing the bare marks before
            // this would leave the break in the middle of the word.
            name.remove(HyphenationMark + QLatin1Char('\n'));
            name.remove(HyphenationMark);
        }
        button->setIcon(icon);
        button->setText(text);
        button->setToolTip(ZResourceManager::GetString(spec.mToolTipId));
        button->setObjectName(QString::fromLatin1(spec.mObjectName));
        mButtons.append(button);
        AddConfigurableObject(button, name, icon);
    }
    mButtons.first()->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    if (!toolLabels) {
        for (QAbstractButton* button : mButtons)
            static_cast<QToolButton*>(button)->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // Measured after the button style is set and before CheckButton or the settings hide buttons,
    // so the column keeps one width whichever buttons are shown later.
    mButtonColumnSize = mButtonFrame->sizeHint();
    for (int position = SignalGeneratorPosition; position < ButtonCount; ++position)
        mButtons.at(position)->setVisible(CheckButton(position));
}

// Creates the tools this palette owns, fetches the shared ones, and lists both kinds in the order
// of ButtonSpecs.
void PageToolPalette::CreateTools()
{
    mSignalGenerator = new SignalGeneratorTool;
    mKobriFan = new KobriFanTool;
    mKobriMotor = new KobriMotorTool;
    mVectorDisplay = new VectorDisplayTool;
    mBallisticLauncher = new BallisticLauncherTool;
    mTriggerDropper = new TriggerDropperTool;
    mCurveFitEditor = new CurveFitEditorTool(nullptr);
    if (VNCurveFitEditor* panel = mCurveFitEditor->GetPanel())
        panel->CurveFitChangedEvent.AddHandler(ZTwoArgDelegate(this, &PageToolPalette::OnCurveFitChanged));

    PageToolManager* manager = PageToolManager::Instance();
    // The getter's type is generic because the manager's getters return different tool classes.
    // Without a manager the result is null, which still takes up a place in the list.
    const auto shared
        = [manager](auto getter) -> QWidget* { return manager ? (manager->*getter)() : nullptr; };
    // Runs parallel to mButtons: the tool at a position belongs to the button at the same
    // position. Null entries must stay, or later tools would be paired with the wrong buttons.
    mToolWidgets
        = { shared(&PageToolManager::GetHardwareSetupTool), shared(&PageToolManager::GetExperimentDataView),
              shared(&PageToolManager::GetCalibrationTool), shared(&PageToolManager::GetCalculatorTool),
              mSignalGenerator, shared(&PageToolManager::GetDigitalTimerTool), mCurveFitEditor,
              shared(&PageToolManager::GetDigitalOutputTool), mKobriFan, mKobriMotor, mVectorDisplay,
              mBallisticLauncher, mTriggerDropper, shared(&PageToolManager::GetMeltTempTool),
              shared(&PageToolManager::GetGeigerCounterTool) };
    for (QWidget* tool : mToolWidgets) {
        // A shared tool that already has a parent is in use elsewhere and is not pulled away here;
        // AdoptSharedTools takes it over when this palette is shown.
        if (tool && !tool->parentWidget()) {
            mToolLayout->addWidget(tool);
            tool->hide();
        }
    }
    ZSettings settings;
    const char* const keys[]
        = { "HardwareVisible", "DataSummaryVisible", "CalibrationVisible", "CalculatorVisible" };
    // The key order follows list positions 0 to 3. A key missing from the settings leaves its
    // button visible.
    for (int position = 0; position < 4; ++position)
        mButtons.at(position)->setVisible(settings.ReadBool(QString::fromLatin1(keys[position]), true));
}

// Leaves out null tools, so callers can use the entries unchecked. The order is fixed, fan before
// motor, and CopyToolSettingsFrom pairs two palettes by it.
QList<KobriCartOutputTool*> PageToolPalette::HeldTools() const
{
    QList<KobriCartOutputTool*> tools;
    for (KobriCartOutputTool* tool : std::initializer_list<KobriCartOutputTool*> { mKobriFan, mKobriMotor }) {
        if (tool)
            tools.append(tool);
    }
    return tools;
}

QList<WorkbookPageAccessoryTool*> PageToolPalette::AccessoryTools() const
{
    QList<WorkbookPageAccessoryTool*> tools;
    for (WorkbookPageAccessoryTool* tool : std::initializer_list<WorkbookPageAccessoryTool*> {
             mVectorDisplay, mBallisticLauncher, mTriggerDropper }) {
        if (tool)
            tools.append(tool);
    }
    return tools;
}

// Gives null for a bad position, an empty entry or a tool of another kind. The accessories are
// compared by pointer so that the member's own type supplies the ISavable part.
ISavable* PageToolPalette::SavableToolAt(int position) const
{
    QWidget* tool = GetToolAt(position);
    if (!tool)
        return nullptr;
    if (tool == mVectorDisplay)
        return mVectorDisplay;
    if (tool == mBallisticLauncher)
        return mBallisticLauncher;
    if (tool == mTriggerDropper)
        return mTriggerDropper;
    return qobject_cast<KobriCartOutputTool*>(tool);
}

// Distinguishes tools that stay in this layout from those that are adopted and released. A failed
// accessory cast gives null, which cannot match because AccessoryTools leaves nulls out.
bool PageToolPalette::IsOwnTool(QWidget* tool) const
{
    return tool
        && (tool == mSignalGenerator || qobject_cast<KobriCartOutputTool*>(tool)
            || AccessoryTools().contains(qobject_cast<WorkbookPageAccessoryTool*>(tool)));
}

QString PageToolPalette::GetVisibilityToolTip() const
{
    return ZResourceManager::GetString(10073);
}

// The calculator is the manager's shared tool, so this call also changes what other pages show in
// it.
void PageToolPalette::SetVisibilityMenuHidden(bool hidden)
{
    if (VisibilityButton)
        VisibilityButton->setHidden(hidden);
    PageToolManager* manager = PageToolManager::Instance();
    if (CalculatorTool* calculator = manager ? manager->GetCalculatorTool() : nullptr)
        calculator->SetVisibilityButtonHidden(hidden);
}

void PageToolPalette::SetLocked(bool locked)
{
    // The calculator's own lock comes with its window.
    ConfigurableToolBar::SetLocked(locked);
}

// Returns null for a position out of range. That includes the -1 from PositionOfToolIndex, so the
// two can be chained without a check in between.
QAbstractButton* PageToolPalette::GetButton(int position) const
{
    return position >= 0 && position < mButtons.size() ? mButtons.at(position) : nullptr;
}

QWidget* PageToolPalette::GetToolAt(int position) const
{
    return position >= 0 && position < mToolWidgets.size() ? mToolWidgets.at(position) : nullptr;
}

// Callers' indexes and list positions differ from 9 on: index 9 gives position 10, index 12 gives
// position 9 and index 15 gives position 12. An unknown index gives -1, as does a position whose
// button has not been added yet.
int PageToolPalette::PositionOfToolIndex(int toolIndex) const
{
    if (toolIndex < 0 || toolIndex >= ToolIndexCount)
        return -1;
    const int position = PositionOfIndex[toolIndex];
    return position < mButtons.size() ? position : -1;
}

// Takes a tool index, not a list position. Indexes 2, 5 and 7 read members that AdoptSharedTools
// sets and ReleaseSharedTools clears, so they give null while the palette is hidden; the other
// shared tools are fetched from the manager directly. Index 11 has no tool.
QWidget* PageToolPalette::GetToolWidget(int toolIndex)
{
    PageToolManager* manager = PageToolManager::Instance();
    switch (toolIndex) {
    case 0:
        return manager ? manager->GetHardwareSetupTool() : nullptr;
    case 1:
        return manager ? manager->GetExperimentDataView() : nullptr;
    case 2:
        return mCalibration;
    case 3:
        return manager ? manager->GetCalculatorTool() : nullptr;
    case 4:
        return mSignalGenerator;
    case 5:
        return mDigitalTimer;
    case 6:
        return GetToolAt(6);
    case 7:
        return mDigitalOutput;
    case 8:
        return mKobriFan;
    case 9:
        return mVectorDisplay;
    case 10:
        return mBallisticLauncher;
    case 12:
        return mKobriMotor;
    case 13:
        return manager ? manager->GetMeltTempTool() : nullptr;
    case 14:
        return manager ? manager->GetGeigerCounterTool() : nullptr;
    case 15:
        return mTriggerDropper;
    default:
        return nullptr;
    }
}

bool PageToolPalette::IsToolButtonShown(int toolIndex) const
{
    // isHidden tells whether the button itself was hidden. isVisible would also be false whenever
    // the palette or its page is off screen.
    QAbstractButton* button = GetButton(PositionOfToolIndex(toolIndex));
    return button && !button->isHidden();
}

// Does nothing for an index without a button. The undo command is made for undoable calls alone,
// so restoring a state can pass false and leave the undo stack untouched.
void PageToolPalette::SetToolButtonVisible(int toolIndex, bool visible, bool undoable)
{
    QAbstractButton* button = GetButton(PositionOfToolIndex(toolIndex));
    if (!button)
        return;
    button->setVisible(visible);
    if (undoable) {
        auto* command = new ChangeWidgetsVisibilityCommand(
            mPage ? mPage->GetWorkbook() : nullptr, mPage, GetPaletteKind());
        command->RecordVisibility(button, visible);
        ZUndoStack::Instance()->Push(command);
    }
}

// Switches a tool by working its button, and returns false if the object is not a page tool in
// this palette's list.
bool PageToolPalette::ToggleToolWidget(QObject* tool, bool undoable)
{
    auto* pageTool = qobject_cast<WorkbookPageTool*>(tool);
    const int position = pageTool ? mToolWidgets.indexOf(pageTool) : -1;
    if (position < 0)
        return false;
    QAbstractButton* button = mButtons.at(position);
    if (undoable) {
        // click() emits clicked, which reaches SlotToolButtonClicked through mButtonMapper before
        // it returns. The flag is therefore set for exactly that call and cleared straight after
        // it.
        mRecordToggle = true;
        button->click();
        mRecordToggle = false;
    } else {
        // toggle() does not emit clicked, so the mapped slot does not run on this path and the
        // scrolling has to be requested here.
        emit SignalBringIntoView(pageTool);
        button->toggle();
    }
    pageTool->OnToolButtonToggled();
    return true;
}

void PageToolPalette::SetCodeBlocksPresent(bool hasBlocks, bool activePage)
{
    for (KobriCartOutputTool* tool : HeldTools())
        tool->SetCodeControlled(hasBlocks, activePage);
    for (WorkbookPageAccessoryTool* tool : AccessoryTools())
        tool->SetCodeControlled(hasBlocks, activePage);
    if (mSignalGenerator)
        mSignalGenerator->SetCodeControlled(hasBlocks, activePage);
}

bool PageToolPalette::IsPaletteTool(QObject* tool) const
{
    // Needed because the members compared below can be null, for example mCalibration while the
    // palette is hidden; a null argument would then count as a palette tool.
    if (!tool)
        return false;
    for (KobriCartOutputTool* held : HeldTools()) {
        if (held == tool)
            return true;
    }
    for (WorkbookPageAccessoryTool* held : AccessoryTools()) {
        if (held == tool)
            return true;
    }
    return tool == mSignalGenerator || tool == mCalibration || tool == mDigitalTimer
        || tool == mDigitalOutput;
}

void PageToolPalette::OnPageActivated(const QUuid& page)
{
    // Without force this does nothing while the tool area is hidden. Otherwise it just lowers the
    // remembered width and leaves the widget's present size alone.
    LimitToolAreaWidth(false, false);
    Q_UNUSED(page)
    for (KobriCartOutputTool* tool : HeldTools())
        tool->OnPageActivated();
    for (WorkbookPageAccessoryTool* tool : AccessoryTools())
        tool->OnPageActivated();
    if (mSignalGenerator)
        mSignalGenerator->OnPageActivated();
}

void PageToolPalette::OnPageDeactivated(const QUuid& page)
{
    Q_UNUSED(page)
    for (KobriCartOutputTool* tool : HeldTools())
        tool->OnPageDeactivated();
    for (WorkbookPageAccessoryTool* tool : AccessoryTools())
        tool->OnPageDeactivated();
    if (mSignalGenerator)
        mSignalGenerator->OnPageDeactivated();
}

void PageToolPalette::StopOutputs(Korvel::IOutput* output)
{
    for (KobriCartOutputTool* tool : HeldTools())
        tool->StopOutputs(output);
    if (mSignalGenerator)
        mSignalGenerator->StopOutputs(output);
}

void PageToolPalette::OnSignalGenerationEnded(Korvel::IOutput* output)
{
    for (KobriCartOutputTool* tool : HeldTools())
        tool->NotifyGenerationEnded(output);
    // The accessories get their settings again once another page's generation has ended.
    if (mVectorDisplay)
        mVectorDisplay->ActivatePanels(nullptr);
    if (mBallisticLauncher)
        mBallisticLauncher->ActivatePanels(nullptr);
    if (mTriggerDropper)
        mTriggerDropper->ActivatePanels(nullptr);
    if (mSignalGenerator)
        mSignalGenerator->NotifyGenerationEnded(output);
}

// Copies between tools of the same kind on two pages. Copying from null or from itself is ignored.
void PageToolPalette::CopyToolSettingsFrom(PageToolPalette* other)
{
    if (!other || other == this)
        return;
    const QList<KobriCartOutputTool*> mine = HeldTools();
    const QList<KobriCartOutputTool*> theirs = other->HeldTools();
    // Pairing by index relies on both palettes holding the same kinds of tool in the same order,
    // which CreateTools and HeldTools provide.
    for (int i = 0; i < mine.size() && i < theirs.size(); ++i)
        mine.at(i)->CopySettingsFrom(theirs.at(i));
    if (mVectorDisplay && other->mVectorDisplay)
        mVectorDisplay->CopySettingsFrom(*other->mVectorDisplay);
    if (mBallisticLauncher && other->mBallisticLauncher)
        mBallisticLauncher->CopySettingsFrom(*other->mBallisticLauncher);
    if (mTriggerDropper && other->mTriggerDropper)
        mTriggerDropper->CopySettingsFrom(*other->mTriggerDropper);
    if (mSignalGenerator)
        mSignalGenerator->CopySettingsFrom(other->mSignalGenerator);
}

QWidget* PageToolPalette::GetCurveFitEditorWidget() const
{
    return mCurveFitEditor ? mCurveFitEditor->GetPanel() : nullptr;
}

ICurveFitEditor* PageToolPalette::GetCurveFitEditor() const
{
    return mCurveFitEditor ? mCurveFitEditor->GetCurveFitEditor() : nullptr;
}

// Gives -1 while the palette is its own top-level window. Callers take a negative width to mean
// that there is no window to limit them.
int PageToolPalette::MainWindowWidth() const
{
    const QWidget* top = window();
    return top && top != this ? top->width() : -1;
}

// Reports whether an unpinned, visible palette has reached the window's width less 50. In a window
// 800 wide the limit is 750: a palette of 760 gets 750 back, one of 700 gets false. The argument
// is written only on true, and a limit too small for two button columns is refused.
bool PageToolPalette::FitToMainWindowWidth(int& width)
{
    const int windowWidth = MainWindowWidth();
    if (windowWidth < 0 || !isVisible() || mPinned)
        return false;
    const int limit = windowWidth - 50;
    if (this->width() < limit || 2 * mButtonFrame->width() >= limit)
        return false;
    mToolAreaWidth = limit;
    width = limit;
    return true;
}

// The point is in the parent's coordinates, or in the palette's own when it has no parent.
bool PageToolPalette::IsPointOnButtonFrame(const QPoint& point) const
{
    const QPoint local = mButtonFrame->mapFrom(parentWidget() ? parentWidget() : this, point);
    return mButtonFrame->rect().contains(local);
}

// The tool area counts when it is visible or mOpen is set, so the hint can include it before it is
// on screen. The huge height asks for as much vertical room as the layout can give.
QSize PageToolPalette::sizeHint() const
{
    int width = mButtonColumnSize.width();
    if (mToolArea && (mToolArea->isVisible() || mOpen))
        width += mToolArea->width();
    return QSize(width, 16777215);
}

// Same width as the hint, so a layout keeps room for the open tool area, while the height may
// shrink to nothing.
QSize PageToolPalette::minimumSizeHint() const
{
    return QSize(sizeHint().width(), 0);
}

// Brings the shared tools into this palette's layout in list order and matches each tool's
// visibility to its button. Running it again is harmless to the order, since a tool already in its
// place is not moved.
void PageToolPalette::AdoptSharedTools()
{
    if (mToolLayout->count() > mToolWidgets.size())
        return;
    int layoutIndex = 0;
    for (int position = 0; position < mToolWidgets.size(); ++position) {
        QWidget* tool = mToolWidgets.at(position);
        if (!tool)
            continue;
        if (!IsOwnTool(tool)) {
            if (position == 2)
                mCalibration = qobject_cast<CalibrationTool*>(tool);
            else if (position == 5)
                mDigitalTimer = qobject_cast<DigitalTimerTool*>(tool);
            else if (position == 7)
                mDigitalOutput = qobject_cast<DigitalOutputTool*>(tool);
            // These two can change height while open; eventFilter answers that by scrolling their
            // bottom into view.
            if (position == 2 || position == 5)
                tool->installEventFilter(this);
            // layoutIndex counts the tools met so far and lags behind position when entries are
            // null. After a release the signal generator may be first in the layout; inserting the
            // four shared tools before it at 0 to 3 puts it back at 4.
            QLayoutItem* item = mToolLayout->itemAt(layoutIndex);
            if (!item || item->widget() != tool) {
                tool->setParent(mToolFrame);
                mToolLayout->insertWidget(layoutIndex, tool);
            }
        }
        tool->setVisible(mButtons.at(position)->isChecked());
        ++layoutIndex;
    }
}

// Takes the shared tools out of the layout but leaves their parent unchanged; the next palette to
// adopt them sets a new one. The palette's own tools stay in the layout.
void PageToolPalette::ReleaseSharedTools()
{
    for (QWidget* tool : mToolWidgets) {
        if (tool && !IsOwnTool(tool))
            mToolLayout->removeWidget(tool);
    }
    for (QWidget* tool : { static_cast<QWidget*>(mCalibration), static_cast<QWidget*>(mDigitalTimer),
             static_cast<QWidget*>(mDigitalOutput) }) {
        if (tool)
            tool->removeEventFilter(this);
    }
    // Cleared so that GetToolWidget, IsPaletteTool and eventFilter stop treating these tools as
    // belonging to this palette.
    mCalibration = nullptr;
    mDigitalTimer = nullptr;
    mDigitalOutput = nullptr;
}

void PageToolPalette::showEvent(QShowEvent* event)
{
    ConfigurableToolBar::showEvent(event);
    // Has to happen on each show, because another page's palette may have taken the shared tools
    // in the meantime.
    AdoptSharedTools();
    if (mFirstShow) {
        if (mToolArea->isVisible())
            LimitToolAreaWidth(true, true);
        RunAttentionBlink();
    }
    // The machine keeps running across hiding, so a repeated show must not start it a second time.
    if (!mStateMachine->isRunning())
        StartStateMachine();
}

void PageToolPalette::hideEvent(QHideEvent* event)
{
    ConfigurableToolBar::hideEvent(event);
    ReleaseSharedTools();
}

// Places the button column and the tool area by hand, with the column on the left, or on the right
// in a right-to-left layout.
void PageToolPalette::resizeEvent(QResizeEvent* event)
{
    ConfigurableToolBar::resizeEvent(event);
    const QSize size = event->size();
    const int column = mButtonColumnSize.width();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    mButtonFrame->setGeometry(rightToLeft ? size.width() - column : mButtonFrame->x(), mButtonFrame->y(),
        mButtonFrame->width(), size.height());
    if (mToolArea->isVisible()) {
        int width = std::abs(size.width() - mButtonFrame->width());
        const int windowWidth = MainWindowWidth();
        // Keeps 50 pixels of the window free. With a window of 1000, a column of 100 and a wanted
        // width of 900, 1000 is less than 1050, so the wanted width drops to 850.
        if (windowWidth >= 0 && windowWidth < mToolAreaWidth + column + 50)
            mToolAreaWidth = windowWidth - column - 50;
        width = qMin(width, mToolAreaWidth);
        // In a very narrow window the remembered width can turn negative, for example 120 - 100 -
        // 50 = -30, so it is raised to 0 before it becomes a geometry.
        mToolArea->setGeometry(rightToLeft ? 0 : column, 0, qMax(width, 0), size.height());
    }
    UpdateStateGeometries();
    emit SignalResized(size);
}

// Applies the same window limit as resizeEvent without waiting for a resize. It can lower the
// remembered width but does not raise it. forced skips the visibility test, and apply also shrinks
// the widget at once.
void PageToolPalette::LimitToolAreaWidth(bool forced, bool apply)
{
    if (!forced && !mToolArea->isVisible())
        return;
    const int windowWidth = MainWindowWidth();
    const int column = mButtonColumnSize.width();
    if (windowWidth < 0 || windowWidth >= mToolAreaWidth + column + 50)
        return;
    mToolAreaWidth = windowWidth - column - 50;
    if (apply && mToolArea->width() > mToolAreaWidth)
        mToolArea->resize(qMax(mToolAreaWidth, 0), mToolArea->height());
}

// The strip is the layout margin set in SetupTitleBar and lies on the side away from the buttons.
bool PageToolPalette::IsOnResizeEdge(const QPoint& point) const
{
    if (!mToolArea->isVisible())
        return false;
    const QRect area = mToolArea->geometry();
    const QMargins margins = verticalLayout->contentsMargins();
    // QRect::right() is the last column inside the rectangle, hence the + 1. An area from 100 with
    // width 400 ends at 499, and a margin of 5 gives the strip 495 to 499.
    const QRect edge = layoutDirection() == Qt::RightToLeft
        ? QRect(area.left(), area.top(), margins.left(), area.height())
        : QRect(area.right() - margins.right() + 1, area.top(), margins.right(), area.height());
    return edge.contains(point);
}

void PageToolPalette::UpdateCursor(const QPoint& point)
{
    if (mDragging || IsOnResizeEdge(point))
        setCursor(Qt::SplitHCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void PageToolPalette::leaveEvent(QEvent* event)
{
    ConfigurableToolBar::leaveEvent(event);
    // While dragging, the pointer may leave the palette, and the split cursor has to stay until
    // the button is released.
    if (!mDragging)
        setCursor(Qt::ArrowCursor);
}

void PageToolPalette::mousePressEvent(QMouseEvent* event)
{
    if (mOpen && event->button() == Qt::LeftButton && IsOnResizeEdge(event->pos())) {
        mDragging = true;
        // Not updated during the drag, so later moves are measured from the press point and
        // rounding or clamping does not add up.
        mLastX = event->globalPos().x();
        // The edge that must stay still: the left one, or the right one in a right-to-left layout.
        mAnchor = layoutDirection() == Qt::RightToLeft ? geometry().right() : geometry().left();
        // Holds the palette's whole width at the moment of the press, to which the movement is
        // added.
        mDragOffset = width();
        event->accept();
        return;
    }
    ConfigurableToolBar::mousePressEvent(event);
}

void PageToolPalette::mouseMoveEvent(QMouseEvent* event)
{
    UpdateCursor(event->pos());
    if (!mDragging || event->globalPos().x() == mLastX) {
        ConfigurableToolBar::mouseMoveEvent(event);
        return;
    }
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Positive when the pointer moves away from the buttons, in either layout direction.
    const int moved = rightToLeft ? mLastX - event->globalPos().x() : event->globalPos().x() - mLastX;
    const int windowWidth = MainWindowWidth();
    // The lower bound is applied first and the window's limit last, so the window wins if they
    // conflict. Starting at 500 and moving 300 gives 800, which a window of 800 cuts to 750.
    int width = qMax(mDragOffset + moved, 2 * mButtonFrame->width());
    if (windowWidth >= 0)
        width = qMin(width, windowWidth - 50);
    if (width != this->width()) {
        const QRect current = geometry();
        // Right-to-left keeps the right edge in place: with the anchor at 999 and a width of 300,
        // x becomes 700 and the right edge is 999 again.
        setGeometry(rightToLeft ? mAnchor - width + 1 : mAnchor, current.top(), width, current.height());
        // sizeHint depends on the tool area's width, so the layout around a pinned palette must be
        // told to ask for it again.
        if (mPinned)
            updateGeometry();
    }
    event->accept();
}

void PageToolPalette::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mDragging) {
        ConfigurableToolBar::mouseReleaseEvent(event);
        return;
    }
    mDragging = false;
    // Makes the dragged size the new wanted width, without the button column: a palette of 600
    // with a column of 100 stores 500.
    mToolAreaWidth = width() - mButtonColumnSize.width();
    UpdateCursor(event->pos());
    event->accept();
}

// Only observes; the event goes on to the base class in either case.
bool PageToolPalette::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == mToolArea || watched == mScrollArea || watched == mPinButton) {
        // Child widgets without a cursor of their own show the palette's, so the split cursor
        // would otherwise remain once the pointer moves from the edge onto them.
        if (type == QEvent::Enter && !mDragging)
            setCursor(Qt::ArrowCursor);
    } else if (watched && (watched == mCalibration || watched == mDigitalTimer)) {
        if (type == QEvent::Resize || type == QEvent::LayoutRequest)
            emit SignalBringBottomIntoView(static_cast<QWidget*>(watched));
    }
    return ConfigurableToolBar::eventFilter(watched, event);
}

void PageToolPalette::SlotBringIntoView(QWidget* widget)
{
    if (!widget || !mScrollArea)
        return;
    // ensureWidgetVisible needs a widget inside the scrolled frame, and the parent test makes sure
    // of that. In the other cases the list returns to its top.
    if (mMultiToolSelect && widget->parentWidget() == mToolFrame)
        mScrollArea->ensureWidgetVisible(widget, 50, 50);
    else
        mScrollArea->verticalScrollBar()->setValue(0);
}

void PageToolPalette::SlotBringBottomIntoView(QWidget* widget)
{
    // The signal is queued, so by now the tool may have moved to another palette's frame, where
    // its position means nothing to this scroll area.
    if (!widget || !mScrollArea || widget->parentWidget() != mToolFrame)
        return;
    const int shown = mScrollArea->viewport()->height();
    if (widget->height() > shown)
        mScrollArea->viewport()->updateGeometry();
    const QRect place = widget->geometry();
    if (widget != mDigitalTimer) {
        // QRect::bottom() is the last row inside the tool, so + 1 asks for the row just below it.
        mScrollArea->ensureVisible(place.left(), place.bottom() + 1, 0, 0);
        return;
    }
    // The timers' bottom comes into view, but never at the cost of their heading: opening the tool
    // lays it out anew, and a tool taller than the view stays at its top.
    QScrollBar* bar = mScrollArea->verticalScrollBar();
    const int bottomInView = place.y() + place.height() - shown;
    // Scrolls down as far as the bottom needs, but not past the tool's top. In a view of 400, a
    // tool at 300 with height 200 needs 100, so a bar at 50 moves to 100. With height 600 it would
    // need 500 and is held at 300.
    bar->setValue(std::min(std::max(bar->value(), bottomInView), place.y()));
}
