/*
 * Supplies the frame, labels and buttons from which rows are assembled, and the updates that later
 * reach them. A derived constructor creates a layout and passes it to the Add methods, which
 * append a part and, for the icon, name and toggle, remember it in a member. The setters and the
 * controller's state handler work through those members and skip a part the row never made. The
 * tint is separate: SetColor applies it and losing the focus takes it off again.
 */
#include "CrossPlatform/hardwaresetup/SensorWidgetBase.h"

#include "CrossPlatform/sensorsetup/ExperimentSetupConfirmDialog.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRectF>
#include <QSpacerItem>
#include <QUuid>

namespace {

constexpr int RowIconSize = 32;
constexpr int ToggleIconSize = 24;
constexpr int ToggleTooltipText = 13099;
constexpr int PropertiesTooltipText = 10510;
constexpr int GoToTooltipText = 13169;
constexpr int SwitchOnText = 13100;
constexpr int SwitchOffText = 13101;
constexpr int RemoveAbsentQuestionText = 10468;

// The selector names the object name set in the constructor, so the rule styles the frame and not
// the labels and buttons inside it. The gradient runs from light grey at the top to the row's
// colour at the bottom.
const char* const TintedStyle
    = "#SensorInfoWidget { background-color: qlineargradient(spread:pad, x1:0, y1:0, "
      "x2:0, y2:1, stop:0 rgb(229,229,229), stop:1.0 rgb(%1, %2, %3)); "
      "\t\t\t\t\tborder-top: 1px solid #cccccc; border-radius: 2px; }";
const char* const PlainStyle
    = "#SensorInfoWidget { background-color: white; border-top: 1px solid #cccccc; border-radius: 0px }";

} // namespace

SensorWidgetBase::SensorWidgetBase(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SensorInfoWidget"));
    // A row can lose the focus only after having had it; accepting it on a click is what lets
    // focusOutEvent later restore the plain look.
    setFocusPolicy(Qt::ClickFocus);
    // The controller is used without a null test, here and in AddToggleButton, so it must exist
    // before the first row is made.
    ZExperimentControl::Instance()->StateChanged.AddHandler(
        ZTwoArgDelegate(this, &SensorWidgetBase::OnStateChanged));
}

// The handler host takes the subscriptions back.
SensorWidgetBase::~SensorWidgetBase() = default;

bool SensorWidgetBase::IsToggleState(int state)
{
    return state == ExperimentControls::Idle || state == ExperimentControls::Playback;
}

void SensorWidgetBase::SetColor(const QColor& color)
{
    mColor = color;
    // Successive arg calls fill the lowest remaining marker, so red, green and blue must come in
    // this order: a colour of 10, 20, 30 ends the gradient at rgb(10, 20, 30).
    setStyleSheet(QString::fromLatin1(TintedStyle).arg(color.red()).arg(color.green()).arg(color.blue()));
}

void SensorWidgetBase::mousePressEvent(QMouseEvent*)
{
}

void SensorWidgetBase::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    // Only the style sheet changes; mColor keeps the tint, so GetColor still returns it while the
    // row looks plain.
    setStyleSheet(QString::fromLatin1(PlainStyle));
}

namespace {

// Every row shows the same few pictures: each is read once per path and shared, with the pixmaps it
// renders. Never destroyed, so that no icon outlives the application object in the static clean-up.
QIcon RowSharedIcon(const QString& path, const QString& checkedPath = QString())
{
    static auto* icons = new QHash<QString, QIcon>;
    // The two paths are joined by a line feed, so a picture used alone and the same picture used
    // as the unchecked half of a pair get separate entries.
    const QString key = checkedPath.isEmpty() ? path : path + QLatin1Char('\n') + checkedPath;
    auto found = icons->constFind(key);
    if (found != icons->constEnd())
        return found.value();
    QIcon icon;
    if (checkedPath.isEmpty()) {
        icon = QIcon(path);
    } else {
        const QSize size(ToggleIconSize, ToggleIconSize);
        // With one file for the Off state and one for On, the button draws the right picture
        // whenever its checked state changes, and no code has to swap icons.
        icon.addFile(path, size, QIcon::Normal, QIcon::Off);
        icon.addFile(checkedPath, size, QIcon::Normal, QIcon::On);
    }
    icons->insert(key, icon);
    return icon;
}

} // namespace

QToolButton* SensorWidgetBase::AddButton(QHBoxLayout* layout, const QString& icon, int tooltip)
{
    auto* button = new ZToolButton(this);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(ZResourceManager::GetString(tooltip));
    // An empty name leaves the button without a picture; AddToggleButton relies on this and sets
    // its own two-state icon afterwards.
    if (!icon.isEmpty())
        button->setIcon(RowSharedIcon(ZResourceManager::GetImagePath(icon)));
    layout->addWidget(button);
    return button;
}

QToolButton* SensorWidgetBase::AddToggleButton(QHBoxLayout* layout, bool checked)
{
    QToolButton* toggle = AddButton(layout, QString(), ToggleTooltipText);
    toggle->setIcon(RowSharedIcon(ZResourceManager::GetImagePath(QStringLiteral("general_SliderOff.png")),
        ZResourceManager::GetImagePath(QStringLiteral("general_SliderOn.png"))));
    toggle->setCheckable(true);
    toggle->setChecked(checked);
    // A row made while data are collected must not offer the switch until the collection ends.
    toggle->setEnabled(IsToggleState(ZExperimentControl::Instance()->GetState()));
    // From here on SetToggleChecked and OnStateChanged reach the button; a second toggle in the
    // same row would take the first one's place.
    mToggle = toggle;
    return toggle;
}

QToolButton* SensorWidgetBase::AddPropertiesButton(QHBoxLayout* layout)
{
    return AddButton(layout, QStringLiteral("general_Options.ico"), PropertiesTooltipText);
}

QToolButton* SensorWidgetBase::AddGoToButton(QHBoxLayout* layout)
{
    return AddButton(layout, QStringLiteral("general_GoToArrow.ico"), GoToTooltipText);
}

QLabel* SensorWidgetBase::AddIconLabel(QHBoxLayout* layout, const QString& path, const QString& objectName)
{
    auto* label = new QLabel(this);
    label->setObjectName(objectName);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With no path the label stays blank but still joins the layout and is remembered as the icon.
    if (!path.isEmpty())
        label->setPixmap(RowSharedIcon(path).pixmap(RowIconSize, RowIconSize));
    layout->addWidget(label);
    mIcon = label;
    return label;
}

QLabel* SensorWidgetBase::AddNameLabel(QHBoxLayout* layout, const QString& name)
{
    auto* label = new QLabel(this);
    // The default format guesses, and would render a name that contains tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(name);
    layout->addWidget(label);
    mName = label;
    return label;
}

// Qt draws a disabled label's picture and text greyed, which marks an absent sensor. The toggle
// and the other buttons are not touched.
void SensorWidgetBase::SetLabelsEnabled(bool enabled)
{
    if (mIcon)
        mIcon->setEnabled(enabled);
    if (mName)
        mName->setEnabled(enabled);
}

void SensorWidgetBase::SetNameText(const QString& name)
{
    if (mName)
        mName->setText(name);
}

void SensorWidgetBase::SetToggleChecked(bool checked)
{
    if (mToggle)
        mToggle->setChecked(checked);
}

void SensorWidgetBase::AddSpacer(QHBoxLayout* layout)
{
    // The spacer has no size of its own but expands, so parts added after it are pushed to the
    // right end of the row. The layout takes ownership of it.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Preferred));
}

QString SensorWidgetBase::ToggleText(bool on)
{
    return ZResourceManager::GetString(on ? SwitchOnText : SwitchOffText);
}

void SensorWidgetBase::ShowPropertyDialog(const QList<QObject*>& adapters)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace)
        return;
    QList<QPair<QObject*, int>> objects;
    for (QObject* adapter : adapters)
        objects.append({ adapter, 0 });
    workspace->ShowWidgetPropertyDialog(this, objects, QRectF(rect()), QUuid());
}

bool SensorWidgetBase::ConfirmRemoval()
{
    ExperimentSetupConfirmDialog dialog(ZResourceManager::GetString(RemoveAbsentQuestionText), this);
    // Any result other than Accepted counts as a refusal. The dialog lives on the stack, so it
    // must have finished when RunDialog returns.
    return IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted;
}

void SensorWidgetBase::OnStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    // Continues what AddToggleButton started: the button is enabled from the state at its creation
    // and from then on by each change. Entering a state other than idle or playback disables it
    // but leaves its checked position alone.
    if (mToggle)
        mToggle->setEnabled(IsToggleState(args.NewState));
}
