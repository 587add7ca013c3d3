/*
 * Checks that the Cut, Copy and Paste actions follow the clipboard target that has the focus. A
 * target registers itself with ZClipboardManager on focus-in, giving its paste formats and the
 * signatures of its signals and slots, and clears itself on focus-out unless a popup took the
 * focus. From then on its availability signals and the clipboard's content switch the three
 * actions, and triggering an action reaches its slots. The manager is a single shared instance, so
 * the fixture hands it the actions in SetUp and destroys it in TearDown. Enabled() shows the three
 * states as one short string.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "framework/constants/DisplayConstants.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A line edit that is a clipboard target as the program's editors are: it registers when it gets the
// focus and reports whether text is selected; a read-only one offers no cut and no paste.
class TargetLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TargetLineEdit(QWidget* parent)
        : QLineEdit(parent)
    {
        // QLineEdit has no signal that says whether something can be copied, so one is derived
        // from each change of the selection.
        connect(this, &QLineEdit::selectionChanged, this, [this] { emit copyAvailable(hasSelectedText()); });
    }

signals:
    void copyAvailable(bool available);

protected:
    // Registers first and reports second: the manager can hear copyAvailable only once it is
    // connected, and a selection made before the focus came would otherwise go unnoticed. A null
    // slot stands for an operation this editor does not offer.
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        const bool editable = !isReadOnly();
        ZClipboardManager::Instance()->SetTarget(this, { ClipboardFormats::PlainTextFormat },
            SIGNAL(copyAvailable(bool)), editable ? SLOT(cut()) : nullptr, SLOT(copy()),
            editable ? SLOT(paste()) : nullptr);
        emit copyAvailable(hasSelectedText());
    }
    // Opening a context menu takes the focus with the popup reason. Clearing the target then would
    // turn off the very actions the menu offers.
    void focusOutEvent(QFocusEvent* event) override
    {
        if (event->reason() != Qt::PopupFocusReason)
            ZClipboardManager::Instance()->ClearTarget();
        QLineEdit::focusOutEvent(event);
    }
};

// A target like the data table: it pastes items and says itself when it can cut and paste. The
// signatures it registers with are built at run time and gone after the call.
class TableTarget : public QWidget
{
    Q_OBJECT

public:
    explicit TableTarget(QWidget* parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    // Count the calls of each slot, so a test can tell whether a triggered action reached the
    // table.
    int mCuts = 0;
    int mCopies = 0;
    int mPastes = 0;

signals:
    void SignalCopyAvailable(bool available);
    void SignalPasteAvailable(bool available);
    void SignalCutAvailable(bool available);

public slots:
    void SlotCut() { ++mCuts; }
    void SlotCopy() { ++mCopies; }
    void SlotPaste() { ++mPastes; }

protected:
    // Differs from the line edit in two further signals, for paste and cut. With them the table
    // decides on cutting separately, where the line edit's cut goes with its copy.
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        // Builds a signature as the SIGNAL and SLOT macros do, with a leading 2 for a signal and 1
        // for a slot. The strings die when this handler returns, so a manager that kept the bare
        // pointers would read freed memory later.
        const auto name = [](const char* kind, const char* member) {
            return std::make_unique<QByteArray>(QByteArray(kind) + member);
        };
        auto copyAvailable = name("2", "SignalCopyAvailable(bool)");
        auto pasteAvailable = name("2", "SignalPasteAvailable(bool)");
        auto cutAvailable = name("2", "SignalCutAvailable(bool)");
        auto cut = name("1", "SlotCut()");
        auto copy = name("1", "SlotCopy()");
        auto paste = name("1", "SlotPaste()");
        ZClipboardManager::Instance()->SetTarget(this, { DisplayMimeFormats::ItemCutCopyPasteFormat },
            copyAvailable->constData(), cut->constData(), copy->constData(), paste->constData(),
            pasteAvailable->constData(), cutAvailable->constData());
        // Starts with copying off; the table has said nothing yet about cutting.
        emit SignalCopyAvailable(false);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        if (event->reason() != Qt::PopupFocusReason)
            ZClipboardManager::Instance()->ClearTarget();
        QWidget::focusOutEvent(event);
    }
};

// A target that is no widget.
class PlainTarget : public QObject
{
    Q_OBJECT

signals:
    // The one availability signal of this target, so cut and copy both depend on it.
    void SignalCopyAvailable(bool available);

public slots:
    void SlotCut() { }
    void SlotCopy() { }
    void SlotPaste() { }
};

// The main window's three actions over a window holding the targets.
class ClipboardManagerTest : public ::testing::Test
{
protected:
    // A QAction starts enabled, so the three are switched off first; one that is on later was
    // turned on by the manager.
    void SetUp() override
    {
        for (QAction* action : { &mCut, &mCopy, &mPaste })
            action->setEnabled(false);
        ZClipboardManager::Instance()->SetActions(&mCut, &mCopy, &mPaste);
        auto* layout = new QVBoxLayout(&mWindow);
        mSelected = new TargetLineEdit(&mWindow);
        mReadOnly = new TargetLineEdit(&mWindow);
        mEmpty = new TargetLineEdit(&mWindow);
        mTable = new TableTarget(&mWindow);
        mButton = new QPushButton(QStringLiteral("Other"), &mWindow);
        for (QWidget* widget :
            std::initializer_list<QWidget*> { mSelected, mReadOnly, mEmpty, mTable, mButton })
            layout->addWidget(widget);
        mSelected->setText(QStringLiteral("Temperature"));
        mReadOnly->setText(QStringLiteral("Run 1"));
        // Must be set before the line edit gets the focus, since it reads this flag when it
        // registers.
        mReadOnly->setReadOnly(true);
        mWindow.show();
        mWindow.activateWindow();
        // Focus events come only in an active window, and the targets register on those.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mWindow, 2000));
    }
    // Runs before the fixture's members are destroyed, so the manager is gone before the actions
    // it was given. The next test starts with a new instance.
    void TearDown() override { ZClipboardManager::DestroyInstance(); }

    // Cut, Copy, Paste: which of them are on.
    QString Enabled() const
    {
        // Gives X, C and V in that order for the actions that are on and a dash for one that is
        // off: "-C-" means copy alone.
        return QString::fromLatin1(mCut.isEnabled() ? "X" : "-") + (mCopy.isEnabled() ? "C" : "-")
            + (mPaste.isEnabled() ? "V" : "-");
    }
    // The clipboard takes ownership of the MIME data, so it is not deleted here.
    static void PutOnClipboard(const QString& format, const QByteArray& data)
    {
        auto* mime = new QMimeData;
        mime->setData(format, data);
        QGuiApplication::clipboard()->setMimeData(mime);
    }

    QWidget mWindow;
    QAction mCut { QStringLiteral("Cut") };
    QAction mCopy { QStringLiteral("Copy") };
    QAction mPaste { QStringLiteral("Paste") };
    TargetLineEdit* mSelected = nullptr;
    TargetLineEdit* mReadOnly = nullptr;
    TargetLineEdit* mEmpty = nullptr;
    TableTarget* mTable = nullptr;
    QPushButton* mButton = nullptr;
};

} // namespace

// One long walk, in which each step builds on the focus, selection and clipboard left by the one
// before. Pasting needs both a target with a paste slot and a clipboard holding one of its
// formats.
TEST_F(ClipboardManagerTest, TheActionsFollowTheFocusedTargetAndTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));

    mSelected->setFocus();
    EXPECT_EQ(Enabled(), "--V") << "no text selected yet";
    mSelected->selectAll();
    EXPECT_EQ(Enabled(), "XCV");

    mReadOnly->setFocus();
    EXPECT_EQ(Enabled(), "---");
    mReadOnly->selectAll();
    EXPECT_EQ(Enabled(), "-C-") << "read-only: copy, never cut or paste";

    mEmpty->setFocus();
    EXPECT_EQ(Enabled(), "--V");
    // On platforms with a separate selection clipboard this changes that one only.
    QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"), QClipboard::Selection);
    EXPECT_EQ(Enabled(), "--V") << "a change of the selection clipboard does nothing";
    // The line edit registered for plain text only, so paste goes off although the clipboard is
    // not empty.
    PutOnClipboard(DisplayMimeFormats::ItemCutCopyPasteFormat, "<WorkbookItem/>");
    EXPECT_EQ(Enabled(), "---") << "the clipboard no longer holds text";

    mTable->setFocus();
    EXPECT_EQ(Enabled(), "--V") << "the table pastes items";
    emit mTable->SignalCopyAvailable(true);
    EXPECT_EQ(Enabled(), "-CV") << "the table says itself when it can cut";
    emit mTable->SignalCutAvailable(true);
    EXPECT_EQ(Enabled(), "XCV");
    emit mTable->SignalPasteAvailable(false);
    EXPECT_EQ(Enabled(), "XC-") << "the table's own word on pasting holds";
    emit mTable->SignalPasteAvailable(true);
    mCut.trigger();
    mCopy.trigger();
    mPaste.trigger();
    EXPECT_EQ(mTable->mCuts + mTable->mCopies + mTable->mPastes, 3);
    // The table last said it can paste, but it takes items and the clipboard now holds text, so
    // paste is off. Its word can forbid pasting but cannot replace a matching format.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    EXPECT_EQ(Enabled(), "XC-");

    // A menu that shows the action hears it whatever target comes and goes.
    int heardByMenu = 0;
    QObject::connect(&mCopy, &QAction::triggered, [&heardByMenu] { ++heardByMenu; });
    mButton->setFocus();
    EXPECT_EQ(Enabled(), "---");
    // The action is off by now, yet trigger() called from code still emits, as the menu's count of
    // 1 shows. The table's count staying at 1 therefore means its slot was disconnected.
    mCopy.trigger();
    EXPECT_EQ(mTable->mCopies, 1) << "an unbound target hears nothing";
    EXPECT_EQ(heardByMenu, 1);
}

TEST_F(ClipboardManagerTest, AFocusedTargetThatIsDeletedTurnsTheActionsOffAndLeavesNothingBound)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    mSelected->setFocus();
    mSelected->selectAll();
    ASSERT_EQ(Enabled(), "XCV");
    // The focus-out handler that would clear the target belongs to the derived class, which is
    // already destroyed when the QWidget destructor gives up the focus. The manager has to notice
    // the deletion by itself.
    delete mSelected;
    EXPECT_EQ(Enabled(), "---");
    mCopy.trigger();
    mPaste.trigger();
    // A clipboard change makes the manager look at pasting again, and with no target left that
    // must stay off.
    QGuiApplication::clipboard()->setText(QStringLiteral("again"));
    EXPECT_FALSE(ZClipboardManager::Instance()->IsPasteEnabled());

    // A target that is a plain object goes the same way.
    auto* plain = new PlainTarget;
    // Registered by hand, as a plain object gets no focus events. Without a cut signal of its own,
    // its copy signal turns on cut too, and the text on the clipboard turns on paste.
    ZClipboardManager::Instance()->SetTarget(plain, { ClipboardFormats::PlainTextFormat },
        SIGNAL(SignalCopyAvailable(bool)), SLOT(SlotCut()), SLOT(SlotCopy()), SLOT(SlotPaste()));
    emit plain->SignalCopyAvailable(true);
    EXPECT_EQ(Enabled(), "XCV");
    delete plain;
    EXPECT_EQ(Enabled(), "---");
    mCut.trigger();
}

TEST_F(ClipboardManagerTest, APopupKeepsTheTargetAndATargetBeforeTheActionsChangesNothing)
{
    mSelected->setFocus();
    mSelected->selectAll();
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    // Sent straight to the editor, so the real focus and the selection stay as they are and only
    // the handler's popup branch is tested.
    QApplication::sendEvent(mSelected, &popupOut);
    EXPECT_TRUE(ZClipboardManager::Instance()->IsCopyEnabled()) << "its own context menu keeps it bound";

    // The next call to Instance() makes a new manager that has no actions yet, so a target can
    // register ahead of them.
    ZClipboardManager::DestroyInstance();
    TableTarget early(nullptr);
    ZClipboardManager::Instance()->SetTarget(
        &early, {}, SIGNAL(SignalCopyAvailable(bool)), nullptr, SLOT(SlotCopy()), nullptr);
    emit early.SignalCopyAvailable(true);
    EXPECT_FALSE(ZClipboardManager::Instance()->IsCopyEnabled());
    ZClipboardManager::Instance()->SetActions(&mCut, &mCopy, &mPaste);
    // Registers once more, now with the actions in place. The empty format list matches nothing,
    // so the text put on the clipboard below does not enable paste.
    ZClipboardManager::Instance()->SetTarget(
        &early, {}, SIGNAL(SignalCopyAvailable(bool)), nullptr, SLOT(SlotCopy()), nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    emit early.SignalCopyAvailable(true);
    EXPECT_EQ(Enabled(), "-C-") << "no paste formats, no paste; no cut slot, no cut";
}

#include "ZClipboardManagerTest.moc"
