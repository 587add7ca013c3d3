/*
 * Drives a unit edit with real key events and checks how typed text becomes a unit. Keywords after
 * an ampersand turn into symbols while typing; Return then looks the text up in the unit catalog,
 * stores the accepted text, unit type and measurement type, and emits UnitEditingComplete with a
 * flag telling whether anything changed. A data source can fill the same fields without typing.
 * The fixture has to set up the repository and calculator and give the edit focus in an active
 * window before a test sends keys.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/VNUnitEdit.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "calculator/manager/ZCalcManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QCompleter>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The first number of the catalog's pair for kPa; the acceptance test checks that the catalog
// agrees.
constexpr int32_t UnitEditKilopascal = 0x300;

// A unit edit in a shown window over the program's catalog, English texts and calculator.
class UnitEditTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        UseEnglishNumberTexts();
        ZCalcManager::CreateInstance();
        auto* layout = new QVBoxLayout(&mWindow);
        mHolder = new QWidget(&mWindow);
        layout->addWidget(mHolder);
        mEdit = new VNUnitEdit(mHolder);
        mEdit->resize(160, 24);
        mWindow.resize(200, 80);
        mWindow.show();
        mWindow.activateWindow();
        // Focus, and with it the focus checks, depends on an active window. A failed assertion
        // here makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mWindow, 2000));
        mEdit->setFocus();
    }
    // Undoes SetUp in reverse. The window is a member, so it and the edit inside it are destroyed
    // only after this has run.
    void TearDown() override
    {
        ZCalcManager::DestroyInstance();
        RepositoryTest::TearDown();
    }

    // Sends the text one key at a time, so a keyword is replaced as soon as it is complete and the
    // following keys land after the symbol: "x&mu/s" becomes "xμ" before "/s" arrives.
    QString Typed(const QString& keys)
    {
        mEdit->clear();
        QTest::keyClicks(mEdit, keys);
        return mEdit->text();
    }

    // Return on a shown edit, as the delegate shows it again for each edit.
    void Accept(const QString& text)
    {
        mEdit->show();
        mEdit->setFocus();
        mEdit->setText(text);
        QTest::keyClick(mEdit, Qt::Key_Return);
    }

    QWidget mWindow;
    // Sits between the window and the edit so that the edit's parent is a plain widget whose focus
    // can be checked. Qt's parent ownership deletes both along with mWindow.
    QWidget* mHolder = nullptr;
    VNUnitEdit* mEdit = nullptr;
};

TEST_F(UnitEditTest, AmpersandKeywordsTurnIntoUnitSymbolsAndGreekLetters)
{
    // For the Greek letters the case of the first letter picks the small or capital form, so
    // "&Alpha" and "&ALPHA" agree. The degree sign answers to "&deg" and "&DEG" but not to the
    // mixed "&Deg", and "&Ohm" stays as typed too. In "&&delta" only the second ampersand belongs
    // to the keyword.
    const struct
    {
        const char* mKeys;
        const char* mText;
    } cases[] = {
        { "&alpha", "α" },
        { "&Alpha", "Α" },
        { "&ALPHA", "Α" },
        { "&omega", "ω" },
        { "&theta", "θ" },
        { "&foo", "&foo" },
        { "x&mu/s", "xμ/s" },
        { "&alpha&beta", "αβ" },
        { "&&delta", "&δ" },
        { "&deg", "°" },
        { "&DEG", "°" },
        { "&ohm", "Ω" },
        { "&Deg", "&Deg" },
        { "k&ohm", "kΩ" },
        { "&Ohm", "&Ohm" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mKeys);
        EXPECT_EQ(Typed(QString::fromUtf8(c.mKeys)), QString::fromUtf8(c.mText));
    }

    // Typed later inside the text, the replacement lands where the keyword was.
    mEdit->setText(QStringLiteral("m/s"));
    // setText leaves the cursor at the end, so it is moved to put the keyword in front of "m/s".
    mEdit->setCursorPosition(0);
    QTest::keyClicks(mEdit, QStringLiteral("&mu"));
    EXPECT_EQ(mEdit->text(), QStringLiteral("μm/s"));
}

TEST_F(UnitEditTest, AcceptanceResolvesTheTextToACatalogOrCustomUnit)
{
    const QMap<QString, QPair<int, int>>& units = ZHWResourceInfo::Instance().GetUnitNameMap();
    ASSERT_TRUE(units.contains(QStringLiteral("kPa")));
    // Without this the "kpa" case below would prove nothing: it shows that the lookup on
    // acceptance is case-sensitive.
    ASSERT_FALSE(units.contains(QStringLiteral("kpa")));
    const int pressure = units.value(QStringLiteral("kPa")).second;
    EXPECT_EQ(units.value(QStringLiteral("kPa")).first, UnitEditKilopascal);
    // A name outside the catalog is accepted as a custom unit of type -1, while an empty text
    // means no unit and gives 0 for both. Neighbouring texts differ, so each acceptance counts as
    // a change, reports true and hides the edit.
    const struct
    {
        const char* mText;
        int mUnitType;
        int mMeasurementType;
    } cases[] = {
        { "kPa", UnitEditKilopascal, pressure },
        { "kpa", -1, VNUnitEdit::CustomMeasurementType },
        { "blips", -1, VNUnitEdit::CustomMeasurementType },
        { "", 0, 0 },
    };
    QSignalSpy complete(mEdit, &VNUnitEdit::UnitEditingComplete);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText);
        // Emptied so that entry 0 is this round's signal.
        complete.clear();
        Accept(QString::fromUtf8(c.mText));
        ASSERT_EQ(complete.count(), 1);
        EXPECT_TRUE(complete.at(0).at(0).toBool());
        EXPECT_EQ(mEdit->mAcceptedText, QString::fromUtf8(c.mText));
        EXPECT_EQ(mEdit->mUnitType, c.mUnitType);
        EXPECT_EQ(mEdit->mMeasurementType, c.mMeasurementType);
        EXPECT_TRUE(mEdit->isHidden());
    }
}

TEST_F(UnitEditTest, ReturnTwiceReportsAChangeOnlyOnce)
{
    QSignalSpy complete(mEdit, &VNUnitEdit::UnitEditingComplete);
    Accept(QStringLiteral("kPa"));
    // The first acceptance hid the edit and Accept shows it again; the text equals the accepted
    // one, so the signal carries false.
    Accept(QStringLiteral("kPa"));
    ASSERT_EQ(complete.count(), 2);
    EXPECT_TRUE(complete.at(0).at(0).toBool());
    EXPECT_FALSE(complete.at(1).at(0).toBool());
    EXPECT_TRUE(mEdit->isVisible()) << "an unchanged acceptance leaves the edit shown";

    // Escape refuses and changes nothing.
    mEdit->setText(QStringLiteral("blips"));
    // The signal still comes, with false, and the accepted fields stay at kPa although the edit's
    // text now reads "blips".
    QTest::keyClick(mEdit, Qt::Key_Escape);
    ASSERT_EQ(complete.count(), 3);
    EXPECT_FALSE(complete.at(2).at(0).toBool());
    EXPECT_EQ(mEdit->mAcceptedText, "kPa");
    EXPECT_EQ(mEdit->mUnitType, UnitEditKilopascal);
}

TEST_F(UnitEditTest, AcceptanceCanHandTheFocusBack)
{
    // The delegate's parent takes no focus of its own, so only the edit can give it.
    Accept(QStringLiteral("kPa"));
    EXPECT_FALSE(mHolder->hasFocus());
    // Off until here, as the check above shows. The next text differs from kPa so that the
    // acceptance is a change again.
    mEdit->mReturnFocusToParent = true;
    Accept(QStringLiteral("Pa"));
    EXPECT_TRUE(mHolder->hasFocus());
}

TEST_F(UnitEditTest, TheCompleterOffersEveryCatalogNameInAnyCapitalisation)
{
    QCompleter* completer = mEdit->completer();
    ASSERT_NE(completer, nullptr);
    EXPECT_EQ(completer->caseSensitivity(), Qt::CaseInsensitive);
    const QStringList names = ZHWResourceInfo::Instance().GetUnitNameMap().keys();
    // model() is the full source list, so this count does not depend on the completion prefix set
    // below.
    EXPECT_EQ(completer->model()->rowCount(), names.size());
    completer->setCompletionPrefix(QStringLiteral("KP"));
    QStringList offered;
    // setCurrentRow answers false past the last match, which ends the loop.
    for (int row = 0; completer->setCurrentRow(row); ++row)
        offered << completer->currentCompletion();
    EXPECT_TRUE(offered.contains(QStringLiteral("kPa"))) << offered.join(QLatin1Char(' ')).toStdString();
}

TEST_F(UnitEditTest, ADataSourceFillsTheEditAndAMissingOneClearsTheUnit)
{
    WatchedMeasurement* pressure = Register(1007, QStringLiteral("Pressure"));
    pressure->SetDefaultUnit(UnitEditKilopascal);
    mEdit->SetDataSource(pressure->GetEUID());
    EXPECT_EQ(mEdit->text(), "kPa");
    EXPECT_EQ(mEdit->mAcceptedText, "kPa");
    EXPECT_EQ(mEdit->mUnitType, UnitEditKilopascal);
    // The measurement type comes from the source's data group, not from the catalog pair.
    EXPECT_EQ(mEdit->mMeasurementType, pressure->GetDataGroup());

    WatchedMeasurement* counts = Register(1007, QStringLiteral("Counts"));
    // A custom text switches the source's default unit to TextUnit, and the edit takes over that
    // type rather than the -1 it gives a typed custom name.
    counts->SetCustomUnitString(QStringLiteral("blips"), 0);
    ASSERT_EQ(counts->GetDefaultUnit(), UnitCodes::TextUnit);
    mEdit->SetDataSource(counts->GetEUID());
    EXPECT_EQ(mEdit->text(), "blips");
    EXPECT_EQ(mEdit->mUnitType, UnitCodes::TextUnit);

    // A null id, an unknown one and a deleted source clear the unit and leave the text.
    ASSERT_TRUE(mRepository->DeleteDataSource(pressure->GetEUID(), true));
    for (const QUuid& id : { QUuid(), QUuid::createUuid(), pressure->GetEUID() }) {
        SCOPED_TRACE(id.toString().toStdString());
        // Loads a valid source first so that there is a unit to clear and a known text to keep.
        mEdit->SetDataSource(counts->GetEUID());
        mEdit->SetDataSource(id);
        EXPECT_EQ(mEdit->mUnitType, 0);
        EXPECT_EQ(mEdit->mMeasurementType, 0);
        EXPECT_TRUE(mEdit->mAcceptedText.isEmpty());
        EXPECT_EQ(mEdit->text(), "blips");
    }
}

} // namespace
