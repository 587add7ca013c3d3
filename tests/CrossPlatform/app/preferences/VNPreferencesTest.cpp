/*
 * Checks the preferences object from both sides: what its properties return for a given settings
 * store, and what the store holds after a property is written. Properties are reached by name
 * through Qt's meta-object system, as a generic property panel would reach them, and stored values
 * through a fresh ZSettings. The store is the state shared by the two sides, so the order of
 * filling it, constructing VNPreferences and reading back matters in each test. The later tests
 * cover language changes, the locale-dependent circuit style and the objects handed to the dialog.
 */
#include "tests/CrossPlatform/app/preferences/PreferencesFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/app/VNPreferencesDerivatives.h"
#include "CrossPlatform/propertyadapters/PropertyDerivativeSettingsAdapter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardPaths>

#include <cstring>

namespace {

using VNPreferencesTest = PreferencesFixture;

// Goes through QObject::property, so the name is resolved at run time. A misspelt name does not
// fail to compile; it yields an invalid QVariant, which then shows up as a failed comparison.
QVariant ReadProperty(const VNPreferences& preferences, const char* name)
{
    return preferences.property(name);
}

// Works only for properties that hold a ZListType. For a variant of another type, value() hands
// back a default-constructed list, so the index would say nothing about the preference.
int ChoiceIndex(const VNPreferences& preferences, const char* name)
{
    return ReadProperty(preferences, name).value<ZListType>().GetIndex();
}

} // namespace

// Construction alone must create exactly seven keys, and reading every property afterwards must
// not add more. The key list taken at the start therefore serves twice: by content here and by
// size at the end.
TEST_F(VNPreferencesTest, AnEmptyStoreGetsTheFoldersAndColoursAndEveryPropertyReadsItsDefault)
{
    VNPreferences preferences;
    EXPECT_EQ(preferences.objectName(), QStringLiteral("Preferences"));
    EXPECT_EQ(preferences.parent(), nullptr);
    QStringList written = ZSettings().allKeys();
    // Sorting both sides the same way keeps the comparison independent of the order in which the
    // store lists its keys.
    written.sort();
    EXPECT_EQ(written,
        QStringList({ "BackgroundColor", "BorderColor", "MajorGridLineColor", "MinorGridLineColor",
            "OpenFromFolder", "OriginColor", "SaveToFolder" }));

    // The folder the open and save dialogs start in.
    const QString documents = QDir(ApplicationPaths::DefaultDocumentsPath()).absolutePath();
    // The names are collected only because the call needs somewhere to put them; the return value
    // is what counts, as the index that the language row expects.
    QStringList languages;
    const int currentLanguage = ZLocaleSettings::GetLanguageNames(languages, true);
    // Selects how a row is compared, since not every value can be compared as a plain variant: a
    // Choice by its index, a Folder by its absolute path, a Color by its packed channels. Other
    // compares whole variants, or only the type when the expected value is invalid.
    enum Kind { Bool, Choice, Folder, Color, Other };
    // A new property needs a row at the same position as its declaration, because row i is matched
    // with the i-th property that the class itself declares. An invalid QVariant as the expected
    // value marks a command, which has no value to compare.
    const struct
    {
        const char* name;
        Kind kind;
        QVariant expected;
    } defaults[] = {
        { "startMaximized", Bool, true },
        { "hideMainToolbar", Bool, true },
        { "useSaveTo", Bool, false },
        { "useSavePath", Folder, documents },
        { "useOpenFrom", Bool, false },
        { "useOpenFromPath", Folder, documents },
        { "useExternalIniFile", Bool, false },
        { "externalIniPath", Folder, QDir(GetDefaultSettingsFolder()).absolutePath() },
        { "exportIniFile", Other, QVariant() },
        { "restoreDefaults", Other, QVariant() },
        { "updateUrl", Other, QUrl() },
        { "autoCheckForUpdates", Bool, true },
        { "enableAnalytics", Bool, false },
        { "language", Choice, currentLanguage },
        { "enableUKTimingMode", Bool, false },
        { "workbookMode", Choice, 0 },
        { "workbookPageShape", Choice, 0 },
        { "workbookPageDefaultFontSize", Choice, 1 },
        { "showDeviceTemplates", Bool, true },
        { "showRecentFiles", Bool, false },
        { "recentFileCount", Choice, 3 },
        { "openFileOnSavedPage", Bool, false },
        { "masterPageVisibility", Bool, true },
        { "pagePropertiesVisibility", Bool, true },
        { "createNewPageVisibility", Bool, true },
        { "workbookShowItemTitles", Bool, true },
        { "showTemplates", Bool, true },
        { "showTableGraph", Bool, true },
        { "showGraphDigits", Bool, true },
        { "showTwoLargeDigits", Bool, true },
        { "showTextGraph", Bool, true },
        { "showTwoDisplays", Bool, true },
        { "showOneSmallOneLarge", Bool, true },
        { "showTwoSmallOneLarge", Bool, true },
        { "showFourDisplays", Bool, true },
        { "ShowDataSymbols", Bool, false },
        { "DataSymbolSize", Choice, 1 },
        { "ShowDataPoints", Bool, true },
        { "DataPointSize", Choice, 1 },
        { "DataPointStyle", Choice, 0 },
        { "ShowConnectingLines", Bool, true },
        { "LineThickness", Choice, 1 },
        { "LineStyle", Choice, 0 },
        { "UseMasterOpacity", Bool, false },
        { "MasterOpacity", Other, QVariant::fromValue(ZIntRangeSliderType(0, 255, 25)) },
        { "ShowDependentErrorUncertainty", Bool, false },
        { "ShowIndependentErrorUncertainty", Bool, false },
        { "ShowMajorGridLines", Bool, true },
        { "MajorGridLineColor", Color, QColor(192, 192, 192, 166) },
        { "ShowMinorGridLines", Bool, true },
        { "MinorGridLineColor", Color, QColor(240, 240, 240, 166) },
        { "OriginColor", Color, QColor(0, 0, 0, 166) },
        { "ShowLegend", Bool, true },
        { "AutoScaleFromZero", Bool, false },
        { "PropShowMirroredAxes", Bool, false },
        { "PropColorStrategy", Choice, 1 },
        { "DrawBorder", Bool, false },
        { "BorderColor", Color, QColor(188, 202, 255, 180) },
        { "BackgroundColor", Color, QColor(255, 255, 255) },
        { "ShowTitle", Bool, true },
        { "TransparentBackground", Bool, false },
        { "TitleReadOnly", Bool, false },
        { "TitleFont", Other, QGuiApplication::font() },
        { "TitleAligment", Choice, 1 },
        { "FloatingToolBar", Bool, false },
        { "HideToolBarWhenLocked", Bool, false },
        { "AddNewDataSets", Bool, true },
        { "AddNewDataSetsFromPriorPages", Bool, false },
        { "PropAutoScale", Bool, true },
        { "AutoScalingBehaviors", Bool, true },
        { "AvailableDataSets", Bool, true },
        { "PropCreateSelection", Bool, true },
        { "Statistics", Bool, true },
        { "PropShowAreaUnderCurve", Bool, true },
        { "CurveFits", Bool, true },
        { "PropCreateSmartTool", Bool, true },
        { "PropCreateSlopeTool", Bool, true },
        { "PropCommandCreateAnnotation", Bool, true },
        { "SmoothingSlider", Bool, true },
        { "PropCreatePredictionTool", Bool, true },
        { "DataExclusionOperations", Bool, true },
        { "DataDeletionOperations", Bool, true },
        { "PropInsertVerticalAxis", Bool, true },
        { "PropInsertXSynchronizedGraphArea", Bool, true },
        { "PropDeleteActiveElement", Bool, true },
        { "PropActivateMoveMode", Bool, true },
        { "showToolLabels", Bool, true },
        { "pinToolPalette", Bool, false },
        { "multiTool", Bool, false },
        { "hardwareVisibility", Bool, true },
        { "dataSummaryVisibility", Bool, true },
        { "calibrationVisibility", Bool, true },
        { "calculatorVisibility", Bool, true },
        { "blocklyVisibility", Bool, true },
        { "showDisplayLabels", Bool, true },
        { "graphVisibility", Bool, true },
        { "scopeVisibility", Bool, true },
        { "FFTVisibility", Bool, true },
        { "histogramVisibility", Bool, true },
        { "digitsVisibility", Bool, true },
        { "meterVisibility", Bool, true },
        { "tableVisibility", Bool, true },
        { "trialTableVisibility", Bool, true },
        { "barMeterVisibility", Bool, true },
        { "circuitDiagramVisibility", Bool, true },
        { "textBoxVisibility", Bool, true },
        { "textEntryBoxVisibility", Bool, true },
        { "imageVisibility", Bool, true },
        { "movieVisibility", Bool, true },
        { "videoAnalysisVisibility", Bool, true },
        { "placeHolderVisibility", Bool, true },
        { "showControlLabels", Bool, true },
        { "recordConditionsVisibility", Bool, true },
        { "modeSelectorVisibility", Bool, true },
        { "sampleRateVisibility", Bool, true },
        { "clockVisibility", Bool, true },
        { "sensorSelectorVisibility", Bool, true },
        { "samplingModesVisibility", Bool, true },
        { "deleteRunsVisibility", Bool, true },
        { "CircuitStyle", Choice, 0 },
        { "derivativePlaceholderPropety", Bool, false },
        { "GeigerCounterBeepEnabled", Bool, true },
    };
    const QMetaObject& meta = VNPreferences::staticMetaObject;
    // The offset leaves out the inherited properties, such as objectName from QObject. The count
    // is asserted before the loop because one missing or extra row would shift all the rows after
    // it and bury the real difference under name mismatches.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), int(std::size(defaults)));
    for (int i = 0; i < int(std::size(defaults)); ++i) {
        const auto& row = defaults[i];
        // Meta-object indexes count from the base class upwards, so row 0 is found at
        // propertyOffset() and not at 0.
        const QMetaProperty property = meta.property(meta.propertyOffset() + i);
        // The table follows the declaration order, which the panel shows.
        ASSERT_STREQ(property.name(), row.name);
        EXPECT_TRUE(property.isReadable() && property.isStored() && property.isDesignable()) << row.name;
        // True for exportIniFile and restoreDefaults only. The updateUrl row is also of kind
        // Other, but a variant holding an empty QUrl is still valid, so it is compared by value.
        const bool command = row.kind == Other && !row.expected.isValid();
        // Commands have no setter, and neither has the placeholder property; each of the other
        // properties must be writable.
        EXPECT_EQ(
            property.isWritable(), !command && std::strcmp(row.name, "derivativePlaceholderPropety") != 0)
            << row.name;
        // The read happens for commands as well, so the closing check on the number of keys covers
        // every property in the table.
        const QVariant value = ReadProperty(preferences, row.name);
        switch (row.kind) {
        case Bool:
            EXPECT_EQ(value, row.expected) << row.name;
            break;
        case Choice:
            // Only the position is compared, so the wording of the choices can change without
            // touching the table; adding or reordering choices may still move a default.
            EXPECT_EQ(value.value<ZListType>().GetIndex(), row.expected.toInt()) << row.name;
            break;
        case Folder:
            EXPECT_EQ(value.value<QDir>().absolutePath(), row.expected.toString()) << row.name;
            break;
        case Color:
            // The packed form includes alpha. The major grid line default of 192, 192, 192 with
            // alpha 166 becomes 0xA6C0C0C0, so losing the transparency would fail here.
            EXPECT_EQ(value.value<QColor>().rgba(), row.expected.value<QColor>().rgba()) << row.name;
            break;
        case Other:
            // A command is recognised by its declared type instead of a value, which is why the
            // property's userType is used and not the variant that was read.
            if (command)
                EXPECT_EQ(property.userType(), qMetaTypeId<ZCommand>()) << row.name;
            else
                EXPECT_EQ(value, row.expected) << row.name;
            break;
        }
    }
    // Reading wrote nothing more.
    EXPECT_EQ(ZSettings().allKeys().size(), written.size());
}

// Covers values the store may hold from elsewhere: out of range, of the wrong type or empty. Each
// must lead to a usable choice, and the table shows which fallback applies to which key.
TEST_F(VNPreferencesTest, StoredValuesMapOntoTheirChoicesAndColoursComeBackOpaque)
{
    // Fallbacks differ by key. For RecentFileCount, 5 is a listed count and gives index 3, while
    // the unlisted 4, 6, 10 and 0 all give index 4, and the text "many" gives the default 3.
    // MasterOpacity cuts 37.9 to 37 and limits -3 to 0 and 1e300 to 255, but takes the default 25
    // for "nan". A numeric colour loses its alpha, so 0x80102030 returns opaque, whereas unusable
    // text returns the default with its alpha of 180.
    const struct
    {
        const char* key;
        QVariant stored;
        const char* property;
        QVariant expected;
    } cases[] = {
        { "RecentFileCount", 4, "recentFileCount", 4 },
        { "RecentFileCount", 6, "recentFileCount", 4 },
        { "RecentFileCount", 10, "recentFileCount", 4 },
        { "RecentFileCount", 0, "recentFileCount", 4 },
        { "RecentFileCount", 5, "recentFileCount", 3 },
        { "RecentFileCount", 1, "recentFileCount", 0 },
        { "RecentFileCount", "many", "recentFileCount", 3 },
        { "WorkbookEntryButtonMode", 3, "workbookMode", 0 },
        { "WorkbookEntryButtonMode", 2, "workbookMode", 2 },
        { "WorkbookPageShape", 4, "workbookPageShape", 4 },
        { "WorkbookPageShape", 9, "workbookPageShape", 0 },
        { "LineStyle", "dashed", "LineStyle", 0 },
        { "MasterOpacity", "37.9", "MasterOpacity", 37 },
        { "MasterOpacity", "-3", "MasterOpacity", 0 },
        { "MasterOpacity", "1e300", "MasterOpacity", 255 },
        { "MasterOpacity", "nan", "MasterOpacity", 25 },
        { "MasterOpacity", "opaque", "MasterOpacity", 25 },
        { "OriginColor", 0, "OriginColor", QColor(0, 0, 0) },
        { "BorderColor", 0x80102030u, "BorderColor", QColor(0x10, 0x20, 0x30) },
        { "BorderColor", "red", "BorderColor", QColor(188, 202, 255, 180) },
        { "CircuitComponentStyle", 1, "CircuitStyle", 1 },
        { "TitleFont", "Serif,17,-1,5,50,0,0,0,0,0", "TitleFont", 17 },
        { "TitleFont", "", "TitleFont", QGuiApplication::font().pointSize() },
        { "StartMaximized", "sometimes", "startMaximized", true },
    };
    for (const auto& c : cases) {
        // The previous round's constructor has written its folders and colours, so the store is
        // emptied to let each case start with a single key.
        ZSettings().clear();
        ZSettings().setValue(c.key, c.stored);
        // Constructed after the key is stored and anew for each case, so the constructor's own
        // defaults meet a value that is already there, as at a program start.
        const VNPreferences preferences;
        const QVariant value = ReadProperty(preferences, c.property);
        // Labels a failure with the key and the stored text, since many cases share one property
        // and the property name would not tell them apart.
        const QString what = QStringLiteral("%1 = %2").arg(c.key, c.stored.toString());
        // The type that the property returns picks the comparison, so the expected column can stay
        // a plain number for lists, sliders and fonts. For TitleFont that number is the point
        // size, 17 in the stored description.
        if (value.userType() == qMetaTypeId<ZListType>())
            EXPECT_EQ(value.value<ZListType>().GetIndex(), c.expected.toInt()) << what.toStdString();
        else if (value.userType() == qMetaTypeId<ZIntRangeSliderType>())
            EXPECT_EQ(value.value<ZIntRangeSliderType>().mValue, c.expected.toInt()) << what.toStdString();
        else if (value.userType() == QMetaType::QColor)
            EXPECT_EQ(value.value<QColor>().rgba(), c.expected.value<QColor>().rgba()) << what.toStdString();
        else if (value.userType() == QMetaType::QFont)
            EXPECT_EQ(value.value<QFont>().pointSize(), c.expected.toInt()) << what.toStdString();
        else
            EXPECT_EQ(value, c.expected) << what.toStdString();
    }
}

// The opposite direction to the previous test: values go in through the properties and are checked
// as raw store entries, because other code reads those keys directly.
TEST_F(VNPreferencesTest, WritesStoreWhatTheReadersOfTheKeysExpect)
{
    VNPreferences preferences;
    // Stored counts by list index. Index 3 becomes 5, and indexes 4 and 5 both become 7, a number
    // outside the listed counts that reads back as index 4 by the rule for unlisted numbers.
    const int stored[] = { 1, 2, 3, 5, 7, 7 };
    for (int index = 0; index < 6; ++index) {
        // The list is built without names, so the setter has only the index to work with. A true
        // result means that the property exists and accepted the type, not that the value was
        // stored as given; the next check covers that.
        ASSERT_TRUE(preferences.setProperty("recentFileCount", QVariant::fromValue(ZListType(index, {}))));
        EXPECT_EQ(ZSettings().value("RecentFileCount").toInt(), stored[index]) << index;
    }

    // Attached after the recent file writes, so the count below belongs to workbookMode alone.
    QSignalSpy updates(&preferences, &VNPreferences::UpdateProperties);
    // Each pair is the index written and the number stored. The last one shows the limit: index 5
    // is stored as 2.
    for (const auto& mode : { std::pair { 0, 0 }, { 1, 1 }, { 2, 2 }, { 5, 2 } }) {
        preferences.setProperty("workbookMode", QVariant::fromValue(ZListType(mode.first, {})));
        EXPECT_EQ(ZSettings().value("WorkbookEntryButtonMode").toInt(), mode.second);
    }
    // Four writes give four signals. The first write of 0 counts too, although 0 is already the
    // default, so the setter does not skip an unchanged choice.
    ASSERT_EQ(updates.size(), 4);
    EXPECT_TRUE(updates.last().at(0).toBool());

    preferences.setProperty("MajorGridLineColor", QColor(1, 2, 3, 4));
    // The store keeps the alpha byte: 1, 2, 3 with alpha 4 is written as 0x04010203. It is read as
    // unsigned because an alpha of 128 or more would not fit a signed int.
    EXPECT_EQ(ZSettings().value("MajorGridLineColor").toUInt(), QColor(1, 2, 3, 4).rgba());
    // Read before the write to show that the 3 found afterwards comes from the write and not from
    // the default.
    EXPECT_EQ(ChoiceIndex(preferences, "LineStyle"), 0);
    preferences.setProperty("LineStyle", QVariant::fromValue(ZListType(3, {})));
    EXPECT_EQ(ZSettings().value("LineStyle").toInt(), 3);
    EXPECT_EQ(ChoiceIndex(preferences, "LineStyle"), 3);
    preferences.setProperty("MasterOpacity", QVariant::fromValue(ZIntRangeSliderType(0, 255, 200)));
    EXPECT_EQ(ZSettings().value("MasterOpacity").toInt(), 200);
    preferences.setProperty("hideMainToolbar", false);
    // The value goes in as it is, without being inverted, although the key's name speaks of
    // visibility and the property's name of hiding.
    EXPECT_EQ(ZSettings().value("MainToolBarVisible").toString(), QStringLiteral("false"));
    preferences.setProperty("updateUrl", QUrl("https://updates.example/feed"));
    EXPECT_EQ(preferences.property("updateUrl").toUrl(), QUrl("https://updates.example/feed"));
    preferences.setProperty("useSavePath", QVariant::fromValue(QDir(mFolder.path())));
    // A folder property takes a QDir but is stored as the text of its absolute path, so it does
    // not depend on the working directory of a later run.
    EXPECT_EQ(ZSettings().value("SaveToFolder").toString(), QDir(mFolder.path()).absolutePath());

    // The two constant properties neither read nor keep anything.
    preferences.setProperty("enableAnalytics", true);
    // This property counts as writable in the first test, so setProperty reaches a setter; the
    // value still has to stay false and no key of that name may appear.
    EXPECT_FALSE(preferences.property("enableAnalytics").toBool());
    EXPECT_FALSE(ZSettings().contains("enableAnalytics"));
}

// Setting the language has a side effect on a second key, and both changes have to be announced by
// a single signal.
TEST_F(VNPreferencesTest, ALanguageOtherThanEnglishTurnsTheUkTimingModeOff)
{
    VNPreferences preferences;
    // Written straight to the store and set to true, so that the false found after the language
    // change can only come from the language setter.
    ZSettings().setValue("EnableUKTimingMode", true);
    QStringList names;
    ZLocaleSettings::GetLanguageNames(names, true);
    // Stays -1 if no language but English is available, which the assertion after the loop
    // catches. The loop relies on names and abbreviations sharing one index, and keeps the last
    // match: with "enu" first of three, the result is 2.
    int other = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (ZLocaleSettings::GetAvailableLanguageAbbreviation(i) != QLatin1String("enu"))
            other = i;
    }
    ASSERT_GE(other, 0);
    EXPECT_EQ(preferences.property("language").value<ZListType>().GetNames(), names);

    QSignalSpy updates(&preferences, &VNPreferences::UpdateProperties);
    // The index is turned into an abbreviation for storage, so the stored choice does not depend
    // on the order of the language list.
    preferences.setProperty("language", QVariant::fromValue(ZListType(other, {})));
    EXPECT_EQ(
        ZSettings().value("Language").toString(), ZLocaleSettings::GetAvailableLanguageAbbreviation(other));
    EXPECT_FALSE(ZSettings().ReadBool("EnableUKTimingMode", true));
    // Two keys have changed but only one update may be sent; its argument is true, as for the
    // workbook mode.
    ASSERT_EQ(updates.size(), 1);
    EXPECT_TRUE(updates.first().at(0).toBool());
    EXPECT_EQ(ChoiceIndex(preferences, "language"), other);
}

// The message depends on two comparisons, with the choice already stored and with the language now
// running. Only a choice that differs from both may bring it up.
TEST_F(VNPreferencesTest, ChoosingAnotherLanguageSaysThatItTakesEffectAtTheNextStart)
{
    ScriptedAsker asker;
    VNPreferences preferences;
    QStringList names;
    ZLocaleSettings::GetLanguageNames(names, true);
    // Both indexes start at -1 so that a missing language is noticed. Each language falls into one
    // of the two groups, and the last one that is not running ends up as the alternative.
    int running = -1;
    int other = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (ZLocaleSettings::GetAvailableLanguageAbbreviation(i)
            == ZLocaleSettings::GetLanguageAbbreviation())
            running = i;
        else
            other = i;
    }
    ASSERT_GE(running, 0);
    ASSERT_GE(other, 0);
    const QString id = QStringLiteral("LanguageAtNextStart");

    // The answer has to be in place before the property is set, because the message is raised
    // while the setter runs.
    asker.Answer(id, ZAskButton::Ok);
    preferences.setProperty("language", QVariant::fromValue(ZListType(other, {})));
    ASSERT_EQ(asker.RequestsOf(id).size(), 1);
    EXPECT_EQ(
        asker.RequestsOf(id).first().mText, "The new language takes effect the next time Velmarin starts.");
    EXPECT_EQ(asker.RequestsOf(id).first().mTitle, ZResourceManager::GetString(12098));
    // The same choice again, and the running language chosen back, change nothing at the next start.
    preferences.setProperty("language", QVariant::fromValue(ZListType(other, {})));
    // Going back to the running language raises no message but must still be stored, as the final
    // check on the Language key shows; otherwise the earlier choice would win at the next start.
    preferences.setProperty("language", QVariant::fromValue(ZListType(running, {})));
    EXPECT_EQ(asker.RequestsOf(id).size(), 1);
    EXPECT_EQ(ZSettings().value("Language").toString(), ZLocaleSettings::GetLanguageAbbreviation());
}

// It is the country that decides and not the language: English gives index 0 for the United States
// but 1 for the United Kingdom, the same as German for Germany.
TEST_F(VNPreferencesTest, TheCircuitStyleDefaultFollowsTheSystemLocalesCountry)
{
    for (const auto& c : { std::pair { QLocale(QLocale::English, QLocale::UnitedStates), 0 },
             { QLocale(QLocale::English, QLocale::UnitedKingdom), 1 },
             { QLocale(QLocale::German, QLocale::Germany), 1 } }) {
        // Set before the object is constructed, and no circuit style is stored by this test, so
        // the property has only the locale to go by.
        ZLocaleSettings::SetSystemLocale(c.first);
        const VNPreferences preferences;
        const ZListType style = preferences.property("CircuitStyle").value<ZListType>();
        EXPECT_EQ(style.GetIndex(), c.second) << c.first.name().toStdString();
        // Two entries, both flagged true, whatever the country: the locale changes the preselected
        // style and leaves the flags alone.
        EXPECT_EQ(style.GetFlags(), QList<bool>({ true, true }));
    }
    // The locale is shared by the whole process and outlives this test. United States is put back
    // because the defaults test expects circuit style 0, which the other two locales would turn
    // into 1.
    ZLocaleSettings::SetSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The order of the list is part of the check: the preferences come first and their adapter second,
// each paired with 0.
TEST_F(VNPreferencesTest, TheDialogEditsThePreferencesAndTheirDerivativeAdapter)
{
    VNPreferences preferences;
    QList<QPair<QObject*, int>> objects;
    preferences.GetEditedObjects(objects);
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects[0], qMakePair(static_cast<QObject*>(&preferences), 0));
    auto* adapter = qobject_cast<PropertyDerivativeSettingsAdapter*>(objects[1].first);
    ASSERT_NE(adapter, nullptr);
    // As a child of the preferences the adapter is deleted together with them, so the test must
    // not delete it and a caller must not keep the pointer any longer than that.
    EXPECT_EQ(adapter->parent(), &preferences);
    EXPECT_TRUE(adapter->IsForPreferences());
    EXPECT_EQ(objects[1].second, 0);
}
