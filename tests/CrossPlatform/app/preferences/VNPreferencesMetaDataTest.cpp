/*
 * Asks a VNPreferences object for the metadata of its properties and checks the attributes that
 * come back. Each request names a property and returns XML, which MetaData turns into attributes
 * that can be looked up. One test compares a table of rows; the others change the store or a
 * property and ask again, because the enabled and visible attributes depend on the current
 * settings. The fixture gives each test an empty store and English texts.
 */
#include "tests/CrossPlatform/app/preferences/PreferencesFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMetaProperty>

namespace {

using VNPreferencesMetaDataTest = PreferencesFixture;

// The method is called by name through Qt's meta-object system, so it has to stay invokable under
// exactly this name and signature. A failed call is recorded as a test failure and leaves the XML
// empty.
ZMetaDataAttributes MetaData(VNPreferences& preferences, const char* property)
{
    QString xml;
    EXPECT_TRUE(QMetaObject::invokeMethod(&preferences, "GetMetaData", Q_RETURN_ARG(QString, xml),
        Q_ARG(QString, QString::fromLatin1(property))));
    return ZMetaDataAttributes::Read(QString::fromLatin1(property), xml);
}

// Builds the expected category from text ids, in the form main text, separator, sub text. A sub id
// of 0 means that there is no second level.
QString Category(int id, int sub = 0)
{
    QString category = ZResourceManager::GetString(id);
    if (sub != 0)
        category += QChar(ZPropertyMetaData::CategorySeparator) + ZResourceManager::GetString(sub);
    return category;
}

// These properties are disabled together while the workbook entry mode is 1 and enabled together
// when it is 2.
const char* const PageLayoutItems[]
    = { "showTemplates", "showTableGraph", "showGraphDigits", "showTwoLargeDigits", "showTextGraph",
          "showTwoDisplays", "showOneSmallOneLarge", "showTwoSmallOneLarge", "showFourDisplays" };

} // namespace

TEST_F(VNPreferencesMetaDataTest, RowsGiveTheirCategoryFacingTextsAndFlags)
{
    VNPreferences preferences;
    // Each row lists only the attributes it wants compared, and others in the record are not
    // looked at. Facing is compared as text, so "5" is a string here. The help text of
    // workbookMode is four texts joined by spaces; the single arg call with four values fills all
    // the places in one pass, so a percent sign inside one text is not replaced by the next.
    const struct
    {
        const char* property;
        QString category;
        const char* facing;
        QList<QPair<const char*, QString>> attributes;
    } cases[] = {
        { "startMaximized", Category(36240), "1",
            { { "displayName", ZResourceManager::GetString(12030) }, { "enabled", "true" } } },
        { "useSavePath", Category(36240), "1",
            { { "icon", "file_OpenExperiment.ico" }, { "fileDialogOptions", "65" } } },
        { "exportIniFile", Category(11023), "1", { { "showDisplayName", "true" } } },
        { "showFourDisplays", Category(11027, 13301), "1",
            { { "whatsThis", ZResourceManager::GetString(12051) } } },
        { "workbookMode", Category(11027), "1",
            { { "whatsThis",
                QStringLiteral("%1 %2 %3 %4")
                    .arg(ZResourceManager::GetString(13315), ZResourceManager::GetString(13316),
                        ZResourceManager::GetString(13317), ZResourceManager::GetString(13318)) } } },
        { "trialTableVisibility", Category(11025), "1", { { "enabled", "false" }, { "visible", "false" } } },
        // The code tool has no palette entry to show or hide.
        { "blocklyVisibility", Category(11028), "1", { { "enabled", "false" }, { "visible", "false" } } },
        { "ShowLegend", Category(13460), "5", { { "checkable", "true" } } },
        { "FloatingToolBar", Category(13460), "3", { { "toolBarSeparatorBefore", "true" } } },
        { "HideToolBarWhenLocked", Category(10978), "5", {} },
        { "MasterOpacity", QString(), "1", { { "showSliderValue", "true" } } },
        { "AutoScalingBehaviors", Category(13461), "1",
            { { "splitButton", "true" }, { "showDisplayName", "false" },
                { "UserControlledUndoCommand", "false" },
                { "StateDisplayName", ZResourceManager::GetString(11125) } } },
        { "SmoothingSlider", Category(13461), "1",
            { { "showDisplayName", "true" }, { "sliderValuesAreTime", "false" }, { "minWidgetWidth", "177" },
                { "maxWidgetWidth", "177" } } },
        { "PropCommandCreateAnnotation", QString(), "1", { { "showDisplayName", QString() } } },
        { "CircuitStyle", Category(13402), "1",
            { { "icon", "graph_SmartTool.ico" }, { "visible", "true" } } },
        { "derivativePlaceholderPropety", Category(13615, 13258), "1", { { "visible", "false" } } },
        { "enableAnalytics", QString(), "1", { { "visible", "false" } } },
    };
    for (const auto& c : cases) {
        const ZMetaDataAttributes meta = MetaData(preferences, c.property);
        // An empty record stops the test at once, naming the property, instead of failing each
        // comparison after it.
        ASSERT_FALSE(meta.IsEmpty()) << c.property;
        EXPECT_EQ(meta.Value("Category"), c.category) << c.property;
        EXPECT_EQ(meta.Value("facing"), QString::fromLatin1(c.facing)) << c.property;
        for (const auto& attribute : c.attributes)
            EXPECT_EQ(meta.Value(attribute.first), attribute.second) << c.property << " " << attribute.first;
    }

    // A property without a row: the facing and the enabled state alone.
    const ZMetaDataAttributes url = MetaData(preferences, "updateUrl");
    // The exact count shows that a property without a row gets no category or other attribute.
    ASSERT_EQ(url.Elements().size(), 2);
    EXPECT_EQ(url.Value("facing"), QStringLiteral("1"));
    EXPECT_EQ(url.Value("enabled"), QStringLiteral("true"));

    // Every property has a record.
    const QMetaObject& meta = VNPreferences::staticMetaObject;
    // Starting at propertyOffset skips properties inherited from the base classes, such as
    // objectName, so a property newly declared in the class is checked without a change here.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        EXPECT_FALSE(MetaData(preferences, meta.property(i).name()).IsEmpty()) << meta.property(i).name();
}

TEST_F(VNPreferencesMetaDataTest, AnExternalSettingsFileDisablesEveryRowThatDoesNotEnableItself)
{
    // Only the flag is set; the store itself stays in its default place, so the flag alone decides
    // what is disabled.
    ZSettings().setValue("UseExternalIni", true);
    VNPreferences preferences;
    // The list includes updateUrl, which has no row of its own, so the rule also reaches the
    // properties with the bare default record.
    for (const char* disabled :
        { "startMaximized", "language", "ShowLegend", "updateUrl", "restoreDefaults" })
        EXPECT_EQ(MetaData(preferences, disabled).Value("enabled"), QStringLiteral("false")) << disabled;
    // These keep their own enabled state. The switch useExternalIniFile has to be among them, or
    // the external file could not be turned off again.
    for (const char* enabled : { "useExternalIniFile", "PropColorStrategy", "SmoothingSlider", "CircuitStyle",
             "circuitDiagramVisibility" })
        EXPECT_EQ(MetaData(preferences, enabled).Value("enabled"), QStringLiteral("true")) << enabled;
}

TEST_F(VNPreferencesMetaDataTest, ThePageLayoutItemsAreOfferedInTheirEntryModeOnly)
{
    // The mode is stored before the preferences object exists, so the first checks see the value
    // from the store and not a change made through a property.
    ZSettings().setValue("WorkbookEntryButtonMode", 1);
    VNPreferences preferences;
    for (const char* item : PageLayoutItems)
        EXPECT_EQ(MetaData(preferences, item).Value("enabled"), QStringLiteral("false")) << item;
    // The device templates are not tied to the entry mode and stay enabled in mode 1.
    EXPECT_EQ(MetaData(preferences, "showDeviceTemplates").Value("enabled"), QStringLiteral("true"));
    // Only the index 2 matters, so the list of choices is left empty. The same object has to
    // answer with the new state, without being made again.
    preferences.setProperty("workbookMode", QVariant::fromValue(ZListType(2, {})));
    for (const char* item : PageLayoutItems)
        EXPECT_EQ(MetaData(preferences, item).Value("enabled"), QStringLiteral("true")) << item;
}

TEST_F(VNPreferencesMetaDataTest, TheUkTimingModeIsShownForEnglishOnly)
{
    VNPreferences preferences;
    QStringList names;
    // The names serve only for their number: the index i selects the language in the property and
    // the abbreviation in the lookup below, so both must use the same order.
    ZLocaleSettings::GetLanguageNames(names, true);
    for (int i = 0; i < names.size(); ++i) {
        preferences.setProperty("language", QVariant::fromValue(ZListType(i, {})));
        const bool english = ZLocaleSettings::GetAvailableLanguageAbbreviation(i) == QLatin1String("enu");
        // Both outcomes are spelled out, so a missing visible attribute fails for the other
        // languages as well as for English.
        EXPECT_EQ(MetaData(preferences, "enableUKTimingMode").Value("visible"),
            english ? QStringLiteral("true") : QStringLiteral("false"))
            << i;
    }
}
