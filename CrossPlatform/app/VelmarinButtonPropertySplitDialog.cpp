/*
 * Widens the property dialog for a long sensor name and relays one optional button between the
 * dialog and the edited objects. SetObjects wires both directions: an object's signals show or
 * hide the Retry button, and a click on it passes through SlotButtonPressed, which emits the
 * signal the objects listen to.
 */
#include "CrossPlatform/app/VelmarinButtonPropertySplitDialog.h"

#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

VelmarinButtonPropertySplitDialog::VelmarinButtonPropertySplitDialog(const QString& title,
    const QString& description, QDialogButtonBox::StandardButtons buttons, QWidget* parent)
    : ZButtonPropertySplitDialog(title, description, buttons, parent)
{
    setObjectName(QStringLiteral("PropertyDialog"));
    qRegisterMetaType<QAbstractButton*>("QAbstractButton*");
    connect(
        mButtonBox, &QDialogButtonBox::clicked, this, &VelmarinButtonPropertySplitDialog::SlotButtonPressed);
}

int VelmarinButtonPropertySplitDialog::BaseWidth()
{
    return ZLocaleSettings::GetLanguageAbbreviation() == QLatin1String("dex") ? 600 : 450;
}

// Works only from a non-empty SensorName, else the base hint stands. With a pane of 400 and a
// doubled name width of 700, a 1000 wide window gives 700 and a 600 wide one gives 600. A pane of
// 650 in that 600 wide window stays 650.
QSize VelmarinButtonPropertySplitDialog::sizeHint() const
{
    const QVariant sensorName = FindObjectPropertyValue("SensorName");
    if (!sensorName.isValid() || sensorName.toString().isEmpty() || VelmarinAppearance::Instance() == nullptr)
        return ZButtonPropertySplitDialog::sizeHint();
    QSize hint = ZPropertyDialog::sizeHint();
    // A device name is measured as the plain text it is, never as markup.
    const int twice = 2 * QFontMetrics(font()).boundingRect(sensorName.toString()).width();
    if (mSplitBrowser == nullptr)
        return hint;
    const int pane = mSplitBrowser->sizeHint().width();
    if (pane >= twice) {
        hint.setWidth(pane);
        return hint;
    }
    // The main window is the dialog's parent when it runs.
    const QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const int most = std::max(window != nullptr ? window->width() : 0, BaseWidth());
    hint.setWidth(twice < most ? twice : (pane < most ? most : pane));
    return hint;
}

void VelmarinButtonPropertySplitDialog::SetObjects(const QList<ObjectEntry>& objects)
{
    ZButtonPropertySplitDialog::SetObjects(objects);
    for (const ObjectEntry& entry : objects) {
        QObject* object = entry.object;
        if (object == nullptr || !object->property("supportsAlternateButton").isValid())
            continue;
        // The objects are known here only as QObject, so the connections are made by signature
        // text and resolved at run time. The property test above selects the objects to connect.
        connect(
            object, SIGNAL(SignalShowAlternateButton(QString)), this, SLOT(SlotShowAlternateButton(QString)));
        connect(object, SIGNAL(SignalHideAlternateButton()), this, SLOT(SlotHideAlternateButton()));
        connect(this, SIGNAL(SignalAlternateButtonPressed()), object, SLOT(SlotAlternateButtonPressed()));
    }
}

void VelmarinButtonPropertySplitDialog::SlotShowAlternateButton(const QString& buttonText)
{
    if (QPushButton* retry = mButtonBox->button(QDialogButtonBox::Retry)) {
        retry->setText(buttonText);
        retry->show();
    }
}

void VelmarinButtonPropertySplitDialog::SlotHideAlternateButton()
{
    if (QPushButton* retry = mButtonBox->button(QDialogButtonBox::Retry))
        retry->hide();
}

void VelmarinButtonPropertySplitDialog::SlotButtonPressed(QAbstractButton* button)
{
    // The null test matters because button() returns null when the box has no Retry button, and a
    // null argument would then match it.
    if (button != nullptr && button == mButtonBox->button(QDialogButtonBox::Retry))
        emit SignalAlternateButtonPressed();
}

void VelmarinButtonPropertySplitDialog::showEvent(QShowEvent* event)
{
    ZButtonPropertySplitDialog::showEvent(event);
    // Each showing starts without the button, until an object offers it again.
    SlotHideAlternateButton();
}
