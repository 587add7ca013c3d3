/*
 * Checks the editors that sit directly in a property row: switches, texts, labels, colours, fonts,
 * folders and physical quantities. Each test makes an item, sets what the editor reads from it,
 * and builds the editor in an EditorHarness. Push() plays a value coming from outside, while
 * clicks, keys and scripted dialogs play the user. The harness's Changes() is a running total, and
 * the tests expect user edits to raise it and pushed values to leave it alone. Expected counts
 * therefore build on the steps before them in the same test.
 */
#include "tests/CrossPlatform/properties/ui/editors/EditorFixture.h"

#include "CrossPlatform/properties/DirMetaType.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/ui/editors/ZColorEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZDataTokenEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDezezavedeNumberEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDirEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZFontButton.h"
#include "CrossPlatform/properties/ui/editors/ZFontEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZPhysicalQuantityEditor.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZStringEdit.h"
#include "CrossPlatform/properties/ui/editors/ZStringLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr int32_t Centimetres = 1281;

// Searches the whole widget tree below the editor and gives the first match, or null if there is
// none. With several children of one type the tests use findChildren() instead.
template <typename Child> Child* Find(QWidget* editor)
{
    return editor->findChild<Child*>();
}

ZPhysicalQuantity Quantity(double number, int32_t unit)
{
    return ZPhysicalQuantity(number, unit);
}

} // namespace

TEST_F(EditorTest, ABoolEditShowsTheValuesDifferTextUntilAValueComesAndTogglesOnAPressBesideTheBox)
{
    ZProperty* item = mItems.Item("Visible");
    // Set before the editor is built, so that it starts with the values-differ text. The value
    // itself is still readable as true.
    item->SetValuesDiffer(true);
    EditorHarness<ZBoolEdit> edit(item, true);
    auto* box = Find<QCheckBox>(edit.Get());
    EXPECT_EQ(box->text(), "(values differ)");
    EXPECT_TRUE(edit->GetValue());
    // A value from outside replaces the differing ones, so the text goes away. It is not a user's
    // change, so nothing is reported.
    edit.Push(false);
    EXPECT_EQ(box->text(), "");
    EXPECT_FALSE(edit->GetValue());
    EXPECT_EQ(edit.Changes(), 0);

    edit->resize(200, 24);
    // In the row of 200 by 24 this point lies right of the check box, on the editor itself.
    const QPoint beside(150, 12);
    // A press of another button must not toggle. The left press after it turns false into true and
    // is the one reported change.
    Press(edit.Get(), beside, Qt::RightButton);
    EXPECT_FALSE(edit->GetValue());
    EXPECT_EQ(edit.Changes(), 0);
    Press(edit.Get(), beside);
    EXPECT_TRUE(edit->GetValue());
    EXPECT_EQ(edit.Changes(), 1);

    // The value is true at this point, so a colour wrongly read as a switch that is off would
    // show.
    edit.Push(QVariant::fromValue(QColor(Qt::red)));
    EXPECT_TRUE(edit->GetValue()) << "a value that is no switch is ignored";
}

TEST_F(EditorTest, AStringEditReportsWhenEditingEndsAndOnlyTextsItsValidatorAccepts)
{
    // The pattern applies to items of a string manager, so this one does not come from mItems. The
    // manager is declared before the editor and is destroyed after it.
    ZStringPropertyManager strings;
    ZProperty* item = EditorItems::Item(strings, "Label");
    item->SetRegExp(QRegularExpression("[A-Za-z0-9]*"));
    EditorHarness<ZStringEdit> edit(item, QString("abc"));
    EXPECT_EQ(edit->text(), "abc");
    // Typed one key at a time at the end of "abc": d is taken, the blank is refused and e is
    // taken.
    QTest::keyClicks(edit.Get(), "d e");
    EXPECT_EQ(edit->text(), "abcde") << "the pattern refuses a blank";
    EXPECT_EQ(edit.Changes(), 0) << "nothing per key";
    QTest::keyClick(edit.Get(), Qt::Key_Return);
    EXPECT_EQ(edit->GetValue(), "abcde");
    EXPECT_EQ(edit.Changes(), 1);

    // The pattern limits typing only. A pushed text with a blank is shown and returned as it is,
    // since it already is the property's value.
    edit.Push(QString("x y"));
    EXPECT_EQ(edit->text(), "x y");
    EXPECT_EQ(edit->GetValue(), "x y");
    EXPECT_EQ(edit.Changes(), 1);

    // Only the presence of the mark counts, not what it says.
    ZProperty* number = mItems.Item("Offset", { { "stringAsDouble", "false" } });
    // The mark says "false", yet the editor still gets a validator for numbers.
    EditorHarness<ZStringEdit> numberEdit(number, QString("1.5"));
    EXPECT_NE(qobject_cast<const ZDoubleValidator*>(numberEdit->validator()), nullptr);
    ZProperty* plain = mItems.Item("Name");
    EditorHarness<ZStringEdit> plainEdit(plain, QString("x"));
    EXPECT_EQ(plainEdit->validator(), nullptr) << "no pattern outside a string manager";
}

TEST_F(EditorTest, AStringLabelShowsNamesAsPlainTextAndNeverReports)
{
    // A name that looks like markup must appear with its tags, so the value read back is the same
    // text, character for character.
    EditorHarness<ZStringLabel> label(mItems.Item("Source"), QString("<b>Run 1</b>"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->GetValue(), "<b>Run 1</b>");
    label.Push(QString("Run 2"));
    EXPECT_EQ(label->GetValue(), "Run 2");
    EXPECT_EQ(label.Changes(), 0);
}

TEST_F(EditorTest, AColourEditReportsEveryConfirmedColourAndLeavesCellKeysToThePanel)
{
    ZProperty* item = mItems.Item("Fill");
    item->SetValuesDiffer(true);
    EditorHarness<ZColorEditWidget> edit(item, QColor(Qt::red));
    QList<QLabel*> labels = edit->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    // The second label holds the text; the first is left alone here.
    QLabel* text = labels.at(1);
    EXPECT_EQ(text->text(), "(values differ)");
    auto* button = Find<QToolButton>(edit.Get());
    EXPECT_EQ(button->text(), "...");

    // The same colour confirmed again is reported; a cancel is not.
    const struct
    {
        QColor mChosen;
        int mResult;
        int mChanges;
    } cases[] = { { Qt::red, QDialog::Accepted, 1 }, { Qt::blue, QDialog::Rejected, 1 },
        { Qt::green, QDialog::Accepted, 2 } };
    for (const auto& c : cases) {
        mAsker.AnswerDialog("QColorDialog", [&c](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Fill");
            static_cast<QColorDialog&>(dialog).setCurrentColor(c.mChosen);
            return c.mResult;
        });
        button->click();
        EXPECT_EQ(edit.Changes(), c.mChanges) << c.mChosen.name().toStdString();
    }
    EXPECT_EQ(edit->GetValue(), QColor(Qt::green));
    EXPECT_EQ(text->text(), "") << "a value clears the values-differ text";

    // Return, Enter and Escape belong to the panel's cell, so the filter keeps them from the
    // button. Space passes, because it is the key that presses a button.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Accepted beforehand, so an event found ignored afterwards was ignored by the filter.
        // Ignoring it lets the key travel on to the parent, while the true result keeps it from
        // the button.
        press.accept();
        const bool filtered = edit->eventFilter(button, &press);
        EXPECT_EQ(filtered, key != Qt::Key_Space) << key;
        EXPECT_EQ(press.isAccepted(), key == Qt::Key_Space) << key;
    }
}

TEST_F(EditorTest, AFontEditShowsTheFamilyAndReportsAConfirmedOtherFont)
{
    const QFont start(QStringLiteral("DejaVu Sans"), 10);
    ZProperty* item = mItems.Item("Axis font");
    item->SetValuesDiffer(true);
    EditorHarness<ZFontEditWidget> edit(item, start);
    auto* button = Find<ZFontButton>(edit.Get());
    EXPECT_EQ(button->GetFont(), start) << "the dialog starts from the value";
    EXPECT_EQ(button->text(), "...");
    QList<QLabel*> labels = edit->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_FALSE(labels.at(0)->pixmap(Qt::ReturnByValue).isNull());
    // The family stands in brackets with the values-differ text behind it. Once a font is
    // confirmed, only the bracketed family remains.
    EXPECT_EQ(labels.at(1)->text(), "[DejaVu Sans] (values differ)");

    // The new font is set in the dialog and then cancelled, so value and count must stay as they
    // were. The second round sets the same font and confirms it.
    mAsker.AnswerDialog("QFontDialog", [](QDialog& dialog) {
        EXPECT_EQ(static_cast<QFontDialog&>(dialog).currentFont().family(), "DejaVu Sans");
        static_cast<QFontDialog&>(dialog).setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        return int(QDialog::Rejected);
    });
    button->click();
    EXPECT_EQ(edit.Changes(), 0);
    EXPECT_EQ(edit->GetValue(), start);
    mAsker.AnswerDialog("QFontDialog", [](QDialog& dialog) {
        static_cast<QFontDialog&>(dialog).setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        return int(QDialog::Accepted);
    });
    button->click();
    EXPECT_EQ(edit.Changes(), 1);
    EXPECT_EQ(edit->GetValue().pointSize(), 14);
    // Compared with the family of the value and not with the requested name, because the font
    // dialog may settle on another family.
    EXPECT_EQ(labels.at(1)->text(), "[" + edit->GetValue().family() + "]");

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    EXPECT_TRUE(edit->eventFilter(button, &enter));
}

// The open button shows its style's open icon, also for the editors after the first (the icon is kept).
TEST_F(EditorTest, EveryDirEditorsOpenButtonShowsTheStylesOpenIcon)
{
    for (int round = 0; round < 3; ++round) {
        // Destroyed at the end of each round, so an icon kept from the first editor has to go on
        // working without it.
        ZDirEditor editor(nullptr);
        auto* open = editor.findChild<ZToolButton*>("ZDirEditorOpenButton");
        ASSERT_NE(open, nullptr);
        // Compared pixel by pixel, since QIcon offers no comparison of its own.
        EXPECT_EQ(open->icon().pixmap(16, 16).toImage(),
            editor.style()->standardIcon(QStyle::SP_DialogOpenButton).pixmap(16, 16).toImage())
            << round;
    }
}

TEST_F(EditorTest, ADirEditorAsksForAFolderOrAFileAsItsOptionsSayAndTakesOnlyWhatExists)
{
    qRegisterMetaType<QDir>("QDir");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Long enough that it cannot fit the field at 160 pixels, which the check of the shortened
    // text needs.
    const QString chosen = folder.path() + "/a rather long folder name for the narrow field";
    ASSERT_TRUE(QDir().mkpath(chosen));
    QFile file(folder.path() + "/data.csv");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ZProperty* item = mItems.Item("Export folder", { { "fileDialogFilters", "Tables (*.csv)" } });
    // With 1 the editor asks for a folder; with 0, further down, it asks for a file.
    item->SetFileDialogOptions(1);
    EditorHarness<ZDirEditor> edit(item, QVariant::fromValue(QDir(folder.path())));
    auto* open = edit->findChild<ZToolButton*>("ZDirEditorOpenButton");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->toolButtonStyle(), Qt::ToolButtonIconOnly);
    auto* field = Find<QLineEdit>(edit.Get());
    EXPECT_TRUE(field->isReadOnly());

    // The answer is queued before the click, because the request is made and answered within it.
    mAsker.AnswerFile("ZDirEditor", chosen);
    open->click();
    ASSERT_EQ(mAsker.Requests().size(), 1);
    const ScriptedAsker::Request& asked = mAsker.Requests().at(0);
    EXPECT_EQ(asked.mKind, ScriptedAsker::Kind::Folder);
    EXPECT_EQ(asked.mFile.mTitle, "Export folder");
    // The search starts in the folder the editor holds, not in the program's working folder.
    EXPECT_EQ(asked.mFile.mStart, QDir(folder.path()).absolutePath());
    EXPECT_EQ(edit.Changes(), 1);
    EXPECT_EQ(edit->GetValue().absolutePath(), chosen);
    EXPECT_EQ(edit->toolTip(), chosen);

    // The field follows when the value comes back, elided in the middle to its width.
    edit->resize(160, 24);
    edit->show();
    // Pushes the editor's own value back, as the panel does after a change. The value and tool tip
    // were already new before this.
    edit.Push(QVariant::fromValue(edit->GetValue()));
    // 0x2026 is the ellipsis character. Eliding in the middle keeps the end of the path, so the
    // text still finishes with "field".
    EXPECT_TRUE(field->text().contains(QChar(0x2026))) << field->text().toStdString();
    EXPECT_TRUE(field->text().endsWith("field")) << field->text().toStdString();
    const QString narrow = field->text();
    // Wide enough for the whole path. The field must shorten the text anew from the full path and
    // not from what it showed before.
    edit->resize(1200, 24);
    EXPECT_EQ(field->text(), chosen) << "a resize shows more";
    EXPECT_NE(narrow, chosen);

    // A folder that does not exist, or a cancel, changes nothing.
    for (const QString& answer : { folder.path() + "/gone", QString() }) {
        mAsker.AnswerFile("ZDirEditor", answer);
        open->click();
        EXPECT_EQ(edit.Changes(), 1) << answer.toStdString();
        EXPECT_EQ(edit->GetValue().absolutePath(), chosen);
    }

    item->SetFileDialogOptions(0);
    // Makes the editor read the item again, so the changed option takes effect on an editor that
    // already exists.
    edit.Reinitialize(QVariant::fromValue(QDir(folder.path())));
    mAsker.AnswerFile("ZDirEditor", file.fileName());
    open->click();
    EXPECT_EQ(mAsker.Requests().last().mKind, ScriptedAsker::Kind::OpenFile);
    EXPECT_EQ(mAsker.Requests().last().mFile.mFilter, "Tables (*.csv)");
    EXPECT_EQ(edit.Changes(), 2);
    // The value type is QDir in both modes. For a file it holds the path of the file itself, not
    // that of its folder.
    EXPECT_EQ(edit->GetValue().path(), file.fileName()) << "a file path when a file was chosen";
}

TEST_F(EditorTest, APhysicalQuantityKeepsItsUnitWhenItsNumberIsEditedAndIsShownUnclamped)
{
    ZProperty* item = mItems.Item("Height");
    EditorHarness<ZPhysicalQuantityEditor> edit(item, QVariant::fromValue(Quantity(250, Centimetres)));
    auto* box = Find<QDoubleSpinBox>(edit.Get());
    auto* unit = Find<QToolButton>(edit.Get());
    // A QDoubleSpinBox stops at 99.99 unless its range is widened, which would turn 250 into 99.99
    // and lose the real value.
    EXPECT_EQ(box->value(), 250.0) << "not held at the toolkit's 99.99";
    EXPECT_EQ(unit->text(), ZHWResourceInfo::Instance().GetUnitName(Centimetres));
    EXPECT_FALSE(unit->text().isEmpty());

    box->setValue(300);
    // setValue() on the inner box counts as an edit, unlike a push, so the change is reported at
    // once.
    EXPECT_EQ(edit.Changes(), 1);
    EXPECT_EQ(edit->GetValue().GetValue(), 300.0);
    EXPECT_EQ(edit->GetValue().GetUnit(), Centimetres);
    EXPECT_TRUE(edit->GetValue().IsSet());
    box->stepUp();
    EXPECT_EQ(edit->GetValue().GetUnit(), Centimetres) << "an arrow press keeps the unit too";

    // A quantity with unit 0 leaves the unit button empty, and negative numbers are shown as they
    // are.
    edit.Push(QVariant::fromValue(Quantity(-3, 0)));
    EXPECT_EQ(box->value(), -3.0);
    EXPECT_EQ(unit->text(), "");
    ZPhysicalQuantity imaginary = Quantity(0, Centimetres);
    imaginary.SetAttribute(ZDataValue::StateImaginary);
    edit.Push(QVariant::fromValue(imaginary));
    // An imaginary quantity must not leave the number of the previous value on display.
    EXPECT_NE(box->value(), -3.0) << box->text().toStdString();
    // The box was set once and stepped once, which makes 2; the two pushes added nothing.
    EXPECT_EQ(edit.Changes(), 2);

    ZProperty* precise = mItems.Item("Mass", { { "precision", 2 } });
    EditorHarness<ZPhysicalQuantityEditor> twoPlaces(precise, QVariant::fromValue(Quantity(1.25, 0)));
    EXPECT_EQ(Find<QDoubleSpinBox>(twoPlaces.Get())->decimals(), 2);
    // Without a precision attribute the editor shows six decimals.
    EXPECT_EQ(box->decimals(), 6);
}

// The item goes while the dialog runs: the browser drops the editor with it.
TEST_F(EditorTest, AnInlineEditorDeletedInsideItsDialogIsNotTouchedAfterwards)
{
    {
        ZProperty* item = mItems.Item("Fill");
        EditorHarness<ZColorEditWidget> edit(item, QColor(Qt::red));
        edit.FollowManager(&mItems.Manager());
        mAsker.AnswerDialog("QColorDialog", [item](QDialog& dialog) {
            // The editor goes while its own button's click() is still running. The dialog is used
            // after that and accepted, so the code behind it has a confirmed colour but no editor
            // to give it to.
            delete item;
            static_cast<QColorDialog&>(dialog).setCurrentColor(Qt::green);
            return int(QDialog::Accepted);
        });
        Find<QToolButton>(edit.Get())->click();
        EXPECT_EQ(edit.Get(), nullptr);
    }
    {
        ZProperty* item = mItems.Item("Axis font");
        EditorHarness<ZFontEditWidget> edit(item, QFont());
        edit.FollowManager(&mItems.Manager());
        mAsker.AnswerDialog("QFontDialog", [item](QDialog& dialog) {
            delete item;
            static_cast<QFontDialog&>(dialog).setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 20));
            return int(QDialog::Accepted);
        });
        Find<ZFontButton>(edit.Get())->click();
        EXPECT_EQ(edit.Get(), nullptr);
        // The dialog was accepted, yet nothing is reported, because the editor was gone before the
        // font was chosen.
        EXPECT_EQ(edit.Changes(), 0);
    }
}

// For a person to look at: every inline editor of the property panel in one column, beside its name.
TEST_F(EditorTest, InlineEditorsArePicturedInAColumn)
{
    qRegisterMetaType<QDir>("QDir");
    // Declared before the harnesses, so they are destroyed first, while their parent still exists.
    QWidget column;
    column.resize(360, 360);
    auto* form = new QFormLayout(&column);
    // A generic lambda, because each harness is a different type. The row's label is the item's
    // property name.
    auto add = [&](auto& harness) { form->addRow(harness.ItemOf()->propertyName(), harness.Get()); };

    EditorHarness<ZBoolEdit> visible(mItems.Item("Visible"), true, &column);
    EditorHarness<ZStringEdit> title(mItems.Item("Title"), QString("Run 1 & 2"), &column);
    EditorHarness<ZStringLabel> source(mItems.Item("Source"), QString("Motion sensor"), &column);
    EditorHarness<ZColorEditWidget> fill(mItems.Item("Fill"), QColor(0, 128, 255), &column);
    EditorHarness<ZFontEditWidget> font(
        mItems.Item("Font"), QFont(QStringLiteral("DejaVu Sans"), 10), &column);
    EditorHarness<ZDirEditor> folder(mItems.Item("Folder"), QVariant::fromValue(QDir("/tmp")), &column);
    // One decimal place here, so the picture shows the number without the six default ones.
    EditorHarness<ZPhysicalQuantityEditor> height(mItems.Item("Height", { { "precision", 1 } }),
        QVariant::fromValue(Quantity(250, Centimetres)), &column);
    EditorHarness<ZSpinBox> samples(mItems.Item("Samples"), 20, &column);
    EditorHarness<ZDoubleSpinBox> width(mItems.Item("Width", { { "suffix", "mm" } }), 1.5, &column);
    EditorHarness<ZDezezavedeNumberEditor> charge(
        mItems.Item("Charge"), QVariant::fromValue(ZDoubleType(1.6e-19, "1.6E-19")), &column);
    EditorHarness<ZDataTokenEditor> data(
        mItems.Item("Data"), QVariant::fromValue(ZDataTokenProperty()), &column);
    add(visible);
    add(title);
    add(source);
    add(fill);
    add(font);
    add(folder);
    add(height);
    add(samples);
    add(width);
    add(charge);
    add(data);

    // One row for each add() call above; a new editor needs its own call and a higher count.
    EXPECT_EQ(form->rowCount(), 11);
    // Writes to the current folder and fails the test if the file cannot be saved. How the picture
    // looks is not checked.
    SavePicture(column, "inline.png");
}
