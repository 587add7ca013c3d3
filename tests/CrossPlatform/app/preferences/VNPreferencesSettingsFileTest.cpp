/*
 * Checks how VNPreferences reads, exports, moves and resets its settings file. Tests act through
 * properties and signals, and ScriptedAsker answers the questions the program would put to the
 * user, each under a name. They then read the files directly, read the store through ZSettings,
 * and count UpdateProperties signals with a spy. A move needs an order: export a file, set the
 * external path to its folder, then switch useExternalIniFile on. Each case begins and ends on the
 * emptied default store.
 */
#include "tests/CrossPlatform/app/preferences/PreferencesFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/app/VNPreferencesDerivatives.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/propertyadapters/PropertyDerivativeSettingsAdapter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

const QString Organisation = QStringLiteral("Orvik Durozidozo");

class VNPreferencesSettingsFileTest : public PreferencesFixture
{
protected:
    // The file an export into folder makes, which an external path of folder names.
    static QString ExportedFile(const QString& folder)
    {
        return folder + "/" + Organisation + "/Velmarin.ini";
    }
    // Opens the given file itself instead of the current store, so the default file and the
    // exported one can both be checked wherever the store is. A missing file or key also gives
    // false.
    static bool StoredFlag(const QString& file)
    {
        return QSettings(file, QSettings::IniFormat).value("UseExternalIni").toString()
            == QLatin1String("true");
    }
    // The answer has to be waiting before the signal is emitted, because the folder question is
    // asked during the emit. An empty folder stands for a cancelled question.
    void Export(VNPreferences& preferences, const QString& folder)
    {
        mAsker.AnswerFile("ExportIniFolder", folder);
        emit preferences.ExportIniFile();
    }

    // Holds the prepared answers and records each request, so a test can check afterwards what was
    // asked and how often.
    ScriptedAsker mAsker;
};

} // namespace

TEST_F(VNPreferencesSettingsFileTest, ADerivativeSpanOutsideTheChoicesReadsAsTheDefault)
{
    // A span or algorithm outside the choices reads as the default, 5 or 0, each by itself. With 0
    // and 99 both fall back, and so does the text "fast". shownIndex is the place in the list of
    // choices, not the span: 4 is at index 0, 5 at index 1 and 13 at index 5.
    const struct
    {
        QVariant span;
        QVariant algorithm;
        int readSpan;
        int readAlgorithm;
        int shownIndex;
    } cases[] = {
        { QVariant(), QVariant(), 5, 0, 1 },
        { 4, 2, 4, 2, 0 },
        { 13, 4, 13, 4, 5 },
        { 0, 99, 5, 0, 1 },
        { -7, -1, 5, 0, 1 },
        { 1000, "fast", 5, 0, 1 },
    };
    for (const auto& c : cases) {
        ZSettings settings;
        settings.beginGroup("Derivatives");
        settings.remove("");
        // An invalid variant means that the key is not written at all, as in the first row, which
        // checks the defaults for missing keys.
        if (c.span.isValid())
            settings.setValue("Span", c.span);
        if (c.algorithm.isValid())
            settings.setValue("Algorithm", c.algorithm);
        // Writes the row out before the objects that read it are made.
        settings.sync();
        const VNPreferencesDerivatives derivatives;
        EXPECT_EQ(derivatives.GetSpan(), c.readSpan) << c.span.toString().toStdString();
        EXPECT_EQ(derivatives.GetAlgorithm(), c.readAlgorithm) << c.algorithm.toString().toStdString();
        const VNPreferences preferences;
        EXPECT_EQ(preferences.GetDerivativeAdapter()->GetSpanChoice().GetIndex(), c.shownIndex)
            << c.span.toString().toStdString();
    }
}

TEST_F(VNPreferencesSettingsFileTest, AChangeInTheDerivativeAdapterWritesAlgorithmSpanAndFlag)
{
    {
        // The inner block ends the life of this object, so both values are stored before the
        // preferences read them.
        ZSettings settings;
        settings.beginGroup("Derivatives");
        settings.setValue("Span", 4);
        settings.setValue("Algorithm", 3);
    }
    VNPreferences preferences;
    PropertyDerivativeSettingsAdapter* adapter = preferences.GetDerivativeAdapter();
    EXPECT_EQ(adapter->GetSpanChoice().GetIndex(), 0);
    // Turning adaptive on changes the stored span as well: 4 becomes 3, while algorithm 3 stays.
    // The change is written at once, without a separate save.
    adapter->SetAdaptive(true);
    const VNPreferencesDerivatives stored;
    EXPECT_EQ(stored.GetSpan(), 3);
    EXPECT_EQ(stored.GetAlgorithm(), 3);
    EXPECT_TRUE(stored.GetIsAdaptive());
    // The property takes an index into the choices. With adaptive on, index 4 is stored as span
    // 11, and the object made before this change reports the new value.
    adapter->setProperty("derivativeSpan", QVariant::fromValue(ZListType(4, {})));
    EXPECT_EQ(stored.GetSpan(), 11);
}

TEST_F(VNPreferencesSettingsFileTest, ExportCopiesTheLiveFileAndNeverOntoItselfOrOverAGoodExportOnFailure)
{
    VNPreferences preferences;
    // Puts a value in the store, so that there is a file with contents to export; the temporary
    // object writes it when destroyed.
    ZSettings().setValue("ShowHistogram", false);
    const QString live = StoreFile();
    // Comparing bytes shows that the export is a plain copy of the file, not a new file with the
    // same values.
    const QByteArray liveBytes = Bytes(live);
    ASSERT_FALSE(liveBytes.isEmpty());

    // The spy is set up before the first export, because the last line of the test expects no
    // signal from any of them.
    QSignalSpy updates(&preferences, &VNPreferences::UpdateProperties);
    Export(preferences, mFolder.path());
    const QString exported = ExportedFile(mFolder.path());
    EXPECT_EQ(Bytes(exported), liveBytes);
    EXPECT_EQ(mAsker.RequestsOf("ExportIniFolder").first().mFile.mStart, live);
    EXPECT_EQ(mAsker.RequestsOf("ExportIniFolder").first().mTitle, ZResourceManager::GetString(12104));

    // Into the live settings folder, also through another spelling of it: refused, the file as it was.
    for (const QString& folder : { GetDefaultSettingsFolder(), GetDefaultSettingsFolder() + "/./" }) {
        // Each refusal asks once, so each round needs its own answer. The second folder differs
        // only in spelling, which means the paths cannot be compared as plain text.
        mAsker.Answer("ExportIniOntoItself", ZAskButton::Ok);
        Export(preferences, folder);
        EXPECT_EQ(Bytes(live), liveBytes);
    }
    ASSERT_EQ(mAsker.RequestsOf("ExportIniOntoItself").size(), 2);

    // A copy that fails (here the live file was taken away under the program) keeps the older export.
    ZSettings().setValue("ShowHistogram", true);
    // The stored value was changed first, so the older export differs from what the store now
    // holds. The removal has to come after that write, which would otherwise bring the file back.
    ASSERT_TRUE(QFile::remove(live));
    mAsker.Answer("ExportIniFailed", ZAskButton::Ok);
    Export(preferences, mFolder.path());
    EXPECT_EQ(Bytes(exported), liveBytes);
    // One request shows that the successful export and the two refused ones did not report a
    // failed copy.
    ASSERT_EQ(mAsker.RequestsOf("ExportIniFailed").size(), 1);
    EXPECT_EQ(mAsker.RequestsOf("ExportIniFailed").first().mQuestion.mKind, ZAskKind::Critical);

    // Cancelling the folder question does nothing.
    Export(preferences, QString());
    // Success, refusal, failure and cancelling all leave the settings as they were, so none of
    // them announces a change.
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(VNPreferencesSettingsFileTest, TheStoreMovesToAnExportedFileAndBack)
{
    VNPreferences preferences;
    // The path is taken before the move, because StoreFile later returns the external file.
    const QString defaultFile = StoreFile();
    // A folder whose name holds the organisation name elsewhere stays whole.
    const QString folder = mFolder.filePath("Shared " + Organisation + " settings");
    // The file has to exist before the switch is turned on; a path without a usable file is
    // refused.
    Export(preferences, folder);
    preferences.setProperty("externalIniPath", QVariant::fromValue(QDir(folder)));
    // Setting the path only stores it in absolute form. The store does not move until
    // useExternalIniFile is set.
    EXPECT_EQ(ZSettings().value("ExternalIniPath").toString(), QDir(folder).absolutePath());

    QSignalSpy updates(&preferences, &VNPreferences::UpdateProperties);
    preferences.setProperty("useExternalIniFile", true);
    EXPECT_TRUE(preferences.property("useExternalIniFile").toBool());
    EXPECT_EQ(StoreFile(), ExportedFile(folder));
    EXPECT_EQ(GetSettingsFolder(ZSettings()), folder);
    // Both files carry the flag, so the default file and the external one agree on which is in
    // use.
    EXPECT_TRUE(StoredFlag(defaultFile));
    EXPECT_TRUE(StoredFlag(ExportedFile(folder)));
    // This value now comes from the external file, which must name its own folder too.
    EXPECT_EQ(ZSettings().value("ExternalIniPath").toString(), folder);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_TRUE(updates.first().at(0).toBool());

    // Restore does nothing while the external file is in use.
    ZSettings().setValue("ShowGraph", false);
    emit preferences.RestoreDefaults();
    EXPECT_TRUE(ZSettings().contains("ShowGraph"));
    EXPECT_EQ(updates.size(), 1);

    preferences.setProperty("useExternalIniFile", false);
    EXPECT_FALSE(preferences.property("useExternalIniFile").toBool());
    EXPECT_EQ(StoreFile(), defaultFile);
    // Going back clears the flag in both files; a flag left in the exported file would switch a
    // later reader of it to external again.
    EXPECT_FALSE(StoredFlag(defaultFile));
    EXPECT_FALSE(StoredFlag(ExportedFile(folder)));
    EXPECT_EQ(updates.size(), 2);
}

// The metadata of one preferences object follow the store: what this process writes through any
// other store, and the file the store moved to.
TEST_F(VNPreferencesSettingsFileTest, MetadataFollowTheStoreThroughWritesAndMoves)
{
    // The same preferences object is asked each time, so a record kept from an earlier answer
    // would show up as a wrong state.
    const auto enabled = [](VNPreferences& preferences, const char* property) {
        QString xml;
        EXPECT_TRUE(QMetaObject::invokeMethod(&preferences, "GetMetaData", Q_RETURN_ARG(QString, xml),
            Q_ARG(QString, QString::fromLatin1(property))));
        return ZMetaDataAttributes::Read(QString::fromLatin1(property), xml).Value("enabled")
            == QLatin1String("true");
    };
    ZSettings().setValue("WorkbookEntryButtonMode", 1);
    VNPreferences preferences;
    EXPECT_TRUE(enabled(preferences, "startMaximized"));
    EXPECT_FALSE(enabled(preferences, "showTemplates"));
    // Written through a separate settings object. The preferences object gets no call, yet its
    // next answer has to follow the change.
    ZSettings().setValue("WorkbookEntryButtonMode", 2);
    EXPECT_TRUE(enabled(preferences, "showTemplates"));
    // The flag alone disables the row, although the store has not moved.
    ZSettings().setValue("UseExternalIni", true);
    EXPECT_FALSE(enabled(preferences, "startMaximized"));
    // Flag and mode are set back before the export, so the exported copy starts with mode 1 and is
    // not marked as external.
    ZSettings().setValue("UseExternalIni", false);
    ZSettings().setValue("WorkbookEntryButtonMode", 1);
    EXPECT_TRUE(enabled(preferences, "startMaximized"));

    const QString folder = mFolder.filePath("Moved");
    Export(preferences, folder);
    preferences.setProperty("externalIniPath", QVariant::fromValue(QDir(folder)));
    {
        // Gives the two files different modes, 1 in the default file and 2 in the export, so each
        // answer below shows which file it came from. The block ends before the move, so the
        // change is written by then.
        QSettings exported(ExportedFile(folder), QSettings::IniFormat);
        exported.setValue("WorkbookEntryButtonMode", 2);
    }
    // Editing the exported file has no effect while the default store is in use.
    EXPECT_FALSE(enabled(preferences, "showTemplates"));
    preferences.setProperty("useExternalIniFile", true);
    ASSERT_EQ(StoreFile(), ExportedFile(folder));
    EXPECT_TRUE(enabled(preferences, "showTemplates")) << "the moved store's entry mode";
    // The switch itself stays enabled in the external store, as it is the way back.
    EXPECT_TRUE(enabled(preferences, "useExternalIniFile"));
    EXPECT_FALSE(enabled(preferences, "startMaximized"));
    preferences.setProperty("useExternalIniFile", false);
    EXPECT_FALSE(enabled(preferences, "showTemplates")) << "the default store's entry mode again";
    EXPECT_TRUE(enabled(preferences, "startMaximized"));
}

TEST_F(VNPreferencesSettingsFileTest, AnExternalPathWithoutAWritableFileIsRefusedAndNothingMoves)
{
    VNPreferences preferences;
    const QString defaultFile = StoreFile();
    const QString asDirectory = mFolder.filePath("directory");
    // Makes a folder with the name of the settings file, so the path exists but cannot be opened
    // as a file.
    QDir().mkpath(ExportedFile(asDirectory));
    // The first row has no path and shows an empty one in the message. In the others the message
    // names the whole file in the platform's notation, not just the folder the user chose.
    const struct
    {
        QString path;
        QString shown;
    } cases[] = {
        { QString(), QString() },
        { mFolder.filePath("missing"), QDir::toNativeSeparators(ExportedFile(mFolder.filePath("missing"))) },
        { asDirectory, QDir::toNativeSeparators(ExportedFile(asDirectory)) },
    };
    QSignalSpy updates(&preferences, &VNPreferences::UpdateProperties);
    for (const auto& c : cases) {
        if (c.path.isEmpty())
            ZSettings().remove("ExternalIniPath");
        else
            ZSettings().setValue("ExternalIniPath", c.path);
        // Read after the path has been stored, so the comparison covers only what the refused
        // switch does. The flag must not reach the file.
        const QByteArray before = Bytes(defaultFile);
        mAsker.Answer("ExternalIniMissing", ZAskButton::Ok);
        preferences.setProperty("useExternalIniFile", true);
        EXPECT_EQ(StoreFile(), defaultFile) << c.path.toStdString();
        EXPECT_EQ(Bytes(defaultFile), before) << c.path.toStdString();
        // Requests pile up over the rows, so the last one belongs to the current row.
        const ScriptedAsker::Request asked = mAsker.RequestsOf("ExternalIniMissing").last();
        EXPECT_EQ(asked.mQuestion.mKind, ZAskKind::Critical);
        EXPECT_EQ(asked.mTitle, ZResourceManager::GetString(12107));
        EXPECT_EQ(asked.mText,
            ZResourceManager::GetString(11879).arg(c.shown) + "\n\n" + ZResourceManager::GetString(11880));
    }
    // Each refused switch still announces an update, one per row, so three in all, although
    // nothing was stored.
    EXPECT_EQ(updates.size(), int(std::size(cases)));
}

TEST_F(VNPreferencesSettingsFileTest, RestoreDefaultsRemovesItsKeysAndKeepsTheOthers)
{
    // The keys a restore deletes, after which each reads as its default. Names with a slash lie in
    // the Derivatives group. A key added to the restore belongs in this list, or the test does not
    // notice it.
    const QStringList removed = { "UseExternalIni", "ExternalIniPath", "StartMaximized",
        "StartOnSecondScreen", "MainToolBarVisible", "UseOpenFromFolder", "UseSaveToFolder", "Language",
        "MasterPage", "PageProperties", "CreateNewPage", "OpenOnSavedPage", "AreTemplatesVisible",
        "TableGraphVisible", "GraphDigits", "TwoLargeDigits", "TextGraph", "TwoDisplays", "OneSmallOneLarge",
        "TwoSmallOneLarge", "FourDisplays", "RecentFilesVisible", "WorkbookPageShape", "DisplayLables",
        "ShowGraph", "ShowScope", "ShowFFT", "ShowDigits", "ShowMeter", "ShowTable", "ShowTrialTable",
        "ShowBarMeter", "ShowTextBox", "ShowTextEntryBox", "ShowImage", "ShowMovie", "ShowVideoAnalysis",
        "ShowPlaceHolder", "ShowCircuit", "ToolLabels", "ToolPalettePinned", "MultiTool", "HardwareVisible",
        "DataSummaryVisible", "CalibrationVisible", "CalculatorVisible", "BlocklyVisible", "ControlLabels",
        "RecordConditions", "ModeSelector", "SamplingRate", "ClockVisible", "SensorSelector", "SamplingModes",
        "DeleteRunsVisible", "Derivatives/IsAdaptive", "Derivatives/Algorithm", "Derivatives/Span" };
    // The restore is not a full clear: these preferences live in the same store and must keep
    // their values.
    const QStringList kept = { "ShowHistogram", "WorkbookEntryButtonMode", "WorkbookPageDefaultFontSize",
        "WorkbookShowItemTitles", "DeviceTemplatesVisible", "RecentFileCount", "EnableUKTimingMode",
        "AutoCheckForUpdates", "UpdateUrl", "CircuitComponentStyle", "GeigerCounterBeepEnabled", "ShowLegend",
        "PropAutoScale", "MasterOpacity" };
    VNPreferences preferences;
    {
        ZSettings settings;
        // One recognisable value goes into each key, so a kept key that was rewritten shows up
        // just as one that was removed.
        for (const QString& key : removed + kept)
            settings.setValue(key, QStringLiteral("7"));
        // These two are neither deleted nor kept but set to a new folder, so they start with a
        // different one.
        settings.setValue("SaveToFolder", mFolder.path());
        settings.setValue("OpenFromFolder", mFolder.path());
    }
    QSignalSpy updates(&preferences, &VNPreferences::UpdateProperties);
    emit preferences.RestoreDefaults();

    // Opened after the restore, so the checks read the store and not the state of the preferences
    // object.
    const ZSettings settings;
    for (const QString& key : removed)
        EXPECT_FALSE(settings.contains(key)) << key.toStdString();
    for (const QString& key : kept)
        EXPECT_EQ(settings.value(key).toString(), QStringLiteral("7")) << key.toStdString();
    // The folder the open and save dialogs start in.
    const QString documents = QDir(ApplicationPaths::DefaultDocumentsPath()).absolutePath();
    EXPECT_EQ(settings.value("SaveToFolder").toString(), documents);
    EXPECT_EQ(settings.value("OpenFromFolder").toString(), documents);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_TRUE(updates.first().at(0).toBool());
}

TEST_F(VNPreferencesSettingsFileTest, AFreshProfileKeepsItsStoreWhereQtPutsIt)
{
    // Qt's own per-user INI folder on this platform, which a fresh profile uses.
    const QSettings qtDefault(QSettings::IniFormat, QSettings::UserScope, Organisation, "Velmarin");
    // Goes up two levels from Qt's file: first to the organisation folder that holds it, then to
    // the parent of that folder, which is what GetDefaultSettingsFolder returns.
    EXPECT_EQ(
        GetDefaultSettingsFolder(), QFileInfo(QFileInfo(qtDefault.fileName()).absolutePath()).absolutePath());
    // An empty store must count as not relocated, and the property must agree with it.
    EXPECT_FALSE(IsSettingsFileRelocated());
    EXPECT_FALSE(VNPreferences().property("useExternalIniFile").toBool());
}
