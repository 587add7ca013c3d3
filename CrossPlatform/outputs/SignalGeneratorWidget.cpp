// SignalGeneratorWidget: construction and layout from what the output declares.
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"

#include "CrossPlatform/outputs/BogusOutput.h"
#include "CrossPlatform/outputs/ParameterDescriptor.h"
#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorNumPlaceWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Used as the column span of a numeric editor, not as a row count: the label takes column 0 and
// the editor columns 1 to 6. The combo boxes pass -1 instead, which stretches them to the grid's
// right edge.
constexpr int GeneratorRowSpan = 6;
constexpr int GeneratorLimitSpan = 5;
// Bounds the index into WaveIcons, so it must equal the number of entries there. Raising it
// without adding an icon would make WaveIconName read past the array.
constexpr int LastGeneratorWave = 14;
// The wave texts are one unbroken run of ids in wave code order: code 1 has 16021 and code 14 has
// 16034. A wave whose text lies elsewhere can't be served by the addition in WaveTextId.
constexpr int FirstWaveText = 16021;
// The position in this array is the sweep type code: it becomes the combo item's data and is
// matched with what the output reports. Reordering the texts would therefore change the meaning of
// the codes. CurrentLimitTexts works the same way.
constexpr int SweepTexts[] = { 16038, 16039, 16040, 16041 };
constexpr int CurrentLimitTexts[] = { 16035, 16036, 16037 };
constexpr int AutomaticOutputType = 9;
constexpr double DegreesPerRadian = 57.2957795;

// The wave icons, by code from 1.
const char* const WaveIcons[] = { "signal_Sine.ico", "signal_Square.ico", "signal_Triangle.ico",
    "signal_RampUp.ico", "signal_RampDown.ico", "signal_PosSquare.ico", "signal_PosRampUp.ico",
    "signal_PosRampDown.ico", "signal_DC.ico", "signal_External.ico", "signal_ModSine.ico",
    "signal_ModTriangle.ico", "signal_ModRampUp.ico", "signal_ModRampDown.ico" };

QString UnitName(int code)
{
    return ZHWResourceInfo::Instance().GetUnitName(code);
}

QString UnitNameByKey(const char* key)
{
    return ZHWResourceInfo::Instance().GetUnitNameByKey(QString::fromLatin1(key));
}

// The parent owns the label. The Minimum horizontal policy keeps the layout from squeezing the
// label below the width its text needs.
QLabel* RowLabel(QWidget* parent, int textId)
{
    auto* label = new QLabel(ZResourceManager::GetString(textId), parent);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return label;
}

} // namespace

// Codes start at 1 and the array at 0, so code 9 reads entry 8, "signal_DC.ico". A code outside 1
// to 14 gives a null string, on which BuildWaveformRows adds the item without an icon.
QString SignalGeneratorWidget::WaveIconName(int waveType)
{
    if (waveType < 1 || waveType > LastGeneratorWave)
        return QString();
    return QString::fromLatin1(WaveIcons[waveType - 1]);
}

// Code 9 gives 16021 + 9 - 1 = 16029. Zero means that there is no text, and callers must test for
// it before asking for the string.
int SignalGeneratorWidget::WaveTextId(int waveType)
{
    return waveType >= 1 && waveType <= LastGeneratorWave ? FirstWaveText + waveType - 1 : 0;
}

// Codes 9 and 10, the DC and external entries of WaveIcons, fall between the two ranges and are
// not periodic, nor is any code outside 1 to 14. BuildLayout uses this to decide whether the
// frequency row must be shown.
bool SignalGeneratorWidget::IsPeriodicWave(int waveType)
{
    return (waveType >= 1 && waveType <= 8) || (waveType >= 11 && waveType <= 14);
}

// Only the range is indispensable. The start value comes from the first source that answers: the
// output's present value, its default, then the minimum of the range. A true result therefore
// means that the value and the target place are filled in too.
bool SignalGeneratorWidget::ReadParameterDescriptor(Korvel::IOutput& output, int kind, ParameterDescriptor& d)
{
    if (!output.GetParameterRange(kind, d.mMinimum, d.mMaximum, d.mLowestPlace, d.mHighestPlace))
        return false;
    double value = 0.0;
    int place = 0;
    if (output.GetParameter(kind, value)) {
        d.mValue = value;
        // An output may know its value but not the precision; the lowest place of the range then
        // serves as the target place.
        d.mTargetPlace = output.GetParameterPrecision(kind, place) ? place : d.mLowestPlace;
    } else if (output.GetParameterDefault(kind, value, place)) {
        d.mValue = value;
        d.mTargetPlace = place;
    } else {
        d.mValue = d.mMinimum;
        d.mTargetPlace = d.mLowestPlace;
    }
    return true;
}

// The order matters: bind the output, build the controls from it, settle the mode and the wave,
// and only then register the panel's state for the output.
SignalGeneratorWidget::SignalGeneratorWidget(WorkbookPageTool* tool, Korvel::IOutput* output, QWidget* parent)
    : OutputResourceToolWidget(output, tool, parent)
    , mToolWidget(tool)
{
    // The mFixed members have no initializers of their own, so these copies give them defined
    // values even when there is no output. BuildWaveformRows later takes five of them again, once
    // the output's values are in the record.
    mFixedAmplitude = mSettings.mAmplitude;
    mFixedDCVoltage = mSettings.mDCVoltage;
    mFixedFrequency = mSettings.mFrequency;
    mFixedPhase = mSettings.mPhase;
    mFixedDutyCycle = mSettings.mDutyCycle;
    mFixedPercent = mSettings.mPercent;
    // BuildLayout dereferences mOutput, and this call is what sets it, so it can't be moved below.
    // No row exists yet at this point, so whatever binding does to the controls must cope with
    // null pointers.
    BindOutput(output, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setFrameShape(QFrame::StyledPanel);
    // Leaves all control pointers null, so code that runs on such a panel has to check them before
    // use.
    if (!output)
        return;
    BuildLayout();
    // This output type starts in automatic mode. The record's flag has to be set before
    // SetOutputState below, because UsesAuto() returns that flag. The mode member and the switch
    // buttons are set together so that they agree.
    if (output->GetOutputID() == AutomaticOutputType) {
        mSettings.mUseAuto = true;
        SetOutputModeMember(AutoOffMode);
        if (mSwitch)
            mSwitch->SetModeButtons(AutoOffMode);
    }
    // Stays 0 when there is no manager, which then counts as unclaimed.
    int claim = 0;
    if (PageToolManager* manager = PageToolManager::Instance())
        manager->GetOutputState(output, this, claim);
    int wave = mSettings.mWaveType;
    // With no claim on the output, its own waveform decides and the record's is dropped. The range
    // is tested on the double before the cast: 3.0 gives wave 3, while 0, 20 or a failed read
    // gives the sine wave. With a claim above zero the record's wave stays.
    if (claim <= 0) {
        double current = 0.0;
        const bool known = output->GetParameter(OrvikOutput::WaveformParameter, current);
        wave = known && current >= 1 && current <= LastGeneratorWave ? int(current)
                                                                     : SignalGeneratorSettings::SineWave;
    }
    // Selecting in code doesn't emit activated, so OnSelectWaveformType does not run and the rows
    // have to be updated explicitly.
    if (mWaveCombo) {
        SelectData(mWaveCombo, wave);
        UpdateControlsForWaveType(wave, true);
    }
    // Stored outside the combo branch, so an output without a waveform parameter gets a wave type
    // in the record as well.
    mSettings.mWaveType = wave;
    UpdateZeroOnStart(true);
    SetOutputState(OffClaim, UsesAuto());
}

// The output is switched off first, while the panel still has its claim and its child widgets;
// QWidget deletes the children only after this body. Virtual calls made here reach this class's
// versions, not those of a derived panel.
SignalGeneratorWidget::~SignalGeneratorWidget()
{
    // The shared BogusOutput instance is no real output of this panel, so it is not switched off.
    if (mOutput && mOutput != &BogusOutput::Instance() && IsActive())
        SetOutputMode(OffMode, -1, false);
    UnsubscribeExperimentControl();
    // The base forgets the claim of the first output only; a rebound panel forgets its own.
    int state = 0;
    PageToolManager* manager = PageToolManager::Instance();
    // The entry is removed only if the manager confirms one for this output and this panel, so a
    // claim held by another panel survives. The state itself is not needed here.
    if (manager && mOutput && manager->GetOutputState(mOutput, this, state))
        manager->RemoveOutput(mOutput);
}

// Returns null once ReleaseTool has run, so callers must check.
QWidget* SignalGeneratorWidget::GetTool() const
{
    return mToolWidget;
}

// Every combo of the panel should be made here: the event filter installed below is what lets
// eventFilter see its wheel events before the combo does.
QComboBox* SignalGeneratorWidget::MakeCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    combo->installEventFilter(this);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return combo;
}

// The rows come first, then the limits section, then the switch and the labels. Functions called
// while the rows are being built, such as UpdateControlsForWaveType, therefore meet null pointers
// for all that is created later.
void SignalGeneratorWidget::BuildLayout()
{
    mParameterFrame = new QFrame(this);
    mParameterFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* parameterLayout = new QVBoxLayout(mParameterFrame);
    parameterLayout->setContentsMargins(0, 0, 0, 0);
    mGrid = new QGridLayout();
    mGrid->setSpacing(2);
    auto* main = new QVBoxLayout(this);
    main->setSpacing(2);
    main->setContentsMargins(2, 2, 2, 2);
    auto* readOuts = new QHBoxLayout();

    mSettings.mDeviceType = mOutput->GetOutputID();
    // Each builder takes the first free grid row and returns the next one, so parameters that the
    // output does not declare leave no gaps.
    int row = BuildWaveformRows(mGrid, 0);
    // The sweep rows make sense only with a sweep type to choose, so they depend on the combo that
    // BuildWaveformRows has just made or left null. They start hidden, and a periodic wave gets
    // its frequency row back if that was hidden.
    if (mSweepCombo) {
        BuildSweepRows(mGrid, row);
        for (SignalGeneratorNumPlaceWidget* sweep : GetSweepRows())
            sweep->SetRowVisible(false);
        // isHidden is the right question here: isVisible is false for every row as long as the
        // panel itself is not on screen.
        if (IsPeriodicWave(mSettings.mWaveType) && mFrequencyRow && mFrequencyRow->isHidden())
            mFrequencyRow->SetRowVisible(true);
    }
    // Until this call mGrid has no parent widget, which is why AddUnitRow needs a fallback parent
    // for the sweep rows built above.
    parameterLayout->addLayout(mGrid);
    BuildLimitsSection(parameterLayout);

    mSwitch
        = new ToolPaletteExpressionModeWidget(this, mOutput, QStringLiteral("SGSwitchExp"), 0, this, true);

    mRMSLabel = new QLabel(this);
    mRMSLabel->setObjectName(QStringLiteral("RMSValueLabel"));
    mRMSLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mRMSLabel->setAlignment(Qt::AlignCenter);
    // Read-back 0 feeds the RMS label and read-back 1 the over-current label. An output that can't
    // deliver a value gets its label hidden instead of a misleading zero.
    double rms = 0.0;
    if (mOutput->ReadBack(0, rms))
        ShowRMS(rms);
    else
        mRMSLabel->hide();

    mOvercurrentLabel = new QLabel(ZResourceManager::GetString(16042), this);
    mOvercurrentLabel->setObjectName(QStringLiteral("OvercurrentLabel"));
    mOvercurrentLabel->setAlignment(Qt::AlignCenter);
    double overcurrent = 0.0;
    // The over-current value is a flag carried as a double: anything other than zero shows the
    // label, while a failed read hides it.
    mOvercurrentLabel->setVisible(mOutput->ReadBack(1, overcurrent) && overcurrent != 0.0);

    mWarningLabel = new QLabel(this);
    mWarningLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mWarningLabel->setAlignment(Qt::AlignCenter);
    mWarningLabel->setWordWrap(true);
    mWarningLabel->hide();
    mNoteLabel = new QLabel(ZResourceManager::GetString(13151), this);
    mNoteLabel->setWordWrap(true);

    main->addWidget(mParameterFrame);
    main->addWidget(mSwitch);
    readOuts->addWidget(mRMSLabel);
    readOuts->addWidget(mOvercurrentLabel);
    main->addLayout(readOuts);
    main->addWidget(mWarningLabel);
    main->addWidget(mNoteLabel);
    // Now that all controls exist, the rows are fitted once more to the recorded wave. The update
    // inside BuildWaveformRows is skipped when the output runs its default wave, and it runs
    // before the sweep and limits rows exist.
    UpdateControlsForWaveType(mSettings.mWaveType, false);
}

// Builds one label and editor pair for a parameter that can also be driven by an expression. The
// row counter is advanced only on success; on null it, the range and the record stay as they were.
// The member pointer names the field of the record that receives the output's value, so one
// function serves all five parameters.
SignalGeneratorExpressionNumPlaceWidget* SignalGeneratorWidget::AddExpressionRow(QGridLayout* grid, int& row,
    int kind, const char* nameKey, int expressionSlot, int labelText, const QString& firstUnit,
    const QString& secondUnit, double factor, int modeText, int expressionText, const char* valueSlot,
    double SignalGeneratorSettings::*field, Range* range)
{
    ParameterDescriptor descriptor;
    if (!mOutput->HasParameter(kind) || !ReadParameterDescriptor(*mOutput, kind, descriptor))
        return nullptr;
    // The range is kept in the panel beside the editor's own descriptor, for use after the editor
    // has been built.
    range->mMinimum = descriptor.mMinimum;
    range->mMaximum = descriptor.mMaximum;
    mSettings.*field = descriptor.mValue;
    auto* widget = new SignalGeneratorExpressionNumPlaceWidget(
        this, QString::fromLatin1(nameKey), expressionSlot, mParameterFrame);
    // The slots travel as strings made by SLOT(), which Qt resolves at run time. Renaming a slot
    // or changing its parameters still compiles but breaks the connection, so the strings must
    // follow the declarations in the header.
    widget->SetupEditor(widget, firstUnit, secondUnit, factor, descriptor, modeText, expressionText, this,
        valueSlot, SLOT(SlotEditorUnitChanged(ZNumberPlaceUnitEditor*, int, int)));
    QLabel* label = RowLabel(mParameterFrame, labelText);
    widget->SetLabel(label);
    grid->addWidget(label, row, 0);
    grid->addWidget(widget, row, 1, 1, GeneratorRowSpan);
    ++row;
    return widget;
}

// The rows are built in their order on screen, and the combo is matched to the output's present
// wave only at the end, when there are rows to show or hide. Returns the first free grid row.
int SignalGeneratorWidget::BuildWaveformRows(QGridLayout* grid, int row)
{
    QWidget* parent = mParameterFrame;
    if (mOutput->HasParameter(OrvikOutput::WaveformParameter)) {
        mWaveLabel = RowLabel(parent, 16005);
        mWaveCombo = MakeCombo(parent);
        QVector<int> waves;
        int defaultIndex = 0;
        mOutput->GetWaveTypes(waves, defaultIndex);
        // The wave code goes into the item's data, since the list may hold any subset in any order
        // and the index says nothing about the code. A code outside 1 to 14 still gets an item,
        // with an empty name and no icon.
        for (int wave : qAsConst(waves)) {
            const QString icon = WaveIconName(wave);
            const int text = WaveTextId(wave);
            const QString name = text != 0 ? ZResourceManager::GetString(text) : QString();
            if (icon.isEmpty())
                mWaveCombo->addItem(name, wave);
            else
                mWaveCombo->addItem(ZImageIcon::Load(icon), name, wave);
        }
        // Keeps the output's default inside the list: index 5 with three waves becomes 2, and an
        // empty list gives -1, which means no selection.
        mWaveCombo->setCurrentIndex(qBound(-1, defaultIndex, mWaveCombo->count() - 1));
        // activated is emitted only for a choice made by the user, so the setCurrentIndex calls in
        // this file can't be mistaken for one. With currentIndexChanged, building the panel would
        // already trigger the slot.
        connect(mWaveCombo, QOverload<int>::of(&QComboBox::activated), this,
            &SignalGeneratorWidget::OnSelectWaveformType);
        grid->addWidget(mWaveLabel, row, 0);
        grid->addWidget(mWaveCombo, row, 1, 1, -1);
        ++row;
    }
    if (mOutput->HasParameter(OrvikOutput::SweepTypeParameter)) {
        mSweepLabel = RowLabel(parent, 16013);
        mSweepCombo = MakeCombo(parent);
        for (int type = 0; type < int(std::size(SweepTexts)); ++type)
            mSweepCombo->addItem(ZResourceManager::GetString(SweepTexts[type]), type);
        connect(mSweepCombo, QOverload<int>::of(&QComboBox::activated), this,
            &SignalGeneratorWidget::OnSelectSweepType);
        grid->addWidget(mSweepLabel, row, 0);
        grid->addWidget(mSweepCombo, row, 1, 1, -1);
        ++row;
        double sweep = 0.0;
        // None of the sweep rows exists yet, nor does the frequency row, so UpdateSweepRows has to
        // accept null rows here.
        if (mOutput->GetParameter(OrvikOutput::SweepTypeParameter, sweep)) {
            SelectData(mSweepCombo, int(sweep));
            mSettings.mSweepType = int(sweep);
            UpdateSweepRows(mSettings.mWaveType, mSettings.mSweepType, false);
        }
    }
    using S = SignalGeneratorSettings;
    using Row = SignalGeneratorExpressionNumPlaceWidget;
    // The factor tells how many of the first unit make one of the second, as the phase row shows
    // with deg, rad and 57.2957795. The duty cycle has a single unit, so it passes the same name
    // twice with a factor of 1.
    mFrequencyRow = AddExpressionRow(grid, row, OrvikOutput::FrequencyParameter, "SGFreqExp",
        Row::FrequencySlot, 16006, UnitName(7936), UnitName(7937), 1000.0, 16053, 16057,
        SLOT(OnFrequencyChanged(double, int)), &S::mFrequency, &mFrequencyRange);
    mPhaseRow = AddExpressionRow(grid, row, OrvikOutput::PhaseParameter, "SGPhaseExp", Row::PhaseSlot, 16072,
        UnitNameByKey("deg"), UnitNameByKey("rad"), DegreesPerRadian, 16073, 16074,
        SLOT(OnPhaseChanged(double, int)), &S::mPhase, &mPhaseRange);
    mDutyCycleRow = AddExpressionRow(grid, row, OrvikOutput::DutyCycleParameter, "SGDutyCycleExp",
        Row::DutyCycleSlot, 13520, UnitName(5376), UnitName(5376), 1.0, 13544, 13522,
        SLOT(OnDutyCycleChanged(double, int)), &S::mDutyCycle, &mDutyCycleRange);
    mDCVoltageRow = AddExpressionRow(grid, row, OrvikOutput::DCVoltageParameter, "SGDCVExp",
        Row::DCVoltageSlot, 16007, UnitName(1024), UnitName(1025), 0.001, 16054, 16058,
        SLOT(OnDCVoltageChanged(double, int)), &S::mDCVoltage, &mDCVoltageRange);
    mAmplitudeRow = AddExpressionRow(grid, row, OrvikOutput::AmplitudeParameter, "SGAmplExp",
        Row::AmplitudeSlot, 16008, UnitName(1024), UnitName(1025), 0.001, 16055, 16059,
        SLOT(OnAmplitudeChanged(double, int)), &S::mAmplitude, &mAmplitudeRange);
    // Must follow the rows: AddExpressionRow has just put the output's values into the record.
    // Copied earlier, these would hold the record's initial values, and the output would receive
    // those when an expression stops driving a parameter.
    mFixedDCVoltage = mSettings.mDCVoltage;
    mFixedAmplitude = mSettings.mAmplitude;
    mFixedFrequency = mSettings.mFrequency;
    mFixedPhase = mSettings.mPhase;
    mFixedDutyCycle = mSettings.mDutyCycle;
    // Both rows start hidden; UpdateControlsForWaveType brings back what the chosen wave needs.
    if (mDutyCycleRow)
        mDutyCycleRow->SetRowVisible(false);
    if (mDCVoltageRow)
        mDCVoltageRow->SetRowVisible(false);

    // The percentage has one unit and no expression, so it uses the plain editor and is built here
    // rather than through AddExpressionRow.
    ParameterDescriptor percent;
    if (mOutput->HasParameter(OrvikOutput::PercentParameter)
        && ReadParameterDescriptor(*mOutput, OrvikOutput::PercentParameter, percent)) {
        mSettings.mPercent = percent.mValue;
        mPercentRow = new SignalGeneratorNumPlaceWidget(parent);
        mPercentRow->SetupEditor(parent, UnitName(5376), percent, this, SLOT(OnPercentChanged(double, int)));
        QLabel* label = RowLabel(parent, 16009);
        mPercentRow->SetLabel(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(mPercentRow, row, 1, 1, GeneratorRowSpan);
        mPercentRow->SetRowVisible(false);
        ++row;
    }

    // Compares the output's present wave with the default chosen above. With waves 1, 2 and 9,
    // default index 0 and present wave 9, the index moves from 0 to 2 and the rows are updated for
    // wave 9. With present wave 1 the index stays 0 and the update is left to BuildLayout. If the
    // output can't tell its wave, the default stays selected and the record is untouched.
    if (mWaveCombo) {
        int defaultIndex = 0;
        QVector<int> waves;
        mOutput->GetWaveTypes(waves, defaultIndex);
        const int before = mWaveCombo->currentIndex();
        mWaveCombo->setCurrentIndex(qBound(-1, defaultIndex, mWaveCombo->count() - 1));
        double current = 0.0;
        if (mOutput->GetParameter(OrvikOutput::WaveformParameter, current)) {
            SelectData(mWaveCombo, int(current));
            if (mWaveCombo->currentIndex() != before)
                UpdateControlsForWaveType(int(current), false);
            mSettings.mWaveType = int(current);
            UpdateZeroOnStart(true);
        }
    }
    return row;
}

// Places the label but not the editor, and does not advance the row: the caller adds the editor,
// because the sweep and limits grids use different spans. Null means that nothing was added and
// the record was not touched.
SignalGeneratorNumPlaceWidget* SignalGeneratorWidget::AddUnitRow(QGridLayout* grid, int row, int kind,
    int labelText, const QString& firstUnit, const QString& secondUnit, double factor, const char* valueSlot,
    double SignalGeneratorSettings::*field)
{
    ParameterDescriptor descriptor;
    if (!mOutput->HasParameter(kind) || !ReadParameterDescriptor(*mOutput, kind, descriptor))
        return nullptr;
    mSettings.*field = descriptor.mValue;
    // The limits grid is created on its frame and finds it here. The main grid has not been added
    // to a layout yet when the sweep rows are built, so it reports no parent widget and
    // mParameterFrame is used.
    QWidget* parent = grid->parentWidget() ? grid->parentWidget() : mParameterFrame;
    auto* widget = new SignalGeneratorNumPlaceWidget(parent);
    widget->SetupUnitEditor(parent, firstUnit, secondUnit, factor, descriptor, this, valueSlot,
        SLOT(SlotEditorUnitChanged(ZNumberPlaceUnitEditor*, int, int)));
    QLabel* label = RowLabel(parent, labelText);
    widget->SetLabel(label);
    grid->addWidget(label, row, 0);
    return widget;
}

int SignalGeneratorWidget::BuildSweepRows(QGridLayout* grid, int row)
{
    using S = SignalGeneratorSettings;
    // One entry for each sweep row, in the order in which they appear. The last member is the
    // address of the panel's own row pointer, so the loop can fill in the right member;
    // GetSweepRows lists the same four in the same order.
    const struct
    {
        int mKind;
        int mText;
        int mFirstUnit;
        int mSecondUnit;
        double mFactor;
        const char* mSlot;
        double S::*mField;
        SignalGeneratorNumPlaceWidget** mRow;
    } rows[] = {
        { OrvikOutput::SweepInitFreqParameter, 16014, 7936, 7937, 1000.0,
            SLOT(OnInitialFrequencyChanged(double, int)), &S::mInitFreq, &mInitFreqRow },
        { OrvikOutput::SweepFinalFreqParameter, 16015, 7936, 7937, 1000.0,
            SLOT(OnFinalFrequencyChanged(double, int)), &S::mFinalFreq, &mFinalFreqRow },
        { OrvikOutput::SweepDurationParameter, 16017, 256, 259, 60.0,
            SLOT(OnSweepDurationChanged(double, int)), &S::mDuration, &mDurationRow },
        { OrvikOutput::SweepStepFreqParameter, 16016, 7936, 7937, 1000.0,
            SLOT(OnStepFrequencyChanged(double, int)), &S::mStepFreq, &mStepFreqRow },
    };
    // A parameter that the output lacks writes null to its member and uses up no grid row.
    // Starting at row 7 without a duration, initial goes to 7, final to 8 and step to 9, and 10 is
    // returned.
    for (const auto& sweepRow : rows) {
        *sweepRow.mRow = AddUnitRow(grid, row, sweepRow.mKind, sweepRow.mText, UnitName(sweepRow.mFirstUnit),
            UnitName(sweepRow.mSecondUnit), sweepRow.mFactor, sweepRow.mSlot, sweepRow.mField);
        if (*sweepRow.mRow) {
            grid->addWidget(*sweepRow.mRow, row, 1, 1, GeneratorRowSpan);
            ++row;
        }
    }
    return row;
}

void SignalGeneratorWidget::BuildLimitsSection(QBoxLayout* parameterLayout)
{
    const bool offset = mOutput->HasParameter(OrvikOutput::OffsetParameter);
    const bool limit = mOutput->HasParameter(OrvikOutput::VoltageLimitParameter);
    const bool current = mOutput->HasParameter(OrvikOutput::CurrentLimitParameter);
    // The current-limit type alone makes no section.
    if (!offset && !limit)
        return;
    mLimitsFrame = new QFrame(mParameterFrame);
    mLimitsFrame->setObjectName(QStringLiteral("SGWidgetOffsetLimitFrame"));
    mLimitsFrame->setFrameShape(QFrame::Panel);
    mLimitsFrame->setFrameShadow(QFrame::Raised);
    mLimitsFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mLimitsButton = new ZToolButtonController(mLimitsFrame, true, mParameterFrame);
    mLimitsButton->setObjectName(QStringLiteral("SGWidgetButtonController"));
    mLimitsButton->SetToggleConnection(false);
    connect(mLimitsButton, &QToolButton::toggled, this, &SignalGeneratorWidget::SlotLimitsButtonToggled);
    // With the offset and at least one of the limits the button gets the common title. With the
    // voltage limit but no offset it gets the same text as the limit row's own label.
    if (offset && (limit || current))
        mLimitsButton->setText(ZResourceManager::GetString(16004));
    else if (limit && !offset)
        mLimitsButton->setText(ZResourceManager::GetString(16011));
    // The frame is left unhidden after building, so the record starts as open to match.
    mSettings.mLimitsOpen = true;

    // Created on the frame, not parentless, so that AddUnitRow makes the labels and editors
    // children of the frame and they are hidden together with it.
    auto* grid = new QGridLayout(mLimitsFrame);
    grid->setSpacing(2);
    using S = SignalGeneratorSettings;
    // The grid rows here are fixed, 0 for the offset, 2 for the limit and 3 for the current limit,
    // not counted as in the main grid. A missing offset or limit therefore does not move the
    // others.
    mOffsetRow = AddUnitRow(grid, 0, OrvikOutput::OffsetParameter, 16010, UnitName(1024), UnitName(1025),
        0.001, SLOT(OnVoltageOffsetChanged(double, int)), &S::mVOffset);
    if (mOffsetRow)
        grid->addWidget(mOffsetRow, 0, 1, 1, GeneratorLimitSpan);
    mLimitRow = AddUnitRow(grid, 2, OrvikOutput::VoltageLimitParameter, 16011, UnitName(1024), UnitName(1025),
        0.001, SLOT(OnVoltageLimitChanged(double, int)), &S::mVLimit);
    if (mLimitRow)
        grid->addWidget(mLimitRow, 2, 1, 1, GeneratorLimitSpan);
    if (current) {
        mCurrentLimitLabel = RowLabel(mLimitsFrame, 16012);
        mCurrentLimitCombo = MakeCombo(mLimitsFrame);
        for (int type = 0; type < int(std::size(CurrentLimitTexts)); ++type)
            mCurrentLimitCombo->addItem(ZResourceManager::GetString(CurrentLimitTexts[type]), type);
        connect(mCurrentLimitCombo, QOverload<int>::of(&QComboBox::activated), this,
            &SignalGeneratorWidget::OnSelectCurrentLimitType);
        grid->addWidget(mCurrentLimitLabel, 3, 0);
        grid->addWidget(mCurrentLimitCombo, 3, 1, 1, -1);
        double type = 0.0;
        if (mOutput->GetParameter(OrvikOutput::CurrentLimitParameter, type)) {
            // Shows the output's type without emitting activated, so reading it back is not taken
            // for a user's choice.
            SelectData(mCurrentLimitCombo, int(type));
            mSettings.mALimit = int(type);
        }
    }
    // The button sits beside the frame, not inside it, so it stays reachable when the frame is
    // collapsed.
    auto* section = new QVBoxLayout();
    section->setSpacing(2);
    section->addWidget(mLimitsButton);
    section->addWidget(mLimitsFrame);
    parameterLayout->addLayout(section);
}

// Returning true ends the event before the combo sees it; all other events go on to the base. A
// combo that was not created is null and never equals the watched object, so no extra check is
// needed.
bool SignalGeneratorWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel over a combo would change the wave, sweep or limit type in passing.
    if (event->type() == QEvent::Wheel
        && (watched == mWaveCombo || watched == mSweepCombo || watched == mCurrentLimitCombo))
        return true;
    return OutputResourceToolWidget::eventFilter(watched, event);
}

// Looks the item up by its stored code, not by its index: with waves 1, 2 and 9, data 9 selects
// index 2. A code that is not in the list leaves the selection as it was, and a null combo is
// accepted.
void SignalGeneratorWidget::SelectData(QComboBox* combo, int data)
{
    if (!combo)
        return;
    const int index = combo->findData(data);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Rows that the output does not declare, or that are not built yet, are left out, so callers can
// use the entries without null checks. They must not rely on a fixed position: without an initial
// frequency the final one comes first.
QList<SignalGeneratorNumPlaceWidget*> SignalGeneratorWidget::GetSweepRows() const
{
    QList<SignalGeneratorNumPlaceWidget*> rows;
    for (SignalGeneratorNumPlaceWidget* row : { mInitFreqRow, mFinalFreqRow, mDurationRow, mStepFreqRow }) {
        if (row)
            rows.append(row);
    }
    return rows;
}
