/*
 * Fills, filters and sizes the list of sensors that fit a port and reports the one picked. Both
 * constructors run Build, which makes the widgets and shows the popup before it has entries;
 * SetSensors then fills mAllChoices. Each change of the filter text copies the matching choices
 * into mShownChoices, and showCompletion rebuilds the tree from them. The tree's items hold plain
 * pointers into mShownChoices, so a change to that vector has to be followed by showCompletion
 * before an item is read. Hiding the popup schedules its deletion.
 */
#include "CrossPlatform/sensorsetup/AddSensorPopup.h"

#include "CrossPlatform/sensorsetup/SensorTreeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int LowerSensorGroup = 5;
// Both ends belong to the range: SetSensors annotates these four ids with two channel numbers
// instead of one.
constexpr int FirstJoinedTimer = 21032;
constexpr int LastJoinedTimer = 21035;
// Style value of a tree without frame, plain.
constexpr int NoFrameStyle = 16;
constexpr int MaxVisibleRows = 12;
// Caps the list's minimum width in pixels, so that one long name cannot stretch the popup.
constexpr int MaxListWidth = 480;

// Builds a pattern that ignores case and in which * and ? keep their wildcard meaning: "te"
// becomes "te*" and matches "Temperature", while "*ph" also finds "Soil pH".
QRegularExpression StartsWith(const QString& glob)
{
    QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(glob + QLatin1Char('*')),
        QRegularExpression::CaseInsensitiveOption);
    if (pattern.isValid())
        return pattern;
    // A glob that does not compile (an open "[") is matched as the text it is.
    return QRegularExpression(
        QStringLiteral("\\A") + QRegularExpression::escape(glob) + QStringLiteral(".*\\z"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

AddSensorPopup::AddSensorPopup(QWidget* parent)
    : QWidget(parent)
{
    Build(QString());
}

AddSensorPopup::AddSensorPopup(QWidget* parent, const QString& warning)
    : QWidget(parent)
{
    Build(warning);
}

AddSensorPopup::~AddSensorPopup()
{
    // Deleted here, while the choices its items point at still exist. Left to QWidget's
    // destructor, the tree would go after the member vectors.
    delete mTree;
    mTree = nullptr;
}

void AddSensorPopup::Build(const QString& warning)
{
    setObjectName(QStringLiteral("AddSensorPopup"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 0, 0);
    if (!warning.isEmpty()) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("TimerWarningText"));
        // Sensor names come from devices and files.
        label->setTextFormat(Qt::PlainText);
        label->setText(warning);
        layout->addWidget(label);
    }
    mLineEdit = new QLineEdit(this);
    layout->addWidget(mLineEdit);
    mTree = new SensorTreeWidget(this);
    mTree->setFocusPolicy(Qt::NoFocus);
    mTree->setMouseTracking(true);
    mTree->setColumnCount(1);
    mTree->setUniformRowHeights(true);
    mTree->setRootIsDecorated(false);
    mTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTree->setFrameStyle(NoFrameStyle);
    mTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mTree->header()->hide();
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        mTree->setHorizontalScrollBar(new ZRTLScroller(this));
    layout->addWidget(mTree);

    mLineEdit->installEventFilter(this);
    connect(mLineEdit, &QLineEdit::textChanged, this, &AddSensorPopup::updateList);
    connect(mTree, &QTreeWidget::itemClicked, this, &AddSensorPopup::updateLineEdit);

    const QPoint pointer = QCursor::pos();
    // Right to left, the popup extends to the left of the pointer, so its width has to be known
    // before the move: show() comes first, since it lays the widgets out.
    if (QApplication::layoutDirection() == Qt::RightToLeft) {
        show();
        move(pointer.x() - width(), pointer.y());
    } else {
        move(pointer);
        show();
    }
    mLineEdit->setFocus();
}

// Appends to mAllChoices, so a second call adds to the first one's choices. A skipped zero id
// still uses up its index: ids {5, 0, 7} with channels {A, B, C} give 5 on A and 7 on C. An id
// beyond the end of the channels gets a null channel.
void AddSensorPopup::SetSensors(const std::vector<int>& sensorIds,
    const std::vector<Korvel::IInterfaceChannel*>& channels, bool sort, bool annotate)
{
    const ZHWResourceInfo& resources = ZHWResourceInfo::Instance();
    for (size_t i = 0; i < sensorIds.size(); ++i) {
        const int id = sensorIds[i];
        if (id == 0)
            continue;
        SensorChoice choice;
        choice.mSensorId = id;
        choice.mName = resources.GetSensorListName(id);
        const QString iconPath = resources.GetIconPath(id);
        choice.mIcon = iconPath.isEmpty() ? QIcon() : QIcon(iconPath);
        choice.mChannel = i < channels.size() ? channels[i] : nullptr;
        // Taken while the caller's channel is at hand; Report later asks the choice for
        // CurrentChannel() instead of passing on mChannel itself.
        choice.mChannelIdentity = ChannelIdentity::Of(choice.mChannel);
        if (annotate) {
            QString annotation = QStringLiteral("1");
            if (id >= FirstJoinedTimer && id <= LastJoinedTimer) {
                annotation = resources.TranslateInterfaceString(QStringLiteral("MultiChanJoin"))
                                 .arg(QStringLiteral("1"), QStringLiteral("2"));
            }
            // The annotation becomes part of the name, so sorting, filtering and the tool tip all
            // work on the annotated text.
            choice.mName = JoinValueAndUnit(choice.mName, annotation, false, false);
        }
        mAllChoices.push_back(choice);
    }
    if (sort) {
        // The group is looked up once per choice, not once per comparison.
        const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
        // The choices are moved out, sorted beside their group flag and moved back, so mAllChoices
        // holds emptied entries until the loop below refills it. The stable sort keeps equal names
        // in the order they were passed.
        std::vector<std::pair<bool, SensorChoice>> keyed;
        for (SensorChoice& choice : mAllChoices)
            keyed.emplace_back(
                catalog.SensorGroupContains(choice.mSensorId, LowerSensorGroup), std::move(choice));
        std::stable_sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return SortsBefore(a.first, a.second, b.first, b.second); });
        mAllChoices.clear();
        for (auto& pair : keyed)
            mAllChoices.push_back(std::move(pair.second));
    }
    mShownChoices = mAllChoices;
    showCompletion();
}

bool AddSensorPopup::SortsBefore(bool lowerA, const SensorChoice& a, bool lowerB, const SensorChoice& b)
{
    // When the groups differ, a comes first exactly when b is the lower one. Equal names give
    // false both ways, as the sort's ordering requires.
    if (lowerA != lowerB)
        return lowerB;
    return a.mName.compare(b.mName, Qt::CaseInsensitive) < 0;
}

void AddSensorPopup::updateList(const QString& text)
{
    // The tree's items point at the cleared choices until showCompletion rebuilds them, so nothing
    // in between may read an item.
    mShownChoices.clear();
    const QRegularExpression typed = StartsWith(text);
    const QString prefix = ZResourceManager::GetString(NamePrefixText);
    QRegularExpression prefixed;
    // Without this check an empty prefix would give a pattern that starts with a blank. With the
    // prefix "Kobri", typing "ga" also finds "Kobri Gate".
    const bool hasPrefix = !prefix.isEmpty();
    if (hasPrefix)
        prefixed = StartsWith(prefix + QLatin1Char(' ') + text);
    for (const SensorChoice& choice : mAllChoices) {
        if (typed.match(choice.mName).hasMatch() || (hasPrefix && prefixed.match(choice.mName).hasMatch()))
            mShownChoices.push_back(choice);
    }
    showCompletion();
}

void AddSensorPopup::showCompletion()
{
    mTree->setUpdatesEnabled(false);
    mTree->clear();
    QList<QTreeWidgetItem*> items;
    // Iterates by reference because the address of each element goes into its item; the address of
    // a loop copy would dangle at once.
    for (SensorChoice& choice : mShownChoices) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, choice.mName);
        item->setIcon(0, choice.mIcon);
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&choice)));
        item->setToolTip(0, choice.mName);
        items.append(item);
    }
    mTree->insertTopLevelItems(0, items);
    // Makes the first match current, so that Return has an entry to report without a move to the
    // list. For an empty list this passes null, which leaves no current item.
    mTree->setCurrentItem(mTree->topLevelItem(0));
    mTree->resizeColumnToContents(0);
    // A list's own size hint is a fixed box: the popup is as wide as the longest name and as tall as
    // its rows, up to a bound after which the list scrolls.
    const int count = mTree->topLevelItemCount();
    // With 30 matches the list is 12 rows tall and wider by the scroll bar; with none it keeps one
    // row of font height, as there is no row to measure.
    const int rows = qBound(1, count, MaxVisibleRows);
    const int rowHeight = count > 0 ? mTree->sizeHintForRow(0) : mTree->fontMetrics().height();
    const int frame = 2 * mTree->frameWidth();
    const int scrollBar = count > MaxVisibleRows ? mTree->verticalScrollBar()->sizeHint().width() : 0;
    mTree->setFixedHeight(rows * rowHeight + frame);
    mTree->setMinimumWidth(qMin(mTree->columnWidth(0) + frame + scrollBar, MaxListWidth));
    mTree->adjustSize();
    mTree->setUpdatesEnabled(true);
    // The list's new size reaches the window itself only through this call.
    if (isVisible())
        adjustSize();
}

// The result is valid until mShownChoices next changes; a caller that emits or edits the filter
// text first takes a copy.
const SensorChoice* AddSensorPopup::ChoiceOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<const SensorChoice*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

void AddSensorPopup::Report(const SensorChoice& choice)
{
    emit sensorSelected(choice.mSensorId, choice.CurrentChannel());
}

void AddSensorPopup::doneCompletion()
{
    mLineEdit->setFocus();
    // The highlighted entry is the one chosen: taken before the text below refilters the list, where an
    // earlier entry whose name extends it would come first.
    const SensorChoice* current = ChoiceOf(mTree->currentItem());
    if (!current)
        return;
    // A copy, because setText below triggers updateList, which clears the vector that current
    // points into.
    const SensorChoice chosen = *current;
    mLineEdit->setText(chosen.mName);
    Report(chosen);
}

// Reports before hiding, and leaves the filter text alone. The copy keeps the reported values
// intact even if a receiver refills the list.
void AddSensorPopup::updateLineEdit(QTreeWidgetItem* item, int)
{
    if (const SensorChoice* choice = ChoiceOf(item)) {
        const SensorChoice chosen = *choice;
        Report(chosen);
    }
    hide();
}

bool AddSensorPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mLineEdit || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    switch (key) {
    // Returning false lets the key go on to the filter line, which still exists at that point
    // because hideEvent only schedules the deletion.
    case Qt::Key_Escape:
        hide();
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no matching entry doneCompletion reports nothing, and the popup still closes.
        doneCompletion();
        hide();
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The list has the NoFocus policy, which bars focus by click or Tab but not this explicit
        // call.
        if (!mTree->hasFocus())
            mTree->setFocus();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Deletion is deferred because hide() is called from inside this object's own eventFilter and
// updateLineEdit, which must be able to return. Whoever keeps a pointer to the popup must not use
// it after it is hidden.
void AddSensorPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Not reused: one popup per click, gone once it is put away.
    deleteLater();
}
