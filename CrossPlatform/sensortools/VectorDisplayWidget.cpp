/*
 * Holds what one display shows, as a mode, a range per mode and a sign, and mirrors it in two
 * menus and a check box. The slots do not change these values themselves: they hand a command to
 * the undo stack. Loading and copying write the members directly and finish with Refresh, which
 * updates the controls but sends nothing; SendSettings is the one place that passes values to the
 * hardware. Ranges are kept unscaled, and the factor of the mode is applied only for display and
 * sending. The scale menu's texts depend on the mode, so it is rebuilt whenever the mode may have
 * changed.
 */
#include "CrossPlatform/sensortools/VectorDisplayWidget.h"

#include "CrossPlatform/sensortools/VectorDisplayMeasurementChangedCommand.h"
#include "CrossPlatform/sensortools/VectorDisplayScaleChangedCommand.h"
#include "CrossPlatform/sensortools/VectorDisplaySignChangedCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IMeasurement.h"

#include <QCheckBox>
#include <QDebug>
#include <QDomElement>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>

namespace {
// Added to the mode in a header entry's data, so 1004 is the header of mode 4 and 4 the plain
// entry.
constexpr int VectorHeaderData = 1000;
// Unscaled values: in mode 4 the factor 0.1 turns them into 0.1, 0.5 and 2 for the user and the
// display.
constexpr double VectorScales[] = { 1.0, 5.0, 20.0 };
constexpr int VectorRangeTemplate = 10126;

// Mode 0 is refused although mRanges has a slot for it; it is also what toInt gives for missing or
// unreadable data.
bool IsVectorDisplayMode(int mode)
{
    return mode >= 1 && mode <= 4;
}

// Whether the hub holds more than one sensor of the catalog id.
bool HasSeveralCartSensorsOfKind(int sensorId)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    int count = 0;
    if (hub) {
        for (Korvel::IInterface* hardware : hub->GetInterfaces()) {
            // The count runs over every interface of the hub, not just one cart; a null interface
            // adds nothing.
            for (Korvel::ISensor* sensor : hardware ? hardware->GetSensors() : QVector<Korvel::ISensor*>()) {
                if (sensor && sensor->GetSensorID() == sensorId)
                    ++count;
            }
        }
    }
    return count > 1;
}
} // namespace

VectorDisplayWidget::VectorDisplayWidget(VectorDisplayTool* tool, Korvel::IInterface* hardware)
    : VNFrame(nullptr)
    , mInterface(hardware)
    , mTool(tool)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setFrameShape(QFrame::StyledPanel);
    // Without an interface no controls are made and their pointers stay null, which is why the
    // other methods test them.
    if (mInterface)
        BuildControls();
}

VectorDisplayWidget::~VectorDisplayWidget() = default;

void VectorDisplayWidget::BuildControls()
{
    auto* inner = new QFrame(this);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    mMeasurementMenu = new QMenu(this);
    // Filled before the button gets its text below, since MeasurementText looks the text up in
    // this menu.
    RebuildMeasurementMenu();
    // Connected to the menu rather than to its actions, so the connection survives every rebuild.
    connect(mMeasurementMenu, &QMenu::triggered, this, &VectorDisplayWidget::SlotOnMeasurementMenuTriggered);
    CreateToolPaletteLabel(inner, grid, 0, 0, ZResourceManager::GetString(13513), nullptr);
    mMeasurementButton
        = CreateToolPaletteToolButton(inner, grid, 0, 1, mMeasurementMenu, "VectorMeasurementButton");
    mMeasurementButton->setIconSize(QSize(16, 16));
    mMeasurementButton->setText(MeasurementText(mMode));

    mScaleMenu = new QMenu(this);
    RebuildScaleMenu();
    connect(mScaleMenu, &QMenu::triggered, this, &VectorDisplayWidget::SlotOnMeasurementScaleMenuTriggered);
    CreateToolPaletteLabel(inner, grid, 1, 0, ZResourceManager::GetString(13514), nullptr);
    mScaleButton = CreateToolPaletteToolButton(inner, grid, 1, 1, mScaleMenu, "VectorScaleButton");
    mScaleButton->setIconSize(QSize(16, 16));
    mScaleButton->setText(FormatRangeText(GetRange(mMode)));

    CreateToolPaletteLabel(inner, grid, 2, 0, ZResourceManager::GetString(36241), nullptr);
    mSignBox = CreateToolPaletteCheckBox(inner, grid, 2, 1, QString(), "VectorSignBox");
    // Connected only after the box is created, so its creation pushes no command.
    connect(mSignBox, &QCheckBox::stateChanged, this, &VectorDisplayWidget::SlotOnCheckBoxChanged);

    outer->addWidget(inner);
    outer->addSpacing(5);
    auto* hint = new QLabel(ZResourceManager::GetString(13151), this);
    hint->setWordWrap(true);
    outer->addWidget(hint);
}

// Finds the sensors first and adds the entries afterwards, so the menu order does not depend on
// the order in which the cart lists them. With all three present the modes appear as 4, 3, 1, 2.
// If an id occurs twice, the last sensor is used.
void VectorDisplayWidget::RebuildMeasurementMenu()
{
    if (!mMeasurementMenu || !mInterface)
        return;
    mMeasurementMenu->clear();
    Korvel::ISensor* position = nullptr;
    Korvel::ISensor* force = nullptr;
    Korvel::ISensor* motion = nullptr;
    for (Korvel::ISensor* sensor : mInterface->GetSensors()) {
        // A null sensor gets id 0, which matches none of the three.
        const int id = sensor ? sensor->GetSensorID() : 0;
        if (id == 2025)
            position = sensor;
        else if (id == 2026)
            force = sensor;
        else if (id == 2027)
            motion = sensor;
    }
    if (motion) {
        AddMeasurementEntry(motion, 2, 4, true);
        // Both entries belong to one sensor, so only the first brings a header.
        AddMeasurementEntry(motion, 3, 3, false);
    }
    if (position)
        AddMeasurementEntry(position, 4, 1, true);
    if (force)
        AddMeasurementEntry(force, 3, 2, true);
}

// Adds one selectable entry for the mode and, if asked, a row with the sensor's icon and name
// above it. The sensor must not be null.
void VectorDisplayWidget::AddMeasurementEntry(
    Korvel::ISensor* sensor, int measurementId, int mode, bool header)
{
    QWidgetAction* headerAction = nullptr;
    if (header) {
        auto* frame = new QFrame(mMeasurementMenu);
        frame->setObjectName(QStringLiteral("MenuDataCategory"));
        auto* row = new QHBoxLayout(frame);
        row->setSpacing(5);
        row->setContentsMargins(3, 0, 3, 0);
        auto* icon = new QLabel(frame);
        const QPixmap pixmap(ZHWResourceInfo::Instance().GetIconPath(sensor->GetSensorID()));
        if (!pixmap.isNull())
            icon->setPixmap(pixmap.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(icon);
        // The plain name would not tell two carts apart, so the qualified one is used when the hub
        // holds several sensors of this kind.
        const QString name = HasSeveralCartSensorsOfKind(sensor->GetSensorID()) ? sensor->GetQualifiedName()
                                                                                : sensor->GetName();
        auto* label = new QLabel(name, frame);
        // Keeps a name that contains markup characters from being rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(label);
        row->addStretch();
        headerAction = new QWidgetAction(mMeasurementMenu);
        headerAction->setDefaultWidget(frame);
        mMeasurementMenu->addAction(headerAction);
    }
    Korvel::IMeasurement* measurement = sensor->FindMeasurement(measurementId);
    // A header added above stays in the menu without data; its data then reads as 0, which the
    // menu slot refuses.
    if (!measurement)
        return;
    // The repository's name of the measurement is the one the user may have given it.
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->FindDataSource(measurement->GetEUID()) : nullptr;
    const QString text
        = source && !source->GetLongName().isEmpty() ? source->GetLongName() : measurement->GetName();
    AddMenuActionWithData(mMeasurementMenu, text, mode);
    if (headerAction) {
        // Triggering the header chooses the mode of the first entry below it: 1002 comes back as
        // mode 2 in the slot.
        headerAction->setText(text);
        headerAction->setData(mode + VectorHeaderData);
    }
}

void VectorDisplayWidget::RebuildScaleMenu()
{
    if (!mScaleMenu)
        return;
    mScaleMenu->clear();
    // The text is scaled for the current mode but the data is not: in mode 4 the entry for 5 reads
    // 0.5 and carries 5.
    for (double scale : VectorScales)
        AddMenuActionWithData(mScaleMenu, FormatRangeText(scale), scale);
}

QString VectorDisplayWidget::MeasurementText(int mode) const
{
    if (!mMeasurementMenu)
        return QString();
    for (QAction* action : mMeasurementMenu->actions()) {
        // Header entries are passed over; the text must come from the plain entry of the mode.
        if (!qobject_cast<QWidgetAction*>(action) && action->data().toInt() == mode)
            return action->text();
    }
    // No entry for the mode, for instance while the cart's sensors are not in yet; the button is
    // then blank until a later Refresh.
    return QString();
}

QString VectorDisplayWidget::RangeUnitName() const
{
    // Modes 2 and 3 share one unit, while 1 and 4 each have their own.
    const int unit = mMode == 1 ? 1536 : mMode == 4 ? 2304 : 2048;
    return ZHWResourceInfo::Instance().GetUnitName(unit);
}

// Takes an unscaled range and uses the factor and unit of the current mode, so mMode must be set
// before the call. A value of 20 is shown as 2 in mode 4 and as 20 in the others.
QString VectorDisplayWidget::FormatRangeText(double value) const
{
    return ZResourceManager::GetString(VectorRangeTemplate)
        .arg(
            ZNumberFormatter::FormatDouble(value * ModeFactor(mMode), true, 1, true, false), RangeUnitName());
}

void VectorDisplayWidget::SetRange(int mode, double value)
{
    // A mode outside 0 to 4 is dropped here, and GetRange answers 0 for it.
    if (mode >= 0 && mode < ModeCount)
        mRanges[size_t(mode)] = value;
}

// In mode 4 with range 5 and the sign set, the result is -0.5.
double VectorDisplayWidget::SentValue() const
{
    const double value = GetRange(mMode) * ModeFactor(mMode);
    return mSign ? -value : value;
}

void VectorDisplayWidget::SendSettings()
{
    // Without an interface the settings are just kept; SetInterface with apply, or activating the
    // panel, sends them later.
    if (mInterface)
        mInterface->SetAccessorySpeed(mMode, SentValue());
}

// Changes the mode and the controls only; the caller has to call SendSettings for the display to
// follow.
void VectorDisplayWidget::ApplyMeasurement(int mode)
{
    // Must come first: the scale menu and the range text below are formatted for mMode.
    mMode = mode;
    if (mMeasurementButton)
        mMeasurementButton->setText(MeasurementText(mode));
    RebuildScaleMenu();
    if (mScaleButton)
        mScaleButton->setText(FormatRangeText(GetRange(mode)));
}

void VectorDisplayWidget::Refresh()
{
    RebuildScaleMenu();
    if (mMeasurementButton)
        mMeasurementButton->setText(MeasurementText(mMode));
    if (mSignBox) {
        // Without the blocker, setChecked would run SlotOnCheckBoxChanged and could push a command
        // for a change the user did not make.
        const QSignalBlocker blocker(mSignBox);
        mSignBox->setChecked(mSign);
    }
    if (mScaleButton)
        mScaleButton->setText(FormatRangeText(GetRange(mMode)));
}

// Interface, tool and change count stay this panel's own.
void VectorDisplayWidget::CopySettings(const VectorDisplayWidget& other)
{
    mMode = other.mMode;
    mRanges = other.mRanges;
    mSign = other.mSign;
    Refresh();
}

QUuid VectorDisplayWidget::GetOwnerId(int& kind)
{
    kind = OwnerKind;
    return GetInterfaceID();
}

QUuid VectorDisplayWidget::GetInterfaceID() const
{
    return mInterface ? mInterface->GetEUID() : QUuid();
}

void VectorDisplayWidget::SetInterface(Korvel::IInterface* hardware, bool apply)
{
    // Null is allowed and leaves the panel without hardware. The settings are kept, and the
    // measurement menu is not rebuilt here.
    mInterface = hardware;
    if (apply && hardware)
        SendSettings();
}

void VectorDisplayWidget::SaveSettings(QDomElement& element)
{
    element.setAttribute(QStringLiteral("VisualVectorMode"), mMode);
    // New elements have to be created by the document that the given element belongs to.
    QDomDocument document = element.ownerDocument();
    // Starts at 1 because slot 0 belongs to no mode. The ranges of all four modes are written,
    // unscaled, not just that of the mode shown.
    for (int mode = 1; mode < ModeCount; ++mode) {
        QDomElement range = document.createElement(QStringLiteral("RangeElement"));
        range.setAttribute(QStringLiteral("VisualVectorMode"), mode);
        range.setAttribute(QStringLiteral("RangeValue"), GetRange(mode));
        element.appendChild(range);
    }
    XmlWriteBoolAttribute(element, QStringLiteral("ChangeSign"), mSign);
}

void VectorDisplayWidget::LoadSettings(const QDomElement& element)
{
    bool ok = false;
    const int mode = element.attribute(QStringLiteral("VisualVectorMode")).toInt(&ok);
    if (!ok || !IsVectorDisplayMode(mode))
        qWarning() << "VectorDisplayWidget: the saved mode"
                   << element.attribute(QStringLiteral("VisualVectorMode")) << "is none of 1 to 4, mode"
                   << DefaultMode << "is used";
    mMode = ok && IsVectorDisplayMode(mode) ? mode : DefaultMode;
    // A mode without a RangeElement keeps the range it has now; if a mode occurs twice, the later
    // element wins.
    for (QDomElement range = element.firstChildElement(QStringLiteral("RangeElement")); !range.isNull();
         range = range.nextSiblingElement(QStringLiteral("RangeElement"))) {
        bool indexOk = false;
        const int index = range.attribute(QStringLiteral("VisualVectorMode")).toInt(&indexOk);
        if (!indexOk || !IsVectorDisplayMode(index)) {
            qWarning() << "VectorDisplayWidget: a saved range of mode"
                       << range.attribute(QStringLiteral("VisualVectorMode")) << "is ignored";
            continue;
        }
        bool valueOk = false;
        const double value = range.attribute(QStringLiteral("RangeValue")).toDouble(&valueOk);
        const bool usable = valueOk && std::isfinite(value) && value > 0.0;
        if (!usable)
            qWarning() << "VectorDisplayWidget: the saved range"
                       << range.attribute(QStringLiteral("RangeValue")) << "of mode" << index
                       << "is not positive, the default is used";
        mRanges[size_t(index)] = usable ? value : DefaultRange;
    }
    XmlReadBoolAttribute(element, QStringLiteral("ChangeSign"), mSign);
    Refresh();
}

void VectorDisplayWidget::SlotOnMeasurementMenuTriggered(QAction* action)
{
    if (!action)
        return;
    int mode = action->data().toInt();
    if (mode >= VectorHeaderData)
        mode -= VectorHeaderData;
    // Choosing the mode already shown makes no undo step, and an entry without data reads as mode
    // 0 and ends here too.
    if (mode == mMode || !IsVectorDisplayMode(mode))
        return;
    ZUndoStack::PushOrRun(new VectorDisplayMeasurementChangedCommand(this, mode));
}

void VectorDisplayWidget::SlotOnMeasurementScaleMenuTriggered(QAction* action)
{
    if (!action)
        return;
    // The data is the unscaled range: choosing the entry that reads 0.5 in mode 4 passes 5.
    ZUndoStack::PushOrRun(new VectorDisplayScaleChangedCommand(this, action->data().toDouble()));
}

void VectorDisplayWidget::SlotOnCheckBoxChanged(int state)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    // A box changed while the stack undoes or redoes is not a user's choice; pushing here would
    // add a command in the middle of that step.
    if (stack && stack->mUndoRedoInProgress)
        return;
    ZUndoStack::PushOrRun(new VectorDisplaySignChangedCommand(this, state != 0));
}
