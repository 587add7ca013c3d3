/*
 * Shows a button in place of a display and has the hosting item replaced by the kind picked. The
 * menu is built from the plugin database, each action carrying a class name; a press on the button
 * opens it, and the triggered action's class name goes to the owner, so SetOwner must have been
 * called for a choice to take effect.
 */
#include "CrossPlatform/pages/VNEmptyElement.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/workbook/EmptyWorkbookItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsLinearLayout>
#include <QMenu>

#include <algorithm>

namespace {

// Initialised with the program's statics, which makes the class creatable by name before any
// element exists.
const bool emptyElementRegistered = NamedCreatorRegistry::Instance().Register(
    DisplayClassNames::EmptyElementClass, [] { return static_cast<QObject*>(new VNEmptyElement); });

constexpr int EmptyCategoryId = 6;

} // namespace

VNEmptyElement::VNEmptyElement(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    auto* layout = new QGraphicsLinearLayout(Qt::Horizontal);
    // With no parent widget the menu belongs to this element, and the destructor deletes it.
    mDisplayMenu = BuildDisplayMenu(nullptr);
    connect(mDisplayMenu, &QMenu::triggered, this, &VNEmptyElement::OnDisplayItemMenuSelected);
    mButton = new ZGraphicsButton(this);
    mButton->SetButtonType(2);
    mButton->SetIcon(ZImageIcon::Load(QStringLiteral("display_Empty.ico")));
    mButton->SetIconSize(QSize(32, 32));
    mButton->SetDisplayMode(0);
    connect(mButton, &ZGraphicsButton::pressed, this, &VNEmptyElement::OnDropDownDisplayItemMenu);
    layout->addItem(mButton);
    layout->setAlignment(mButton, Qt::AlignCenter);
    setLayout(layout);
}

VNEmptyElement::~VNEmptyElement()
{
    delete mDisplayMenu;
}

void VNEmptyElement::SetOwner(EmptyWorkbookItem* owner)
{
    mOwner = owner;
}

EmptyWorkbookItem* VNEmptyElement::GetOwner() const
{
    return mOwner;
}

QMenu* VNEmptyElement::BuildDisplayMenu(QWidget* parent)
{
    const DisplayPluginDatabase* registry = DisplayPluginDatabase::Instance();
    QList<DisplayPluginInfo> kinds;
    for (int c = 0; c < registry->GetCategoryCount(); ++c) {
        DisplayPluginCategory category;
        registry->GetCategory(c, category);
        if (category.mId == EmptyCategoryId || category.mId == DisplayPluginDatabase::InternalCategoryId)
            continue;
        for (const DisplayPluginInfo& kind : category.mDisplays) {
            if (kind.mDisplayType != 18)
                kinds << kind;
        }
    }
    // A stable sort keeps kinds of equal type in database order: types 4, 2, 4 become 2 and then
    // the two 4s as they were met.
    std::stable_sort(kinds.begin(), kinds.end(), [](const DisplayPluginInfo& a, const DisplayPluginInfo& b) {
        return a.mDisplayType < b.mDisplayType;
    });
    auto* menu = new QMenu(parent);
    for (const DisplayPluginInfo& kind : kinds)
        menu->addAction(kind.OneLineLabel())->setData(kind.mClassName);
    return menu;
}

void VNEmptyElement::OnDropDownDisplayItemMenu()
{
    if (!mDisplayMenu) {
        mDisplayMenu = BuildDisplayMenu(nullptr);
        connect(mDisplayMenu, &QMenu::triggered, this, &VNEmptyElement::OnDisplayItemMenuSelected);
    }
    ZViewSceneTransformer::ExecContextMenu(mButton, mDisplayMenu, mButton->GetIconTopLeft());
}

void VNEmptyElement::OnDisplayItemMenuSelected(QAction* action)
{
    // Nothing here touches the element after the call, since replacing the hosting item may take
    // this placeholder with it.
    if (mOwner && action)
        mOwner->ReplaceWithDisplay(action->data().toString());
}
