/*
 * Checks the registry of display kinds and page layouts: what it holds once started, what it takes
 * from layout files and drag data, and how its texts follow the program's language. The tests
 * reach the one registry of the process through Registry(). Helpers write the input as XML text or
 * raw stream bytes, so that a case can carry counts and sizes that contradict its content. The
 * tables of broken input fill a record with a marker value before the call, which shows whether a
 * refused call wrote to it.
 */
#include "tests/CrossPlatform/pages/PagesFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <limits>

namespace {

using RegistryTest = PagesTest;

// Asks Instance() on each call instead of keeping the pointer, so a test that has just switched
// the language gets whatever Instance() hands out from then on.
const DisplayPluginDatabase& Registry()
{
    return *DisplayPluginDatabase::Instance();
}

TEST_F(RegistryTest, SeventeenKindsInSixCategoriesAndEightLayoutsReadOnce)
{
    QList<int> ids;
    int kinds = 0;
    for (int i = 0; i < Registry().GetCategoryCount(); ++i) {
        DisplayPluginCategory category;
        Registry().GetCategory(i, category);
        ids << category.mId;
        kinds += category.mDisplays.size();
    }
    EXPECT_EQ(ids, (QList<int> { 1, 7, 3, 2, 5, 6 }));
    EXPECT_EQ(kinds, 17);
    EXPECT_EQ(Registry().GetPageTemplateCount(), 8);
    // A further call of Instance() must not read the layout files again: the count stays at 8, one
    // read for each layout.
    DisplayPluginDatabase::Instance();
    EXPECT_EQ(DisplayPluginDatabase::GetLayoutFileReadCount(), 8);

    DisplayPageTemplate layout;
    ASSERT_TRUE(Registry().FindPageTemplate(QStringLiteral("graphtable"), layout));
    EXPECT_EQ(layout.mName, "Graph and Table");
    ASSERT_EQ(layout.mEntries.size(), 2);
    EXPECT_EQ(layout.mEntries[1].mInfo.mClassName, DisplayClassNames::DataTableClass);
    EXPECT_TRUE(QImage(layout.mImagePath).width() > 0) << layout.mImagePath.toStdString();
    EXPECT_TRUE(layout.AcceptsSourceType(1000));
    EXPECT_FALSE(layout.AcceptsSourceType(7));
}

TEST_F(RegistryTest, KindsCarryTheirTextsSizesAndAcceptedData)
{
    DisplayPluginInfo info;
    // Neither the empty name nor the lower-case one finds a kind, and a miss must leave the record
    // as the caller filled it.
    info.mClassName = QStringLiteral("kept");
    EXPECT_FALSE(Registry().FindDisplay(QString(), info));
    EXPECT_FALSE(Registry().FindDisplay(QStringLiteral("vnlinegraph"), info));
    EXPECT_EQ(info.mClassName, "kept");

    ASSERT_TRUE(Registry().FindDisplay(DisplayClassNames::SpectralAnalyzerClass, info));
    EXPECT_EQ(info.mLabel, "FFT\nSpec-\ntrum");
    // The inserted text's line break becomes a blank in a joined tool tip.
    EXPECT_TRUE(info.mToolTip.endsWith("FFT Spectrum")) << info.mToolTip.toStdString();
    EXPECT_TRUE(info.AcceptsSourceType(1017));
    EXPECT_FALSE(info.AcceptsSourceType(100));

    ASSERT_TRUE(Registry().FindDisplay(DisplayClassNames::TextEntryClass, info));
    EXPECT_EQ(info.mLabel, "Text\nEntry");
    EXPECT_TRUE(info.mOnMasterPage);
    EXPECT_TRUE(info.mAcceptedSourceTypes.isEmpty());

    ASSERT_TRUE(Registry().FindDisplay(DisplayClassNames::DataMeterClass, info));
    double width = 0;
    double height = 0;
    info.GetScaleFactors(width, height);
    EXPECT_EQ(width, 0.4);
    EXPECT_EQ(height, 0.4);
    EXPECT_TRUE(info.AcceptsSourceType(101));

    ASSERT_TRUE(Registry().FindDisplay(DisplayClassNames::EmptyElementClass, info));
    EXPECT_TRUE(info.mTitle.isEmpty());

    // Stored pages may hold the special line graph; no menu offers it.
    ASSERT_TRUE(Registry().FindDisplay(DisplayClassNames::SpecialLineGraphClass, info));
    EXPECT_EQ(info.mDisplayType, 18);
    int category = 0;
    ASSERT_TRUE(Registry().FindCategoryOfDisplay(DisplayClassNames::SpecialLineGraphClass, category));
    EXPECT_EQ(category, DisplayPluginDatabase::InternalCategoryId);
    EXPECT_FALSE(Registry().OfferedClassNames().contains(DisplayClassNames::SpecialLineGraphClass));
}

// Wraps the given display elements in a layout file of type mine with the picture mine.png, or
// leaves the Image element out to make a file that is refused. The two-argument arg() fills both
// places in one pass, so inserted text is not searched again for place markers.
QByteArray LayoutFile(const QString& displays, bool withImage = true)
{
    return QStringLiteral("<VelmarinPageTemplate Type=\"mine\">%1<DisplayElements>%2</DisplayElements>"
                          "</VelmarinPageTemplate>")
        .arg(withImage ? QStringLiteral("<Image FileName=\"mine.png\"/>") : QString(), displays)
        .toUtf8();
}

// Splits the bounds at blanks into left, top, width and height, so the text must hold four parts.
// For example "0.5 0 0.5 1" becomes Left 0.5, Top 0, Width 0.5 and Height 1. The parts stay text,
// which lets a case put in nan.
QString Display(const QString& type, const QString& bounds = QStringLiteral("0 0 0.5 0.5"))
{
    const QStringList v = bounds.split(QLatin1Char(' '));
    return QStringLiteral(
        "<Display Type=\"%1\"><Bounds Left=\"%2\" Top=\"%3\" Width=\"%4\" Height=\"%5\"/></Display>")
        .arg(type, v[0], v[1], v[2], v[3]);
}

TEST_F(RegistryTest, ALayoutFileIsTakenWholeOrNotAtAll)
{
    const QString graph = Display(DisplayClassNames::LineGraphClass);
    QString many;
    // Runs up to and including MaxEntries, which makes one display more than a layout may hold.
    for (int i = 0; i <= DisplayPageTemplate::MaxEntries; ++i)
        many += graph;
    // The unregistered display stands second, after a good one, so that a reader storing entries
    // as it goes would be caught. The too large file holds MaxLayoutFileBytes blanks and its
    // markup besides, which puts it over the limit. A layout without displays is valid: 0 entries
    // counts as read, only -1 as refused.
    const struct
    {
        const char* mCase;
        QByteArray mBytes;
        int mEntries; // -1: refused
    } cases[] = {
        { "two displays", LayoutFile(graph + Display(DisplayClassNames::DataTableClass, "0.5 0 0.5 1")), 2 },
        { "no displays", LayoutFile(QString()), 0 },
        { "second display unregistered", LayoutFile(graph + Display("VNNoSuchDisplay")), -1 },
        { "no image", LayoutFile(graph, false), -1 },
        { "NaN bounds", LayoutFile(Display(DisplayClassNames::LineGraphClass, "nan 0 1 1")), -1 },
        { "negative size", LayoutFile(Display(DisplayClassNames::LineGraphClass, "0 0 -0.5 1")), -1 },
        { "beyond the page", LayoutFile(Display(DisplayClassNames::LineGraphClass, "0 0 1.5 1")), -1 },
        { "too many displays", LayoutFile(many), -1 },
        { "other root", QByteArray("<PageTemplate Type=\"x\"><Image/><DisplayElements/></PageTemplate>"),
            -1 },
        { "not XML", QByteArray("<VelmarinPageTemplate"), -1 },
        { "too large", LayoutFile(QString(DisplayPageTemplate::MaxLayoutFileBytes, QLatin1Char(' '))), -1 },
    };
    for (const auto& c : cases) {
        DisplayPageTemplate layout;
        layout.mType = QStringLiteral("untouched");
        // The type comes from the file, the name from the third argument, and the image path joins
        // the folder in the second argument with the file's own image name: /layouts and mine.png
        // give /layouts/mine.png.
        const bool read
            = layout.ReadLayout(c.mBytes, QStringLiteral("/layouts"), QStringLiteral("Mine"), Registry());
        EXPECT_EQ(read, c.mEntries >= 0) << c.mCase;
        if (!read) {
            EXPECT_EQ(layout.mType, "untouched") << c.mCase;
            continue;
        }
        EXPECT_EQ(layout.mEntries.size(), c.mEntries) << c.mCase;
        EXPECT_EQ(layout.mType, "mine");
        EXPECT_EQ(layout.mName, "Mine");
        EXPECT_EQ(layout.mImagePath, "/layouts/mine.png");
    }
}

TEST_F(RegistryTest, AKindTravelsAsItsClassAndArrivesAsTheRegistrysRecord)
{
    DisplayPluginInfo sent;
    ASSERT_TRUE(Registry().FindDisplay(DisplayClassNames::DataDigitsClass, sent));
    QMimeData mime;
    sent.ToMimeData(mime);
    DisplayPluginInfo received;
    ASSERT_TRUE(received.FromMimeData(mime));
    EXPECT_EQ(received.mClassName, sent.mClassName);
    EXPECT_EQ(received.mLabel, sent.mLabel);
    EXPECT_EQ(received.mTitle, sent.mTitle);
    EXPECT_EQ(received.mWidthFraction, sent.mWidthFraction);
    EXPECT_EQ(received.mAcceptedSourceTypes, sent.mAcceptedSourceTypes);
    // What does not travel stays as the fresh record had it.
    EXPECT_TRUE(received.mObjectName.isEmpty());
    EXPECT_TRUE(received.mToolTip.isEmpty());
    EXPECT_EQ(received.mDisplayType, -1);
    EXPECT_FALSE(received.mOnMasterPage);
    EXPECT_TRUE(received.mToolBarWhenLocked);
    EXPECT_TRUE(received.mSelectableWhenLocked);

    // The format's bytes, field by field, big-endian.
    const QByteArray bytes = mime.data(DisplayMimeFormats::DisplayPluginSpecFormat);
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::BigEndian);
    // Strings in a QDataStream are stored with their length in front, so the class name has no
    // fixed offset: label and icon must be read first to reach it, while the fields after it can
    // stay unread.
    QString label, icon, className;
    stream >> label >> icon >> className;
    EXPECT_EQ(className, DisplayClassNames::DataDigitsClass);
}

// Writes the drag format's fields by hand in the order the reader expects. The announced count and
// the number of types really written are separate arguments, so a case can announce 2^30 types and
// write none.
QByteArray ForgedKind(const QString& className, qint32 count, int typesWritten)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The C++ type of each value decides how many bytes go out: eight for a double, one for a
    // bool, four for a qint32. Changing one type or the order shifts everything after it.
    stream << QString() << QString() << className << QString() << 0.5 << 0.5 << true << true << true << false
           << true << qint32(4) << QString() << count;
    for (int i = 0; i < typesWritten; ++i)
        stream << qint32(1000);
    return bytes;
}

TEST_F(RegistryTest, ForgedKindDataIsRefusedAndLeavesTheRecord)
{
    // Two types announced and two written. This record must be taken, since otherwise a wrong
    // field order in ForgedKind would make the refusals below pass for the wrong reason.
    const QByteArray whole = ForgedKind(DisplayClassNames::DataTableClass, 2, 2);
    // In the case of 65 types all 65 are written, so it is the limit that refuses it and not a
    // lack of data. The truncated record loses two bytes and ends halfway through its last
    // four-byte type. The unknown class is well-formed otherwise, so it fails by its name.
    const struct
    {
        const char* mCase;
        QByteArray mBytes;
        bool mTaken;
    } cases[] = {
        { "whole", whole, true },
        { "count 2^30", ForgedKind(DisplayClassNames::DataTableClass, qint32(1) << 30, 0), false },
        { "count beyond the bound", ForgedKind(DisplayClassNames::DataTableClass, 65, 65), false },
        { "negative count", ForgedKind(DisplayClassNames::DataTableClass, -1, 0), false },
        { "truncated", whole.left(whole.size() - 2), false },
        { "unknown class", ForgedKind(QStringLiteral("QProcess"), 0, 0), false },
        { "empty", QByteArray(), false },
    };
    for (const auto& c : cases) {
        DisplayPluginInfo info;
        info.mClassName = QStringLiteral("kept");
        EXPECT_EQ(info.FromBytes(c.mBytes), c.mTaken) << c.mCase;
        if (!c.mTaken)
            EXPECT_EQ(info.mClassName, "kept") << c.mCase;
    }
}

// Writes a layout's name, type and image, the announced count and then the entries, each as left,
// top, width, height and class name. A case chooses the class and the width; the count is
// independent of the entries that follow.
QByteArray ForgedLayout(qint32 count, const QList<QPair<QString, double>>& entries)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QStringLiteral("name") << QStringLiteral("type") << QStringLiteral("image") << count;
    for (const auto& entry : entries)
        stream << 0.0 << 0.0 << entry.second << 0.5 << entry.first;
    return bytes;
}

// Two kinds of trouble have different results: a bad entry is left out while the rest of the
// layout is taken, but a count that does not fit the data refuses the layout as a whole.
TEST_F(RegistryTest, LayoutDragDataKeepsOnlyRegisteredKindsInsideThePage)
{
    const QString graph = DisplayClassNames::LineGraphClass;
    // Ordered comparisons with NaN are false, so a check for a width below 0 would let it through;
    // it needs a case of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* mCase;
        QByteArray mBytes;
        int mEntries; // -1: refused
    } cases[] = {
        { "two entries", ForgedLayout(2, { { graph, 0.5 }, { DisplayClassNames::DataTableClass, 0.5 } }), 2 },
        { "unknown class left out", ForgedLayout(2, { { "VNNoSuchDisplay", 0.5 }, { graph, 0.5 } }), 1 },
        { "NaN width left out", ForgedLayout(2, { { graph, nan }, { graph, 0.5 } }), 1 },
        { "negative width left out", ForgedLayout(1, { { graph, -0.5 } }), 0 },
        { "count 2^30", ForgedLayout(qint32(1) << 30, {}), -1 },
        { "negative count", ForgedLayout(-3, {}), -1 },
        { "fewer entries than counted", ForgedLayout(3, { { graph, 0.5 } }), -1 },
    };
    for (const auto& c : cases) {
        DisplayPageTemplate layout;
        layout.mType = QStringLiteral("untouched");
        EXPECT_EQ(layout.FromBytes(c.mBytes), c.mEntries >= 0) << c.mCase;
        // A refused layout, marked -1, must have no entries, hence the maximum with 0. The lone
        // entry of negative width differs: it drops out, yet the layout is taken with 0 entries.
        EXPECT_EQ(layout.mEntries.size(), std::max(c.mEntries, 0)) << c.mCase;
        EXPECT_EQ(layout.mType, c.mEntries >= 0 ? "type" : "untouched") << c.mCase;
    }

    DisplayPageTemplate sent;
    ASSERT_TRUE(Registry().FindPageTemplate(QStringLiteral("fourpanel"), sent));
    QMimeData mime;
    sent.ToMimeData(mime);
    DisplayPageTemplate received;
    ASSERT_TRUE(received.FromMimeData(mime));
    EXPECT_EQ(received.mType, sent.mType);
    ASSERT_EQ(received.mEntries.size(), 4);
    EXPECT_EQ(received.mEntries[3].mBounds, sent.mEntries[3].mBounds);
    EXPECT_EQ(received.mEntries[3].mInfo.mObjectName, "ObjNameEmpty");
}

TEST_F(RegistryTest, AnImageFileDroppedFromTheFileManagerAsksForThePicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = dir.filePath(QStringLiteral("Lab Photo.PNG"));
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();

    // The first two cases hold the same two URLs in opposite order and differ in the result: the
    // first URL decides, and a picture further back is not looked for.
    const struct
    {
        const char* mCase;
        QList<QUrl> mUrls;
        bool mFound;
    } cases[] = {
        { "picture, case as given", { QUrl::fromLocalFile(picture), QUrl::fromLocalFile(text) }, true },
        { "text file first", { QUrl::fromLocalFile(text), QUrl::fromLocalFile(picture) }, false },
        { "missing file", { QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.png"))) }, false },
        { "no URL", {}, false },
    };
    for (const auto& c : cases) {
        QMimeData mime;
        mime.setUrls(c.mUrls);
        DisplayPluginInfo info;
        EXPECT_EQ(Registry().FindDisplayForImageDrop(mime, info), c.mFound) << c.mCase;
        EXPECT_EQ(info.mClassName, c.mFound ? DisplayClassNames::ImageElementClass : QString()) << c.mCase;
    }
    QMimeData plain;
    plain.setText(picture);
    DisplayPluginInfo info;
    EXPECT_FALSE(Registry().FindDisplayForImageDrop(plain, info));
}

// The program started again in the same process in another language (as after the preferences' choice,
// or in the road's cases one after the other): the registry's kinds and layouts and the selectors' shared
// texts are those of the language now, not those of the first start; the kinds registered from outside stay.
TEST_F(RegistryTest, TheTextsFollowTheLanguageTheProgramStartedInAgain)
{
    const QDir resources(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources"));
    ZLocaleSettings::LoadLanguages(QString(), false, resources, QStringLiteral("Velmarin"));
    // With the kinds other cases registered from outside.
    const auto kinds = [] {
        // Class names in registry order, fetched anew at each call, so that comparing two results
        // also shows a kind that moved, vanished or came twice.
        QStringList names;
        for (const DisplayPluginCategory& category : Registry().GetCategories()) {
            for (const DisplayPluginInfo& display : category.mDisplays)
                names << display.mClassName;
        }
        return names;
    };
    const QStringList before = kinds();
    // The German row gives no fixed layout name, so there the name is compared with the loaded
    // string only. English stands last, so its strings are the ones left loaded after the loop.
    const struct
    {
        const char* mLanguage;
        const char* mTableTitle;
        const char* mLayout;
        const char* mNoRun;
        const char* mNoParameter;
    } languages[] = {
        { "dex", "Tabelle", nullptr, "Keine Daten", "Parameter wählen" },
        { "enu", "Table", "Graph and Table", "No Data", "Select Parameter" },
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.mLanguage);
        ASSERT_TRUE(ZLocaleSettings::SelectLanguageByAbbreviation(QString::fromLatin1(language.mLanguage)));
        // LoadStrings is not told the language, so the selection has to come before it.
        ASSERT_TRUE(ZResourceManager::LoadStrings(resources, QStringLiteral("Velmarin")));
        DisplayPluginInfo table;
        ASSERT_TRUE(Registry().FindDisplay(DisplayClassNames::DataTableClass, table));
        EXPECT_EQ(table.mTitle, QString::fromUtf8(language.mTableTitle));
        DisplayPageTemplate layout;
        ASSERT_TRUE(Registry().FindPageTemplate(QStringLiteral("graphtable"), layout));
        EXPECT_EQ(layout.mName, ZResourceManager::GetString(10017));
        if (language.mLayout)
            EXPECT_EQ(layout.mName, QString::fromLatin1(language.mLayout));
        EXPECT_EQ(kinds(), before);
        // The texts read next are static members shared by the selectors. This one is built only
        // so that a construction happens after the language change and before they are read.
        VNDataSelector selector(nullptr, 0);
        EXPECT_EQ(ZDataSelectorGraphicsItem::NoRunText, QString::fromUtf8(language.mNoRun));
        EXPECT_EQ(ZDataSelectorGraphicsItem::NoParameterText, QString::fromUtf8(language.mNoParameter));
    }
    ZLocaleSettings::SetSystemLocale(QLocale::system());
}

} // namespace
