/*
 * Drives an editor factory template with a recording editor and a counting manager, then repeats a
 * short round trip with the real manager and editor pairs. An edit goes from the editor's
 * ValueChanged() through the factory to the manager's SetValue(), and a changed value comes back
 * from the manager to the editors open on that item, with their signals blocked so that the echo
 * does not count as a new edit. The recorded call texts and the SetValue() count are what most
 * checks rest on, so tests clear them just before the step they judge. Other tests cover lifetime:
 * editors, managers and the factory leave in different orders.
 */
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"
#include "tests/support/PrintQString.h"
#include "tests/support/properties/DemoObject.h"
#include "tests/support/properties/RecordingPropertyBrowser.h"

#include "CrossPlatform/properties/DirMetaType.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZButtonGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZColorPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCommandPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDataTokenPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDirPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoublePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZFontPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntRangeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZPhysicalQuantityPropertyManager.h"
#include "CrossPlatform/properties/managers/ZPixmapListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZSliderTextPropertyManager.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "CrossPlatform/properties/ui/editors/ZBoolButton.h"
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/ui/editors/ZButtonGroupTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListButton.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/properties/ui/editors/ZColorButton.h"
#include "CrossPlatform/properties/ui/editors/ZColorEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZCommandButton.h"
#include "CrossPlatform/properties/ui/editors/ZDataTokenEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDezezavedeNumberEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDirEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleRangeSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZFontButtonEditor.h"
#include "CrossPlatform/properties/ui/editors/ZFontEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderFrame.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeWithStateSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZListButtonGroup.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeButton.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZListWithStateButton.h"
#include "CrossPlatform/properties/ui/editors/ZPhysicalQuantityEditor.h"
#include "CrossPlatform/properties/ui/editors/ZPixmapListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZStringEdit.h"
#include "CrossPlatform/properties/ui/editors/ZStringLabel.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// An editor of the factory contract that writes down what is done to it, with whether its signals
// were blocked then; it emits ValueChanged() while it is set up, as some editors do.
class RecordingFactoryEditor : public QWidget
{
    Q_OBJECT

public:
    explicit RecordingFactoryEditor(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }

    // The value is noted before the signal goes out, so a listener that was already connected
    // would read the new value and hand it to the manager as an edit.
    void Initialize(QtProperty*, const QVariant& value)
    {
        Note(QStringLiteral("Initialize"), value);
        emit ValueChanged();
    }
    // Emits nothing, unlike Edit() and Initialize(), so a value shown through here starts no
    // second round by itself.
    void SetValue(const QVariant& value) { Note(QStringLiteral("SetValue"), value); }
    int GetValue() const { return mValue; }

    // The user turns the editor to a value.
    void Edit(int value)
    {
        // Stored before the signal, since a listener reads GetValue() while the signal is being
        // delivered. No entry goes into mCalls, so whatever is found there after an edit was
        // caused by someone else calling back.
        mValue = value;
        emit ValueChanged();
    }

    // Entries in the order of the calls; tests compare the whole list, so an extra or repeated
    // call fails as surely as a missing one.
    QStringList mCalls;

signals:
    // Carries no value and must keep this exact signature, because one test connects to it by name
    // with SIGNAL(ValueChanged()).
    void ValueChanged();

private:
    void Note(const QString& call, const QVariant& value)
    {
        mValue = value.toInt();
        // SetValue(7) gives "SetValue 7 blocked" while the caller has the signals blocked and
        // "SetValue 7" otherwise, so one string checks the call, the value and the blocking.
        mCalls << call + QLatin1Char(' ') + value.toString() + (signalsBlocked() ? " blocked" : "");
    }

    int mValue = 0;
};

namespace {

// An int manager that counts the edits handed to it, accepted or not.
class EditCountingIntManager : public ZIntPropertyManager
{
public:
    using ZIntPropertyManager::ZIntPropertyManager;
    void SetValue(QtProperty* property, const QVariant& value) override
    {
        // Counted before the base class decides, so a value it drops as unchanged is counted too:
        // two edits to 7 in a row make 2.
        ++mSetValues;
        ZIntPropertyManager::SetValue(property, value);
    }
    int mSetValues = 0;
};

using RecordingFactory = ZEditorFactoryTemplate<ZIntPropertyManager, RecordingFactoryEditor, int>;

// The members are destroyed in reverse order: the factory goes first, while the manager and the
// host widget are still there, then the host with the editors that are still its children, and the
// manager last.
struct RecordingFactoryFixture
{
    RecordingFactoryFixture()
    {
        item = manager.addProperty(QStringLiteral("Count"));
        // Set before the factory knows the manager, so 4 is what a new editor starts with. This
        // call is counted as well: mSetValues is 1 when the constructor returns.
        manager.SetValue(item, 4);
        factory->addPropertyManager(&manager);
    }
    RecordingFactoryEditor* Open()
    {
        // Gives null both when the factory refuses and when it builds another class, so tests that
        // go on to use the editor depend on it being non-null.
        return qobject_cast<RecordingFactoryEditor*>(factory->createEditor(item, &host));
    }

    EditCountingIntManager manager;
    QtProperty* item = nullptr;
    QWidget host;
    // Held by pointer so that a test can end the factory early with reset() while the manager and
    // the editors live on.
    std::unique_ptr<RecordingFactory> factory = std::make_unique<RecordingFactory>();
};

void RunDeferredDeletes()
{
    // With a null receiver this delivers the pending deleteLater() requests of all objects in this
    // thread, which would otherwise wait for an event loop that the tests do not run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(EditorFactoryTemplate, AnEditReachesTheManagerOnceAndEveryEditorGetsItBackBlocked)
{
    RecordingFactoryFixture f;
    RecordingFactoryEditor* first = f.Open();
    RecordingFactoryEditor* second = f.Open();
    ASSERT_TRUE(first && second);
    // What an editor emits while it is first set up reaches no one.
    EXPECT_EQ(f.manager.mSetValues, 1);
    // The entry lacks "blocked", so the signal from Initialize() really went out; the count above
    // is still the fixture's single call, so the manager did not get it.
    EXPECT_EQ(first->mCalls, QStringList({ "Initialize 4" }));

    f.manager.mSetValues = 0;
    first->mCalls.clear();
    second->mCalls.clear();
    // The editor holds 7 and signals, the manager takes 7 with one SetValue(), and its news goes
    // to both editors. The editor that was edited gets its own value back too, so it can show what
    // the manager made of it.
    first->Edit(7);
    EXPECT_EQ(f.manager.mSetValues, 1);
    EXPECT_EQ(f.manager.Value(f.item), QVariant(7));
    EXPECT_EQ(first->mCalls, QStringList({ "SetValue 7 blocked" }));
    EXPECT_EQ(second->mCalls, QStringList({ "SetValue 7 blocked" }));
    // Blocking must end with the push; an editor left blocked would lose the user's next edit
    // without a trace.
    EXPECT_FALSE(first->signalsBlocked());
    EXPECT_FALSE(second->signalsBlocked());

    // The value the manager has already: one SetValue, which it drops, and nothing comes back.
    first->mCalls.clear();
    first->Edit(7);
    // The count was not reset after the first edit, so 2 means one more call.
    EXPECT_EQ(f.manager.mSetValues, 2);
    EXPECT_TRUE(first->mCalls.isEmpty());
}

TEST(EditorFactoryTemplate, NewsFromTheObjectAndReinitialisationReachTheEditorsButNeverTheManager)
{
    RecordingFactoryFixture f;
    RecordingFactoryEditor* first = f.Open();
    RecordingFactoryEditor* second = f.Open();
    f.manager.mSetValues = 0;
    first->mCalls.clear();
    second->mCalls.clear();
    // A pushed value is shown with the signals blocked; one blocked before is unblocked after.
    second->blockSignals(true);
    // UpdateValue() brings news from the object's side and does not pass through SetValue(), which
    // is why the count below must stay at 0.
    f.manager.UpdateValue(f.item, 9);
    // Here Initialize() runs on editors that are already connected, and the recording editor emits
    // inside it. Only the blocking keeps 11 from going to the manager as an edit, unlike the first
    // set-up, which runs unblocked.
    f.manager.ReinitializeUI(f.item, 11, true);
    EXPECT_EQ(f.manager.mSetValues, 0);
    EXPECT_EQ(first->mCalls, QStringList({ "SetValue 9 blocked", "Initialize 11 blocked" }));
    EXPECT_EQ(second->mCalls, first->mCalls);
    EXPECT_FALSE(second->signalsBlocked());
}

TEST(EditorFactoryTemplate, ForgetsDestroyedEditorsAndDeletesTheRestOnceWhenItGoes)
{
    RecordingFactoryFixture f;
    // QPointer turns null when its object is deleted, so the test can ask later whether an editor
    // still exists without touching freed memory.
    QPointer<RecordingFactoryEditor> first = f.Open();
    QPointer<RecordingFactoryEditor> second = f.Open();
    QPointer<RecordingFactoryEditor> third = f.Open();
    // Deleted directly, as a closing view would do it, without telling the factory. The factory
    // has to drop its pointer by itself, or the UpdateValue() below would call into a deleted
    // editor.
    delete first.data();
    EXPECT_EQ(f.factory->Editors(f.item), QList<RecordingFactoryEditor*>({ second.data(), third.data() }));
    f.manager.UpdateValue(f.item, 5);
    EXPECT_EQ(second->GetValue(), 5);

    // The factory goes while two editors live; the browser deletes one of them before the event loop
    // runs again, and the other goes with the loop's deferred deletions.
    f.factory.reset();
    // Both are still alive right after the reset, so the factory only schedules their deletion.
    // That leaves time for an owner that deletes an editor itself.
    ASSERT_TRUE(second && third);
    // Destroying a QObject also removes the events posted to it, so its scheduled deletion
    // disappears and the loop below deletes only the third editor.
    delete second.data();
    RunDeferredDeletes();
    EXPECT_TRUE(third.isNull());

    // Edits and news after the factory has gone go nowhere.
    f.manager.UpdateValue(f.item, 6);
}

TEST(EditorFactoryTemplate, TheLastEditorOfAnItemTakesTheItemOutOfItsTable)
{
    RecordingFactoryFixture f;
    RecordingFactoryEditor* editor = f.Open();
    delete editor;
    EXPECT_TRUE(f.factory->Editors(f.item).isEmpty());
    // No entry is made again by news for an item without editors.
    f.manager.UpdateValue(f.item, 8);
    EXPECT_TRUE(f.factory->Editors(f.item).isEmpty());
}

// Both ways of losing a manager must end the same for the editor: its edits reach nobody, nothing
// is pushed to it, and the factory lists no manager.
TEST(EditorFactoryTemplate, AManagerThatLeavesTheFactoryTakesNoMoreEditsAndSendsNoMoreNews)
{
    struct Case
    {
        const char* mWhat;
        bool mDestroy;
    };
    for (const Case& c : { Case { "let go by the browser", false }, Case { "destroyed", true } }) {
        SCOPED_TRACE(c.mWhat);
        QWidget host;
        auto manager = std::make_unique<EditCountingIntManager>();
        QtProperty* item = manager->addProperty(QStringLiteral("Count"));
        RecordingFactory factory;
        RecordingPropertyBrowser browser;
        // The manager type is spelled out because the pointer is to the derived counting class
        // while the factory is made for ZIntPropertyManager.
        browser.setFactoryForManager<ZIntPropertyManager>(manager.get(), &factory);
        // Added again, it stays connected once.
        factory.addPropertyManager(manager.get());
        QPointer<RecordingFactoryEditor> editor
            = qobject_cast<RecordingFactoryEditor*>(factory.createEditor(item, &host));
        ASSERT_TRUE(editor);
        editor->mCalls.clear();
        manager->UpdateValue(item, 3);
        // A second connection from the repeated add would show here as the same entry twice.
        EXPECT_EQ(editor->mCalls, QStringList({ "SetValue 3 blocked" }));

        editor->mCalls.clear();
        if (c.mDestroy) {
            manager.reset();
        } else {
            browser.unsetFactoryForManager(manager.get());
            // The manager lives on in this case, so it can still send news. Neither 4 nor 5 may
            // turn up in mCalls, which was cleared before the manager was let go.
            manager->UpdateValue(item, 4);
            manager->ReinitializeUI(item, 5, true);
            // Reset last, so that the check below counts the edit alone.
            manager->mSetValues = 0;
        }
        editor->Edit(6);
        // In the destroyed case the pointer is null and there is no count left to read; the empty
        // mCalls is the evidence there.
        if (manager)
            EXPECT_EQ(manager->mSetValues, 0);
        EXPECT_TRUE(editor->mCalls.isEmpty());
        EXPECT_TRUE(factory.propertyManagers().isEmpty());
        // The editor is still there and still tracked until it goes.
        ASSERT_TRUE(editor);
        delete editor.data();
        // Tracking depends on the editor's life and not on the manager's, so the entry disappears
        // only with the deletion just above.
        EXPECT_TRUE(factory.Editors(item).isEmpty());
    }
}

TEST(EditorFactoryTemplate, ASenderThatIsNotOneOfItsEditorsIsIgnored)
{
    RecordingFactoryFixture f;
    RecordingFactoryEditor stranger;
    ZEditorFactoryBase* part = f.factory.get();
    // Connected by name to the slot that the factory's own editors use. The slot takes no
    // arguments, so only the sender can tell it that this widget belongs to no item.
    QObject::connect(&stranger, SIGNAL(ValueChanged()), part, SLOT(slotSetValue()));
    f.manager.mSetValues = 0;
    stranger.Edit(3);
    EXPECT_EQ(f.manager.mSetValues, 0);
    // A null item is answered with null and not with an editor bound to nothing.
    EXPECT_EQ(f.factory->createEditor(nullptr, &f.host), nullptr);
    // An item of a manager the factory does not serve gets no editor.
    ZIntPropertyManager other;
    EXPECT_EQ(f.factory->createEditor(other.addProperty(QStringLiteral("Other")), &f.host), nullptr);
}

// Whether the editor shows the value; commands carry nothing, so any command is the one shown.
bool ShowsValue(const QVariant& shown, const QVariant& value)
{
    // Decided by the expected value: for a command only the type must agree, so an editor that
    // returned some other type would still fail.
    if (value.userType() == qMetaTypeId<ZCommand>())
        return shown.userType() == value.userType();
    // QVariant compares custom types by content only if a comparator was registered for them, so
    // the registrations in the calling test have to run first.
    return shown == value;
}

// One instance of the template: the editor class it builds, the manager's value in the new editor,
// news from the object in the editor, and an edit in the editor back in the manager, once.
template <class Manager, class Editor, class Value>
void ExpectInstanceJoins(const char* what, const QVariant& first, const QVariant& second)
{
    // Names the pairing in a failure message; the failing line alone would be the same for every
    // pairing.
    SCOPED_TRACE(what);
    Manager manager;
    QtProperty* item = manager.addProperty(QStringLiteral("Item"));
    manager.SetValue(item, first);
    QWidget host;
    ZEditorFactoryTemplate<Manager, Editor, Value> factory;
    factory.addPropertyManager(&manager);
    auto* editor = qobject_cast<Editor*>(factory.createEditor(item, &host));
    // A failed ASSERT returns from this function only, so the caller goes on to the next pairing.
    ASSERT_TRUE(editor);
    EXPECT_TRUE(ShowsValue(QVariant::fromValue(editor->GetValue()), first));

    manager.UpdateValue(item, second);
    EXPECT_TRUE(ShowsValue(QVariant::fromValue(editor->GetValue()), second));

    // Puts the first value into the editor without the manager hearing of it. For the spin box the
    // editor then holds 3 and the manager still 5, so the signal below is a real change.
    // Unblocked, an editor that emits from SetValue() would have delivered 3 already, and the
    // later signal would bring nothing new.
    editor->blockSignals(true);
    editor->SetValue(first);
    editor->blockSignals(false);
    QList<int> editTypes;
    // Connected only now, after the push of the second value, so the list holds nothing but what
    // the edit causes.
    QObject::connect(&manager, qOverload<QtProperty*, const QVariant&>(&ZPropertyManagerBase::ValueChanged),
        [&editTypes](QtProperty*, const QVariant& value) { editTypes << value.userType(); });
    emit editor->ValueChanged();
    // Checks two things at once: exactly one announcement, and a value of the type named in the
    // template. An edit that arrived as another type, such as an int for a bool, would fail even
    // if it converted well.
    EXPECT_EQ(editTypes, QList<int>({ qMetaTypeId<Value>() }));
    EXPECT_TRUE(ShowsValue(manager.Value(item), first));
}

TEST(EditorFactoryTemplate, EveryPairingBuildsItsEditorAndCarriesValuesBothWays)
{
    DemoObject::RegisterValueTypes();
    qRegisterMetaType<QDir>("QDir");
    // QDir is a custom type to QVariant, so without this two variants holding the same folder
    // would not compare equal in ShowsValue().
    QMetaType::registerEqualsComparator<QDir>();
    const QStringList names = { "One", "Two", "Three" };
    ZCheckListType checks;
    checks.mNames = names;
    // Copied from the first list so that the tick on entry 1, "Two", is the only difference the
    // editor has to carry.
    ZCheckListType checked = checks;
    checked.mChecks.insert(1, true);
    ZCheckListWithStateType stateChecks;
    stateChecks.mNames = names;
    ZCheckListWithStateType stateChecked = stateChecks;
    stateChecked.mState = true;
    ZDataTokenProperty token;
    // A fresh id sets this token apart from the default one it is paired with below; with equal
    // tokens the push would prove nothing.
    token.SetEUID(QUuid::createUuid());
    // Keeps the exact type of its argument in the variant, which the type check in
    // ExpectInstanceJoins() depends on.
    const auto v = [](auto value) { return QVariant::fromValue(value); };

    // The tool-button editors of menus and tool bars.
    ExpectInstanceJoins<ZBoolPropertyManager, ZBoolButton, bool>("bool button", true, false);
    ExpectInstanceJoins<ZCheckListPropertyManager, ZCheckListButton, ZCheckListType>(
        "check list button", v(checks), v(checked));
    ExpectInstanceJoins<ZColorPropertyManager, ZColorButton, QColor>(
        "colour button", QColor(Qt::red), QColor(Qt::blue));
    // Both values are plain commands, so this pairing is judged by type and by the single
    // announcement, not by content.
    ExpectInstanceJoins<ZCommandPropertyManager, ZCommandButton, ZCommand>(
        "command button", v(ZCommand()), v(ZCommand()));
    ExpectInstanceJoins<ZFontPropertyManager, ZFontButtonEditor, QFont>(
        "font button", QFont("Sans", 10), QFont("Serif", 14));
    ExpectInstanceJoins<ZListTypePropertyManager, ZListTypeButton, ZListType>(
        "list button", v(ZListType { 0, names }), v(ZListType { 2, names }));
    ExpectInstanceJoins<ZButtonGroupPropertyManager, ZListButtonGroup, ZButtonGroupType>(
        "button group", v(ZButtonGroupType { 0, names }), v(ZButtonGroupType { 1, names }));
    ExpectInstanceJoins<ZCheckListTypeWithStatePropertyManager, ZCheckListWithStateButton,
        ZCheckListWithStateType>("check list with state button", v(stateChecks), v(stateChecked));
    // Only the last number changes, and both 1.0 and 2.0 lie between 0.5 and 4.0, so no clamping
    // to the range can alter what comes back. The integer ranges below keep to the same rule.
    ExpectInstanceJoins<ZDoubleRangePropertyManager, ZDoubleRangeSliderWidget, ZDoubleRangeType>(
        "double range slider", v(ZDoubleRangeType { 0.5, 4.0, 1.0 }), v(ZDoubleRangeType { 0.5, 4.0, 2.0 }));
    ExpectInstanceJoins<ZIntRangePropertyManager, ZIntRangeSliderWidget, ZIntRangeButtonType>(
        "int range slider", v(ZIntRangeButtonType { 5, 255, 128 }), v(ZIntRangeButtonType { 5, 255, 64 }));
    ExpectInstanceJoins<ZIntRangeWithStatePropertyManager, ZIntRangeWithStateSliderWidget,
        ZIntRangeWithStateType>("int range slider with state", v(ZIntRangeWithStateType { 1, 10, 2, false }),
        v(ZIntRangeWithStateType { 1, 10, 3, true }));
    ExpectInstanceJoins<ZListTypeWithStatePropertyManager, ZListWithStateButton, ZListWithStateType>(
        "list with state button", v(ZListWithStateType { 0, names, true }),
        v(ZListWithStateType { 1, names, false }));
    ExpectInstanceJoins<ZSliderTextPropertyManager, ZIntRangeSliderFrame, ZIntRangeSliderType>(
        "slider frame", v(ZIntRangeSliderType { 3, 51, 7 }), v(ZIntRangeSliderType { 3, 51, 9 }));
    ExpectInstanceJoins<ZStringPropertyManager, ZStringLabel, QString>("string label", "Left", "Right");

    // The editors of the property panels and dialogs.
    ExpectInstanceJoins<ZBoolPropertyManager, ZBoolEdit, bool>("bool edit", true, false);
    // Managers used above come back with other editors: the factory is chosen by the pair, so each
    // combination is an instance of its own and needs its own line.
    ExpectInstanceJoins<ZButtonGroupPropertyManager, ZButtonGroupTypeComboBox, ZButtonGroupType>(
        "button group combo box", v(ZButtonGroupType { 0, names }), v(ZButtonGroupType { 2, names }));
    ExpectInstanceJoins<ZColorPropertyManager, ZColorEditWidget, QColor>(
        "colour edit", QColor(Qt::red), QColor(Qt::green));
    ExpectInstanceJoins<ZDataTokenPropertyManager, ZDataTokenEditor, ZDataTokenProperty>(
        "data token editor", v(ZDataTokenProperty()), v(token));
    ExpectInstanceJoins<ZDirPropertyManager, ZDirEditor, QDir>(
        "folder editor", v(QDir("/tmp")), v(QDir("/usr")));
    // Both numbers need one decimal and have an exact binary form, so rounding in the editor does
    // not blur the comparison.
    ExpectInstanceJoins<ZDoublePropertyManager, ZDoubleSpinBox, double>("double spin box", 1.5, 2.5);
    // The text has to match the number in each value, since the two travel together.
    ExpectInstanceJoins<ZDoubleTypePropertyManager, ZDezezavedeNumberEditor, ZDoubleType>(
        "number editor", v(ZDoubleType { 0.25, "0.25" }), v(ZDoubleType { 0.5, "0.5" }));
    ExpectInstanceJoins<ZFontPropertyManager, ZFontEditWidget, QFont>(
        "font edit", QFont("Sans", 10), QFont("Serif", 14));
    ExpectInstanceJoins<ZIntPropertyManager, ZSpinBox, int>("spin box", 3, 5);
    ExpectInstanceJoins<ZListTypePropertyManager, ZListTypeComboBox, ZListType>(
        "list combo box", v(ZListType { 0, names }), v(ZListType { 1, names }));
    // Both quantities have the same unit, so no conversion comes between the number set and the
    // number read.
    ExpectInstanceJoins<ZPhysicalQuantityPropertyManager, ZPhysicalQuantityEditor, ZPhysicalQuantity>(
        "quantity editor", v(ZPhysicalQuantity(1.5, UnitCodes::Unitless)),
        v(ZPhysicalQuantity(2.5, UnitCodes::Unitless)));
    ExpectInstanceJoins<ZPixmapListTypePropertyManager, ZPixmapListTypeComboBox, ZPixmapListType>(
        "picture combo box", v(ZPixmapListType(0, { "a.png", "b.png" })),
        v(ZPixmapListType(1, { "a.png", "b.png" })));
    ExpectInstanceJoins<ZStringPropertyManager, ZStringEdit, QString>("string edit", "Left", "Right");
}

} // namespace

#include "ZEditorFactoryTemplateTest.moc"
