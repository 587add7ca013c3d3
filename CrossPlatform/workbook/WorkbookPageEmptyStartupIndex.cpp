/*
 * Reads the two XML indexes behind the start page and turns them into data and buttons. The quick
 * start index becomes entries grouped by device type, which the layout later filters by connected
 * hardware. The entry button index is parsed through a cache and yields icon buttons with
 * drop-down items as well as text buttons. One of those buttons also follows the calculator scope,
 * so the subscription is made after the buttons exist and must be dropped before they are deleted.
 * File and image names from either index pass a confinement check before they are used.
 */
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/workbook/EBDropDownItem.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/ESTextButtonItem.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ZPathConfinement.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int CalculatorScope = 1;
constexpr int VariableNameText = 18201;
constexpr int EquationLeftText = 18140;

// Surrounding blanks are ignored: " 12 " reads as 12, but "12a" reads as 0. Callers that must tell
// an absent attribute from 0 test hasAttribute first.
int IntAttribute(const QDomElement& element, const QString& name)
{
    // Absent or not a number reads as 0.
    return element.attribute(name).trimmed().toInt();
}

QString IndexFolder(ApplicationPaths::Folder kind)
{
    QString folder = QDir::fromNativeSeparators(GetApplicationPaths().GetFolder(kind));
    // An empty folder stays empty so that callers can detect it; adding a slash would turn it into
    // the root directory. Otherwise the result ends in a slash and a file name can be appended
    // directly.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A name from an index file, used only inside its folder: one that would leave it gives nothing.
bool IsConfinedName(const QString& name)
{
    // CleanRelativePath gives an empty result for a name it refuses, so an empty input has to be
    // let through before that test can mean anything.
    if (name.isEmpty() || !ZPathConfinement::CleanRelativePath(name).isEmpty())
        return true;
    qWarning().noquote() << "WorkbookPageEmptyStartup: name refused:" << name;
    return false;
}

QString IndexedFile(const QString& folder, const QDomElement& element)
{
    const QString name = element.attribute(QStringLiteral("FileName"));
    return IsConfinedName(name) ? folder + name : QString();
}

QString IndexedImage(const QString& name)
{
    return IsConfinedName(name) ? ZResourceManager::GetImagePath(name) : QString();
}

} // namespace

void WorkbookPageEmptyStartup::LoadQuickStartIndex()
{
    const QString folder = IndexFolder(ApplicationPaths::QuickStarts);
    QFile file(folder + QStringLiteral("qsIndex.xml"));
    // Without a folder or a readable index the page simply has no quick starts; this is not
    // reported as an error.
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    // What a broken file still parsed is used.
    document.setContent(&file, false);
    const QDomElement root = document.documentElement();
    for (QDomElement group = root.firstChildElement(QStringLiteral("QuickStart")); !group.isNull();
         group = group.nextSiblingElement(QStringLiteral("QuickStart"))) {
        const int deviceId = IntAttribute(group, QStringLiteral("DeviceID"));
        QVector<QuickStartEntry> entries;
        for (QDomElement experiment = group.firstChildElement(QStringLiteral("Experiment"));
             !experiment.isNull(); experiment = experiment.nextSiblingElement(QStringLiteral("Experiment"))) {
            QuickStartEntry entry;
            entry.mFilePath = IndexedFile(folder, experiment);
            if (experiment.hasAttribute(QStringLiteral("ImageName")))
                entry.mImagePath = IndexedImage(experiment.attribute(QStringLiteral("ImageName")));
            if (experiment.hasAttribute(QStringLiteral("StringID"))) {
                const int id = IntAttribute(experiment, QStringLiteral("StringID"));
                // A string number without a text falls back to the file name up to its first dot,
                // so "Cooling.curve.xyz" gives "Cooling". Without a StringID the title stays
                // empty.
                entry.mTitle = ZResourceManager::HasString(id)
                    ? ZResourceManager::GetString(id)
                    : QFileInfo(entry.mFilePath).fileName().section(QLatin1Char('.'), 0, 0);
            }
            if (experiment.hasAttribute(QStringLiteral("SensorConstraint"))) {
                entry.mSensorConstraint = IntAttribute(experiment, QStringLiteral("SensorConstraint"));
                // OnSensorChanged looks in this list to decide whether a sensor matters. Zero
                // means no constraint and is left out, as are constraints in groups of other
                // device types, which are shown by interface type instead.
                if (deviceId == SensorBoundDeviceId && entry.mSensorConstraint != 0)
                    mSensorConstraints.append(entry.mSensorConstraint);
            }
            entries.append(entry);
        }
        // A later group of the same type code replaces the earlier one.
        mQuickStartIndex.insert(deviceId, entries);
    }
}

// Returns the parsed index, reading the file again only when its path, time or size has changed.
// The reference points to a member whose content the next reload replaces.
const QDomDocument& WorkbookPageEmptyStartup::EntryIndexDocument(const QString& path)
{
    const QFileInfo info(path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    // A missing file gets size -1 and a null time. That state is cached as well, and the key
    // changes as soon as the file appears.
    const qint64 size = info.exists() ? info.size() : -1;
    // The read counter forces the first call to load, even if the arguments happen to equal the
    // initial values of the members.
    if (path == mEntryIndexPath && modified == mEntryIndexTime && size == mEntryIndexSize
        && mEntryIndexReads > 0)
        return mEntryIndex;
    mEntryIndexPath = path;
    mEntryIndexTime = modified;
    mEntryIndexSize = size;
    // The old document is dropped before the file is opened, so a file that cannot be read gives
    // an empty document and not the previous content.
    mEntryIndex = QDomDocument();
    ++mEntryIndexReads;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        mEntryIndex.setContent(&file, false);
    return mEntryIndex;
}

// Appends to the button lists without clearing them, so a caller that reads the index again must
// delete the old buttons first, as PlaceEntryButtons does.
void WorkbookPageEmptyStartup::LoadEntryButtonIndex()
{
    const QString folder = IndexFolder(ApplicationPaths::EntryButtons);
    if (!folder.isEmpty()) {
        const QDomElement root = EntryIndexDocument(folder + QStringLiteral("_Index.xml")).documentElement();
        for (QDomElement icon = root.firstChildElement(QStringLiteral("EntryButtonIcon")); !icon.isNull();
             icon = icon.nextSiblingElement(QStringLiteral("EntryButtonIcon")))
            mEntryButtons.append(CreateEntryButton(icon, folder));
        for (QDomElement text = root.firstChildElement(QStringLiteral("EntryButtonText")); !text.isNull();
             text = text.nextSiblingElement(QStringLiteral("EntryButtonText"))) {
            if (ESTextButtonItem* button = CreateTextButton(text))
                mTextButtons.append(button);
        }
    }
    // Must follow the loops: subscribing calls OnCalculationScopeChanged at once, and that needs
    // mCalculatorButton, which CreateEntryButton sets.
    SubscribeToCalculatorScope();
}

ESEntryButtonItem* WorkbookPageEmptyStartup::CreateEntryButton(
    const QDomElement& element, const QString& folder)
{
    auto* button = new ESEntryButtonItem(this, mScene);
    connect(button, &ESEntryButtonItem::DropDownClicked, this, &WorkbookPageEmptyStartup::OnDropDownClicked);
    button->SetId(element.hasAttribute(QStringLiteral("ButtonID"))
            ? ToEntryButtonId(IntAttribute(element, QStringLiteral("ButtonID")))
            : EntryButtonID::None);
    button->SetText(ZResourceManager::GetString(IntAttribute(element, QStringLiteral("StringID"))));
    if (element.hasAttribute(QStringLiteral("TooltipID")))
        button->SetToolTipText(
            ZResourceManager::GetString(IntAttribute(element, QStringLiteral("TooltipID"))));
    // Empty parts are kept: each names a picture, found or not.
    for (const QString& name : element.attribute(QStringLiteral("ImageName")).split(QLatin1Char(',')))
        button->AddImage(IndexedImage(name));

    for (QDomElement experiment = element.firstChildElement(QStringLiteral("Experiment"));
         !experiment.isNull(); experiment = experiment.nextSiblingElement(QStringLiteral("Experiment"))) {
        auto* item = new EBDropDownItem(button, mScene);
        item->SetFilePath(IndexedFile(folder, experiment));
        item->SetId(experiment.hasAttribute(QStringLiteral("ButtonID"))
                ? ToEntryButtonId(IntAttribute(experiment, QStringLiteral("ButtonID")))
                : EntryButtonID::None);
        if (experiment.hasAttribute(QStringLiteral("ImageName")))
            item->SetImagePath(IndexedImage(experiment.attribute(QStringLiteral("ImageName"))));
        QString label;
        if (experiment.hasAttribute(QStringLiteral("StringID"))) {
            label = ZResourceManager::GetString(IntAttribute(experiment, QStringLiteral("StringID")));
            // The placeholder is filled before the equation prefix is added, so a "%1" inside the
            // prefix text would stay as it is.
            if (label.contains(QStringLiteral("%1")))
                label.replace(QStringLiteral("%1"), ZResourceManager::GetString(VariableNameText));
            const int id = item->GetId();
            // The range test relies on the equation ids being contiguous in the enum, from
            // LinearEquation to CustomEquation. An id placed between them would get the prefix
            // too.
            if (id >= EntryButtonID::LinearEquation && id <= EntryButtonID::CustomEquation)
                label = ZResourceManager::GetString(EquationLeftText) + QLatin1Char(' ') + label;
        } else {
            const QString name = experiment.attribute(QStringLiteral("FileName"));
            // Here the cut is at the last dot, unlike the quick start titles: "Cooling.curve.xyz"
            // gives "Cooling.curve". A name without a dot gives an empty label.
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            label = dot < 0 ? QString() : name.left(dot);
        }
        item->SetText(label);
        if (experiment.hasAttribute(QStringLiteral("TooltipID")))
            item->SetToolTipText(
                ZResourceManager::GetString(IntAttribute(experiment, QStringLiteral("TooltipID"))));
        button->AddDropDownItem(item);
    }
    // Plain pointer into mEntryButtons, which must be cleared whenever those buttons are deleted.
    // If several buttons carry this id, the last one read is kept.
    if (button->GetId() == EntryButtonID::LinearEquation)
        mCalculatorButton = button;
    return button;
}

ESTextButtonItem* WorkbookPageEmptyStartup::CreateTextButton(const QDomElement& element)
{
    // A text button is nothing without its text, so the caller gets null and adds no button.
    if (!element.hasAttribute(QStringLiteral("StringID")))
        return nullptr;
    const QString text = ZResourceManager::GetString(IntAttribute(element, QStringLiteral("StringID")));
    const QString tip = element.hasAttribute(QStringLiteral("TooltipID"))
        ? ZResourceManager::GetString(IntAttribute(element, QStringLiteral("TooltipID")))
        : QString();
    auto* button = new ESTextButtonItem(text, tip, this, mScene);
    button->SetId(ToEntryButtonId(IntAttribute(element, QStringLiteral("ButtonID"))));
    return button;
}

void WorkbookPageEmptyStartup::SubscribeToCalculatorScope()
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcScopeContainer* scope = manager ? manager->GetScope(CalculatorScope) : nullptr;
    if (!scope)
        return;
    const ZOneArgDelegate handler(this, &WorkbookPageEmptyStartup::OnCalculationScopeChanged);
    // Subscribed once, however often the index is read.
    scope->ScopeChanged.RemoveHandler(handler);
    scope->ScopeChanged.AddHandler(handler);
    mCalculatorScope = scope;
    // The event only reports later changes, so the handler is called once by hand to give the new
    // button its present state.
    OnCalculationScopeChanged(scope);
}

void WorkbookPageEmptyStartup::UnsubscribeFromCalculatorScope()
{
    ZCalcManager* manager = ZCalcManager::Instance();
    // The stored scope is dereferenced only if the manager still returns the same pointer. If the
    // manager is gone or holds another scope, the pointer is just forgotten.
    if (mCalculatorScope && manager && manager->GetScope(CalculatorScope) == mCalculatorScope)
        mCalculatorScope->ScopeChanged.RemoveHandler(
            ZOneArgDelegate(this, &WorkbookPageEmptyStartup::OnCalculationScopeChanged));
    mCalculatorScope = nullptr;
}

void WorkbookPageEmptyStartup::OnCalculationScopeChanged(ZCalcParserLib::ICalculationScopeContainer* scope)
{
    if (!mCalculatorButton || !scope)
        return;
    bool used = false;
    // Stops at the first line with content: one used line makes the button unavailable, and a
    // scope with no lines leaves it available.
    for (int i = 0; i < scope->GetLineCount() && !used; ++i)
        used = !scope->IsLineEmpty(i);
    mCalculatorButton->SetUnavailable(used);
}
