/*
 * Builds an accessory tool whose sections are a toggle button followed by a TestAccessorySection,
 * stacked above a closing stretch. The button is filed under the interface's id.
 */
#include "tests/support/workbook/TestAccessoryTool.h"

#include "tests/support/workbook/TestAccessorySection.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "hardware/manager/IInterface.h"

#include <QLabel>
#include <QVBoxLayout>

TestAccessoryTool::TestAccessoryTool(int accessoryType, QWidget* parent)
    : WorkbookPageAccessoryTool(parent)
    , mAccessoryType(accessoryType)
{
    setObjectName(QStringLiteral("TestAccessoryTool"));
    InitializeFrame();
    CreateDisabledLabel(mLayout);
    // Has to be in the layout before any section is created, because CreateAccessoryWidget inserts
    // in front of the last item.
    mLayout->addStretch();
    setLayout(mLayout);
    AttachEvents();
    AddAccessoriesOfType(accessoryType);
}

TestAccessoryTool::~TestAccessoryTool()
{
    DetachEvents();
}

void TestAccessoryTool::CreateAccessoryWidget(Korvel::IInterface* hardware, const QString& title)
{
    auto* widget = new TestAccessorySection(hardware->GetEUID(), this);
    auto* button = new ZToolButtonControllerWithIcon(widget, true, this);
    button->setText(title);
    // With 3 items the button goes to index 2 and the stretch moves to 3; the count is then read
    // again, so the widget lands at 3, between the two.
    mLayout->insertWidget(mLayout->count() - 1, button);
    mLayout->insertWidget(mLayout->count() - 1, widget);
    mControllers.insert(hardware->GetEUID(), button);
    button->show();
    widget->show();
    widget->SetInterface(hardware, false);
}

void TestAccessoryTool::GetSectionTitle(QString& title, Korvel::IInterface* hardware)
{
    title
        = QStringLiteral("%1: %2").arg(mAccessoryType).arg(hardware ? hardware->GetDeviceName() : QString());
}

TestAccessorySection* TestAccessoryTool::Section(const QUuid& id)
{
    // Null when the section found is of another widget class.
    return dynamic_cast<TestAccessorySection*>(FindSection(id));
}
