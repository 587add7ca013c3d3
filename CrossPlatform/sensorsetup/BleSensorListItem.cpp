/*
 * Shows one wireless device as a clickable row and connects it. A row is built either from a scan
 * result or from an interface already connected, and both constructors end in BuildContents. A
 * left click emits Clicked on a connected row; on another it emits AboutToConnect, runs
 * PrepareSetup and then Attempt, and emits ConnectFinished with the result. ConnectToInterface
 * goes straight to Attempt with an interface it is given. Receivers of the signals and hardware
 * events may delete the row meanwhile, so code that follows them checks a QPointer before it
 * touches a member.
 */
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/sensorsetup/DeviceIconLabel.h"
#include "CrossPlatform/sensorsetup/SensorConnectingDialog.h"
#include "CrossPlatform/sensorsetup/SensorNameTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceEventArgs.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSpacerItem>

namespace {

constexpr int WirelessSetupType = 7;
// PrepareSetup leaves interfaces of this type and of the next one in the set-up.
constexpr int ComputerType = 14;
constexpr int AdapterType = 1;
constexpr int MarkSize = 32;

const char* const PressedStyle = "background-color:#f2f2f2;";
const char* const ReleasedStyle = "background-color:white;";

MainWindow* FindMainWindow()
{
    auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    return app ? app->GetMainWindow() : nullptr;
}

} // namespace

// The caller supplies the id here, whereas the other constructor computes it from the name.
BleSensorListItem::BleSensorListItem(int deviceID, WirelessDeviceInfo device, QWidget* parent)
    : QFrame(parent)
    , mName(device.mName)
    , mInterface(device.mInterface)
    , mKind(device.mType)
    , mSubtype(device.mSubtype)
    , mSignal(device.mSignal)
    , mDistance(device.mDistance)
    , mScanFlag(device.mScanFlag)
    , mConnected(device.mConnected)
    , mHasLoggedData(device.mHasLoggedData)
    , mDeviceID(deviceID)
    , mPictureType(device.mType)
    , mPictureSubtype(device.mSubtype)
{
    BuildContents();
}

// Sets the picture's type but not mKind, mSubtype or mSignal, so the row's group and sort key
// follow the class defaults and not the interface. A null interface gives an empty name, id 0 and
// no picture.
BleSensorListItem::BleSensorListItem(Korvel::IInterface* iface, QWidget* parent)
    : QFrame(parent)
    , mName(GetDeviceDisplayName(iface))
    , mInterface(iface)
    , mConnected(true)
    , mPictureType(iface ? iface->GetType() : 0)
    , mPictureSubtype(iface ? iface->GetSubType() : 0)
{
    mDeviceID = DeviceIdFromName(mName);
    BuildContents();
    // The driver may answer with the device's name after the row is built.
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnInterfaceNameChanged.AddHandler(
            ZTwoArgDelegate(this, &BleSensorListItem::OnInterfaceNameChanged));
}

// The hub raises this for other interfaces too, hence the comparison. The id is a hash of the name
// and changes with it, so signals emitted afterwards carry the new id.
void BleSensorListItem::OnInterfaceNameChanged(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (!mInterface || args.mInterface != mInterface)
        return;
    const QString name = GetDeviceDisplayName(mInterface);
    if (name == mName)
        return;
    mName = name;
    mDeviceID = DeviceIdFromName(mName);
    mNameField->setText(FormatName(mName));
    mNameField->setCursorPosition(0);
}

BleSensorListItem::~BleSensorListItem()
{
    qDebug() << "BleSensorListItem"
             << "Destructor";
}

// Splits off the last word, which becomes the first argument: "Soil Temp 123-456" passes "123-456"
// and "Soil Temp", and the resource text decides their order. A name of one word is returned as it
// is.
QString BleSensorListItem::FormatName(const QString& name)
{
    QStringList parts = name.split(QLatin1Char(' '));
    if (parts.size() <= 1)
        return name;
    const QString last = parts.takeLast();
    return ZResourceManager::GetString(DisplayNameText).arg(last, parts.join(QLatin1Char(' ')));
}

void BleSensorListItem::BuildContents()
{
    setObjectName(QStringLiteral("BleSensorListItem"));
    // The widgets start without a parent; adding them to the row's layout below makes the row
    // their owner.
    mPictureLabel = new DeviceIconLabel(nullptr);
    mPictureLabel->setObjectName(QStringLiteral("WirelessSensorIcon"));
    mPictureLabel->setPixmap(GetDevicePixmap(mPictureType, mPictureSubtype));
    mPictureLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    mNameField = new SensorNameTextEdit(nullptr);
    mNameField->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    mNameField->setText(FormatName(mName));
    mNameField->setCursorPosition(0);
    mNameField->setEnabled(false);

    if (mHasLoggedData) {
        mLoggedDataMark = new QLabel(nullptr);
        mLoggedDataMark->setPixmap(
            QIcon(ZResourceManager::GetImagePath(QStringLiteral("DownloadLoggedData.png"))).pixmap(MarkSize));
        mLoggedDataMark->setToolTip(ZResourceManager::GetString(LoggedDataTip));
    }
    // SortListRows puts the highest key first, so rows with a larger signal value come higher up.
    mSortKey = mSignal;

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 4, 5, 4);
    layout->addWidget(mPictureLabel);
    layout->addWidget(mNameField);
    // Takes up the spare width, which keeps the picture and name at one side and the mark at the
    // other.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (mLoggedDataMark)
        layout->addWidget(mLoggedDataMark);
}

bool BleSensorListItem::IsOtherDeviceKind() const
{
    return !IsTopGroupKind(mKind);
}

void BleSensorListItem::mousePressEvent(QMouseEvent* event)
{
    mPressed = true;
    setStyleSheet(QString::fromLatin1(PressedStyle));
    event->accept();
}

// A click counts when the left button is released inside the row after a press on it; dragging off
// the row before letting go cancels it. The pressed look is undone in either case.
void BleSensorListItem::mouseReleaseEvent(QMouseEvent* event)
{
    QPointer<BleSensorListItem> self(this);
    if (mPressed && rect().contains(event->pos()) && event->button() == Qt::LeftButton) {
        if (mConnected) {
            emit Clicked(mDeviceID);
        } else {
            emit AboutToConnect(mDeviceID);
            // A receiver may have deleted the row.
            if (!self)
                return;
            // Set around the attempt and cleared before ConnectFinished, so that a receiver of
            // that signal finds the attempt over.
            mConnecting = true;
            const bool connected = ConnectDevice();
            if (!self)
                return;
            mConnecting = false;
            emit ConnectFinished(connected);
            if (!self)
                return;
        }
    }
    // Covers the Clicked branch too: its receiver may also have deleted the row.
    if (!self)
        return;
    mPressed = false;
    setStyleSheet(QString::fromLatin1(ReleasedStyle));
    event->accept();
}

bool BleSensorListItem::ConnectDevice()
{
    QPointer<BleSensorListItem> self(this);
    // The order matters: self is tested after PrepareSetup, which can ask the user and remove
    // interfaces, and either may cost the row its life.
    if (!PrepareSetup() || !self)
        return false;
    return Attempt(nullptr, true);
}

// Skips PrepareSetup, so the set-up stays as it is. The false matters for a null interface, in
// which case Attempt adds one through AddInterface.
bool BleSensorListItem::ConnectToInterface(Korvel::IInterface* iface)
{
    return Attempt(iface, false);
}

// Empties the set-up for wireless use, after offering to save when the current type calls for it.
// False means that the attempt must not go on; the set-up is then untouched. It uses no member of
// the row, so it can finish even if the removals delete the row.
bool BleSensorListItem::PrepareSetup()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub) {
        qWarning() << "BleSensorListItem::ConnectDevice : no hardware manager";
        return false;
    }
    // Read once at the start, because SetCurrentInterfaceType below replaces the value that the
    // later decisions depend on.
    const int current = hub->GetCurrentInterfaceType();
    const bool analog = OrvikHardware::IsHalvexInterfaceType(current);
    if (analog) {
        ZAskRequest question;
        question.mId = QStringLiteral("SaveBeforeWirelessSetup");
        question.mKind = ZAskKind::Question;
        question.mTitle = ZResourceManager::GetString(SaveQuestionTitle);
        question.mText = ZResourceManager::GetString(SaveQuestionText) + QLatin1Char(' ')
            + ZResourceManager::GetString(SaveQuestionMore);
        question.mButtons = ZAskButton::Yes | ZAskButton::No | ZAskButton::Cancel;
        question.mEscapeButton = ZAskButton::Cancel;
        const ZAskButton::Enum answer = IUserAsker::Instance().Ask(question).mButton;
        if (answer == ZAskButton::Yes) {
            auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
            // A save that fails or is abandoned stops here, before anything is removed.
            if (!app || !app->FileSave()) {
                qWarning()
                    << "BleSensorListItem::ConnectDevice : the experiment was not saved; nothing converted";
                return false;
            }
        } else if (answer != ZAskButton::No) {
            return false;
        }
    }
    if (!hub->GetInterfaces().isEmpty() && !OrvikHardware::IsTolvaneInterfaceType(current)) {
        hub->SetCurrentInterfaceType(WirelessSetupType);
        for (Korvel::IInterface* iface : hub->GetInterfaces()) {
            const int type = iface->GetType();
            if (type != ComputerType && type != AdapterType)
                RemoveInterfaceFromSetup(type);
        }
        hub->DeleteDigitalInterface();
        // Runs after the removals, so that the undo steps they pushed are dropped together with
        // the older ones. In the other case those steps remain and the removals can be undone.
        if (analog) {
            if (ZUndoStack* undo = ZUndoStack::Instance())
                undo->Clear();
        }
        hub->ReleaseDevices();
    }
    return true;
}

// Uses the given interface or makes one, connects it by name and cleans up after a failure. The
// result is also false when no interface could be made; no warning appears then.
bool BleSensorListItem::Attempt(Korvel::IInterface* given, bool makeWireless)
{
    // The hub's events during the attempt may take the row off its list; its owner deletes it later,
    // but nothing here may rely on the row once the attempt returns.
    QPointer<BleSensorListItem> self(this);
    // A copy, so that the name is still there for the warning if the row goes or is renamed during
    // the attempt.
    const QString name = mName;
    // Override cursors form a stack, so each path from here has to reach the restore below; a
    // return in between would leave the busy cursor on.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto* notice = new SensorConnectingDialog(name, GetDialogParent());
    // The notice belongs to the dialog parent, which may delete it first; the guard prevents a
    // second deletion.
    QPointer<SensorConnectingDialog> guard(notice);
    mNotice = notice;
    notice->setWindowModality(Qt::WindowModal);
    notice->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    notice->setModal(true);
    notice->show();
    // Painted before the attempt blocks the main thread.
    QCoreApplication::sendPostedEvents(notice, 0);

    // While the new interface is being made the row refers to none, so OnInterfaceNameChanged
    // ignores events in that time.
    mInterface = nullptr;
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::IInterface* iface = given;
    if (!iface && hub) {
        iface = makeWireless ? hub->CreateWirelessInterface(mKind, mSubtype, name, true, true)
                             : hub->AddInterface(mKind, mSubtype);
    }
    mInterface = iface;
    bool connected = false;
    if (iface) {
        connected = iface->Connect(name);
        if (!connected) {
            qWarning() << "BleSensorListItem : could not connect" << name;
            // An interface that is in use is left in place even though the connection failed.
            if (!iface->IsInUse() && hub)
                hub->RemoveInterface(iface, true, true);
            // Dropped so that the row does not keep a pointer to an interface that may just have
            // been removed.
            if (self)
                self->mInterface = nullptr;
            ZAskRequest warning;
            warning.mId = QStringLiteral("WirelessConnectFailed");
            warning.mKind = ZAskKind::Warning;
            warning.mTitle = ZResourceManager::GetString(FailedTitle);
            warning.mText = ZResourceManager::GetString(FailedText).arg(name);
            warning.mButtons = ZAskButton::Ok;
            // The main window is the parent because the row may no longer exist.
            warning.mParent = FindMainWindow();
            IUserAsker::Instance().Ask(warning);
        }
    }
    QApplication::restoreOverrideCursor();
    if (guard)
        guard->deleteLater();
    if (self)
        self->mNotice = nullptr;
    return connected;
}
