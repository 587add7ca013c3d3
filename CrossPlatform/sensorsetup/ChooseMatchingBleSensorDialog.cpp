/*
 * Offers the candidate interfaces as list rows and previews the one selected. The constructor
 * stores each candidate's EUID as text in its row, and OnItemSelectionChanged reads it back and
 * asks the hardware hub for the interface, so no candidate pointer is kept. Rows follow the order
 * of the candidates, which lets the selected row serve as an index into the caller's vector. The
 * closing row carries no EUID and therefore has an empty preview.
 */
#include "CrossPlatform/sensorsetup/ChooseMatchingBleSensorDialog.h"

#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int NoneRowText = 13620;
constexpr int MessageText = 13618;
constexpr int QuestionText = 13619;
constexpr int OkText = 5012;
constexpr int CancelText = 5013;
constexpr int PreviewHeight = 80;
constexpr int Spacing = 12;
constexpr int BlueCart = 2;
constexpr int RedCart = 1;
// The plug of the control board's spare port, never a sensor of its own.
constexpr int EmptyPortSensorId = 2082;

// Subtype 2 gives the blue key and any other value the red one, so a caller that must not label
// other subtypes has to check first, as the preview does.
QString CartQualifier(int subtype)
{
    return ZHWResourceInfo::Instance().TranslateInterfaceString(subtype == BlueCart
            ? QStringLiteral("KobriCartBlueQualifier")
            : QStringLiteral("KobriCartRedQualifier"));
}

// Codes outside 1 to 4 give an empty key, which the preview takes as no accessory line.
QString AccessoryKey(int accessory)
{
    switch (accessory) {
    case 1:
        return QStringLiteral("KobriFanAccessory");
    case 2:
        return QStringLiteral("KobriBallisticCart");
    case 3:
        return QStringLiteral("KobriCartVectorAccessory");
    case 4:
        return QStringLiteral("KobriMotorAccessory");
    default:
        return QString();
    }
}

// Keeps the part before the first '>': "AB>CD" gives "AB", a name without the sign is returned
// whole, and one starting with it gives an empty string.
QString StoredDeviceName(Korvel::IInterface* iface)
{
    const QString stored = iface->GetDeviceName();
    const int end = stored.indexOf(QLatin1Char('>'));
    return end < 0 ? stored : stored.left(end);
}

} // namespace

// Entries must not be null, and they should share one type, since the type name of the first is
// used for every row. The dialog has no Qt parent, so its lifetime is the caller's concern.
ChooseMatchingBleSensorDialog::ChooseMatchingBleSensorDialog(
    const QVector<Korvel::IInterface*>& candidates, const QString& deviceName, bool canCancel)
    : QDialog(nullptr)
{
    setObjectName(QStringLiteral("ChooseMatchingBleSensorDialog"));
    const QString shortId = FormatDeviceIdText(deviceName);
    // Colours are used only where they tell the rows apart: one cart, or two whose subtypes
    // differ. Subtypes 2 and 1 give colour names; 2 and 2 would read alike, so the stored device
    // names are used. The size test comes first, so first() is never called on an empty list.
    const bool colourNaming = (candidates.size() == 1 || candidates.size() == 2)
        && candidates.first()->GetType() == CartType
        && (candidates.size() == 1 || candidates[0]->GetSubType() != candidates[1]->GetSubType());
    const QString typeName = candidates.isEmpty()
        ? QString()
        : ZHWResourceInfo::Instance().GetInterfaceName(candidates.first()->GetType());

    mCandidateList = new QListWidget(this);
    connect(mCandidateList, &QListWidget::itemSelectionChanged, this,
        &ChooseMatchingBleSensorDialog::OnItemSelectionChanged);
    for (Korvel::IInterface* candidate : candidates) {
        const QString qualifier
            = colourNaming ? CartQualifier(candidate->GetSubType()) : StoredDeviceName(candidate);
        // With an empty qualifier the row shows the type name alone.
        auto* row = new QListWidgetItem(
            qualifier.isEmpty() ? typeName : JoinValueAndUnit(typeName, qualifier, true, false),
            mCandidateList);
        row->setData(UuidRole, candidate->GetEUID().toString());
    }
    new QListWidgetItem(ZResourceManager::GetString(NoneRowText).arg(typeName), mCandidateList);

    auto* message = new QLabel(this);
    // Plain text keeps a device name containing markup characters from being rendered as rich
    // text.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setText(ZResourceManager::GetString(MessageText).arg(shortId) + QLatin1Char(' ')
        + ZResourceManager::GetString(QuestionText).arg(typeName, shortId));

    mPreviewList = new QListWidget(this);
    mPreviewList->setFixedHeight(PreviewHeight);
    // Selecting the last row must wait until mPreviewList exists, because it triggers
    // OnItemSelectionChanged. With two candidates the list has three rows and row 2 is selected,
    // which equals the candidate count.
    mCandidateList->setCurrentRow(mCandidateList->count() - 1);

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    buttons->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    buttons->addButton(QDialogButtonBox::Ok)->setText(ZResourceManager::GetString(OkText));
    if (canCancel)
        buttons->addButton(QDialogButtonBox::Cancel)->setText(ZResourceManager::GetString(CancelText));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(Spacing);
    layout->addWidget(message);
    layout->addWidget(mCandidateList);
    layout->addWidget(mPreviewList);
    layout->addWidget(buttons);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void ChooseMatchingBleSensorDialog::OnItemSelectionChanged()
{
    // Recorded before the early returns, so the result follows the selection even when there is
    // nothing to preview; it is -1 when no row is current.
    mSelectedRow = mCandidateList->currentRow();
    QListWidgetItem* current = mCandidateList->currentItem();
    if (!current || !mPreviewList)
        return;
    // Cleared before the lookup, so moving to the last row, or to an interface the hub doesn't
    // return, leaves no lines from the previous candidate.
    mPreviewList->clear();
    const QVariant uuid = current->data(UuidRole);
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::IInterface* iface
        = uuid.isValid() && hub ? hub->GetInterfaceByEUID(QUuid(uuid.toString())) : nullptr;
    if (!iface)
        return;
    mPreviewList->addItem(current->text());
    if (iface->GetType() == CartType) {
        // Tested here because CartQualifier would call any other subtype red.
        if (iface->GetSubType() == BlueCart || iface->GetSubType() == RedCart)
            mPreviewList->addItem(CartQualifier(iface->GetSubType()));
        const QString key = AccessoryKey(iface->GetAccessoryType());
        const QString accessory
            = key.isEmpty() ? QString() : ZHWResourceInfo::Instance().TranslateInterfaceString(key);
        if (!accessory.isEmpty())
            mPreviewList->addItem(accessory);
    }
    if (iface->GetType() == PortInterfaceType) {
        for (Korvel::ISensor* sensor : iface->GetSensors()) {
            // Null entries and the spare port's plug are left out, so only real sensors are
            // listed.
            if (sensor && sensor->GetSensorID() != EmptyPortSensorId)
                mPreviewList->addItem(sensor->GetName());
        }
    }
}
