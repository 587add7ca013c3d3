/*
 * Keeps a palette's configurable entries and turns visibility changes into undo commands. Object,
 * icon and user-changed flag sit in three lists that share one index. Each press of the visibility
 * button rebuilds the menu from these lists; a tick travels through the signal mapper as an index
 * to UpdateVisibilityOfObject, which pushes a command. Code can change several entries at once
 * through ApplyVisibility, which finds them by object name. CreateVisibilityMenu must have run
 * before the menu can open.
 */
#include "CrossPlatform/pages/ConfigurableFrame.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/workbook/ChangeWidgetsVisibilityCommand.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QSignalMapper>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// The menu style draws an entry's icon where its check mark would be: a ticked entry's icon carries
// the tick itself, and an unticked one is faint, so that the menu shows which objects are shown.
QIcon TickedWhenOn(const QIcon& icon)
{
    const QSize size(16, 16);
    const QPixmap plain = icon.pixmap(size);
    // Returning here keeps the painters below from being opened on a null pixmap.
    if (plain.isNull())
        return QIcon();
    QPixmap ticked = plain;
    {
        QPainter painter(&ticked);
        painter.setRenderHint(QPainter::Antialiasing);
        // The painter works in logical units, so the width is divided by the pixel ratio: 32
        // device pixels at ratio 2 give 16, and a white stroke 3.52 wide.
        const double w = ticked.width() / ticked.devicePixelRatio();
        QPainterPath tick;
        tick.moveTo(w * 0.45, w * 0.72);
        tick.lineTo(w * 0.62, w * 0.9);
        tick.lineTo(w * 0.95, w * 0.5);
        // The wider white stroke goes first and stays visible as a rim around the green one, so
        // the tick stands out on a dark icon.
        painter.setPen(QPen(Qt::white, w * 0.22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
        painter.setPen(QPen(QColor(0x1b, 0x7a, 0x2e), w * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    }
    // An object not shown is drawn faint.
    QPixmap faint(plain.size());
    // The ratio must match the source before painting; otherwise a high-resolution icon would fill
    // only a corner of the faint copy. A new pixmap has undefined content, hence the transparent
    // fill.
    faint.setDevicePixelRatio(plain.devicePixelRatio());
    faint.fill(Qt::transparent);
    {
        QPainter painter(&faint);
        painter.setOpacity(0.35);
        painter.drawPixmap(0, 0, plain);
    }
    QIcon result;
    // The highlighted modes get the same pictures, so hovering over an entry does not hide whether
    // it is ticked.
    for (QIcon::Mode mode : { QIcon::Normal, QIcon::Active, QIcon::Selected }) {
        result.addPixmap(faint, mode, QIcon::Off);
        result.addPixmap(ticked, mode, QIcon::On);
    }
    return result;
}

} // namespace

// The page stays null when the parent is no WorkbookPage; commands are then built with a null
// workbook and page.
ConfigurableFrame::ConfigurableFrame(QWidget* parent)
    : QFrame(parent)
    , mPage(qobject_cast<WorkbookPage*>(parent))
{
}

ConfigurableFrame::~ConfigurableFrame() = default;

void ConfigurableFrame::AddConfigurableObject(QObject* object, const QString& name, const QIcon& icon)
{
    QString text = name;
    // The hyphenated breaks must go first: "Histo-\ngram" becomes "Histogram", while the reverse
    // order would leave "Histo- gram". "Curve\nFit" becomes "Curve Fit".
    text.remove(QStringLiteral("-\n"));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    mObjects.append({ object, text });
    mIcons.append(icon);
    mChangedByUser.append(false);
}

void ConfigurableFrame::ClearConfigurableObjects()
{
    // All three lists are emptied together, since an index must mean the same entry in each.
    mObjects.clear();
    mIcons.clear();
    mChangedByUser.clear();
}

QObject* ConfigurableFrame::GetConfigurableObject(int index) const
{
    return index >= 0 && index < mObjects.size() ? mObjects[index].mObject : nullptr;
}

QString ConfigurableFrame::GetConfigurableObjectName(int index) const
{
    return index >= 0 && index < mObjects.size() ? mObjects[index].mName : QString();
}

bool ConfigurableFrame::IsVisibilityChangedByUser(int index) const
{
    return index >= 0 && index < mChangedByUser.size() && mChangedByUser[index];
}

void ConfigurableFrame::SetVisibilityChangedByUser(int index, bool changed)
{
    if (index >= 0 && index < mChangedByUser.size())
        mChangedByUser[index] = changed;
}

// Also false when the application object is missing or of another class.
bool ConfigurableFrame::IsRunMode()
{
    const auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    return app && app->IsRunMode();
}

// The button must be assigned before this call to receive the menu. Without a button the menu and
// the mapper are still created.
void ConfigurableFrame::CreateVisibilityMenu()
{
    mVisibilityMenu = new QMenu(this);
    mVisibilityMenu->setContentsMargins(0, 0, 0, 0);
    if (mVisibilityButton) {
        mVisibilityButton->setMenu(mVisibilityMenu);
        mVisibilityButton->setArrowType(Qt::NoArrow);
        mVisibilityButton->setIcon(ZImageIcon::Load(QStringLiteral("general_VisibilityMenu.ico")));
        mVisibilityButton->setIconSize(QSize(11, 11));
        mVisibilityButton->setAutoRaise(true);
        mVisibilityButton->setToolTip(GetVisibilityToolTip());
        connect(mVisibilityButton, &QToolButton::pressed, this, &ConfigurableFrame::ViewOptionsButtonHit,
            Qt::UniqueConnection);
        if (IsRunMode())
            mVisibilityButton->hide();
    }
    mSignalMapper = new QSignalMapper(this);
}

void ConfigurableFrame::ViewOptionsButtonHit()
{
    if (!mSignalMapper || !mVisibilityMenu)
        return;
    // The mapper outlives each opening and is connected again below. Without this, a second
    // opening would make one tick call UpdateVisibilityOfObject twice.
    mSignalMapper->disconnect();
    mVisibilityMenu->clear();
    mObjectMenu = new ZMenu(this);
    mObjectMenu->setContentsMargins(0, 0, 0, 0);
    mObjectMenu->SetKeepOpen(true);
    for (int i = 0; i < mObjects.size() && i < mIcons.size(); ++i) {
        QObject* object = mObjects[i].mObject;
        QIcon icon;
        bool visible = false;
        // QWidgetAction is itself a QAction, so it has to be tested first to get the stored icon;
        // a plain action supplies its own.
        if (auto* widgetAction = qobject_cast<QWidgetAction*>(object)) {
            icon = mIcons[i];
            visible = widgetAction->isVisible();
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            icon = mIcons[i];
            // isHidden reads the widget's own state. isVisible would also be false when merely a
            // parent is hidden, and the entry would lose its tick.
            visible = !widget->isHidden();
        } else if (auto* action = qobject_cast<QAction*>(object)) {
            icon = action->icon();
            visible = action->isVisible();
        } else {
            continue;
        }
        QAction* entry = mObjectMenu->addAction(TickedWhenOn(icon), mObjects[i].mName);
        entry->setCheckable(true);
        entry->setChecked(visible);
        connect(entry, &QAction::triggered, mSignalMapper, qOverload<>(&QSignalMapper::map));
        mSignalMapper->setMapping(entry, i);
    }
    connect(mSignalMapper, &QSignalMapper::mappedInt, this, &ConfigurableFrame::UpdateVisibilityOfObject);
    emit AboutToShowVisibilityMenu();

    // The whole entry menu is embedded as the one action of the visibility menu, which is what
    // UpdateVisibilityOfObject checks for and unwraps.
    auto* wrapper = new QWidgetAction(this);
    wrapper->setDefaultWidget(mObjectMenu);
    mVisibilityMenu->addAction(wrapper);
    const QPoint below = mVisibilityButton
        ? mVisibilityButton->mapToGlobal(QPoint(0, mVisibilityButton->height()))
        : mapToGlobal(QPoint());
    IUserAsker::Instance().ExecMenu(mVisibilityMenu, below);
    // The wrapper belongs to the frame, so clearing the menu does not delete it. Deleting it also
    // deletes its default widget, the entry menu, so the pointer must be reset.
    mVisibilityMenu->clear();
    delete wrapper;
    mObjectMenu = nullptr;
}

void ConfigurableFrame::UpdateVisibilityOfObject(int widgetIndex)
{
    if (!mVisibilityMenu || mVisibilityMenu->actions().size() != 1)
        return;
    auto* wrapper = qobject_cast<QWidgetAction*>(mVisibilityMenu->actions().first());
    auto* menu = wrapper ? qobject_cast<QMenu*>(wrapper->defaultWidget()) : nullptr;
    if (!menu)
        return;
    const QList<QAction*> entries = menu->actions();
    if (widgetIndex < 0 || widgetIndex >= mObjects.size() || widgetIndex >= entries.size()
        || !entries[widgetIndex])
        return;
    auto* command
        = new ChangeWidgetsVisibilityCommand(mPage ? mPage->GetWorkbook() : nullptr, mPage, GetPaletteKind());
    // Qt toggles a checkable action before it emits triggered, so isChecked already holds the
    // state the user wants.
    command->RecordVisibility(mObjects[widgetIndex].mObject, entries[widgetIndex]->isChecked());
    ZUndoStack::Instance()->Push(command);
    mChangedByUser[widgetIndex] = true;
}

bool ConfigurableFrame::ApplyObjectVisibility(const QStringList& names, bool exclusive, bool apply)
{
    return ApplyVisibility(names, exclusive, apply, false);
}

// Collects only entries whose state differs from the wanted one. With A and B shown, C hidden and
// C named, an exclusive call shows C and hides A and B; otherwise it only shows C. With apply off
// it merely reports whether something would change. The user-changed flags stay untouched.
bool ConfigurableFrame::ApplyVisibility(const QStringList& names, bool exclusive, bool apply, bool actions)
{
    QList<int> show;
    QList<int> hide;
    for (int i = 0; i < mObjects.size(); ++i) {
        QObject* object = mObjects[i].mObject;
        auto* widget = qobject_cast<QWidget*>(object);
        auto* action = actions ? qobject_cast<QAction*>(object) : nullptr;
        if (!widget && !action)
            continue;
        const bool named = names.contains(object->objectName());
        const bool hidden = widget ? widget->isHidden() : !action->isVisible();
        if (named && hidden)
            show << i;
        else if (exclusive && !named && !hidden)
            hide << i;
    }
    // Leaving here avoids an undo step that does nothing.
    if (show.isEmpty() && hide.isEmpty())
        return false;
    if (apply) {
        auto* command = new ChangeWidgetsVisibilityCommand(
            mPage ? mPage->GetWorkbook() : nullptr, mPage, GetPaletteKind());
        for (int index : show)
            command->RecordVisibility(mObjects[index].mObject, true);
        for (int index : hide)
            command->RecordVisibility(mObjects[index].mObject, false);
        ZUndoStack::Instance()->Push(command);
    }
    return true;
}
