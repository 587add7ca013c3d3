/*
 * Builds the list of display kinds from a table in the code and the page layouts from XML files,
 * then answers lookups by scanning those lists. Instance() is the way in: it makes the registry
 * once and, on each call, rebuilds it if the language has changed. Kinds must be built before
 * layouts, as a layout is accepted only if its kinds are found here. Lookups copy records out, so
 * callers keep valid data across a rebuild; the reference from GetCategories() shows the live list
 * instead.
 */
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/pages/FirstDroppedFile.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

enum class Accepted { None, Measurements, MeasurementsAndSingleValues };

// One built-in kind: class, object name, icon, display type, label texts (a second or third id of 0
// adds nothing), tool-tip text (joined: its line breaks become blanks), title text (0: none), size,
// the flags data options, draw border, show title, title below, on master page, tool bar when locked,
// selectable when locked, the title alignment and the data it accepts.
struct BuiltInDisplay
{
    const QString* mClassName;
    const char* mObjectName;
    const char* mIcon;
    int mType;
    int mLabel[3];
    int mToolTip;
    bool mToolTipJoined;
    int mTitle;
    double mWidth;
    double mHeight;
    const char* mFlags;
    int mAlignment;
    Accepted mAccepted;
};

// The initializer list refers to an array that lives only as long as the table it is written in,
// so a copy must not outlive that table.
struct BuiltInCategory
{
    int mId;
    const char* mName;
    std::initializer_list<BuiltInDisplay> mDisplays;
};

// Counts files opened, whether or not their layout is accepted, and is not reset by a rebuild:
// with all eight files present it is 8 after the first build and 16 after one language change.
int sLayoutFileReads = 0;

// Ids must be filled from the left, as the last one set picks the call: { 13211, 13212, 0 } joins
// two texts, { 10055, 0, 0 } gives a single one.
QString LabelText(const int (&ids)[3])
{
    if (ids[2] != 0)
        return ZResourceManager::GetThreeLineString(ids[0], ids[1], ids[2]);
    if (ids[1] != 0)
        return ZResourceManager::GetJoinedStrings(ids[0], ids[1], false);
    return ZResourceManager::GetString(ids[0]);
}

// Turns a table row into a registry record. Fields the table has no column for, such as
// mReservedFlag, keep the defaults of DisplayPluginInfo.
DisplayPluginInfo MakeDisplayInfo(const BuiltInDisplay& display)
{
    DisplayPluginInfo info;
    info.mClassName = *display.mClassName;
    info.mObjectName = QLatin1String(display.mObjectName);
    info.mIconPath = ZResourceManager::GetImagePath(QLatin1String(display.mIcon));
    info.mItemClassName = *display.mClassName == DisplayClassNames::EmptyElementClass
        ? QStringLiteral("EmptyWorkbookItem")
        : QStringLiteral("StdWorkbookItem");
    info.mDisplayType = display.mType;
    info.mLabel = LabelText(display.mLabel);
    QString tip = ZResourceManager::GetString(display.mToolTip);
    if (display.mToolTipJoined)
        tip.replace(QLatin1Char('\n'), QLatin1Char(' '));
    info.mToolTip = ZResourceManager::GetString(10054).arg(tip);
    if (display.mTitle != 0)
        info.mTitle = ZResourceManager::GetString(display.mTitle);
    info.mWidthFraction = display.mWidth;
    info.mHeightFraction = display.mHeight;
    // The order must be that of the characters in mFlags, and each string needs seven of them.
    // "1011011" gives data options, no border, a title, placed below, not on the master page, and
    // both the tool bar and selection when locked.
    bool* flags[] = { &info.mDataOptions, &info.mDrawBorder, &info.mShowTitle, &info.mTitleBelow,
        &info.mOnMasterPage, &info.mToolBarWhenLocked, &info.mSelectableWhenLocked };
    for (int i = 0; i < 7; ++i)
        *flags[i] = display.mFlags[i] == '1';
    info.mTitleAlignment = display.mAlignment;
    // Measurements gives the 18 types 1000 to 1017, and the wider choice adds 100 and 101. For
    // None the list stays empty, so AcceptsSourceType() is false for every type.
    if (display.mAccepted != Accepted::None) {
        for (int type = 1000; type <= 1017; ++type)
            info.mAcceptedSourceTypes << type;
        if (display.mAccepted == Accepted::MeasurementsAndSingleValues)
            info.mAcceptedSourceTypes << 100 << 101;
    }
    return info;
}

// ReadLayouts() appends the file name directly, so the result must end in a slash. The fallback
// does; a folder from the application paths is used as it comes, apart from its separators.
QString PreDefinedTemplateFolder()
{
    const QString folder = GetApplicationPaths().GetFolder(ApplicationPaths::PreDefinedTemplates);
    if (!folder.isEmpty())
        return QDir::fromNativeSeparators(folder);
    // Before the start-up filled the paths, the same folder beside the program.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Templates/PreDefined/");
}

} // namespace

// The pointer stays the same for the whole run, but a language change replaces the lists behind
// it, so a reference into them must not be kept across this call.
DisplayPluginDatabase* DisplayPluginDatabase::Instance()
{
    static DisplayPluginDatabase database;
    database.FollowTheLanguage();
    return &database;
}

int DisplayPluginDatabase::GetLayoutFileReadCount()
{
    return sLayoutFileReads;
}

DisplayPluginDatabase::DisplayPluginDatabase()
    : mBuiltInLayouts { { 10017, QStringLiteral("graphtable.xml") },
        { 10018, QStringLiteral("graphdigits.xml") }, { 10019, QStringLiteral("twodigits.xml") },
        { 10020, QStringLiteral("textgraph.xml") }, { 10021, QStringLiteral("twopanelstacked.xml") },
        { 10022, QStringLiteral("twopanel.xml") }, { 10023, QStringLiteral("threepanel.xml") },
        { 10024, QStringLiteral("fourpanel.xml") } }
    , mLanguage(ZLocaleSettings::GetLanguageAbbreviation())
{
    BuildDisplays();
    ReadLayouts();
}

void DisplayPluginDatabase::FollowTheLanguage()
{
    const QString language = ZLocaleSettings::GetLanguageAbbreviation();
    if (language == mLanguage)
        return;
    mLanguage = language;
    // Copied before the clear, since the kinds registered from outside are kept nowhere else in
    // the registry.
    const QList<DisplayPluginCategory> before = mCategories;
    mCategories.clear();
    mPageTemplates.clear();
    BuildDisplays();
    ReadLayouts();
    // The kinds registered from outside come back as they were; the built-in ones are there again.
    for (const DisplayPluginCategory& category : before) {
        // RegisterDisplay() refuses a class name already present, so the rebuilt kinds keep their
        // new texts and only the outside ones are added, behind the built-in ones of their
        // category.
        for (const DisplayPluginInfo& display : category.mDisplays)
            RegisterDisplay(category.mId, display);
    }
}

void DisplayPluginDatabase::BuildDisplays()
{
    using namespace DisplayClassNames;
    constexpr Accepted M = Accepted::Measurements;
    constexpr Accepted MS = Accepted::MeasurementsAndSingleValues;
    constexpr Accepted None = Accepted::None;
    // The order here is the registry order and is not that of the ids: index 2 is the category
    // with id 3. Rows are appended without the duplicate check of RegisterDisplay(), so each class
    // name may appear only once; a lookup would stop at the first.
    const BuiltInCategory categories[] = {
        { 1, "Graphs",
            { { &LineGraphClass, "ObjNameLineGraph", "display_Graph.ico", 0, { 10055, 0, 0 }, 10055, true,
                  10886, 1.0, 1.0, "1011011", 1, MS },
                { &ScopeClass, "ObjNameOscilloscope", "display_Oscilloscope.ico", 4, { 13211, 13212, 0 },
                    10056, false, 10887, 1.0, 1.0, "1011011", 1, M },
                { &SpectralAnalyzerClass, "ObjNameFFT", "display_SpectralAnalyzer.ico", 5,
                    { 13213, 13214, 13215 }, 10057, true, 10888, 1.0, 1.0, "1011011", 1, M },
                { &HistogramDisplayClass, "ObjNameFFT", "display_Histogram.ico", 8, { 13216, 13217, 13218 },
                    10059, false, 10896, 1.0, 1.0, "1011011", 1, M },
                { &CircuitDisplayClass, "ObjNameCircuit", "display_Circuit.ico", 9, { 13399, 13553, 0 },
                    13400, false, 13401, 1.0, 1.0, "1011011", 1, MS } } },
        { InternalCategoryId, "Internal",
            { { &SpecialLineGraphClass, "ObjNameLineGraph", "display_Graph.ico", 18, { 10055, 0, 0 }, 10055,
                true, 10886, 1.0, 1.0, "1001011", 1, MS } } },
        { 3, "Meters",
            { { &DataDigitsClass, "ObjNameDigits", "display_Digits.ico", 3, { 13219, 13220, 0 }, 10060, false,
                  10889, 0.3333, 0.25, "1110011", 4, MS },
                { &DataMeterClass, "ObjNameMeter", "display_Meter.ico", 6, { 13221, 13222, 0 }, 10061, false,
                    10890, 0.4, 0.4, "1110011", 4, MS } } },
        { 2, "Tables",
            { { &DataTableClass, "ObjNameDataTable", "display_Table.ico", 1, { 10063, 0, 0 }, 10063, false,
                  10891, 0.35, 1.0, "1010011", 1, MS },
                { &BarMeterClass, "ObjNameDataTable", "display_BarMeter.ico", 7, { 13305, 13306, 0 }, 13275,
                    false, 13276, 0.35, 1.0, "1010011", 1, MS } } },
        { 5, "Media",
            { { &TextEditClass, "ObjNameText", "display_Text.ico", 14, { 13223, 13224, 0 }, 10065, false,
                  10892, 0.4, 0.25, "0000100", 4, None },
                { &TextEntryClass, "ObjNameTextEntry", "general_AllowEditing.ico", 15,
                    { 13225, 13226, 13227 }, 10757, false, 10893, 0.4, 0.25, "0100111", 4, None },
                { &ImageElementClass, "ObjNamePicture", "display_Picture.ico", 18, { 10069, 0, 0 }, 10069,
                    false, 10894, 0.3333, 0.25, "0011100", 1, None },
                { &VideoAnalysisClass, "ObjNameVideoAnalysis", "videoAnalysis_Mode.ico", 10,
                    { 13228, 13229, 0 }, 10343, false, 10895, 0.5, 0.5, "1001011", 1, None },
                { &ImageAnalysisClass, "ObjNameImageAnalysis", "display_Image.ico", 11, { 10069, 0, 0 },
                    10069, false, 10894, 0.5, 0.5, "1011001", 1, None },
                { &VideoPlayerClass, "ObjNameMovie", "display_Movie.ico", 12, { 10070, 0, 0 }, 10070, false,
                    10895, 0.5, 0.5, "1001011", 1, None } } },
        { 6, "Empty",
            { { &EmptyElementClass, "ObjNameEmpty", "display_Empty.ico", 17, { 13230, 13231, 0 }, 10071,
                false, 0, 0.3333, 0.25, "0100001", 4, None } } },
    };
    for (const BuiltInCategory& built : categories) {
        DisplayPluginCategory category;
        category.mId = built.mId;
        category.mName = QLatin1String(built.mName);
        for (const BuiltInDisplay& display : built.mDisplays)
            category.mDisplays.append(MakeDisplayInfo(display));
        mCategories.append(category);
    }
}

void DisplayPluginDatabase::ReadLayouts()
{
    const QString folder = PreDefinedTemplateFolder();
    for (const QPair<int, QString>& layout : mBuiltInLayouts) {
        QFile file(folder + layout.second);
        // A missing file only leaves its layout out, so an index into mPageTemplates need not
        // match one into mBuiltInLayouts.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++sLayoutFileReads;
        // One byte past the limit is enough for ReadLayout() to see that the file is too large,
        // without loading the rest: at most 262145 bytes are read.
        const QByteArray bytes = file.read(DisplayPageTemplate::MaxLayoutFileBytes + 1);
        DisplayPageTemplate pageTemplate;
        if (pageTemplate.ReadLayout(
                bytes, QFileInfo(file).absolutePath(), ZResourceManager::GetString(layout.first), *this))
            mPageTemplates.append(pageTemplate);
    }
}

bool DisplayPluginDatabase::FindDisplay(const QString& className, DisplayPluginInfo& info) const
{
    if (className.isEmpty())
        return false;
    for (const DisplayPluginCategory& category : mCategories) {
        for (const DisplayPluginInfo& display : category.mDisplays) {
            if (display.mClassName == className) {
                info = display;
                return true;
            }
        }
    }
    return false;
}

void DisplayPluginDatabase::GetCategory(int index, DisplayPluginCategory& category) const
{
    if (index >= 0 && index < mCategories.size())
        category = mCategories[index];
}

// Looks in the internal category too, so SpecialLineGraphClass gives 7. When nothing matches,
// categoryId keeps its value.
bool DisplayPluginDatabase::FindCategoryOfDisplay(const QString& className, int& categoryId) const
{
    for (const DisplayPluginCategory& category : mCategories) {
        for (const DisplayPluginInfo& display : category.mDisplays) {
            if (display.mClassName == className) {
                categoryId = category.mId;
                return true;
            }
        }
    }
    return false;
}

QStringList DisplayPluginDatabase::OfferedClassNames() const
{
    QStringList names;
    for (const DisplayPluginCategory& category : mCategories) {
        if (category.mId == InternalCategoryId)
            continue;
        for (const DisplayPluginInfo& display : category.mDisplays)
            names << display.mClassName;
    }
    return names;
}

// The key is the "Type" attribute of the layout file's root element. If two files share it, the
// one earlier in mBuiltInLayouts wins.
bool DisplayPluginDatabase::FindPageTemplate(const QString& type, DisplayPageTemplate& layout) const
{
    for (const DisplayPageTemplate& pageTemplate : mPageTemplates) {
        if (pageTemplate.mType == type) {
            layout = pageTemplate;
            return true;
        }
    }
    return false;
}

void DisplayPluginDatabase::GetPageTemplate(int index, DisplayPageTemplate& layout) const
{
    if (index >= 0 && index < mPageTemplates.size())
        layout = mPageTemplates[index];
}

bool DisplayPluginDatabase::FindDisplayForImageDrop(const QMimeData& mime, DisplayPluginInfo& info) const
{
    // The path as given: lowering its case would miss the file on a case-sensitive file system.
    const QString path = FirstDroppedFile(mime);
    if (path.isEmpty())
        return false;
    // canRead() tests the file's data without decoding the whole picture. An address that is not a
    // local file arrives as URL text, which the reader takes for a file name.
    QImageReader reader(path);
    if (!reader.canRead())
        return false;
    return FindDisplay(DisplayClassNames::ImageElementClass, info);
}

// The class name must be free in every category, not only the one given, because lookups go by
// class name alone.
bool DisplayPluginDatabase::RegisterDisplay(int categoryId, const DisplayPluginInfo& info)
{
    DisplayPluginInfo existing;
    if (FindDisplay(info.mClassName, existing))
        return false;
    for (DisplayPluginCategory& category : mCategories) {
        if (category.mId == categoryId) {
            category.mDisplays.append(info);
            return true;
        }
    }
    // The new category goes to the end and has no name, as only the id is known here.
    DisplayPluginCategory category;
    category.mId = categoryId;
    category.mDisplays.append(info);
    mCategories.append(category);
    return true;
}
