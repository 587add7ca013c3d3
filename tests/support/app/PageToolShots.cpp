// Writes PNGs for people to look at under a virtual display: an output page tool with two
// sections, one flagged with the warning sign, under code control with its notice shown; the
// workbook's tab editor open over a tab with the whole name selected; the calibration tool on its
// first step, then three steps on; and an output's mode parameter in its value state, in its
// expression state with "=2*3" typed into its calculator edit, and after that text was accepted;
// a tool-palette number parameter in both states and a tool-palette mode parameter with Auto
// checked; the signal generator tool with one and with two generator outputs, and a generator panel
// with a sine, a square with its duty cycle, a DC level, and its limits section collapsed; the Geiger
// counter panel in its voltage sweep with both sweep scrollers and the stop box; the cart fan tool with
// one panel whose start condition watches a measurement, flagged as detached, and a fan panel with its
// advanced options open, a 2 s start delay and a measurement stop condition. The warning
// sign is also checked by its pixels: the flagged button's top-left corner must differ from the plain
// one's.
// Usage: velmarin_page_tool_shots OUTPUT_FOLDER
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/ui/ProgramPictures.h"
#include "tests/support/workbook/TestOutputTool.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/outputs/IToolPaletteExpressionWidgetOwner.h"
#include "CrossPlatform/outputs/KobriFanTool.h"
#include "CrossPlatform/outputs/KobriFanWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorSettings.h"
#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/VNExpressionModeWidget.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/sensortools/GeigerCounterWidget.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void Settle()
{
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Write(const QPixmap& picture, const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "page tool shots: %s was not written\n", qPrintable(name));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The pixels of the button's top-left 16 by 16 corner that the plain button does not have.
int FlaggedPixels(const QImage& flagged, const QImage& plain)
{
    int differing = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            differing += flagged.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

bool ShootOutputTool(const QString& folder)
{
    OrvikOutput first(9);
    first.SetName(QStringLiteral("Output 1"));
    OrvikOutput second(9);
    second.SetName(QStringLiteral("Output 2"));
    TestOutputTool tool(9);
    tool.AddOutput(&first);
    tool.AddOutput(&second);
    tool.SetCodeControlled(true, false);
    tool.resize(280, 260);
    tool.show();
    Settle();
    ZToolButtonController* flagged = tool.GetToolButtonController(second.GetEUID());
    if (!flagged)
        return false;
    const QImage plain = flagged->grab().toImage();
    tool.SetWarningIcon(true, flagged);
    Settle();
    const int pixels = FlaggedPixels(flagged->grab().toImage(), plain);
    std::printf("page tool shots: the warning sign changes %d of the corner's 256 pixels\n", pixels);
    return Write(tool.grab(), folder, QStringLiteral("output-tool-sections.png")) && pixels > 40;
}

bool ShootTabEditor(const QString& folder)
{
    ZUndoStack::Initialize(true);
    PageToolManager::Create();
    bool written = false;
    {
        Workbook workbook(nullptr, true);
        workbook.resize(700, 300);
        workbook.show();
        QMetaObject::invokeMethod(&workbook, "SlotAddNewPage");
        Settle();
        QMetaObject::invokeMethod(&workbook, "SignalRenamePage");
        Settle();
        ZLineEdit* editor = workbook.GetTabBar()->GetEditor();
        std::printf("page tool shots: the editor shows \"%s\", \"%s\" selected\n", qPrintable(editor->text()),
            qPrintable(editor->selectedText()));
        written = Write(workbook.grab(QRect(0, 0, 700, 80)), folder, QStringLiteral("tab-editor.png"))
            && editor->isVisible() && editor->selectedText() == editor->text();
    }
    PageToolManager::Destroy();
    ZUndoStack::DestroyInstance();
    return written;
}

bool ShootCalibrationTool(const QString& folder)
{
    ZUndoStack::Initialize(true);
    bool written = false;
    {
        CalibrationTool tool;
        tool.resize(300, 420);
        tool.show();
        Settle();
        written = Write(tool.grab(), folder, QStringLiteral("calibration-tool.png"));
        // Steps taken stack below each other; the wizard of a tool with no hardware follows the flow
        // of a two-point calibration.
        CalibrationWizard* wizard = tool.GetWizard();
        for (int step = 0; step < 3; ++step)
            wizard->next();
        Settle();
        std::printf("page tool shots: the calibration wizard stands on page %d\n", wizard->GetCurrentId());
        written = Write(tool.grab(), folder, QStringLiteral("calibration-tool-steps.png")) && written
            && wizard->GetCurrentId() == 4;
    }
    ZUndoStack::DestroyInstance();
    return written;
}

// A switch parameter laid out as the digital output rows lay it out.
class ShotModeWidget : public VNExpressionModeWidget
{
public:
    ShotModeWidget()
        : VNExpressionModeWidget(QStringLiteral("Switch"), 0, nullptr)
    {
        auto* layout = new QGridLayout(this);
        CreateModeControls(this, this, new QButtonGroup(this), layout, 0);
        CreateCalcChooserButton(
            this, layout, 0, 4, QStringLiteral("tool_Calculator.ico"), nullptr, nullptr, QString());
        GetValueMonitor()->SetCalculationEdit(
            CreateCalculationEdit(nullptr, this, layout, 0, 0, false, nullptr, QString()));
    }
    void OnSourceValueChanged(ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override { }
    void ExpressionIdChanged(int, const QUuid&) override { }
    void ExpressionChanged(int, ZExpressionChangedEventArgs&) override { }
    void ExpressionRemoved(int, ZExpressionRemovedEventArgs&) override { }
    QUuid GetOutputId() override { return QUuid(); }
};

// A tool that owns palette parameters and takes what they tell it without doing anything.
class ShotPaletteTool : public IToolPaletteExpressionWidgetOwner
{
public:
    bool HasUserChanges() const override { return false; }
    void AddUserChange() override { }
    void RemoveUserChange() override { }
    void FocusFirstControl() override { }
    int GetOutputMode() const override { return mMode; }
    void SetOutputMode(int mode, int, bool) override { mMode = mode; }
    void SetSwitchExpressionUsed(bool, int) override { }
    void SetParameterValue(int, double, double) override { }
    void SetSubPanelExpanded(int, bool) override { }
    void ApplyExpressionValue(int, const ZDataValue&) override { }
    void SetExpressionId(int, const QUuid&) override { }
    void SetExpressionIdAndUpdate(int, const QUuid&, ZExpressionChangedEventArgs&) override { }
    void CheckValueMode(int, const QUuid&) override { }
    void OnSwitchExpressionValue(ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override { }
    void SetUseFixedValue(int, bool) override { }
    void OnValueExpressionData(int, ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override
    {
    }
    QString GetToolTitle() override { return QStringLiteral("Fan"); }

private:
    int mMode = 0;
};

// The palette's number parameter in both states and its mode parameter with Auto checked.
bool ShootPaletteWidgets(const QString& folder)
{
    ShotPaletteTool tool;
    bool written = true;
    {
        ToolPaletteExpressionNumPlaceWidget number(&tool, nullptr, QStringLiteral("Switch"), 0, nullptr);
        ToolPaletteExpressionNumPlaceWidget::SetUpControls(&number, &number, 4, QStringLiteral("%"), true,
            0.0, 100.0, 40.0, QString(), QString(), nullptr, nullptr);
        number.resize(260, 32);
        number.show();
        Settle();
        written = Write(number.grab(), folder, QStringLiteral("palette-number-value.png"));
        number.SlotSwitchStateUI(true);
        Settle();
        written = Write(number.grab(), folder, QStringLiteral("palette-number-expression.png")) && written
            && number.IsExpressionState();
    }
    {
        ToolPaletteExpressionModeWidget mode(&tool, nullptr, QStringLiteral("Switch"), 0, nullptr, false);
        mode.resize(300, 32);
        mode.show();
        Settle();
        mode.GetAutoCheckBox()->click();
        Settle();
        written = Write(mode.grab(), folder, QStringLiteral("palette-mode-auto.png")) && written
            && mode.IsAutoMode();
    }
    return written;
}

bool ShootExpressionWidget(const QString& folder)
{
    QTemporaryDir staging;
    SetStagingDir(QDir(staging.path()));
    CreateStagingSubfolders();
    Namespaces::ZNamespaceFactory::Instance().RegisterNamespace(
        QStringLiteral("Switch"), QStringLiteral("Switch %1"), true);
    ZUndoStack::Initialize(true);
    ZDataRepository::CreateInstance();
    ZCalcManager::CreateInstance();
    ZCalcManager::Instance()->Reset();
    bool written = false;
    {
        ShotModeWidget widget;
        widget.resize(320, 40);
        widget.show();
        Settle();
        written = Write(widget.grab(), folder, QStringLiteral("output-parameter-value.png"));
        widget.OnCreateNewExpression();
        CalculatorTextEdit* edit = widget.GetCalculationEdit();
        edit->selectAll();
        edit->insertPlainText(QStringLiteral("=2*3"));
        Settle();
        std::printf("page tool shots: the parameter follows a calculation: %s, its edit shows \"%s\"\n",
            widget.IsExpressionState() ? "yes" : "no", qPrintable(edit->GetTextEditPlainText()));
        written = Write(widget.grab(), folder, QStringLiteral("output-parameter-expression.png")) && written
            && widget.IsExpressionState() && edit->isVisible();
        // Accepted, the calculation takes the text under the parameter's own name.
        widget.OnExpressionEntered(edit->GetTextEditPlainText());
        Settle();
        written = Write(widget.grab(), folder, QStringLiteral("output-parameter-accepted.png")) && written;
    }
    written = ShootPaletteWidgets(folder) && written;
    ZCalcManager::DestroyInstance();
    ZDataRepository::DestroyInstance();
    ZUndoStack::DestroyInstance();
    return written;
}

// The generator tool of a page with the catalog's signal generator alone, then with a function
// generator beside it; a generator panel for three waves and with its limits collapsed.
bool ShootSignalGenerator(const QString& folder)
{
    SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
    if (!ZDatasheetCatalog::Instance().Load()
        || !ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu"))) {
        std::fprintf(stderr, "page tool shots: no catalog beside the program\n");
        return false;
    }
    OrvikOutput generator(1);
    OrvikOutput function(9);
    bool written = true;
    {
        SignalGeneratorTool tool;
        tool.AddOutput(&generator);
        ZToolButtonController* first = tool.GetToolButtonController(generator.GetEUID());
        if (!first)
            return false;
        first->SetExpanded(true);
        tool.resize(400, 760);
        tool.show();
        Settle();
        written = Write(tool.grab(), folder, QStringLiteral("signal-generator-one.png"));
        tool.AddOutput(&function);
        if (ZToolButtonController* second = tool.GetToolButtonController(function.GetEUID()))
            second->SetExpanded(true);
        tool.resize(400, 1300);
        Settle();
        written = Write(tool.grab(), folder, QStringLiteral("signal-generator-two.png")) && written;
    }
    SignalGeneratorWidget panel(nullptr, &generator);
    panel.resize(400, 520);
    panel.show();
    const struct
    {
        int mWave;
        bool mLimitsOpen;
        const char* mName;
    } shots[] = { { 1, true, "signal-generator-sine.png" }, { 2, true, "signal-generator-square.png" },
        { 9, true, "signal-generator-dc.png" }, { 1, false, "signal-generator-limits-collapsed.png" } };
    for (const auto& shot : shots) {
        SignalGeneratorSettings settings = panel.GetSettings();
        settings.mWaveType = shot.mWave;
        settings.mLimitsOpen = shot.mLimitsOpen;
        panel.SetSettings(settings, true, false);
        panel.adjustSize();
        panel.resize(400, panel.height());
        Settle();
        written = Write(panel.grab(), folder, QString::fromLatin1(shot.mName)) && written;
    }
    return written;
}

// The counter panel without a counter, in the sweep profile.
bool ShootGeigerCounter(const QString& folder)
{
    ZUndoStack::Initialize(true);
    bool written = false;
    {
        GeigerCounterWidget widget(nullptr);
        widget.ApplyProfile(QUuid(), 2);
        widget.SetStopBoxChecked(true);
        widget.resize(320, 10);
        widget.adjustSize();
        widget.resize(320, widget.sizeHint().height());
        widget.show();
        Settle();
        written = Write(widget.grab(), folder, QStringLiteral("geiger-counter-sweep.png"));
    }
    ZUndoStack::DestroyInstance();
    return written;
}

// Without a hub the detach is shown as the tool shows it: the warning sign and the locked switch.
bool ShootCartTools(const QString& folder)
{
    if (!ZDataRepository::Instance())
        ZDataRepository::CreateInstance();
    ZUndoStack::Initialize(true);
    const QUuid position
        = ZDataRepository::Instance()->CreateUserEnteredData(QStringLiteral("Position"), 0, 0, 0).GetEUID();
    OrvikOutput fan(OrvikOutput::FanAccessoryOutputId);
    bool written = false;
    {
        KobriFanTool tool;
        tool.AddOutput(&fan);
        ZToolButtonController* button = tool.GetToolButtonController(fan.GetEUID());
        auto* panel = dynamic_cast<KobriFanWidget*>(tool.FindSection(fan.GetEUID()));
        if (!button || !panel)
            return false;
        button->SetExpanded(true);
        panel->SetSubPanelExpanded(0, true);
        StartStopConditionWidget* start = panel->GetStartConditionWidget();
        start->SetConditionType(StartStopConditionWidget::MeasurementCondition);
        start->SetMeasurement(position);
        start->SetComparison(4);
        start->SetMeasurementValue(0.5);
        tool.SetWarningIcon(true, button);
        panel->SetOutputAvailable(false);
        tool.resize(360, 720);
        tool.show();
        Settle();
        written = Write(tool.grab(), folder, QStringLiteral("cart-fan-tool-detached.png"));

        start->SetConditionType(StartStopConditionWidget::TimeCondition);
        start->SetTimeValue(2.0);
        StartStopConditionWidget* stop = panel->GetStopConditionWidget();
        stop->SetConditionType(StartStopConditionWidget::MeasurementCondition);
        stop->SetMeasurement(position);
        stop->SetComparison(2);
        stop->SetMeasurementValue(1.25);
        panel->SetOutputAvailable(true);
        Settle();
        written = Write(panel->grab(), folder, QStringLiteral("cart-fan-panel-conditions.png")) && written;
    }
    ZUndoStack::DestroyInstance();
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    UseProgramPictures();
    QFile strings(
        QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Strings/Velmarin_enu.txt"));
    if (!strings.open(QIODevice::ReadOnly) || !ZResourceManager::LoadStrings(strings)) {
        std::fprintf(stderr, "page tool shots: no texts beside the program\n");
        return 1;
    }
    // Numbers read as the program shows them after its start-up.
    ZLocaleSettings::LoadLanguages(QStringLiteral("enu"), false,
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")),
        QStringLiteral("Velmarin"));
    UseLoadedNumberTexts();
    ZNumberFormatter::RefreshLocaleTexts();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool tool = ShootOutputTool(folder);
    const bool editor = ShootTabEditor(folder);
    const bool calibration = ShootCalibrationTool(folder);
    const bool parameter = ShootExpressionWidget(folder);
    const bool generator = ShootSignalGenerator(folder);
    const bool counter = ShootGeigerCounter(folder);
    const bool cart = ShootCartTools(folder);
    return tool && editor && calibration && parameter && generator && counter && cart ? 0 : 1;
}
